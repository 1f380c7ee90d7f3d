// The root scene's recharge entry, behind every recharge button: it chooses among
// the recharge screens of this folder by the platform.
#include "app/GameScene.h"
#include "app/Variant.h"
#include "game/HeroAndTips.h"
#include "gameui/recharge/CMoneyManager.h"
#include "gameui/recharge/CRechargEditBraskoUI.h"
#include "gameui/recharge/CRechargeEditUI.h"
#include "gameui/recharge/CRechargeUI_Android_TW.h"
#include "update/updateGlobal.h"

// Also decides in the regional screen's world steps whether its window is built and dropped, so an
// id added here affects both places.
bool isRegionalRechargePlatform(int id)
{
    return id == 337 || id == 3370 || id == 1651 || id == 1811 || id == 1881 || id == 2111;
}

// World variant 4 comes first: any non-zero value blocks recharging on every platform with tip
// 894. The platform sets do not overlap, so the order of the branches is free. Platforms 23 and 35
// open no screen here and go straight to the payment with the value 10.
void GameScene::recharge()
{
    if (Variant::instance().getWorldVariant(4) != 0) {
        game::showTextTip(894);
        return;
    }
    const int platform = updateGlobal::getInstance()->m_platformId;
    if (isRegionalRechargePlatform(platform))
        CRechargeUI_Android_TW::instance()->open();
    else if (platform == 22)
        CRechargEditBraskoUI::instance()->Open();
    else if (platform == 23 || platform == 35)
        CMoneyManager::GetInstance()->OpenChargeAndExchangerWebShow(10);
    else
        CRechargeEditUI::instance()->Open();
}

// Closes the keypad, which recharge opens when no other branch matches.
void GameScene::closeRechargeUI() { CRechargeEditUI::instance()->Close(); }
