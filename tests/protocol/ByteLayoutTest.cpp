// Exact bytes of frames and bodies whose layout is easy to get wrong.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "protocol/pk_all.h"
#include "tests/protocol/DefinitionChecks.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Converts to unsigned bytes, so that a value such as 0xD9 compares equal to its literal even
// where plain char is signed.
Bytes Of(const char* data, std::size_t size)
{
    return Bytes(reinterpret_cast<const unsigned char*>(data), reinterpret_cast<const unsigned char*>(data) + size);
}

// The frame the last Send left in the send buffer (the network stamps the sequence later).
Bytes LastFrame()
{
    // The first four bytes hold the frame's whole length, head included. This must follow a Send
    // that went through: after a refused one the length would be whatever the buffer held before,
    // such as 0x5C5C5C5C in the overlong test.
    const char* frame = pk::SendBuffer();
    std::uint32_t length;
    std::memcpy(&length, frame, 4);
    return Of(frame, length);
}

// Writes a body into a buffer of the size its size function gives, then checks that the writer
// stopped exactly at the end. The writer gets no limit, so the size function must not return less
// than is written.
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
    // The head is a four-byte length followed by a two-byte id, both low byte first. The length
    // counts the head itself, so an empty message says 6; the id here is 0x00D9, or 217.
    pk::U2GS_FriendBlessQuest{}.Send();
    EXPECT_EQ(LastFrame(), (Bytes{0x06, 0x00, 0x00, 0x00, 0xD9, 0x00}));
}

TEST(RequestFrames, Int64AndStringFollowTheHead)
{
    // The length is 0x13, or 19: 6 for the head, 8 for the id, 2 for the string length and 3 for
    // the text. The string has no terminator.
    pk::U2GS_AddFriendRemarks msg;
    msg.playerId = 5;
    msg.remark = "abc";
    msg.Send();
    EXPECT_EQ(LastFrame(), (Bytes{0x13, 0x00, 0x00, 0x00, 0xDE, 0x00,              //
                                  0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  //
                                  0x03, 0x00, 0x61, 0x62, 0x63}));
}

// Sending only reads the structure, so a second Send gives the same bytes. The size is 21: head 6,
// player id 8, string length 2, "Rook" 4 and the list byte 1.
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

// The two messages have the same kinds of field in opposite order and the same size of 9 bytes, so
// a swapped order would pass a size check. The eight different bytes of the id also show that it
// goes low byte first.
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
    // The result is a signed byte: 0xFC is 252 - 256 = -4. Read as unsigned it would be 252, and
    // comparisons with negative codes would fail.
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
    // An empty vector is a two-byte count of 0, and an empty string a two-byte length of 0 after
    // the eight-byte player id.
    pk::GS2U_LoadFriend none;
    EXPECT_EQ(Body(none, pk::WriteGS2U_LoadFriend, pk::SizeOfGS2U_LoadFriend), (Bytes{0x00, 0x00}));
    pk::GS2U_UpdateFriendRemarks blank;
    blank.playerId = 1;
    EXPECT_EQ(Body(blank, pk::WriteGS2U_UpdateFriendRemarks, pk::SizeOfGS2U_UpdateFriendRemarks),
              (Bytes{0x01, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00}));

    // A blob's size takes four bytes, unlike the two of strings and vectors, so all four zeros are
    // consumed and nothing remains.
    const char zero[4] = {0, 0, 0, 0};
    pk::Reader in(zero, zero + 4);
    pk::_Binary blob;
    ASSERT_TRUE(in.get(blob));
    EXPECT_EQ(blob.size, 0);
    EXPECT_EQ(in.remaining(), 0u);
}

// Names are "a", "bb" and "ccc" and the remarks "r0", empty and "r2", so the records differ in
// length. A field read at the wrong width or in the wrong place shifts the records after it and
// shows up there.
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
        // Adds the element's index to a failure message, since the comparisons below look the same
        // for all three.
        SCOPED_TRACE(i);
        EXPECT_EQ(got.entries[i].playerId, sent.entries[i].playerId);
        EXPECT_EQ(got.entries[i].name, sent.entries[i].name);
        EXPECT_EQ(got.entries[i].level, sent.entries[i].level);
        EXPECT_EQ(got.entries[i].friendship, sent.entries[i].friendship);
        EXPECT_EQ(got.entries[i].online, sent.entries[i].online);
        EXPECT_EQ(got.entries[i].remark, sent.entries[i].remark);  // element 1's empty remark stays empty
    }
}

// A reader must reject a length it cannot satisfy before using it. The reader also keeps its
// failed state, so callers can test either the result or failed().
TEST(BoundedReading, NegativeOrOversizedHeadsAreRefused)
{
    struct Case {
        const char* what;
        std::vector<unsigned char> body;
    };
    // The first length, 0xFFFF, is -1 as a signed number. The second asks for 5 bytes with 2 left.
    // The third ends after 4 of the 8 bytes of the player id.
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
    // No capacity means that the count was checked against the remaining bytes before any storage
    // was reserved.
    EXPECT_EQ(list.entries.capacity(), 0u);
    // As a signed count this is -1; it must be refused and not converted to a huge unsigned size.
    const char negative[2] = {'\xFF', '\xFF'};
    pk::Reader in2(negative, negative + 2);
    EXPECT_FALSE(pk::ReadGS2U_LoadFriend(in2, list));
}

}  // namespace

namespace {

// Wire sizes of fixed-layout definitions, and the fixed part (with empty strings and
// vectors) of the others; a field of the wrong width shows here.
TEST(WireSizes, DefinitionsTakeTheirStatedBytes)
{
    // The name is there for the failure message; size is what the code computes and stated is the
    // number written down by hand.
    struct Case {
        const char* name;
        std::size_t size;
        std::size_t stated;
    };
    // Sizes are the sum of the wire fields without padding. ChangeMap is 4 + 8 + 2 + 2 = 16, and
    // U2GS_RequestCreatePlayer is the two-byte head of an empty string plus 3 bytes. Changing a
    // field's width means changing the number here as well.
    const Case cases[] = {
        {"CharProperty", pk::SizeOfCharProperty({}), 148},
        {"ObjectBuff", pk::SizeOfObjectBuff({}), 5},
        {"PlayerBaseInfo", pk::SizeOfPlayerBaseInfo({}), 156},
        {"rideInfo", pk::SizeOfrideInfo({}), 8},
        {"LookInfoPlayer", pk::SizeOfLookInfoPlayer({}), 92},
        {"LookInfoPet", pk::SizeOfLookInfoPet({}), 43},
        {"LookInfoMonster", pk::SizeOfLookInfoMonster({}), 29},
        {"LookInfoNpc", pk::SizeOfLookInfoNpc({}), 18},
        {"LookInfoObject", pk::SizeOfLookInfoObject({}), 22},
        {"PosInfo", pk::SizeOfPosInfo({}), 4},
        {"MoveInfo", pk::SizeOfMoveInfo({}), 14},
        {"ChangeMap", pk::SizeOfChangeMap({}), 16},
        {"PlayerPropertyChangeValue", pk::SizeOfPlayerPropertyChangeValue({}), 5},
        {"CharPropertyData", pk::SizeOfCharPropertyData({}), 5},
        {"PlayerSkillInitData", pk::SizeOfPlayerSkillInitData({}), 18},
        {"ItemInfo", pk::SizeOfItemInfo({}), 41},
        {"PlayerGetItem", pk::SizeOfPlayerGetItem({}), 41},
        {"PlayerRequestUseItem", pk::SizeOfPlayerRequestUseItem({}), 18},
        {"ItemBagCellSetData", pk::SizeOfItemBagCellSetData({}), 16},
        {"NpcStoreItemData", pk::SizeOfNpcStoreItemData({}), 20},
        {"PlayerEquipNetData", pk::SizeOfPlayerEquipNetData({}), 47},
        {"UserPlayerData", pk::SizeOfUserPlayerData({}), 21},
        {"PetSkill", pk::SizeOfPetSkill({}), 12},
        {"PetProperty", pk::SizeOfPetProperty({}), 211},
        {"GameServerInfo", pk::SizeOfGameServerInfo({}), 15},
        {"LS2U_LoginResult", pk::SizeOfLS2U_LoginResult({}), 9},
        {"GS2U_AnswerQuestion", pk::SizeOfGS2U_AnswerQuestion({}), 19},
        {"U2GS_RequestCreatePlayer", pk::SizeOfU2GS_RequestCreatePlayer({}), 2 + 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.size, c.stated) << c.name;
}

TEST(RequestFrames, ServerListRequestIsTenBytes)
{
    // The body is four zero bytes after the six-byte head, so the length is 10. The id 0x01FB is
    // 507.
    pk::U2LS_RequestGameServerList msg{};
    msg.Send();
    EXPECT_EQ(LastFrame(), (Bytes{0x0A, 0x00, 0x00, 0x00, 0xFB, 0x01, 0x00, 0x00, 0x00, 0x00}));
}

// These requests set no field, yet one zero byte follows the head, which makes the length 7 and
// not 6. The ids are 0x025A, or 602, and 0x0262, or 610.
TEST(RequestFrames, ConstantByteRequestsAreOneZeroByte)
{
    pk::U2GS_QueryMyMountInfo{}.Send();
    EXPECT_EQ(LastFrame(), (Bytes{0x07, 0x00, 0x00, 0x00, 0x5A, 0x02, 0x00}));
    pk::U2GS_MountDownRequest{}.Send();
    EXPECT_EQ(LastFrame(), (Bytes{0x07, 0x00, 0x00, 0x00, 0x62, 0x02, 0x00}));
}

TEST(RequestFrames, OneGuildIdQueryIsATenByteBody)
{
    // A vector is a two-byte count followed by its elements: 2 + 8 = 10 bytes of body, 0x10 or 16
    // with the head. The id's bytes appear in reverse because the low byte goes first.
    pk::U2GS_QueryGuildShortInfoEx msg;
    msg.guildIds = {0x1122334455667788};
    msg.Send();
    EXPECT_EQ(LastFrame(), (Bytes{0x10, 0x00, 0x00, 0x00, 0x2F, 0x01, 0x01, 0x00,  //
                                  0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11}));
}

TEST(RequestFrames, TextChatEndsWithAnEmptyBlobAndVoiceWithTheClip)
{
    pk::Chat2Server text;
    text.channel = 1;
    text.senderId = 7;
    text.text = "hi";
    text.Send();
    Bytes frame = LastFrame();
    // Guards the iterator arithmetic below, which would step before the start of a shorter frame.
    ASSERT_GE(frame.size(), 5u);
    EXPECT_EQ(Bytes(frame.end() - 5, frame.end()), (Bytes{0x00, 0x00, 0x00, 0x00, 0x00}));  // voice 0, blob 0

    static const char clip[] = {'\x01', '\x02', '\x03'};
    // A copy of the text message with the clip added. The blob refers to the clip through a
    // pointer, so the clip has to stay alive until Send has copied it into the frame.
    pk::Chat2Server voice = text;
    voice.voice = 1;
    voice.voiceData.size = 3;
    voice.voiceData.data = clip;
    voice.Send();
    frame = LastFrame();
    // The tail is the voice byte 1, the four-byte size 3 and the three clip bytes.
    EXPECT_EQ(Bytes(frame.end() - 8, frame.end()), (Bytes{0x01, 0x03, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03}));
}

// Lengths and counts are signed 16-bit on the wire, so 32767 is the largest and 32768 would turn
// negative. Such a message is dropped whole, without a cut-off version being sent.
TEST(RequestFrames, OverlongStringsAndVectorsAreRefusedNotTruncated)
{
    char* buffer = pk::SendBuffer();
    // A known pattern at the start of the buffer: a framed message would overwrite it with its
    // length. LastFrame cannot be used here, because it would take the pattern itself as a length.
    std::memset(buffer, 0x5C, 16);
    pk::U2GS_AddFriendRemarks remark;
    remark.remark.assign(32768, 'x');
    remark.Send();
    EXPECT_EQ(static_cast<unsigned char>(buffer[0]), 0x5C) << "nothing was framed";

    remark.remark.assign(32767, 'x');  // the largest string fits
    remark.Send();
    EXPECT_EQ(LastFrame().size(), 6u + 8 + 2 + 32767);

    // The frame just sent replaced the pattern, so it is laid down again before the next refusal.
    std::memset(buffer, 0x5C, 16);
    pk::RequestDeleteReadMail mails;
    mails.mailIds.assign(32768, 1);
    mails.Send();
    EXPECT_EQ(static_cast<unsigned char>(buffer[0]), 0x5C);

    pk::RequestDeleteReadMail none;  // the buffer holds 1 MiB; 32,767 ids fit
    none.mailIds.assign(32767, 1);
    none.Send();
    // The head of 6, the count of 2 and 8 * 32767 for the ids make 262144 bytes, a quarter of the
    // buffer.
    EXPECT_EQ(LastFrame().size(), 6u + 2 + 8 * 32767);
}

// Fields are packed without alignment. Two four-byte ids and three single bytes put enhanceLevel
// at offset 11, where a copy of the structure in memory would normally have moved it to 12.
TEST(FieldOrder, EquipmentEnhanceLevelStartsAtAnOddOffset)
{
    pk::PlayerEquipNetData e{};
    e.equipId = 0x01020304;
    e.equipDataId = 0x05060708;
    e.enhanceType = 9;
    e.quality = 10;
    e.worn = 1;
    e.enhanceLevel = 0x0C0B;
    e.kind1 = 13;
    e.form1 = 1;
    e.value1 = 0x11223344;
    e.officialValue = 0x7F000001;
    const Bytes body = Body(e, pk::WritePlayerEquipNetData, pk::SizeOfPlayerEquipNetData);
    ASSERT_EQ(body.size(), 47u);
    // Starts at offset 8 with the three single bytes, then 0x0C0B low byte first, then the kind,
    // the form and the four-byte value.
    EXPECT_EQ(Bytes(body.begin() + 8, body.begin() + 19), (Bytes{9, 10, 1, 0x0B, 0x0C, 13, 1, 0x44, 0x33, 0x22, 0x11}));
    // The last four of the 47 bytes are officialValue, so this also catches a change of width in
    // the fields between.
    EXPECT_EQ(Bytes(body.begin() + 43, body.end()), (Bytes{0x01, 0x00, 0x00, 0x7F}));
}

// The eight-byte mapId follows the four-byte mapDataId directly at offset 4. A plain copy of the
// structure would usually leave four bytes of padding there, so the fields have to be written one
// by one. The y of -1 goes out as two 0xFF bytes.
TEST(FieldOrder, ChangeMapHasNoGapAfterItsFirstField)
{
    pk::ChangeMap m{};
    m.mapDataId = 0x0A0B0C0D;
    m.mapId = 2;
    m.x = 0x0102;
    m.y = -1;
    EXPECT_EQ(Body(m, pk::WriteChangeMap, pk::SizeOfChangeMap),
              (Bytes{0x0D, 0x0C, 0x0B, 0x0A, 2, 0, 0, 0, 0, 0, 0, 0, 0x02, 0x01, 0xFF, 0xFF}));
}

TEST(SignedCodes, LoginAndMailResultsAreSignedBytes)
{
    // 0xF1 is 241 as an unsigned byte and 241 - 256 = -15 as a signed one. In the same way 0xF9
    // below gives -7.
    const char login[9] = {'\xF1', 0, 0, 0, 0, 0, 0, 0, 0};
    pk::Reader in(login, login + 9);
    pk::LS2U_LoginResult result{};
    ASSERT_TRUE(pk::ReadLS2U_LoginResult(in, result));
    EXPECT_EQ(result.result, -15);

    const char mail[1] = {'\xF9'};
    pk::Reader in2(mail, mail + 1);
    pk::RequestSendMailAck ack{};
    ASSERT_TRUE(pk::ReadRequestSendMailAck(in2, ack));
    EXPECT_EQ(ack.result, -7);

    const char server[5] = {'\xFE', '\xFF', 0, 0, 0};  // the login-server id is unsigned
    pk::Reader in3(server, server + 4);
    pk::LS2U_ServerInfo info;
    ASSERT_TRUE(pk::ReadLS2U_ServerInfo(in3, info));
    // 0xFFFE is 65534; a signed 16-bit read would give -2.
    EXPECT_EQ(info.loginServerId, 0xFFFE);
}

// Every wire kind once, at its extremes, and nesting three deep.
TEST(WireKinds, EachKindRoundTripsAtItsExtremes)
{
    pk::PetProperty pet;  // integers of every width, a string, a fixed run, a vector of records
    pet.petId = INT64_MIN;
    pet.petDataId = INT32_MAX;
    pet.aiState = INT8_MIN;
    // The explicit length 7 is needed because the name starts with a zero byte, at which a C
    // string would end. It shows that strings travel by length and that bytes above 0x7F survive.
    pet.name = std::string("\0\xff\x80 pet", 7);
    pet.combat[0] = -1;
    pet.combat[16] = INT32_MIN;
    // Two skills are made and only the second gets a value, so the check for 0 in the first shows
    // that the two records are not mixed up.
    pet.skills.resize(2);
    pet.skills[1].skillId = -2;
    pet.guardian = 1;
    const Bytes body = Body(pet, pk::WritePetProperty, pk::SizeOfPetProperty);
    pk::Reader in(reinterpret_cast<const char*>(body.data()), reinterpret_cast<const char*>(body.data() + body.size()));
    pk::PetProperty back;
    ASSERT_TRUE(pk::ReadPetProperty(in, back));
    EXPECT_EQ(back.petId, INT64_MIN);
    EXPECT_EQ(back.petDataId, INT32_MAX);
    EXPECT_EQ(back.aiState, INT8_MIN);
    EXPECT_EQ(back.name, pet.name);
    EXPECT_EQ(back.combat[0], -1);
    EXPECT_EQ(back.combat[16], INT32_MIN);
    ASSERT_EQ(back.skills.size(), 2u);
    EXPECT_EQ(back.skills[0].skillId, 0);
    EXPECT_EQ(back.skills[1].skillId, -2);
    EXPECT_EQ(back.guardian, 1);

    pk::GS2U_UseSkillToPos skill;  // a vector of integers
    // The largest value, zero and -1 need all 64 bits and the sign to come through.
    skill.targetIds = {INT64_MAX, 0, -1};
    const Bytes sb = Body(skill, pk::WriteGS2U_UseSkillToPos, pk::SizeOfGS2U_UseSkillToPos);
    pk::Reader sin(reinterpret_cast<const char*>(sb.data()), reinterpret_cast<const char*>(sb.data() + sb.size()));
    pk::GS2U_UseSkillToPos sback;
    ASSERT_TRUE(pk::ReadGS2U_UseSkillToPos(sin, sback));
    EXPECT_EQ(sback.targetIds, skill.targetIds);

    // vector of teams, each a vector of members: three levels.
    pk::GS2U_LoadTopPlayerTianGuanList list;
    // Team 0 has gates but no members, and team 1 has two members with only the second filled.
    // This tests that an empty inner vector does not disturb the team that follows.
    list.teams.resize(2);
    list.teams[0].gates = 3;
    list.teams[1].members.resize(2);
    list.teams[1].members[1].name = "deep";
    list.teams[1].members[1].fashionId = 42;
    const Bytes lb = Body(list, pk::WriteGS2U_LoadTopPlayerTianGuanList, pk::SizeOfGS2U_LoadTopPlayerTianGuanList);
    pk::Reader lin(reinterpret_cast<const char*>(lb.data()), reinterpret_cast<const char*>(lb.data() + lb.size()));
    pk::GS2U_LoadTopPlayerTianGuanList lback;
    ASSERT_TRUE(pk::ReadGS2U_LoadTopPlayerTianGuanList(lin, lback));
    ASSERT_EQ(lback.teams.size(), 2u);
    EXPECT_EQ(lback.teams[0].gates, 3);
    EXPECT_TRUE(lback.teams[0].members.empty());
    ASSERT_EQ(lback.teams[1].members.size(), 2u);
    EXPECT_EQ(lback.teams[1].members[1].name, "deep");
    EXPECT_EQ(lback.teams[1].members[1].fashionId, 42);
    // Nothing is left over, so the reader and the writer agree on the whole length.
    EXPECT_EQ(lin.remaining(), 0u);
}

// A blob read from a message is a pointer and a size into the received bytes. The buffer must
// therefore live as long as the blob is used, and whoever needs it longer has to copy it.
TEST(WireKinds, ReceivedBlobPointsIntoTheMessage)
{
    // Chat2Server read back: the blob is not copied.
    pk::Chat2Server msg;
    static const char clip[] = "voice";
    msg.voiceData.size = 5;
    msg.voiceData.data = clip;
    const Bytes body = Body(msg, pk::WriteChat2Server, pk::SizeOfChat2Server);
    const char* begin = reinterpret_cast<const char*>(body.data());
    pk::Reader in(begin, begin + body.size());
    pk::Chat2Server back;
    ASSERT_TRUE(pk::ReadChat2Server(in, back));
    EXPECT_EQ(back.voiceData.size, 5);
    // The blob is the last field, so its five bytes start five before the end of the body.
    EXPECT_EQ(back.voiceData.data, begin + body.size() - 5);
    // The size is passed explicitly, because the blob in the message has no terminator.
    EXPECT_EQ(std::string(back.voiceData.data, 5), "voice");

    // Four 0xFF bytes are -1 as a signed four-byte size. A negative blob size has to be refused,
    // not used to move the read position.
    const char negative[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,      0,      0,      0,
                             0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '\xFF', '\xFF', '\xFF', '\xFF'};
    pk::Reader nin(negative, negative + sizeof negative);
    pk::Chat2Server bad;
    EXPECT_FALSE(pk::ReadChat2Server(nin, bad));
}

}  // namespace

namespace {

// Integer-only definitions are plain trivial structures; the others start zeroed and empty.
static_assert(std::is_trivial_v<pk::ChangeMap> && std::is_trivial_v<pk::PlayerEquipNetData>);
// Checks copying alone: the type can be copied byte by byte, and nothing is claimed here about how
// it starts out.
static_assert(std::is_trivially_copyable_v<pk::PlayerAllShortcut>);
// Its strings own memory, so this record must be copied through its own copy operations and not
// with memcpy.
static_assert(!std::is_trivial_v<pk::FriendInfo>);

// PetProperty and Chat2Server are created here without braces and still have to read as zero and
// empty. ChangeMap is trivial, so a local one without braces would hold indeterminate values; that
// is why it is written with {} here.
TEST(Structures, ThoseWithStringsOrVectorsStartZeroedAndEmpty)
{
    const pk::PetProperty pet;
    EXPECT_EQ(pet.petId, 0);
    EXPECT_EQ(pet.combat[16], 0);
    EXPECT_TRUE(pet.name.empty());
    EXPECT_TRUE(pet.skills.empty());
    const pk::Chat2Server chat;
    EXPECT_EQ(chat.voiceData.size, 0);
    EXPECT_EQ(chat.voiceData.data, nullptr);
    const pk::ChangeMap map{};
    EXPECT_EQ(map.mapId, 0);
}

}  // namespace
