// quorvel: the desktop host.

#include "host/FrameStats.h"
#include "host/Host.h"
#include "tools/alloccount/AllocationCounter.h"

#include <cstdio>

int main(int argc, char** argv)
{
    host::HostOptions options;
    std::string error;
    switch (host::parseOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
    case host::ParseResult::Help: std::fputs(host::usageText(), stdout); return 0;
    case host::ParseResult::Error:
        std::fprintf(stderr, "quorvel: %s\nTry 'quorvel --help' for the options.\n", error.c_str());
        return 2;
    case host::ParseResult::Run: break;
    }
    if (alloccount::counting()) {
        host::FrameStats::setAllocationCounter(
            [] {
                const alloccount::Counts counts = alloccount::threadCounts();
                return host::FrameStats::Allocations{counts.own(), counts.driver};
            },
            [] { alloccount::markGLDriver(); });
    }
    return host::runHost(std::move(options), argv[0]);
}
