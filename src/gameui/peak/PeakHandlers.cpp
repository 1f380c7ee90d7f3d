// The peak level's message: its properties, passed to the peak level screen.
#include "game/actor/CHero.h"
#include "gameui/peak/CPeakLevel.h"
#include "gameui/spirit/CSpiritMainUI.h"
#include "protocol/pk_player_cultivation.h"

namespace pk {

void OnGS2U_peakLevelInfo(GS2U_peakLevelInfo* msg) { CPeakLevel::instance()->UpdataPeakLevelProperty(msg); }

}  // namespace pk
