// Test support of the utilities: fresh folders, whole-file reads and a log
// opened in a folder of its own.
#pragma once

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "common/Log.h"
#include "platform/bridge/JavaBridge.h"
#include "update/updateGlobal.h"

namespace testsupport {

// A fresh, empty directory under the test area's temporary folder.
inline std::string freshDir(const std::string& name)
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string dir = std::string(QV_TEST_TMP_DIR) + "/" + info->test_suite_name() + "." + info->name() + "." + name;
    std::string cmd = "rm -rf '" + dir + "' && mkdir -p '" + dir + "'";
    if (std::system(cmd.c_str()) != 0)
        ADD_FAILURE() << "cannot create " << dir;
    return dir;
}

inline std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void writeText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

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
        ASSERT_EQ(0, mkdir((root + "/quorvel").c_str(), 0770));
        logPath = root + "/quorvel/quorvel_log.txt";
    }
    void TearDown() override
    {
        Log::GetInstance()->closeLogFile();
        bridge::clearHandlers();
    }
    bool open() { return Log::GetInstance()->createLogFile(); }
    std::string contents() const { return readText(logPath); }
    std::vector<std::string> lines() const { return splitLines(contents()); }

    std::string root;
    std::string logPath;
};

} // namespace testsupport
