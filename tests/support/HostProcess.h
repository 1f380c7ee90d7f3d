// Test support: the quorvel program run as a child process (QV_HOST_BINARY),
// its standard output and error read line by line from one pipe.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "netsupport/ChildProcess.h"

namespace testsupport {

// The game's settings on an SD card send the usage statistics and the Pelmo edition's
// logon report to the discard port of loopback, where nothing listens, instead of their
// collectors on the network. Nothing is written when the folder is not there (the host
// is to make it).
inline void statisticsToLoopback(const std::string& sdcard)
{
    namespace fs = std::filesystem;
    if (!fs::is_directory(sdcard))
        return;
    fs::create_directories(fs::path(sdcard) / "data");
    std::ofstream(fs::path(sdcard) / "data" / "UserSettings.txt", std::ios::app)
        << "StatisticsCollectorURL=http://127.0.0.1:9/statistics\n"
        << "PelmoLogonReportURL=http://127.0.0.1:9/pelmo-logon\n";
}

class HostProcess : public netsupport::ChildProcess {
public:
    explicit HostProcess(const std::vector<std::string>& args)
    {
        std::vector<std::string> all{QV_HOST_BINARY};
        all.insert(all.end(), args.begin(), args.end());
        for (size_t i = 0; i < args.size(); ++i) {
            if (args[i] == "--sdcard" && i + 1 < args.size())
                statisticsToLoopback(args[i + 1]);
            else if (args[i].rfind("--sdcard=", 0) == 0)
                statisticsToLoopback(args[i].substr(9));
        }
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
