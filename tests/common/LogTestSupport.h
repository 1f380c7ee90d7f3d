// Test support of the utilities: a log opened in a folder of its own (the
// files and folders come from support/TestFiles.h).
#pragma once

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "common/util/Log.h"
#include "platform/bridge/JavaBridge.h"
#include "support/TestFiles.h"
#include "update/updateGlobal.h"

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

// Opens the log in <fresh dir>/quorvel with no platform id from Java.
class LogFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log::GetInstance()->closeLogFile();
        bridge::clearHandlers();
        root = freshDir("sd");
        updateGlobal::getInstance()->set_sdCardPath_android(root);
        // The application's wiring: the updater's record is the log's device record.
        Log::GetInstance()->setDevice(updateGlobal::getInstance());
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
    bool open() { return Log::GetInstance()->createLogFile(); }
    std::string contents() const { return readFile(logPath); }
    std::vector<std::string> lines() const { return splitLines(contents()); }

    std::string root;
    std::string logPath;
};

}  // namespace testsupport
