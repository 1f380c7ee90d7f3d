// Start-up: the desktop host (quorvel, on libquorvel.so as the game runs) from its process's
// start to its first drawn frame, off-screen on Mesa, on the sample resources and a fresh SD
// card; no floor, the figure is the CPU time itself:
//   first_frame/unpinned  the host free to use every core this program may run on
//   first_frame/pinned    the host on one core (the first this program may use), where
//                         Mesa's software renderer draws on the main thread
// Each iteration starts `quorvel --frames 1 --stats` anew and reads its start-up line. The
// time of an iteration is the main thread's CPU time from the process's start to the end of
// its first frame, as the host reports it; the counters give the whole process's CPU time,
// every thread's (Mesa's included), to the end of the first frame (process_ms) and to the
// process's end (process_exit_ms).
#include <benchmark/benchmark.h>

#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BenchFiles.h"
#include "Ratios.h"

namespace {

struct Start {
    bool ok = false;
    double mainMs = 0, processMs = 0, exitMs = 0;
};

double ms(const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; }

// One run of the host; `core` >= 0 pins it to that core.
Start startHost(const std::string& sdcard, int core)
{
    Start start;
    int out[2];
    if (pipe(out) != 0)
        return start;
    const pid_t pid = fork();
    if (pid < 0)
        return start;
    if (pid == 0) {
        if (core >= 0) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(core, &one);
            sched_setaffinity(0, sizeof one, &one);
        }
        dup2(out[1], STDERR_FILENO);
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        setenv("EGL_PLATFORM", "surfaceless", 1);
        execl(QV_HOST_BINARY, QV_HOST_BINARY, "--frames", "1", "--stats", "--sdcard", sdcard.c_str(), "--resources",
              QV_RUN_RESOURCES, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return start;
    start.exitMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    const size_t line = text.find("host: stats start-up: main-thread ms ");
    start.ok = line != std::string::npos &&
               std::sscanf(text.c_str() + line,
                           "host: stats start-up: main-thread ms %lf to the first frame (the process's %lf)",
                           &start.mainMs, &start.processMs) == 2;
    return start;
}

void FirstFrame(benchmark::State& state, bool pinned)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    int core = -1;
    if (pinned && sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        for (int c = 0; c < CPU_SETSIZE && core < 0; ++c)
            if (CPU_ISSET(c, &allowed))
                core = c;
    }
    double process = 0, exit = 0;
    for (auto _ : state) {
        // A fresh SD card each time, as on a first start.
        const benchsupport::TempDir sdcard("startup");
        const Start start = startHost(sdcard.path(), core);
        if (!start.ok)
            return state.SkipWithError("the host did not draw its first frame");
        state.SetIterationTime(start.mainMs / 1e3);
        process += start.processMs;
        exit += start.exitMs;
    }
    state.counters["process_ms"] = process / double(state.iterations());
    state.counters["process_exit_ms"] = exit / double(state.iterations());
}

const int registered = [] {
    benchmark::RegisterBenchmark("first_frame/unpinned", FirstFrame, false)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    benchmark::RegisterBenchmark("first_frame/pinned", FirstFrame, true)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    return 0;
}();

}  // namespace

QV_BENCHMARK_MAIN_WITH_WALL_TIME_RATIOS()
