// Exact bytes and sizes of player-module messages from 900 on whose layout is stated
// byte for byte or is unusual: runs of like fields without a count, records inline, a
// vector followed by more fields, fields after a blob.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "protocol/pk_player_artifacts.h"
#include "protocol/pk_player_campbattle.h"
#include "protocol/pk_player_combat.h"
#include "protocol/pk_player_convoy.h"
#include "protocol/pk_player_cultivation.h"
#include "protocol/pk_player_dungeons.h"
#include "protocol/pk_player_equip.h"
#include "protocol/pk_player_guild.h"
#include "protocol/pk_player_hud.h"
#include "protocol/pk_player_items.h"
#include "protocol/pk_player_login.h"
#include "protocol/pk_player_minigames.h"
#include "protocol/pk_player_pelmo.h"
#include "protocol/pk_player_pets.h"
#include "protocol/pk_player_playerinfo.h"
#include "protocol/pk_player_rankings.h"
#include "protocol/pk_player_shops.h"
#include "protocol/pk_player_social.h"
#include "protocol/pk_player_spa.h"
#include "protocol/pk_player_welfare.h"
#include "protocol/pk_player_world.h"
#include "tests/protocol/DefinitionChecks.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Copying into unsigned char makes a byte such as 0x95 compare as 149; a plain char may be signed
// and would give a negative number instead.
Bytes ToBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Sends msg and returns the frame it left in the send buffer, before the network stamps it.
template <class T>
Bytes SentFrame(const T& msg)
{
    // Send leaves the whole frame at the front of the send buffer. Its first four bytes give the
    // frame's length, themselves included, so that number says how much to copy. The copy keeps
    // the bytes for the comparison whatever is sent next.
    msg.Send();
    std::uint32_t length = 0;
    std::memcpy(&length, pk::SendBuffer(), sizeof length);
    return ToBytes(std::string(pk::SendBuffer(), length));
}

// The body the writer of definition Name gives for v.
#define BODY(Name, v) ToBytes(protocheck::Encode<pk::Name, pk::Write##Name, pk::SizeOf##Name>(v))

// Succeeds only when the reader accepts the body and has used up its last byte, so a definition
// that reads too few fields fails as surely as one that reads too many. Blobs in v may point into
// body, so body must outlive v.
template <class T>
bool Decode(const Bytes& body, bool (*read)(pk::Reader&, T&), T& v)
{
    const char* begin = reinterpret_cast<const char*>(body.data());
    pk::Reader in(begin, begin + body.size());
    return read(in, v) && in.remaining() == 0;
}

TEST(PlayerFeatureFrames, RequestsLeaveAsTheirStatedBytes)
{
    // The length 0x0A is 4 bytes of length, 2 of id and 4 of equipType. The id follows the length
    // with its low byte first: 0x95, 0x03 is 0x0395, or 917.
    pk::RequestEquipEnhanceByType enhance{};
    enhance.equipType = 3;
    EXPECT_EQ(SentFrame(enhance), (Bytes{0x0A, 0x00, 0x00, 0x00, 0x95, 0x03, 0x03, 0x00, 0x00, 0x00}));

    EXPECT_EQ(SentFrame(pk::U2GS_HeartBeat{}), (Bytes{0x06, 0x00, 0x00, 0x00, 0xF5, 0x03}));

    EXPECT_EQ(SentFrame(pk::U2GS_ViewBeastRank{}), (Bytes{0x06, 0x00, 0x00, 0x00, 0x1C, 0x05}));

    // Two four-byte fields after the six-byte head make 14, the 0x0E in front. The different
    // values 5 and 2 would show the fields in the wrong order.
    pk::U2GS_BuyPointShopItem buy{};
    buy.itemDataId = 5;
    buy.count = 2;
    EXPECT_EQ(SentFrame(buy),
              (Bytes{0x0E, 0x00, 0x00, 0x00, 0x22, 0x05, 0x05, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00}));

    EXPECT_EQ(SentFrame(pk::U2GS_getGuildFightingScore{}), (Bytes{0x06, 0x00, 0x00, 0x00, 0x76, 0x05}));

    // The action takes one byte and each guild id eight, with no padding between them: 6 + 1 + 8 +
    // 8 = 23, or 0x17.
    pk::U2GS_fightGuild fight{};
    fight.action = 0;
    fight.guildId = 7;
    fight.otherGuildId = 9;
    EXPECT_EQ(SentFrame(fight), (Bytes{0x17, 0x00, 0x00, 0x00, 0x6C, 0x05, 0x00,        //
                                       0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  //
                                       0x09, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));

    EXPECT_EQ(SentFrame(pk::U2GS_GetLotteryInfo{}), (Bytes{0x06, 0x00, 0x00, 0x00, 0x2F, 0x05}));

    // Not a bare head: the message has a one-byte field, zero here, which makes the length 7.
    EXPECT_EQ(SentFrame(pk::U2GS_getSendGiftList{}), (Bytes{0x07, 0x00, 0x00, 0x00, 0x48, 0x05, 0x00}));
}

// Messages without fields leave as the 6-byte head alone and read from an empty body.
TEST(PlayerFeatureFrames, MessagesWithoutFieldsAreTheSixByteHead)
{
    // Builds the expected frame from the id alone, low byte first: 1013 is 0x03F5 and gives 0xF5,
    // 0x03.
    auto head = [](int id) {
        return Bytes{
            0x06, 0x00, 0x00, 0x00, static_cast<unsigned char>(id & 0xFF), static_cast<unsigned char>(id >> 8)};
    };
    struct Case {
        const char* name;
        int id;
        Bytes frame;
        std::size_t body;
    };
// One name gives the label for a failure, the type to send and its size function. The ids are
// written as numbers, so a message that leaves with another id fails here. Each frame is copied
// while the table is built, before the next entry sends its own.
#define SENT_EMPTY(Name, id)                                                                                           \
    Case { #Name, id, SentFrame(pk::Name{}), pk::SizeOf##Name(pk::Name{}) }
    const Case sent[] = {
        SENT_EMPTY(U2GS_GetSigninInfo, 963),        SENT_EMPTY(U2GS_Signin, 965),
        SENT_EMPTY(U2GS_ConvoyCDRequst, 987),       SENT_EMPTY(U2GS_RequestPlayerFightingCapacity, 998),
        SENT_EMPTY(U2GS_HeartBeat, 1013),           SENT_EMPTY(U2GS_QequestGiveGoldCheck, 1015),
        SENT_EMPTY(U2GS_StartGiveGold, 1016),       SENT_EMPTY(U2GS_ChangeFaction, 1085),
        SENT_EMPTY(GS2U_StartPray, 1102),           SENT_EMPTY(U2GS_RequestTurnCard, 1133),
        SENT_EMPTY(U2GS_MasterTop, 1165),           SENT_EMPTY(U2GS_OpenLadderUI, 1267),
        SENT_EMPTY(U2GS_ResetTrumpFashion, 1326),   SENT_EMPTY(U2GS_enterTianGuanMap, 1405),
        SENT_EMPTY(U2GS_getTianGuanNumber, 1406),   SENT_EMPTY(U2GS_leaveGuildFightMap, 1408),
        SENT_EMPTY(U2GS_gotoNextTianGuan, 1410),    SENT_EMPTY(U2GS_getHotspringExp, 1412),
        SENT_EMPTY(U2GS_GetSevenStateReward, 1426),
    };
#undef SENT_EMPTY
    for (const Case& c : sent) {
        EXPECT_EQ(c.frame, head(c.id)) << c.name;
        EXPECT_EQ(c.body, 0u) << c.name;
    }

    // These two are checked from the receiving side: the size must be zero, and the reader must
    // accept an empty range without asking for a byte.
    pk::GS2U_HeartBeatAck ack;
    EXPECT_EQ(pk::SizeOfGS2U_HeartBeatAck(ack), 0u);
    EXPECT_TRUE(Decode(Bytes{}, pk::ReadGS2U_HeartBeatAck, ack));
    pk::GS2U_ShouHuFinish finish;
    EXPECT_EQ(pk::SizeOfGS2U_ShouHuFinish(finish), 0u);
    EXPECT_TRUE(Decode(Bytes{}, pk::ReadGS2U_ShouHuFinish, finish));
}

// A built-in head sends no picture: the frame ends with the blob's zero length.
TEST(PlayerFeatureFrames, HeadPictureWithoutDataEndsWithAZeroLength)
{
    // The length 0x14 is 20: the head's 6, the player id's 8, two zero bytes, and the blob's own
    // four-byte length. An empty blob still writes that length.
    pk::U2GS_setSpecialDataPic pic;
    pic.playerId = 9;
    EXPECT_EQ(SentFrame(pic), (Bytes{0x14, 0x00, 0x00, 0x00, 0x8E, 0x05,              //
                                     0x09, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  //
                                     0x00, 0x00,                                      //
                                     0x00, 0x00, 0x00, 0x00}));
}

TEST(PlayerFeatureBodies, EmptyListsAreTheirCountsAlone)
{
    // Each of the two lists writes a two-byte count even when empty, hence four zero bytes.
    pk::GS2U_TalanceCfg talents;
    EXPECT_EQ(BODY(GS2U_TalanceCfg, talents), (Bytes{0, 0, 0, 0}));
    pk::GS2U_LotteryInfo lottery;
    // The parentheses matter: Bytes(8, 0) is eight zero bytes, while Bytes{8, 0} would be the two
    // bytes 8 and 0.
    EXPECT_EQ(BODY(GS2U_LotteryInfo, lottery), Bytes(8, 0));
    pk::GS2U_getGuildFightInfo page;
    EXPECT_EQ(BODY(GS2U_getGuildFightInfo, page), (Bytes{0, 0, 0}));

    // The other direction: zero counts must read back as empty lists with no byte left over.
    pk::GS2U_TalanceCfg back;
    ASSERT_TRUE(Decode(Bytes{0, 0, 0, 0}, pk::ReadGS2U_TalanceCfg, back));
    EXPECT_TRUE(back.bases.empty());
    EXPECT_TRUE(back.points.empty());
}

// Body sizes with every string, vector and blob empty.
TEST(PlayerFeatureBodies, SizesWithEmptyTextsAndLists)
{
    struct Case {
        const char* name;
        std::size_t size;
        std::size_t expected;
    };
// The size function runs on a value-initialised record, so nothing is encoded and texts and lists
// add only their length heads.
#define EMPTY_SIZE(Name, bytes)                                                                                        \
    Case { #Name, pk::SizeOf##Name(pk::Name{}), bytes }
    // The sizes follow from the layouts. GetEquipOldPropertyByType is a four-byte type and five
    // groups of six bytes, 4 + 5 * 6 = 34; GS2U_playerStrikingrune is four empty charts of a
    // two-byte count and a four-byte total, 4 * 6 = 24. A field added, dropped or widened changes
    // its number.
    const Case cases[] = {
        EMPTY_SIZE(ActorSetPos, 16),
        EMPTY_SIZE(AddBuff, 13),
        EMPTY_SIZE(PetUpdateSealAhsStore, 2),
        EMPTY_SIZE(GS2U_QieCuoInviteQuery, 10),
        EMPTY_SIZE(GetEquipOldPropertyByType, 34),
        EMPTY_SIZE(GetEquipNewPropertyByType, 34),
        EMPTY_SIZE(GetTransferNewPropertyByType, 34),
        EMPTY_SIZE(RequestEquipChangePropertyByType, 9),
        EMPTY_SIZE(GS2U_QieCuoResult, 21),
        EMPTY_SIZE(BazzarItem, 41),
        EMPTY_SIZE(BazzarItemList, 6),
        EMPTY_SIZE(GS2U_RankList, 68),
        EMPTY_SIZE(cardDetail, 7),
        EMPTY_SIZE(RequestChangeGoldPassWord, 8),
        EMPTY_SIZE(GS2U_RequestOutFightPetPropetryResult, 88),
        EMPTY_SIZE(GSWithU_GameSetMenu, 13),
        EMPTY_SIZE(GSWithU_GameSetMenu_3, 17),
        EMPTY_SIZE(BattleResultList, 2),
        EMPTY_SIZE(GS2U_RequestZXTDataResult, 46),
        EMPTY_SIZE(U2GS_CIAPWebServerParam, 37),
        EMPTY_SIZE(bossRank, 6),
        EMPTY_SIZE(GS2U_RankList_New, 2),
        EMPTY_SIZE(GS2U_BatchCardRecastResult, 6),
        EMPTY_SIZE(U2GS_SendFlower, 13),
        EMPTY_SIZE(U2GS_EquipDiamond, 9),
        EMPTY_SIZE(ItemCfgInfo, 108),
        EMPTY_SIZE(talanceDB, 60),
        EMPTY_SIZE(GS2U_Experience, 40),
        EMPTY_SIZE(U2GS_FinishJigsaw, 9),
        EMPTY_SIZE(GS2U_CharactorBeatBack, 24),
        EMPTY_SIZE(talancePoint, 26),
        EMPTY_SIZE(U2GS_superChatMsg, 29),
        EMPTY_SIZE(GS2U_PlayerSpiritInfo, 44),
        EMPTY_SIZE(GS2U_WorldLotteryResult, 18),
        EMPTY_SIZE(GS2U_PelmoSetting, 4),
        EMPTY_SIZE(GS2U_PelmoFriendGiveGiftRet, 9),
        EMPTY_SIZE(GS2U_PelmoFriendInviteGameRet, 9),
        EMPTY_SIZE(GS2U_playerStrikingrune, 24),
    };
#undef EMPTY_SIZE
    for (const Case& c : cases)
        EXPECT_EQ(c.size, c.expected) << c.name;

    // Lists grow by their element's size.
    pk::BazzarItemList goods;
    // Three default items of 41 bytes, the size of an empty BazzarItem in the table above, on top
    // of the empty list's 6 give 129. Items with text would take more.
    goods.items.resize(3);
    EXPECT_EQ(pk::SizeOfBazzarItemList(goods), 6u + 3 * 41);
    pk::GS2U_MyCopyMapCDInfo copyMaps;
    copyMaps.copyMaps.resize(2);
    EXPECT_EQ(pk::SizeOfGS2U_MyCopyMapCDInfo(copyMaps), 2u + 2 * 4);
    pk::HeroBuffList buffs;
    buffs.buffs.resize(2);
    EXPECT_EQ(pk::SizeOfHeroBuffList(buffs), 2u + 2 * 5);
}

TEST(PlayerFeatureBodies, PropertyLinesFollowTheSlotTypeGroupByGroup)
{
    // Only the first and the last group are filled, so the zero groups between them prove that
    // each keeps its place. The negative values in the fifth check the signed fields.
    pk::GetEquipOldPropertyByType lines{};
    lines.equipType = 3;
    lines.kind1 = 10;
    lines.form1 = 1;
    lines.value1 = 250;
    lines.kind5 = -2;
    lines.value5 = -1;
    // The type, then group 1 as kind, form and a four-byte value: 250 is 0xFA. These are 10 bytes;
    // the resize to 28 adds 18 zeros for groups 2 to 4, and group 5 follows with -2 as 0xFE and -1
    // as four 0xFF.
    Bytes want = {0x03, 0, 0, 0, 10, 1, 0xFA, 0, 0, 0};
    want.resize(4 + 4 * 6, 0);
    want.insert(want.end(), {0xFE, 0, 0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(BODY(GetEquipOldPropertyByType, lines), want);

    pk::RequestEquipChangePropertyByType reroll{};
    reroll.equipType = 1;
    reroll.reroll1 = 1;
    reroll.reroll3 = 1;
    reroll.reroll5 = 1;
    EXPECT_EQ(BODY(RequestEquipChangePropertyByType, reroll), (Bytes{0x01, 0, 0, 0, 1, 0, 1, 0, 1}));
}

TEST(PlayerFeatureBodies, SettingsBytesLandOnTheirSettings)
{
    // Each byte has a value of its own, 0x10 to 0x20, so two settings that change places cannot go
    // unnoticed as they would with equal bytes.
    Bytes body;
    for (unsigned char b = 0; b < 17; ++b)
        body.push_back(static_cast<unsigned char>(0x10 + b));
    pk::GSWithU_GameSetMenu_3 s{};
    ASSERT_TRUE(Decode(body, pk::ReadGSWithU_GameSetMenu_3, s));
    // The array lists the settings in the order they travel, which is not the order of their
    // numbers: shield7 is byte 12, ahead of shield5 at 13, and shield6 comes last at 16. Sorting
    // these names would break the check.
    const std::int8_t got[17] = {s.function0,   s.function1, s.function2, s.unused4,   s.function6, s.musicVolume,
                                 s.soundVolume, s.shield0,   s.shield1,   s.shield2,   s.shield3,   s.shield4,
                                 s.shield7,     s.shield5,   s.function3, s.function4, s.shield6};
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(got[i], 0x10 + i) << "byte " << i;

    // The older message is the first 13 of those bytes.
    body.resize(13);
    // Decode also demands that nothing remains, so this pins the older message at exactly 13
    // bytes. Its last one, byte 12 with the value 0x1C, is shield7. Writing the record again must
    // give the same bytes.
    pk::GSWithU_GameSetMenu old{};
    ASSERT_TRUE(Decode(body, pk::ReadGSWithU_GameSetMenu, old));
    EXPECT_EQ(old.shield7, 0x10 + 12);
    EXPECT_EQ(BODY(GSWithU_GameSetMenu, old), body);
}

TEST(PlayerFeatureBodies, RuneChartsAlternateWithTheirTotals)
{
    // Each chart is a two-byte count, its runes and a four-byte total, so a total comes right
    // after its own chart and not at the end. A rune takes 21 bytes: 8 for the item id, 1 for the
    // slot and 4 each for row, kind and value. The body is 4 * 6 + 21 = 45 bytes.
    Bytes body = {0, 0, 1, 0, 0, 0};                                         // chart 1: none, total 1
    body.insert(body.end(), {1, 0});                                         // chart 2: one rune
    body.insert(body.end(), {0x21, 0, 0, 0, 0, 0, 0, 0, 4});                 //   item id, slot
    body.insert(body.end(), {0x10, 0x27, 0, 0, 7, 0, 0, 0, 0x64, 0, 0, 0});  // item row, kind, value
    body.insert(body.end(), {2, 0, 0, 0});                                   //   total 2
    body.insert(body.end(), {0, 0, 3, 0, 0, 0, 0, 0, 4, 0, 0, 0});           // charts 3 and 4
    pk::GS2U_playerStrikingrune charts;
    ASSERT_TRUE(Decode(body, pk::ReadGS2U_playerStrikingrune, charts));
    EXPECT_TRUE(charts.chart1.empty());
    ASSERT_EQ(charts.chart2.size(), 1u);
    EXPECT_EQ(charts.chart2[0].itemId, 0x21);
    EXPECT_EQ(charts.chart2[0].slot, 4);
    // The bytes 0x10, 0x27, 0, 0 are 0x2710 with the low byte first, which is 10000.
    EXPECT_EQ(charts.chart2[0].itemDataId, 10000);
    EXPECT_EQ(charts.chart2[0].attrKind, 7);
    EXPECT_EQ(charts.chart2[0].attrValue, 100);
    EXPECT_TRUE(charts.chart3.empty());
    EXPECT_TRUE(charts.chart4.empty());
    // The totals differ from chart to chart, so one read from a neighbour's place would show.
    EXPECT_EQ(charts.total1, 1);
    EXPECT_EQ(charts.total2, 2);
    EXPECT_EQ(charts.total3, 3);
    EXPECT_EQ(charts.total4, 4);
}

TEST(PlayerFeatureBodies, VoiceClipPointsIntoTheMessageAndFieldsFollowIt)
{
    pk::GS2U_superChatMsg sent;
    sent.kind = 2;
    sent.senderId = 42;
    sent.senderName = "Ada";
    // The zero inside the clip shows that the stated size of 4 counts, not a terminator. The blob
    // holds only a pointer, so the array must live until the body has been encoded.
    const char clip[] = "\x01\x02\x00\x03";
    sent.voiceData.size = 4;
    sent.voiceData.data = clip;
    sent.seconds = 7;
    sent.unused8 = -1;
    const Bytes body = BODY(GS2U_superChatMsg, sent);
    // The 5 is the name's two-byte length and the three letters of "Ada". The last four terms are
    // the blob's length, its 4 bytes of data, the seconds and the one-byte unused8.
    ASSERT_EQ(body.size(), 1u + 8 + 8 + 5 + 2 + 4 + 4 + 4 + 1);

    pk::GS2U_superChatMsg got;
    ASSERT_TRUE(Decode(body, pk::ReadGS2U_superChatMsg, got));
    const char* begin = reinterpret_cast<const char*>(body.data());
    // The data starts at offset 28, just behind the blob's own length. Since the record points
    // into the body, the body must stay alive and unchanged while the record is in use.
    EXPECT_EQ(got.voiceData.data, begin + 1 + 8 + 8 + 5 + 2 + 4);  // not a copy
    EXPECT_EQ(std::memcmp(got.voiceData.data, clip, 4), 0);
    // These fields come after the blob, so they are right only if the reader moved past its 4
    // bytes.
    EXPECT_EQ(got.seconds, 7);
    EXPECT_EQ(got.unused8, -1);
    EXPECT_EQ(got.senderName, "Ada");
}

}  // namespace
