/*
 * Keeps the list of purchasable goods and turns purchase results into a report packet for the game
 * server. init builds the goods from two parallel tables, and updateGoodsInfo later matches store
 * records to them by identifier and tells the observers. Both report entry points end in
 * sendReport, which adds the account, server and hero. The manager owns the goods, so pointers
 * obtained from getItems or getGoodByIdentifer dangle after the next clear or init.
 */
#include "platform/services/CIAPGoodsManager.h"

#include <algorithm>
#include <cstdio>

#include "app/GameScene.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "protocol/pk_player_items.h"
#include "update/updateGlobal.h"

namespace {

struct CatalogueEntry {
    float amount;
    float price;
};

// Row i belongs with kIdentifiers[i], and init loops to a literal 11, so a new row needs both
// tables and that bound changed. Position matters too: rows 8 to 10 (600, 1680 and 2980) get the
// VIP flag.
constexpr CatalogueEntry kCatalogue[11] = {
    {60, 0.99f},    {300, 4.99f},   {680, 9.99f}, {1080, 15.99f}, {1880, 27.99f}, {2880, 45.99f},
    {4880, 74.99f}, {6480, 99.99f}, {600, 8.99f}, {1680, 25.99f}, {2980, 46.99f},
};

// The number ending each identifier is a tenth of the amount in the same row: 1080 goes with
// com.qv.en.108. Store records are matched on these exact texts.
constexpr const char* kIdentifiers[11] = {
    "com.qv.en.6",   "com.qv.en.30",  "com.qv.en.68", "com.qv.en.108", "com.qv.en.188", "com.qv.en.288",
    "com.qv.en.488", "com.qv.en.648", "com.qv.en.60", "com.qv.en.168", "com.qv.en.298",
};

// The hero's actor id; 0 before the world is entered.
long long heroId()
{
    CPlayer* hero = game::heroPlayer();
    return hero ? hero->getActorID() : 0;
}

// The game reaches the goods through these hooks.
[[maybe_unused]] const bool kHooksRegistered =
    (setIAPGoodsHooks(IAPGoodsHooks{[] { return CIAPGoodsManager::instance()->getItems(); },
                                    [](CIAPGood* good) { CIAPGoodsManager::instance()->buy(good); },
                                    [](bool on) { CIAPGoodsManager::instance()->setInAppPurchaseEnable(on); },
                                    [](CIAPGoodsChangedListener* observer, bool remove) {
                                        // Each hook looks the manager up when it is called, so
                                        // registering during static initialisation does not depend
                                        // on the manager already existing.
                                        CIAPGoodsManager::instance()->setGoodsChangedObserver(observer, remove);
                                    }}),
     true);

}  // namespace

void CHttpResponseListner::onRechargeSucc(void*, void*) {}

CIAPGoodsManager* CIAPGoodsManager::instance() { return &Singleton<CIAPGoodsManager>::instance(); }

CIAPGoodsManager::CIAPGoodsManager() : m_responseListener(std::make_unique<CHttpResponseListner>()) {}

CIAPGoodsManager::~CIAPGoodsManager() { clear(); }

// An id of 337 is reported as 81, and 2553 as -7, because its low byte 249 is read as signed.
void CIAPGoodsManager::OnBuyResponseForAndroid(std::string text1, int number1, std::string text2, int number2,
                                               int number3)
{
    // The kind is the platform id's low byte.
    sendReport(static_cast<std::int8_t>(updateGlobal::getInstance()->m_platformId & 0xFF), std::move(text1), number1,
               std::move(text2), number2, number3);
}

// The kind is fixed here whatever the platform id, and the two unnamed numbers are not sent.
void CIAPGoodsManager::buyForAndroid(std::string product, int number, int, int)
{
    sendReport(1, std::move(product), number, std::string(), 0, 0);
}

void CIAPGoodsManager::sendReport(std::int8_t kind, std::string text1, int number1, std::string text2, int number2,
                                  int number3)
{
    // Without a scene the account name and both server ids keep the packet's defaults, and the
    // report still goes out.
    GameScene* scene = GameScene::GetScene();
    pk::U2GS_CIAPWebServerParam report;
    if (scene) {
        report.accountName = scene->getAccountName();
        report.loginServerId = scene->getLoginServerID();
        report.serverId = scene->getGameServerID();
    }
    report.heroId = heroId();
    if (report.heroId == 0)
        Log::GetInstance()->info_out("purchase report without a hero: sent with hero id 0");
    report.os = "android";
    report.text2 = std::move(text2);
    report.platform = kind;
    report.number1 = number1;
    report.productId = std::move(text1);
    report.number2 = number2;
    report.number3 = number3;
    report.Send();
}

CIAPWebServerParam CIAPGoodsManager::OnBuyResponse(const CIAPBuyResponseParam*) { return CIAPWebServerParam(); }

void CIAPGoodsManager::setGoodsChangedObserver(CIAPGoodsChangedListener* observer, bool remove)
{
    // Observers are not owned: one must be removed before it is destroyed, once for each time it
    // was added.
    if (!remove) {
        m_observers.push_back(observer);
        return;
    }
    auto it = std::find(m_observers.begin(), m_observers.end(), observer);
    if (it != m_observers.end())
        m_observers.erase(it);
}

void CIAPGoodsManager::setInAppPurchaseEnable(bool enable)
{
    std::printf("\n\nIn app purchase state: %s\n\n", enable ? "ENABLE" : "DISABLE");
}

void CIAPGoodsManager::buy(CIAPGood*) {}

void CIAPGoodsManager::restore(CIAPGood*) {}

void CIAPGoodsManager::giveup_restore(CIAPGood*) {}

void CIAPGoodsManager::clear()
{
    for (CIAPGood* good : m_goods)
        delete good;
    m_goods.clear();
}

void CIAPGoodsManager::init()
{
    // Clearing first lets init run again without leaking or doubling the goods; pointers taken
    // earlier become invalid.
    clear();
    for (int i = 0; i < 11; ++i) {
        auto* good = new CIAPGood();
        good->m_index = i;
        good->m_amount = static_cast<int>(kCatalogue[i].amount);
        good->m_price = kCatalogue[i].price;
        good->m_identifier = kIdentifiers[i];
        good->m_available = true;
        good->m_showOnVIP = i >= 8;
        m_goods.push_back(good);
    }
}

void CIAPGoodsManager::updateGoodsInfo(const std::map<std::string, CIAPPurchaseInfo>& records)
{
    // A good without a record becomes unavailable but keeps its last store value and flag. An
    // empty map therefore makes the whole list unavailable.
    for (CIAPGood* good : m_goods) {
        auto it = records.find(good->m_identifier);
        if (it == records.end()) {
            good->m_available = false;
            continue;
        }
        good->m_available = true;
        good->m_storeValue = it->second.storeValue;
        good->m_storeFlag = it->second.storeFlag;
    }
    // The observers hear of every update, whether anything changed or not.
    const std::vector<CIAPGoodsChangedListener*> observers = m_observers;
    // Looping over a copy lets an observer add or remove registrations from its callback without
    // invalidating the iteration. One removed during the round is still called if its turn is yet
    // to come, so it must outlive the round.
    for (CIAPGoodsChangedListener* observer : observers)
        observer->OnIAPGoodsChanged();
}

void CIAPGoodsManager::getPurchaseIdentifers(std::vector<std::string>& out) const
{
    out.clear();
    for (const CIAPGood* good : m_goods)
        out.push_back(good->m_identifier);
}

CIAPGood* CIAPGoodsManager::getGoodByIdentifer(const std::string& identifier) const
{
    for (CIAPGood* good : m_goods)
        if (good->m_identifier == identifier)
            return good;
    return nullptr;
}

std::string CIAPGoodsManager::getRestoreRecordHead() const
{
    GameScene* scene = GameScene::GetScene();
    // The longest result is two ints of 11 characters, a 20-character long long, two colons and
    // the terminator, 45 bytes in all.
    char head[64];
    std::snprintf(head, sizeof head, "%d:%d:%lld", scene ? scene->getLoginServerID() : 0,
                  scene ? scene->getGameServerID() : 0, heroId());
    return head;
}
