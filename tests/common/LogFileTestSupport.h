// Test support of the log file below the application: a log opened in a
// folder of its own, with a plain device record unless the fixture gives
// another (the files and folders come from support/TestFiles.h).
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "common/util/Log.h"
#include "platform/bridge/JavaBridge.h"
#include "support/TestFiles.h"

namespace testsupport {

inline std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        if (nl == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    return lines;
}

// A log's device record without the application: the SD-card root alone.
class FolderLogDevice final : public LogDevice {
public:
    std::string get_sdCardPath_android() const override { return root; }
    void setLogPlatformId(int) override {}
    void setLogChannelSuffix(const std::string&) override {}

    std::string root;
};

// Opens the log in <fresh dir>/quorvel with no platform id from Java.
class LogFileFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log::GetInstance()->closeLogFile();
        bridge::clearHandlers();
        root = freshDir("sd");
        Log::GetInstance()->setDevice(logDevice(root));
        ASSERT_EQ(0, mkdir((root + "/quorvel").c_str(), 0770));
        logPath = root + "/quorvel/quorvel_log.txt";
    }
    void TearDown() override
    {
        Log::GetInstance()->closeLogFile();
        Log::GetInstance()->setMaxFileBytes(Log::kMaxFileBytes);
        Log::GetInstance()->setFoldClock(nullptr);
        bridge::clearHandlers();
    }
    // The log's device record, whose SD-card root is `sdRoot`.
    virtual LogDevice* logDevice(const std::string& sdRoot)
    {
        // The log keeps the record past the fixture: one for the process.
        static FolderLogDevice device;
        device.root = sdRoot;
        return &device;
    }
    bool open() { return Log::GetInstance()->createLogFile(); }
    std::string contents() const { return readFile(logPath); }
    std::vector<std::string> lines() const { return splitLines(contents()); }

    std::string root;
    std::string logPath;
};

}  // namespace testsupport
