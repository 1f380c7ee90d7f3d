// The welfare screens' messages: each answer goes to the screen that asked.
#include "gameui/welfare/CPrayUI.h"
#include "protocol/pk_player_welfare.h"

namespace pk {

void OnGS2U_StartPrayResult(GS2U_StartPrayResult* msg) { CPrayUI::instance()->onRecv_PrayResult(msg); }

}  // namespace pk
