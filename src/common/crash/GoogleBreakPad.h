// The crash-dump set-up, run at every renderer initialisation.
//
// Asks the Java part ("com/velqomart/quorvel/C2Java2") for the device text
// (getPlatDump), to create the dump folder (createdumpFile) and for that
// folder (getDumpPatch); when all three answer, the crash-dump writer names
// dumps after the start time, the build tag and the device text and its
// handler is installed (once; later set-ups renew the names). A missing
// method ends the set-up silently.
#pragma once

// True when the set-up reached the crash-dump writer.
bool initGoogleBreakPad();

// The in-world dump name; it replaces the start name for every dump written
// afterwards. Cleared by the next set-up.
void setCrashDumpWorldName(const char* name);
