// Client settings: the first run from the seed file, later runs from the
// settings store, the remembered password only in sealed form, and the
// character slots.

#include <gtest/gtest.h>

#include <fstream>

#include "AppCoreTestSupport.h"
#include "common/util/SecureKeyStore.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "platform/bridge/HostKeyStore.h"

using testsupport::CoreFixture;

namespace {

// A distinctive text, so that a plain search through the store file or the log finds it wherever
// it appears unsealed.
constexpr const char* kPassword = "s3cr3t-Pa55";

// Gives each test a key store in a folder of its own on top of the core fixture, and a way to act
// out a second start of the program within one process.
class ClientSetupTest : public CoreFixture {
protected:
    void SetUp() override
    {
        // Cleared before the base set-up runs, since a later change would come too late for it.
        // The tests then begin without a scene, which the hero test at the end relies on.
        startScene = false;
        CoreFixture::SetUp();
        // The folder is kept in a member so that a test can drop the key store and later register
        // the same one again.
        keys = testsupport::freshDir("keys");
        bridge::registerHostKeyStore(keys);
    }
    void writeSeed(const std::string& xml)
    {
        // Truncating makes a second call replace the seed instead of adding to it. The stream is a
        // temporary and closes at the end of the statement, so the file is complete before
        // anything loads it.
        std::ofstream(resources + "/" + ClientSetup::kSeedFile, std::ios::binary | std::ios::trunc) << xml;
    }
    // A new process: the store is read from its file again.
    void restart()
    {
        // Destroying the instance drops the values held in memory. The password and port are then
        // overwritten with an empty text and -1, so whatever a test reads after loadAtStart was
        // put there by the load and is no leftover of the step before.
        eng::SettingsStore::destroyInstance();
        g_ClientSetup.setOldPassword("");
        g_ClientSetup.setLoginPort(-1);
        ClientSetup::loadAtStart();
    }
    std::string storeFile() const { return writable + "/" + eng::SettingsStore::kFileName; }

    std::string keys;
};

// Mixes what a first run keeps (address, port, language) with what it resets (account, password,
// slot name, SkipCG), and adds a nested group and an element the settings do not know.
const char* kSeed = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<ClientSetup>\n"
                    "  <LoginIP>login.example</LoginIP>\n"
                    "  <LoginPort>7001</LoginPort>\n"
                    "  <OldUser>abc</OldUser>\n"
                    "  <OldPassword>seeded</OldPassword>\n"
                    "  <SidSavaZyq>x</SidSavaZyq>\n"
                    "  <group><SkipCG>1</SkipCG><DefaultLanguage>2</DefaultLanguage></group>\n"
                    "  <PlayerName_2>Bob</PlayerName_2>\n"
                    "  <Unknown>5</Unknown>\n"
                    "</ClientSetup>\n";

// The reset values differ from those in the seed, so the test can tell reset from kept: SkipCG is
// 1 in the file and reads 0, and SidSavaZyq is x in the file and reads "$".
TEST_F(ClientSetupTest, FirstRunReadsTheSeedAndStartsWithoutAnAccount)
{
    writeSeed(kSeed);
    ClientSetup::loadAtStart();
    EXPECT_EQ("login.example", g_ClientSetup.getLoginIP());
    EXPECT_EQ(7001, g_ClientSetup.getLoginPort());
    EXPECT_EQ(2, g_ClientSetup.getDefaultLanguage()) << "keys count at any depth";
    EXPECT_EQ("", g_ClientSetup.getOldUser());
    EXPECT_EQ("", g_ClientSetup.getOldPassword());
    EXPECT_EQ("", g_ClientSetup.getPlayerName_2());
    EXPECT_EQ("$", g_ClientSetup.getSidSavaZyq());
    EXPECT_EQ(0, g_ClientSetup.getSkipCG());
    // Loading alone does not set the saved marker; the slot test below checks that each change of
    // the slots does.
    EXPECT_FALSE(eng::SettingsStore::getInstance()->hasKey(ClientSetup::kSavedKey)) << "nothing stored before a save";
}

TEST_F(ClientSetupTest, AfterASaveTheStoreWinsAndTheSeedIsNotReadAgain)
{
    writeSeed(kSeed);
    ClientSetup::loadAtStart();
    g_ClientSetup.setOldUser("player1");
    g_ClientSetup.setOldServerID("12");
    g_ClientSetup.setSkipCG(1);
    g_ClientSetup.setPlayerNotice_3(1);
    // The argument names the seed file, yet the values must reach the settings store: the seed is
    // overwritten next and they still come back.
    EXPECT_TRUE(g_ClientSetup.saveToFile(ClientSetup::kSeedFile));

    // A decoy. Had the restart read this seed, the port would be 1. The 7001 expected below was
    // never set by the test; it came from the first seed and reached the store with the save.
    writeSeed("<ClientSetup><LoginPort>1</LoginPort><OldUser>zzz</OldUser></ClientSetup>");
    restart();
    EXPECT_EQ(7001, g_ClientSetup.getLoginPort());
    EXPECT_EQ("player1", g_ClientSetup.getOldUser());
    EXPECT_EQ("12", g_ClientSetup.getOldServerID());
    EXPECT_EQ(1, g_ClientSetup.getSkipCG());
    EXPECT_EQ(1, g_ClientSetup.getPlayerNotice_3());
    EXPECT_EQ("$", g_ClientSetup.getSidSavaZyq());
}

TEST_F(ClientSetupTest, RememberedPasswordIsStoredSealedAndReadBack)
{
    ASSERT_TRUE(open());
    ClientSetup::loadAtStart();
    g_ClientSetup.setRememberPassword(1);
    g_ClientSetup.setOldPassword(kPassword);
    g_ClientSetup.saveToFile(ClientSetup::kSeedFile);

    const std::string onDisk = testsupport::readFile(storeFile());
    // An empty or absent file would pass the search for the password without proving anything, so
    // the content is checked first.
    ASSERT_FALSE(onDisk.empty());
    EXPECT_EQ(std::string::npos, onDisk.find(kPassword)) << onDisk;
    const std::string record = eng::SettingsStore::getInstance()->getStringForKey("OldPassword");
    EXPECT_EQ(0u, record.rfind(SecureKeyStore::kPrefix, 0)) << record;

    // The restart blanks the password in memory, so getting it back means the sealed record was
    // read and opened.
    restart();
    EXPECT_EQ(kPassword, g_ClientSetup.getOldPassword());
    EXPECT_EQ(std::string::npos, contents().find(kPassword)) << "never in the log";

    // Another device's key does not open it.
    bridge::clearHandlers();
    // The store file still holds the same sealed record and only the key folder is new. A record
    // that cannot be opened must give an empty password, not garbled text.
    bridge::registerHostKeyStore(testsupport::freshDir("otherkeys"));
    restart();
    EXPECT_EQ("", g_ClientSetup.getOldPassword());
    EXPECT_EQ(std::string::npos, contents().find(kPassword));
}

TEST_F(ClientSetupTest, PasswordRecordIsLeftAloneWhileNotRemembered)
{
    ClientSetup::loadAtStart();
    g_ClientSetup.setRememberPassword(1);
    g_ClientSetup.setOldPassword(kPassword);
    g_ClientSetup.saveToFile(ClientSetup::kSeedFile);
    const std::string sealed = eng::SettingsStore::getInstance()->getStringForKey("OldPassword");

    // With remembering off, a save neither rewrites nor removes the earlier record: the sealed
    // text stays the same and the new password does not reach the disk.
    g_ClientSetup.setRememberPassword(0);
    g_ClientSetup.setOldPassword("changed");
    g_ClientSetup.saveToFile(ClientSetup::kSeedFile);
    EXPECT_EQ(sealed, eng::SettingsStore::getInstance()->getStringForKey("OldPassword"));
    EXPECT_EQ(std::string::npos, testsupport::readFile(storeFile()).find("changed"));
}

TEST_F(ClientSetupTest, WithoutAKeyStoreThePasswordIsNotWritten)
{
    ASSERT_TRUE(open());
    bridge::clearHandlers();
    ClientSetup::loadAtStart();
    g_ClientSetup.setRememberPassword(1);
    g_ClientSetup.setOldPassword(kPassword);
    // A password that cannot be sealed does not fail the save. It is left out, with one log line
    // saying so, and the call still returns true.
    EXPECT_TRUE(g_ClientSetup.saveToFile(ClientSetup::kSeedFile));
    EXPECT_FALSE(eng::SettingsStore::getInstance()->hasKey("OldPassword"));
    EXPECT_EQ(std::string::npos, testsupport::readFile(storeFile()).find(kPassword));
    EXPECT_EQ(1, logCount("the password is not remembered"));
    EXPECT_EQ(std::string::npos, contents().find(kPassword));

    // A record in clear (not sealed by us) is not taken as a password.
    eng::SettingsStore::getInstance()->setStringForKey("OldPassword", "plain");
    // The restart destroys the store instance and reads the file again, so the planted record has
    // to be on disk by then.
    eng::SettingsStore::getInstance()->flush();
    // With the key store back, an empty password below is due to the record's form and not to a
    // missing key.
    bridge::registerHostKeyStore(keys);
    restart();
    EXPECT_EQ("", g_ClientSetup.getOldPassword());
}

TEST_F(ClientSetupTest, SeedElementReading)
{
    // Calling initWithTMXFile on a local object shows the values as read, without the first-run
    // reset that loadAtStart applies.
    ClientSetup setup;
    writeSeed("<ClientSetup>\n"
              "<OldServerID></OldServerID>\n"
              "<LoginPort></LoginPort>\n"
              "<PlayerName_1></PlayerName_1>\n"
              "<PlayerName_3>Ann</PlayerName_3>"
              "<SkipCG>yes</SkipCG>"
              "<PlayerNotice_1> 42x</PlayerNotice_1>"
              "</ClientSetup>");
    ASSERT_TRUE(setup.initWithTMXFile(ClientSetup::kSeedFile));
    // The same line break is treated differently by each kind of setting: the server id keeps it,
    // the port turns it into 0 and the slot name drops it.
    EXPECT_EQ("\n", setup.getOldServerID()) << "an empty element takes the line break after it";
    EXPECT_EQ(0, setup.getLoginPort());
    EXPECT_EQ("", setup.getPlayerName_1()) << "a lone line break is a free slot";
    EXPECT_EQ("Ann", setup.getPlayerName_3());
    EXPECT_EQ(0, setup.getSkipCG()) << "not a number";
    // Reading skips the leading blank and stops at the first character that is no digit, so " 42x"
    // gives 42.
    EXPECT_EQ(42, setup.getPlayerNotice_1());
}

TEST_F(ClientSetupTest, CorruptOrMissingSeedKeepsTheBuiltInValues)
{
    ASSERT_TRUE(open());
    ClientSetup setup;
    EXPECT_FALSE(setup.initWithTMXFile(ClientSetup::kSeedFile)) << "missing file";
    // The first two texts hold a readable port of 7001 before the error, so a reader that applied
    // values as it went would be caught by the port check in the loop.
    const char* corrupt[] = {
        "<ClientSetup><LoginPort>7001</LoginPort><LoginIP>evil",  // cut off
        "<ClientSetup><LoginPort>7001</LoginPort></Wrong>",       // mismatched tag
        "\xff\xfe<\x00C\x00",                                     // not text at all
        "",
    };
    // One object goes through all the texts, so a value let in by one of them would still show in
    // the later rounds.
    for (const char* xml : corrupt) {
        writeSeed(xml);
        EXPECT_FALSE(setup.initWithTMXFile(ClientSetup::kSeedFile)) << xml;
        EXPECT_EQ(ClientSetup::kDefaultLoginPort, setup.getLoginPort()) << "half a file changes nothing";
        EXPECT_EQ(ClientSetup::kDefaultLoginIP, setup.getLoginIP());
    }
    EXPECT_GE(logCount("is missing or not well-formed XML"), 4);

    writeSeed(corrupt[0]);
    ClientSetup::loadAtStart();
    EXPECT_EQ(ClientSetup::kDefaultLoginPort, g_ClientSetup.getLoginPort());
    EXPECT_EQ("$", g_ClientSetup.getSidSavaZyq());
}

TEST_F(ClientSetupTest, CharacterSlots)
{
    ClientSetup::loadAtStart();
    struct Step {
        int value;
        const char* name;
        ClientSetup::TYPE op;
        std::vector<std::string> names;
        std::vector<int> flags;
    };
    // The rows build on each other, since they all act on the one global object. SET gives B the
    // flag 1; removing A with value 5 empties the slot but leaves 5 as its flag; adding E takes
    // that slot and puts the flag back to 0. An unknown name, a null or empty one and an unknown
    // operation change nothing.
    const Step steps[] = {
        {0, "A", ClientSetup::TYPE_ADD, {"A", "", ""}, {0, 0, 0}},
        {0, "B", ClientSetup::TYPE_ADD, {"A", "B", ""}, {0, 0, 0}},
        {1, "B", ClientSetup::TYPE_SET, {"A", "B", ""}, {0, 1, 0}},
        {0, "C", ClientSetup::TYPE_ADD, {"A", "B", "C"}, {0, 1, 0}},
        {0, "D", ClientSetup::TYPE_ADD, {"A", "B", "C"}, {0, 1, 0}},  // all taken
        {5, "A", ClientSetup::TYPE_REMOVE, {"", "B", "C"}, {5, 1, 0}},
        {0, "E", ClientSetup::TYPE_ADD, {"E", "B", "C"}, {0, 1, 0}},  // first free slot, flag 0
        {7, "nobody", ClientSetup::TYPE_SET, {"E", "B", "C"}, {0, 1, 0}},
        {7, nullptr, ClientSetup::TYPE_REMOVE, {"E", "B", "C"}, {0, 1, 0}},
        {0, "", ClientSetup::TYPE_ADD, {"E", "B", "C"}, {0, 1, 0}},
        {9, "x", static_cast<ClientSetup::TYPE>(9), {"E", "B", "C"}, {0, 1, 0}},
        {0, nullptr, ClientSetup::TYPE_CLEAR, {"", "", ""}, {0, 0, 0}},
    };
    for (const Step& s : steps) {
        // Dropping the marker first makes its return proof that this very step saved, even when it
        // changed no slot.
        eng::SettingsStore::getInstance()->removeKey(ClientSetup::kSavedKey);
        g_ClientSetup.setNoticeInfo(s.value, s.name, s.op);
        // A std::string cannot be built from a null pointer, so null names get a text of their
        // own.
        const std::string what = std::string(s.name ? s.name : "(null)") + " op " + std::to_string(s.op);
        EXPECT_EQ(s.names, (std::vector<std::string>{g_ClientSetup.getPlayerName_1(), g_ClientSetup.getPlayerName_2(),
                                                     g_ClientSetup.getPlayerName_3()}))
            << what;
        EXPECT_EQ(s.flags, (std::vector<int>{g_ClientSetup.getPlayerNotice_1(), g_ClientSetup.getPlayerNotice_2(),
                                             g_ClientSetup.getPlayerNotice_3()}))
            << what;
        EXPECT_TRUE(eng::SettingsStore::getInstance()->getBoolForKey(ClientSetup::kSavedKey)) << "saved: " << what;
    }
}

TEST_F(ClientSetupTest, NoticeFlagOfTheHerosSlot)
{
    EXPECT_EQ(-1, g_ClientSetup.getNoticeInfo()) << "no scene, no hero";
    scene = GameScene::create();
    frame();
    EXPECT_EQ(-1, g_ClientSetup.getNoticeInfo()) << "no hero yet";

    // This test does not load the settings, and the global object may still hold another test's
    // names, so the slots are cleared first.
    g_ClientSetup.setNoticeInfo(0, "Ann", ClientSetup::TYPE_CLEAR);
    g_ClientSetup.setNoticeInfo(0, "Ann", ClientSetup::TYPE_ADD);
    g_ClientSetup.setNoticeInfo(0, "Bob", ClientSetup::TYPE_ADD);
    g_ClientSetup.setNoticeInfo(1, "Bob", ClientSetup::TYPE_SET);
    CHero* hero = new CHero();
    hero->SetName("Bob");
    GameScene::GetActorManager()->SetHero(hero);
    // The test gives up its own reference but goes on using the hero, so it relies on the actor
    // manager holding one.
    hero->release();
    EXPECT_EQ(1, g_ClientSetup.getNoticeInfo());
    // Renaming the same hero changes the answer, so the slot is looked up by the current name at
    // each call; a name in no slot gives -1.
    hero->SetName("Cyd");
    EXPECT_EQ(-1, g_ClientSetup.getNoticeInfo());
}

}  // namespace
