// The rankings on the main HUD over the sample world: the ladder's short button by the
// hero's level, and the rank and ladder buttons opening their windows and asking for
// their data.
#include "gameui/HudTestSupport.h"

#include "game/actor/ActorManager.h"
#include "game/sprite/QVUIAnimation.h"
#include "gameui/ladder/CLadderUI.h"
#include "gameui/top/CTopUi.h"
#include "protocol/pk_player_rankings.h"
#include "protocol/pk_toplist.h"

namespace {

class RankHud : public hudtest::HudTest {
protected:
    void TearDown() override
    {
        CTopUi::instance()->uninit();
        CLadderUI::instance()->uninit();
        HudTest::TearDown();
    }
    static bool ladderShown()
    {
        const MainShortBtn& ladder = hud()->getMainShortBtn(eMainShortBtn_Ladder);
        return ladder.button && ladder.button->isVisible();
    }
    static bool ladderAnimated()
    {
        const MainShortBtn& ladder = hud()->getMainShortBtn(eMainShortBtn_Ladder);
        return ladder.animation && ladder.animation->isVisible();
    }
    // A click on a short button, as its touch queues it, and the frames that run it.
    void click(int slot)
    {
        UI* button = hud()->getMainShortBtn(slot).button;
        ASSERT_NE(nullptr, button) << slot;
        button->OnEvent(TE_CLICK, nullptr);
        frame();
        frame();
    }
};

TEST_F(RankHud, TheLadderButtonAndItsAnimationShowAboveLevelFortyFour)
{
    const struct {
        int level;
        bool shown;
    } cases[] = {{44, false}, {45, true}, {10, false}, {80, true}};
    for (const auto& c : cases) {
        ASSERT_NE(nullptr, enterWorld(c.level)) << c.level;
        EXPECT_EQ(c.shown, ladderShown()) << c.level;
        EXPECT_EQ(c.shown, ladderAnimated()) << c.level;
    }
    // Without a hero the button goes.
    GameScene::GetActorManager()->SetHero(nullptr);
    onHeroLevelChanged_forLadder();
    EXPECT_FALSE(ladderShown());
    EXPECT_FALSE(ladderAnimated());
}

TEST_F(RankHud, TheRankButtonOpensItsWindowAndEveryLadderTapAsks)
{
    ASSERT_NE(nullptr, enterWorld(50));
    connect();
    sent();
    click(eMainShortBtn_Rank);
    EXPECT_TRUE(CTopUi::instance()->isShown());
    EXPECT_EQ((std::vector<int>{pk::MSG_U2GS_LoadTopPlayerLevelList}), worldtest::ids(sent()));
    click(eMainShortBtn_Ladder);
    click(eMainShortBtn_Ladder);
    EXPECT_EQ((std::vector<int>{pk::MSG_U2GS_OpenLadderUI, pk::MSG_U2GS_OpenLadderUI}), worldtest::ids(sent()))
        << "no ladder window is drawn: each tap asks";
}

}  // namespace
