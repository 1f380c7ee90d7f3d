// The cut-scene module and its play books on the real window "Scenario.ui":
// the HUD hidden and restored, queued scenes, skipping, typing and portraits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseModule/Scenario/PlayBook.h"
#include "BaseModule/Scenario/PlayBookCfg.h"
#include "BaseModule/Scenario/ScenarioModule.h"
#include "UI/MarkupMarker.h"
#include "UI/ShownText.h"
#include "app/RootScene.h"
#include "common/UISceneTestSupport.h"
#include "game/TaskTestSupport.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "platform/bridge/JavaBridge.h"

namespace {

// Scenes are played on a real loaded window, and the tests read back what the module shows, hides
// and reports. SetUp prepares the scene table, a hero and a visible window that acts as the HUD,
// then initializes the module. A test starts a scene with EnterScenario() and moves it on with
// Update() or the button callbacks. The module and the actor manager are shared between tests, so
// TearDown() has to end the one and take the hero out of the other.
std::string fixtures(const char* set) { return std::string(QV_FIXTURE_DIR) + "/" + set + "/"; }

// Notes for each event whether the HUD was visible at that moment, so a test can tell if the
// windows came back before or after the caller was told. Both lists grow together: entry i of one
// belongs to entry i of the other. Without a HUD set, false is noted.
struct Handler : IScenarioEventHandler {
    std::vector<int> events;
    std::vector<bool> hudVisibleAtEvent;
    UI* hud = nullptr;
    void HandleScenarioEvent(ScenarioEventType event) override
    {
        events.push_back(event);
        hudVisibleAtEvent.push_back(hud && hud->isVisible());
    }
};

class ScenarioTest : public uitest::UISceneTest {
protected:
    std::vector<std::string> searchPaths() const override
    {
        return {resources + "/", fixtures("base_ui"), fixtures("base_tables")};
    }
    void SetUp() override
    {
        UISceneTest::SetUp();
        ASSERT_TRUE(PlayBookCfg::instance()->init("Cutsence"));
        hero = new CHero();
        hero->SetName("Hero");
        // Camp and sex choose the hero's portrait: 1 * 2 + 1 + 1 = 4 leads to
        // "Head/NpcHead/4.png".
        hero->setCamp(1);
        hero->setSex(1);
        RootScene::GetActorManager()->SetHero(hero);
        // Only after SetHero() may the test give up its own reference. The hero pointer stays
        // usable because the manager holds the hero.
        hero->release();
        hud = UIManager::Instance()->loadUI("MessageBoxUI.ui", true, 0);
        ASSERT_NE(hud, nullptr);
        // The HUD must be visible before a scene starts, or there would be nothing to hide and
        // bring back.
        hud->setVisible(true);
        handler.hud = hud;
        // From here on the requests to play or stop music are recorded, before the module can make
        // any.
        calls.install();
        ASSERT_EQ(module().Initialize(), 1);
        ASSERT_NE(module().getRoot(), nullptr);
    }
    void TearDown() override
    {
        module().UnInitialize();
        RootScene::GetActorManager()->SetHero(nullptr);
        UISceneTest::TearDown();
    }
    static ScenarioModule& module() { return ScenarioModule::instance(); }
    // Frames of the module until the scene ends; false past the bound.
    bool playOut(float dt = 0.1f, int maxFrames = 2000)
    {
        // 2000 steps of 0.1 are 200 seconds of scene time. A scene that hangs makes the result
        // false instead of blocking the run.
        for (int i = 0; i < maxFrames && module().IsInScenario(); ++i)
            module().Update(dt);
        return !module().IsInScenario();
    }
    PlayBook* book() { return module().getCurrentPlayBook(); }

    CHero* hero = nullptr;
    UI* hud = nullptr;
    Handler handler;
    tasktest::MusicCalls calls;
    // These are references, not copies, so they also show the calls recorded later.
    const std::vector<std::string>& music = calls.played;
    const int& stops = calls.stops;
};

TEST_F(ScenarioTest, TableLinesAreSortedAndTheHeroReadsNoName)
{
    const PlayBookData* three = PlayBookCfg::instance()->getPlayBookCfgData(3);
    ASSERT_NE(three, nullptr);
    ASSERT_EQ(three->lines.size(), 2u);
    EXPECT_EQ(three->lines[0].message, "First");
    EXPECT_EQ(three->lines[1].message, "Second");
    const PlayBookData* one = PlayBookCfg::instance()->getPlayBookCfgData(1);
    ASSERT_NE(one, nullptr);
    // The first line of scene 1 has head 0, which stands for the hero, so its name stays empty
    // here. The hero's name is filled in when the scene is played.
    EXPECT_EQ(one->lines[0].name, "") << "head 0: the Name cell is not read";
    EXPECT_EQ(PlayBookCfg::instance()->getPlayBookCfgData(9), nullptr);
    // Fresh objects are used for the failing loads, so the shared table stays as SetUp() loaded
    // it.
    EXPECT_FALSE(PlayBookCfg().init(nullptr));
    EXPECT_FALSE(PlayBookCfg().init("guide"));
}

TEST_F(ScenarioTest, WindowRestingPlaces)
{
    // The window is 480 wide with its origin in the middle, so the sides lie at -240 and 240. The
    // upper bar rests 50 below the top edge at 160, which gives 110.
    EXPECT_EQ(module().getOriginNpc1ImageX(), -240);
    EXPECT_EQ(module().getOriginNpc2ImageX(), 240);
    EXPECT_EQ(module().getOriginNpc1CoverY(), -160);
    EXPECT_EQ(module().getOriginNpc2CoverY(), 160 - 50);
    EXPECT_FALSE(module().getRoot()->isVisible());
    EXPECT_EQ(module().getTopCover()->getWidth(), 480);
    EXPECT_EQ(module().getBigButton()->getPositionX(), -240.f);
}

TEST_F(ScenarioTest, HidesTheHudAndRestoresItAtTheEnd)
{
    module().EnterScenario(1, &handler);
    ASSERT_TRUE(module().IsInScenario());
    EXPECT_FALSE(hud->isVisible());
    EXPECT_TRUE(module().getRoot()->isVisible());
    EXPECT_EQ(book()->getCurrentState(), PlayBook::State_BarsIn);
    ASSERT_EQ(book()->getDialogues().size(), 2u);
    const Dialogue* first = book()->getDialogues()[0];
    EXPECT_EQ(first->portraitPath, "Head/NpcHead/4.png") << "camp 1 x 2 + sex 1 + 1";
    EXPECT_EQ(first->name, "Hero");
    EXPECT_EQ(book()->getDialogues()[1]->musicPath, "Music/cut3.spd");
    // Music belongs to a line and starts with it, so the second line's file is prepared but not
    // yet played.
    EXPECT_TRUE(music.empty()) << "the first line has no music";

    ASSERT_TRUE(playOut());
    EXPECT_TRUE(hud->isVisible());
    EXPECT_FALSE(module().getRoot()->isVisible());
    EXPECT_EQ(handler.events, std::vector<int>{1});
    // The HUD is already visible when the handler is called, so a handler can rely on the windows
    // being back.
    EXPECT_EQ(handler.hudVisibleAtEvent, std::vector<bool>{true});
    ASSERT_EQ(music.size(), 1u);
    // Only the tail of the path is compared, since the folder in front of it may differ.
    EXPECT_NE(music[0].find("/Release_Res/Music/cut3.spd"), std::string::npos) << music[0];
    EXPECT_EQ(stops, 0) << "a scene never stops the music by itself";
}

TEST_F(ScenarioTest, SceneAskedForDuringAnotherWaitsAndTheHudComesBack)
{
    Handler second;
    second.hud = hud;
    module().EnterScenario(1, &handler);
    module().Update(0.1f);
    module().EnterScenario(2, &second);
    // A second request neither replaces the running scene nor is lost. It waits with its own
    // handler.
    EXPECT_EQ(module().queuedCount(), 1u);
    EXPECT_EQ(book()->getPlayBookIdx(), 1) << "the first scene goes on";
    // Play until the first scene ends: the second starts in the same call.
    for (int i = 0; i < 2000 && handler.events.empty(); ++i)
        module().Update(0.1f);
    // The loop waits for the first event rather than for IsInScenario() to turn false. That stays
    // true from one scene to the next, so playOut() would have run through both.
    ASSERT_EQ(handler.events, std::vector<int>{1});
    EXPECT_TRUE(handler.hudVisibleAtEvent[0]) << "the HUD is back when the first scene ends";
    ASSERT_TRUE(module().IsInScenario());
    EXPECT_EQ(book()->getPlayBookIdx(), 2);
    EXPECT_FALSE(hud->isVisible()) << "hidden again for the second scene";
    EXPECT_EQ(module().getExitOpenUI(), std::vector<std::string>{"MessageBoxUI.ui"})
        << "the cut-scene window itself is not among the windows to show again";
    ASSERT_TRUE(playOut());
    EXPECT_EQ(second.events, std::vector<int>{1});
    EXPECT_TRUE(hud->isVisible());
    EXPECT_EQ(module().queuedCount(), 0u);
}

TEST_F(ScenarioTest, SkipRestoresWindowsAndLeavesTheMusicPlaying)
{
    module().EnterScenario(3, &handler);  // its first line has music
    // The first line's music starts inside EnterScenario(), before any Update().
    ASSERT_EQ(music.size(), 1u);
    UI* queued = UIManager::Instance()->loadUI("GuideTips.ui", true, 0);
    ASSERT_NE(queued, nullptr);
    // Hidden on purpose: if it is visible after the skip, the module must have opened it.
    queued->setVisible(false);
    module().PushExitOpenUI("GuideTips.ui");
    module().Update(0.1f);
    // The button callbacks are static and receive the module as their last argument.
    ScenarioModule::onSkipButton(module().getSkipButton(), &module());
    EXPECT_FALSE(module().IsInScenario());
    EXPECT_TRUE(hud->isVisible());
    EXPECT_TRUE(queued->isVisible()) << "a window queued during the scene opens at its end";
    EXPECT_EQ(handler.events, std::vector<int>{1});
    EXPECT_EQ(stops, 0) << "the first line's music keeps playing";
    // A touch with no scene does nothing.
    ScenarioModule::onClickButton(module().getBigButton(), &module());
    EXPECT_EQ(handler.events.size(), 1u);
}

// Leaving the world mid-scene ends nothing: no window comes back, the caller (whose
// window is gone by then) hears nothing, and no scene stays current, stored or queued.
TEST_F(ScenarioTest, LeavingTheWorldDuringASceneEndsNothingAndKeepsNoScene)
{
    module().EnterScenario(1, &handler);
    // Both scenes report to the same handler, so an event from either one would show up below.
    module().EnterScenario(2, &handler);
    ASSERT_FALSE(hud->isVisible());
    // TearDown() calls UnInitialize() once more, so a second call has to be harmless.
    module().UnInitialize();
    EXPECT_FALSE(module().IsInScenario());
    EXPECT_EQ(nullptr, module().getCurrentPlayBook());
    EXPECT_FALSE(hud->isVisible()) << "the hidden windows are not shown again";
    EXPECT_TRUE(handler.events.empty()) << "the handler is not told";
    EXPECT_EQ(module().queuedCount(), 0u) << "the queued scene is dropped";
    EXPECT_EQ(stops, 0);
    module().Update(0.1f);
    EXPECT_TRUE(handler.events.empty()) << "nothing left to end";
}

TEST_F(ScenarioTest, UnknownSceneOrNoHeroEndsAtOnce)
{
    // The table has no scene 42. The handler is still told, so a caller waiting for the end is not
    // left hanging.
    module().EnterScenario(42, &handler);
    EXPECT_FALSE(module().IsInScenario());
    EXPECT_TRUE(hud->isVisible());
    EXPECT_EQ(handler.events, std::vector<int>{1});
    // Scene 1 exists, but its lines need the hero's name and portrait. Without a hero it ends in
    // the same way, and the handler hears a second event.
    RootScene::GetActorManager()->SetHero(nullptr);
    module().EnterScenario(1, &handler);
    EXPECT_FALSE(module().IsInScenario());
    EXPECT_EQ(handler.events, (std::vector<int>{1, 1}));
}

TEST_F(ScenarioTest, LinesTypeOutAndTouchesHurryThem)
{
    module().EnterScenario(1, &handler);
    UI* text = module().getNpcText();
    // Bars: 50 and 70 points to travel at 300 per second.
    for (int i = 0; i < 100 && book()->getCurrentState() == PlayBook::State_BarsIn; ++i)
        module().Update(0.05f);
    // The longer way takes 70 / 300 = 0.23 seconds, about five steps of 0.05, and typing begins
    // only when both bars are in place.
    ASSERT_EQ(book()->getCurrentState(), PlayBook::State_Typing);
    EXPECT_EQ(module().getBottomCover()->getPositionY(), -160.f);
    EXPECT_EQ(module().getTopCover()->getPositionY(), 110.f);
    // 0.35 seconds are enough for three of the eleven characters.
    module().Update(0.35f);
    EXPECT_EQ(text->getText(), "Whe");
    // A touch shows the whole line and starts its 3 seconds.
    ScenarioModule::onClickButton(nullptr, &module());
    EXPECT_EQ(book()->getCurrentState(), PlayBook::State_Shown);
    EXPECT_EQ(text->getText(), "Where am I?");
    // 2.9 seconds is just short of the 3, and the 0.2 after it passes them.
    module().Update(2.9f);
    EXPECT_EQ(book()->getCurrentState(), PlayBook::State_Shown);
    module().Update(0.2f);
    EXPECT_EQ(book()->getCurrentState(), PlayBook::State_Typing) << "3 seconds later the next line types";
    EXPECT_EQ(book()->getCurrentIndex(), 1);
    EXPECT_EQ(module().getNpcName()->getText(), "Elder");
    EXPECT_TRUE(module().getNpc2Image()->isVisible());
    EXPECT_FALSE(module().getNpc1Image()->isVisible());
    // The right portrait is mirrored by a negative x scale.
    EXPECT_EQ(module().getNpc2Image()->getScaleX(), -1.f);
    // The right portrait shoots in, overshoots and stops at its place.
    for (int i = 0; i < 100; ++i)
        module().Update(0.02f);
    // After two seconds of small steps the value is compared exactly: the portrait has to end on
    // its place, not merely near it.
    EXPECT_EQ(module().getNpc2Image()->getPositionX(), 240.f);
    ASSERT_TRUE(playOut());
}

TEST_F(ScenarioTest, SameSideKeepsThePortraitWhereItIs)
{
    module().EnterScenario(3, &handler);
    ScenarioModule::onClickButton(nullptr, &module());  // bars in at once
    for (int i = 0; i < 100; ++i)
        module().Update(0.02f);
    const float x = module().getNpc1Image()->getPositionX();
    EXPECT_EQ(x, -240.f);
    ScenarioModule::onClickButton(nullptr, &module());  // whole line
    ScenarioModule::onClickButton(nullptr, &module());  // line ends: next line
    ASSERT_EQ(book()->getCurrentIndex(), 1);
    // A single short step is enough to tell: a portrait that shot in anew would now be away from
    // its place.
    module().Update(0.02f);
    EXPECT_EQ(module().getNpc1Image()->getPositionX(), x);
    EXPECT_EQ(book()->getDialogues()[1]->name, "Hero") << "an empty name shows the hero's";
}

// A line without a name of its own shows the hero's as the characters it holds.
TEST_F(ScenarioTest, TheHerosNameShowsAsItsCharacters)
{
    const std::string name = uitest::markedName(22);
    hero->SetName(name);
    // The watch begins before the scene, so it covers the moment the name is put on the window.
    uitest::MarkerWatch watch;
    module().EnterScenario(1, &handler);
    for (int i = 0; i < 100 && book()->getCurrentState() == PlayBook::State_BarsIn; ++i)
        module().Update(0.05f);
    ASSERT_EQ(book()->getCurrentState(), PlayBook::State_Typing);
    EXPECT_EQ(name, uitest::shownText(module().getNpcName()));
    uitest::expectNoneParsed(watch);
    ASSERT_TRUE(playOut());
}

// utf8Prefix() turns a number of characters into a number of bytes, so text cut at its result
// never ends inside a character.
TEST(PlayBookText, Utf8PrefixCountsCharacters)
{
    // The characters take 1, 2, 3, 4 and 1 bytes, so the prefixes end at 1, 3, 6, 10 and 11.
    const std::string text = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80z";  // a, e-acute, a CJK sign, an emoji, z
    EXPECT_EQ(PlayBook::utf8Prefix(text, 0), 0u);
    EXPECT_EQ(PlayBook::utf8Prefix(text, 1), 1u);
    EXPECT_EQ(PlayBook::utf8Prefix(text, 2), 3u);
    EXPECT_EQ(PlayBook::utf8Prefix(text, 3), 6u);
    EXPECT_EQ(PlayBook::utf8Prefix(text, 4), 10u);
    // Nine characters are asked for and only five exist, so the result stops at the text's length.
    EXPECT_EQ(PlayBook::utf8Prefix(text, 9), text.size());
    // The first byte announces four bytes, but only two are there. Trusting it would give 4 and
    // reach past the end of the text.
    EXPECT_EQ(PlayBook::utf8Prefix("\xF0\x9F", 1), 2u) << "a cut sequence stops at the end";
}

}  // namespace
