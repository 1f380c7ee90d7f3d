// Crash dumps: the dump-name state and the crash handler.
//
// install() puts a handler on SIGSEGV, SIGABRT, SIGBUS, SIGFPE and SIGILL
// (SIGPIPE is left alone) through sigaction(), so that a signal chain in
// front of it (the Java VM's) keeps the first look at every signal and
// hands on only what it does not take. On a crash the handler writes a
// minidump of the whole process (MinidumpWriter.h), then passes the signal
// to the handler that was there before, as a signal chain does; where that
// was the default action (or "ignore") the process ends with the original
// signal. It always ends in bounded time: a crash inside the handling on
// the same thread ends the process at once, a crash on another thread waits
// for the first one's end with a deadline, and the dump file is opened so
// that nothing at its path can block.
//
// The file is <folder>/<current name>.dmp, where the current name is the
// world name once one is set, else the start name. Names are read when the
// dump is written, so a name set later applies to the next dump.
//
// A stack overflow is written down on threads with an alternate signal
// stack: the installing thread and every thread the program starts
// (eng::ThreadSignalStack).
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
