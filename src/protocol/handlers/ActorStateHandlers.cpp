// Positions, flight, speed, guild and VIP standing of actors in view and the
// trade invitations.
#include <string>

#include "UI/UIMarkup.h"
#include "app/RootScene.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPet.h"
#include "game/actor/CPlayer.h"
#include "game/actor/Charactor.h"
#include "gameui/main/CIconRemindPage.h"
#include "gameui/setting/CSystemSetUI.h"
#include "gameui/trade/CPlayerTrade.h"
#include "protocol/handlers/HandlerSupport.h"
#include "protocol/pk_player_guild.h"
#include "protocol/pk_player_items.h"
#include "protocol/pk_player_pets.h"
#include "protocol/pk_player_world.h"

namespace {

void placeAt(Charactor* character, int x, int y, bool place)
{
    character->GetRoutingModule()->CleanPath();
    if (place)
        character->SetNewPos(eng::Point(float(x), float(y)));
}

void refuseTrade(const pk::TradeAsk* msg, int result)
{
    pk::TradeAskResult answer;
    answer.playerId = msg->playerId;
    answer.name = msg->name;
    answer.result = static_cast<int8_t>(result);
    answer.Send();
}

// A tip of a text-table format filled with a player's name, escaped. Not cut
// to a buffer: a cut could end inside one of the name's escapes.
void nameTip(int textId, const std::string& name)
{
    game::showTip(checkedFormat(CText::Instance()->GetText(textId).c_str(), MarkupEscape(name)));
}

}  // namespace

namespace pk {

// ---- positions and standing --------------------------------------------------------------

void OnPetJumpTo(PetJumpTo* msg)
{
    if (CPet* pet = handlers::actorAs<CPet>("OnPetJumpTo", msg->petId))
        placeAt(pet, msg->x, msg->y, msg->x >= 1);
}

void OnActorSetPos(ActorSetPos* msg)
{
    if (Charactor* character = handlers::actorAs<Charactor>("OnActorSetPos", msg->actorId))
        placeAt(character, msg->x, msg->y, true);
}

void OnChangeFlyState_S2C(ChangeFlyState_S2C* msg)
{
    if (CPlayer* player = handlers::actorAs<CPlayer>("OnChangeFlyState_S2C", msg->playerId))
        player->ChangeFlyState(msg->flyState);
}

void OnActorMoveSpeedUpdate(ActorMoveSpeedUpdate* msg)
{
    if (Charactor* character = handlers::actorAs<Charactor>("OnActorMoveSpeedUpdate", msg->actorId))
        character->setSpeed(msg->speed);
}

void OnGS2U_UpdatePlayerGuildInfo(GS2U_UpdatePlayerGuildInfo* msg)
{
    CPlayer* player = handlers::actorAs<CPlayer>("OnGS2U_UpdatePlayerGuildInfo", msg->playerId);
    if (!player)
        return;
    player->setGuildID(msg->guildId);
    player->setguildName(msg->guildName);
    player->setguildRank(msg->guildRank);
    if (player->getActorType() == ACTORTYPE_HERO) {
        player->setNameColor(10);
        return;
    }
    if (CPlayer* hero = game::heroPlayer())
        player->setNameColor(hero->isStateFlag(0x4000) || player->isStateFlag(0x4000) ? 1 : 3);
}

void OnUpdateVIPLevelInfo(UpdateVIPLevelInfo* msg)
{
    CPlayer* player = handlers::actorAs<CPlayer>("OnUpdateVIPLevelInfo", msg->playerId);
    if (!player || player->getActorType() == ACTORTYPE_HERO)
        return;
    player->setVIPLevel(msg->vipLevel);
    player->updateVIPIcon();
}

// ---- trade invitations -------------------------------------------------------------------

void OnTradeAsk(TradeAsk* msg)
{
    if (CSystemSetUI::instance()->getSetValueByIndex(2) == 0) {
        refuseTrade(msg, 3);
        return;
    }
    CIconRemindPage* icons = CIconRemindPage::instance();
    if (icons->isHaveIcon(Icon_Trade)) {
        refuseTrade(msg, 4);
        return;
    }
    icons->delIconbyType(Icon_Trade);
    icons->addIcon(Icon_Trade, new IconUserTrade{msg->name, msg->playerId});
}

void OnTradeAskResult(TradeAskResult* msg)
{
    if (const int named = textOfCode({{1, 134}, {2, 135}, {3, 136}}, msg->result))
        nameTip(named, msg->name);
    else if (const int plain = textOfCode({{4, 824}, {5, 1521}}, msg->result))
        game::showTextTip(plain);
    else
        handlers::dropped("OnTradeAskResult", "result", msg->result);
}

}  // namespace pk
