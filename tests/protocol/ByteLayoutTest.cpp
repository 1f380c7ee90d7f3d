// Exact bytes of frames and bodies whose layout is easy to get wrong.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "protocol/pk_all.h"
#include "tests/protocol/DefinitionChecks.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes Of(const char* data, std::size_t size)
{
    return Bytes(reinterpret_cast<const unsigned char*>(data), reinterpret_cast<const unsigned char*>(data) + size);
}

// The frame the last Send left in the send buffer (the network stamps the sequence later).
Bytes LastFrame()
{
    const char* frame = pk::SendBuffer();
    std::uint32_t length;
    std::memcpy(&length, frame, 4);
    return Of(frame, length);
}

template <class T>
Bytes Body(const T& v, void (*write)(char*&, const T&), std::size_t (*size)(const T&))
{
    std::string bytes(size(v), '\0');
    char* out = bytes.data();
    write(out, v);
    EXPECT_EQ(static_cast<std::size_t>(out - bytes.data()), bytes.size());
    return Of(bytes.data(), bytes.size());
}

TEST(RequestFrames, MessageWithoutFieldsIsTheSixByteHead)
{
    pk::U2GS_FriendBlessQuest{}.Send();
    EXPECT_EQ(LastFrame(), (Bytes{0x06, 0x00, 0x00, 0x00, 0xD9, 0x00}));
}

TEST(RequestFrames, Int64AndStringFollowTheHead)
{
    pk::U2GS_AddFriendRemarks msg;
    msg.playerId = 5;
    msg.remark = "abc";
    msg.Send();
    EXPECT_EQ(LastFrame(), (Bytes{0x13, 0x00, 0x00, 0x00, 0xDE, 0x00,                    //
                                  0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,        //
                                  0x03, 0x00, 0x61, 0x62, 0x63}));
}

TEST(RequestFrames, SendLeavesTheStructureAsItWasAndCanRepeat)
{
    pk::U2GS_AddFriend msg;
    msg.playerId = 0;
    msg.name = "Rook";
    msg.list = 1;
    msg.Send();
    const Bytes first = LastFrame();
    msg.Send();
    EXPECT_EQ(LastFrame(), first);
    EXPECT_EQ(msg.name, "Rook");
    EXPECT_EQ(first.size(), 6u + 8 + 2 + 4 + 1);
}

TEST(FieldOrder, AnswerBeforeIdButIdBeforeListKind)
{
    pk::U2GS_AcceptFriend accept{};
    accept.answer = 1;
    accept.playerId = 0x0102030405060708;
    EXPECT_EQ(Body(accept, pk::WriteU2GS_AcceptFriend, pk::SizeOfU2GS_AcceptFriend),
              (Bytes{0x01, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}));
    pk::U2GS_DeleteFriend del{};
    del.playerId = 0x0102030405060708;
    del.list = 3;
    EXPECT_EQ(Body(del, pk::WriteU2GS_DeleteFriend, pk::SizeOfU2GS_DeleteFriend),
              (Bytes{0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01, 0x03}));
}

TEST(SignedCodes, ResultBytesReadBackNegative)
{
    struct Case {
        unsigned char byte;
        int code;
    };
    for (Case c : {Case{0xFF, -1}, Case{0xFE, -2}, Case{0xFC, -4}, Case{0xFB, -5}}) {
        const char body[2] = {1, static_cast<char>(c.byte)};
        pk::Reader in(body, body + 2);
        pk::GS2U_FriendTips tips{};
        ASSERT_TRUE(pk::ReadGS2U_FriendTips(in, tips));
        EXPECT_EQ(tips.list, 1);
        EXPECT_EQ(tips.result, c.code);
    }
}

TEST(EmptyKinds, EmptyStringVectorAndBlobAreTheirHeadsAlone)
{
    pk::GS2U_LoadFriend none;
    EXPECT_EQ(Body(none, pk::WriteGS2U_LoadFriend, pk::SizeOfGS2U_LoadFriend), (Bytes{0x00, 0x00}));
    pk::GS2U_UpdateFriendRemarks blank;
    blank.playerId = 1;
    EXPECT_EQ(Body(blank, pk::WriteGS2U_UpdateFriendRemarks, pk::SizeOfGS2U_UpdateFriendRemarks),
              (Bytes{0x01, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00}));

    const char zero[4] = {0, 0, 0, 0};
    pk::Reader in(zero, zero + 4);
    pk::_Binary blob;
    ASSERT_TRUE(in.get(blob));
    EXPECT_EQ(blob.size, 0);
    EXPECT_EQ(in.remaining(), 0u);
}

TEST(Vectors, RecordsReadBackElementByElement)
{
    pk::GS2U_LoadFriend sent;
    for (int i = 0; i < 3; ++i) {
        pk::FriendInfo f;
        f.list = 1;
        f.playerId = 1000 + i;
        f.name = std::string(static_cast<std::size_t>(i + 1), static_cast<char>('a' + i));
        f.level = static_cast<std::int16_t>(10 * (i + 1));
        f.friendship = -i;
        f.online = static_cast<std::int8_t>(i % 2);
        f.remark = i == 1 ? "" : "r" + std::to_string(i);
        sent.entries.push_back(f);
    }
    const Bytes body = Body(sent, pk::WriteGS2U_LoadFriend, pk::SizeOfGS2U_LoadFriend);
    pk::Reader in(reinterpret_cast<const char*>(body.data()), reinterpret_cast<const char*>(body.data() + body.size()));
    pk::GS2U_LoadFriend got;
    ASSERT_TRUE(pk::ReadGS2U_LoadFriend(in, got));
    ASSERT_EQ(got.entries.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got.entries[i].playerId, sent.entries[i].playerId);
        EXPECT_EQ(got.entries[i].name, sent.entries[i].name);
        EXPECT_EQ(got.entries[i].level, sent.entries[i].level);
        EXPECT_EQ(got.entries[i].friendship, sent.entries[i].friendship);
        EXPECT_EQ(got.entries[i].online, sent.entries[i].online);
        EXPECT_EQ(got.entries[i].remark, sent.entries[i].remark);  // element 1's empty remark stays empty
    }
}

TEST(BoundedReading, NegativeOrOversizedHeadsAreRefused)
{
    struct Case {
        const char* what;
        std::vector<unsigned char> body;
    };
    const std::vector<Case> cases = {
        {"negative string length", {1, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF}},
        {"string longer than the rest", {1, 0, 0, 0, 0, 0, 0, 0, 0x05, 0x00, 'a', 'b'}},
        {"fixed field past the end", {1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        protocheck::ExactBytes bytes(reinterpret_cast<const char*>(c.body.data()), c.body.size());
        pk::Reader in(bytes.data(), bytes.data() + bytes.size());
        pk::GS2U_UpdateFriendRemarks msg;
        EXPECT_FALSE(pk::ReadGS2U_UpdateFriendRemarks(in, msg)) << c.what;
        EXPECT_TRUE(in.failed()) << c.what;
    }

    // A count of 30,000 friends in a 4-byte body is refused before anything is allocated.
    const char huge[4] = {0x30, 0x75, 0, 0};
    pk::Reader in(huge, huge + 4);
    pk::GS2U_LoadFriend list;
    EXPECT_FALSE(pk::ReadGS2U_LoadFriend(in, list));
    EXPECT_EQ(list.entries.capacity(), 0u);
    const char negative[2] = {'\xFF', '\xFF'};
    pk::Reader in2(negative, negative + 2);
    EXPECT_FALSE(pk::ReadGS2U_LoadFriend(in2, list));
}

}  // namespace
