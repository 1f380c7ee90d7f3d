// The level-up prompts: the chain of a level's prompts on the five-second
// timer, the recurring prompt shown once without hiding the level's own,
// the guidance prompt after a revival, and the end effects on the map
// panel sized once their sprite has loaded.
#include <vector>

#include "gameui/HudTestSupport.h"

#include "common/sprite/ASprite.h"
#include "game/SpriteTestSupport.h"
#include "game/sprite/AspriteManager.h"
#include "game/sprite/QVUIAnimation.h"
#include "gameui/main/MFLevelPrompt.h"

namespace {

using hudtest::HudTest;

class LevelPrompts : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        hero = enterWorld(10);
        ASSERT_NE(nullptr, hero);
        frame();
        prompts = MFLevelPrompt::shareInstance();
        ASSERT_TRUE(prompts->isInit());
    }
    // The ids shown over the seconds, one look per second.
    std::vector<int> chainAt(int level, int seconds)
    {
        hero->setLevel(level);
        hud()->activatingMenuByPlayerLevel();
        std::vector<int> shown;
        auto note = [&] {
            if (prompts->hasCurrent() && (shown.empty() || shown.back() != prompts->current().id))
                shown.push_back(prompts->current().id);
        };
        note();
        for (int s = 0; s < seconds; ++s) {
            frames(2, 0.5f);
            note();
        }
        return shown;
    }
    CHero* hero = nullptr;
    MFLevelPrompt* prompts = nullptr;
};

// The prompts made in the frame the world is entered, before the effects'
// sprite data has come from the worker.
class LatePromptEffects : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        ASSERT_NE(nullptr, enterWorld(10));
        const ASprite* effects = AspriteManager::instance().GetSprite("otherSFX");
        ASSERT_TRUE(effects && !effects->IsDataLoaded()) << "the effects' sprite is still loading";
        prompts = MFLevelPrompt::shareInstance();
        ASSERT_TRUE(prompts->isInit());
    }
    MFLevelPrompt* prompts = nullptr;
};

}  // namespace

TEST_F(LevelPrompts, ALevelsPromptsFollowOneAnotherAndTheLastStays)
{
    struct Case {
        int level;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {10, {11, 12}},
        // The recurring prompt before the level's own in the table: once, then 31, 32, 33.
        {22, {5, 31, 32, 33}},
        {30, {5, 41}},  // a gap in the ids ends the chain
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.shown, chainAt(c.level, 30)) << "level " << c.level;
        EXPECT_FALSE(prompts->isWaiting()) << "the chain has ended at level " << c.level;
    }
    ASSERT_NE(nullptr, prompts->getPanel());
    EXPECT_TRUE(prompts->getPanel()->isVisible()) << "the last prompt's panel stays open";
}

TEST_F(LevelPrompts, TheNextPromptComesFiveSecondsAfterTheLast)
{
    hero->setLevel(22);
    hud()->activatingMenuByPlayerLevel();
    EXPECT_EQ(5, prompts->current().id);
    frames(8, 0.5f);
    EXPECT_EQ(5, prompts->current().id) << "after 4 s";
    frames(2, 0.5f);
    EXPECT_EQ(31, prompts->current().id) << "after 5 s";
    EXPECT_EQ("Mounts", part("LearnTips.ui", "null1")->getText());
    // Restarting the level starts its chain again, the recurring prompt once more.
    hud()->activatingMenuByPlayerLevel();
    EXPECT_EQ(5, prompts->current().id);
}

TEST_F(LevelPrompts, OddOrLowLevelsSkipTheRecurringPromptAndLevelsWithoutPromptsShowNone)
{
    EXPECT_EQ(std::vector<int>{}, chainAt(23, 12));
    prompts->unInit();
    prompts = MFLevelPrompt::shareInstance();
    EXPECT_EQ(std::vector<int>{}, chainAt(11, 12));
}

TEST_F(LevelPrompts, TheCloseAndActionButtonsMoveTheChainOn)
{
    hero->setLevel(22);
    hud()->activatingMenuByPlayerLevel();
    frames(2, 1.f / 60.f);
    prompts->onClose();
    EXPECT_EQ(31, prompts->current().id) << "close shows the next at once";
    prompts->onAction();
    EXPECT_EQ(31, prompts->current().id) << "a menu prompt's icon is on its way";
    frames(70, 1.f / 60.f);
    EXPECT_EQ(32, prompts->current().id) << "the icon arrived and the next follows";
}

TEST_F(LevelPrompts, TheGuidancePromptAfterARevivalUpToLevel45)
{
    hero->setLevel(46);
    prompts->showLevel();
    EXPECT_FALSE(prompts->hasCurrent() && prompts->current().type == 9);
    hero->setLevel(45);
    prompts->showLevel();
    ASSERT_TRUE(prompts->hasCurrent());
    EXPECT_EQ(50, prompts->current().id);
    EXPECT_EQ(9, prompts->current().type);
}

TEST_F(LatePromptEffects, TheMapEffectsAreKeptAndSizedOnceTheirSpriteHasCome)
{
    struct Case {
        int no;
        const char* anchor;
        bool coversAnchor;  // else 60 x 60 beside it
    };
    const Case cases[] = {{1, "buttonHide", false}, {2, "BtnDaily", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anchor);
        QVUIAnimation* effect = prompts->getEffect(c.no);
        ASSERT_NE(nullptr, effect) << "kept while its sprite loads";
        EXPECT_EQ(part("Main_Map.ui", c.anchor), effect->getParent());
        effect->setVisible(true);
    }
    spritetest::settle();
    frames(2, 1.f / 60.f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anchor);
        QVUIAnimation* effect = prompts->getEffect(c.no);
        UI* anchor = part("Main_Map.ui", c.anchor);
        if (c.coversAnchor) {
            spritetest::expectCoversHost(effect, 8, anchor);
            continue;
        }
        eng::Rect rect;
        ASSERT_TRUE(effect->getAnimation()->GetAnimRect(rect, 8, 0));
        EXPECT_FLOAT_EQ(60.f, rect.size.width * effect->getAnimation()->getScaleX());
        EXPECT_FLOAT_EQ(60.f, rect.size.height * effect->getAnimation()->getScaleY());
        EXPECT_FLOAT_EQ(-80.f, effect->getPositionX());
        EXPECT_FLOAT_EQ(0.f, effect->getPositionY());
    }
}
