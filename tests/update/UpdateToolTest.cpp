// The application updater's file tools and its context: version-file
// readers, the safe element writer, the unpacker, and the context's rules.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "UpdateTestSupport.h"
#include "common/AppUpdater/UpdateContext.h"
#include "common/AppUpdater/UpdateTool.h"
#include "common/util/MD5_2.h"
#include "common/util/Misc.h"

using namespace UpdateTool;
using updatetest::fs::exists;

namespace {

// Feeds small hand-made XML files and package bytes to the file tools, then sets a Context's
// fields directly to check its decisions. The helpers build each input from the values written in
// the test, so an expected result can be traced back to its text. Input goes through the disk
// because the tools take paths, and some tests rewrite the same file between steps, so the order
// of steps matters. Where a call blocks or has to be interrupted, it runs on a second thread that
// reports through an atomic, and waitFor() lines the two up.
std::string writeXml(const std::string& name, const std::string& body)
{
    const std::string path = testsupport::testPath(name);
    testsupport::writeFile(path, body);
    return path;
}

// The %s is a mark for replaceAll(), not a printf format. patch("1.9") changes only FromVersion;
// the other values are the same in each patch.
const std::string kPatch = "<FromVersion>%s</FromVersion><ToVersion>x</ToVersion><PatchFile>http://h/p</PatchFile>"
                           "<PatchFileMD5>m</PatchFileMD5><FileSize>3</FileSize>";

std::string patch(const char* from)
{
    return "<VersionPatch>" + updatetest::replaceAll(kPatch, "%s", from) + "</VersionPatch>";
}

TEST(UpdateToolTest, TheRemoteFileNeedsItsThreeElementsAndSortsItsLists)
{
    const std::string head = "<PatchFilePos>a</PatchFilePos><PatchFilePath>b</PatchFilePath>";
    ResourceVersionInfo info;
    // Refused: this file has no net_protocol_version, which the next one adds.
    EXPECT_FALSE(
        loadResourceVersionInfoFromXML(writeXml("r1.xml", "<r>" + head + patch("1.0") + "</r>").c_str(), &info, true));
    ASSERT_TRUE(loadResourceVersionInfoFromXML(
        writeXml("r2.xml", "<r>" + head + patch("1.10") + patch("1.9") +
                               "<net_protocol_version> 7 </net_protocol_version>"
                               "<notice><message>{b}x{/b}</message></notice><notice/></r>")
            .c_str(),
        &info, true));
    ASSERT_EQ(2u, info.m_patches.size());
    // The file lists 1.10 before 1.9. Version parts compare as numbers, 9 before 10, whereas a
    // plain text comparison would keep 1.10 in front.
    EXPECT_EQ("1.9", info.m_patches[0].m_fromVersion);  // the one version order of both updaters
    // The blanks around " 7 " are dropped before the number is read.
    EXPECT_EQ(7, info.m_netProtocolVersion);
    EXPECT_EQ(0, info.m_test.m_loginPort);  // no test section: empty
    // Braces in a message become angle brackets, and an empty notice keeps its place as an empty
    // string.
    EXPECT_EQ((std::vector<std::string>{"<b>x</b>", ""}), info.m_notices);
    EXPECT_FALSE(loadResourceVersionInfoFromXML("", &info, true));
    // The root element is never closed, so the parse fails; the empty path before it fails as
    // well.
    EXPECT_FALSE(loadResourceVersionInfoFromXML(writeXml("r3.xml", "<r>").c_str(), &info, true));
}

TEST(UpdateToolTest, TheLocalFilesAcceptOnlyWholeNumbersAndTheSixWords)
{
    // Everything the reader needs except has_copy_res, so the two files below differ in that word
    // alone.
    const std::string base = "<version_url>u</version_url><local_path_res_version>1.2</local_path_res_version>"
                             "<local_base_res_version>1.0</local_base_res_version><local_res_path>R</local_res_path>"
                             "<update_to>1.3</update_to><platform_fid>3</platform_fid>"
                             "<net_protocol_version>4</net_protocol_version>";
    LocalResVersionInfo info;
    ASSERT_TRUE(
        getResVersionFromXML(writeXml("l1.xml", "<l>" + base + "<has_copy_res>Yes</has_copy_res></l>").c_str(), &info));
    // "Yes" with a capital is accepted, while "maybe" makes the whole file fail instead of
    // counting as no.
    EXPECT_TRUE(info.m_hasCopyRes);
    EXPECT_EQ("1.2", info.m_localResVersion);  // from local_path_res_version
    EXPECT_FALSE(getResVersionFromXML(
        writeXml("l2.xml", "<l>" + base + "<has_copy_res>maybe</has_copy_res></l>").c_str(), &info));
    // Starts at -1 so that a written result can be told from an untouched one.
    int version = -1;
    EXPECT_TRUE(getAppVersionFromXML(writeXml("a1.xml", "<a><app_local_version> 12 </app_local_version></a>").c_str(),
                                     &version));
    EXPECT_EQ(12, version);
    EXPECT_FALSE(getAppVersionFromXML(writeXml("a2.xml", "<a><app_local_version>12a</app_local_version></a>").c_str(),
                                      &version));
    // "12a" gives neither 12 nor the value left from the call before: a refused number resets the
    // output to 0.
    EXPECT_EQ(0, version);
    EXPECT_FALSE(getAppVersionFromXML(testsupport::testPath("none.xml").c_str(), &version));
}

TEST(UpdateToolTest, ElementsAreRewrittenThroughABackupAndATemporaryFile)
{
    const std::string path = writeXml("w.xml", "<l><a>1</a><b>2</b><empty/></l>");
    // With the last argument false, an unknown element is skipped and the call still succeeds;
    // with true, as below, it is added.
    EXPECT_TRUE(updateToXML(path.c_str(), {{"a", "9"}, {"missing", "x"}}, false));
    std::string text = testsupport::readFile(path);
    EXPECT_NE(std::string::npos, text.find("<a>9</a>"));
    EXPECT_EQ(std::string::npos, text.find("missing"));
    EXPECT_TRUE(updateToXML(path.c_str(), {{"missing", "x"}, {"empty", "y"}}, true));
    text = testsupport::readFile(path);
    EXPECT_NE(std::string::npos, text.find("<missing>x</missing>"));
    EXPECT_NE(std::string::npos, text.find("<empty>y</empty>"));
    // After a successful write neither helper file may stay beside the original.
    EXPECT_FALSE(exists(path + ".back"));
    EXPECT_FALSE(exists(path + ".tmp"));
    // An empty list counts as failure, and so does a file that does not exist, even when elements
    // may be added.
    EXPECT_FALSE(updateToXML(path.c_str(), {}, true));
    EXPECT_FALSE(updateToXML(testsupport::testPath("gone.xml").c_str(), {{"a", "1"}}, true));
}

// A number in the package format: decimal digits filled up with zero bytes to 32. The value 22
// becomes "22" and 30 zero bytes.
std::string field(size_t value)
{
    std::string text = std::to_string(value);
    text.resize(32, '\0');
    return text;
}

// Lays out one package entry: four 32-byte sizes, then path, name, digest and data without
// separators. For "Release_Res/a/", "one.txt" and "1", with a 32-character digest, that is 128 +
// 14 + 7 + 32 + 1 = 182 bytes. Passing a digest lets a test store a wrong one; an empty one is
// computed from the data.
std::string entry(const std::string& path, const std::string& name, const std::string& data, std::string md5 = "")
{
    if (md5.empty())
        md5 = MD5_2(data).toString();
    return field(path.size()) + field(name.size()) + field(md5.size()) + field(data.size()) + path + name + md5 + data;
}

// Keeps the reported states in order, so a test can check how often and in which sequence they
// came; the message arguments are ignored.
struct Recorder : UnpackReporter {
    std::vector<UnpackState> states;
    std::vector<std::string> files;
    void curState(UnpackState state, const char*, ...) override { states.push_back(state); }
    void curProgress(const char* name, int, int, int) override { files.push_back(name); }
};

TEST(UpdateToolTest, TheUnpackerChecksDigestsAndKeepsEntriesBelowItsFolder)
{
    const std::string dest = testsupport::freshDir("unpack");
    const std::string bundle = testsupport::testPath("b.pak");
    // The middle entry's digest keeps its length and differs only in the last character, so the
    // sizes stay right and just the comparison can fail.
    testsupport::writeFile(
        bundle, entry("Release_Res/a/", "one.txt", "1") +
                    entry("Release_Res/a/", "up.txt", "2", MD5_2(std::string("2")).toString().substr(0, 31) + "X") +
                    entry("Release_Res\\b\\", "two.txt", "22"));
    Recorder r;
    int count = 0;
    // Returns the entries written, 2, while count receives the entries met, 3.
    EXPECT_EQ(2, unpackResPkg(bundle.c_str(), dest.c_str(), true, &count, &r, "Release_Res"));
    EXPECT_EQ(3, count);
    // The single wrong digest leads to three reports, and the entry behind it is still unpacked.
    EXPECT_EQ((std::vector<UnpackState>{UNPACK_MD5_ERROR, UNPACK_MD5_ERROR, UNPACK_MD5_ERROR}), r.states);
    // Backslashes in a stored path are taken as folder separators.
    EXPECT_EQ("22", testsupport::readFile(dest + "/Release_Res/b/two.txt"));
    Recorder plain;
    // With the digest check off, the same bundle counts all three entries, the wrong digest
    // included.
    EXPECT_EQ(3, unpackResPkg(bundle.c_str(), dest.c_str(), false, &count, &plain, nullptr));

    const std::string outside = testsupport::freshDir("outside");
    // A link below the target folder that leads out of it: the entry's path looks harmless as
    // text, so only a look at the real folders can refuse it.
    updatetest::fs::create_directory_symlink(outside, dest + "/Release_Res/link");
    // One entry per way out: an absolute path, ".." in the path, ".." in the name, a first folder
    // other than Release_Res, and the link.
    for (const auto& bad : {entry("/abs/", "x.txt", "x"), entry("Release_Res/../../", "x.txt", "x"),
                            entry("Release_Res/", "../x.txt", "x"), entry("Other/", "x.txt", "x"),
                            entry("Release_Res/link/", "x.txt", "x")}) {
        testsupport::writeFile(bundle, bad);
        Recorder refused;
        EXPECT_EQ(0, unpackResPkg(bundle.c_str(), dest.c_str(), true, &count, &refused, "Release_Res"));
    }
    EXPECT_TRUE(updatetest::fs::is_empty(outside));
    EXPECT_FALSE(exists(dest + "/Other"));

    // One whole entry followed by 40 bytes, too few for the 128 bytes of sizes. The first entry
    // still counts and the rest is an I/O error.
    testsupport::writeFile(bundle, entry("Release_Res/a/", "one.txt", "1") + std::string(40, '7'));
    Recorder cut;
    EXPECT_EQ(1, unpackResPkg(bundle.c_str(), dest.c_str(), true, &count, &cut, nullptr));
    EXPECT_EQ(std::vector<UnpackState>{UNPACK_IO_ERROR}, cut.states);
    // No unpacking is running any more, so there is nothing to stop and the answer is false.
    EXPECT_FALSE(terminateUnpacking());
}

TEST(UpdateToolTest, ARunningUnpackStopsAfterItsCurrentEntryWhenAsked)
{
    const std::string dest = testsupport::freshDir("stop");
    const std::string bundle = testsupport::testPath("many.pak");
    std::string bytes;
    // 400 files of 20000 bytes, about 8 MB, keep the worker busy long enough for the stop request
    // to arrive in the middle.
    for (int i = 0; i < 400; ++i)
        bytes += entry("R/", "f" + std::to_string(i) + ".txt", std::string(20000, 'a' + i % 26));
    testsupport::writeFile(bundle, bytes);
    std::atomic<int> unpacked{-1};
    std::thread worker([&] { unpacked = unpackResPkg(bundle.c_str(), dest.c_str(), true, nullptr, nullptr, nullptr); });
    // Asked again and again because the request is refused until the worker has really begun
    // unpacking.
    ASSERT_TRUE(updatetest::waitFor([] { return terminateUnpacking(); }));
    worker.join();
    EXPECT_GE(unpacked.load(), 0);
    // Fewer than 400 shows that the stop took effect; the exact number depends on timing.
    EXPECT_LT(unpacked.load(), 400);
}

// ---- the context -----------------------------------------------------------------------------

class ContextTest : public ::testing::Test {
protected:
    // Built anew for each test. The empty first argument leaves the application's version file as
    // a bare name, while the remote file is placed under the last folder, tmp.
    Context context{"", testsupport::testPath("res"), testsupport::testPath("doc"), testsupport::testPath("tmp")};
};

TEST_F(ContextTest, PathsProgressErrorsAndTheStopRequest)
{
    EXPECT_EQ(testsupport::testPath("tmp") + "/ResourceVersion.xml", context.m_remoteVersionFile);
    EXPECT_EQ("localVersion.xml", context.m_appLocalVersionFile);
    EXPECT_TRUE(updatetest::fs::is_directory(testsupport::testPath("doc")));
    // Progress is held between 0 and 100: -5 reads as 0 and 250 as 100.
    context.setCurProgress(-5);
    EXPECT_EQ(0, context.getCurProgress());
    context.setCurProgress(250);
    EXPECT_EQ(100, context.getCurProgress());
    // The 3000 characters are cut to 1019 and a newline is added, 1020 in all. A text that already
    // ends in a newline, as below, gets no second one.
    context.setErrorCode(ERROR_DOWNLOAD, "%s", std::string(3000, 'e').c_str());
    std::string text;
    EXPECT_EQ(ERROR_DOWNLOAD, context.getErrorCode(&text));
    EXPECT_EQ(1020u, text.size());  // 1019 characters and the newline
    context.setErrorCode(ERROR_NONE, "line\n");
    EXPECT_EQ(ERROR_NONE, context.getErrorCode(&text));
    EXPECT_EQ("line\n", text);
    EXPECT_FALSE(context.downloadingTerminated());
    context.terminateDownloading();
    // Reading the stop request uses it up, so the second call is false again; a caller must act on
    // the first true.
    EXPECT_TRUE(context.downloadingTerminated());
    EXPECT_FALSE(context.downloadingTerminated());
}

TEST_F(ContextTest, WhatNeedsAResourceUpdateAndWhichBaseIsFound)
{
    auto setLocal = [&](const char* version, const char* updateTo) {
        context.m_localInfo.m_localResVersion = version;
        context.m_localInfo.m_updateTo = updateTo;
    };
    // These three values stand for having no resources yet, so an update is needed even though the
    // remote file lists no patch.
    for (const char* none : {"NO", "", "0.0"}) {
        setLocal(none, none);
        EXPECT_TRUE(context.needUpdateRes()) << none;
    }
    VersionPatch toLast;
    toLast.m_fromVersion = "1.2";
    // A patch to "Last" does not count as an update for 1.2, but the same patch leading to "1.3"
    // does.
    toLast.m_toVersion = "Last";
    context.m_remoteInfo.m_patches = {toLast};
    setLocal("1.2", "1.3");
    EXPECT_FALSE(context.needUpdateRes());
    context.m_remoteInfo.m_patches[0].m_toVersion = "1.3";
    EXPECT_TRUE(context.needUpdateRes());
    // Already at the target version, and no patch starts from 1.3.
    setLocal("1.3", "1.3");
    EXPECT_FALSE(context.needUpdateRes());

    EXPECT_EQ(nullptr, context.findBase("0.0"));
    VersionPatch one, two;
    one.m_fromVersion = "1.0";
    two.m_fromVersion = "2.0";
    context.m_remoteInfo.m_bases = {one, two};
    // "0.0" takes the first base of the list. Any base matching by its own version, as "2.0" here,
    // is found only after the purpose is set to PURPOSE_BASE_BY_VERSION.
    EXPECT_EQ("1.0", context.findBase("0.0")->m_fromVersion);
    EXPECT_EQ(nullptr, context.findBase("2.0"));
    context.setUserPurpose(PURPOSE_BASE_BY_VERSION);
    EXPECT_EQ("2.0", context.findBase("2.0")->m_fromVersion);
}

TEST_F(ContextTest, TheConfirmationHandshake)
{
    EXPECT_EQ(CONFIRM_NO_ANSWER, context.waitConfirm(CONFIRM_START_UPDATE));  // no handler: at once
    EXPECT_FALSE(context.setConfirmValue(CONFIRM_ACCEPT));                    // nobody waits: dropped
    std::atomic<int> asked{0};
    // The delegate holds a pointer to this object, so it has to live until the waiting thread has
    // been joined.
    struct Handler {
        std::atomic<int>* asked;
        void onQuestion(ConfirmType type) { *asked = type; }
    } handler{&asked};
    context.setNeedConfirmCallback(fastdelegate::FastDelegate1<ConfirmType, void>(&handler, &Handler::onQuestion));
    // A value that is none of the expected answers, so a wait that never returned one would show.
    std::atomic<int> answer{-9};
    // waitConfirm() blocks once a handler is set, so it needs a thread of its own while the test
    // gives the answer.
    std::thread step([&] { answer = context.waitConfirm(CONFIRM_INSTALL_APP); });
    // The wait is marked before the question is put, so that an answer given from the
    // handler itself counts: the question is what to wait for.
    ASSERT_TRUE(updatetest::waitFor([&] { return asked.load() == CONFIRM_INSTALL_APP; }));
    EXPECT_TRUE(context.isWaitingConfirm());
    // Accepted this time, unlike the earlier call, because a step is waiting for it.
    EXPECT_TRUE(context.setConfirmValue(CONFIRM_REFUSE));
    step.join();
    EXPECT_EQ(CONFIRM_REFUSE, answer.load());
    EXPECT_FALSE(context.isWaitingConfirm());
}

TEST_F(ContextTest, TheDownloadSpeedIsSampledEveryTenthOfASecond)
{
    // A negative size records nothing: the speed stays at -1, meaning no sample yet, and the byte
    // count is 0.
    context.updateDownloadSize(-1, 5000);
    int recent = 7;
    EXPECT_EQ(-1.f, context.getDownloadSpeed(&recent));
    EXPECT_EQ(0, recent);
    context.updateDownloadSize(100, 0);  // records the time only
    EXPECT_EQ(-1.f, context.getDownloadSpeed(nullptr));
    context.updateDownloadSize(300, 0);  // within 100 ms: the byte count only
    EXPECT_EQ(-1.f, context.getDownloadSpeed(&recent));
    // The count reads 300, not 400: the first call set the time and did not add its 100.
    EXPECT_EQ(300, recent);
    const int64_t start = Misc::getGlobalTimeMS();
    // Waits a little past the 100 ms interval, so that the next call closes the sample.
    ASSERT_TRUE(updatetest::waitFor([&] { return Misc::getGlobalTimeMS() - start > 110; }));
    context.updateDownloadSize(2348, 0);
    // Only the sign is checked, as the speed depends on the time really passed; the byte count
    // starts over at 0.
    EXPECT_GT(context.getDownloadSpeed(&recent), 0.f);
    EXPECT_EQ(0, recent);
}

}  // namespace
