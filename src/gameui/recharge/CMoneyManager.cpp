#include "gameui/recharge/CMoneyManager.h"

#include <string>
#include <vector>

#include "app/GameScene.h"
#include "app/Variant.h"
#include "engine/LazyInstance.h"
#include "game/HeroAndTips.h"
#include "gameui/recharge/CRechargeUI_Android_TW.h"
#include "platform/bridge/JavaBridge.h"
#include "update/updateGlobal.h"

namespace {

constexpr const char* kThirdPartSdk = "com/velqomart/quorvel/ThirdPartSdk";

int platformId() { return updateGlobal::getInstance()->m_platformId; }

}  // namespace

CMoneyManager* CMoneyManager::GetInstance() { return eng::leakedInstance<CMoneyManager>(); }

int CMoneyManager::OpenLoginUI() { return bridge::callStaticVoid(kThirdPartSdk, "doSdkLogin", "()V") ? 1 : 0; }

void CMoneyManager::pay(const char* method, const char* signature, int amountSent, bool withChoice, int choice)
{
    if (Variant::instance().getWorldVariant(4) != 0) {
        game::showTextTip(894);
        return;
    }
    GameScene* scene = GameScene::GetScene();
    if (!scene)
        return;
    const bool tokens = platformId() == 1;
    std::vector<bridge::Arg> args = {
        scene->getUserName(),
        tokens ? scene->getAccessToken() : scene->getAccountName(),
        tokens ? scene->getRefreshToken() : scene->getAccountID(),
        amountSent,
        static_cast<int>(scene->getLoginServerID()),
        static_cast<int>(scene->getGameServerID()),
        scene->getUserID(),
    };
    if (withChoice)
        args.emplace_back(choice);
    bridge::callStaticVoid(kThirdPartSdk, method, signature, args);
}

// The host takes hundredths of the currency. An amount in whole units (the
// keypad, the fixed payment of 10) is multiplied here; on the platforms whose
// every payment comes from the product list the list has already given the
// hundredths (price x 100), or the product's id, and the value goes as it is.
void CMoneyManager::OpenChargeAndExchangerWebShow(int amount)
{
    const int sent = isRegionalRechargePlatform(platformId()) ? amount : amount * 100;
    pay("doSdkPay", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;ISSJ)V", sent, false, 0);
}

void CMoneyManager::OpenBraskoChargeAndExchangerWebShow(int amount, int choice)
{
    pay("doSdkPayBrasko", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;ISSJI)V", amount * 100, true, choice);
}

void CMoneyManager::queryOwndProduct()
{
    const char* cls = nullptr;
    switch (platformId()) {
    case 1651: cls = "com/velqomart/quorvel/pelmo/Quorvel_PeLmo"; break;
    case 2111: cls = "com/velqomart/quorvel/pwe/ThirdPartPWE"; break;
    default: return;
    }
    GameScene* scene = GameScene::GetScene();
    if (!scene)
        return;
    bridge::callStaticVoid(
        cls, "queryOwnedProduct", "(SSJ)V",
        {static_cast<int>(scene->getLoginServerID()), static_cast<int>(scene->getGameServerID()), scene->getUserID()});
}

void CMoneyManager::OpenChargeAndExchangerWebShow(long long, int, int) {}

void CMoneyManager::OpenWebView(const char*) {}

void CMoneyManager::Destory() {}
