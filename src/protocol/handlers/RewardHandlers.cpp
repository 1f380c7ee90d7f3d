// The pray answer; the other reward answers are handled beside the welfare
// handlers.
#include "gameui/welfare/CPrayUI.h"
#include "protocol/pk_player_welfare.h"

namespace pk {

void OnGS2U_StartPrayResult(GS2U_StartPrayResult* msg) { CPrayUI::instance()->onRecv_PrayResult(msg); }

}  // namespace pk
