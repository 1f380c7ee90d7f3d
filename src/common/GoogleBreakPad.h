// The crash-dump set-up, run at every renderer initialisation.
//
// Asks the Java part ("com/velqomart/quorvel/C2Java2") for the device text
// (getPlatDump), to create the dump folder (createdumpFile) and for that
// folder (getDumpPatch); when all three answer, names dumps after the start
// time, the build tag and the device text and installs the crash handler.
// A missing method ends the set-up silently.
#pragma once

#include <string>

constexpr const char* kBuildTag = "v60";

void initGoogleBreakPad();

// The in-world dump name; it replaces the start name for every dump written
// afterwards (a copy is kept). Cleared by the next set-up.
void setCrashDumpWorldName(const char* name);

// The start name of the last set-up that reached the naming step
// ("%d-%02d-%02d_%02d:%02d:%02d_%s_%s" of local time, build tag and device text).
std::string getCrashDumpStartName();
