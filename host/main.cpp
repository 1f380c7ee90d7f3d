// quorvel: the desktop host.

#include "host/FrameStats.h"
#include "host/Host.h"
#include "tools/alloccount/AllocationCounter.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    host::HostOptions options;
    std::string error;
    // Help ends with status 0 and its text on stdout; a bad option ends with status 2 and the
    // message on stderr.
    switch (host::parseOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
    case host::ParseResult::Help: std::fputs(host::usageText(), stdout); return 0;
    case host::ParseResult::Error:
        std::fprintf(stderr, "quorvel: %s\nTry 'quorvel --help' for the options.\n", error.c_str());
        return 2;
    case host::ParseResult::Run: break;
    }
    // The frame statistics get allocation hooks only when allocations are really being counted.
    if (alloccount::counting()) {
        host::FrameStats::setAllocationCounter(
            [] {
                const alloccount::Counts counts = alloccount::threadCounts();
                // The driver's allocations are passed separately from the program's own.
                return host::FrameStats::Allocations{counts.own(), counts.driver};
            },
            [] { alloccount::markGLDriver(); });
        // QV_ALLOC_TRACE=STATE[:EVERY] traces the allocations of the frames in that run state.
        if (const char* trace = std::getenv("QV_ALLOC_TRACE")) {
            char* rest = nullptr;
            // strtol leaves rest at the first character after the number: "3:10" gives state 3 and
            // every 10, while "3" alone gives every 1.
            const long state = std::strtol(trace, &rest, 10);
            const long every = *rest == ':' ? std::strtol(rest + 1, nullptr, 10) : 1;
            host::FrameStats::setAllocationTracer([](bool on) { alloccount::traceThread(on); }, int(state), int(every));
        }
    }
    return host::runHost(std::move(options), argv[0]);
}
