/*
 * Tests the file helpers in Misc against real files: plain paths, paths held below a root folder,
 * MD5 digests and entries of zip archives. The file tests build what they need in a folder from
 * freshDir, call the helper and often read the disk back to see what changed. Failures get as much
 * attention as successes, since a refused copy or move has to leave existing files intact. The zip
 * tests write good archives first and then damage copies of their bytes. Several outputs start out
 * filled, which shows whether a failing call clears them or leaves them alone.
 */
#include <chrono>
#include <cstring>
#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <sys/stat.h>
#include <unistd.h>

#include "LogTestSupport.h"
#include "common/util/Md5.h"
#include "common/util/Misc.h"

using testsupport::freshDir;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

std::string bytesOf(const std::vector<char>& v) { return std::string(v.begin(), v.end()); }

}  // namespace

TEST(FileUtil, ExaminesFilesAndDirectories)
{
    std::string dir = freshDir("d");
    std::string file = dir + "/f.txt";
    writeFile(file, "12345");
    EXPECT_TRUE(Misc::isFile(file.c_str()));
    EXPECT_FALSE(Misc::isFile(dir.c_str()));
    EXPECT_FALSE(Misc::isFile(nullptr));
    EXPECT_FALSE(Misc::isFile((dir + "/none").c_str()));

    EXPECT_TRUE(Misc::isDirectory(dir.c_str()));
    EXPECT_TRUE(Misc::isDirectory((dir + "/").c_str()));
    EXPECT_TRUE(Misc::isDirectory((dir + "\\").c_str()));
    EXPECT_FALSE(Misc::isDirectory(file.c_str()));
    EXPECT_FALSE(Misc::isDirectory(""));
    EXPECT_FALSE(Misc::isDirectory(nullptr));
    EXPECT_FALSE(Misc::isDirectory(std::string(600, 'a').c_str()));

    EXPECT_EQ(5u, Misc::getFileLength(file.c_str()));
    // 0 stands for a missing file as well as an empty one, so the length alone cannot tell whether
    // a file exists.
    EXPECT_EQ(0u, Misc::getFileLength((dir + "/none").c_str()));

    std::string moved = dir + "/g.txt";
    EXPECT_TRUE(Misc::renameFile(file.c_str(), moved.c_str()));
    EXPECT_FALSE(Misc::isFile(file.c_str()));
    EXPECT_FALSE(Misc::renameFile(file.c_str(), moved.c_str()));
    EXPECT_TRUE(Misc::deleteFile(moved.c_str()));
    EXPECT_FALSE(Misc::deleteFile(moved.c_str()));
}

TEST(FileUtil, CopyRefusesWhatWouldLoseData)
{
    std::string dir = freshDir("d");
    std::string src = dir + "/src.bin", dst = dir + "/dst.bin";
    std::string content;
    // Multiplying by the odd number 7 runs through the 256 byte values before repeating (0, 7, 14,
    // up to 252, then 3), so zeros, line ends and high bytes are copied as well.
    for (int i = 0; i < 10000; ++i)
        content += static_cast<char>(i * 7);
    writeFile(src, content);
    writeFile(dst, "old");

    struct Case {
        const char* name;
        std::string from, to;
        bool overwrite;
    };
    // The second case names the source through "/./": comparing the two strings is not enough, and
    // opening the target for writing would empty the source.
    const Case refused[] = {
        {"same path", src, src, true},
        {"same file by another name", src, dir + "/./src.bin", true},
        {"missing source", dir + "/none", dir + "/out", true},
        {"source is a directory", dir, dir + "/out", true},
        {"existing target without overwrite", src, dst, false},
        {"target folder missing", src, dir + "/no/such/out", true},
    };
    for (const Case& c : refused) {
        EXPECT_FALSE(Misc::copyFile(c.from.c_str(), c.to.c_str(), c.overwrite)) << c.name;
        EXPECT_EQ(content, readFile(src)) << c.name;
        EXPECT_EQ("old", readFile(dst)) << c.name;
    }
    // Two of the refused copies aimed at this path, and neither may leave a file behind.
    EXPECT_FALSE(Misc::isFile((dir + "/out").c_str()));
    EXPECT_FALSE(Misc::copyFile(nullptr, dst.c_str(), true));
    EXPECT_FALSE(Misc::copyFile(src.c_str(), nullptr, true));

    EXPECT_TRUE(Misc::copyFile(src.c_str(), dst.c_str(), true));
    EXPECT_EQ(content, readFile(dst));
    std::string fresh = dir + "/fresh.bin";
    EXPECT_TRUE(Misc::copyFile(src.c_str(), fresh.c_str(), false));
    EXPECT_EQ(content, readFile(fresh));
}

TEST(FileUtil, CreatesDirectories)
{
    std::string dir = freshDir("d");
    // The single-level call reports an existing directory as a failure, while createDirectories
    // counts it as success: there it matters that the path exists at the end.
    EXPECT_FALSE(Misc::createDirectory(dir.c_str())) << "existing directory";
    EXPECT_TRUE(Misc::createDirectories(dir.c_str()));
    EXPECT_TRUE(Misc::createDirectory((dir + "/one").c_str()));
    EXPECT_FALSE(Misc::createDirectory((dir + "/a/b").c_str())) << "parent missing";

    // Absolute paths stay absolute; both separators; one trailing separator.
    std::string deep = dir + "/x\\y/z/";
    EXPECT_TRUE(Misc::createDirectories(deep.c_str()));
    EXPECT_TRUE(Misc::isDirectory((dir + "/x/y/z").c_str()));

    writeFile(dir + "/file", "f");
    EXPECT_FALSE(Misc::createDirectories((dir + "/file/sub").c_str()));
    EXPECT_FALSE(Misc::createDirectories(""));
    EXPECT_FALSE(Misc::createDirectories(nullptr));
    EXPECT_FALSE(Misc::createDirectories((dir + "/" + std::string(600, 'q')).c_str()));
}

TEST(FileUtil, CreatesRelativeDirectoriesUnderTheWorkingDirectory)
{
    std::string dir = freshDir("d");
    char old[4096];
    // The working directory belongs to the whole process, so it is saved here and put back before
    // the result is checked. Later tests would otherwise start in the wrong place.
    ASSERT_NE(nullptr, getcwd(old, sizeof old));
    ASSERT_EQ(0, chdir(dir.c_str()));
    bool made = Misc::createDirectories("r1/r2");
    ASSERT_EQ(0, chdir(old));
    EXPECT_TRUE(made);
    EXPECT_TRUE(Misc::isDirectory((dir + "/r1/r2").c_str()));
}

TEST(FileUtil, ReadsAndWritesWholeFiles)
{
    std::string dir = freshDir("d");
    std::vector<char> out{'x'};
    writeFile(dir + "/empty", "");
    // An empty file counts as a failure, so the return value does not tell it from a missing one.
    EXPECT_FALSE(Misc::readFileAll((dir + "/empty").c_str(), out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(Misc::readFileAll((dir + "/missing").c_str(), out));
    EXPECT_FALSE(Misc::readFileAll(nullptr, out));

    // The length 5 is given because the text holds a zero byte, where a plain literal would end.
    std::string data("a\0b\nc", 5);
    EXPECT_TRUE(Misc::writeFileAll((dir + "/new/f.bin").c_str(), data.data(), data.size()));
    EXPECT_TRUE(Misc::readFileAll((dir + "/new/f.bin").c_str(), out));
    EXPECT_EQ(data, bytesOf(out)) << "no terminating zero is added";

    // One missing folder is created on the way, but not two: "new" above works, "two/levels"
    // fails.
    EXPECT_FALSE(Misc::writeFileAll((dir + "/two/levels/f").c_str(), "x", 1));
    EXPECT_TRUE(Misc::writeFileAll((dir + "/zero").c_str(), nullptr, 0));
    EXPECT_EQ(0u, Misc::getFileLength((dir + "/zero").c_str()));
    EXPECT_TRUE(Misc::isFile((dir + "/zero").c_str()));
}

TEST(FileUtil, FilesBelowARootNeverGoThroughLinks)
{
    const std::string root = freshDir("below");
    const std::string outside = freshDir("outside");
    writeFile(outside + "/secret.txt", "secret");
    ASSERT_EQ(symlink(outside.c_str(), (root + "/dirlink").c_str()), 0);
    ASSERT_EQ(symlink((outside + "/secret.txt").c_str(), (root + "/filelink").c_str()), 0);
    // Opening a FIFO for reading normally blocks until a writer appears, so a helper that opened
    // it plainly would hang this test.
    ASSERT_EQ(mkfifo((root + "/fifo").c_str(), 0600), 0);
    const char* r = root.c_str();

    FILE* f = Misc::openFileBelow(r, "new/sub/f.txt", "wb");  // folders made on the way
    ASSERT_NE(f, nullptr);
    std::fputs("x", f);
    std::fclose(f);
    EXPECT_EQ(readFile(root + "/new/sub/f.txt"), "x");
    // A refused path gives -1 further down, so unlike getFileLength this call keeps a refused file
    // apart from an empty one.
    EXPECT_EQ(Misc::fileLengthBelow(r, "new/sub/f.txt"), 1);
    f = Misc::openFileBelow(r, "back\\slash.txt", "wb");  // "\\" separates too
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_TRUE(Misc::isFile((root + "/back/slash.txt").c_str()));

    struct Refused {
        const char* rel;
        const char* mode;
    };
    // These fail for different reasons: a link on the way or at the end, something that is not a
    // regular file, "..", or an absolute path. The last one names a good file and fails for its
    // mode, "r+".
    for (const Refused& c :
         {Refused{"dirlink/f.txt", "wb"}, Refused{"dirlink/secret.txt", "rb"}, Refused{"filelink", "wb"},
          Refused{"filelink", "ab+"}, Refused{"filelink", "rb"}, Refused{"fifo", "rb"}, Refused{"new", "rb"},
          Refused{"../below/x", "wb"}, Refused{"/tmp/x", "wb"}, Refused{"new/sub/f.txt", "r+"}}) {
        SCOPED_TRACE(std::string(c.rel) + " " + c.mode);
        FILE* refused = Misc::openFileBelow(r, c.rel, c.mode);
        EXPECT_EQ(refused, nullptr);
        if (refused)
            std::fclose(refused);
    }
    EXPECT_FALSE(Misc::isFile((outside + "/f.txt").c_str()));
    EXPECT_EQ(readFile(outside + "/secret.txt"), "secret");
    EXPECT_EQ(Misc::fileLengthBelow(r, "filelink"), -1);
    EXPECT_EQ(Misc::fileLengthBelow(r, "dirlink/secret.txt"), -1);
    std::string sum = "unchanged";
    // On failure the digest string keeps its old text, so a caller can detect the failure by
    // presetting it.
    Misc::md5Below(r, "filelink", sum);
    EXPECT_EQ(sum, "unchanged");

    // Moves stay below the root on both ends.
    EXPECT_FALSE(Misc::renameFileBelow(r, "new/sub/f.txt", "dirlink/f.txt"));
    EXPECT_FALSE(Misc::renameFileBelow(r, "dirlink/secret.txt", "stolen.txt"));
    EXPECT_FALSE(Misc::renameFileBelow(r, "filelink", "moved.txt"));  // only regular files move
    ASSERT_TRUE(Misc::renameFileBelow(r, "new/sub/f.txt", "moved/g.txt"));
    std::vector<char> bytes;
    ASSERT_TRUE(Misc::readFileAllBelow(r, "moved/g.txt", bytes));
    EXPECT_EQ(bytesOf(bytes), "x");
    Misc::md5Below(r, "moved/g.txt", sum);
    EXPECT_EQ(sum, Md5::hexOf("x", 1));

    // A link is deleted itself, never what it points to.
    EXPECT_FALSE(Misc::deleteFileBelow(r, "dirlink/secret.txt"));
    EXPECT_TRUE(Misc::deleteFileBelow(r, "filelink"));
    EXPECT_FALSE(Misc::deleteFileBelow(r, "filelink"));
    EXPECT_EQ(readFile(outside + "/secret.txt"), "secret");
}

TEST(FileUtil, ClockAndSleep)
{
    int64_t a = Misc::getGlobalTimeMS();
    EXPECT_GT(a, int64_t{1} << 31) << "milliseconds since the epoch do not fit 31 bits";
    // time() drops the fraction, up to 1000 ms. The 2000 ms margin leaves room for that and for a
    // delay between the two calls.
    EXPECT_NEAR(static_cast<double>(a), static_cast<double>(time(nullptr)) * 1000.0, 2000.0);
    auto start = std::chrono::steady_clock::now();
    Misc::sleep(15);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(15));
    EXPECT_GE(Misc::getGlobalTimeMS(), a);
    // Zero and negative times must simply return; a negative value taken as unsigned would sleep
    // for a very long time.
    Misc::sleep(0);
    Misc::sleep(-5);
}

TEST(FileUtil, Md5OfFiles)
{
    struct Case {
        std::string text;
        const char* digest;
    };
    // MD5 works in 64-byte blocks, so the sizes matter: nothing, less than a block, exactly one
    // block (the padding then needs a second) and a million bytes.
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21"},
        {std::string(64, 'x'), "c1bb4f81d892b2d57947682aeb252456"},
    };
    std::string dir = freshDir("d");
    for (const Case& c : cases) {
        writeFile(dir + "/f", c.text);
        std::string out;
        Misc::md5((dir + "/f").c_str(), out);
        EXPECT_EQ(c.digest, out) << c.text.size() << " bytes";
        EXPECT_EQ(c.digest, Md5::hexOf(c.text.data(), c.text.size()));
    }
    // Fed in odd pieces, the digest is the same.
    Md5 pieces;
    std::string big(1000000, 'a');
    // 997 is not a multiple of the 64-byte block, so pieces end inside blocks and update has to
    // carry the rest over. There are 1003 full pieces and a last one of 9 bytes, which the min
    // cuts to size.
    for (size_t at = 0; at < big.size(); at += 997)
        pieces.update(big.data() + at, std::min<size_t>(997, big.size() - at));
    EXPECT_EQ("7707d6ae4e027c70eea2a935c2296f21", pieces.hexDigest());

    std::string out = "unchanged";
    Misc::md5((dir + "/missing").c_str(), out);
    EXPECT_EQ("unchanged", out);
}

namespace {

// Offset of the first entry's data: after its local header, name and extra field.
size_t firstEntryData(const std::string& zip)
{
    // Zip stores 16-bit numbers low byte first. The casts to unsigned char keep bytes from 0x80 up
    // from turning negative.
    auto u16 = [&](size_t at) {
        return static_cast<size_t>(static_cast<unsigned char>(zip[at])) |
               static_cast<size_t>(static_cast<unsigned char>(zip[at + 1])) << 8;
    };
    // The fixed header takes 30 bytes, with the name length at 26 and the extra field length at
    // 28. For "s.txt" without an extra field the data starts at 30 + 5 + 0 = 35.
    return 30 + u16(26) + u16(28);
}

// Makes repeatable text that compresses well, as squares modulo 23 repeat after 23 letters: it
// starts a, b, e, j, q, c. Tests need no sample file for the expected content.
std::string patterned(size_t n)
{
    std::string s;
    for (size_t i = 0; i < n; ++i)
        s += static_cast<char>('a' + (i * i) % 23);
    return s;
}

}  // namespace

TEST(ZipEntry, ReadsEntriesWhole)
{
    std::string dir = freshDir("z");
    std::string zip = dir + "/app.apk";
    std::string big = patterned(50000);
    ASSERT_TRUE(testsupport::writeZip(
        zip,
        {{"assets/Data/a.bin", big, false}, {"assets/plain.txt", "plain text", true}, {"assets/empty", "", false}}));

    std::vector<char> out;
    EXPECT_TRUE(Misc::readFileAllFromZip(zip.c_str(), "assets/Data/a.bin", out));
    EXPECT_EQ(big, bytesOf(out));
    EXPECT_TRUE(Misc::readFileAllFromZip(zip.c_str(), "assets/plain.txt", out));
    EXPECT_EQ("plain text", bytesOf(out));
    out.assign(3, 'x');
    EXPECT_TRUE(Misc::readFileAllFromZip(zip.c_str(), "assets/empty", out));
    EXPECT_TRUE(out.empty());

    EXPECT_TRUE(Misc::isFileInZip(zip.c_str(), "assets/plain.txt"));
    EXPECT_FALSE(Misc::isFileInZip(zip.c_str(), "assets/PLAIN.txt")) << "names compare case-sensitively";
    EXPECT_FALSE(Misc::isFileInZip(zip.c_str(), ""));
    EXPECT_FALSE(Misc::isFileInZip(nullptr, "assets/plain.txt"));
}

TEST(ZipEntry, MissingOrDamagedEntriesFailWithAnEmptyBuffer)
{
    std::string dir = freshDir("z");
    std::string good = dir + "/good.zip";
    std::string content = patterned(20000);
    ASSERT_TRUE(testsupport::writeZip(good, {{"a.bin", content, false}}));
    std::string stored = dir + "/stored.zip";
    ASSERT_TRUE(testsupport::writeZip(stored, {{"s.txt", "stored bytes here", true}}));
    std::string locked = dir + "/locked.zip";
    ASSERT_TRUE(testsupport::writeZip(locked, {{"p.txt", "secret bytes", false, "pass"}}));

    std::string bytes = readFile(good);
    // Damaged compressed data.
    std::string deflateBroken = bytes;
    for (size_t i = firstEntryData(bytes) + 20; i < firstEntryData(bytes) + 60; ++i)
        deflateBroken[i] = static_cast<char>(deflateBroken[i] ^ 0x5A);
    writeFile(dir + "/broken.zip", deflateBroken);
    // Stored data with one byte changed: only the CRC notices.
    std::string storedBytes = readFile(stored);
    // Turns the r of "stored" into s (0x72 to 0x73). The length stays right, so nothing but the
    // checksum can show the change.
    storedBytes[firstEntryData(storedBytes) + 3] ^= 0x01;
    writeFile(dir + "/crc.zip", storedBytes);
    // An archive cut short.
    writeFile(dir + "/cut.zip", bytes.substr(0, bytes.size() / 2));
    writeFile(dir + "/garbage.zip", "this is not a zip archive at all");

    struct Case {
        const char* name;
        std::string zip;
        const char* entry;
    };
    // Cutting the archive in half loses its directory, which zip keeps at the end, so that case
    // tests the archive structure rather than the entry's data.
    const Case cases[] = {
        {"missing entry", good, "b.bin"},
        {"wrong case", good, "A.BIN"},
        {"missing archive", dir + "/none.zip", "a.bin"},
        {"damaged deflate data", dir + "/broken.zip", "a.bin"},
        {"crc mismatch", dir + "/crc.zip", "s.txt"},
        {"encrypted entry", locked, "p.txt"},
        {"archive cut short", dir + "/cut.zip", "a.bin"},
        {"not a zip", dir + "/garbage.zip", "a.bin"},
        {"empty entry name", good, ""},
    };
    for (const Case& c : cases) {
        std::vector<char> out{'x', 'y'};
        EXPECT_FALSE(Misc::readFileAllFromZip(c.zip.c_str(), c.entry, out)) << c.name;
        EXPECT_TRUE(out.empty()) << c.name;
    }
    std::vector<char> out;
    EXPECT_FALSE(Misc::readFileAllFromZip(nullptr, "a.bin", out));
    EXPECT_FALSE(Misc::readFileAllFromZip(good.c_str(), nullptr, out));
}

TEST(ZipEntry, HandleClosesWhatItHeld)
{
    std::string dir = freshDir("z");
    std::string zip = dir + "/h.zip";
    ASSERT_TRUE(testsupport::writeZip(zip, {{"x", "1", true}}));
    Misc::ZipFileHandle h;
    EXPECT_EQ(nullptr, static_cast<unzFile>(h));
    unzFile first = unzOpen64(zip.c_str());
    ASSERT_NE(nullptr, first);
    h = first;
    h = first;  // the same handle: kept open
    // Works only if assigning the same handle did not close it. The 1 asks for a case-sensitive
    // name match.
    EXPECT_EQ(UNZ_OK, unzLocateFile(h, "x", 1));
    // The handle owns what it is given, so the test must not use or close first after this.
    h = unzOpen64(zip.c_str());  // closes the first
    EXPECT_NE(nullptr, static_cast<unzFile>(h));
}
