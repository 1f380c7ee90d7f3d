// The version files: the readers on good and bad input, the rewrite of one
// element, the version comparison and the update decisions.
#include <gtest/gtest.h>

#include "UpdateTestSupport.h"

using namespace updatetest;

namespace {

// Gives each test a new process object from makeProcess() and a documents folder that exists, so
// versions, lists and settings a test puts into the process directly do not reach the next one.
class VersionFileTest : public UpdateFixture {
protected:
    void SetUp() override
    {
        // The base part runs first, because the documents path and makeProcess() used below are
        // not set up in this class.
        UpdateFixture::SetUp();
        process = makeProcess();
        fs::create_directories(documents);
    }
    // Wraps the body in the root element, writes it over the last remote.xml and returns the
    // reader's code. The same process reads every body within one test, so state from an earlier
    // read is still there when the next one starts.
    int readRemote(const std::string& body)
    {
        const std::string path = documents + "remote.xml";
        testsupport::writeFile(path, "<ResourceVersion>" + body + "</ResourceVersion>");
        return process->paraVersionXml(path);
    }
    CupdateProcess* process = nullptr;
};

// The children of one update step. The checks below expect the file name "a.pak", the last part of
// the PatchFile address, and the size 77 as a number.
const std::string kStep =
    "<FromVersion>1.0</FromVersion><ToVersion>1.1</ToVersion><PatchFile>http://h/p/a.pak</PatchFile>"
    "<PatchFileMD5>0123</PatchFileMD5><FileSize>77</FileSize>";
// What a complete file needs after its steps: login server, protocol version and notice texts. The
// title is written with braces, and the reader is expected to give "{b}T{/b}" back as "<b>T</b>".
const std::string kTail =
    "<loginSever><login_Ip>10.0.0.1</login_Ip><login_Port>4321</login_Port></loginSever>"
    "<net_protocol_version>3</net_protocol_version><game_notice_title>{b}T{/b}</game_notice_title>"
    "<game_notice_message>M</game_notice_message>";
// A complete test block. It must end in "</test_tag>", which is 11 characters long: several tests
// cut off the last 11 to put more children inside the block and then close it again.
const std::string kTest =
    "<test_tag><login_Ip>t</login_Ip><login_Port>1</login_Port><get_client_ip_server_ip>no</get_client_ip_server_ip>"
    "<get_client_ip_server_port>2</get_client_ip_server_port><test_size>3</test_size></test_tag>";
// The second element is empty on purpose: it has to be present, but needs no text. Leaving it out
// gives -2 in the table below.
const std::string kHead = "<PatchFilePos>p</PatchFilePos><PatchFilePath></PatchFilePath>";

// The codes tell how far the reader came: -1 for a file that cannot be read or parsed, -2 for a
// missing head element, -3 for a login or test block that is absent as a whole, and -4 for a block
// that is there but incomplete.
TEST_F(VersionFileTest, TheRemoteFileIsReadInFullAndEachMissingPieceHasItsCode)
{
    ASSERT_EQ(0, readRemote(kHead + "<VersionPatch>" + kStep + "</VersionPatch>" + kTail + kTest));
    // An assertion that ends the test, since front() on an empty list is undefined.
    ASSERT_EQ(1u, process->m_patchList.size());
    const _tagUpdateInfo& step = *process->m_patchList.front();
    EXPECT_EQ("a.pak", step.fileName);
    EXPECT_EQ(77, step.fileSize);
    EXPECT_EQ("10.0.0.1", process->get_login_ip());
    EXPECT_EQ(4321, process->get_login_port());
    EXPECT_EQ("<b>T</b>", process->getGameNoticeTitle());
    EXPECT_EQ(std::vector<std::string>{""}, process->getNoticeList());  // no notice: one empty text

    // The rows mostly take one piece away from a complete file. Two rows expect 0: a step with a
    // second, empty FileSize, and a VersionBase inside the test block whose elements are all
    // present but empty.
    const struct {
        std::string body;
        int code;
    } cases[] = {
        {"", -2},
        {"<PatchFilePos>p</PatchFilePos>" + kTail + kTest, -2},
        {kHead + "<VersionPatch><FromVersion>1.0</FromVersion></VersionPatch>" + kTail + kTest, -4},
        {kHead + "<VersionPatch>" + kStep + "<FileSize/></VersionPatch>" + kTail + kTest, 0},
        {kHead + "<VersionBase>" + kStep + "<mapFile/></VersionBase>" + kTail + kTest, -4},
        {kHead + kTest, -3},
        {kHead + "<loginSever><login_Ip>x</login_Ip></loginSever>" + kTest, -4},
        {kHead + kTail, -3},
        {kHead + kTail + "<notice/>" + kTest, -4},
        {kHead + kTail + "<test_tag><login_Ip>t</login_Ip></test_tag>", -4},
        {kHead + kTail + kTest.substr(0, kTest.size() - 11) +
             "<VersionBase><FromVersion/><ToVersion/><PatchFile/>"
             "<PatchFileMD5/><FileSize/><mapFile/></VersionBase>"
             "</test_tag>",
         0},
    };
    // The body is printed on failure, as all rows share this one check.
    for (const auto& c : cases)
        EXPECT_EQ(c.code, readRemote(c.body)) << c.body;
    // Three ways to have no document: an empty path, a file that does not exist, and tags that do
    // not match. All give -1.
    EXPECT_EQ(-1, process->paraVersionXml(""));
    EXPECT_EQ(-1, process->paraVersionXml(documents + "missing.xml"));
    testsupport::writeFile(documents + "bad.xml", "<a><b></a>");
    EXPECT_EQ(-1, process->paraVersionXml(documents + "bad.xml"));
}

// Reads one body twice with the same process. A reader that only appended would pass the first
// round and show 2 entries in the second.
TEST_F(VersionFileTest, ASecondReadReplacesTheListsInsteadOfAddingToThem)
{
    // Cutting the closing tag puts the address list and the step inside the test block, so the
    // step counts for m_testPatchList and not for m_patchList.
    const std::string test = kTest.substr(0, kTest.size() - 11) +
                             "<legal_client_ip_list><legal_client_ip>1.2.3.4</legal_client_ip><legal_client_ip/>"
                             "</legal_client_ip_list><VersionPatch>" +
                             kStep + "</VersionPatch></test_tag>";
    // One of the two notices has an empty message. Only the other is expected in the list, just as
    // the empty legal_client_ip adds no entry.
    const std::string body = kHead + "<VersionPatch>" + kStep + "</VersionPatch>" + kTail +
                             "<notice><message>{i}one{/i}</message></notice><notice><message/></notice>" + test;
    for (int read = 0; read < 2; ++read) {
        ASSERT_EQ(0, readRemote(body));
        EXPECT_EQ(1u, process->m_patchList.size());
        EXPECT_EQ(1u, process->m_testPatchList.size());
        EXPECT_EQ(1u, process->m_legalClientIpList.size());
        EXPECT_EQ(std::vector<std::string>{"<i>one</i>"}, process->getNoticeList());
    }
    EXPECT_TRUE(process->isLegalIp("1.2.3.4"));
    // The empty address stands in the file, yet it must not let a caller without an address pass.
    EXPECT_FALSE(process->isLegalIp(""));
}

// Covers the local files both ways: reading the elements into the process, and writing single
// elements back while the rest of the file stays readable.
TEST_F(VersionFileTest, TheLocalFilesAreReadAndRewrittenElementByElement)
{
    const std::string path = documents + "localVersion.xml";
    const std::string full =
        "<v><local_base_res_version>no</local_base_res_version><local_path_res_version>1.0.3</local_path_res_version>"
        "<local_res_path>Release_Res</local_res_path><version_url>http://h/v.xml</version_url>"
        "<update_to>1.0.9</update_to><has_copy_res>no</has_copy_res></v>";
    testsupport::writeFile(path, full);
    ASSERT_EQ(0, process->getLocalResVersion(path));
    EXPECT_EQ("1.0.3", process->m_localPatchResVersion);
    EXPECT_EQ("Release_Res", process->getDestRelativePath());
    EXPECT_TRUE(process->m_updateToNextBaseRes);  // "no" base: the next flow fetches one

    // The rewrites all run before the first check, so the checks also show that a later rewrite
    // keeps the element an earlier one wrote.
    process->m_localPatchResVersion = "1.0.4";
    process->updateLocalVersion("local_path_res_version", "1.0.4");
    process->updateLocalVersion2();
    process->change_tag_update_to("2.0");
    EXPECT_EQ("1.0.4", localElement("local_path_res_version"));
    EXPECT_EQ("yes", localElement("has_copy_res"));
    EXPECT_EQ("2.0", localElement("update_to"));
    EXPECT_EQ("yes", process->getHasCopyRes());
    EXPECT_EQ("1.0.9", process->m_updateTo);  // the memory copy stays
    // No temporary file may stay beside the real one once the rewrites are done.
    EXPECT_FALSE(fs::exists(path + ".tmp"));

    // A document that parses but lacks elements gives -2, while the empty file further down gives
    // -1.
    testsupport::writeFile(path, "<v><local_base_res_version>1.0</local_base_res_version></v>");
    EXPECT_EQ(-2, process->getLocalResVersion(path));
    // Another error is set first, so that the local file error found afterwards can only come from
    // the failed read.
    process->setUpdateError(UPDATE_ERROR_DOWNLOAD);
    testsupport::writeFile(path, "");
    EXPECT_EQ(-1, process->getLocalResVersion(path));
    EXPECT_EQ(UPDATE_ERROR_LOCAL_FILE, process->getUpdateError());
    EXPECT_EQ(-1, process->getLocalAppVersion(documents + "none.xml"));
    testsupport::writeFile(documents + "app.xml", "<a><app_local_version>12</app_local_version></a>");
    EXPECT_EQ(0, process->getLocalAppVersion(documents + "app.xml"));
    EXPECT_EQ("12", process->get_local_app_version());
}

// The result is 1 when the first version is newer and 2 otherwise, equal versions included. It is
// no symmetric order: "1.2" and "1.2.0" give 2 both ways round.
TEST(VersionCompareTest, OneMeaningOfVersionOrder)
{
    // Parts are compared as numbers, so in the first row 10 beats 9 although "9" sorts after "10"
    // as text. A missing part or one that is no number ranks like 0, and a part too long for an
    // integer still counts as the larger one.
    const struct {
        const char* a;
        const char* b;
        int result;
    } cases[] = {
        {"1.2.10", "1.2.9", 1},
        {"1.2.9", "1.2.10", 2},
        {"1.2", "1.2.0", 2},
        {"1.2.0", "1.2", 2},
        {"2", "1", 2},  // a text without a dot holds no number
        {"1", "2", 2},
        {"1.a", "1.0", 2},
        {"1.0", "1.a", 2},
        {"1.0.1", "1.0", 1},
        {"1.2.3.4.5.6.7", "1.2.3.4.5.6.8", 2},  // only six numbers count
        {"1.2.3.4.5.6.8", "1.2.3.4.5.6.7", 2},
        {"1.2.3.4.5.7", "1.2.3.4.5.6.9", 1},
        {"no", "1.0", 2},
        {"1.0", "no", 1},
        {"3.0", "3.0", 2},
        {"2.", "1.9", 1},
        {"99999999999999999999.1", "1.1", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, CupdateProcess::compareVersion(c.a, c.b)) << c.a << " vs " << c.b;
}

// Walks one process through a chain of states. Each check builds on the members set before it, so
// the order of the lines matters.
TEST_F(VersionFileTest, WhatNeedsAnUpdate)
{
    // Makes a step with just its two versions; the list takes over ownership.
    auto step = [&](const char* from, const char* to) {
        auto s = std::make_unique<_tagUpdateInfo>();
        s->from = from;
        s->to = to;
        return s;
    };
    process->m_localBaseResVersion = "1.0";
    process->m_localPatchResVersion = "1.0.3";
    // A step that leads to "Last" marks the end of the chain and is no update, although it starts
    // at the local version. The real step added next turns the answer to true.
    process->m_patchList.push_back(step("1.0.3", "Last"));
    EXPECT_FALSE(process->isUpdate());
    process->m_patchList.push_back(step("1.0.3", "1.0.4"));
    EXPECT_TRUE(process->isUpdate());
    process->m_updateTo = "1.0.3";
    EXPECT_TRUE(process->isUpdate()) << "update_to is compared with the base, not the patch version";
    process->m_updateTo = "1.0";
    EXPECT_FALSE(process->isUpdate()) << "the base is the update_to version";
    // A patch version of "no" asks for an update even though update_to still equals the base,
    // which gave false just before.
    process->m_localPatchResVersion = "no";
    EXPECT_TRUE(process->isUpdate());

    process->m_localAppVersion = "12";
    process->m_lastAppVersion = "9";
    EXPECT_FALSE(process->isUpdateApp());  // numbers, not texts
    process->m_lastAppVersion = "13";
    EXPECT_TRUE(process->isUpdateApp());

    // The exact match stands second in the list, so the search must not stop at the first entry.
    process->m_baseList.push_back(step("2.0", "3.0"));
    process->m_baseList.push_back(step("no", "2.0"));
    EXPECT_EQ("no", process->findUpdateInfoFromBase("no")->from);
    EXPECT_EQ("2.0", process->findUpdateInfoFromBase("2.0")->from);
    EXPECT_EQ(nullptr, process->findUpdateInfoFromBase("1.0"));
    // With no step from "no" left, the search for "no" falls back to the step from 1.0, again not
    // the first entry. A real version without a match, as above, gives null.
    process->m_baseList.clear();
    process->m_baseList.push_back(step("2.0", "3.0"));
    process->m_baseList.push_back(step("1.0", "2.0"));
    EXPECT_EQ("1.0", process->findUpdateInfoFromBase("no")->from);
}

// The user entry "12:true" carries the local app version set here, and "bob" is named nowhere in
// the file. The two reads differ in the address server: with "no" the user is refused, with an
// address he is accepted.
TEST_F(VersionFileTest, TestUsersAndMachines)
{
    process->m_localAppVersion = "12";
    ASSERT_EQ(0, readRemote(kHead + kTail + kTest.substr(0, kTest.size() - 11) +
                            "<legal_client_user_list><legal_client_user>12:true</legal_client_user>"
                            "</legal_client_user_list></test_tag>"));
    EXPECT_FALSE(process->isTestUser("bob"));  // the address server reads "no"
    // The angle brackets in the pattern limit the replacement to an element whose whole text is
    // "no".
    ASSERT_EQ(0, readRemote(kHead + kTail + replaceAll(kTest.substr(0, kTest.size() - 11), ">no<", ">10.1.1.1<") +
                            "<legal_client_user_list><legal_client_user>12:true</legal_client_user>"
                            "</legal_client_user_list><legal_client_machine_list><legal_client_machine>imei-1"
                            "</legal_client_machine></legal_client_machine_list></test_tag>"));
    EXPECT_TRUE(process->isTestUser("bob"));
    EXPECT_TRUE(process->isTestMachine("imei-1"));
    EXPECT_FALSE(process->isTestMachine("imei-2"));
}

// The copy percentage is capped at 100 but has no lower bound, so -5 comes back unchanged.
TEST_F(VersionFileTest, PercentagesAndSmallAccessors)
{
    process->set_copy_file_percent(250);
    EXPECT_EQ(100, process->get_copy_file_percent());
    process->set_copy_file_percent(-5);
    EXPECT_EQ(-5, process->get_copy_file_percent());
    process->setDownLoadPercentage(17);
    // With a total size of 0 there is nothing to divide by, and the percentage set directly is
    // returned. Once a size is known the bytes decide: 1500000 of 3000000 gives 50, not 17.
    process->setUpdateFileSize(0);
    EXPECT_EQ(17, process->getDownLoadPercentage());
    process->setUpdateFileSize(3000000);
    process->setDownloadedUpdateFileSize(1500000);
    EXPECT_EQ(50, process->getDownLoadPercentage());
    process->setInsatllPercentage(42);
    EXPECT_EQ(42, process->getInstallPercentage());
    process->setFailTag(2);
    process->setUpdateError(UPDATE_ERROR_DOWNLOAD);
    // Setting the same tag again must keep the error recorded in between.
    process->setFailTag(2);
    EXPECT_EQ(UPDATE_ERROR_DOWNLOAD, process->getUpdateError());
    EXPECT_EQ(2, process->getScreenError());
    std::string text = "a\\b\\c";
    CupdateProcess::replace_str(text, '\\', '/');
    EXPECT_EQ("a/b/c", text);
    // A replacement of 0 is ignored; writing it would put a zero byte inside the text.
    CupdateProcess::replace_str(text, '/', 0);
    EXPECT_EQ("a/b/c", text);
}

}  // namespace
