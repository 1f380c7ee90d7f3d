// The card-turning game's answers.
#include "UI/CWaitingUI.h"
#include "gameui/playingcard/CPlayingCardUI.h"
#include "protocol/pk_player_minigames.h"

namespace pk {

void OnGS2U_TurnCardCount(GS2U_TurnCardCount* msg)
{
    // Closes the wait that open() started; the same answer also follows request_state, which opens
    // none, so this must work without one.
    CWaitingUI::instance()->Close();
    CPlayingCardUI::instance()->onRecv_RemainTimes(msg);
}

void OnGS2U_TurnCard(GS2U_TurnCard* msg)
{
    CWaitingUI::instance()->Close();
    CPlayingCardUI::instance()->onRecv_TurnCardResult(msg);
}

}  // namespace pk
