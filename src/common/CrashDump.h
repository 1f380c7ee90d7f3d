// Crash dumps: a small minidump writer of our own and the dump-name state.
//
// install() puts a handler on SIGSEGV, SIGABRT, SIGBUS, SIGFPE and SIGILL
// (on an alternate stack for the installing thread). On a crash it writes,
// without allocating, a file in the standard minidump layout: header
// ("MDMP"), stream directory, system information, the exception (the signal
// number as the code, si_code as the flags, the fault address) with the
// faulting thread's registers, a thread list holding that thread with its
// registers and stack memory, the memory list of that stack and a module
// list from /proc/self/maps. Then it restores the handlers that were there
// before and raises the signal again, so the process ends as it would have.
//
// The file is <folder>/<current name>.dmp, where the current name is the
// world name once one is set, else the start name. Names are read when the
// dump is written, so a name set later applies to the next dump.
#pragma once

#include <string>

class CrashDump {
public:
    static constexpr const char* kBuildTag = "v60";

    // Runs the set-up once the Java part has named the dump folder: makes
    // the start name from the local time now, the build tag and the device
    // text, makes it the current name, clears the world name and installs
    // the handler (once; later set-ups keep it and only renew the names).
    static bool setUp(const char* folder, const char* deviceText);

    // "%d-%02d-%02d_%02d:%02d:%02d_v60_<device text>" for the local time now.
    // Path separators and control characters of the device text become "_".
    static std::string makeStartName(const char* deviceText);

    static void setDumpFolder(const char* folder);
    // The start name becomes the current name; the world name is cleared.
    static void setStartName(const char* name);
    // Set on entering the world; replaces the start name for later dumps.
    static void setWorldName(const char* name);
    static std::string currentName();
    // "<folder>/<current name>.dmp"; empty while no folder is known.
    static std::string dumpPath();

    // Installs the signal handlers; true when they are in place.
    static bool install();
    static bool isInstalled();
};
