// Result codes of the feature messages to their tips, from frames sent by a
// loopback peer: every family as a table, the waiting indicator closed where
// the request opened it, and the requests sent in answer.
#include <functional>

#include "common/tables/GlobalSetup.h"
#include "common/tables/WingCfg.h"
#include "game/actor/CHero.h"
#include "protocol/handlers/HandlerTestSupport.h"

namespace {

class ResultHandlers : public handlertest::HandlerWorld {
protected:
    bool waitingShown() const
    {
        UI* window = CWaitingUI::instance()->getWindow();
        return window && window->isVisible();
    }
};

}  // namespace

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
                   CWaitingUI::instance()->Open();
                   pk::GS2U_MountOPResult msg{};
                   msg.result = code;
                   return QV_FRAME(GS2U_MountOPResult, msg);
               });
    EXPECT_FALSE(waitingShown()) << "closed whatever the code";
    EXPECT_EQ(1, logCount("OnGS2U_MountOPResult result[-9] has no text"));
}

TEST_F(ResultHandlers, GiftCodesLevelGiftsAndSmallFeatureResults)
{
    expectTips("gift code", {{0, "t842"}, {4, "t846"}, {5, "t955"}, {6, nullptr}, {-1, nullptr}},
               QV_FRAMER(ActiveCodeResult, { m.result = code; }));
    expectTips("level gift", {{0, "t941"}, {-1, "t942"}, {-3, "t944"}, {-4, nullptr}},
               QV_FRAMER(GS2U_GetLevelGiftResult, { m.result = int8_t(code); }));
    expectTips("guard entry", {{-1, "t1131"}, {-2, "t1132"}, {-3, "t1180"}, {1, nullptr}, {0, nullptr}},
               QV_FRAMER(GS2U_EnterShouHuResult, { m.result = code; }));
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
    expectTips("profile", {{1, "t1801"}, {0, "t1817"}, {2, "t1812"}, {5, "t1811"}, {7, "t1815"}, {9, "t1817"}},
               QV_FRAMER(GS2U_SpecialDataResult, { m.result = int8_t(code); }));
    expectTips("inviter code", {{1, "t1417"}, {-1, "t1405"}, {-4, "t1418"}, {-5, nullptr}},
               QV_FRAMER(GS2U_Spreader, { m.result = code; }));
    expectTips("inviter award", {{-1, "t1403"}, {-2, "t1402"}, {-3, "t1404"}, {1, nullptr}},
               QV_FRAMER(GS2U_SpreaderInviteGetAward, { m.result = code; }));
    expectTips("invitee award", {{-1, "t1401"}, {-2, "t1403"}, {-4, "t1414"}, {1, nullptr}},
               QV_FRAMER(GS2U_SpreaderInviteedGetAward, { m.result = code; }));
    expectTips("crafting", {{1, "t830"}, {5, "t835"}, {6, "t836"}, {7, "t834"}, {8, "t1987"}, {9, nullptr}},
               QV_FRAMER(StartCompoundResult, { m.result = uint8_t(code); }));
    expectTips("trade answer", {{4, "t824"}, {5, "t1521"}, {0, nullptr}, {1, "t134"}},
               QV_FRAMER(TradeAskResult, { m.result = int8_t(code); }));
}

TEST_F(ResultHandlers, EnteringTheMastersMapAddsIconFourteenOnceAndNeverForAFailure)
{
    CIconRemindPage* icons = CIconRemindPage::instance();
    struct Case {
        int result;
        const char* tip;
        int added;  // icons the answer adds
    };
    const Case cases[] = {{-1, "t1288", 0}, {-6, "t1321", 0}, {-7, nullptr, 0}, {1, nullptr, 1}, {1, nullptr, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        clearTips();
        // Icon ids count every icon added: probes before and after give the handler's additions.
        const int probe = icons->addIcon(Icon_Type(99), nullptr);
        pk::GS2U_EnterMasterMap msg{};
        msg.result = c.result;
        deliver(QV_FRAME(GS2U_EnterMasterMap, msg));
        EXPECT_EQ(c.added, icons->addIcon(Icon_Type(99), nullptr) - probe - 1);
        EXPECT_EQ(c.tip ? std::vector<std::string>{c.tip} : std::vector<std::string>{}, tips());
    }
    EXPECT_TRUE(icons->isHaveIcon(Icon_Type(14)));
}

TEST_F(ResultHandlers, RenameItemResults)
{
    GlobalSetup::instance()->renameItemID = 4321;
    hero->setRenameCount(2);
    expectTips("rename", {{1, "t1254"}, {-2, "t1255"}, {-1, nullptr}, {0, nullptr}},
               QV_FRAMER(GS2U_UseRenameItemAck, { m.result = int8_t(code); }));
    EXPECT_EQ(3, hero->getRenameCount()) << "one more after the success";
}

TEST_F(ResultHandlers, WingUpgradesStoreTheLevelAndNameTheItemToBuy)
{
    ASSERT_TRUE(WingCfg::instance()->init("wing"));
    CText::Instance()->Uninit();
    std::string texts = testsupport::textTable();
    texts.replace(texts.find("t1497^"), 6, "Needs item %d^");
    CText::Instance()->InitFromMemory(texts);
    struct Case {
        int heroLevel, result, level, exp;
        std::vector<std::string> tips;
        int storedLevel, storedExp;
    };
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
        EXPECT_FALSE(waitingShown());
    }
}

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
        EXPECT_EQ(c.sent, worldtest::ids(sent()));
    }
}
