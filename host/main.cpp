// quorvel: the desktop host.

#include "host/Host.h"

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
    return host::runHost(std::move(options), argv[0]);
}
