// The guild beast's feeding window on the sample layouts, texts and beast table:
// the table read by column names, the beast's state (kept while the window is
// closed, shown while open, growth capped at the level's value, an empty bar for
// a level the table lacks), the buttons' requests and the answers' tips, and no
// success window away from the beast's maps.
#include <gtest/gtest.h>

#include <string>

#include "UI/MessageBoxUI.h"
#include "gameui/ShopTestSupport.h"
#include "gameui/guild/CGuildUI.h"
#include "gameui/guild/Guild.h"
#include "gameui/guild/GuildFeedCfg.h"
#include "gameui/guild/GuildFightBossUI.h"
#include "gameui/guild/Guild_FeedingUI.h"
#include "protocol/pk_player_guild.h"

namespace {

// Builds the server's state message for one beast. The default counts stay within level 2's limits
// in the sample table (3 plays, 5 feedings, 1 challenge), so a test names only what it varies.
// Level and the three counts are narrowed to int8_t and must stay within 127.
pk::GS2U_guildGodAnimal beast(int level, int growth, int plays = 2, int feedings = 4, int challenges = 1)
{
    pk::GS2U_guildGodAnimal m{};
    m.level = int8_t(level);
    m.growth = growth;
    // The state test reads this cooldown back as 3725 and the money below as the text "4321", so
    // changing either here breaks its expectations.
    m.bossCooldown = 3725;
    m.bossFight = 0;
    m.money = 4321;
    m.plays = int8_t(plays);
    m.feedings = int8_t(feedings);
    m.challenges = int8_t(challenges);
    m.bossTimeLeft = 60;
    return m;
}

class GuildBeast : public shoptest::ShopScreenTest {
protected:
    void SetUp() override
    {
        ShopScreenTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the lines below would run on a half-built scene.
        if (HasFatalFailure())
            return;
        // The windows are singletons that outlive a test. Both are torn down, the feeding window
        // first, before load() builds them afresh; TearDown keeps the same order.
        feeding()->uninit();
        CGuildUI::instance()->Uninitialize();
        CGuildUI::instance()->load();
        ASSERT_NE(nullptr, feeding()->getWindow()) << "the feeding layout";
        // Messages sent during loading must not count in a test. The same pair of calls is
        // repeated wherever a count has to restart from zero.
        sent(0);
        received.clear();
    }
    void TearDown() override
    {
        feeding()->uninit();
        CGuildUI::instance()->Uninitialize();
        ShopScreenTest::TearDown();
    }
    static Guild_FeedingUI* feeding() { return Guild_FeedingUI::instance(); }
    static UI* part(const char* name) { return in(feeding()->getWindow(), name); }
    // Hands the state straight to the handler, without the network, then lets the screen settle so
    // that texts and visibility can be read at once. Taking the message by value gives the handler
    // an address to read from even when the caller passes a temporary.
    void tell(pk::GS2U_guildGodAnimal m)
    {
        feeding()->OnGS2U_guildGodAnimal(&m);
        settle();
    }
    // Lists the kinds of the interaction requests in sending order. The list accumulates over a
    // test, so later expectations repeat the earlier entries.
    std::vector<int> kinds()
    {
        std::vector<int> out;
        for (const auto& f : sent(pk::MSG_U2GS_requestGodAnimalInteraction))
            out.push_back(f.as(pk::ReadU2GS_requestGodAnimalInteraction).kind);
        return out;
    }
};

TEST_F(GuildBeast, TheTableIsReadByColumnNameAndALevelItLacksIsAllZero)
{
    const GuildFeedData two = GuildFeedCfg::instance()->getCfgData(2);
    EXPECT_EQ(2, two.level);
    EXPECT_EQ(3, two.model) << "the guild beast's sprite";
    EXPECT_EQ(3, two.playNum);
    EXPECT_EQ(5, two.feedNum);
    EXPECT_EQ(3000, two.growthValue);
    EXPECT_EQ(1, two.challengeNum);
    EXPECT_EQ(9002, two.teambossID);
    EXPECT_EQ(20, two.playValue);
    EXPECT_EQ(80, two.feedValue);
    EXPECT_EQ(150, two.contributeValue);
    // The zero entries at both ends are kept, so the list preserves positions instead of holding
    // only real items.
    const std::vector<int32_t> gifts{0, 1001, 1002, 0};
    EXPECT_EQ(gifts, GuildFeedCfg::instance()->getGiftItems());
    // Neither level 9 nor level 0 has a row, and the lookup answers with zeros instead of failing.
    // The window's "0/0" case relies on this.
    const GuildFeedData none = GuildFeedCfg::instance()->getCfgData(9);
    EXPECT_EQ(0, none.growthValue);
    EXPECT_EQ(0, none.model);
    EXPECT_EQ(0, GuildFeedCfg::instance()->getCfgData(0).playNum);
}

TEST_F(GuildBeast, TheStateIsKeptWhileClosedAndShownWhileOpen)
{
    // Taken before the message arrives, to prove below that a closed window stores the state but
    // leaves its texts alone.
    const std::string before = textOf(part("Number"));
    tell(beast(2, 5000));
    EXPECT_EQ(3000, feeding()->getGrowth()) << "capped at the level's growth value";
    EXPECT_EQ(2, GuildFightBossUI::instance()->getLevel());
    EXPECT_FLOAT_EQ(3725.f, GuildFightBossUI::instance()->getBossCD());
    EXPECT_EQ(9002, GuildFightBossUI::instance()->getFeedData().teambossID);
    EXPECT_EQ(before, textOf(part("Number"))) << "a closed window is not redrawn";

    sent(0);
    received.clear();
    feeding()->show(true);
    settle();
    EXPECT_EQ(1u, sent(pk::MSG_U2GS_requestGetGuildGodAnimal).size());
    ASSERT_TRUE(feeding()->getWindow()->isVisible()) << "open";
    struct Case {
        int level, growth;
        const char* number;
        float fill;  // of the bar's width
        bool challenge;
        const char* name;
    };
    // Level 1 gives 250 of 1000, a quarter of the bar, and hides the challenge button. Level 9 has
    // a growth value of 0, so growth 70 is capped to 0 and the bar must be empty although the
    // division would be 0 by 0.
    const Case cases[] = {
        {2, 5000, "3000/3000", 1.f, true, "Young beast"},
        {1, 250, "250/1000", 0.25f, false, "Beast cub"},
        {9, 70, "0/0", 0.f, true, "Beast cub"},
    };
    UI* bar = part("ExpNow1");
    ASSERT_NE(nullptr, bar);
    for (const Case& c : cases) {
        tell(beast(c.level, c.growth));
        EXPECT_EQ(c.number, textOf(part("Number"))) << c.level;
        ASSERT_NE(nullptr, bar->getClip());
        // The fill is drawn by clipping: the bar keeps its full width and only the clip's width
        // follows the growth.
        EXPECT_FLOAT_EQ(c.fill * float(bar->getWidth()), bar->getClip()->size.width) << c.level;
        EXPECT_EQ(c.challenge, part("Button13")->isVisible()) << c.level;
        EXPECT_EQ(c.name, textOf(part("MonsterName"))) << c.level;
        EXPECT_EQ("4321", textOf(part("null41")));
    }
    // The first number on each button comes from the message, the second from the table's row for
    // level 2.
    tell(beast(2, 10, 2, 4, 1));
    EXPECT_EQ("Play\n(2/3)", textOf(part("Button11")));
    EXPECT_EQ("Feed\n(4/5)", textOf(part("Button12")));
    EXPECT_EQ("Challenge\n(1/1)", textOf(part("Button13")));
    feeding()->show(false);
    // Opening and closing account for one request each; the states delivered in between add none.
    EXPECT_EQ(2u, sent(pk::MSG_U2GS_requestGetGuildGodAnimal).size()) << "closing asks too";
}

TEST_F(GuildBeast, ButtonsSendTheirKindAfterTheirQuestion)
{
    feeding()->show(true);
    tell(beast(2, 10));
    // Pressing these three must send no interaction request.
    for (const char* nothing : {"Button21", "Button22", "Button23"})
        press(part(nothing));
    EXPECT_TRUE(kinds().empty());
    press(part("Button11"));
    EXPECT_EQ(std::vector<int>{1}, kinds()) << "play goes at once";
    // Clears any box still open, so that the text read next belongs to the feeding question.
    MessageBoxUI::deleteAllBox();
    press(part("Button12"));
    // The 150 is level 2's contribution cost, which is why the state is delivered before the
    // press.
    EXPECT_EQ("Feeding costs 150\ncontribution. Feed the beast?", boxText());
    answerBox(false);
    // Declining sends nothing, so the list still holds only the play.
    EXPECT_EQ(std::vector<int>{1}, kinds());
    press(part("Button12"));
    answerBox(true);
    press(part("Button13"));
    EXPECT_EQ("Challenge the beast?", boxText());
    answerBox(true);
    EXPECT_EQ((std::vector<int>{1, 2, 3}), kinds());
    // Challenging the beast and entering its boss map are separate requests; the second goes out
    // only after its own question.
    EXPECT_TRUE(sent(pk::MSG_U2GS_requestEnterAnimalFightBossMap).empty());
    onFightBtnUp(nullptr, nullptr);
    EXPECT_EQ("Enter the beast's boss map?", boxText());
    answerBox(true);
    EXPECT_EQ(1u, sent(pk::MSG_U2GS_requestEnterAnimalFightBossMap).size());
}

TEST_F(GuildBeast, EachInteractionAnswerShowsOneTipAndAsksForTheStateAgain)
{
    feeding()->show(true);
    tell(beast(2, 10));
    struct Case {
        int kind, result;
        const char* tip;
        bool asksAgain;
    };
    // A success carries its own kind as the result, and +20 and +80 are level 2's play and feed
    // values. For -1 and -3 the text also depends on the kind. The successful challenge must stay
    // last because it closes the window.
    const Case cases[] = {
        {1, 1, "The beast plays: growth +20", true},
        {2, 2, "The beast eats: growth +80", true},
        {1, -1, "No plays left today", true},
        {2, -1, "No feedings left today", true},
        {3, -1, "No challenges left today", true},
        {1, -2, "Only guild members may do that", true},
        {3, -3, "The beast is too young to challenge", true},
        {2, -3, "Feeding needs 150 contribution", true},
        {1, -4, "The beast is fighting", true},
        {1, -5, "Not now", true},
        {0, -1, nullptr, true},  // a kind without a refusal text: no tip
        {4, -1, nullptr, true},
        {-1, -1, nullptr, true},
        {1, 7, nullptr, true},
        {3, 3, "The challenge is on", false},
    };
    for (const Case& c : cases) {
        // Requests and tips pile up across the rows, so each row compares against counts taken
        // just before its answer.
        const size_t asked = sent(pk::MSG_U2GS_requestGetGuildGodAnimal).size();
        const size_t tips = tipCount();
        pk::GS2U_resultGodAnimalInteraction answer{};
        answer.kind = c.kind;
        answer.result = int8_t(c.result);
        answer.count = 1;
        feeding()->OnGS2U_resultGodAnimalInteraction(&answer);
        EXPECT_EQ(tips + (c.tip ? 1 : 0), tipCount()) << c.kind << " " << c.result;
        if (c.tip) {
            EXPECT_EQ(c.tip, lastTip()) << c.kind << " " << c.result;
        }
        // Closing the window sends this request too, so the successful challenge also adds exactly
        // one.
        EXPECT_EQ(asked + 1, sent(pk::MSG_U2GS_requestGetGuildGodAnimal).size()) << c.result;
    }
    EXPECT_EQ(1, feeding()->getChallengeTimes());
    settle();
    EXPECT_FALSE(feeding()->getWindow()->isVisible()) << "a won challenge closes the window";
}

TEST_F(GuildBeast, AWonBossFightOutsideTheBeastMapsShowsNothing)
{
    // Makes sure the window exists, so that being invisible below is a real result for both
    // outcomes.
    ASSERT_NE(nullptr, feeding()->getResultWindow());
    for (int result : {0, 1}) {
        pk::GS2U_GodAnimalFightBossResult end{};
        end.result = int8_t(result);
        feeding()->OnGS2U_GodAnimalFightBossResult(&end);
        settle();
        EXPECT_FALSE(feeding()->isResultShown()) << result;
        EXPECT_FALSE(feeding()->getResultWindow()->isVisible()) << result;
    }
}

}  // namespace
