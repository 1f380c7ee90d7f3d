// The usage statistics of make run go to the loopback update server: it takes a
// report as a collector does and answers it, so the client's log holds its answer
// and not an error page.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "Statistics/CStatSynchroProtocol.h"
#include "Statistics/CStatistics.h"
#include "UpdateTestSupport.h"
#include "common/AppCoreTestSupport.h"
#include "engine/Console.h"
#include "engine/SettingsStore.h"

using namespace updatetest;

namespace {

class StatisticsPost : public testsupport::CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        eng::Console::setSink([this](eng::Console::Channel, const std::string&, const std::string& text) {
            std::lock_guard<std::mutex> hold(lock);
            console.push_back(text);
        });
    }
    void TearDown() override
    {
        eng::Console::setSink(nullptr);
        eng::SettingsStore::getInstance()->removeKey(CStatSynchroProtocol::kBaseAddressKey);
        CStatistics::instance()->init();
        CoreFixture::TearDown();
    }
    // The engine's console lines that hold the text (the reporter writes the answer there).
    int consoleCount(const std::string& text)
    {
        std::lock_guard<std::mutex> hold(lock);
        int n = 0;
        for (const std::string& line : console)
            n += line.find(text) != std::string::npos;
        return n;
    }

    std::mutex lock;
    std::vector<std::string> console;
};

TEST_F(StatisticsPost, TheUpdateServerAnswersAReportOrItsFault)
{
    struct Case {
        const char* fault;  // a status fault of the path, or none
        const char* answer;
    };
    const Case cases[] = {{"", "curl response:ok"}, {"&code=503", "curl response:status body"}};
    UpdateServer server;
    ASSERT_TRUE(server.start(std::string(QV_UPDATE_SAMPLE) + "/server"));
    for (const Case& c : cases) {
        server.reset();
        if (*c.fault)
            server.fault("/statistics", "status", c.fault);
        eng::SettingsStore::getInstance()->setStringForKey(CStatSynchroProtocol::kBaseAddressKey,
                                                           server.url("/statistics"));
        CStatistics::instance()->init();
        const int before = consoleCount(c.answer);
        CStatistics::instance()->setValue(2, 21, "report");
        CStatistics::instance()->end(2, 21);
        EXPECT_TRUE(netsupport::pumpUntil([] { CStatistics::instance()->update(); },
                                          [&] { return consoleCount(c.answer) > before; }))
            << c.answer;
        EXPECT_NE(std::string::npos, server.log().find("POST /statistics?")) << server.log();
    }
}

}  // namespace
