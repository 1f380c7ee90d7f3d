/*
 * Measures the cost of engine frames as differences between running totals: begin notes the totals
 * before a frame, and end reads them again and files the difference under the run state the frame
 * ended in. The two must be called in pairs and on one thread, since CPU time and allocations are
 * those of the calling thread. The allocation hooks are shared by the whole process and stay null
 * unless the program sets them. The print methods only read what end has stored.
 */
#include "host/FrameStats.h"

#include <algorithm>
#include <ctime>

#include <sys/resource.h>

namespace host {

namespace {

FrameStats::AllocationCounter s_allocations = nullptr;
FrameStats::DriverMarker s_markDriver = nullptr;
FrameStats::AllocationTracer s_tracer = nullptr;
int s_tracedState = -1;
int s_traceEvery = 1;

// Zeros without a counter, so the differences taken in end are zero too; the reports then leave
// the allocation figures out.
FrameStats::Allocations threadAllocations() { return s_allocations ? s_allocations() : FrameStats::Allocations{}; }

double threadCpuMs()
{
    timespec t{};
    // CPU time, not wall time: sleeping or waiting inside a frame adds nothing.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The process's CPU time so far, all its threads.
double processCpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// The value at fraction q of the sorted values (0.5: the median, 1: the largest).
template <class T>
T quantile(std::vector<T> values, double q)
{
    std::sort(values.begin(), values.end());
    // Needs at least one value, or size() - 1 wraps round. Of 4 values, q 0.5 picks index 2, the
    // upper of the middle two, and q 1 gives index 4, which is held to 3.
    return values[std::min(values.size() - 1, size_t(q * double(values.size())))];
}

}  // namespace

void FrameStats::setAllocationCounter(AllocationCounter counter, DriverMarker markDriver)
{
    s_allocations = counter;
    s_markDriver = markDriver;
}

void FrameStats::setAllocationTracer(AllocationTracer tracer, int state, int every)
{
    s_tracer = tracer;
    s_tracedState = state;
    // Zero would make the remainder in begin a division by zero; anything below 1 traces every
    // matching frame instead.
    s_traceEvery = every > 0 ? every : 1;
}

void FrameStats::begin()
{
    // The marker runs once, and before the totals are read, so what it does is not counted in the
    // frame.
    if (s_markDriver) {
        s_markDriver();
        s_markDriver = nullptr;
    }
    // The state is the one the previous frame ended in, as this frame's is not known yet. The
    // counter moves only when the first two tests pass: with an interval of 3, matching frames 0,
    // 3 and 6 are traced.
    m_tracing = s_tracer && m_lastState == s_tracedState && m_framesInTracedState++ % s_traceEvery == 0;
    if (m_tracing) {
        std::fprintf(stderr, "host: traced frame %ld\n", m_framesInTracedState - 1);
        s_tracer(true);
    }
    m_start = eng::renderCounters();
    m_startCpuMs = threadCpuMs();
    m_startAllocations = threadAllocations();
}

void FrameStats::end(int runState)
{
    if (m_tracing)
        s_tracer(false);
    m_lastState = runState;
    const eng::RenderCounters now = eng::renderCounters();
    // Read before the containers below grow, so the bookkeeping's own time and allocations stay
    // out of the figures.
    const double cpuMs = threadCpuMs() - m_startCpuMs;
    const Allocations allocations = threadAllocations();
    std::vector<Frame>& frames = m_byState[runState];
    if (frames.empty()) {
        // The main thread's clock runs from the process's start.
        const double sinceStart = threadCpuMs();
        // A negative time marks that no frame has ended yet.
        if (m_firstFrameEndMs < 0) {
            m_firstFrameEndMs = sinceStart;
            m_firstFrameProcessMs = processCpuMs();
        }
        m_stateFirstEndMs.emplace_back(runState, sinceStart);
    }
    frames.push_back({now.drawCalls - m_start.drawCalls, now.quads - m_start.quads,
                      now.uploadBytes - m_start.uploadBytes, allocations.own - m_startAllocations.own,
                      allocations.driver - m_startAllocations.driver, cpuMs});
    m_last = frames.back();
    m_hasLast = true;
}

void FrameStats::printLast(std::FILE* out, const std::string& shot) const
{
    if (!m_hasLast)
        return;
    std::fprintf(out, "host: stats shot %s: draw calls %llu, quads %llu, upload bytes %llu, main-thread ms %.3f",
                 shot.c_str(), m_last.drawCalls, m_last.quads, m_last.uploadBytes, m_last.cpuMs);
    if (s_allocations)
        std::fprintf(out, ", main-thread allocations %llu, of the GL driver %llu", m_last.allocations,
                     m_last.driverAllocations);
    std::fputc('\n', out);
}

void FrameStats::print(std::FILE* out) const
{
    for (const auto& [state, frames] : m_byState) {
        // Each figure gets its own list because each is sorted alone, so the medians on one line
        // can come from different frames.
        std::vector<unsigned long long> calls, quads, bytes, allocations, driverAllocations;
        std::vector<double> ms;
        for (const Frame& f : frames) {
            calls.push_back(f.drawCalls);
            quads.push_back(f.quads);
            bytes.push_back(f.uploadBytes);
            allocations.push_back(f.allocations);
            driverAllocations.push_back(f.driverAllocations);
            ms.push_back(f.cpuMs);
        }
        std::fprintf(out,
                     "host: stats state %d: %zu frames, median (90th percentile, most) per frame: draw calls %llu "
                     "(%llu, %llu), quads %llu (%llu, %llu), upload bytes %llu (%llu, %llu), main-thread ms %.3f "
                     "(%.3f, %.3f)",
                     state, frames.size(), quantile(calls, 0.5), quantile(calls, 0.9), quantile(calls, 1.0),
                     quantile(quads, 0.5), quantile(quads, 0.9), quantile(quads, 1.0), quantile(bytes, 0.5),
                     quantile(bytes, 0.9), quantile(bytes, 1.0), quantile(ms, 0.5), quantile(ms, 0.9),
                     quantile(ms, 1.0));
        if (s_allocations) {
            std::fprintf(out, ", main-thread allocations %llu (%llu, %llu), of the GL driver %llu (%llu, %llu)",
                         quantile(allocations, 0.5), quantile(allocations, 0.9), quantile(allocations, 1.0),
                         quantile(driverAllocations, 0.5), quantile(driverAllocations, 0.9),
                         quantile(driverAllocations, 1.0));
        }
        std::fputc('\n', out);
    }
    if (m_firstFrameEndMs < 0)
        return;
    std::fprintf(out, "host: stats start-up: main-thread ms %.1f to the first frame (the process's %.1f)",
                 m_firstFrameEndMs, m_firstFrameProcessMs);
    for (const auto& [state, ms] : m_stateFirstEndMs)
        std::fprintf(out, ", state %d at %.1f", state, ms);
    std::fputc('\n', out);
}

}  // namespace host
