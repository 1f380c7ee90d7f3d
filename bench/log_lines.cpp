// Log lines per second from 4 threads, beside the floor: the same lines
// written with plain fprintf + fflush under one mutex.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <sys/stat.h>

#include "BenchFiles.h"
#include "common/util/Log.h"
#include "update/updateGlobal.h"

namespace {

// Both benchmarks write through one shared set of files, built by the first thread that asks for
// it and closed at program exit. One case sends its lines through the Log singleton, the other
// straight to a plain file under the mutex kept here.
struct Files {
    benchsupport::TempDir folder{"log"};  // removed after the destructor closed the files
    std::string dir = folder.path();
    FILE* plain = nullptr;
    std::mutex lock;

    Files()
    {
        mkdir((dir + "/quorvel").c_str(), 0770);
        updateGlobal::getInstance()->set_sdCardPath_android(dir);
        Log::GetInstance()->setDevice(updateGlobal::getInstance());
        Log::GetInstance()->createLogFile();
        plain = std::fopen((dir + "/plain.txt").c_str(), "wt");
    }
    ~Files()
    {
        Log::GetInstance()->closeLogFile();
        if (plain)
            std::fclose(plain);
    }
};

Files& files()
{
    static Files f;
    return f;
}

void BM_LogInfoOut(benchmark::State& state)
{
    // Called for its side effect: the log is set up before the loop starts the timer.
    files();
    int i = 0;
    for (auto _ : state)
        Log::GetInstance()->info_out("thread %d line %d: some typical text of a log line", state.thread_index(), ++i);
    // Each thread reports its own iterations and the library sums them, so 4 threads of 1000 lines
    // count as 4000 items.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LogInfoOut)->Threads(4)->UseRealTime();

void BM_PlainFprintfFloor(benchmark::State& state)
{
    Files& f = files();
    int i = 0;
    for (auto _ : state) {
        std::lock_guard<std::mutex> g(f.lock);
        // The level and time are fixed text, so the floor reads no clock and formats no date.
        std::fprintf(f.plain, "[%s]\t[%s]\tthread %d line %d: some typical text of a log line\n", "I",
                     "2024_01_01-00_00_00", state.thread_index(), ++i);
        std::fflush(f.plain);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainFprintfFloor)->Threads(4)->UseRealTime();

}  // namespace
