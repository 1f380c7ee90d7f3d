// The guild beast's boss panel on the sample layouts, texts, beast table and
// items: the clock before and after the beast's state, the call checks in
// their order (cool-down, post, a level-1 beast, the boss's level), the
// question and the call's frame, the reward icons from the table's gift
// column, and one state request for each opening and closing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "UI/MessageBoxUI.h"
#include "game/item/ItemCfg.h"
#include "gameui/ShopTestSupport.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/guild/CGuildUI.h"
#include "gameui/guild/Guild.h"
#include "gameui/guild/GuildFeedCfg.h"
#include "gameui/guild/GuildFightBossUI.h"
#include "gameui/guild/Guild_FeedingUI.h"
#include "protocol/pk_guild.h"
#include "protocol/pk_player_guild.h"

namespace {

constexpr long long kHero = 4001;

// Each test starts from emptied singletons and a freshly loaded panel, because Guild,
// Guild_FeedingUI and CGuildUI outlive a single test. The helpers feed the panel as the server
// would, by handing filled messages to the model, and read the result from the panel's elements or
// from the sent frames.
class GuildBoss : public shoptest::ShopScreenTest {
protected:
    void SetUp() override
    {
        ShopScreenTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the lines below would use a hero that may not exist.
        if (HasFatalFailure())
            return;
        // The hero's actor id has to equal the member id that inGuild puts in the list; the rank
        // checks depend on the hero's own row.
        hero->setActorID(kHero);
        Guild::instance()->Uninitialize();
        Guild_FeedingUI::instance()->uninit();
        CGuildUI::instance()->Uninitialize();
        CGuildUI::instance()->load();
        ASSERT_NE(nullptr, boss()->getWindow()) << "the boss panel's layout";
        // Frames sent while loading are read and then dropped, so that the request counts in the
        // tests start from zero.
        sent(0);
        received.clear();
    }
    void TearDown() override
    {
        Guild_FeedingUI::instance()->uninit();
        CGuildUI::instance()->Uninitialize();
        Guild::instance()->Uninitialize();
        ShopScreenTest::TearDown();
    }
    static GuildFightBossUI* boss() { return GuildFightBossUI::instance(); }
    static UI* part(const char* name) { return in(boss()->getWindow(), name); }
    // Puts the hero in guild 77 with the given rank. The member list is replaced by his single
    // row, so a test can call this again to change the rank.
    void inGuild(int rank)
    {
        hero->setGuildID(77);
        pk::GS2U_GuildFullInfo info{};
        info.base.guildId = 77;
        info.base.level = 2;
        info.base.guildName = "Wolves";
        pk::GS2U_GuildMemberData me{};
        me.playerId = kHero;
        me.name = "Hero";
        me.level = 40;
        me.rank = int8_t(rank);
        me.online = 1;
        info.members = {me};
        Guild::instance()->onGS2U_GuildFullInfo(&info);
    }
    // Hands the panel a beast state in which the fields other than level and cool-down are zero.
    void beast(int level, int cooldown)
    {
        pk::GS2U_guildGodAnimal m{};
        m.level = int8_t(level);
        m.bossCooldown = cooldown;
        Guild_FeedingUI::instance()->OnGS2U_guildGodAnimal(&m);
    }
    // Presses a button of the newest box as a touch does, with the box's own values.
    void pressBox(const char* button)
    {
        // The newest box is the last in the list. The press goes straight to the button's own
        // event handler.
        const auto& boxes = MessageBoxUI::getBoxes();
        ASSERT_FALSE(boxes.empty());
        UI* b = boxes.back()->getWindow()->findUI(button);
        ASSERT_NE(nullptr, b);
        b->OnEvent(TE_CLICK, nullptr);
        settle();
    }
    // Decodes the boss calls sent since SetUp. Reading does not use them up, so a later count
    // includes the earlier calls.
    std::vector<pk::U2GS_requestGodAnimalFightBoss> calls()
    {
        std::vector<pk::U2GS_requestGodAnimalFightBoss> out;
        for (const auto& f : sent(pk::MSG_U2GS_requestGodAnimalFightBoss))
            out.push_back(f.as(pk::ReadU2GS_requestGodAnimalFightBoss));
        return out;
    }
};

TEST_F(GuildBoss, TheClockShowsHoursMinutesAndSecondsAndStandsAtZero)
{
    // A step of zero seconds only draws the clock. The cool-down stands at 999999 until a beast
    // state arrives: 277 * 3600 = 997200, and the 2799 seconds left are 46 minutes and 39 seconds.
    boss()->updateCDTime(0.f);
    EXPECT_EQ("277:46:39", textOf(part("8CD_Number"))) << "before any beast state";
    struct Case {
        float seconds;
        const char* text;
    };
    // Fractions are cut, not rounded: 3725.5 is 3600 + 2 * 60 + 5, and 59.9 still reads 59.
    // Negative values read as zero.
    const Case cases[] = {
        {3725.5f, "01:02:05"}, {999999.f, "277:46:39"}, {59.9f, "00:00:59"}, {0.f, "00:00:00"}, {-4.f, "00:00:00"}};
    for (const Case& c : cases)
        EXPECT_EQ(c.text, GuildFightBossUI::clockText(c.seconds)) << c.seconds;
    beast(3, 2);
    // The first step still prints 2, so the text comes from the value before the step. Three calls
    // take 2 down to -1, one for each call; subtracting the 3.5 seconds passed would have left
    // -1.5.
    boss()->updateCDTime(1.5f);
    EXPECT_EQ("00:00:02", textOf(part("8CD_Number")));
    boss()->updateCDTime(1.f);
    boss()->updateCDTime(1.f);
    EXPECT_EQ("00:00:00", textOf(part("8CD_Number")));
    EXPECT_FLOAT_EQ(-1.f, boss()->getBossCD());
    // The next call puts the value below zero back to zero, where the clock then rests.
    boss()->updateCDTime(0.f);
    EXPECT_FLOAT_EQ(0.f, boss()->getBossCD()) << "stands at zero";
}

TEST_F(GuildBoss, CallsAreCheckedInOrderAndAskedBeforeTheyGo)
{
    struct Case {
        float cd;
        int rank, level, tag;
        const char* tip;       // a refusal, or null for the question
        const char* question;  // the box's text
    };
    // The second row breaks several rules at once and must still give the cool-down's tip, which
    // fixes the order of the checks. A beast of level 3 may call boss 3 but not boss 4, and a
    // cool-down below zero counts as over.
    const Case cases[] = {
        {999999.f, 3, 3, 0, "The boss cannot be called yet", nullptr},  // before any state
        {10.f, 0, 1, 2, "The boss cannot be called yet", nullptr},      // the cool-down first
        {0.f, 0, 3, 0, "Only guild officers may call a boss", nullptr},
        {0.f, 1, 1, 0, "The beast is fighting", nullptr},  // a level-1 beast, text 1896
        {0.f, 1, 1, 2, "The beast is fighting", nullptr},
        {0.f, 2, 3, 2, "The beast's level is too low for that boss", nullptr},
        {0.f, 2, 3, 0, nullptr, "Call the boss of level 2?\nThe call cools down afterwards."},
        {0.f, 3, 3, 1, nullptr, "Call the boss of level 3?\nThe call cools down afterwards."},
        {-2.f, 1, 4, 2, nullptr, "Call the boss of level 4?\nThe call cools down afterwards."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cd " << c.cd << " rank " << c.rank << " level " << c.level << " tag "
                                        << c.tag);
        MessageBoxUI::deleteAllBox();
        inGuild(c.rank);
        // The values are set directly instead of through a beast message, so that a row can also
        // hold 999999 or a negative cool-down.
        boss()->setCfgData(GuildFeedCfg::instance()->getCfgData(c.level), c.level, c.cd);
        // Neighbouring rows expect the same tip text, so the text alone would not show that this
        // click gave a new one; the count does.
        const size_t tipsBefore = tipCount();
        boss()->onBtnsClick(c.tag);
        if (c.tip) {
            EXPECT_EQ(c.tip, lastTip());
            EXPECT_EQ(tipsBefore + 1, tipCount());
            EXPECT_TRUE(MessageBoxUI::getBoxes().empty());
        } else {
            EXPECT_EQ(c.question, boxText());
            // A button's tag plus 2 is the boss's level: tags 0, 1 and 2 call levels 2, 3 and 4.
            EXPECT_EQ(c.tag + 2, boss()->getCalledLevel());
        }
    }
    EXPECT_TRUE(calls().empty()) << "nothing goes before a yes";
    // No, then yes: one call with the level and the table's boss of that level.
    pressBox("NO");
    EXPECT_TRUE(calls().empty());
    // The last row left a beast of level 4, yet the call carries boss 9003 for level 3: the id
    // follows the level called, not the beast's.
    boss()->onBtnsClick(1);
    pressBox("YES");
    const auto out = calls();
    ASSERT_EQ(1u, out.size());
    EXPECT_EQ(3, out[0].level);
    EXPECT_EQ(9003, out[0].bossId);
    // An answer without the level sends nothing.
    onMessageBoxBossCallNotice(MSG_YES, nullptr, nullptr);
    settle();
    EXPECT_EQ(1u, calls().size());
}

TEST_F(GuildBoss, TheBeastsStateFeedsThePanelAndButtonsActThroughTheirTags)
{
    inGuild(2);
    beast(3, 0);
    EXPECT_EQ(3, boss()->getLevel());
    EXPECT_EQ(9003, boss()->getFeedData().teambossID);
    // Button23 asks for a boss above the beast's level 3 and is refused, while Button22 asks for
    // level 3 itself, which is allowed.
    press(part("Button23"));
    EXPECT_EQ("The beast's level is too low for that boss", lastTip());
    press(part("Button22"));
    EXPECT_EQ("Call the boss of level 3?\nThe call cools down afterwards.", boxText());
    pressBox("YES");
    const auto out = calls();
    ASSERT_EQ(1u, out.size());
    EXPECT_EQ(3, out[0].level);
}

TEST_F(GuildBoss, RewardIconsFollowTheGiftColumnAndOpenTheirTips)
{
    // The sample column is 0, 1001, 1002, 0: rows 2 and 3 fill the first two slots.
    struct Case {
        int slot;
        intptr_t item;
    };
    const Case cases[] = {{0, 1001}, {1, 1002}, {2, 0}, {3, 0}, {4, 0}};
    for (const Case& c : cases) {
        UI* gift = boss()->getGift(c.slot);
        ASSERT_NE(nullptr, gift) << c.slot;
        // The item id is stored in the user-data pointer itself, not behind it, so it must be cast
        // and not dereferenced; zero marks a blank slot.
        EXPECT_EQ(c.item, reinterpret_cast<intptr_t>(gift->getUserData())) << c.slot;
        UI* icon = boss()->getGiftIcon(c.slot);
        ASSERT_NE(nullptr, icon) << c.slot;
        EXPECT_EQ(64, icon->getWidth());
        // The icon lies on the gift and lets touches through, so that a press reaches the gift,
        // which holds the item id.
        EXPECT_TRUE(icon->isIgnoreTouch());
        EXPECT_EQ(c.item != 0, !icon->getImage().m_strTexturePath.empty()) << c.slot;
        // The quality frame is the gift's sub-image 1, for an item of a quality only.
        const ItemData* data = c.item ? ItemCfg::instance()->findItemDataByID(int(c.item), "") : nullptr;
        auto* frame = dynamic_cast<UI*>(gift->getChildByTag(1));
        // Without a quality the frame may be missing or merely hidden; both count as not shown.
        EXPECT_EQ(data && data->quality != 0, frame != nullptr && frame->isVisible()) << c.slot;
    }
    boss()->show(true);
    settle();
    auto tipShown = [] {
        UI* w = ItemTipsUI::instance()->getWindow();
        return w && w->isVisible();
    };
    // The handler is called directly with the gift as sender, and the item is taken from that
    // gift's user data.
    OnGFAwardItemChick(boss()->getGift(0), nullptr);
    settle();
    EXPECT_TRUE(tipShown()) << "the first gift's tip";
    OnGFAwardItemChick(boss()->getGift(3), nullptr);
    settle();
    EXPECT_FALSE(tipShown()) << "a blank slot clears it";
}

TEST_F(GuildBoss, OpeningAndClosingEachAskForTheBeastsState)
{
    boss()->show(true);
    settle();
    EXPECT_TRUE(boss()->getWindow()->isVisible());
    EXPECT_EQ(1u, sent(pk::MSG_U2GS_requestGetGuildGodAnimal).size());
    press(part("TipsClose1"));
    settle();
    EXPECT_FALSE(boss()->getWindow()->isVisible());
    // The count runs on from the opening, so 2 means that closing added exactly one request.
    EXPECT_EQ(2u, sent(pk::MSG_U2GS_requestGetGuildGodAnimal).size()) << "closing asks too";
}

}  // namespace
