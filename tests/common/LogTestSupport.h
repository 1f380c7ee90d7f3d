// Test support of the utilities: a log opened in a folder of its own, wired
// as the application wires it.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/LogFileTestSupport.h"
#include "update/updateGlobal.h"

namespace testsupport {

// The application's wiring: the updater's record is the log's device record.
inline LogDevice* appLogDevice(const std::string& sdRoot)
{
    updateGlobal::getInstance()->set_sdCardPath_android(sdRoot);
    return updateGlobal::getInstance();
}

// Opens the log in <fresh dir>/quorvel with no platform id from Java, wired
// as in the application.
class LogFixture : public LogFileFixture {
protected:
    LogDevice* logDevice(const std::string& sdRoot) override { return appLogDevice(sdRoot); }
};

}  // namespace testsupport
