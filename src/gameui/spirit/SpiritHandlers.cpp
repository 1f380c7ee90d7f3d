// The spirit's messages: the spirit's state, its level-up result and the souls
// gained, passed to the spirit screen.
#include "gameui/spirit/CSpiritMainUI.h"
#include "protocol/pk_player_cultivation.h"

namespace pk {

void OnGS2U_PlayerSpiritInfo(GS2U_PlayerSpiritInfo* msg) { CSpiritMainUI::instance()->onRecv_PlayerSpiritInfo(msg); }

void OnGS2U_upPlayerSpiritLevelResult(GS2U_upPlayerSpiritLevelResult* msg)
{
    CSpiritMainUI::instance()->onRecv_upPlayerSpiritLevelResult(msg);
}

void OnGS2U_soulGet(GS2U_soulGet* msg) { CSpiritMainUI::instance()->onRecv_soulGet(msg); }

}  // namespace pk
