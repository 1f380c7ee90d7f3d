// The host's answers to the game's static Java calls.

#include "host/HostJava.h"
#include "PelmoFriend/CPeLmoSDK.h"
#include "platform/PlatformTestSupport.h"
#include "platform/bridge/JavaBridge.h"
#include "protocol/pk_login.h"
#include "protocol/pk_player_pelmo.h"
#include "support/TestFiles.h"
#include "update/updateGlobal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Checks how host::HostJava stands in for the Java side of the game. A test clears the VM, builds
// a HostJava from its settings and calls install(); after that, calls made through the bridge by
// class, method and signature reach its handlers. The bridge returns whether the call was answered
// and puts a value in the out parameter. Destroying the object waits for a running resource copy
// and removes the handlers, which is why several tests keep it in an inner scope and look at the
// results after it. The Pelmo kit's answers are a separate part, set before install().
TEST(HostJava, AnswersFromItsSettings)
{
    // With no Java VM set, an answer has to come from the installed handlers.
    bridge::setJavaVM(nullptr);
    const fs::path dumps = fs::path(testsupport::freshDir()) / "dump";

    // The settings are positional: platform id, MAC address, dump folder, dump name, SD card
    // folder, resource folder, then the kit's user and password. The last four are empty because
    // no call here needs them.
    host::HostJava java({1651, "02:00:00:aa:bb:cc", dumps.string(), "desktop_1651", "", "", "", ""});
    java.install();

    int id = 0;
    EXPECT_TRUE(bridge::callStaticInt("com/velqomart/quorvel/Quorvel", "getPlatformID", "()I", id));
    EXPECT_EQ(id, 1651);
    std::string text;
    EXPECT_TRUE(
        bridge::callStaticString("com/velqomart/quorvel/C2Java", "getMacAddress", "()Ljava/lang/String;", text));
    EXPECT_EQ(text, "02:00:00:aa:bb:cc");

    // The crash-dump set-up's three calls, in its order.
    EXPECT_TRUE(bridge::callStaticString("com/velqomart/quorvel/C2Java2", "getPlatDump", "()Ljava/lang/String;", text));
    EXPECT_EQ(text, "desktop_1651");
    // The folder has to be absent at this point, or the check after createdumpFile would not show
    // that the call made it.
    EXPECT_FALSE(fs::exists(dumps));
    EXPECT_TRUE(bridge::callStaticVoid("com/velqomart/quorvel/C2Java2", "createdumpFile", "()V"));
    EXPECT_TRUE(fs::is_directory(dumps));
    EXPECT_TRUE(
        bridge::callStaticString("com/velqomart/quorvel/C2Java2", "getDumpPatch", "()Ljava/lang/String;", text));
    EXPECT_EQ(text, dumps.string());

    EXPECT_TRUE(bridge::callStaticVoid("com/velqomart/quorvel/C2Java", "CloseFloatWindow", "()V"));
    EXPECT_TRUE(bridge::callStaticVoid("com/velqomart/quorvel/C2Java", "changeCount", "()V"));

    // The exit and restart requests are flags on the object: the call returns normally, and it is
    // up to the owner of the HostJava to act on them.
    EXPECT_FALSE(java.exitRequested());
    EXPECT_TRUE(bridge::callStaticVoid("com/velqomart/quorvel/C2Java", "exitGame", "()V"));
    EXPECT_TRUE(java.exitRequested());

    EXPECT_FALSE(java.restartRequested());
    EXPECT_TRUE(bridge::callStaticVoid("com/velqomart/quorvel/C2Java", "restartGame", "()V"));
    EXPECT_TRUE(java.restartRequested());

    // Methods the desktop has no answer for stay missing; so do the Pelmo
    // kit's without its answers.
    EXPECT_FALSE(bridge::callStaticVoid("com/velqomart/quorvel/C2Java", "openAccountMgrPage", "()V"));
    EXPECT_FALSE(bridge::callStaticVoid("com/velqomart/quorvel/C2Java", "getFriendsList", "()V"));
}

TEST(HostJava, TheUpdateScreensCallsAreAnswered)
{
    bridge::setJavaVM(nullptr);
    const std::string sdcard = testsupport::freshDir("sd");
    const std::string resources = testsupport::freshDir("res");
    // The copy takes its target folder from local_res_path, so "Res" here sends Data/a.txt to
    // quorvel_Zyq/Res/Data/a.txt on the SD card.
    testsupport::writeFile(resources + "/localVersion.xml", "<v><local_res_path>Res</local_res_path></v>");
    testsupport::writeFile(resources + "/Data/a.txt", "packaged");
    {
        host::HostJava java({2, "m", "/tmp", "d", sdcard, resources, "", ""});
        java.install();
        EXPECT_TRUE(bridge::callStaticVoid("com/velqomart/quorvel/Quorvel", "clearCoverImage", "()V"));
        int type = 0, space = 0;
        EXPECT_TRUE(bridge::callStaticInt("com/velqomart/quorvel/Quorvel", "getConnectedType", "()I", type));
        EXPECT_EQ(1, type);  // Wi-Fi
        EXPECT_TRUE(bridge::callStaticInt("com/velqomart/quorvel/C2Java", "getUsedSdcardSpace", "()I", space));
        EXPECT_GT(space, 0);
        std::string imei;
        EXPECT_TRUE(bridge::callStaticString("com/velqomart/quorvel/C2Java", "getIMEI", "()Ljava/lang/String;", imei));
        EXPECT_EQ("desktop-2", imei);
        EXPECT_TRUE(bridge::callStaticVoid("com/velqomart/quorvel/Quorvel", "startCopyFiles", "()V"));
    }  // the copy has ended when the Java part goes
    EXPECT_EQ("packaged", testsupport::readFile(sdcard + "/quorvel_Zyq/Res/Data/a.txt"));
}

// The copy follows no link: a link among the packaged files is skipped, and
// one on the SD card where a folder or file goes is never written through.
TEST(HostJava, TheCopyOfThePackagedResourcesFollowsNoLink)
{
    bridge::setJavaVM(nullptr);
    const std::string sdcard = testsupport::freshDir("sd");
    const std::string resources = testsupport::freshDir("res");
    const std::string elsewhere = testsupport::freshDir("elsewhere");  // what links point at
    const std::string res = sdcard + "/quorvel_Zyq/Res";
    testsupport::writeFile(resources + "/localVersion.xml", "<v><local_res_path>Res</local_res_path></v>");
    testsupport::writeFile(resources + "/Data/a.txt", "packaged");
    testsupport::writeFile(resources + "/Data/b.txt", "packaged b");
    testsupport::writeFile(resources + "/UI/c.txt", "packaged c");
    testsupport::writeFile(elsewhere + "/in/secret.txt", "secret");
    fs::create_directory_symlink(elsewhere + "/in", resources + "/Linked");            // a folder link in the package
    fs::create_symlink(elsewhere + "/in/secret.txt", resources + "/Data/secret.txt");  // a file link in the package
    fs::create_directories(res + "/Data");
    fs::create_directories(elsewhere + "/out");
    // Both links sit exactly where the copy wants to write: UI/c.txt would land in the out folder,
    // and Data/b.txt would create victim.txt there. The target victim.txt does not exist, so a
    // write through the link would show up as a new file in the empty folder.
    fs::create_directory_symlink(elsewhere + "/out", res + "/UI");           // a folder link on the card
    fs::create_symlink(elsewhere + "/out/victim.txt", res + "/Data/b.txt");  // a file link on the card
    // Capturing starts before the copy and ends after the block, because the copy may go on until
    // the HostJava is destroyed and its messages would otherwise be missed.
    testing::internal::CaptureStderr();
    {
        host::HostJava java({2, "m", "/tmp", "d", sdcard, resources, "", ""});
        java.install();
        EXPECT_TRUE(bridge::callStaticVoid("com/velqomart/quorvel/Quorvel", "startCopyFiles", "()V"));
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ("packaged", testsupport::readFile(res + "/Data/a.txt"));
    EXPECT_TRUE(fs::is_empty(elsewhere + "/out")) << "nothing written through a link";
    EXPECT_FALSE(fs::exists(res + "/Linked"));
    // exists() on a plain path follows links, so symlink_status is used to notice a copied link
    // itself, whatever it points at.
    EXPECT_FALSE(fs::exists(fs::symlink_status(res + "/Data/secret.txt")));
    // The link on the card also has to survive as a link; replacing it with the packaged file
    // would fail here.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(res + "/Data/b.txt")));
    for (const char* skipped : {"/Linked: a link", "/Data/secret.txt: a link", "/UI: a link", "/Data/b.txt: a link"})
        EXPECT_NE(std::string::npos, said.find(skipped)) << skipped << "\n" << said;

    // A link on the way to the resource folder stops the copy.
    const std::string sdcard2 = testsupport::freshDir("sd2");
    // Here the link is a parent of the resource folder, so there is no single entry to skip and
    // the copy fails as a whole.
    fs::create_directory_symlink(elsewhere + "/out", sdcard2 + "/quorvel_Zyq");
    testing::internal::CaptureStderr();
    {
        host::HostJava java({2, "m", "/tmp", "d", sdcard2, resources, "", ""});
        java.install();
        EXPECT_TRUE(bridge::callStaticVoid("com/velqomart/quorvel/Quorvel", "startCopyFiles", "()V"));
    }
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStderr().find("failed: a link is on the way"));
    EXPECT_TRUE(fs::is_empty(elsewhere + "/out"));
}

// A handler left behind would refer to a destroyed object, so after the block the same look-up
// must fail as if nothing had been installed.
TEST(HostJava, RemovesItsHandlersWhenGone)
{
    bridge::setJavaVM(nullptr);
    {
        host::HostJava java({3, "m", "/tmp", "d", "", "", "", ""});
        java.install();
    }
    int id = 0;
    EXPECT_FALSE(bridge::callStaticInt("com/velqomart/quorvel/Quorvel", "getPlatformID", "()I", id));
}

// The Pelmo kit's answers file: its three lines (blank and "#" lines skipped,
// a list left out empty), and what it refuses.
TEST(HostJava, ReadsThePelmoKitsAnswers)
{
    // A null self stands for a refused text, in which case the two list fields are not compared.
    struct Case {
        const char* text;
        const char* self;  // nullptr: refused
        const char* installed;
        const char* notInstalled;
        const char* error;
    };
    // The first text mixes a comment, a blank line, leading spaces, a CRLF ending and a tab after
    // the keyword, and the space inside "A B" must survive. The refused texts show that a missing
    // self line, an unknown keyword and a repeated keyword are errors, the last two with their
    // line number.
    const Case cases[] = {
        {"# the kit\nself {\"user_id\":\"1\"}\n\n  installed [{\"user_id\":\"2\",\"nickname\":\"A B\"}]\r\n"
         "not-installed\t[{\"user_id\":\"3\"}]\n",
         "{\"user_id\":\"1\"}", "[{\"user_id\":\"2\",\"nickname\":\"A B\"}]", "[{\"user_id\":\"3\"}]", ""},
        {"self {\"user_id\":\"1\"}", "{\"user_id\":\"1\"}", "", "", ""},
        {"installed []\n", nullptr, "", "", "no 'self' line: the kit reports no account at its login"},
        {"self {}\nfriends []\n", nullptr, "", "", "line 2: not 'self', 'installed' or 'not-installed': friends"},
        {"self {}\ninstalled []\ninstalled []\n", nullptr, "", "", "line 3: a second 'installed' line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The "before" marks tell an assignment from an untouched field: an accepted text without
        // lists must replace them with empty strings, while a refused one must leave self alone.
        host::PelmoKitAnswers kit{"before", "before", "before"};
        std::string error;
        EXPECT_EQ(host::parsePelmoKit(c.text, kit, error), c.self != nullptr);
        EXPECT_EQ(error, c.error);
        if (c.self) {
            EXPECT_EQ(kit.self, c.self);
            EXPECT_EQ(kit.installed, c.installed);
            EXPECT_EQ(kit.notInstalled, c.notInstalled);
        } else {
            EXPECT_EQ(kit.self, "before") << "a refused file leaves the answers as they were";
        }
    }
}

// The host answers as the Pelmo kit would: its login reports the own account
// after the channel login went to the server, the friend-list request is
// answered with the kit's lists, and an invitation the kit sent is reported by
// the friend window to the game server.
class HostPelmoKit : public testsupport::ConnectedFixture {
protected:
    // Turns the two lists into one string each, installed friends first, so a test can compare
    // them at once. A friend becomes "id:name " with a trailing space, which is why the expected
    // strings end in one.
    static void onFriends(const PelmoFriendList& installed, const PelmoFriendList& notInstalled)
    {
        names.clear();
        for (const PelmoFriendList* list : {&installed, &notInstalled}) {
            std::string line;
            for (const SPelmoFriendInfo* info : *list)
                line += info->user_id + ":" + info->displayName() + " ";
            names.push_back(line);
        }
    }
    // Static because the callback is a static function without an object to write to. Tests clear
    // it before a request so that an old answer cannot pass for a new one.
    static inline std::vector<std::string> names;
};

// The steps build on each other: the login sets the own account, the friend list request fills the
// list of uninstalled friends, and the invitation takes its target from that list. frame() runs
// after each step before its result is examined.
TEST_F(HostPelmoKit, AnswersTheLoginTheFriendListsAndAnInvitation)
{
    updateGlobal::getInstance()->m_platformId = 1651;
    host::HostJava java({1651, "m", "/tmp", "d", "", "", "kit-user", "kit-password"});
    // The second friend has friend_nickname instead of nickname, and the expected "1003:Jun" shows
    // that displayName() can use it.
    java.setPelmoKit({R"({"user_id":"1001","nickname":"Me"})",
                      R"([{"user_id":"1002","nickname":"Mira"},{"user_id":"1003","friend_nickname":"Jun"}])",
                      R"([{"user_id":"2001","nickname":"Hana"}])"});
    java.install();

    ASSERT_TRUE(bridge::callStaticVoid("com/velqomart/quorvel/ThirdPartSdk", "doSdkLogin", "()V"));
    frame();
    std::vector<int> ids;
    for (const testsupport::SentFrame& f : sent())
        ids.push_back(f.id);
    // Comparing the whole id list also rules out a second login message or any other frame sent
    // along with it.
    EXPECT_EQ(ids, std::vector<int>{pk::MSG_U2LS_Login_PeLmo});
    EXPECT_EQ(CPeLmoSDK::instance()->getSelfInfo()->user_id, "1001");
    EXPECT_EQ(scene->getAccountName(), "1001");

    names.clear();
    CPeLmoSDK::instance()->getFriendList(onFriends, false);
    frame();
    EXPECT_EQ(names, (std::vector<std::string>{"1002:Mira 1003:Jun ", "2001:Hana "}));

    // The fatal check guards the access to element 0 below.
    ASSERT_EQ(CPeLmoSDK::instance()->GetUninstalled().size(), 1u);
    CPeLmoSDK::instance()->inviteFriend(*CPeLmoSDK::instance()->GetUninstalled()[0]);
    frame();
    std::vector<pk::U2GS_PelmoFriendInviteGame> invites;
    for (const testsupport::SentFrame& f : sent()) {
        // The id is tested first, so the body of another message is never decoded with the
        // invitation's layout.
        pk::U2GS_PelmoFriendInviteGame invite{};
        if (f.id == pk::MSG_U2GS_PelmoFriendInviteGame &&
            testsupport::decode(f.body, pk::ReadU2GS_PelmoFriendInviteGame, invite))
            invites.push_back(invite);
    }
    ASSERT_EQ(invites.size(), 1u);
    // The kit's JSON gives the ids as strings, "1001" and "2001"; the message carries them as
    // numbers.
    EXPECT_EQ(invites[0].userId, 1001);
    EXPECT_EQ(invites[0].friendUserId, 2001);
}

}  // namespace
