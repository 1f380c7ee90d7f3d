#include "host/FrameStats.h"

#include <algorithm>
#include <ctime>

namespace host {

namespace {

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The value at fraction q of the sorted values (0.5: the median).
template <class T>
T quantile(std::vector<T> values, double q)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(q * double(values.size())))];
}

}  // namespace

void FrameStats::begin()
{
    m_start = eng::renderCounters();
    m_startCpuMs = threadCpuMs();
}

void FrameStats::end(int runState)
{
    const eng::RenderCounters now = eng::renderCounters();
    m_byState[runState].push_back({now.drawCalls - m_start.drawCalls, now.quads - m_start.quads,
                                   now.uploadBytes - m_start.uploadBytes, threadCpuMs() - m_startCpuMs});
}

void FrameStats::print(std::FILE* out) const
{
    for (const auto& [state, frames] : m_byState) {
        std::vector<unsigned long long> calls, quads, bytes;
        std::vector<double> ms;
        for (const Frame& f : frames) {
            calls.push_back(f.drawCalls);
            quads.push_back(f.quads);
            bytes.push_back(f.uploadBytes);
            ms.push_back(f.cpuMs);
        }
        std::fprintf(out,
                     "host: stats state %d: %zu frames, median (90th percentile) per frame: draw calls %llu (%llu), "
                     "quads %llu (%llu), upload bytes %llu (%llu), main-thread ms %.3f (%.3f)\n",
                     state, frames.size(), quantile(calls, 0.5), quantile(calls, 0.9), quantile(quads, 0.5),
                     quantile(quads, 0.9), quantile(bytes, 0.5), quantile(bytes, 0.9), quantile(ms, 0.5),
                     quantile(ms, 0.9));
    }
}

}  // namespace host
