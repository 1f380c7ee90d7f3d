// The escort's messages: the escort state, refresh and start results, the
// window's opening, the end of an escort, its time notices, and the carriage
// state of any player in view.
#include "app/RootScene.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CPlayer.h"
#include "gameui/convoy/ConvoyActor.h"
#include "gameui/convoy/ConvoyUI.h"
#include "protocol/handlers/HandlerSupport.h"
#include "protocol/pk_player_convoy.h"

namespace pk {

void OnGS2U_CurConvoyInfo(GS2U_CurConvoyInfo* msg) { ConvoyUI::Instance()->onCurConvoyInfo(*msg); }
void OnGS2U_CarriageQualityRefreshResult(GS2U_CarriageQualityRefreshResult* msg)
{
    ConvoyUI::Instance()->onRefreshResult(*msg);
}
// The message's content isn't used: its arrival alone opens the window and ends the waiting.
void OnGS2U_ConvoyCDResult(GS2U_ConvoyCDResult*) { ConvoyUI::Instance()->onConvoyCDResult(); }
void OnGS2U_BeginConvoyResult(GS2U_BeginConvoyResult* msg) { ConvoyUI::Instance()->onBeginResult(*msg); }
// A finished and an abandoned escort take the same path, as both only end the carriage's state.
void OnGS2U_FinishConvoyResult(GS2U_FinishConvoyResult* msg)
{
    ConvoyUI::Instance()->onConvoyEnded(msg->convoyKind, msg->quality);
}
void OnGS2U_GiveUpConvoyResult(GS2U_GiveUpConvoyResult* msg)
{
    ConvoyUI::Instance()->onConvoyEnded(msg->convoyKind, msg->quality);
}
void OnGS2U_ConvoyNoticeTimerResult(GS2U_ConvoyNoticeTimerResult* msg)
{
    ConvoyUI::Instance()->onNoticeTimer(msg->prompt, msg->seconds);
}

void OnGS2U_ConvoyState(GS2U_ConvoyState* msg)
{
    ActorManager* actors = RootScene::GetActorManager();
    auto* player = actors ? dynamic_cast<CPlayer*>(actors->FindActor(msg->ownerId)) : nullptr;
    // The owner isn't among the known actors, so there is no one to hold the state; the message is
    // reported as dropped.
    if (!player) {
        handlers::dropped("OnGS2U_ConvoyState", "player", msg->ownerId);
        return;
    }
    if (auto* carriage = dynamic_cast<ConvoyActor*>(actors->FindActor(player->getConvoyActorID()));
        carriage && player->getConvoyActorID() != 0) {
        // Quality and master are set before the name line is rebuilt, since setConvoyName reads
        // both.
        carriage->setQuality(msg->quality);
        carriage->setMasterID(msg->ownerId);
        carriage->setConvoyName();
        if (msg->prompt == 0)
            ConvoyActor::hidePrompt();
    }
    // Stored on the player even when no carriage actor was found.
    player->setConvoyQuality(msg->quality);
    // A non-zero prompt with id 0 gives the player a new carriage id, and with an id such as 7 it
    // leaves that id alone. Prompt 0 releases the id.
    if (player->getConvoyActorID() == 0 && msg->prompt != 0)
        player->setConvoyActorID(CPlayer::newConvoyActorID());
    else if (msg->prompt == 0)
        player->realseConvoyActorID(player->getConvoyActorID());
}

}  // namespace pk
