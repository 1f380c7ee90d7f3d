// Test support: the quorvel program run as a child process (QV_HOST_BINARY),
// its standard output and error read line by line from one pipe.
#pragma once

#include <string>
#include <vector>

#include "netsupport/ChildProcess.h"

namespace testsupport {

class HostProcess : public netsupport::ChildProcess {
public:
    explicit HostProcess(const std::vector<std::string>& args)
    {
        std::vector<std::string> all{QV_HOST_BINARY};
        all.insert(all.end(), args.begin(), args.end());
        started_ = start(all, /*withStderr=*/true);
    }

    bool started() const { return started_; }

    // Every line read so far.
    std::string output() const
    {
        std::string out;
        for (const std::string& line : lines())
            out += line + "\n";
        return out;
    }

private:
    bool started_ = false;
};

}  // namespace testsupport
