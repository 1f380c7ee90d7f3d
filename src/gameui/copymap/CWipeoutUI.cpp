/*
 * Lets the player pick a single or a full sweep of the dungeon chosen in CopyMapUI, shows what it
 * needs and costs, and sends the request after a confirmation. For an opening, init has to run
 * before wipeOutUIInit, because it clears the window pointers that the latter fills in. Selecting
 * a kind goes through selectWipeOutType to update, which recomputes the texts and the money flag;
 * OnMsgBoxWipeOut later reads that kind and flag. Unlike a self-building screen, instance() here
 * loads nothing.
 */
#include "gameui/copymap/CWipeoutUI.h"

#include <cstdint>

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/CWaitingUI.h"
#include "UI/MessageBoxUI.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "app/CoreSteps.h"
#include "app/GameScene.h"
#include "app/Variant.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/map/MapSettingCfg.h"
#include "gameui/copymap/CopyMapUI.h"
#include "protocol/pk_player_dungeons.h"

namespace {

constexpr const char* kWindow = "Instance_Saodang.ui";
constexpr int kFreeSweeps = 3;          // a day's sweeps without VIP
constexpr int kSweepsUsedVariant = 20;  // player variant: sweeps used today

// Wraps a value that meets its requirement; shortOf does the same with another <O> code for one
// that does not.
std::string enough(int n) { return checkedFormat("<O=33>%d</O>", n); }
std::string shortOf(int n) { return checkedFormat("<O=34>%d</O>", n); }
// Turns the message box result into the answer codes of OnMsgBoxWipeOut; everything except MSG_YES
// counts as no.
void onWipeOutBox(enMSG result, void*, void*) { CWipeoutUI::OnMsgBoxWipeOut(result == MSG_YES ? 1 : 2); }

// Looked up afresh on each call, so it follows the selection in CopyMapUI. Callers must handle
// null.
const MapSettingData* chosenMap()
{
    return MapSettingCfg::instance()->getMapSettingCfgData(CopyMapUI::instance()->getMapDataID());
}

}  // namespace

CWipeoutUI* CWipeoutUI::instance() { return &Singleton<CWipeoutUI>::instance(); }

bool CWipeoutUI::vipExpired()
{
    CHero* h = game::hero();
    GameScene* scene = GameScene::GetScene();
    if (!h || !scene)
        return true;
    const auto now = static_cast<int64_t>(scene->getServerTimeStamp());
    // The comparison is strict: a status that expires in this very second still counts as valid. A
    // missing scene gives true as well, since there is no clock to compare with.
    return static_cast<int64_t>(h->getVIPInfo().expireTime) < now;
}

void CWipeoutUI::setRemainWipeOutCount()
{
    // Without VIP the limit is the daily allowance less the sweeps used, so 1 used leaves 2. With
    // VIP it is a copy of the extra entries, so m_remainActive has to be set before this runs.
    if (vipExpired())
        m_remainSweeps = kFreeSweeps - Variant::instance().getPlayerVariant(kSweepsUsedVariant);
    else
        m_remainSweeps = m_remainActive;
}

void CWipeoutUI::init()
{
    setRemainWipeOutCount();
    m_kind = 0;
    // Only the pointers are dropped. The window itself may still be held by the UI manager, where
    // wipeOutUIInit looks for it first.
    m_window = m_onceTick = m_allTick = nullptr;
    m_moneyEnough = true;
}

void CWipeoutUI::wipeOutUIInit()
{
    m_kind = 1;
    // A window that already exists keeps the handlers it was given when loaded, so only the
    // pointers and the tick marks need setting again.
    if (UI* window = UIManager::Instance()->findUI(kWindow)) {
        m_window = window;
        m_onceTick = window->findUI("ChooseUI11");
        m_allTick = window->findUI("ChooseUI12");
        if (m_onceTick)
            m_onceTick->setVisible(true);
        if (m_allTick)
            m_allTick->setVisible(false);
    } else {
        window = loadPanelWindow(kWindow, {.close = {.name = "CloseButton2", .fun = OnCloseQuit}});
        if (!window)
            return;
        m_window = window;
        if (UI* begin = window->findUI("Button12")) {
            begin->setEvent(TEventType(1), OnBeginWipeOut, nullptr);
            begin->setVisible(true);
        }
        m_onceTick = window->findUI("ChooseUI11");
        m_allTick = window->findUI("ChooseUI12");
        if (m_onceTick) {
            // The tick marks ignore touches, so that they do not take the click meant for the
            // choice elements.
            m_onceTick->setIgnoreTouch(true);
            m_onceTick->setVisible(true);
        }
        if (m_allTick) {
            m_allTick->setIgnoreTouch(true);
            m_allTick->setVisible(false);
        }
        if (UI* once = window->findUI("ChooseUI1")) {
            once->setPlayEffect(true);
            once->setUIEffectType(UI_EFFECT_SELECT);
            // The kind travels as a number inside the user pointer, and OnChoseWipeOut casts it
            // back; it is never dereferenced.
            once->setEvent(TEventType(1), OnChoseWipeOut, reinterpret_cast<void*>(intptr_t{1}));
        }
    }
    UI* cover = m_window->findUI("DIS1");
    if (!cover)
        return;
    // Checked on every opening, as VIP may have lapsed or been bought in between. The full sweep's
    // click handler is installed only while VIP is valid.
    if (vipExpired()) {
        cover->setVisible(true);
        return;
    }
    if (UI* all = m_window->findUI("ChooseUI2")) {
        all->setPlayEffect(true);
        all->setUIEffectType(UI_EFFECT_SELECT);
        all->setEvent(TEventType(1), OnChoseWipeOut, reinterpret_cast<void*>(intptr_t{2}));
    }
    cover->setVisible(false);
}

void CWipeoutUI::update(const MapSettingData* map)
{
    if (!map || !m_window)
        return;
    CHero* h = game::hero();
    auto set = [&](const char* name, const std::string& value) {
        if (UI* e = m_window->findUI(name))
            e->setText(value);
    };
    set("InstanceName", map->name);
    const int level = h ? h->getLevel() : 0;
    set("NeedLevel", level < map->laminate_Minlevel ? shortOf(map->laminate_Minlevel) : enough(map->laminate_Minlevel));
    set("RemainingActive", m_remainActive < 1 ? shortOf(0) : enough(m_remainActive));
    int count = 0;
    if (vipExpired()) {
        // Without VIP the cost below is multiplied by the remaining daily sweeps, with VIP by the
        // extra entries.
        count = m_remainSweeps;
        set("RemainingCount", count < 1 ? shortOf(0) : enough(count));
    } else {
        count = m_remainActive;
        set("RemainingCount", checkedFormat("<O=33>%s</O>", text(925)));
    }
    long long cost = 0;
    if (m_kind == 1)
        cost = map->laminate_money;
    else if (m_kind == 2)
        cost = count == 0 ? map->laminate_money : static_cast<long long>(map->laminate_money) * count;
    // Both money balances count towards the price; without a hero the sum is 0.
    const long long money = h ? static_cast<long long>(h->getmoney()) + h->getmoneyBinded() : 0;
    if (money < cost) {
        set("NeedMoney", checkedFormat("<O=34>%lld</O>", cost));
        m_moneyEnough = false;
    } else {
        set("NeedMoney", checkedFormat("<O=33>%lld</O>", cost));
    }
}

void CWipeoutUI::selectWipeOutType(int kind)
{
    const MapSettingData* map = chosenMap();
    if (!map)
        return;
    // Stored before update, which derives the cost from m_kind. Without a chosen map the earlier
    // kind and tick marks stay as they are.
    m_kind = kind;
    update(map);
    if (kind != 1 && kind != 2)
        return;
    if (m_window && m_onceTick)
        m_onceTick->setVisible(kind == 1);
    if (m_window && m_allTick)
        m_allTick->setVisible(kind == 2);
}

void CWipeoutUI::showWipeOutUI(bool show)
{
    if (!m_window)
        return;
    if (show)
        CMainUIOpenCloseHandle::instance()->OpenUI(m_window);
    else
        CMainUIOpenCloseHandle::instance()->CloseUI(m_window);
}

void CWipeoutUI::unInit()
{
    m_kind = 0;
    m_remainSweeps = m_remainActive = 0;
    m_window = m_onceTick = m_allTick = nullptr;
}

void CWipeoutUI::OnCloseQuit(UI*, void*) { instance()->showWipeOutUI(false); }

void CWipeoutUI::OnBeginWipeOut(UI*, void*)
{
    // Nothing is sent yet; the request waits for the answer, which arrives through onWipeOutBox.
    MessageBoxUI::UIMessageBox(text(923), text(924), 3, onWipeOutBox, nullptr, nullptr);
}

void CWipeoutUI::OnChoseWipeOut(UI*, void* kind)
{
    instance()->selectWipeOutType(static_cast<int>(reinterpret_cast<intptr_t>(kind)));
}

void CWipeoutUI::OnMsgBoxWipeOut(int answer)
{
    CWipeoutUI* self = instance();
    const int mapId = CopyMapUI::instance()->getMapDataID();
    if (answer == 1) {
        if (self->m_kind == 1) {
            // The request carries the map id but not the kind. A single sweep is sent without
            // consulting the money flag.
            pk::U2GS_MopUp request{};
            request.copyMapId = mapId;
            request.Send();
        } else if (self->m_kind == 2) {
            // The flag comes from the last update call. When it is false the player gets a text
            // tip and no sweep request goes out.
            if (self->m_moneyEnough) {
                pk::U2GS_MopUp request{};
                request.copyMapId = mapId;
                request.Send();
                CWaitingUI::instance()->Open();
            } else {
                game::showTextTip(928);
            }
        }
        // Sent after every yes, even when the sweep itself was held back for lack of money.
        pk::U2GS_QueryMyCopyMapCD query{};
        query.Send();
    }
    // Runs for a no as well, so the texts are redrawn from the current state after either answer.
    if (const MapSettingData* map = chosenMap())
        self->update(map);
}

namespace {

// Clears the counts and window pointers in the Leaving phase, so that none of them carries over;
// the window is not unloaded here.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CWipeoutUI::unInit", [] { CWipeoutUI::instance()->unInit(); }),
};

}  // namespace
