// The channel login request whose strings carry zlib-compressed values.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <random>
#include <string>

#include "protocol/CompressedLogin.h"
#include "protocol/pk_login.h"

namespace {

std::string Inflate(const std::string& packed)
{
    char out[1024];
    uLongf size = sizeof out;
    if (uncompress(reinterpret_cast<Bytef*>(out), &size, reinterpret_cast<const Bytef*>(packed.data()),
                   packed.size()) != Z_OK)
        return "<not a zlib stream>";
    return std::string(out, size);
}

TEST(CompressedLogin, FirstSecondAndFourthValuesLeaveCompressedInThatOrder)
{
    char frame[pk::CompressedLogin::kFrameCapacity];
    const int length = pk::CompressedLogin::BuildFrame(frame, "account-1", "token", "third", "fourth", 321);
    ASSERT_GT(length, 6);
    std::uint32_t head;
    std::uint16_t id;
    std::memcpy(&head, frame, 4);
    std::memcpy(&id, frame + 4, 2);
    EXPECT_EQ(head, static_cast<std::uint32_t>(length));
    EXPECT_EQ(id, 559);

    pk::Reader in(frame + 6, frame + length);
    pk::U2LS_Login_PeLmo msg;
    ASSERT_TRUE(pk::ReadU2LS_Login_PeLmo(in, msg));
    EXPECT_EQ(in.remaining(), 0u);
    EXPECT_EQ(Inflate(msg.account), "account-1");
    EXPECT_EQ(Inflate(msg.token1), "token");
    EXPECT_EQ(Inflate(msg.token2), "fourth");
    EXPECT_EQ(msg.token3, "third");
    EXPECT_EQ(msg.code, 165);
    EXPECT_EQ(msg.tail1, 1);
    EXPECT_EQ(msg.appVersion, 321);
    EXPECT_EQ(msg.tail3, 1);
    EXPECT_EQ(msg.tail4, 1);
    // A zlib stream (RFC 1950) at the default level starts 78 9C.
    EXPECT_EQ(static_cast<unsigned char>(msg.account[0]), 0x78);
    EXPECT_EQ(static_cast<unsigned char>(msg.account[1]), 0x9C);
}

TEST(CompressedLogin, ValueThatDoesNotCompressIntoItsRoomIsRefused)
{
    std::mt19937 random(7);
    std::string noise(300, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    char frame[pk::CompressedLogin::kFrameCapacity];
    EXPECT_EQ(pk::CompressedLogin::BuildFrame(frame, "user", noise, "x", "y", 1), 0);
    EXPECT_FALSE(pk::CompressedLogin::Send("user", noise, "x", "y", 1));

    // A long plain third value that would pass the frame's 1,024 bytes is refused too.
    EXPECT_EQ(pk::CompressedLogin::BuildFrame(frame, "user", "a", std::string(1100, 'z'), "b", 1), 0);
    // Repetitive long values compress and fit.
    EXPECT_GT(pk::CompressedLogin::BuildFrame(frame, std::string(2000, 'a'), "b", "c", "d", 1), 0);
}

}  // namespace
