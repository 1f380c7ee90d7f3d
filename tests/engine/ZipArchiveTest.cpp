/*
 * Writes small zip files into a fresh directory and reads them back through ZipArchive, both with
 * an opened archive and with the one-shot static reader. Damaged, encrypted and oversized cases
 * are made by patching the bytes of a good file or by setting a password. A failed read must
 * return false, leave the output buffer empty and, in the cases checked here, say why on the
 * console.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/ZipArchive.h"
#include "support/TestFiles.h"

namespace {

using eng::ZipArchive;
using enginetest::ConsoleCapture;

std::string asString(const std::vector<char>& v) { return std::string(v.begin(), v.end()); }

TEST(ZipArchive, ReadsEntriesByExactName)
{
    const std::string dir = testsupport::freshDir();
    const std::string zip = dir + "/app.apk";
    // A long run of one byte deflates to far less than its length, so the read has to restore the
    // full 100000 bytes.
    const std::string big(100000, 'q');
    ASSERT_TRUE(
        testsupport::writeZip(zip, {{"assets/Data/a.bin", "alpha"}, {"assets/empty", ""}, {"assets/big", big}}));

    ZipArchive archive;
    ASSERT_TRUE(archive.open(zip));
    std::vector<char> out;
    EXPECT_TRUE(archive.readEntry("assets/Data/a.bin", out));
    EXPECT_EQ(asString(out), "alpha");
    EXPECT_TRUE(archive.readEntry("assets/big", out));
    EXPECT_EQ(asString(out), big);
    EXPECT_TRUE(archive.readEntry("assets/empty", out));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(archive.hasEntry("assets/Data/a.bin"));
    EXPECT_FALSE(archive.hasEntry("assets/data/a.bin"));  // case matters
    // Names come back in the order written, not sorted: "assets/empty" stands before "assets/big".
    EXPECT_EQ(archive.entryNames(), (std::vector<std::string>{"assets/Data/a.bin", "assets/empty", "assets/big"}));

    // Filled beforehand, so that an empty buffer afterwards shows the failed read cleared it.
    out.assign(3, 'x');
    ConsoleCapture console;
    EXPECT_FALSE(archive.readEntry("assets/missing", out));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(console.contains("no entry assets/missing"));
}

TEST(ZipArchive, StoredEntriesAndTheOneShotReader)
{
    const std::string zip = testsupport::freshDir() + "/stored.zip";
    // The third field asks the writer to store the entry without compression.
    ASSERT_TRUE(testsupport::writeZip(zip, {{"x.txt", "plain bytes", true}}));
    std::vector<char> out;
    EXPECT_TRUE(ZipArchive::readEntryFromFile(zip, "x.txt", out));
    EXPECT_EQ(asString(out), "plain bytes");
    EXPECT_FALSE(ZipArchive::readEntryFromFile(zip, "", out));
    EXPECT_FALSE(ZipArchive::readEntryFromFile("", "x.txt", out));
}

TEST(ZipArchive, CorruptArchivesAreRejected)
{
    const std::string dir = testsupport::freshDir();
    const std::string good = dir + "/good.zip";
    const std::string payload(5000, 'z');
    ASSERT_TRUE(testsupport::writeZip(good, {{"e", payload}}));
    const std::string bytes = testsupport::readFile(good);

    // "opens" tells whether the fault is found on opening; the read of "e" has to fail in each
    // case.
    struct Case {
        const char* name;
        std::string content;
        bool opens;
    };
    // Ten bytes of entry data are changed and the central directory is left alone, so the archive
    // opens and the damage shows only when the entry is read.
    std::string flipped = bytes;
    // The deflated data starts after the 30-byte local header and the 1-byte name.
    for (std::size_t i = 31; i < 41 && i < flipped.size(); ++i)
        flipped[i] = static_cast<char>(flipped[i] ^ 0x5a);
    // Cutting 30 bytes takes away the end record, 22 bytes when there is no comment, and part of
    // the directory before it.
    const Case cases[] = {
        {"not a zip", "this is not an archive at all", false},
        {"empty file", "", false},
        {"central directory cut off", bytes.substr(0, bytes.size() - 30), false},
        {"damaged data", flipped, true},
    };
    ConsoleCapture console;
    for (const Case& c : cases) {
        const std::string path = dir + "/bad.zip";
        testsupport::writeFile(path, c.content);
        ZipArchive archive;
        EXPECT_EQ(archive.open(path), c.opens) << c.name;
        std::vector<char> out;
        // Also called on archives that did not open, where it must fail in the same way.
        EXPECT_FALSE(archive.readEntry("e", out)) << c.name;
        EXPECT_TRUE(out.empty()) << c.name;
    }
    EXPECT_TRUE(console.contains("cannot open archive"));
    EXPECT_TRUE(console.contains("is damaged"));
    ZipArchive missing;
    EXPECT_FALSE(missing.open(dir + "/nothing-here.zip"));
}

// An encrypted entry, and an entry whose directory record claims more than
// the size limit, are refused before anything is read.
TEST(ZipArchive, EncryptedAndOversizedEntriesAreRefused)
{
    const std::string dir = testsupport::freshDir();
    const std::string locked = dir + "/locked.zip";
    ASSERT_TRUE(testsupport::writeZip(locked, {{"p.txt", "secret bytes", false, "pass"}, {"open.txt", "open"}}));
    ASSERT_TRUE(testsupport::writeZip(dir + "/big.zip", {{"b", "tiny"}}));
    std::string big = testsupport::readFile(dir + "/big.zip");
    // The uncompressed size of the central directory record: 300 MiB.
    const std::size_t central = big.find(std::string("PK\x01\x02", 4));
    ASSERT_NE(central, std::string::npos);
    const uint32_t claimed = 300u << 20;
    // The size field lies 24 bytes into the record, lowest byte first: 300 MiB is 0x12C00000 and
    // is written as 00 00 C0 12.
    for (int i = 0; i < 4; ++i)
        big[central + 24 + i] = static_cast<char>((claimed >> (8 * i)) & 0xff);
    testsupport::writeFile(dir + "/big.zip", big);

    ConsoleCapture console;
    ZipArchive archive;
    ASSERT_TRUE(archive.open(locked));
    std::vector<char> out{'x'};
    EXPECT_FALSE(archive.readEntry("p.txt", out));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(console.contains("is encrypted"));
    // The refusal concerns one entry only; a plain entry of the same archive can still be read.
    EXPECT_TRUE(archive.readEntry("open.txt", out));
    EXPECT_EQ(asString(out), "open");

    // Guards the test itself: if the limit were raised above 300 MiB, the refusal below would no
    // longer be due.
    EXPECT_GT(uint64_t(claimed), ZipArchive::kMaxEntrySize);
    EXPECT_FALSE(ZipArchive::readEntryFromFile(dir + "/big.zip", "b", out));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(console.contains("too large"));
}

}  // namespace
