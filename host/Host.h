#pragma once
// The desktop host: plays the app's Java part around libquorvel.so.

#include "host/HostOptions.h"

namespace host {

// The exit code of a run that ended because the game asked to restart.
constexpr int kRestartExit = 3;
// Exit code when the input script still waited at the end.
constexpr int kScriptUnfinishedExit = 4;

// Runs the game with the given options; returns the process exit code
// (0 on a normal stop, 1 when the run cannot be done).
int runHost(HostOptions options, const char* argv0);

}  // namespace host
