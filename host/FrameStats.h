#pragma once
// The host's frame counter (--stats): for each frame, what the drawing layer handed to GL
// (draw calls, quads, upload bytes), the main thread's CPU time in the frame and, where the
// program counts them, the heap allocations on the main thread in it (the client's, and
// apart the GL driver's), kept by run state and summed up at the end as medians, 90th
// percentiles and largest values.

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/QuadBatch.h"

namespace host {

class FrameStats {
public:
    // The calling thread's heap allocations so far, the client's and the GL driver's; the
    // program that counts them sets the counter, and the marker that tells the driver's
    // from the rest once GL is up (called before the first frame counted).
    struct Allocations {
        unsigned long long own = 0, driver = 0;
    };
    using AllocationCounter = Allocations (*)();
    using DriverMarker = void (*)();
    static void setAllocationCounter(AllocationCounter counter, DriverMarker markDriver);
    // Turns the program's allocation traces on and off around every `every`-th frame that
    // follows a frame in run state `state`, each announced on standard error with
    // "host: traced frame N"; the program that can trace sets it.
    using AllocationTracer = void (*)(bool on);
    static void setAllocationTracer(AllocationTracer tracer, int state, int every);

    // Around one frame of the engine.
    void begin();
    void end(int runState);

    // One line per run state: "host: stats state N: F frames, ...", each figure as its
    // median (90th percentile, largest) over the state's frames; then the start-up's line,
    // "host: stats start-up: main-thread ms M to the first frame (the process's P), state N
    // at M, ...": the main thread's CPU time since the process began at the end of the first
    // frame (and the whole process's, every thread's) and at the end of each run state's
    // first frame.
    void print(std::FILE* out) const;
    // One line of the last frame, of what shows in the picture of it written to `shot`:
    // "host: stats shot FILE: draw calls ...".
    void printLast(std::FILE* out, const std::string& shot) const;

private:
    struct Frame {
        unsigned long long drawCalls, quads, uploadBytes, allocations, driverAllocations;
        double cpuMs;
    };
    eng::RenderCounters m_start;
    double m_startCpuMs = 0;
    Allocations m_startAllocations;
    std::map<int, std::vector<Frame>> m_byState;
    double m_firstFrameEndMs = -1, m_firstFrameProcessMs = -1;
    std::vector<std::pair<int, double>> m_stateFirstEndMs;  // in the order the states came
    Frame m_last{};
    bool m_hasLast = false;
    int m_lastState = -1;
    long m_framesInTracedState = 0;
    bool m_tracing = false;
};

}  // namespace host
