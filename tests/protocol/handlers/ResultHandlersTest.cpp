// Result codes of the feature messages to their tips, from frames sent by a
// loopback peer: every family as a table, the waiting indicator closed where
// the request opened it, and the requests sent in answer.
#include <functional>

#include "common/tables/GlobalSetup.h"
#include "common/tables/WingCfg.h"
#include "game/actor/CHero.h"
#include "protocol/handlers/HandlerTestSupport.h"
#include "protocol/pk_guild.h"
#include "protocol/pk_mount.h"
#include "protocol/pk_player_artifacts.h"
#include "protocol/pk_player_cultivation.h"
#include "protocol/pk_player_dungeons.h"
#include "protocol/pk_player_equip.h"
#include "protocol/pk_player_guild.h"
#include "protocol/pk_player_items.h"
#include "protocol/pk_player_login.h"
#include "protocol/pk_player_minigames.h"
#include "protocol/pk_player_pelmo.h"
#include "protocol/pk_player_pets.h"
#include "protocol/pk_player_rankings.h"
#include "protocol/pk_player_shops.h"
#include "protocol/pk_player_social.h"
#include "protocol/pk_player_welfare.h"

namespace {

// Every test below runs on this fixture, which adds one query to the shared handler world: whether
// the waiting indicator can be seen.
class ResultHandlers : public handlertest::HandlerWorld {
protected:
    // False has two meanings here: the indicator's window is hidden, or it does not exist at all.
    // A test that expects false should therefore call Open() first, or it would pass without
    // anything having been closed.
    bool waitingShown() const
    {
        UI* window = CWaitingUI::instance()->getWindow();
        return window && window->isVisible();
    }
};

}  // namespace

// Codes 0 and 1 share one text, while -9, -10, -18 and 5 must give no tip. The table mixes both
// kinds so that a silent code is also seen to close the indicator.
TEST_F(ResultHandlers, MountOperationResultsCloseTheWaitingIndicatorAndShowTheirTexts)
{
    expectTips("mount",
               {{0, "t541"},
                {1, "t541"},
                {2, "t743"},
                {3, "t1024"},
                {4, "t1025"},
                {-1, "t542"},
                {-4, "t545"},
                {-8, "t554"},
                {-9, nullptr},
                {-10, nullptr},
                {-11, "t1026"},
                {-16, "t1031"},
                {-17, "t1042"},
                {-18, nullptr},
                {5, nullptr}},
               [](int code) {
                   // Opening happens inside the framer, so each code starts with the indicator
                   // open before its frame is built. Opened once ahead of the table, it would be
                   // closed by the first answer and the later codes would prove nothing.
                   CWaitingUI::instance()->Open();
                   pk::GS2U_MountOPResult msg{};
                   msg.result = code;
                   return QV_FRAME(GS2U_MountOPResult, msg);
               });
    // This runs after the whole table, so it sees the state left by the last frame. In table order
    // that is code 5, which has no tip.
    EXPECT_FALSE(waitingShown()) << "closed whatever the code";
    // A code without a text leaves a log line naming the handler and the value. The count is
    // exactly one because -9 stands once in the table; a second -9 row would need a 2 here.
    EXPECT_EQ(1, logCount("OnGS2U_MountOPResult result[-9] has no text"));
}

// One table per family, because the numbers have no common meaning: 0 has a text for a mount
// release but none for flowers, and 1 is the other way round. A nullptr row means that the code
// must show no tip.
TEST_F(ResultHandlers, GiftCodesLevelGiftsAndSmallFeatureResults)
{
    // The braces hold the assignments that put the table's code into the message m before it is
    // framed.
    expectTips("gift code", {{0, "t842"}, {4, "t846"}, {5, "t955"}, {6, nullptr}, {-1, nullptr}},
               QV_FRAMER(ActiveCodeResult, { m.result = code; }));
    // The cast narrows the table's int to the one-byte field. The codes used here fit, so -4
    // arrives as -4; a row outside -128 to 127 would test another code than the one written.
    expectTips("level gift", {{0, "t941"}, {-1, "t942"}, {-3, "t944"}, {-4, nullptr}},
               QV_FRAMER(GS2U_GetLevelGiftResult, { m.result = int8_t(code); }));
    expectTips("guard entry", {{-1, "t1131"}, {-2, "t1132"}, {-3, "t1180"}, {1, nullptr}, {0, nullptr}},
               QV_FRAMER(GS2U_EnterShouHuResult, { m.result = code; }));
    // The guard table above includes 0 and 1, which show no tip, so a request would be their only
    // visible effect. This loop checks that none of the sent messages is the record query.
    for (const worldtest::Sent& s : sent())
        EXPECT_NE(pk::MSG_U2GS_QueryMyCopyMapCD, s.id) << "without its window the guard asks for no records";
    expectTips("random dungeon", {{-1, "t443"}, {-2, nullptr}}, QV_FRAMER(GS2U_EnterRandCopyMap, { m.result = code; }));
    expectTips("masters application",
               {{1, "t881"},
                {-1, "t143"},
                {-2, "t886"},
                {-4, "t884"},
                {-5, "t1285"},
                {-6, "t1287"},
                {-7, "t1286"},
                {-8, nullptr}},
               QV_FRAMER(GS2U_MasterErollResult, { m.result = code; }));
    expectTips("mount release", {{0, "t1692"}, {-1, "t1693"}, {-2, "t1694"}, {1, nullptr}},
               QV_FRAMER(GS2U_HorseSetFreeAck, { m.result = int8_t(code); }));
    expectTips("flowers", {{1, "t1274"}, {-1, "t1271"}, {-3, "t1273"}, {0, nullptr}},
               QV_FRAMER(GS2U_SendFlowerResult, { m.result = code; }));
    // No row is silent here: 0 and 9 both give t1817, so a code without a text of its own still
    // tells the player something.
    expectTips("profile", {{1, "t1801"}, {0, "t1817"}, {2, "t1812"}, {5, "t1811"}, {7, "t1815"}, {9, "t1817"}},
               QV_FRAMER(GS2U_SpecialDataResult, { m.result = int8_t(code); }));
    expectTips("inviter code", {{1, "t1417"}, {-1, "t1405"}, {-4, "t1418"}, {-5, nullptr}},
               QV_FRAMER(GS2U_Spreader, { m.result = code; }));
    expectTips("inviter award", {{-1, "t1403"}, {-2, "t1402"}, {-3, "t1404"}, {1, nullptr}},
               QV_FRAMER(GS2U_SpreaderInviteGetAward, { m.result = code; }));
    // The numbers differ from the inviter's table even where a text is shared: t1403 belongs to -1
    // there and to -2 here. The two tables cannot be merged.
    expectTips("invitee award", {{-1, "t1401"}, {-2, "t1403"}, {-4, "t1414"}, {1, nullptr}},
               QV_FRAMER(GS2U_SpreaderInviteedGetAward, { m.result = code; }));
    // This field is unsigned, so only codes from 0 to 255 can be listed; a -1 row would be sent as
    // 255.
    expectTips("crafting", {{1, "t830"}, {5, "t835"}, {6, "t836"}, {7, "t834"}, {8, "t1987"}, {9, nullptr}},
               QV_FRAMER(StartCompoundResult, { m.result = uint8_t(code); }));
    expectTips("trade answer", {{4, "t824"}, {5, "t1521"}, {0, nullptr}, {1, "t134"}},
               QV_FRAMER(TradeAskResult, { m.result = int8_t(code); }));
}

// The rows share one icon page and their order matters. The failures come first, while no icon has
// been added by the handler; then the first 1 adds it and the second 1 must find it there and add
// nothing.
TEST_F(ResultHandlers, EnteringTheMastersMapAddsIconFourteenOnceAndNeverForAFailure)
{
    CIconRemindPage* icons = CIconRemindPage::instance();
    struct Case {
        int result;
        const char* tip;
        int added;  // icons the answer adds
    };
    // Code -7 is a failure without a tip, so its row differs from the last one only in the code,
    // and both must leave the icons alone.
    const Case cases[] = {{-1, "t1288", 0}, {-6, "t1321", 0}, {-7, nullptr, 0}, {1, nullptr, 1}, {1, nullptr, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        clearTips();
        // Icon ids count every icon added: probes before and after give the handler's additions.
        const int probe = icons->addIcon(Icon_Type(99), nullptr);
        pk::GS2U_EnterMasterMap msg{};
        msg.result = c.result;
        deliver(QV_FRAME(GS2U_EnterMasterMap, msg));
        // The second probe takes an id itself, hence the extra minus one. If the first probe gets
        // 7 and the handler adds one icon, that icon takes 8 and this probe gets 9: 9 - 7 - 1 = 1.
        // With no icon added it gets 8, and the result is 0.
        EXPECT_EQ(c.added, icons->addIcon(Icon_Type(99), nullptr) - probe - 1);
        // A null tip becomes an empty list, since a std::string must not be built from a null
        // pointer. Whole lists are compared, so a second, unexpected tip fails as well.
        EXPECT_EQ(c.tip ? std::vector<std::string>{c.tip} : std::vector<std::string>{}, tips());
    }
    // After the repeated success the icon must still be present, so the second answer neither
    // doubled nor removed it.
    EXPECT_TRUE(icons->isHaveIcon(Icon_Type(14)));
}

TEST_F(ResultHandlers, RenameItemResults)
{
    GlobalSetup::instance()->renameItemID = 4321;
    // The start value is not zero, so the check at the end tells an increment from a plain store
    // of 1.
    hero->setRenameCount(2);
    expectTips("rename", {{1, "t1254"}, {-2, "t1255"}, {-1, nullptr}, {0, nullptr}},
               QV_FRAMER(GS2U_UseRenameItemAck, { m.result = int8_t(code); }));
    // Of the four codes sent, only 1 may raise the count: 2 + 1 = 3. Had -2, -1 or 0 counted too,
    // the total would be higher.
    EXPECT_EQ(3, hero->getRenameCount()) << "one more after the success";
}

// Only result 1 may change the hero. The failure rows carry a level or experience that differs
// from the hero's, so a handler that stored them regardless would be caught.
TEST_F(ResultHandlers, WingUpgradesStoreTheLevelAndNameTheItemToBuy)
{
    // An assertion that ends the test, because the tip for -2 depends on the wing records and the
    // later rows would fail without a useful reason.
    ASSERT_TRUE(WingCfg::instance()->init("wing"));
    // The text table is unloaded and loaded again with one entry changed, because the plain t1497
    // text has no place for a number and could not show which item was named.
    CText::Instance()->Uninit();
    std::string texts = testsupport::textTable();
    // Six is the length of "t1497^", so the caret is replaced along with the text and has to be
    // written again to keep the entry's end. If the entry were absent, find would return npos and
    // replace would throw std::out_of_range.
    texts.replace(texts.find("t1497^"), 6, "Needs item %d^");
    CText::Instance()->InitFromMemory(texts);
    // heroLevel is set before the answer; result, level and exp travel in the message; the stored
    // pair is what the hero must hold afterwards.
    struct Case {
        int heroLevel, result, level, exp;
        std::vector<std::string> tips;
        int storedLevel, storedExp;
    };
    // In the first row the hero goes from level 1 to the message's 2 with experience 40. In the
    // third the message also says 2, but -2 leaves the hero at 1 and shows item 9001. The last row
    // sends 9 and 9 with result 0, and neither is kept.
    const Case cases[] = {
        {1, 1, 2, 40, {"t1495"}, 2, 40},
        {2, 1, 2, 60, {"t1495"}, 2, 60},  // the same level: stored again, no star animation
        {1, -2, 2, 0, {"Needs item 9001"}, 1, 0},
        {3, -1, 4, 0, {}, 3, 0},  // no record for level 3: nothing
        {1, -3, 0, 0, {"t1496"}, 1, 0},
        {1, -5, 0, 0, {"t1496"}, 1, 0},
        {1, -4, 0, 0, {"t1498"}, 1, 0},
        {1, 0, 9, 9, {}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "result " << c.result << " at level " << c.heroLevel);
        clearTips();
        // All rows use the same hero, so level and experience are reset each time; otherwise the 2
        // and 40 stored by the first row would leak into the rows that expect no change.
        hero->setWingLevel(c.heroLevel);
        hero->setWingExp(0);
        CWaitingUI::instance()->Open();
        pk::GS2U_UpgradeWing msg{};
        msg.result = c.result;
        msg.wingLevel = c.level;
        msg.wingExp = c.exp;
        deliver(QV_FRAME(GS2U_UpgradeWing, msg));
        EXPECT_EQ(c.tips, tips());
        EXPECT_EQ(c.storedLevel, hero->getWingLevel());
        EXPECT_EQ(c.storedExp, hero->getWingExp());
        // Checked inside the loop, so each result must close the indicator, including 0 and the -1
        // row, which show no tip.
        EXPECT_FALSE(waitingShown());
    }
}

// Success, both failures and 0 must lead to the same single request.
TEST_F(ResultHandlers, SweepResultsChainTheNextSweepAndAlwaysAskForTheCoolDowns)
{
    struct Case {
        int result;
        std::vector<int> sent;  // ids the client sends in answer
    };
    // No sweep kind chosen (0): a success refreshes nothing and sends no next sweep.
    const Case cases[] = {{1, {933}}, {-1, {933}}, {-2, {933}}, {0, {933}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        pk::GS2U_MopUpResult msg{};
        msg.copyMapId = 12;
        msg.result = int8_t(c.result);
        deliver(QV_FRAME(GS2U_MopUpResult, msg));
        // The whole list of ids is compared, so a next sweep sent beside 933 would fail. Each pass
        // expects a single 933, which means requests from the pass before must not be counted
        // again.
        EXPECT_EQ(c.sent, worldtest::ids(sent()));
    }
}

// The feature screens' answers: each code's tip, and none for a code without a text.
TEST_F(ResultHandlers, FeatureScreenResultCodesShowTheirTexts)
{
    expectTips("gem merge", {{-1, "t1331"}, {-2, "t1332"}, {-4, "t1357"}, {5, nullptr}},
               QV_FRAMER(GS2U_DiamondCompose, { m.result = int8_t(code); }));
    // Close to the plain merge but not equal: t1357 answers -3 here and -4 there.
    expectTips("quick gem merge", {{-1, "t1331"}, {-2, "t1332"}, {-3, "t1357"}, {2, nullptr}},
               QV_FRAMER(GS2U_FastDiamondComposeAck, { m.result = int8_t(code); }));
    expectTips("treasure dig", {{-1, "t1470"}, {-2, "t1471"}, {-3, "t1472"}, {-4, "t1477"}, {2, nullptr}},
               QV_FRAMER(GS2U_DiggingUpTreasureResult, { m.result = code; }));
    expectTips("treasure raise", {{-1, "t1475"}, {-2, "t1476"}, {-3, "t1478"}, {2, nullptr}},
               QV_FRAMER(GS2U_UpgradeTreasureToHighLevelResult, { m.result = code; }));
    expectTips("friend visit", {{0, "t1619"}, {-1, "t1620"}, {-2, "t1621"}, {1, nullptr}},
               QV_FRAMER(GS2U_PelmoFriendFlyToRet, { m.result = int8_t(code); }));
    expectTips("friend invitation", {{0, "t1622"}, {-1, "t1623"}, {-2, "t1624"}, {1, nullptr}},
               QV_FRAMER(GS2U_PelmoFriendInviteGameRet, { m.result = int8_t(code); }));
    // Codes -1 and -4 share t1617, so the tip alone does not tell which of them arrived.
    expectTips("friend gift", {{-1, "t1617"}, {-2, "t1618"}, {-3, "t1637"}, {-4, "t1617"}, {1, nullptr}},
               QV_FRAMER(GS2U_PelmoFriendGiveGiftRet, { m.result = int8_t(code); }));
    expectTips("gold password",
               {{0, "t811"}, {1, "t812"}, {2, "t813"}, {3, "t782"}, {4, "t810"}, {5, "t809"}, {6, nullptr}},
               QV_FRAMER(PlayerGoldPassWordChanged, { m.result = code; }));
    expectTips("gold password entry", {{0, "t814"}, {1, "t784"}, {2, "t815"}, {3, nullptr}},
               QV_FRAMER(PlayerImportGoldPassWordResult, { m.result = code; }));
    // The texts do not follow an unbroken range: -9 is silent although -8 and -10 on either side
    // of it have texts.
    expectTips("mall purchase",
               {{0, "t619"},
                {-1, "t620"},
                {-2, "t621"},
                {-3, "t622"},
                {-4, "t623"},
                {-5, "t624"},
                {-6, "t625"},
                {-8, "t627"},
                {-9, nullptr},
                {-10, "t1696"}},
               QV_FRAMER(BazzarBuyResult, { m.result = int8_t(code); }));
    expectTips("sale listing",
               {{0, "t196"}, {1, "t197"}, {2, "t198"}, {3, "t199"}, {4, "t200"}, {5, "t637"}, {6, nullptr}},
               QV_FRAMER(ConSales_GroundingItem_Result, { m.result = code; }));
    // The scope stays at 1 for every row, so the table speaks for that scope alone. Results 1 and
    // 2 share one text.
    expectTips("sale take-down", {{0, "t204"}, {1, "t205"}, {2, "t205"}, {3, "t206"}, {4, "t207"}, {5, nullptr}},
               QV_FRAMER(ConSales_TakeDown_Result, {
                   m.scope = 1;
                   m.result = code;
               }));
    expectTips("sale purchase", {{0, "t201"}, {1, "t202"}, {2, "t203"}, {3, "t1380"}, {4, nullptr}},
               QV_FRAMER(ConSales_BuyItem_Result, { m.result = int8_t(code); }));
    expectTips("lottery entry", {{-1, "t1083"}, {-2, "t1084"}, {-3, "t1085"}, {0, nullptr}},
               QV_FRAMER(GS2U_EnrollGambleResult, { m.result = int8_t(code); }));
    // Code 3 gives the same text as -6, so a value outside the listed failures is still reported
    // rather than passed over.
    expectTips("guild name",
               {{0, "t1032"},
                {-1, "t1033"},
                {-2, "t1034"},
                {-3, "t1035"},
                {-4, "t1036"},
                {-5, "t1039"},
                {-6, "t1037"},
                {3, "t1037"}},
               QV_FRAMER(GS2U_ChangeGuildNameResult, { m.result = code; }));
    expectTips("divorce", {{-1, "t1438"}, {-2, "t1439"}, {0, nullptr}},
               QV_FRAMER(GS2U_UnmarryResult, { m.result = code; }));
    expectTips("offline experience", {{-1, "t1490"}, {-2, "t1492"}, {-3, "t1493"}, {0, nullptr}},
               QV_FRAMER(GS2U_ResultOffLineExp, { m.result = code; }));
    expectTips("talent point",
               {{-1, "t1574"}, {-2, "t1575"}, {-3, "t1576"}, {-4, "t1577"}, {-5, "t1578"}, {1, nullptr}},
               QV_FRAMER(GS2U_ActiveTalancePoint, { m.result = int8_t(code); }));
    expectTips("talent branch", {{-1, "t1569"}, {-2, "t1570"}, {-3, "t1572"}, {1, nullptr}},
               QV_FRAMER(GS2U_ActiveTalanceBranchAch, { m.result = int8_t(code); }));
    expectTips("fashion item", {{-1, "t1543"}}, QV_FRAMER(GS2U_USEFashionItem_Result, { m.result = code; }));
    expectTips("guild beast fight", {{-1, "t1886"}, {-2, "t1887"}, {-3, "t1888"}, {0, nullptr}},
               QV_FRAMER(GS2U_resultGodAnimalFightBoss, { m.result = int8_t(code); }));
    // Code -1 has the same text as in the fight table above, but -2 differs and -3, which has a
    // text there, is silent here.
    expectTips("guild beast map", {{-1, "t1886"}, {-2, "t1889"}, {-5, "t1890"}, {-3, nullptr}},
               QV_FRAMER(GS2U_resultEnterGodAnimalFightBossMap, { m.result = int8_t(code); }));
    expectTips("phone code", {{1, "t1014"}, {2, "t1015"}, {3, "t1016"}, {0, nullptr}},
               QV_FRAMER(BoundPhoneRequestCodeResult, { m.result = code; }));
    // Code 3 means the same text in both phone tables, while 1 has a text only for the code
    // request.
    expectTips("phone binding", {{3, "t1016"}, {4, "t1018"}, {5, "t1019"}, {6, "t1020"}, {1, nullptr}},
               QV_FRAMER(BoundPhoneBoundCodeResult, { m.result = code; }));
    expectTips("card turn", {{1, "t1123"}, {2, "t943"}, {3, "t942"}, {4, nullptr}},
               QV_FRAMER(GS2U_TurnCard, { m.result = int8_t(code); }));
    expectTips("store purchase", {{10, "t1589"}, {11, "t1590"}}, QV_FRAMER(BuyItemAck, { m.result = code; }));
    expectTips("gold gift", {{2, "t728"}, {3, "t731"}, {4, "t732"}, {5, nullptr}},
               QV_FRAMER(U2GS_StartGiveGoldResult, { m.result = code; }));
    expectTips("quality raise", {{0, "t436"}, {1, "t437"}, {2, "t438"}, {3, "t439"}, {6, nullptr}},
               QV_FRAMER(EquipQualityUPByTypeBack, { m.result = code; }));
    expectTips("gold tree", {{-1, "t1836"}, {-2, "t1837"}, {-3, "t1838"}, {-4, "t1839"}, {2, nullptr}},
               QV_FRAMER(GS2U_resultPlantGoldTree, { m.result = int8_t(code); }));
}
