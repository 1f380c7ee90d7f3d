// Test support of the crash handlers: children that end through a signal,
// a guard against a child that hangs, and the dumps in a folder.
#pragma once

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

// The crash tests end child processes through the handlers; under the
// address sanitizer its own handlers and shadow memory stand in the way.
#if defined(__SANITIZE_ADDRESS__)
#define SKIP_UNDER_ASAN() GTEST_SKIP() << "the address sanitizer owns the fault signals"
#else
#define SKIP_UNDER_ASAN() (void)0
#endif

namespace testsupport {

// The child ended by the signal.
inline std::function<bool(int)> endedBy(int sig)
{
    return [sig](int status) { return WIFSIGNALED(status) && WTERMSIG(status) == sig; };
}

// A crash that hangs past this is a fault: SIGALRM then ends the child,
// which no test expects.
inline void hangGuard() { alarm(60); }

// The names of the ".dmp" files in the folder.
inline std::vector<std::string> dumpsIn(const std::string& dir)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n.size() > 4 && n.compare(n.size() - 4, 4, ".dmp") == 0)
                names.push_back(n);
        }
        closedir(d);
    }
    return names;
}

}  // namespace testsupport
