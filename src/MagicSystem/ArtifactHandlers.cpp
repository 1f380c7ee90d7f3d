// The artifact messages of the player module: the artifact details and
// experience, the card answers and the artifact fashions.
#include <vector>

#include "MagicSystem/CMagicCardConfig.h"
#include "MagicSystem/CMagicCardRecastUI.h"
#include "MagicSystem/CMagicCardUpgradeUI.h"
#include "MagicSystem/CMagicFashionConfig.h"
#include "MagicSystem/CMagicFashionUI.h"
#include "MagicSystem/CMagicSystemUI.h"
#include "MagicSystem/CMagicWeaponFollow.h"
#include "common/util/Log.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "protocol/handlers/HandlerSupport.h"
#include "protocol/pk_player_artifacts.h"

namespace pk {

void OnGS2U_TrumpDetail(GS2U_TrumpDetail* msg)
{
    // Ids of 0 or below are passed over. An id without a table row is only reported, and the
    // message still goes to the window whole.
    for (const cardDetail& card : msg->cards)
        if (card.cardId > 0 && !CMagicCardConfig::instance()->getDataByID(card.cardId))
            handlers::kept("OnGS2U_TrumpDetail", "card not in the card table", card.cardId);
    CMagicSystemUI::instance()->onRecv_MagicInfo(msg);
}

void OnGS2U_TrumpNewExp(GS2U_TrumpNewExp* msg) { CMagicSystemUI::instance()->onRecv_TrumpNewExp(msg); }

void OnGS2U_EquipCard_Ack(GS2U_EquipCard_Ack* msg)
{
    // The waiting state ends before the result is looked at, so a refusal ends it just as a
    // success does.
    handlers::closeWaiting();
    // Each pair is an answer code and its text id: result 1 shows text 1088, result -3 shows 1091.
    game::showCodeTip("OnGS2U_EquipCard_Ack", {{1, 1088}, {-1, 1089}, {-2, 1090}, {-3, 1091}, {-4, 1092}, {-5, 1955}},
                      msg->result);
}

void OnGS2U_unEquipCard_Ack(GS2U_unEquipCard_Ack* msg)
{
    handlers::closeWaiting();
    game::showCodeTip("OnGS2U_unEquipCard_Ack", {{1, 1113}, {-1, 1114}, {-2, 1115}}, msg->result);
}

void OnGSU2_RequestGoldCard(GSU2_RequestGoldCard* msg)
{
    if (msg)
        CMagicCardUpgradeUI::instance()->on_recv_result(msg);
}

void OnGS2U_CardRecastResult(GS2U_CardRecastResult* msg)
{
    handlers::closeWaiting();
    if (msg->result == 0) {
        game::showTextTip(1047);
        CMagicCardRecastUI* page = CMagicCardRecastUI::instance();
        // The wanted card is reset before the results are handed over. The page takes a list, so
        // the single id is wrapped in a vector of one.
        page->setWantedCardId(0);
        std::vector<int64_t> ids{msg->cardId};
        page->recast_result(ids);
        return;
    }
    // Result 0 has returned above, so this table needs no entry for it.
    game::showCodeTip("OnGS2U_CardRecastResult", {{-1, 1048}, {-2, 1049}, {-3, 1050}, {-4, 1051}}, msg->result);
}

void OnGS2U_BatchCardRecastResult(GS2U_BatchCardRecastResult* msg)
{
    handlers::closeWaiting();
    if (msg->result == 0) {
        game::showTextTip(1052);
        std::vector<int64_t> ids;
        for (const BatchCardRecast& card : msg->cards) {
            // The test stands before the push, so a list of exactly kResults cards passes without
            // a report. A longer one keeps its first kResults ids, is reported once with its full
            // length, and the rest is left out.
            if (ids.size() == size_t(CMagicCardRecastUI::kResults)) {
                handlers::dropped("OnGS2U_BatchCardRecastResult", "results beyond ten", long(msg->cards.size()));
                break;
            }
            ids.push_back(card.cardId);
        }
        CMagicCardRecastUI* page = CMagicCardRecastUI::instance();
        page->setWantedCardId(0);
        page->recast_result(ids);
        return;
    }
    game::showCodeTip("OnGS2U_BatchCardRecastResult", {{-1, 1048}, {-2, 1049}, {-3, 1050}, {-4, 1051}}, msg->result);
}

void OnGS2U_TransformResult(GS2U_TransformResult* msg)
{
    handlers::closeWaiting();
    // The page gets the result whatever its code, before the tip is chosen.
    CMagicCardRecastUI::instance()->onTransformResult(msg->result);
    game::showCodeTip("OnGS2U_TransformResult", {{0, 1052}, {-1, 1053}, {-2, 1054}, {-3, 1055}, {-4, 1050}, {-5, 1051}},
                      msg->result);
}

void OnGS2U_TrumpFashion(GS2U_TrumpFashion* msg)
{
    if (Actor* actor = handlers::findActor(msg->playerId)) {
        // The id may belong to an actor that is no CPlayer, or to a player without a follower.
        // Both are passed over silently; only an id with no actor is reported as dropped.
        auto* player = dynamic_cast<CPlayer*>(actor);
        if (player && player->getMagicFollow()) {
            Log::GetInstance()->debug_out("OnGS2U_TrumpFashion follower of %lld wears %d",
                                          static_cast<long long>(msg->playerId), msg->fashionId);
            player->getMagicFollow()->set_fashion(msg->fashionId);
            // For actor type 4 alone the fashion page is switched as well; fashion id 0 passes
            // false, any other id true.
            if (player->getActorType() == 4)
                CMagicFashionUI::instance()->setupFashion(msg->fashionId != 0);
        }
    } else {
        handlers::dropped("OnGS2U_TrumpFashion", "actor", msg->playerId);
    }
    CMagicFashionUI::instance()->updateUI();
}

void OnGS2U_TrumpFashionList(GS2U_TrumpFashionList* msg)
{
    std::vector<int> ids;
    ids.reserve(msg->fashions.size());
    for (const trumpFashion& f : msg->fashions) {
        // A fashion missing from the table is reported but still enters the list.
        if (!CMagicFashionConfig::instance()->getDataByID(f.fashionId))
            handlers::kept("OnGS2U_TrumpFashionList", "fashion not in the table", f.fashionId);
        ids.push_back(f.fashionId);
    }
    // The new list is stored before the page is refreshed, so the refresh comes after the data it
    // may show.
    CMagicFashionConfig::instance()->setActivedList(ids);
    CMagicFashionUI::instance()->setupFashion(true);
    CMagicFashionUI::instance()->updateUI();
}

}  // namespace pk
