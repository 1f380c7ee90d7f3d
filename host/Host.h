#pragma once
// The desktop host: plays the app's Java part around libquorvel.so.

#include "host/HostOptions.h"

namespace host {

// Runs the game with the given options; returns the process exit code
// (0 on a normal stop, 1 when the run cannot be done).
int runHost(HostOptions options, const char* argv0);

} // namespace host
