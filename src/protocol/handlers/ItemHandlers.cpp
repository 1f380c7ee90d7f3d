// Items, equipment, appearance and cultivation: rename item, wing upgrades,
// destiny settings, special skill uses, compounding, item settings, the
// mount's release, pet growth and guard answers, and the results handed to the
// acupoint, treasure, fashion, rune and equipment screens.
#include "SevenStar/CSevenStarsMainUI.h"
#include "common/tables/CText.h"
#include "common/tables/GlobalSetup.h"
#include "common/tables/WingCfg.h"
#include "common/util/CheckedFormat.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/item/ItemCfg.h"
#include "gameui/acupoint/CAcupointUI.h"
#include "gameui/birthchart/CBirthChartUI.h"
#include "gameui/compound/CompoundSystem.h"
#include "gameui/compound/CompoundUI.h"
#include "gameui/fashion/CFashionUI.h"
#include "gameui/hangup/CHangUpUI.h"
#include "gameui/mall/CBazzarItem.h"
#include "gameui/pet/CHeroPet.h"
#include "gameui/playerinfo/CPlayerInfoUI.h"
#include "gameui/playerinfo/PlayerEquipUI.h"
#include "gameui/playerinfo/PlayerInfoEquipUI.h"
#include "gameui/specialskill/CSpecialSkillUI.h"
#include "protocol/handlers/HandlerSupport.h"
#include "protocol/pk_battle.h"
#include "protocol/pk_mount.h"
#include "protocol/pk_player_artifacts.h"
#include "protocol/pk_player_cultivation.h"
#include "protocol/pk_player_items.h"
#include "protocol/pk_player_pets.h"
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace pk {

// Turns the server's item, equipment and cultivation answers into changes on the hero, the screens
// and the tips. Many handlers pass the whole message to the singleton that owns the matching
// screen and do nothing else. The rename, wing and compounding handlers work here instead: they
// branch on a result code or copy values out of the message, then show a text by its number. Where
// a page is redrawn from stored values, the values are stored first. No state is kept here; it
// lives in the hero, the compound system and the screen objects.
void OnGS2U_UseRenameItemAck(GS2U_UseRenameItemAck* msg)
{
    // 1 is the success code. -1 shows no tip and opens the mall window on the rename item, whose
    // id comes from the global setup table.
    switch (msg->result) {
    case -1: CBazzarItem::instance()->Open(GlobalSetup::instance()->geGlobalSetupData()->renameItemID, 0); break;
    case 1:
        game::showTextTip(1254);
        CPlayerInfoUI::instance()->showChangeNameBtn(false);
        // The hero may be absent, yet the tip and the button change still apply. The message
        // carries no count, so the stored one is raised by one, for example from 2 to 3.
        if (CHero* hero = game::hero())
            hero->setRenameCount(hero->getRenameCount() + 1);
        break;
    case -2: game::showTextTip(1255); break;
    default: handlers::dropped("OnGS2U_UseRenameItemAck", "result", msg->result);
    }
}

void OnGS2U_UpgradeWing(GS2U_UpgradeWing* msg)
{
    // Done before the hero check and the switch, so the waiting state also ends on a failure or an
    // early return.
    handlers::closeWaiting();
    CHero* hero = game::hero();
    // The success case and the -1/-2 case both read the hero, so a null pointer has to be turned
    // away before the switch.
    if (!hero) {
        handlers::dropped("OnGS2U_UpgradeWing", "no hero, result", msg->result);
        return;
    }
    switch (msg->result) {
    // The braces give info its own scope; without them the later case labels would jump past its
    // initialization, which C++ rejects.
    case 1: {
        CPlayerInfoUI* info = CPlayerInfoUI::instance();
        // Compares against the old level, so it must run before setWingLevel below. With level 3
        // stored and 4 in the message, the wing changes and the star animation plays; with 4 and 4
        // only the experience moves on.
        if (hero->getWingLevel() != msg->wingLevel) {
            hero->ChangeWing(msg->wingLevel);
            info->showWingStarAni(msg->wingLevel);
        }
        hero->setWingLevel(msg->wingLevel);
        hero->setWingExp(msg->wingExp);
        // The level and experience are already stored at this point, so an open wing page is
        // refreshed after the change, not before it.
        if (info->isWingUIShow())
            info->updateWingUI();
        PlayerEquipUI::instance()->ChangeWing();
        PlayerInfoEquipUI::instance()->ChangeWing();
        game::showTextTip(1495);
        break;
    }
    case -1:
    case -2:
        // Both codes look up the wing record of the hero's present level, not the level in the
        // message. Its useitemid fills the tip and also selects the item the mall window opens on,
        // so the two always agree.
        if (const WingData* wing = WingCfg::instance()->getWingCfgData(hero->getWingLevel())) {
            char text[256];
            checkedFormatTo(text, sizeof text, CText::Instance()->GetText(1497).c_str(), wing->useitemid);
            game::showTip(text);
            CBazzarItem::instance()->Open(wing->useitemid, 0);
        } else {
            handlers::dropped("OnGS2U_UpgradeWing", "no wing record, level", hero->getWingLevel());
        }
        break;
    default:
        // A result of 0 from textOfCode counts as "no text for this code", so 0 cannot serve as a
        // text number in this table. Code -5 shares text 1496 with -3, while -4 has its own, 1498.
        if (const int tip = textOfCode({{-3, 1496}, {-4, 1498}, {-5, 1496}}, msg->result))
            game::showTextTip(tip);
        else
            handlers::dropped("OnGS2U_UpgradeWing", "result", msg->result);
    }
}

void OnGS2U_DestinySetResult(GS2U_DestinySetResult* msg)
{
    // Two screens use this same message, and kind picks the one that gets it: 0 the hang-up
    // screen, 1 the seven stars screen. Another value reaches neither and is reported.
    if (msg->kind == 0)
        CHangUpUI::instance()->OnGS2U_DestinySetResult(msg);
    else if (msg->kind == 1)
        CSevenStarsMainUI::instance()->OnGS2U_DestinySetResult(msg);
    else
        handlers::dropped("OnGS2U_DestinySetResult", "owner", msg->kind);
}

void OnGS2U_SpecialSkillTime(GS2U_SpecialSkillTime* msg)
{
    CSpecialSkillUI::instance()->addUseCount(msg->skillId, msg->count);
}

void OnGS2U_EquipDiamondAck(GS2U_EquipDiamondAck* msg) { CAcupointUI::instance()->OnGS2U_EquipDiamondAck(msg); }
void OnGS2U_UnEquipDiamondAck(GS2U_UnEquipDiamondAck* msg) { CAcupointUI::instance()->OnGS2U_UnEquipDiamondAck(msg); }
void OnGS2U_DiamondCompose(GS2U_DiamondCompose* msg) { CAcupointUI::instance()->OnGS2U_DiamondCompose(msg); }
void OnGS2U_DiamondDetail(GS2U_DiamondDetail* msg) { CAcupointUI::instance()->OnGS2U_DiamondDetail(msg); }
void OnGS2U_FastDiamondComposeAck(GS2U_FastDiamondComposeAck* msg)
{
    CAcupointUI::instance()->OnGS2U_FastDiamondComposeAck(msg);
}
void OnGS2U_DiggingUpTreasureResult(GS2U_DiggingUpTreasureResult* msg)
{
    CAcupointUI::instance()->OnGS2U_DiggingUpTreasureResult(msg);
}
void OnGS2U_UpgradeTreasureToHighLevelResult(GS2U_UpgradeTreasureToHighLevelResult* msg)
{
    CAcupointUI::instance()->OnGS2U_UpgradeTreasureToHighLevelResult(msg);
}
void OnGS2U_RequestOpenTreasureUI(GS2U_RequestOpenTreasureUI* msg)
{
    // Unlike the neighbouring treasure handlers, this one hands over just the remaining dig count,
    // not the message.
    CAcupointUI::instance()->UpdateTanBaoRemainCnt(msg->digsLeft);
}
void OnGS2U_TransferEquipmentProperty(GS2U_TransferEquipmentProperty* msg)
{
    PlayerEquipUI::instance()->OnGS2U_TransferEquipmentProperty(msg);
}
void OnGetTransferNewPropertyByType(GetTransferNewPropertyByType* msg)
{
    PlayerEquipUI::instance()->OnGetTransferNewPropertyByType(msg);
}
void OnGS2U_AllFashion(GS2U_AllFashion* msg) { CFashionUI::instance()->OnGS2U_AllFashion(msg); }
void OnGS2U_UpdateFashion(GS2U_UpdateFashion* msg) { CFashionUI::instance()->OnGS2U_UpdateFashion(msg); }
void OnGS2U_DelFashion(GS2U_DelFashion* msg) { CFashionUI::instance()->OnGS2U_DelFashion(msg); }
void OnGS2U_EquipFashion_Result(GS2U_EquipFashion_Result* msg)
{
    CFashionUI::instance()->OnGS2U_EquipFashion_Result(msg);
}
void OnGS2U_USEFashionItem_Result(GS2U_USEFashionItem_Result* msg)
{
    CFashionUI::instance()->OnGS2U_USEFashionItem_Result(msg);
}
void OnGS2U_playerStrikingrune(GS2U_playerStrikingrune* msg)
{
    CBirthChartUI::shareInstance()->OnGS2U_playerStrikingrune(msg);
}
void OnGS2U_resultDoStrikingrune(GS2U_resultDoStrikingrune* msg)
{
    CBirthChartUI::shareInstance()->OnGS2U_resultDoStrikingrune(msg);
}

void OnGS2U_HorseSetFreeAck(GS2U_HorseSetFreeAck* msg)
{
    game::showCodeTip("OnGS2U_HorseSetFreeAck", {{0, 1692}, {-1, 1693}, {-2, 1694}}, msg->result);
}

void OnStartCompoundResult(StartCompoundResult* msg)
{
    if (!msg)
        return;
    // compoundResultText chooses the text for the code; when it gives 0, no tip appears.
    if (const int text = compoundResultText(msg->result))
        game::showTextTip(text);
}

void OnCompoundBaseInfo(CompoundBaseInfo* msg)
{
    if (!msg)
        return;
    CompoundSystem* system = CompoundSystem::Instance();
    CompoundUI* screen = CompoundUI::instance();
    // Experience and level go into the compound system before the screen calls, so the refresh
    // that follows does not run ahead of the new values.
    system->setExp(msg->exp);
    system->setLevel(msg->level);
    screen->updateCompoundLevelAndExpInfo();
    screen->updateItemByLockStatus(msg->compoundId);
    screen->playEffect();
    // The tip is chosen from the experience in this message, not from a result code.
    game::showTextTip(compoundInfoText(msg->exp));
}

void OnU2GS_AddPetMaxGrowUPResult(U2GS_AddPetMaxGrowUPResult* msg)
{
    CHeroPet::instance()->onU2GS_AddPetMaxGrowUPResult(msg);
}

// The answer is accepted and has no effect on the client.
void OnGS2U_setPetAsGuardAck(GS2U_setPetAsGuardAck*) {}
}  // namespace pk

// Defined outside the namespace through its qualified name, which C++ allows only if pk already
// declares the function.
void pk::OnGS2U_GetItemInfo(pk::GS2U_GetItemInfo* msg) { ItemCfg::instance()->OnServerAddItem(msg); }
