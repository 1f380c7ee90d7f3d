// MD5_2 against the test suite of RFC 1321, fed whole, in pieces and from
// streams.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "common/util/MD5_2.h"
#include "common/util/Md5.h"
#include "support/TestFiles.h"

namespace {

// Compares the MD5 code with known digests and with itself: the standard's inputs go through both
// MD5_2 and Md5, and MD5_2 must give the same result however its input arrives. An MD5_2 object
// can be read, fed further and reset, and the tests hold it to that order of calls.
struct Vector {
    const char* input;
    const char* digest;
};

// The 62-byte input leaves no room for the padding in its 64-byte block, and the 80-byte one fills
// more than a block.
const Vector kRfc1321[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(MD5Test, TheTestSuiteOfRfc1321)
{
    for (const Vector& v : kRfc1321) {
        EXPECT_EQ(v.digest, MD5_2(std::string(v.input)).toString()) << v.input;
        EXPECT_EQ(v.digest, Md5::hexOf(v.input, std::string(v.input).size())) << v.input;
    }
}

TEST(MD5Test, PiecesOfAnySizeGiveTheDigestOfTheWhole)
{
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += static_cast<char>('a' + i % 26);
    const std::string whole = MD5_2(text).toString();
    // The sizes lie around the 64-byte block and around 56, where the eight-byte length no longer
    // fits behind the data.
    for (unsigned chunk : {1u, 55u, 56u, 63u, 64u, 65u, 127u, 128u, 200u}) {
        MD5_2 md5;
        for (size_t at = 0; at < text.size(); at += chunk)
            md5.update(text.substr(at, chunk));
        EXPECT_EQ(whole, md5.toString()) << "pieces of " << chunk;
    }
}

TEST(MD5Test, TheDigestIsComputedOnceAndFeedingGoesOnAfterIt)
{
    MD5_2 md5(std::string("abc"));
    const unsigned char* first = md5.digest();
    const std::string once = md5.toString();
    // The same pointer comes back, as the digest lives inside the object.
    EXPECT_EQ(first, md5.digest());
    EXPECT_EQ(once, md5.toString());
    md5.update(std::string("def"));
    // Finishing pads a copy of the running state; padding the state itself would spoil what is fed
    // later.
    EXPECT_EQ(MD5_2(std::string("abcdef")).toString(), md5.toString());
    md5.reset();
    EXPECT_EQ("d41d8cd98f00b204e9800998ecf8427e", md5.toString());
}

TEST(MD5Test, StreamsAreDigestedToTheirEndAndClosed)
{
    // Multiples of 1024 end on a full read, while 3000 leaves a rest of 952.
    for (size_t size : {size_t(0), size_t(1024), size_t(2048), size_t(3000)}) {
        const std::string path = testsupport::testPath("stream" + std::to_string(size));
        const std::string data(size, 'q');
        testsupport::writeFile(path, data);
        std::ifstream in(path, std::ios::binary);
        MD5_2 md5(in);
        EXPECT_FALSE(in.is_open());
        EXPECT_EQ(MD5_2(data).toString(), md5.toString()) << size;
    }
    std::ifstream missing(testsupport::testPath("no such file"), std::ios::binary);
    // A file that cannot be opened gives the digest of empty input, so callers must check for it
    // themselves.
    EXPECT_EQ("d41d8cd98f00b204e9800998ecf8427e", MD5_2(missing).toString());
}

}  // namespace
