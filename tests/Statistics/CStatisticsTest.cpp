// Usage statistics posted to a loopback HTTP server and read back there.
#include <gtest/gtest.h>

#include <curl/curl.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Statistics/CStatSynchroProtocol.h"
#include "Statistics/CStatistics.h"
#include "common/AppCoreTestSupport.h"
#include "common/util/CCMemoryMonitor.h"
#include "engine/Console.h"
#include "engine/FileUtils.h"
#include "engine/SettingsStore.h"
#include "netsupport/ChildProcess.h"
#include "platform/bridge/JavaBridge.h"

namespace {

using Query = std::map<std::string, std::string>;

// curl allocates the decoded text, so it is copied by its length and then returned with curl_free.
// A "+" stays a "+" here, so a blank sent in that form would not come back as a blank.
std::string unescape(const std::string& text)
{
    int length = 0;
    char* raw = curl_easy_unescape(nullptr, text.data(), static_cast<int>(text.size()), &length);
    std::string out(raw, static_cast<std::size_t>(length));
    curl_free(raw);
    return out;
}

// The decoded pairs of one request line "POST PATH RANGE", with the raw
// query kept under "".
Query parse(const std::string& line)
{
    Query out;
    std::istringstream words(line);
    std::string method, path;
    words >> method >> path;
    const std::size_t mark = path.find('?');
    if (mark == std::string::npos)
        return out;
    const std::string query = path.substr(mark + 1);
    // The map sorts its keys, so the order of the pairs can be checked in this raw copy alone.
    out[""] = query;
    std::size_t pos = 0;
    // The last pair ends at the end of the query and moves pos one past it, which ends the loop:
    // for "a=1", amp is 3 and pos becomes 4.
    while (pos <= query.size()) {
        std::size_t amp = query.find('&', pos);
        if (amp == std::string::npos)
            amp = query.size();
        const std::string pair = query.substr(pos, amp - pos);
        const std::size_t eq = pair.find('=');
        // Values are decoded after the split, so an escaped "&" or "=" inside one cannot cut it.
        // Without a "=" the whole pair becomes the key, with an empty value.
        out[pair.substr(0, eq)] = eq == std::string::npos ? std::string() : unescape(pair.substr(eq + 1));
        pos = amp + 1;
    }
    return out;
}

// Runs the shared statistics object against an HTTP server on this machine. A test sets values and
// ends entries, which sends the reports; reports() then drives update() and reads them back from
// the server's request log as decoded pairs.
class StatisticsTest : public testsupport::CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        ASSERT_TRUE(server.start(testsupport::freshDir("www")));
        // The address has to be in the settings before init(), which makes the request object that
        // posts to it.
        eng::SettingsStore::getInstance()->setStringForKey(CStatSynchroProtocol::kBaseAddressKey,
                                                           server.url("/quorvel-Game-Statistics/statistics/add.do"));
        CStatistics::instance()->init();
    }
    void TearDown() override
    {
        // A fresh request object without the server for the next test.
        eng::SettingsStore::getInstance()->removeKey(CStatSynchroProtocol::kBaseAddressKey);
        CStatistics::instance()->init();
        CoreFixture::TearDown();
    }

    // The reports the server has seen, once it has seen `count` of them.
    std::vector<Query> reports(std::size_t count)
    {
        std::vector<Query> out;
        // Calls update() again and again until enough reports are in the log. The wait can also
        // give up, so the result may be shorter than count, and the tests check its size before
        // they read an element.
        netsupport::pumpUntil([] { CStatistics::instance()->update(); },
                              [&] {
                                  // Each round reads the log from its beginning, so the lines of
                                  // the round before must go or they would count twice.
                                  out.clear();
                                  std::istringstream lines(server.requestLog());
                                  std::string line;
                                  while (std::getline(lines, line))
                                      if (line.rfind("POST /quorvel-Game-Statistics/", 0) == 0)
                                          out.push_back(parse(line));
                                  // At least count, not exactly: a surplus report is returned too
                                  // and fails the size check of the test.
                                  return out.size() >= count;
                              });
        return out;
    }

    netsupport::HttpServer server;
};

TEST_F(StatisticsTest, ValuesWithAmpersandEqualsAndNonAsciiArriveIntact)
{
    // Holds both separators of the query, blanks, two UTF-8 characters, a plus and a percent sign,
    // each of which would arrive changed or split the value if it were sent raw.
    CStatistics::instance()->setValue(2, 21, "a&b=c d \xe4\xbd\xa0\xe5\xa5\xbd+%");
    CStatistics::instance()->end(2, 21);
    const std::vector<Query> got = reports(1);
    ASSERT_EQ(got.size(), 1u);
    const Query& q = got[0];
    // at() throws for a missing key, so the empty imei and platform below are also checked to be
    // present.
    EXPECT_EQ(q.at("gid"), "2");
    EXPECT_EQ(q.at("os"), "2");
    EXPECT_EQ(q.at("imei"), "");
    EXPECT_EQ(q.at("platform"), "");
    EXPECT_EQ(q.at("mark"), CStatistics::instance()->getMark());
    EXPECT_EQ(q.at("mark").size(), 32u);
    EXPECT_EQ(q.at("mainType"), "2");
    EXPECT_EQ(q.at("subType"), "21");
    // Blanks become "_"; everything else arrives as it was set.
    EXPECT_EQ(q.at("value"), "a&b=c_d_\xe4\xbd\xa0\xe5\xa5\xbd+%");
    // The pairs come in their order, one "&" between each.
    const std::string raw = q.at("");
    EXPECT_EQ(raw.rfind("gid=2&os=2&imei=&version=", 0), 0u) << raw;
    EXPECT_NE(raw.find("&platform=&mark="), std::string::npos) << raw;
    EXPECT_NE(raw.find("&mainType=2&subType=21&value="), std::string::npos) << raw;
}

TEST_F(StatisticsTest, EntryWithoutValueSendsTheDeviceFieldsOnly)
{
    // Nothing was begun or set for this pair of types. end() still sends a report, but leaves out
    // the type and the value.
    CStatistics::instance()->end(8, 82);
    const std::vector<Query> got = reports(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].count("gid"), 1u);
    EXPECT_EQ(got[0].count("mark"), 1u);
    EXPECT_EQ(got[0].count("mainType"), 0u);
    EXPECT_EQ(got[0].count("value"), 0u);
}

TEST_F(StatisticsTest, BegunEntryReportsItsSecondsEachTimeItEnds)
{
    CStatistics::instance()->begin(5, 51);
    CStatistics::instance()->end(5, 51);
    // The start time survives the first end(), so a second one reports the seconds since the same
    // begin().
    CStatistics::instance()->end(5, 51);
    const std::vector<Query> got = reports(2);
    ASSERT_EQ(got.size(), 2u);
    for (const Query& q : got) {
        EXPECT_EQ(q.at("mainType"), "5");
        // Begun a moment ago: 0 or, across a second boundary, 1.
        EXPECT_TRUE(q.at("value") == "0" || q.at("value") == "1") << q.at("value");
    }
}

TEST_F(StatisticsTest, MainTypesOutside1To10DoNothing)
{
    CStatistics::instance()->begin(11, 1);
    CStatistics::instance()->setValue(0, 1, "x");
    CStatistics::instance()->end(11, 1);
    CStatistics::instance()->end(0, 1);
    // 10 is the upper bound and still accepted. As it has no value its report names no mainType,
    // which tells it apart from one that carried the "x" set above.
    CStatistics::instance()->end(10, 101);  // one that is sent, so the wait ends
    const std::vector<Query> got = reports(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].count("mainType"), 0u);
}

TEST_F(StatisticsTest, ReportsFromTheMainAndAWorkerThreadAllArrive)
{
    constexpr int kEach = 20;
    // The threads use different main types, so neither overwrites the other's values. The entry
    // begun as 42 is not ended and sends nothing, which leaves one report a round from the worker.
    std::thread worker([] {
        for (int i = 0; i < kEach; ++i) {
            CStatistics::instance()->begin(4, 42);
            CStatistics::instance()->setValue(4, 41, i);
            CStatistics::instance()->end(4, 41);
        }
    });
    for (int i = 0; i < kEach; ++i) {
        CStatistics::instance()->setValue(9, 93, "main");
        CStatistics::instance()->end(9, 93);
        CStatistics::instance()->update();
    }
    // Joining first means that all 40 entries, 20 from each thread, have been ended before the
    // wait for them starts.
    worker.join();
    const std::vector<Query> got = reports(2 * kEach);
    ASSERT_EQ(got.size(), 2u * kEach);
    int fromWorker = 0;
    for (const Query& q : got) {
        // A report sent without its value would have no mainType, and at() below would throw; the
        // raw query is printed instead.
        ASSERT_EQ(q.count("mainType"), 1u) << q.at("");
        if (q.at("mainType") == "4") {
            EXPECT_EQ(q.at("subType"), "41");
            ++fromWorker;
        } else {
            EXPECT_EQ(q.at("value"), "main");
        }
    }
    EXPECT_EQ(fromWorker, kEach);
}

TEST_F(StatisticsTest, DeviceTextOfThePhoneStatesAndTheFreeMemory)
{
    // Answers "s" and the number asked for, so the text shows where each phone state was placed.
    bridge::registerHandler("com/velqomart/quorvel/C2Java", "getPhoneState", "(I)Ljava/lang/String;",
                            [](const std::vector<bridge::Arg>& args) {
                                return bridge::Value("s" + std::to_string(std::get<int>(args.at(0))));
                            });
    CCMemoryMonitor::sharedMemoryMonitor()->setAvailableMemory(24.5);
    CStatSynchroProtocol_Android android("");
    const std::string text = android.get_device_info();
    // State 1 comes first, then the memory with two decimals, then states 4 and 5; states 2 and 3
    // follow the part in brackets, which is not compared.
    EXPECT_EQ(text.rfind("s1,24.50M,s4,s5,(", 0), 0u) << text;
    EXPECT_TRUE(text.ends_with("),s2,s3")) << text;
    EXPECT_EQ(android.get_carrier(), "WIFI");

    // Without the Java method every state is empty, with one log line each.
    bridge::clearHandlers();
    EXPECT_EQ(getPhoneState(1), "");
    EXPECT_EQ(logCount("error to get methodInfo"), 1);
    // This variant asks for no phone state: fixed text stands in those places, while the memory is
    // read from the same monitor.
    CStatSynchroProtocol_Win32 win32("");
    EXPECT_EQ(win32.get_device_info().rfind("unknown,24.50M,0,0,(", 0), 0u);
    EXPECT_EQ(win32.get_imei(), "win32_debug");
}

// The resource updater's worker is detached: it may end its flow, and report it,
// while the statics are destroyed at exit. This handler is registered before the
// statistics object is made, so it runs after any destructor of that object: a
// worker reports, and the main thread waits for the report's response. It ends
// the process, with 0 when the response came.
std::atomic<bool> g_exitReportAnswered{false};

void reportAfterTheStaticsAreGone()
{
    // The report is recognised by its response line in the console, which must name this test's
    // address and the entry ended below. Nothing listens at that address, so a failed request also
    // counts as answered.
    eng::Console::setSink([](eng::Console::Channel, const std::string&, const std::string& text) {
        if (text.rfind("RESPONSE:", 0) == 0 && text.find("/at-exit?") != std::string::npos &&
            text.find("&mainType=4&subType=42&") != std::string::npos)
            g_exitReportAnswered = true;
    });
    std::thread updater([] {
        CStatistics::instance()->begin(4, 42);
        CStatistics::instance()->end(4, 42);
    });
    updater.join();
    const bool answered =
        netsupport::pumpUntil([] { CStatistics::instance()->update(); }, [] { return g_exitReportAnswered.load(); });
    // _Exit leaves at once, without running other exit handlers or destructors, and so fixes the
    // exit code here.
    std::_Exit(answered ? 0 : 3);
}

TEST(StatisticsAtExit, AWorkerReportingAsTheProgramEndsIsStillSent)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: nothing made the object yet
    // The code tells the outcomes apart: 0 is an answered report, 3 a wait that ran out, and 1
    // means the exit handler did not end the process.
    EXPECT_EXIT(
        {
            eng::FileUtils::getInstance()->setWritablePath(testsupport::freshDir("writable") + "/");
            eng::SettingsStore::getInstance()->setStringForKey(CStatSynchroProtocol::kBaseAddressKey,
                                                               "http://127.0.0.1:9/at-exit");  // nothing listens
            std::atexit(&reportAfterTheStaticsAreGone);
            CStatistics::instance()->init();
            std::exit(1);  // the handler decides
        },
        testing::ExitedWithCode(0), "");
}

TEST(StatisticsMark, MarksOfOneSecondAreEqualAndHoldTheTime)
{
    CStatistics* stats = CStatistics::instance();
    const long long before = static_cast<long long>(std::time(nullptr));
    std::string a, b;
    // Tried again when the second changes between the two marks, since the comparison below holds
    // for marks of one second. The first 16 digits are the time; all 32 would not fit into a long
    // long.
    do {
        stats->generate_new_mark();
        a = stats->getMark();
        stats->generate_new_mark();
        b = stats->getMark();
    } while (std::stoll(a.substr(0, 16)) != std::stoll(b.substr(0, 16)));
    EXPECT_EQ(a, b);
    ASSERT_EQ(a.size(), 32u);
    EXPECT_GE(std::stoll(a.substr(0, 16)), before);
    EXPECT_EQ(a.find_first_not_of("0123456789"), std::string::npos);
}

}  // namespace
