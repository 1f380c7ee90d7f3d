/*
 * Logs that a window was opened; a null name prints as nothing.
 */
#include "gameui/top/AbsentScreen.h"

#include "common/util/Log.h"

void logAbsentScreen(const char* window)
{
    Log::GetInstance()->info_out("%s: opened; its screen is not part of this client", window ? window : "");
}
