// File maps and the downloads by byte range: the check of one map, the
// repair workers and the ranged download of one large file.
#include <gtest/gtest.h>

#include "UpdateTestSupport.h"
#include "common/util/MD5_2.h"

using namespace updatetest;

namespace {

// Builds file maps and package files by hand and runs the update process on them, from one check
// of a map to the repair and ranged downloads that follow. A map is a run of records; checking it
// puts each file that needs fetching on the process's queue, and downloadfiles then asks the
// loopback server for just those bytes of the package. The ranged download is tested apart from
// the maps: it writes numbered part files and a state file, then joins the parts. Results are read
// from the queue, the documents folder and the server's request log, which shows the exact byte
// ranges asked for.
std::string field(long value)
{
    std::string text = std::to_string(value);
    // The padding makes each number exactly ten bytes wide. A ten-digit value such as 4294967306
    // fills the field and leaves no NUL behind it, and a longer one would lose its last digits.
    text.resize(10, '\0');
    return text;
}

// The fixed head is six fields of ten bytes, 60 in all, followed by the three texts without
// separators. The text lengths are taken from the strings and so agree with them, while begin, end
// and size are free, which lets a test make a record that contradicts itself.
std::string record(long begin, long end, const std::string& path, const std::string& name, const std::string& md5,
                   long size)
{
    return field(begin) + field(end) + field(static_cast<long>(path.size())) + field(static_cast<long>(name.size())) +
           field(static_cast<long>(md5.size())) + field(size) + path + name + md5;
}

class FileMapTest : public UpdateFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the folder paths and makeProcess used below come
        // from it.
        UpdateFixture::SetUp();
        served = testsupport::freshDir("served");
        ASSERT_TRUE(server.start(served));
        process = makeProcess();
        process->m_localResPath = "Release_Res";
        fs::create_directories(documents);
    }
    // Writes the map over the previous one and checks it. The result is 0 for a map read to its
    // end, -2 for a malformed one and -1 when the map file cannot be read. The queue is not
    // emptied here, so entries of earlier checks stay in it until clearData.
    int check(const std::string& map)
    {
        testsupport::writeFile(documents + "t.map", map);
        return process->checkResourceByMap(documents + "t.map", server.url("/pkg.pak"));
    }
    size_t queued() const { return process->m_need_download_file_list.size(); }
    std::string served;
    CupdateProcess* process = nullptr;
};

TEST_F(FileMapTest, MissingFilesAlwaysAndChangedOnesInRepairModeAreQueued)
{
    const std::string content = "0123456789";
    const std::string md5 = MD5_2(content).toString();
    const std::string path = "Release_Res/d/";
    // A package entry is a 128-byte head, the three texts and the data: 128 + 14 + 5 + 32 + 10 =
    // 189 bytes. The second record therefore covers 189 to 378.
    const long entry = 128 + static_cast<long>(path.size()) + 5 + 32 + 10;
    const std::string map = record(0, entry, path, "a.txt", md5, 10) + record(entry, 2 * entry, path, "b.txt", md5, 10);
    testsupport::writeFile(documents + "Release_Res/d/a.txt", "0123456789");
    testsupport::writeFile(documents + "Release_Res/d/b.txt", "9876543210");  // same size, other bytes
    ASSERT_EQ(0, check(map));
    // Outside repair mode the altered b.txt passes, as its digest is not held against the map.
    EXPECT_EQ(0u, queued());
    fs::remove(documents + "Release_Res/d/a.txt");
    ASSERT_EQ(0, check(map));
    ASSERT_EQ(1u, queued());
    EXPECT_EQ("a.txt", process->m_need_download_file_list.front()->fileName);
    EXPECT_EQ(documents + "Release_Res/d/", process->m_need_download_file_list.front()->destPath);
    // Without this the entry for a.txt would still be queued and the repair check would end with
    // three entries, not two.
    process->clearData();
    updateGlobal::getInstance()->m_repairMode = true;
    ASSERT_EQ(0, check(map));
    // One is the missing a.txt; the other is b.txt, whose ten bytes have the right size but the
    // wrong digest.
    EXPECT_EQ(2u, queued());
}

TEST_F(FileMapTest, BadMapsEndTheCheck)
{
    // The digest is left empty, so the record is 60 + 14 + 5 = 79 bytes long, and its range of 150
    // bytes fits its data of 3 exactly. The bad records below each depart from this one in a
    // single respect.
    const std::string good = record(0, 128 + 14 + 5 + 0 + 3, "Release_Res/d/", "a.txt", "", 3);
    // The second record stops inside its head, after 30 of 60 bytes. Records are handled as they
    // are read, so the good one before it is already queued when the check fails.
    EXPECT_EQ(-2, check(good + good.substr(0, 30)));
    EXPECT_EQ(1u, queued());  // the record before the cut one (its file is missing)
    // Here the head is whole but only 5 of the 14 path bytes follow.
    EXPECT_EQ(-2, check(good.substr(0, 65)));
    EXPECT_EQ(-2, check(record(0, 9, "Release_Res/d/", "a.txt", "", 3)));        // the entry cannot hold its bytes
    EXPECT_EQ(-2, check(record(0, 128 + 6 + 5 + 3, "/etc/x", "a.txt", "", 3)));  // an absolute folder
    // The range is widened to fit the seven-character name, so the refusal is due to the step to
    // the parent folder alone.
    EXPECT_EQ(-2, check(record(0, 128 + 14 + 7 + 3, "Release_Res/d/", "../a.tx", "", 3)));
    // The path length of 9000 points far past the end of the map, which holds nothing after the
    // head.
    EXPECT_EQ(-2, check(field(0) + field(1) + field(9000) + field(1) + field(1) + field(1)));
    // A size of 2^32 + 10 is no size of 10.
    EXPECT_EQ(-2, check(record(0, 128 + 14 + 5 + 0 + 10, "Release_Res/d/", "a.txt", "", 4294967306L)));
    EXPECT_EQ(-1, process->checkResourceByMap(documents + "none.map", ""));
    // An empty map has no records and is valid; it is not treated like a missing one.
    EXPECT_EQ(0, check(""));
    // Still the one entry of the first check: none of the later maps added anything.
    EXPECT_EQ(1u, queued());
}

TEST_F(FileMapTest, ARepairRecordFetchesOnlyItsFilesDataOutOfThePackage)
{
    std::string package(2000, '\0');
    // The letters repeat every 23 bytes, so data taken from a slightly wrong offset differs from
    // what is expected.
    for (size_t i = 0; i < package.size(); ++i)
        package[i] = static_cast<char>('a' + i % 23);
    testsupport::writeFile(served + "/pkg.pak", package);
    auto rec = std::make_unique<_tagFileInfo2>();
    rec->begin = 1000;
    rec->end = 2000;
    rec->relPath = "Release_Re";  // 10 characters: the texts count, not the folder
    rec->fileName = "abcdefghijklmnop.txt";
    // The data starts after the head and the texts: 1000 + 128 + 10 + 20 + 32 = 1190. With the end
    // at 2000 that leaves 810 bytes.
    rec->md5 = MD5_2(package.substr(1190, 810)).toString();
    rec->destPath = documents + "Release_Res/x/";
    rec->packageUrl = server.url("/pkg.pak");
    ASSERT_EQ(32u, rec->md5.size());
    // The damaged file already lies at the destination and has to be replaced, not kept or
    // appended to.
    testsupport::writeFile(documents + "Release_Res/x/abcdefghijklmnop.txt", "damaged");
    // The queue takes ownership, so rec must not be used after this line.
    process->m_need_download_file_list.push_back(std::move(rec));
    EXPECT_EQ(0, process->downloadfiles());
    EXPECT_TRUE(process->is_need_download_file_list_ok);
    EXPECT_EQ(package.substr(1190, 810), resFile("x/abcdefghijklmnop.txt"));
    // HTTP ranges include their last byte, so the exclusive end 2000 becomes 1999.
    EXPECT_NE(std::string::npos, server.log().find("/pkg.pak bytes=1190-1999"));
    EXPECT_EQ(810, process->gethaveDownload());
}

TEST_F(FileMapTest, ARepairRecordWhoseBytesDoNotMatchItsDigestFails)
{
    testsupport::writeFile(served + "/pkg.pak", std::string(500, 'z'));
    auto rec = std::make_unique<_tagFileInfo2>();
    rec->begin = 0;
    // The data would be bytes 179 to 188 of the package, ten times 'z', which cannot have the
    // digest set below.
    rec->end = 128 + 14 + 5 + 32 + 10;
    rec->relPath = "Release_Res/d/";
    rec->fileName = "a.txt";
    rec->md5 = std::string(32, '1');
    rec->destPath = documents + "Release_Res/d/";
    rec->packageUrl = server.url("/pkg.pak");
    process->m_need_download_file_list.push_back(std::move(rec));
    // The return value is 0 for a failed repair as well; only the flag tells whether the queue was
    // completed.
    EXPECT_EQ(0, process->downloadfiles());
    EXPECT_FALSE(process->is_need_download_file_list_ok);
    EXPECT_FALSE(fs::exists(documents + "Release_Res/d/a.txt"));
}

// The expected size of a repair is the data of the whole queue, while a
// range starts at an offset into its package: with one missing file, the
// package's first entry, the two figures meet (128 + 51 = 179).
TEST_F(FileMapTest, ARepairRangeStartingAtTheQueuesTotalIsStillFetched)
{
    const std::string path = "Release_Res/d/";
    const std::string name = "a.txt";
    std::string data(179, '\0');
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>('A' + i % 26);
    const std::string md5 = MD5_2(data).toString();
    ASSERT_EQ(51u, path.size() + name.size() + md5.size());
    // The entry is 128 + 51 + 179 = 358 bytes, with its data at 179 to 357. The filler added
    // behind it in the package would show up in the file if the range ran too far.
    const std::string entry = std::string(128, 'h') + path + name + md5 + data;
    testsupport::writeFile(served + "/pkg.pak", entry + std::string(40, 'n'));
    const std::string map = record(0, static_cast<long>(entry.size()), path, name, md5, 179);
    testsupport::writeFile(documents + "t.map", map);
    auto base = std::make_unique<_tagUpdateInfo>();
    base->from = "no";
    base->to = "1.0";
    base->mapFileName = "t.map";
    // The digest is that of the map just written to the documents folder under the name given
    // above.
    base->mapFileMd5 = MD5_2(map).toString();
    base->fileUrl = server.url("/pkg.pak");
    process->m_baseList.push_back(std::move(base));
    process->m_localBaseResVersion = "1.0";

    // This one call checks the map, queues the missing file and fetches it; the file is in place
    // when it returns.
    EXPECT_EQ(0, process->checkMap());
    // The total equals the range's first offset. Taking the offset for the bytes already fetched
    // would make the repair look finished before it began.
    EXPECT_EQ(179, process->getAllDownload());
    EXPECT_TRUE(process->is_need_download_file_list_ok);
    EXPECT_EQ(data, resFile("d/a.txt"));
    EXPECT_EQ(1u, requestsFor(server.log(), "/pkg.pak").size());
    EXPECT_NE(std::string::npos, server.log().find("/pkg.pak bytes=179-357"));
}

// The second term shifts the pattern every 4096 bytes: byte 0 is 0 and byte 4096 is 1. The whole
// repeats after 1048576 bytes, one less than the step between the five ranges below, so parts
// joined in the wrong order do not match.
std::string patterned(size_t size)
{
    std::string data(size, '\0');
    for (size_t i = 0; i < size; ++i)
        data[i] = static_cast<char>((i * 7 + i / 4096) & 0xff);
    return data;
}

TEST_F(FileMapTest, ALargeFileIsFetchedInFiveRangesAndJoined)
{
    const std::string data = patterned(5242880);
    testsupport::writeFile(served + "/big.bin", data);
    ASSERT_EQ(0, process->downloadbycurlmutil(server.url("/big.bin"), 5242880, documents));
    ASSERT_EQ(5u, process->m_threadNodeList.size());
    // The step is 5242880 / 5 + 1 = 1048577 and both ends of a range are included. The last end is
    // cut to the file size, 5242880.
    const int begins[] = {0, 1048577, 2097154, 3145731, 4194308};
    const int ends[] = {1048576, 2097153, 3145730, 4194307, 5242880};
    int i = 0;
    for (const auto& range : process->m_threadNodeList) {
        EXPECT_EQ(begins[i], range->begin);
        EXPECT_EQ(ends[i], range->end);
        ++i;
    }
    // Comparing inside EXPECT_TRUE keeps a failure from printing megabytes of binary data.
    EXPECT_TRUE(testsupport::readFile(documents + "big.bin") == data);
    // The state file and the parts have to go once they are joined, or a later download of the
    // same name would resume from them.
    EXPECT_FALSE(fs::exists(documents + "big.bin.mt"));
    EXPECT_FALSE(fs::exists(documents + "big.bin0"));
}

// The range files lie in the documents folder, whatever the destination
// folder: the progress adds up their sizes there (the last figure is taken
// during the transfer, before the file's last block reached the disk).
TEST_F(FileMapTest, TheRangedDownloadsProgressCountsThePartFilesWhereTheyAreWritten)
{
    const std::string data = patterned(300000);
    testsupport::writeFile(served + "/part.bin", data);
    ASSERT_EQ(0, process->downloadbycurlmutil(server.url("/part.bin"), 300000, documents + "elsewhere/"));
    EXPECT_TRUE(testsupport::readFile(documents + "part.bin") == data);
    // Only bounds are checked, since the exact figure depends on when it was last taken.
    EXPECT_LT(0, process->gethaveDownload());
    EXPECT_GE(300000, process->gethaveDownload());
}

// The state file of a ranged download of "one.bin" in one range [0, end].
std::string oneRangeState(const std::string& folder, int end, const std::string& url)
{
    std::string state(832, '\0');
    const std::string texts[] = {"0", std::to_string(end), folder, "one.bin0", url};
    // Five NUL-padded texts at fixed offsets: range begin and end take 32 bytes each; folder, part
    // file name and address take 256 each, which gives 832. A text must be shorter than its slot,
    // or it runs into the next one.
    const size_t offsets[] = {0, 32, 64, 320, 576};
    for (int f = 0; f < 5; ++f)
        state.replace(offsets[f], texts[f].size(), texts[f]);
    return state;
}

TEST_F(FileMapTest, AnInterruptedRangedDownloadResumesFromItsStateFile)
{
    const std::string data = patterned(5242879);
    testsupport::writeFile(served + "/one.bin", data);
    // A state file of one range [0, 5242879] and a part file cut at 1000 bytes.
    testsupport::writeFile(documents + "one.bin.mt", oneRangeState(documents, 5242879, server.url("/one.bin")));
    testsupport::writeFile(documents + "one.bin0", data.substr(0, 1000));
    ASSERT_EQ(0, process->downloadbycurlmutil(server.url("/one.bin"), 5242879, documents));
    EXPECT_TRUE(testsupport::readFile(documents + "one.bin") == data);
    // The length of the part is added to the range's begin: 0 + 1000. The end comes from the state
    // file.
    EXPECT_NE(std::string::npos, server.log().find("/one.bin bytes=1000-5242879"));
    EXPECT_EQ(std::string::npos, server.log().find("bytes=0-"));
}

// A part whose file reached the download's expected size is not asked for again.
TEST_F(FileMapTest, APartAtTheExpectedSizeIsCompleteWithoutARequest)
{
    const std::string data = patterned(1000);
    testsupport::writeFile(served + "/one.bin", data);
    testsupport::writeFile(documents + "one.bin.mt", oneRangeState(documents, 1000, server.url("/one.bin")));
    testsupport::writeFile(documents + "one.bin0", data);
    // This figure decides that the part is complete. The range [0, 1000] alone would not, because
    // with both ends included it spans 1001 bytes.
    process->setUpdateFileSize(1000);
    ASSERT_EQ(0, process->downloadbycurlmutil(server.url("/one.bin"), 1000, documents));
    EXPECT_TRUE(testsupport::readFile(documents + "one.bin") == data);
    EXPECT_TRUE(requestsFor(server.log(), "/one.bin").empty());
}

}  // namespace
