// The Pelmo platform features: the bridge's flat records and friend lists,
// the friend-list throttle, level stories, platform user ids, the avatar
// decoders, the remote image loader against a loopback HTTP server, and the
// gift in progress across a new friend list.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "PelmoFriend/AvatarImage.h"
#include "PelmoFriend/CFriendMainPeLmoUI.h"
#include "PelmoFriend/CPeLmoSDK.h"
#include "PelmoFriend/CPeLmoUserAgreementUI.h"
#include "PelmoFriend/CPelmoFriendPages.h"
#include "PelmoFriend/CPelmoInviteRewardConfig.h"
#include "PelmoFriend/CRemoteResource.h"
#include "PelmoFriend/PeLmoSDK_android.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/CWaitingUI.h"
#include "UI/UIData.h"
#include "UI/UIMarkup.h"
#include "UI/UIText.h"
#include "app/RootScene.h"
#include "common/AppCoreTestSupport.h"
#include "common/tables/CText.h"
#include "engine/FileUtils.h"
#include "engine/PNGCodec.h"
#include "engine/SettingsStore.h"
#include "engine/TextureCache.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "gameui/friend/CFriend.h"
#include "gameui/friend/CFriendUI.h"
#include "gameui/playermenu/CPlayerMenu.h"
#include "netsupport/ChildProcess.h"
#include "platform/bridge/JavaBridge.h"
#include "protocol/pk_friend.h"
#include "protocol/pk_player_pelmo.h"
#include "support/ElementEvents.h"
#include "tools/imgtool/PictureSamples.h"
#include "update/updateGlobal.h"

namespace {

// Handlers are found by class, method and signature together, so everything BridgeCalls registers
// goes under this one class name, taken from the SDK's own constant rather than spelled out again.
const char* kC2Java = PeLmoSDK_android::kJavaClass;

// Takes the Java side's place and keeps every call it hears as one line of text, so a test can
// check both that a call went out and with which strings. The handlers hold a pointer to this
// object, so it has to stay alive and in place until bridge::clearHandlers() runs, which
// PelmoTest::TearDown does while the fixture still owns it.
struct BridgeCalls {
    std::vector<std::string> calls;  // "method arg1 arg2"
    // The handler table belongs to the whole process, so handlers from an earlier test are dropped
    // before the five methods are registered again. Calls recorded earlier are kept, because the
    // vector itself is not cleared here.
    void listen()
    {
        bridge::clearHandlers();
        auto add = [this](const char* method, const char* sig) {
            // The pointer "method" is captured by value and outlives add() because each caller
            // passes a string literal. A temporary string's c_str() here would dangle by the time
            // the handler runs.
            bridge::registerHandler(kC2Java, method, sig, [this, method](const std::vector<bridge::Arg>& args) {
                std::string line = method;
                // An argument that is not a string leaves no trace in the line. sendMsg called
                // with "42" and "hello" is kept as "sendMsg 42 hello".
                for (const bridge::Arg& a : args)
                    if (const std::string* s = std::get_if<std::string>(&a))
                        line += " " + *s;
                calls.push_back(line);
                // All five signatures end in V, so an empty value is the whole answer. A friend
                // list or a logout answer has to be delivered by the test itself, through
                // setFriend or onLogout_Android.
                return bridge::Value{};
            });
        };
        add("getFriendsList", "()V");
        add("sendInviteMsg", "(Ljava/lang/String;)V");
        add("logout", "()V");
        add("sendMsg", "(Ljava/lang/String;Ljava/lang/String;)V");
        add("postStory", "(Ljava/lang/String;)V");
    }
    // Counts the lines that start with the prefix; rfind with position 0 can match at the start
    // alone. So "sendMsg" counts messages to anybody, while "sendMsg 42" narrows it to account 42,
    // and would also take 421, since nothing marks the end of the word.
    int count(const std::string& prefix) const
    {
        int n = 0;
        for (const std::string& c : calls)
            n += c.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
};

// The test time in seconds, handed out by reference so a test can move it with += or -=. It starts
// at 1000000 once per process and SetUp does not put it back, so tests should rely on steps from
// the current value and not on the value itself.
int64_t& nowSeconds()
{
    static int64_t now = 1000000;
    return now;
}
// A plain function for the SDK's setClock. It reads nowSeconds() at each call, so a step made by a
// test takes effect at once without setting the clock again.
int64_t steppedClock() { return nowSeconds(); }

// The friend callback is a plain function with nowhere else to keep its results, so they go to
// these two globals. SetUp zeroes the counter but not g_lastInstalled, so the size means something
// only after the counter has shown an answer in the same test.
int g_friendAnswers = 0;
size_t g_lastInstalled = 0;
void countFriends(const PelmoFriendList& installed, const PelmoFriendList&)
{
    ++g_friendAnswers;
    g_lastInstalled = installed.size();
}

// The SDK, the window and the platform id are single instances that survive from one test to the
// next. This fixture brings them to a known state before each test and clears them after it, so
// the tests do not depend on the order they run in.
class PelmoTest : public testsupport::CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        bridgeCalls.listen();
        CPeLmoSDK* sdk = CPeLmoSDK::instance();
        // The SDK keeps the friend lists, the throttle, the clock and the own account's record
        // apart, so each is set here by itself. Without the throttle reset, a request made in the
        // previous test could count as recent, and the first getFriendList would not reach the
        // bridge.
        sdk->reset();
        sdk->resetThrottle();
        sdk->setClock(steppedClock);
        *sdk->getSelfInfo() = SPelmoFriendInfo{};
        g_friendAnswers = 0;
        // This platform id turns the Pelmo features on. Tests that set it to 0 expect even a
        // forced friend request or a level story to stay unsent.
        updateGlobal::getInstance()->m_platformId = 1651;
    }
    void TearDown() override
    {
        // The window goes first, while the SDK data it shows and the core fixture beneath it still
        // exist; CoreFixture::TearDown comes last for the same reason. The handlers are cleared
        // after both, so that none is left holding a pointer to bridgeCalls.
        CFriendMainPeLmoUI::instance()->uninit();
        CPeLmoSDK::instance()->reset();
        bridge::clearHandlers();
        updateGlobal::getInstance()->m_platformId = 0;
        CoreFixture::TearDown();
    }
    BridgeCalls bridgeCalls;
};

}  // namespace

// The expected maps describe a plain splitter, not a JSON parser: the text is cut at every comma,
// each piece at its first ":", and quotes, backslashes, braces and spaces are dropped. So
// {"a":"x,y","b":true} falls into a:x, a piece y without a colon that is thrown away, and b:true,
// while m:x:y keeps "x:y" as its value. For a repeated key the first value stays. A newline goes
// as a space does, but a tab or a carriage return inside a value stays.
TEST(PelmoFlatReader, RecordsGiveTheirKeysAsTheReaderLeavesThem)
{
    struct Case {
        const char* record;
        std::map<std::string, std::string> keys;
    };
    const Case cases[] = {
        {R"({"user_id":"1","user_id":"2"})", {{"user_id", "1"}}},
        {R"({"profile_image_url":"http://127.0.0.1:8080/x"})", {{"profile_image_url", "http://127.0.0.1:8080/x"}}},
        // A comma inside a value cuts it there; the rest has no ":" and is dropped.
        {R"({"a":"x,y","b":true})", {{"a", "x"}, {"b", "true"}}},
        {"{novalue,\n\"k\":\"v\"}", {{"k", "v"}}},
        // Every blank goes, inside a value too.
        {R"({ "nickname" : " Mira  Song ", "user_id" : 7 })", {{"nickname", "MiraSong"}, {"user_id", "7"}}},
        {R"({"n":"a:b","m":x:y})", {{"n", "a:b"}, {"m", "x:y"}}},
        // Quotes and backslashes go; escapes are not resolved.
        {R"({"n":"say \"hi\" \\ \u00e9"})", {{"n", "sayhiu00e9"}}},
        {"{\"n\":\"tab\tend\",\"m\":\"cr\r\"}", {{"n", "tab\tend"}, {"m", "cr\r"}}},
        {R"({"n":"open)", {{"n", "open"}}},
        {R"({"n":"v",})", {{"n", "v"}}},
        {R"({:"v"})", {{"", "v"}}},
        {"{}", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pelmo::readFlatRecord(c.record), c.keys) << c.record;

    // A record of three keys: the nickname's two words joined, the escaped
    // slashes plain, the four other fields empty.
    SPelmoFriendInfo info;
    // Set beforehand to show that filling overwrites the whole record: the text has no
    // supported_device key, and the old value must still end up empty. A record reused for another
    // friend therefore keeps nothing of the previous one.
    info.supported_device = "old";
    pelmo::fillFriendInfo(
        info,
        pelmo::readFlatRecord(R"({"user_id":12,"nickname":"two words","profile_image_url":"http:\/\/a.b\/c.png"})"));
    EXPECT_EQ(info.user_id, "12");
    EXPECT_EQ(info.nickname, "twowords");
    EXPECT_EQ(info.profile_image_url, "http://a.b/c.png");
    for (const std::string* empty :
         {&info.supported_device, &info.friend_nickname, &info.hashed_talk_user_id, &info.message_blocked})
        EXPECT_EQ(*empty, "");
}

// Braces are not nested: a record runs from an open brace to the first close brace after it, and
// the search goes on behind that. In {a:{b:1}} the record is "{a:{b:1}" and the last brace is left
// over; in }{x:1} the leading close brace is skipped. An open brace with no close after it gives
// no record, but the records cut before it are kept.
TEST(PelmoFlatReader, FriendTextsAreCutFromEachOpenToTheFirstCloseAfterIt)
{
    struct Case {
        const char* text;
        std::vector<std::string> records;
    };
    const Case cases[] = {
        {R"([{"a":1},{"b":2}])", {R"({"a":1})", R"({"b":2})"}},
        {"", {}},
        {"no braces here", {}},
        {"{a:{b:1}}", {"{a:{b:1}"}},
        {"}{x:1}", {"{x:1}"}},
        {"{open only", {}},
        {"{a:1}{open", {"{a:1}"}},
        // A brace inside a quoted value ends or starts a record like any other.
        {R"([{"n":"a}b","m":"{c"}])", {R"({"n":"a})", R"({c"})"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pelmo::cutRecords(c.text), c.records) << c.text;
}

// The values fit one rule: if the text holds a minus anywhere, its first character is skipped, and
// the rest is read as strtoll reads it, stopping at the first character that is no digit and
// clamping at the ends of the range. So "-123" becomes "123", "12-3" becomes "2-3" and gives 2,
// and "--999..." keeps one minus and gives INT64_MIN. Null and text without leading digits give 0.
TEST(PelmoUserId, ConvertsLikeTheClientWithoutOverflow)
{
    struct Case {
        const char* text;
        int64_t value;
    };
    const Case cases[] = {
        {nullptr, 0},
        {"", 0},
        {"abc", 0},
        {"123", 123},
        {"-123", 123},
        {"12-3", 2},
        {"123abc", 123},
        {"99999999999999999999999", INT64_MAX},
        {"--99999999999999999999999", INT64_MIN},
        {"-9223372036854775807", 9223372036854775807LL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pelmo_uid_str_to_int64(c.text), c.value) << (c.text ? c.text : "(null)");
}

// One request, two answers: the callback stays set after the first setFriend and runs again on the
// second. Both records with id 7 stay in the list, hence size 2, but the lookup by id returns the
// first, "A". Id 9 is in the uninstalled list, and getInsFriendByID looks among installed friends
// alone.
TEST_F(PelmoTest, FriendListsFillTheMapAndAnswerTheCallback)
{
    CPeLmoSDK* sdk = CPeLmoSDK::instance();
    sdk->getFriendList(countFriends, true);
    EXPECT_EQ(bridgeCalls.count("getFriendsList"), 1);
    PeLmoSDK_android::getInstance()->setFriend(R"([{"user_id":"7","nickname":"A"},{"user_id":"7","nickname":"B"}])",
                                               R"([{"user_id":"9"}])");
    EXPECT_EQ(g_friendAnswers, 1);
    ASSERT_EQ(sdk->getInstalled().size(), 2u);
    ASSERT_EQ(sdk->GetUninstalled().size(), 1u);
    ASSERT_NE(sdk->getInsFriendByID("7"), nullptr);
    EXPECT_EQ(sdk->getInsFriendByID("7")->nickname, "A");
    EXPECT_EQ(sdk->getInsFriendByID("9"), nullptr);
    // Neither an empty text nor one without braces holds a record. That still counts as an answer:
    // the old lists are replaced by empty ones and the callback runs.
    PeLmoSDK_android::getInstance()->setFriend("", "nothing");
    EXPECT_EQ(g_friendAnswers, 2);
    EXPECT_TRUE(sdk->getInstalled().empty());
}

// The second argument of getFriendList asks for throttling. A throttled call within 120 seconds of
// the last request does not go to Java but runs the callback at once with the lists in memory. The
// bridge count therefore tells which calls went out, and g_friendAnswers which were answered on
// the spot.
TEST_F(PelmoTest, FriendListRequestsAreThrottledPerAccount)
{
    CPeLmoSDK* sdk = CPeLmoSDK::instance();
    sdk->getFriendList(countFriends, true);
    EXPECT_EQ(bridgeCalls.count("getFriendsList"), 1);
    EXPECT_EQ(g_friendAnswers, 0);
    // Exactly 120 seconds later still counts as recent; the next step, to 121, is the first that
    // lets a request through. The two together pin the edge of the interval from both sides.
    nowSeconds() += 120;
    sdk->getFriendList(countFriends, true);  // from memory, before any answer: empty lists
    EXPECT_EQ(bridgeCalls.count("getFriendsList"), 1);
    EXPECT_EQ(g_friendAnswers, 1);
    EXPECT_EQ(g_lastInstalled, 0u);
    nowSeconds() += 1;
    sdk->getFriendList(countFriends, true);
    EXPECT_EQ(bridgeCalls.count("getFriendsList"), 2);
    // With false the request goes out although no time has passed since the last one.
    sdk->getFriendList(countFriends, false);
    EXPECT_EQ(bridgeCalls.count("getFriendsList"), 3);
    // A login resets the wait, so a throttled call right after it asks Java again. Otherwise the
    // new account would be shown the previous account's friends from memory.
    sdk->onLoginSuccess(R"({"user_id":"55"})");
    sdk->getFriendList(countFriends, true);
    EXPECT_EQ(bridgeCalls.count("getFriendsList"), 4);
    nowSeconds() -= 500;  // a clock that went back counts as recent
    sdk->getFriendList(countFriends, true);
    EXPECT_EQ(bridgeCalls.count("getFriendsList"), 4);
    // The platform check stands above the throttle: even an unthrottled call sends nothing when
    // the id is not the Pelmo one.
    updateGlobal::getInstance()->m_platformId = 0;
    sdk->getFriendList(countFriends, false);
    EXPECT_EQ(bridgeCalls.count("getFriendsList"), 4);
}

// Two of these five levels post a story, and the values just beside 20 show that a level must be
// hit exactly. Level 30 then runs with the platform id at 0, where the count must stay at 2.
TEST_F(PelmoTest, LevelStoriesGoOutOnlyAtTheirLevelsOnThePelmoEdition)
{
    const int levels[] = {19, 20, 21, 70, 80};
    for (int level : levels)
        on_level_changed(level);
    EXPECT_EQ(bridgeCalls.count("postStory"), 2);
    updateGlobal::getInstance()->m_platformId = 0;
    on_level_changed(30);
    EXPECT_EQ(bridgeCalls.count("postStory"), 2);
}

// A logout takes three steps: logout() sends the request and leaves the state at 0, the Java
// answer merely sets it to 1, and the next update() does the work and puts it back to 0. Acting
// directly inside onLogout_Android would break the middle expectation.
TEST_F(PelmoTest, LoginSetsTheAccountNameAndLogoutWaitsForTheMainLoop)
{
    CPeLmoSDK* sdk = CPeLmoSDK::instance();
    sdk->onLoginSuccess(R"({"user_id":"4711","nickname":"Me"})");
    EXPECT_EQ(sdk->getSelfInfo()->user_id, "4711");
    EXPECT_EQ(sdk->getSelfInfo()->nickname, "Me");
    sdk->logout();
    EXPECT_EQ(sdk->getLogoutState(), 0);
    EXPECT_EQ(bridgeCalls.count("logout"), 1);
    sdk->onLogout_Android();
    EXPECT_EQ(sdk->getLogoutState(), 1);
    sdk->update();
    EXPECT_EQ(sdk->getLogoutState(), 0);
}

TEST_F(PelmoTest, AgreementStateLivesInTheSettingsStore)
{
    eng::SettingsStore* settings = eng::SettingsStore::getInstance();
    EXPECT_FALSE(CPeLmoUserAgreementUI::instance()->isUserAgreedAgreement());
    // The default of -1 would come back if the key were missing, so reading 0 proves that the
    // first isUserAgreedAgreement() call stored a 0 itself.
    EXPECT_EQ(settings->getIntegerForKey(CPeLmoUserAgreementUI::kAgreedKey, -1), 0);
    settings->setIntegerForKey(CPeLmoUserAgreementUI::kAgreedKey, 1);
    EXPECT_TRUE(CPeLmoUserAgreementUI::instance()->isUserAgreedAgreement());
    CPeLmoUserAgreementUI::resetAgreementConfig();
    EXPECT_FALSE(CPeLmoUserAgreementUI::instance()->isUserAgreedAgreement());
}

// A gift runs over several server and platform answers, and each new list frees the records the
// earlier ones made. The gift must therefore remember ids and not pointers; the test replaces both
// the friend and the role between giveGift and its answer to show that it does.
TEST_F(PelmoTest, GiftAnsweredAfterANewFriendListLooksTheFriendUpAgain)
{
    CPeLmoSDK* sdk = CPeLmoSDK::instance();
    CFriendMainPeLmoUI* window = CFriendMainPeLmoUI::instance();
    sdk->onLoginSuccess(R"({"user_id":"1","nickname":"Me"})");
    PeLmoSDK_android::getInstance()->setFriend(R"([{"user_id":"42","nickname":"Old"}])", "");
    pk::GS2U_PelmoRspGamesRolesInfo roles;
    pk::PelmoGameRoleInfo record{};
    record.name = "Hero<b>";
    record.playerId = 900;
    record.userId = 42;
    roles.roles.push_back(record);
    window->onRecvPelmoRspGamesRolesInfo(roles);
    ASSERT_EQ(window->roleList().size(), 1u);
    window->giveGift(window->roleList().front());
    ASSERT_TRUE(window->giftInProgress().active);
    EXPECT_EQ(window->giftInProgress().roleId, 900);
    // A new friend list and a new roles answer replace every record the gift saw.
    PeLmoSDK_android::getInstance()->setFriend(R"([{"user_id":"42","nickname":"New"}])", "");
    // The same answer again builds new role records, so the one passed to giveGift above is gone
    // when the result arrives.
    window->onRecvPelmoRspGamesRolesInfo(roles);
    pk::GS2U_PelmoFriendGiveGiftRet ok{};
    // Result 0 means the gift was accepted. The window then looks up account 42 in the current
    // friend list and sends the platform message to it.
    ok.result = 0;
    window->onRecvPelmoFriendGiveGiftRet(ok);
    EXPECT_EQ(bridgeCalls.count("sendMsg 42"), 1);
    // The friend gone from the list: no platform message.
    PeLmoSDK_android::getInstance()->setFriend("", "");
    window->onRecvPelmoFriendGiveGiftRet(ok);
    // The shorter prefix counts messages to any account, so a message sent to a wrong or empty id
    // would show here as well.
    EXPECT_EQ(bridgeCalls.count("sendMsg"), 1);
    // A role that refuses gifts starts no gift.
    window->resetGameRoles();
    // giftState 1 marks a role that refuses gifts. giveGift checks it on the role it is handed and
    // returns without making a gift active.
    roles.roles[0].giftState = 1;
    window->onRecvPelmoRspGamesRolesInfo(roles);
    window->giveGift(window->roleList().front());
    EXPECT_FALSE(window->giftInProgress().active);
}

TEST_F(PelmoTest, SentGiftListMarksTheFirstMatchingRole)
{
    CFriendMainPeLmoUI* window = CFriendMainPeLmoUI::instance();
    pk::GS2U_PelmoRspGamesRolesInfo roles;
    // Both accounts own a role with the same player id, and 5 is sent first on purpose: the roles
    // are kept by account as text in sorted order, so the first match is account "3". Marking in
    // the order of arrival would set the state on "5" instead.
    for (int64_t account : {5, 3}) {
        pk::PelmoGameRoleInfo record{};
        record.playerId = 77;
        record.userId = account;
        roles.roles.push_back(record);
    }
    window->onRecvPelmoRspGamesRolesInfo(roles);
    pk::GS2U_tSendGiftList sent;
    // 12345 belongs to no role in the list and must be passed over without effect.
    sent.playerIds = {77, 12345};
    window->onRecvSendedGiftList(sent);
    ASSERT_NE(window->getRoles("3"), nullptr);
    EXPECT_EQ(window->getRoles("3")->front()->state, 2);  // "3" sorts before "5"
    EXPECT_EQ(window->getRoles("5")->front()->state, 0);
    // Role lists are looked up by the exact text of the account. The leading minus that platform
    // ids may carry is not removed here, so "-3" finds nothing.
    EXPECT_EQ(window->getRoles("-3"), nullptr);
}

TEST_F(PelmoTest, PlatformResultsPickTheirTexts)
{
    // Each pair is a platform result and the id of the text shown for it. Failures print the
    // result, which is enough to find its pair.
    const std::pair<int, int> cases[] = {{0, 1622},   {8, 1632},   {-451, 1633}, {-32, 1625}, {-31, 1626},
                                         {-17, 1627}, {-16, 1634}, {-14, 1635},  {-13, 1636}, {5, 1631}};
    for (auto [result, textId] : cases)
        EXPECT_EQ(pelmoMsgResultText(result), textId) << result;
}

namespace {

using picturesamples::JpegRecipe;
using picturesamples::JpegScans;

std::vector<uint8_t> pngBytes(uint32_t w, uint32_t h) { return picturesamples::png(w, h); }

// Recipe fields not named here keep their defaults, which make a colour picture in one baseline
// scan.
std::vector<uint8_t> jpegBytes(uint32_t w, uint32_t h) { return picturesamples::jpeg({.width = w, .height = h}); }

}  // namespace

// Each sample goes through decodeAvatar into a fresh AvatarPixels. A success must give the size
// and four bytes for every pixel, so 5 by 3 gives 60 bytes. A failure must leave width, height and
// pixels empty, so a caller never meets a half-filled picture.
TEST_F(PelmoTest, AvatarBytesDecodeThroughTheirLibraries)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool ok;
        uint32_t w, h;
    };
    std::vector<Case> cases;
    cases.push_back({"png", pngBytes(5, 3), true, 5, 3});
    cases.push_back({"jpeg", jpegBytes(8, 4), true, 8, 4});
    cases.push_back({"tiff", picturesamples::tiff(6, 2), true, 6, 2});
    std::vector<uint8_t> cut = pngBytes(16, 16);
    // Half a PNG keeps its signature and its start, so it is recognised as a PNG and fails inside
    // the decoder rather than at the format check.
    cut.resize(cut.size() / 2);
    cases.push_back({"truncated png", cut, false, 0, 0});
    const std::string html = "<html>error</html>";
    cases.push_back({"html", std::vector<uint8_t>(html.begin(), html.end()), false, 0, 0});
    cases.push_back({"empty", {}, false, 0, 0});
    // One pixel over the side limit with a height of 1, so it is the width alone that gets it
    // refused and neither the area nor the byte count.
    cases.push_back({"too wide", pngBytes(pelmo::kMaxAvatarSide + 1, 1), false, 0, 0});
    // Bytes after the picture's end count towards the limit as well.
    std::vector<uint8_t> padded = pngBytes(5, 3);
    // The limit itself is still allowed: zeros fill the 5 by 3 PNG up to exactly kMaxAvatarBytes
    // and it decodes, and the single byte pushed next makes the same picture fail.
    padded.resize(pelmo::kMaxAvatarBytes, 0);
    cases.push_back({"padded to the byte limit", padded, true, 5, 3});
    padded.push_back(0);
    cases.push_back({"a byte past it", padded, false, 0, 0});
    // These two hold just enough bytes for their format to be recognised and nothing to decode, so
    // the library behind each format has to report the failure itself.
    cases.push_back({"jpeg marks only", {0xFF, 0xD8, 0xFF}, false, 0, 0});
    cases.push_back({"tiff mark only", {'I', 'I', 42, 0}, false, 0, 0});
    for (const Case& c : cases) {
        pelmo::AvatarPixels pixels;
        EXPECT_EQ(pelmo::decodeAvatar(c.bytes.data(), c.bytes.size(), pixels), c.ok) << c.name;
        EXPECT_EQ(pixels.width, c.w) << c.name;
        EXPECT_EQ(pixels.height, c.h) << c.name;
        EXPECT_EQ(pixels.rgba.size(), size_t(c.w) * c.h * 4) << c.name;
    }
}

// A JPEG's scans and its pixels times scans are bounded: decoding stops at the scan past a
// bound, which the report names and counts, and the picture is refused; a baseline picture
// within the side limit passes.
TEST_F(PelmoTest, JpegDecodingStopsAtTheScanPastABound)
{
    using pelmo::AvatarRefusal;
    // A recipe for the encoder and what the decoder must report about the result. The count tells
    // at which scan decoding stopped, so a bound applied after all scans were decoded would fail
    // even with the right refusal.
    struct Case {
        const char* name;
        JpegRecipe recipe;
        AvatarRefusal refusal;
        int scans;  // begun, the refused one included
    };
    const int maxScans = pelmo::kMaxJpegScans;
    // The tallest progressive grey picture of six scans and the widest side within the
    // work bound, and one pixel row more.
    const uint32_t side = pelmo::kMaxAvatarSide;
    // Integer division gives the most rows for which side * rows * 6 still fits into kMaxJpegWork;
    // one row more exceeds it. With a bound of 1000 and a side of 10, for example, 1000 / 6 / 10
    // is 16 rows: 960 fits and 17 rows make 1020.
    const uint32_t fitting = static_cast<uint32_t>(pelmo::kMaxJpegWork / 6 / side);
    // The 1100 by 1100 picture shows how work adds up: three scans of 1210000 pixels, 3630000
    // together, are accepted and the fourth, at 4840000, is refused. Arithmetic coding is weighed
    // more heavily: 400 by 400 is just 160000 pixels and is refused at its first scan, while a
    // Huffman-coded picture at the side limit passes with one scan.
    const Case cases[] = {
        {"baseline", {.width = 40, .height = 30}, AvatarRefusal::None, 1},
        {"progressive", {.width = 40, .height = 30, .scans = JpegScans::Progressive}, AvatarRefusal::None, 10},
        {"scan bomb",
         {.width = 16, .height = 16, .components = 1, .scans = JpegScans::EveryBit},
         AvatarRefusal::Scans,
         maxScans + 1},
        {"colour scan bomb",
         {.width = 8, .height = 8, .scans = JpegScans::EveryBit},
         AvatarRefusal::Scans,
         maxScans + 1},
        {"grey progressive at the work bound",
         {.width = side, .height = fitting, .components = 1, .scans = JpegScans::Progressive},
         AvatarRefusal::None,
         6},
        {"one row past it",
         {.width = side, .height = fitting + 1, .components = 1, .scans = JpegScans::Progressive},
         AvatarRefusal::Work,
         6},
        {"large progressive", {.width = 1100, .height = 1100, .scans = JpegScans::Progressive}, AvatarRefusal::Work, 4},
        // One scan of a picture within the side limit is always taken.
        {"baseline at the side limit", {.width = side, .height = side}, AvatarRefusal::None, 1},
        {"grey baseline at the side limit", {.width = side, .height = side, .components = 1}, AvatarRefusal::None, 1},
        {"arithmetic coding", {.width = 40, .height = 30, .arithmetic = true}, AvatarRefusal::None, 1},
        {"arithmetic past the work bound", {.width = 400, .height = 400, .arithmetic = true}, AvatarRefusal::Work, 1},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes = picturesamples::jpeg(c.recipe);
        // Without bytes the decoder would refuse the picture for a reason that has nothing to do
        // with its scans, so a sample that could not be made ends the test here.
        ASSERT_FALSE(bytes.empty()) << c.name;
        pelmo::AvatarPixels pixels;
        pelmo::AvatarDecodeReport report;
        // The report is an optional fourth argument; it carries the reason and the scan count that
        // the plain result cannot tell.
        EXPECT_EQ(pelmo::decodeAvatar(bytes.data(), bytes.size(), pixels, &report), c.refusal == AvatarRefusal::None)
            << c.name;
        EXPECT_EQ(report.refusal, c.refusal) << c.name << ": " << pelmo::refusalText(report.refusal);
        EXPECT_EQ(report.scans, c.scans) << c.name;
        EXPECT_EQ(pixels.rgba.empty(), c.refusal != AvatarRefusal::None) << c.name;
    }
}

// A refused avatar leaves the texture cache without it, its callbacks still run, and the
// log says why.
TEST_F(PelmoTest, ARefusedAvatarIsLoggedAndLeavesNoTexture)
{
    // Nothing is downloaded: the bytes are handed straight to onDownloadedImg, and the address
    // serves as the texture's name and as the start of the log line.
    const std::string url = "http://127.0.0.1:1/bomb.jpg";
    const std::vector<uint8_t> bomb =
        picturesamples::jpeg({.width = 16, .height = 16, .components = 1, .scans = JpegScans::EveryBit});
    CRemoteResource::instance()->onDownloadedImg(url.c_str(), bomb.data(), bomb.size());
    // A texture is stored under the full path made from its address, so the lookup has to build
    // the key the same way. Asking for the bare address could miss a texture that is there and let
    // this check pass wrongly.
    EXPECT_EQ(eng::TextureCache::getInstance()->textureForKey(eng::FileUtils::getInstance()->fullPathForFilename(url)),
              nullptr);
    // The logged count of 65 includes the scan that was refused, which puts the bound at 64.
    EXPECT_NE(contents().find("bomb.jpg: " + std::to_string(bomb.size()) +
                              " bytes refused, JPEG scans past the bound (65 scans)"),
              std::string::npos);
}

namespace {

// The order of callbacks across addresses matters to the test below, so both callbacks write to
// this one list. It lives as long as the process and is cleared by hand wherever a new stretch of
// arrivals begins.
std::vector<std::string>& arrivals()
{
    static std::vector<std::string> list;
    return list;
}
// Two separate functions, because the loader tells waiting callbacks apart by their address. The
// letter shows which of them ran.
void arrivedA(const char* url) { arrivals().push_back(std::string("A ") + url); }
void arrivedB(const char* url) { arrivals().push_back(std::string("B ") + url); }

// Calls the loader's update in place of the main loop until it has no work left, and returns
// whether that point was reached. Idle does not mean success: an address that failed also ends the
// work, so the tests look at arrivals and the cache afterwards.
bool pumpImages()
{
    CRemoteResource* images = CRemoteResource::instance();
    return netsupport::pumpUntil([images] { images->update(0.f); }, [images] { return !images->isWorking(); });
}

// Looks the picture up under its full path, the key the loader stores it with.
bool cached(const std::string& url)
{
    return eng::TextureCache::getInstance()->textureForKey(eng::FileUtils::getInstance()->fullPathForFilename(url)) !=
           nullptr;
}

}  // namespace

TEST_F(PelmoTest, AvatarsFromALoopbackServer)
{
    namespace fs = std::filesystem;
    const std::string root = writable + "/http";
    fs::create_directories(root);
    const std::vector<uint8_t> png = pngBytes(4, 4);
    auto write = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream(root + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    };
    write("b.png", png);
    // One byte more than the cap is enough to have it refused.
    write("big.png", std::vector<uint8_t>(CRemoteResource::kMaxBodyBytes + 1, 0x89));
    const std::string secret = writable + "/secret.png";
    // The name leads out of the served folder to the path held in "secret". The file is a valid
    // PNG on purpose: if the redirect to file: were followed, it would decode and turn up in the
    // cache, so the check below would catch it.
    write("../secret.png", png);
    netsupport::HttpServer server;
    ASSERT_TRUE(server.start(root));
    CRemoteResource* images = CRemoteResource::instance();
    arrivals().clear();

    // Refused: a redirect to file:, a redirect loop, a body over the cap.
    const std::string toFile = server.url("/redirect?to=file://" + secret);
    const std::string loop = server.url("/loop");
    const std::string big = server.url("/files/big.png");
    // All three are started before the loader is pumped, so one failure must not hold up or hide
    // the others.
    for (const std::string& url : {toFile, loop, big})
        images->requestRemoteImage(url.c_str(), arrivedA);
    ASSERT_TRUE(pumpImages());
    EXPECT_TRUE(arrivals().empty());
    for (const std::string& url : {toFile, loop, big}) {
        // A failed fetch runs no callback, but its waiter stays listed so that the address can be
        // tried again later.
        EXPECT_EQ(images->waiters().count(url), 1u) << url;
        EXPECT_FALSE(cached(url)) << url;
    }
    // Runs the waiting callbacks by hand, which also takes the three addresses off the waiting
    // list. Otherwise they would be fetched again together with late.png and the list could not be
    // empty at the end. The arrivals this makes are thrown away.
    for (const std::string& url : {toFile, loop, big})
        images->notify(url.c_str());
    arrivals().clear();

    // A failed address waits, and is fetched again after another arrives.
    const std::string late = server.url("/files/late.png");
    const std::string b = server.url("/files/b.png");
    // late.png does not exist on the server yet, so the first attempt fails. Of the three requests
    // two waiters remain, A and B, because A is already listed when it asks again.
    images->requestRemoteImage(late.c_str(), arrivedA);
    images->requestRemoteImage(late.c_str(), arrivedA);  // the same callback once
    images->requestRemoteImage(late.c_str(), arrivedB);
    ASSERT_TRUE(pumpImages());
    EXPECT_TRUE(arrivals().empty());
    ASSERT_EQ(images->waiters().count(late), 1u);
    EXPECT_EQ(images->waiters().at(late).size(), 2u);
    // The file appears now, but nothing asks for it by name. It is the arrival of b.png that makes
    // the loader go through its waiters again.
    write("late.png", png);
    images->requestRemoteImage(b.c_str(), arrivedB);
    ASSERT_TRUE(pumpImages());
    // b.png is first because its arrival sets off the second attempt, and the waiters of late.png
    // follow in the order they asked.
    const std::vector<std::string> expected = {"B " + b, "A " + late, "B " + late};
    EXPECT_EQ(arrivals(), expected);
    EXPECT_TRUE(images->waiters().empty());
    EXPECT_TRUE(cached(b));
    EXPECT_TRUE(cached(late));

    // Takes the loader's textures out of the cache and forgets their keys, so a picture would have
    // to be fetched anew.
    images->releaseAllRTRes();
    EXPECT_TRUE(images->addedKeys().empty());
    EXPECT_FALSE(cached(b));
}

namespace {

// Adds to PelmoTest what real windows need: the layout files on the search path, a closed window
// and a logged-in account "1". The pages tell the player's own roles from a friend's by that
// account.
class PelmoWindowTest : public PelmoTest {
protected:
    void SetUp() override
    {
        PelmoTest::SetUp();
        // A fatal failure in the base SetUp merely returns from that function, so it has to be
        // asked for here before going on with a world that is not there.
        if (HasFatalFailure())
            return;
        std::vector<std::string> paths = eng::FileUtils::getInstance()->getSearchPaths();
        // The run's resource folder is added to the paths already set. Without it the layouts
        // would not load and the windows would have no root element.
        paths.push_back(std::string(QV_RUN_RESOURCES) + "/");
        eng::FileUtils::getInstance()->setSearchPaths(paths);
        // Drops pages and roles kept from an earlier test, so that open() builds the window anew
        // and starts on page 0.
        CFriendMainPeLmoUI::instance()->uninit();
        CPeLmoSDK::instance()->onLoginSuccess(R"({"user_id":"1","nickname":"Me"})");
    }
    void TearDown() override
    {
        // The friend model's changes build the friend screen, and a game friend's row opens the
        // player menu: their windows go with this world.
        CFriendUI::built()->Uninitialize();
        CPlayerMenu::instance()->unInit();
        PelmoTest::TearDown();
    }

    // The window opened on its invitation page: the page, or null.
    static CPelmoFriendUnInstalledQV* openInvitationPage()
    {
        CFriendMainPeLmoUI* window = CFriendMainPeLmoUI::instance();
        window->open();
        // The page is chosen after opening because open() itself shows page 0 or the page shown
        // last.
        window->setPage(1);
        return window->invitePage();
    }

    // Builds a roles answer from pairs of account and role id. The fighting capacity equals the
    // role id, so a larger id is also the stronger role, and the angle brackets in the name show
    // whether a row escapes markup.
    static pk::GS2U_PelmoRspGamesRolesInfo rolesOf(std::initializer_list<std::pair<int64_t, int64_t>> accountRole)
    {
        pk::GS2U_PelmoRspGamesRolesInfo msg;
        for (auto [account, role] : accountRole) {
            pk::PelmoGameRoleInfo record{};
            record.userId = account;
            record.playerId = role;
            record.fightingCapacity = int32_t(role);
            record.name = "R<" + std::to_string(role) + ">";
            msg.roles.push_back(record);
        }
        return msg;
    }
};

}  // namespace

// Follows one window through two openings. Pages 0, 1 and 3 fill once per opening, as soon as
// their data has arrived in that opening; pages 2 and 4 fill whenever they are shown. Page 0 needs
// both the friend list and the roles answer, page 1 the friend list alone.
TEST_F(PelmoWindowTest, PagesFillOncePerOpeningOnceTheirDataIsThere)
{
    CFriendMainPeLmoUI* window = CFriendMainPeLmoUI::instance();
    PeLmoSDK_android* java = PeLmoSDK_android::getInstance();
    window->open();
    ASSERT_NE(window->root(), nullptr);
    ASSERT_TRUE(window->isShown());
    EXPECT_EQ(window->currentPage(), 0);
    ASSERT_NE(window->installedPage(), nullptr);
    EXPECT_EQ(bridgeCalls.count("getFriendsList"), 1);
    window->open();  // shown already: nothing asked again
    EXPECT_EQ(bridgeCalls.count("getFriendsList"), 1);

    // The friend list alone does not fill page 0; the roles answer does.
    java->setFriend(R"([{"user_id":"10","nickname":"Ten"},{"user_id":"20"}])",
                    R"([{"user_id":"30","nickname":"Thirty"}])");
    EXPECT_FALSE(window->pageFilled(0));
    EXPECT_TRUE(window->installedPage()->rows().empty());
    // Rows stand for roles and not for friends: account 10 has two characters and takes two rows,
    // so two friends make three rows.
    window->onRecvPelmoRspGamesRolesInfo(rolesOf({{10, 101}, {10, 102}, {20, 201}}));
    EXPECT_TRUE(window->pageFilled(0));
    ASSERT_EQ(window->installedPage()->rows().size(), 3u);
    EXPECT_EQ(window->installedPage()->rows()[0].roleId, 101);
    EXPECT_EQ(window->installedPage()->rows()[2].userId, "20");
    for (const pelmo::PageRow& row : window->installedPage()->rows()) {
        const std::string name = "R<" + std::to_string(row.roleId) + ">";
        EXPECT_EQ(row.text.find(name), std::string::npos) << "names are escaped: " << row.text;
        EXPECT_NE(row.text.find(MarkupEscape(name)), std::string::npos) << row.text;
    }

    // Page 1 fills at once, page 3 with the roles known; neither again in this opening.
    window->setPage(1);
    ASSERT_NE(window->invitePage(), nullptr);
    EXPECT_TRUE(window->pageFilled(1));
    ASSERT_EQ(window->invitePage()->rows().size(), 1u);
    EXPECT_EQ(window->invitePage()->rows()[0].userId, "30");
    window->setPage(3);
    ASSERT_NE(window->fightPage(), nullptr);
    ASSERT_EQ(window->fightPage()->rows().size(), 3u);
    EXPECT_EQ(window->fightPage()->rows()[0].roleId, 201);  // strongest first
    // The list changes to two friends, but page 1 has been filled in this opening and keeps its
    // single row. It takes up new data after the window is opened again.
    java->setFriend("", R"([{"user_id":"31"},{"user_id":"32"}])");
    window->setPage(1);
    EXPECT_EQ(window->invitePage()->rows().size(), 1u);

    // Pages 2 and 4 fill every time they are shown.
    window->setPage(2);
    EXPECT_TRUE(window->pageFilled(2));
    window->setPage(4);
    EXPECT_TRUE(window->pageFilled(4));
    window->setPage(4);  // the current page: nothing
    EXPECT_EQ(window->currentPage(), 4);

    // Reopened: flags cleared, the last page again, a new friend request.
    window->close();
    // The panel fades out over the next frames.
    for (int i = 0; i < 600 && window->isShown(); ++i)
        CMainUIOpenCloseHandle::instance()->Update(1.f / 60.f);
    EXPECT_FALSE(window->isShown());
    // Moves the clock past the 120 seconds of the throttle, so that opening again sends a second
    // request instead of answering from memory.
    nowSeconds() += 1000;
    window->open();
    EXPECT_EQ(window->currentPage(), 4);
    for (int page = 0; page < CFriendMainPeLmoUI::kPages; ++page)
        EXPECT_FALSE(window->pageFilled(page)) << page;
    EXPECT_EQ(bridgeCalls.count("getFriendsList"), 2);
    // The friends of the first opening are still in memory, yet the page waits for this opening's
    // own answer before it fills.
    window->setPage(1);
    EXPECT_FALSE(window->pageFilled(1)) << "the friend list of this opening has not arrived";
    java->setFriend("", R"([{"user_id":"31"},{"user_id":"32"}])");
    EXPECT_TRUE(window->pageFilled(1));
    EXPECT_EQ(window->invitePage()->rows().size(), 2u);

    // Tearing down forgets pages and roles.
    window->uninit();
    // A page of -1 means none. Unlike close(), which remembers the last page, uninit() makes the
    // next opening start afresh.
    EXPECT_EQ(window->currentPage(), -1);
    EXPECT_EQ(window->installedPage(), nullptr);
    EXPECT_TRUE(window->roleList().empty());
}

// A nickname of two words reaches the row's nickname label as the flat reader
// leaves it: joined.
TEST_F(PelmoWindowTest, ANicknameOfTwoWordsReachesTheRowJoined)
{
    CFriendMainPeLmoUI* window = CFriendMainPeLmoUI::instance();
    window->open();
    ASSERT_NE(window->installedPage(), nullptr);
    PeLmoSDK_android::getInstance()->setFriend(R"([{"user_id":"10","nickname":"Mira Song"}])", "");
    ASSERT_NE(CPeLmoSDK::instance()->getInsFriendByID("10"), nullptr);
    EXPECT_EQ(CPeLmoSDK::instance()->getInsFriendByID("10")->displayName(), "MiraSong");
    window->onRecvPelmoRspGamesRolesInfo(rolesOf({{10, 101}}));
    ASSERT_EQ(window->installedPage()->rows().size(), 1u);
    UI* name = window->installedPage()->rows()[0].element->findUI("name");
    ASSERT_NE(name, nullptr);
    // The row puts the nickname in a label of its own under the name element and finds it by this
    // tag.
    auto* nickname = dynamic_cast<UIText*>(name->getChildByTag(7101));
    ASSERT_NE(nickname, nullptr);
    ASSERT_EQ(nickname->getTextLines().size(), 1u);
    std::string shown;
    // A line of text may be split into several nodes, so they are joined before comparing. One
    // line alone is expected, as checked above.
    for (const TextLine::TextNode& node : nickname->getTextLines()[0].nodes)
        shown += node.text;
    EXPECT_EQ(shown, "MiraSong");
}

TEST_F(PelmoWindowTest, AgreementTickGatesTheAgreeButton)
{
    CPeLmoUserAgreementUI* agreement = CPeLmoUserAgreementUI::instance();
    agreement->uninit();
    // The callback is a plain function pointer and can capture nothing, so its result goes to a
    // static. It is set again on the next line because a static is initialised once, and a
    // repeated run would start with the old answer.
    static int answered = -1;
    answered = -1;
    // The plus turns the lambda into an ordinary function pointer, the type the agreement window
    // takes.
    agreement->open(+[](int result) { answered = result; });
    ASSERT_TRUE(agreement->isOpen());
    UI* agree = agreement->window()->findUI("Agree");
    UI* tick = agreement->window()->findUI("NewChoose11");
    ASSERT_NE(agree, nullptr);
    ASSERT_NE(tick, nullptr);
    EXPECT_FALSE(tick->isVisible());
    EXPECT_NE(agree->getText().find("<O=25>"), std::string::npos);
    // The tick is what allows agreeing. Choosing it shows the mark and swaps the style tag in the
    // button's text, and the click on "Agree" that follows can then answer with 1.
    agreement->onChooseAgreement();
    EXPECT_TRUE(tick->isVisible());
    EXPECT_NE(agree->getText().find("<O=3>"), std::string::npos);
    agreement->onBtn_Agree_Click();
    EXPECT_EQ(answered, 1);
    // The window is closed by an animation as well, so frames are run until it has gone, ten
    // seconds at most.
    for (int i = 0; i < 600 && agreement->isOpen(); ++i)
        CMainUIOpenCloseHandle::instance()->Update(1.f / 60.f);
    EXPECT_FALSE(agreement->isOpen());
    EXPECT_TRUE(agreement->isUserAgreedAgreement());
    agreement->open(nullptr);  // opening withdraws the agreement until answered
    EXPECT_FALSE(agreement->isUserAgreedAgreement());
    // With no callback given, refusing must still work. The answered value stays at 1 from the
    // first opening because nothing was called this time.
    agreement->onBtn_Refuse_Click();
    EXPECT_EQ(answered, 1);
    EXPECT_FALSE(agreement->isUserAgreedAgreement());
    agreement->uninit();
}

namespace {

// Makes reward tiers with ids 1, 2, 3 in the order given and just their conditions set. The
// conditions are not sorted, so a test can hand the table over out of order. Ownership passes to
// the config through setDatas.
std::vector<std::unique_ptr<SPelmoInviteReward>> tiers(std::initializer_list<int> conditions)
{
    std::vector<std::unique_ptr<SPelmoInviteReward>> out;
    int id = 0;
    for (int c : conditions) {
        auto r = std::make_unique<SPelmoInviteReward>();
        r->id = ++id;
        r->condition = c;
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace

// The result is the distance to a tier strictly above the number invited, or -1 when there is
// none. With tiers 1, 3 and 5 and three invited, tier 3 is reached and the answer is 5 - 3 = 2; at
// five it is -1. A tier at 0 counts as reached from the start, so {0, 4} gives 4.
TEST(PelmoInviteRewards, RemainderToTheNextTier)
{
    CPelmoInviteRewardConfig* config = CPelmoInviteRewardConfig::instance();
    struct Case {
        std::initializer_list<int> conditions;
        int invited;
        int remain;
    };
    const Case cases[] = {
        {{1, 3, 5}, 0, 1}, {{1, 3, 5}, 2, 1}, {{1, 3, 5}, 3, 2}, {{1, 3, 5}, 5, -1}, {{1, 3, 5}, 9, -1},
        {{0, 4}, 0, 4},    {{}, 0, -1},       {{5, 3}, 4, 1},    {{5, 3}, 5, -1},
    };
    for (const Case& c : cases) {
        config->setDatas(tiers(c.conditions));
        EXPECT_EQ(config->getGainNextRewardRemain(c.invited), c.remain) << c.invited;
    }
    config->setDatas(tiers({1, 3, 5}));
    ASSERT_NE(config->getDataByCondition(4), nullptr);
    // The lookup goes upwards: no tier has condition 4, so the next higher one is returned, and 6,
    // above them all, gives null.
    EXPECT_EQ(config->getDataByCondition(4)->condition, 5);
    EXPECT_EQ(config->getDataByCondition(6), nullptr);
    EXPECT_EQ(config->getDataByID(9), nullptr);
    // The config is shared by the whole process; loading its own table again removes the made-up
    // tiers for the tests that follow.
    config->init();
}

// invite() just remembers the friend and asks; the platform message goes out in
// answerInvite(true). A refusal drops the invitation, which is why invite() is called a second
// time before the answer that counts.
TEST_F(PelmoWindowTest, InvitationsGoThroughTheConfirmationAndBackToTheServer)
{
    CFriendMainPeLmoUI* window = CFriendMainPeLmoUI::instance();
    window->open();
    window->setPage(1);
    PeLmoSDK_android::getInstance()->setFriend("", R"([{"user_id":"-77","nickname":"Seven"}])");
    ASSERT_NE(window->invitePage(), nullptr);
    ASSERT_EQ(window->invitePage()->rows().size(), 1u);
    window->invitePage()->invite("-77");
    CPelmoFriendUnInstalledQV::answerInvite(false);
    EXPECT_EQ(bridgeCalls.count("sendInviteMsg"), 0);
    window->invitePage()->invite("-77");
    // A new list in between: the invitation finds the friend again by id.
    PeLmoSDK_android::getInstance()->setFriend("", R"([{"user_id":"-77","nickname":"Seven"}])");
    CPelmoFriendUnInstalledQV::answerInvite(true);
    EXPECT_EQ(bridgeCalls.count("sendInviteMsg -77"), 1);

    pk::GS2U_MyPelmoFriendInvitedInfo info;
    // The success count is read from this field and not from the length of the list: the answer
    // carries 2 here but holds a single invited account, and both the count and the explanation
    // must say 2.
    info.unused1 = 2;
    info.invited.push_back(pk::U2GS_PLInvitedInfo{77, 0});
    window->onRecvPelmoFriendInvitedInfoRet(info);
    // The server knows the account as 77, while the platform calls it "-77". Invited accounts are
    // compared as numbers after the id conversion drops the minus, so both spellings match and
    // "78" does not.
    EXPECT_TRUE(window->isInvited("-77"));
    EXPECT_TRUE(window->isInvited("77"));
    EXPECT_FALSE(window->isInvited("78"));
    EXPECT_EQ(window->getSuccessInvitedCount(), 2);
    EXPECT_EQ(window->invitePage()->explanation(), CPelmoFriendUnInstalledQV::explanationText(2));
    // An invited friend's row carries no mark of its own.
    EXPECT_EQ(window->invitePage()->rows()[0].text, "Seven");
    UI* name = window->invitePage()->rows()[0].element->findUI("name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getText(), "Seven");
}

// The same answer message is fed in twice. Result 1 ends the waiting and changes nothing else;
// result 0 withdraws the agreement and starts the platform logout, whose state stays at 0 until
// Java has answered.
TEST_F(PelmoWindowTest, AccountDeletionAnswerLogsOutOnlyOnSuccess)
{
    eng::SettingsStore* settings = eng::SettingsStore::getInstance();
    settings->setIntegerForKey(CPeLmoUserAgreementUI::kAgreedKey, 1);
    CWaitingUI* waiting = CWaitingUI::instance();
    waiting->Open();
    ASSERT_NE(waiting->getWindow(), nullptr);
    ASSERT_TRUE(waiting->getWindow()->isVisible());
    pk::GS2U_ClearUser refused{};
    refused.result = 1;
    pk::OnGS2U_ClearUser(&refused);
    EXPECT_FALSE(waiting->getWindow()->isVisible()) << "a refusal closes the waiting indicator at once";
    EXPECT_EQ(bridgeCalls.count("logout"), 0);
    EXPECT_TRUE(CPeLmoUserAgreementUI::instance()->isUserAgreedAgreement());
    pk::GS2U_ClearUser done{};
    done.result = 0;
    pk::OnGS2U_ClearUser(&done);
    EXPECT_EQ(bridgeCalls.count("logout"), 1);
    EXPECT_EQ(CPeLmoSDK::instance()->getLogoutState(), 0);
    EXPECT_FALSE(CPeLmoUserAgreementUI::instance()->isUserAgreedAgreement());
    // The refusal above had closed the indicator, so seeing it now means that the successful
    // answer opened it again for the logout.
    EXPECT_TRUE(waiting->getWindow()->isVisible()) << "the logout answer is awaited";
    // The indicator is shared, and no logout answer comes in this test to close it.
    waiting->Close();
}

namespace {

// A rectangle from a layout file. Here top is smaller than bottom, the opposite of the placed
// elements further down, whose y grows upwards.
struct Box {
    std::string name;
    int left, top, right, bottom;  // layout units, y down
};

// The elements of a layout file as the layout tool wrote them.
std::vector<Box> layoutBoxes(const char* layout)
{
    std::vector<Box> out;
    UIDataGroup group;
    // A layout that cannot be loaded gives an empty list, which the caller has to check, since a
    // list without boxes would make every comparison meaningless.
    if (!group.Load(layout))
        return out;
    for (const UIData& record : group.getRecords())
        out.push_back(
            Box{record.m_strName, record.m_x, record.m_y, record.m_x + record.m_width, record.m_y + record.m_height});
    return out;
}

// The comparisons are strict, so boxes that merely touch do not overlap: one ending at 100 and one
// starting at 100 stand apart.
bool overlap(const Box& a, const Box& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

// The labels and buttons of a row never cover each other, stay inside the
// row's panel, and the panels of consecutive rows stand apart.
TEST_F(PelmoWindowTest, RowLayoutsKeepTheirLabelsApart)
{
    // What one row layout must keep to. Some layouts are listed twice because a label may have to
    // stay clear of one neighbour while sharing space with others, so "Lv" is compared with
    // "jobLv" alone.
    struct Case {
        const char* layout;
        const char* panel;
        int gap;                              // how far a row reaches into the row above
        std::vector<std::string> apart;       // pairwise disjoint
        std::vector<std::string> sharedSlot;  // one place, at most one shown
    };
    const Case cases[] = {
        {"Friend_Main_PeLmoTabList.ui",
         "PanelType22",
         12,
         {"Avatar", "name", "jobLv", "Button2", "FlyMount1", "Button1", "Get1"},
         {"Get1", "HaveGet1", "PeLmoAccept2", "PeLmoRefuse1"}},
        {"Friend_Main_PeLmoTabList.ui", "PanelType22", 12, {"jobLv", "Lv"}, {}},
        {"Friend_Main_PeLmo_Tab2List2.ui", "PanelType23", 10, {"Avatar", "name", "send"}, {}},
        {"Friend_Main_PeLmo_Tab2List1.ui",
         "PanelType22",
         10,
         {"Description", "PetHead1", "PetHead2", "PetHead3", "PetHead4", "PetHead5"},
         {}},
        {"Friend_Main_PeLmo_Tab3List.ui",
         "PanelType22",
         10,
         {"Avatar", "name", "job", "Friend_SizeOFFLine5", "Percentage", "Button21"},
         {}},
        {"Friend_Main_PeLmo_Tab3List.ui", "PanelType22", 10, {"level", "job"}, {}},
        {"Friend_Main_PeLmo_Tab5List.ui", "PanelType22", 10, {"Avatar", "name", "job", "Button21", "Button1"}, {}},
        {"Friend_Main_PeLmo_Tab4List1.ui",
         "null1",
         5,
         {"rank", "Avatar", "name", "job", "power", "Up"},
         {"Up", "NoChange"}},
    };
    for (const Case& c : cases) {
        const std::vector<Box> boxes = layoutBoxes(c.layout);
        ASSERT_FALSE(boxes.empty()) << c.layout;
        // Returns the first element of that name, or null. The pointer leads into "boxes" and is
        // good for this round of the loop.
        auto find = [&](const std::string& name) -> const Box* {
            for (const Box& b : boxes)
                if (b.name == name)
                    return &b;
            return nullptr;
        };
        const Box* lock = find("TargetLock1");
        const Box* panel = find(c.panel);
        ASSERT_TRUE(lock && panel) << c.layout;
        // The next row stands (lock height - gap) lower: its panel must not reach this one.
        const int step = (lock->bottom - lock->top) - c.gap;
        Box next = *panel;
        next.top += step;
        next.bottom += step;
        EXPECT_FALSE(overlap(*panel, next)) << c.layout << ": consecutive rows' panels overlap";
        for (size_t i = 0; i < c.apart.size(); ++i) {
            const Box* a = find(c.apart[i]);
            ASSERT_NE(a, nullptr) << c.layout << " " << c.apart[i];
            EXPECT_TRUE(a->left >= panel->left && a->right <= panel->right && a->top >= panel->top &&
                        a->bottom <= panel->bottom)
                << c.layout << ": " << a->name << " leaves the row's panel";
            for (size_t j = i + 1; j < c.apart.size(); ++j) {
                const Box* b = find(c.apart[j]);
                ASSERT_NE(b, nullptr) << c.layout << " " << c.apart[j];
                EXPECT_FALSE(overlap(*a, *b)) << c.layout << ": " << a->name << " covers " << b->name;
            }
        }
        // Elements of a shared slot must have exactly the same box as the first of them. Because
        // that first one, "Get1" or "Up", is also in the list above, the others are thereby known
        // to keep clear of the row's labels too.
        for (const std::string& name : c.sharedSlot) {
            const Box* b = find(name);
            ASSERT_NE(b, nullptr) << c.layout << " " << name;
            const Box* first = find(c.sharedSlot.front());
            EXPECT_TRUE(b->left == first->left && b->top == first->top && b->right == first->right &&
                        b->bottom == first->bottom)
                << c.layout << ": " << name << " is not in the shared slot";
        }
    }
}

namespace {

// A row shows its selection through the element "TargetLock1". A row without an element, or
// without that mark, counts as not selected.
bool lockShown(const pelmo::PageRow& row)
{
    UI* lock = row.element ? row.element->findUI("TargetLock1") : nullptr;
    return lock && lock->isVisible();
}

}  // namespace

// A touch on a row's panel selects that row alone; a rebuilt page has none.
TEST_F(PelmoWindowTest, TouchingARowPanelSelectsThatRowOnly)
{
    CFriendMainPeLmoUI* window = CFriendMainPeLmoUI::instance();
    window->open();
    PeLmoSDK_android::getInstance()->setFriend(R"([{"user_id":"10","nickname":"Ten"},{"user_id":"20"}])", "");
    window->onRecvPelmoRspGamesRolesInfo(rolesOf({{10, 101}, {10, 102}, {20, 201}}));
    CPelmoFriendInstalledQV* page = window->installedPage();
    ASSERT_EQ(page->rows().size(), 3u);
    for (const pelmo::PageRow& row : page->rows())
        EXPECT_FALSE(lockShown(row)) << "a fresh row shows no selection";
    EXPECT_EQ(page->selectedRow(), -1);

    struct Case {
        int touched;  // -1: none
        int shown;
    };
    // The touches jump between rows so that each one has to take the mark off the row before it; a
    // null selection at the end clears the last one.
    for (const Case& c : {Case{1, 1}, Case{0, 0}, Case{2, 2}, Case{-1, -1}}) {
        UI* panel = c.touched < 0 ? nullptr : page->rows()[size_t(c.touched)].element->findUI("PanelType22");
        ASSERT_TRUE(c.touched < 0 || panel);
        if (panel) {
            // The panel's own click callback, as a touch runs it.
            ASSERT_TRUE(testsupport::runEvent(panel, TE_CLICK));
        } else {
            page->onSelect(nullptr);
        }
        for (size_t i = 0; i < page->rows().size(); ++i)
            EXPECT_EQ(lockShown(page->rows()[i]), int(i) == c.shown) << "touched " << c.touched << ", row " << i;
    }

    // The game friend page: the same on its rows (the model takes lists with a hero only).
    CHero* hero = new CHero();
    hero->setActorID(900);
    RootScene::GetActorManager()->SetHero(hero);
    hero->release();
    CFriend* model = CFriend::Instance();
    // The friend model is shared by the process, so it is emptied first, and the two entries
    // loaded below are its whole list.
    model->unInit();
    pk::GS2U_LoadFriend loaded;
    for (int64_t id : {501, 502}) {
        pk::FriendInfo e{};
        e.list = 1;
        e.playerId = id;
        e.name = "Friend" + std::to_string(id);
        e.friendship = int32_t(600 - id);
        loaded.entries.push_back(e);
    }
    model->Msg_OnGS2U_LoadFriend(&loaded);
    window->setPage(2);
    CPeLmoGameFriendPage* friends = window->gameFriendPage();
    ASSERT_NE(friends, nullptr);
    ASSERT_EQ(friends->rows().size(), 2u);
    UI* second = friends->rows()[1].element->findUI("PanelType22");
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(testsupport::runEvent(second, TE_CLICK));
    EXPECT_FALSE(lockShown(friends->rows()[0]));
    EXPECT_TRUE(lockShown(friends->rows()[1]));
    EXPECT_EQ(friends->selectedRow(), 1);
    // A refresh builds the rows again, and the selection does not carry over by index, where it
    // could land on another friend.
    friends->updateUI();
    EXPECT_EQ(friends->selectedRow(), -1);
    for (const pelmo::PageRow& row : friends->rows())
        EXPECT_FALSE(lockShown(row));
    model->unInit();
    RootScene::GetActorManager()->SetHero(nullptr);
}

namespace {

// A hero of that actor id for the scope.
struct HeroInWorld {
    explicit HeroInWorld(int64_t id)
    {
        CHero* hero = new CHero();
        hero->setActorID(id);
        RootScene::GetActorManager()->SetHero(hero);
        hero->release();
    }
    ~HeroInWorld() { RootScene::GetActorManager()->SetHero(nullptr); }
    HeroInWorld(const HeroInWorld&) = delete;
    HeroInWorld& operator=(const HeroInWorld&) = delete;
};

}  // namespace

// The gift marks by gift state: the own row's accept and refuse marks are the
// player's own switch; on a friend's row the refusal only shows, and a gift is
// given through "Get1".
TEST_F(PelmoWindowTest, GiftMarksSwitchTheSettingOnTheOwnRowOnly)
{
    const HeroInWorld hero(900);
    CFriendMainPeLmoUI* window = CFriendMainPeLmoUI::instance();
    window->open();
    PeLmoSDK_android::getInstance()->setFriend(R"([{"user_id":"10","nickname":"Ten"}])", "");
    pk::GS2U_PelmoRspGamesRolesInfo msg;
    // Account 1 with role 900 is the player: the fixture logged in as "1" and the hero's actor id
    // is 900. Account 10 has one role in each gift state, so the four rows cover every mark this
    // layout should show.
    for (auto [account, role, state] :
         {std::tuple<int64_t, int64_t, int>{1, 900, 1}, {10, 101, 0}, {10, 102, 1}, {10, 103, 2}}) {
        pk::PelmoGameRoleInfo record{};
        record.userId = account;
        record.playerId = role;
        record.giftState = state;
        msg.roles.push_back(record);
    }
    window->onRecvPelmoRspGamesRolesInfo(msg);
    CPelmoFriendInstalledQV* page = window->installedPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->rows().size(), 4u);

    struct Case {
        int64_t roleId;
        const char* shown;  // the one mark shown, "" for none
        bool takesClick;
    };
    const Case cases[] = {
        {900, "PeLmoRefuse1", true},   // own row, refusing: the switch
        {101, "Get1", true},           // a gift may be given
        {102, "PeLmoRefuse1", false},  // the friend refuses gifts: only shown
        {103, "HaveGet1", false},      // given already
    };
    const char* marks[] = {"PeLmoAccept2", "PeLmoRefuse1", "Get1", "HaveGet1"};
    for (const Case& c : cases) {
        const pelmo::PageRow* row = nullptr;
        for (const pelmo::PageRow& r : page->rows())
            if (r.roleId == c.roleId)
                row = &r;
        ASSERT_TRUE(row && row->element) << c.roleId;
        for (const char* mark : marks) {
            UI* e = row->element->findUI(mark);
            ASSERT_NE(e, nullptr) << mark;
            // Each mark is compared in each row, so exactly one may be visible; a second one left
            // on in the shared slot would fail here.
            const bool shown = std::string(mark) == c.shown;
            EXPECT_EQ(e->isVisible(), shown) << c.roleId << " " << mark;
            if (shown) {
                // Whether a mark takes a click is checked on the visible one alone, as the hidden
                // ones cannot be touched.
                EXPECT_EQ(testsupport::hasEvent(e), c.takesClick) << c.roleId << " " << mark;
            }
        }
    }

    // A request to the server opens the waiting indicator, so its visibility tells whether a click
    // sent one.
    auto waiting = [] {
        UI* w = CWaitingUI::instance()->getWindow();
        return w && w->isVisible();
    };
    CWaitingUI::instance()->Close();  // the window's own requests
    ASSERT_FALSE(waiting());
    // The refusal on a friend's row leaves the player's own setting alone.
    UI* refusal = page->rows()[2].element->findUI("PeLmoRefuse1");
    ASSERT_EQ(page->rows()[2].roleId, 102);
    // The result is not checked, because no event is expected on this mark at all; what counts is
    // that no request follows.
    testsupport::runEvent(refusal);
    EXPECT_FALSE(waiting()) << "no setting request";
    // The own row's refusal asks to accept gifts again.
    UI* own = page->rows()[0].element->findUI("PeLmoRefuse1");
    ASSERT_TRUE(testsupport::runEvent(own));
    EXPECT_TRUE(waiting());
    CWaitingUI::instance()->Close();
}

// The game friend and blacklist rows show the player's name (never the
// remark), left-aligned and vertically centred.
TEST_F(PelmoWindowTest, GameFriendRowsShowTheNameLeftAligned)
{
    const HeroInWorld hero(900);
    CFriend* model = CFriend::Instance();
    // Clears friends left by other tests, as both pages below expect a single row.
    model->unInit();
    pk::FriendInfo bo{};
    bo.list = 1;
    bo.playerId = 501;
    bo.name = "Bo<1>";
    bo.remark = "Cousin";
    pk::GS2U_LoadFriend friends;
    friends.entries.push_back(bo);
    model->Msg_OnGS2U_LoadFriend(&friends);
    // A copy of the first entry with its own list number, id and names; list 3 goes to the
    // blacklist, shown on page 4, and list 1 to the friends on page 2. Both have a remark, so a
    // row showing it instead of the name would fail.
    pk::FriendInfo cy = bo;
    cy.list = 3;
    cy.playerId = 601;
    cy.name = "Cy";
    cy.remark = "Rival";
    pk::GS2U_LoadBlack black;
    black.entries.push_back(cy);
    model->Msg_OnGS2U_LoadBlack(&black);

    CFriendMainPeLmoUI* window = CFriendMainPeLmoUI::instance();
    window->open();
    struct Case {
        int page;
        std::string name;
    };
    for (const Case& c : {Case{2, MarkupEscape("Bo<1>")}, Case{4, "Cy"}}) {
        window->setPage(c.page);
        const pelmo::ListPage* page =
            c.page == 2 ? static_cast<const pelmo::ListPage*>(window->gameFriendPage()) : window->blacklistPage();
        ASSERT_NE(page, nullptr) << c.page;
        ASSERT_EQ(page->rows().size(), 1u) << c.page;
        UI* name = page->rows()[0].element->findUI("name");
        ASSERT_NE(name, nullptr) << c.page;
        EXPECT_EQ(name->getText(), c.name) << c.page;
        ASSERT_NE(name->getLabel(), nullptr) << c.page;
        EXPECT_EQ(name->getLabel()->getTextAlignType(), 18) << c.page;
    }
    model->unInit();
}

// The invitation page lists the reward tiers of the table with their icons,
// counts and highlights; tiers without a gift leave their icons as laid out.
TEST_F(PelmoWindowTest, InvitationRewardTiersShowTheirItems)
{
    CPelmoInviteRewardConfig* config = CPelmoInviteRewardConfig::instance();
    std::vector<std::unique_ptr<SPelmoInviteReward>> tiers;
    // Each gift is item, count and highlight, and its position in the list is its slot: entry k
    // goes to the icon "PetHead" with k + 1. An item of 0 leaves the slot empty without moving the
    // later ones.
    auto tier = [&](int id, int condition, std::vector<std::array<int, 3>> gifts) {
        auto r = std::make_unique<SPelmoInviteReward>();
        r->id = id;
        r->condition = condition;
        for (size_t k = 0; k < gifts.size(); ++k) {
            r->gift[k] = gifts[k][0];
            r->count[k] = gifts[k][1];
            r->highlight[k] = gifts[k][2];
        }
        tiers.push_back(std::move(r));
    };
    tier(1, 1, {{1001, 1, 0}});
    tier(2, 3, {{1001, 2, 1}, {0, 0, 0}, {1003, 4, 0}});
    tier(3, 5, {{1002, 5, 0}, {1003, 1, 1}});
    // The table has to be in place before the page is opened, since the page builds its reward
    // rows from it.
    config->setDatas(std::move(tiers));

    CPelmoFriendUnInstalledQV* page = openInvitationPage();
    ASSERT_NE(page, nullptr);
    const std::vector<UI*>& rows = page->rewardRows();
    ASSERT_EQ(rows.size(), 3u);
    struct Icon {
        int row, slot, item, count;
        bool highlight;
    };
    // Rows count from 0 and slots from 1, as the icon names do. Row 1 has a hole at slot 2 between
    // two gifts, and the last line looks at the fifth slot, past the end of its tier's gifts.
    const Icon icons[] = {
        {0, 1, 1001, 1, false}, {0, 2, 0, 0, false},    {1, 1, 1001, 2, true}, {1, 2, 0, 0, false},
        {1, 3, 1003, 4, false}, {2, 1, 1002, 5, false}, {2, 2, 1003, 1, true}, {2, 5, 0, 0, false},
    };
    for (const Icon& c : icons) {
        UI* icon = rows[size_t(c.row)]->findUI("PetHead" + std::to_string(c.slot));
        ASSERT_NE(icon, nullptr);
        if (c.item != 0) {
            // A filled icon carries its item id as its tag, which is also how an empty one is told
            // apart: it keeps the layout's tag, 0 or less.
            EXPECT_EQ(icon->getTag(), c.item) << c.row << "/" << c.slot;
        } else {
            EXPECT_LE(icon->getTag(), 0) << c.row << "/" << c.slot << ": an empty slot keeps its layout tag";
        }
        auto* count = static_cast<UI*>(icon->getChildByTag(CPelmoFriendUnInstalledQV::kCountTag));
        EXPECT_EQ(count != nullptr, c.item != 0) << c.row << "/" << c.slot;
        if (count && c.item != 0) {
            EXPECT_NE(count->getText().find(std::to_string(c.count)), std::string::npos) << count->getText();
        }
        EXPECT_EQ(icon->findUI("FocusRectAnimation") != nullptr, c.highlight) << c.row << "/" << c.slot;
        // A click event is attached to filled icons alone, so touching an empty slot does nothing.
        EXPECT_EQ(icon->getEvent(TE_CLICK).fun != nullptr, c.item != 0) << c.row << "/" << c.slot;
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        UI* description = rows[i]->findUI("Description");
        ASSERT_NE(description, nullptr);
        char expected[64];
        // The text is a format with one number in it. The conditions are 1, 3 and 5, which is 1 +
        // 2 * i for row i.
        std::snprintf(expected, sizeof expected, CText::Instance()->GetText(1614).c_str(), 1 + 2 * int(i));
        EXPECT_NE(description->getText().find(expected), std::string::npos) << description->getText();
    }
    // Consecutive tiers stand 10 units less than a row apart, the first at the list's top.
    ASSERT_NE(page->root(), nullptr);
    UI* list = page->root()->findUI("list");
    ASSERT_NE(list, nullptr);
    const float h = float(rows[0]->getHeight());
    // Positions count upwards from the bottom of the list. In a list 400 high with rows of 100,
    // the first row would stand at 300 and the second at 210, ten units into the space of the
    // first.
    EXPECT_FLOAT_EQ(rows[0]->getPositionY(), float(list->getHeight()) - h);
    EXPECT_FLOAT_EQ(rows[1]->getPositionY(), float(list->getHeight()) - 2 * h + 10);
    // The friends go to the other list.
    PeLmoSDK_android::getInstance()->setFriend("", R"([{"user_id":"30","nickname":"Thirty"}])");
    ASSERT_EQ(page->rows().size(), 1u);
    EXPECT_EQ(page->rows()[0].element->getParent(), page->root()->findUI("list2"));
    config->init();
}

// The pictures a reward icon shows, each at its own size centred on the icon
// (the frame, the item and its quality), stay on the tier's row panel and clear
// of the next icon's, with the sample tiers and pictures.
TEST_F(PelmoWindowTest, RewardPicturesStayOnTheirTiersPanel)
{
    // The pictures take their size from the atlases. Without them loaded they would have no size
    // of their own and be skipped below, leaving nothing to check.
    for (const char* atlas : {"UI/Res/ui_hud.bui", "UI/Res/ui_items.bui", "Icon/ItemIcon/item_icons.bui"})
        ASSERT_NE(ImageCenter::instance().LoadResource(atlas), nullptr) << atlas;
    CPelmoInviteRewardConfig::instance()->init();
    CPelmoFriendUnInstalledQV* page = openInvitationPage();
    ASSERT_NE(page, nullptr);
    const std::vector<UI*>& rows = page->rewardRows();
    ASSERT_FALSE(rows.empty()) << "the sample reward tiers";
    struct Drawn {
        int icon, tag;
        float left, bottom, right, top;
    };
    // Counts the pictures that were really measured, so the test cannot pass by skipping them all.
    int pictures = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        UI* panel = rows[r]->findUI("PanelType22");
        ASSERT_NE(panel, nullptr);
        const float left = panel->getPositionX(), bottom = panel->getPositionY();
        const float right = left + float(panel->getWidth()), top = bottom + float(panel->getHeight());
        std::vector<Drawn> drawn;
        for (int k = 1; k <= 5; ++k) {
            UI* icon = rows[r]->findUI("PetHead" + std::to_string(k));
            ASSERT_NE(icon, nullptr);
            for (int tag : {3, 123321, 1}) {
                auto* picture = dynamic_cast<UI*>(icon->getChildByTag(tag));
                if (!picture || picture->getWidth() <= 1)
                    continue;  // none, or one the sample atlases do not hold
                ++pictures;
                // A picture's position is relative to its icon, and the icon's to the row, as the
                // panel's is. Adding the first two puts all the boxes in the row's units, where
                // they can be compared.
                const float x = icon->getPositionX() + picture->getPositionX();
                const float y = icon->getPositionY() + picture->getPositionY();
                drawn.push_back({k, tag, x, y, x + float(picture->getWidth()), y + float(picture->getHeight())});
                const Drawn& d = drawn.back();
                EXPECT_TRUE(d.left >= left && d.bottom >= bottom && d.right <= right && d.top <= top)
                    << "tier " << r << " icon " << k << " picture " << tag << " (" << d.left << "," << d.bottom
                    << " to " << d.right << "," << d.top << ") leaves the panel " << left << "," << bottom << " to "
                    << right << "," << top;
            }
        }
        for (size_t i = 0; i < drawn.size(); ++i) {
            for (size_t j = i + 1; j < drawn.size(); ++j) {
                const Drawn &a = drawn[i], &b = drawn[j];
                // The pictures of one icon lie on top of each other by design; only those of
                // different icons must keep apart.
                if (a.icon == b.icon)
                    continue;
                EXPECT_FALSE(a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top)
                    << "tier " << r << ": icon " << a.icon << "'s picture " << a.tag << " covers icon " << b.icon
                    << "'s picture " << b.tag;
            }
        }
    }
    EXPECT_GT(pictures, 0) << "the sample tiers show pictures at their own size";
}

// The own-rank panel shows the current character's rank when it is among the
// first fifty, and keeps what it showed otherwise.
TEST_F(PelmoWindowTest, OwnRankPanelFollowsTheCurrentCharacter)
{
    CHero* hero = new CHero();
    hero->setActorID(900);
    RootScene::GetActorManager()->SetHero(hero);
    hero->release();
    CPeLmoSDK::instance()->onLoginSuccess(R"({"user_id":"1","nickname":"Me"})");
    CFriendMainPeLmoUI* window = CFriendMainPeLmoUI::instance();
    window->open();
    PeLmoSDK_android::getInstance()->setFriend(R"([{"user_id":"10","nickname":"Ten"}])", "");
    window->setPage(3);
    CPelmoFriendFightTop* page = window->fightPage();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->selfPanel(), nullptr);
    UI* rank = page->selfPanel()->findUI("Rank");
    ASSERT_NE(rank, nullptr);

    struct Case {
        std::vector<std::pair<int64_t, int64_t>> roles;  // account, role (its power is the role id)
        std::string rankText;                            // empty: as before
        int ownRank;
    };
    // Sixty roles with powers from 1000 to 1059 stand above the player's 900, which puts the
    // player at place 61, behind the fifty that are ranked.
    std::vector<std::pair<int64_t, int64_t>> many;
    for (int i = 0; i < 60; ++i)
        many.push_back({10, 1000 + i});
    many.push_back({1, 900});
    // In the first case the powers 950, 900 and 800 put role 900 second. In the second, 910 is
    // stronger but belongs to the same account, so it is passed over and role 900 comes first.
    const Case cases[] = {
        {{{10, 950}, {1, 900}, {10, 800}}, "2", 2},
        {{{1, 910}, {1, 900}, {10, 100}}, "1", 1},  // the player's other character takes no rank
        {many, "", 0},                              // ranked after the first fifty
        {{{10, 1000}}, "", 0},                      // absent
    };
    // Holds the text from before each case, because a case without a rank must leave the panel as
    // it was: after "2" and then "1", the last two cases still expect the "1".
    std::string last = rank->getText();
    for (const Case& c : cases) {
        pk::GS2U_PelmoRspGamesRolesInfo msg;
        for (auto [account, role] : c.roles) {
            pk::PelmoGameRoleInfo record{};
            record.userId = account;
            record.playerId = role;
            record.fightingCapacity = int32_t(role);
            record.name = "R" + std::to_string(role);
            msg.roles.push_back(record);
        }
        window->onRecvPelmoRspGamesRolesInfo(msg);
        // Page 3 fills once per opening, so after the first answer new roles reach it through this
        // direct call alone.
        page->updateUI(window->roleList());
        EXPECT_EQ(page->ownRank(), c.ownRank);
        const std::string expected = c.rankText.empty() ? last : c.rankText;
        EXPECT_NE(rank->getText().find(expected), std::string::npos)
            << "wanted " << expected << ", " << rank->getText();
        last = rank->getText();
        for (const char* mark : {"Down", "4NoChange"}) {
            UI* e = page->selfPanel()->findUI(mark);
            ASSERT_NE(e, nullptr) << mark;
            // The two marks must be hidden whenever a rank is shown. When there is none the panel
            // is left alone, so their state is not checked.
            EXPECT_FALSE(c.ownRank > 0 && e->isVisible()) << mark << " shows";
        }
    }

    // A role of an account that is not an installed friend takes its rank in
    // an empty row that cannot be selected; rows stand 5 units into the row above.
    pk::GS2U_PelmoRspGamesRolesInfo msg;
    // Account 77 is in no friend list. Its role still takes second place, so that the ranks of the
    // others stay right, but the row is left empty.
    for (auto [account, role] : {std::pair<int64_t, int64_t>{10, 950}, {77, 700}}) {
        pk::PelmoGameRoleInfo record{};
        record.userId = account;
        record.playerId = role;
        record.fightingCapacity = int32_t(role);
        record.name = "R" + std::to_string(role);
        msg.roles.push_back(record);
    }
    window->onRecvPelmoRspGamesRolesInfo(msg);
    page->updateUI(window->roleList());
    ASSERT_EQ(page->rows().size(), 2u);
    UI* known = page->rows()[0].element->findUI("null1");
    UI* stranger = page->rows()[1].element->findUI("null1");
    ASSERT_TRUE(known && stranger);
    EXPECT_TRUE(testsupport::hasEvent(known, TE_CLICK));
    EXPECT_FALSE(testsupport::hasEvent(stranger, TE_CLICK));
    UI* rankLabel = page->rows()[1].element->findUI("rank");
    ASSERT_NE(rankLabel, nullptr);
    EXPECT_EQ(rankLabel->getText(), "") << "an empty row shows its layout only";
    const float h = float(page->rows()[0].element->getHeight());
    const float listHeight = float(page->list()->getHeight());
    EXPECT_FLOAT_EQ(page->rows()[0].element->getPositionY(), listHeight - h);
    // With a list 400 high and rows of 100, the rows would stand at 300 and 205, so the second
    // reaches 5 units into the first.
    EXPECT_FLOAT_EQ(page->rows()[1].element->getPositionY(), listHeight - 2 * h + 5);
    RootScene::GetActorManager()->SetHero(nullptr);
}
