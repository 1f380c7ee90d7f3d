// The peak level's message: its properties, passed to the peak level screen.
#include "gameui/peak/CPeakLevel.h"
#include "protocol/pk_player_cultivation.h"

namespace pk {

void OnGS2U_peakLevelInfo(GS2U_peakLevelInfo* msg) { CPeakLevel::instance()->UpdataPeakLevelProperty(msg); }

}  // namespace pk
