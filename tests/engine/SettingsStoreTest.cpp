/*
 * Checks a key-value store that is read from a text file when constructed, changed in memory by
 * its setters and written back only by flush. Most tests write through one store and then open a
 * second one on the same path, so the values they read must have come from disk. The fixture
 * supplies that path in a fresh folder. Load and write problems show up as console lines, so a
 * capture has to be in place before the call that logs. The tests of the shared store point the
 * writable folder elsewhere and destroy the instance, so that the next access builds it there.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/FileUtils.h"
#include "engine/SettingsStore.h"
#include "support/TestFiles.h"

// What exit() runs before the process ends: every static's destructor and every at-exit function.
extern "C" void __cxa_finalize(void* dso);

namespace {

using eng::SettingsStore;
using enginetest::ConsoleCapture;

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { path = testsupport::freshDir() + "/UserSettings.txt"; }
    std::string path;
};

TEST_F(SettingsStoreTest, ValuesSurviveARestartAfterFlush)
{
    // Holds the bytes that could break a format of one key=value pair per line: a line feed, a
    // carriage return, an equals sign, a backslash and a control byte, plus one UTF-8 character.
    // All of them must come back unchanged.
    const std::string tricky = "line1\nline2\r=key\\x\x01\xe4\xb8\xad";
    {
        SettingsStore s(path);
        s.setBoolForKey("isHaveSaveFileXml", true);
        s.setIntegerForKey("LoginPort", 44801);
        s.setIntegerForKey("Negative", -7);
        s.setFloatForKey("Volume", 0.35f);
        s.setDoubleForKey("Clock", 1712345678.123456789);
        s.setStringForKey("LoginIP", "127.0.0.1");
        s.setStringForKey("Tricky", tricky);
        s.setStringForKey("Empty", "");
        // Keys need the same escaping as values: left raw, this one would be split at its equals
        // sign and again at its line break.
        s.setStringForKey("key=with\nodd chars", "v");
        ASSERT_TRUE(s.flush());
    }
    SettingsStore r(path);
    EXPECT_TRUE(r.getBoolForKey("isHaveSaveFileXml"));
    EXPECT_EQ(r.getIntegerForKey("LoginPort"), 44801);
    EXPECT_EQ(r.getIntegerForKey("Negative"), -7);
    // The comparison is exact, not approximate, so the file must carry enough digits to rebuild
    // the same float. The double below makes the same demand.
    EXPECT_EQ(r.getFloatForKey("Volume"), 0.35f);
    EXPECT_EQ(r.getDoubleForKey("Clock"), 1712345678.123456789);
    EXPECT_EQ(r.getStringForKey("LoginIP"), "127.0.0.1");
    EXPECT_EQ(r.getStringForKey("Tricky"), tricky);
    // An empty value is still a stored value: the key exists, and the getter returns the empty
    // string instead of the default.
    EXPECT_TRUE(r.hasKey("Empty"));
    EXPECT_EQ(r.getStringForKey("Empty", "default"), "");
    EXPECT_EQ(r.getStringForKey("key=with\nodd chars"), "v");
}

// A line that begins with # is a comment in the file. Keys that begin with it must be written so
// that loading doesn't skip them.
TEST_F(SettingsStoreTest, KeysThatLookLikeCommentsSurvive)
{
    {
        SettingsStore s(path);
        s.setIntegerForKey("#1 server", 3);
        s.setStringForKey("#", "hash");
        ASSERT_TRUE(s.flush());
    }
    SettingsStore r(path);
    EXPECT_EQ(r.getIntegerForKey("#1 server"), 3);
    EXPECT_EQ(r.getStringForKey("#"), "hash");
}

// Four threads flush the same store 25 times each. The 200 long values make the file big enough
// for overlapping writes to leave it torn or cut short.
TEST_F(SettingsStoreTest, FlushesFromSeveralThreadsLeaveOneWholeFile)
{
    SettingsStore s(path);
    for (int i = 0; i < 200; ++i)
        s.setStringForKey(("key" + std::to_string(i)).c_str(), std::string(100, 'v'));
    // Failures are counted across the threads and checked once, after all of them have joined.
    std::atomic<int> failed{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 25; ++i)
                if (!s.flush())
                    ++failed;
        });
    }
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(failed.load(), 0);
    // Loading happens in the constructor, so the capture must start before the second store is
    // built.
    ConsoleCapture console;
    SettingsStore r(path);
    EXPECT_FALSE(console.contains("malformed"));
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(r.getStringForKey(("key" + std::to_string(i)).c_str()), std::string(100, 'v')) << i;
}

// Destroying a store doesn't flush it. The changed value of "a" and the new key "b" are both lost,
// and the file keeps what the one flush wrote.
TEST_F(SettingsStoreTest, UnflushedValuesAreNotOnDisk)
{
    {
        SettingsStore s(path);
        s.setIntegerForKey("a", 1);
        ASSERT_TRUE(s.flush());
        s.setIntegerForKey("a", 2);
        s.setIntegerForKey("b", 3);
    }
    SettingsStore r(path);
    EXPECT_EQ(r.getIntegerForKey("a"), 1);
    EXPECT_FALSE(r.hasKey("b"));
}

TEST_F(SettingsStoreTest, UnknownKeysAndValuesOfAnotherTypeGiveTheDefault)
{
    SettingsStore s(path);
    EXPECT_FALSE(s.getBoolForKey("nope"));
    EXPECT_TRUE(s.getBoolForKey("nope", true));
    EXPECT_EQ(s.getIntegerForKey("nope", 42), 42);
    EXPECT_EQ(s.getFloatForKey("nope", 1.5f), 1.5f);
    EXPECT_EQ(s.getDoubleForKey("nope", 2.5), 2.5);
    EXPECT_EQ(s.getStringForKey("nope", "dflt"), "dflt");
    // A null key is treated like an unknown one and gives the default.
    EXPECT_EQ(s.getStringForKey(nullptr, "dflt"), "dflt");

    // A number must fill the whole value and fit the type. "12abc" isn't read as 12, and the
    // twenty-digit value isn't clamped: both give the default of -1.
    s.setStringForKey("text", "12abc");
    s.setStringForKey("huge", "99999999999999999999");
    EXPECT_EQ(s.getIntegerForKey("text", -1), -1);
    EXPECT_EQ(s.getIntegerForKey("huge", -1), -1);
    EXPECT_FALSE(s.getBoolForKey("text", false));
    s.setIntegerForKey("n", 5);
    // Reading across types does work where the text allows it: the integer 5 reads back as the
    // string "5".
    EXPECT_EQ(s.getStringForKey("n"), "5");
    s.removeKey("n");
    EXPECT_EQ(s.getIntegerForKey("n", 9), 9);
}

TEST_F(SettingsStoreTest, MalformedLinesAreSkippedWithALogLine)
{
    // The four bad lines are the one without an equals sign, the unknown escape \q, the backslash
    // with nothing after it and the empty key. The comment line isn't counted, and the good line
    // after the bad ones is still read.
    testsupport::writeFile(path, "# comment\ngood=1\nno separator\nbad=\\q\ntrail=\\\n=nokey\nalso=2\n");
    ConsoleCapture console;
    SettingsStore s(path);
    EXPECT_EQ(s.getIntegerForKey("good"), 1);
    EXPECT_EQ(s.getIntegerForKey("also"), 2);
    EXPECT_FALSE(s.hasKey("bad"));
    EXPECT_TRUE(console.contains("4 malformed line(s)"));
}

TEST_F(SettingsStoreTest, FlushFailureIsReported)
{
    // The parent folders don't exist and flush doesn't create them, so the write fails. The caller
    // learns of it from the return value and the log line.
    SettingsStore s(testsupport::freshDir() + "/no/such/folder/UserSettings.txt");
    s.setIntegerForKey("a", 1);
    ConsoleCapture console;
    EXPECT_FALSE(s.flush());
    EXPECT_TRUE(console.contains("cannot write"));
}

TEST_F(SettingsStoreTest, SharedStoreLivesInTheWritableFolder)
{
    const std::string dir = testsupport::freshDir();
    // The writable path belongs to a shared object, so the old one is kept and put back at the end
    // for later tests.
    const std::string before = eng::FileUtils::getInstance()->getWritablePath();
    eng::FileUtils::getInstance()->setWritablePath(dir);
    // An instance that already exists would keep its old file. Destroying it makes the next
    // getInstance open the file in the new folder.
    SettingsStore::destroyInstance();
    SettingsStore::getInstance()->setStringForKey("k", "v");
    EXPECT_TRUE(SettingsStore::getInstance()->flush());
    EXPECT_EQ(SettingsStore::getInstance()->getFilePath(), dir + "/UserSettings.txt");
    // The value was flushed above, so dropping the instance here forces the next read to come from
    // the file.
    SettingsStore::destroyInstance();
    EXPECT_EQ(SettingsStore::getInstance()->getStringForKey("k"), "v");  // reloaded
    SettingsStore::destroyInstance();
    eng::FileUtils::getInstance()->setWritablePath(before);
}

// A detached worker (the resource updater's, ending a repair) may reach the shared store
// while the host exits: the store outlives the statics destroyed at exit, values and all.
TEST_F(SettingsStoreTest, TheSharedStoreOutlivesTheStaticsDestroyedAtExit)
{
    // Run in a fresh process: a fork of this one would run every static's destructor with
    // the threads of the tests before it (loaders, workers) gone but their state copied.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In the threadsafe style the child process runs this test again from its start, so this line
    // runs there too and the child has its own folder value.
    const std::string dir = testsupport::freshDir();
    // The child exits with 0 only if the same store object is still there after the static
    // destructors, still holds its value, and can flush a new key that a second store then finds
    // on disk. It leaves through _exit so that the exit functions don't run again.
    EXPECT_EXIT(
        {
            eng::FileUtils::getInstance()->setWritablePath(dir);
            SettingsStore::destroyInstance();
            SettingsStore* store = SettingsStore::getInstance();
            store->setStringForKey("kept", "yes");
            alarm(60);  // a store freed under its lock would hang the child; fail it instead
            __cxa_finalize(nullptr);
            SettingsStore* after = SettingsStore::getInstance();
            bool ok = after == store && after->getStringForKey("kept") == "yes";
            after->setBoolForKey("repair", false);
            ok = ok && after->flush() && SettingsStore(dir + "/UserSettings.txt").hasKey("repair");
            _exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
