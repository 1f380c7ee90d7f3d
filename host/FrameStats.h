#pragma once
// The host's frame counter (--stats): for each frame, what the drawing layer handed to GL
// (draw calls, quads, upload bytes) and the main thread's CPU time in the frame, kept by
// run state and summed up at the end as medians and the 90th percentiles.

#include <cstdio>
#include <map>
#include <vector>

#include "engine/QuadBatch.h"

namespace host {

class FrameStats {
public:
    // Around one frame of the engine.
    void begin();
    void end(int runState);

    // One line per run state: "host: stats state N: F frames, ...".
    void print(std::FILE* out) const;

private:
    struct Frame {
        unsigned long long drawCalls, quads, uploadBytes;
        double cpuMs;
    };
    eng::RenderCounters m_start;
    double m_startCpuMs = 0;
    std::map<int, std::vector<Frame>> m_byState;
};

}  // namespace host
