// The customer-service address, outside addresses and the form encoding.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CustomerCenter/CustomerCenter.h"
#include "CustomerCenter/CustomerCenterImpl.h"
#include "common/AppCoreTestSupport.h"
#include "engine/SettingsStore.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "platform/bridge/JavaBridge.h"
#include "update/updateGlobal.h"

namespace {

constexpr const char* kC2Java = "com/velqomart/quorvel/C2Java";
// The descriptor stands for a method that takes one String and returns nothing, so the handlers
// below read args.at(0) as a string and give back an empty Value.
constexpr const char* kText = "(Ljava/lang/String;)V";

// Replaces the two Java methods that show a page with handlers that append "method argument" to
// opened, so a test reads there which method was called and with which address. SetUp gives the
// scene fixed account, server and user values, and the tests vary the platform ID, the hero or the
// address on top of them.
class CustomerCenterTest : public testsupport::CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        bridge::clearHandlers();
        // The instance is shared, and one test below sets its platform part to null, so a new part
        // is installed before every test.
        CustomerCenter::instance()->setImpl(std::make_unique<CustomerCenter_impl_Android>());
        for (const char* method : {"openWeb", "openProtocolFile"}) {
            // The handler keeps this and writes to opened, so it must not outlive the fixture.
            // method is copied as a pointer to a string literal, which stays valid after the loop.
            bridge::registerHandler(kC2Java, method, kText, [this, method](const std::vector<bridge::Arg>& args) {
                opened.push_back(std::string(method) + " " + std::get<std::string>(args.at(0)));
                return bridge::Value();
            });
        }
        // The blank here, the "&" in the game server name and the "=" in the server name would
        // break the query if they were not escaped.
        scene->setAccountName("acc name");
        scene->setUserName("user");
        scene->setOperationPlatform(111);
        scene->setLoginServerID(7);
        scene->setGameServerID(65535);
        // Larger than 32 bits can hold, so a narrowed user ID would show as a different number in
        // the addresses.
        scene->setUserID(1234567890123LL);
        scene->setGameServerName("S1 & co");
        updateGlobal::getInstance()->setServerName("srv=1");
    }
    void TearDown() override
    {
        // Handlers go first because they point into this fixture. The server name is kept by a
        // singleton and would otherwise reach the next test.
        bridge::clearHandlers();
        updateGlobal::getInstance()->setServerName("");
        CoreFixture::TearDown();
    }
    std::vector<std::string> opened;
};

TEST_F(CustomerCenterTest, DefaultAddressEncodesEveryQueryValue)
{
    // With the platform ID as the fixture leaves it, role is the hero's name and the user ID
    // joined by a comma, sent as %2C. A blank is sent as %20 here, not as the "+" that URLEncode
    // writes.
    CustomerCenter::instance()->open();
    // An assertion that stops the test, since opened[0] is read next and must exist.
    ASSERT_EQ(opened.size(), 1u);
    // No hero yet: the role text has an empty name.
    EXPECT_EQ(opened[0], "openWeb https://service.velqomart.com/index.php?account=acc%20name&platform=111&server=7"
                         "&role=%2C1234567890123&game=162");
}

TEST_F(CustomerCenterTest, RoleTextCarriesTheHeroName)
{
    CHero* hero = new CHero();
    // The three bytes at the end are one UTF-8 character; each byte is escaped by itself, which
    // gives %E4%BD%A0.
    hero->SetName("Li Wei \xe4\xbd\xa0");
    GameScene::GetActorManager()->SetHero(hero);
    // The reference from new is given up after SetHero, so the actor manager already has the hero
    // when this one goes.
    hero->release();
    CustomerCenter::instance()->open();
    // Nothing but the platform ID changes between the two calls, so the form is chosen anew at
    // each open(). In this form the hero's name fills both userName and player.
    scene->setPlatformID(3370);
    CustomerCenter::instance()->open();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_NE(opened[0].find("&role=Li%20Wei%20%E4%BD%A0%2C1234567890123&"), std::string::npos) << opened[0];
    EXPECT_NE(opened[1].find("&userName=Li%20Wei%20%E4%BD%A0&platform=taiwan&player=Li%20Wei%20%E4%BD%A0&"),
              std::string::npos)
        << opened[1];
}

TEST_F(CustomerCenterTest, BareQueryOnTheKoreanAndPelmoPlatforms)
{
    scene->setPlatformID(1651);
    CustomerCenter::instance()->open();
    scene->setPlatformID(338);
    CustomerCenter::instance()->open();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "openWeb lsid=7&gsid=65535&playerid=1234567890123&playername=user&servername=srv%3D1"
                         "&gametype=qvfkk&uid=");
    // The tail is enough here: it has gametype qv where the first platform has qvfkk.
    EXPECT_TRUE(opened[1].ends_with("&gametype=qv&uid=")) << opened[1];
}

TEST_F(CustomerCenterTest, RegionalFormNamesItsAgent)
{
    scene->setPlatformID(337);
    CustomerCenter::instance()->open();
    scene->setPlatformID(3370);
    CustomerCenter::instance()->open();
    ASSERT_EQ(opened.size(), 2u);
    // Both addresses share this text and differ in the agent at the end, 114 for platform ID 337
    // and 118 for 3370. Without a hero, userName and player stay in the query with empty values.
    const std::string base =
        "openWeb http://support-tw.velqomart.com:8080/qvservice/customer/add-questionfortaiwan.do?game=quorvel"
        "&userName=&platform=taiwan&player=&gameServer=S1%20%26%20co&agentName=";
    EXPECT_EQ(opened[0], base + "114");
    EXPECT_EQ(opened[1], base + "118");
}

TEST_F(CustomerCenterTest, OutsideAddressesOpenOnlyWhenHttpsOnAnAllowedHost)
{
    const struct {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://velqomart.com/bbs", true},
        {"https://forum.velqomart.com/t?id=1", true},
        {"HTTPS://Forum.VELQOMART.com:443/x", true},
        {"https://velqomart.com", true},
        {"http://forum.velqomart.com/", false},
        {"https://evilvelqomart.com/", false},
        {"https://velqomart.com.evil.net/", false},
        {"https://velqomart.com@evil.net/", false},
        {"https://evil.net/?velqomart.com", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https:///nohost", false},
        {"", false},
    };
    for (const auto& c : cases) {
        opened.clear();
        CustomerCenter::instance()->open_url(c.url);
        CustomerCenter::instance()->openUrlWithSizeFactor(c.url, 0.5f, 0.5f);
        // On Android the size factors change nothing: the same page twice.
        const std::vector<std::string> expected =
            c.opens ? std::vector<std::string>{std::string("openWeb ") + c.url, std::string("openWeb ") + c.url}
                    : std::vector<std::string>{};
        EXPECT_EQ(opened, expected) << c.url;
    }
    // The last case opened nothing, so the list is still empty and the size of 0 speaks for the
    // null address.
    CustomerCenter::instance()->open_url(nullptr);
    EXPECT_EQ(opened.size(), 0u);

    // The setting replaces the default list instead of adding to it, so velqomart.com is now
    // refused. Entries are split at the comma and the blank after it is dropped, or b.example
    // would not match.
    eng::SettingsStore::getInstance()->setStringForKey(CustomerCenter::kAllowedHostsKey, "a.example, b.example");
    EXPECT_TRUE(CustomerCenter::isAllowedUrl("https://b.example/x"));
    EXPECT_FALSE(CustomerCenter::isAllowedUrl("https://velqomart.com/"));
}

TEST_F(CustomerCenterTest, LocalDocumentsAndAMissingMethod)
{
    CustomerCenter::instance()->openLocalFile("/sdcard/agreement.html");
    EXPECT_EQ(opened, std::vector<std::string>{"openProtocolFile /sdcard/agreement.html"});
    // With its handler gone the call cannot reach Java; the failure ends in one log line instead
    // of a page.
    bridge::clearHandlers();
    CustomerCenter::instance()->open_url("https://velqomart.com/");
    EXPECT_EQ(logCount("CustomerCenter_impl_Android::open"), 1);
}

TEST_F(CustomerCenterTest, NothingOpensWithoutAPlatformPart)
{
    // The handlers are still registered, so a call that got through without a platform part would
    // show in opened.
    CustomerCenter::instance()->setImpl(nullptr);
    CustomerCenter::instance()->open();
    CustomerCenter::instance()->open_url("https://velqomart.com/");
    CustomerCenter::instance()->openLocalFile("/sdcard/a.html");
    CustomerCenter::instance()->close();
    EXPECT_TRUE(opened.empty());
}

TEST_F(CustomerCenterTest, CloseRemovesThePageOverlay)
{
    eng::Node* overlay = new eng::Node();
    overlay->init();
    // close() looks the page up by this tag under the scene's UI node, so an overlay added by hand
    // is found as well.
    GameScene::GetUI()->addChild(overlay, 0, CustomerCenter::kOverlayTag);
    overlay->release();
    CustomerCenter::instance()->close();
    EXPECT_EQ(GameScene::GetUI()->getChildByTag(CustomerCenter::kOverlayTag), nullptr);
}

TEST(URLEncodeTest, FormEncoding)
{
    struct Case {
        const char* in;
        int dstLen;
        const char* out;  // null: returns 0
    };
    // An escape is written whole or the call fails: "a&" becomes the four characters a%26 and
    // needs five with the terminator, so 4 returns 0 and 5 works. Unescaped text is shortened
    // instead, as "abc" with 3 gives "ab".
    const Case cases[] = {
        {"Ab9*-._", 64, "Ab9*-._"}, {"a b", 64, "a+b"}, {"a&b=c", 64, "a%26b%3Dc"}, {"\xe4\xbd\xa0", 64, "%E4%BD%A0"},
        {"abc", 3, "ab"},    // cut at dstLen - 1 characters
        {"a&", 4, nullptr},  // the escape leaves no room for the terminator
        {"a&", 5, "a%26"},          {"", 8, nullptr},
    };
    for (const Case& c : cases) {
        char out[80];
        // The fill makes out[dstLen] a marker that must still be X afterwards; 80 is above the
        // largest dstLen of 64, so that index lies inside the array.
        std::memset(out, 'X', sizeof out);
        // The source length counts the terminator, so "" is passed as 1 and still returns 0. The
        // result counts the characters written without the terminator.
        const int n = URLEncode(c.in, static_cast<int>(std::strlen(c.in)) + 1, out, c.dstLen);
        if (!c.out) {
            EXPECT_EQ(n, 0) << c.in;
            continue;
        }
        EXPECT_EQ(std::string(out), c.out) << c.in;
        EXPECT_EQ(n, static_cast<int>(std::strlen(c.out)));
        EXPECT_EQ(out[c.dstLen], 'X') << "wrote past dstLen for " << c.in;
    }
    char out[8];
    EXPECT_EQ(URLEncode(nullptr, 4, out, 8), 0);
    EXPECT_EQ(URLEncode("a", 0, out, 8), 0);
    EXPECT_EQ(URLEncode("a", 1, out, 0), 0);
}

TEST(URLEncodeTest, DecodeIsTheReverse)
{
    char out[64];
    const char* in = "a+b%26c%E4%BD%A0";
    // Here the source length leaves the terminator out, unlike in the encoding test.
    URLDecode(in, static_cast<int>(std::strlen(in)), out, sizeof out);
    EXPECT_EQ(std::string(out), "a b&c\xe4\xbd\xa0");
    // A pair holding another character is dropped.
    URLDecode("x%2!y", 5, out, sizeof out);
    // "%2!" is skipped as a whole, all three characters, and decoding goes on with the y.
    EXPECT_EQ(std::string(out), "xy");
}

}  // namespace
