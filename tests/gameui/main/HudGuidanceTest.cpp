// The guidance screens over the sample world (topics, the two-column list
// of suggestions, the detail with its go and fly buttons; a real GL frame
// read back into build/test-output/hud_guidance.png) and the level-up
// prompts' flying icon and end effects.
#include "gameui/HudTestSupport.h"

#include "BaseModule/Navigation/NavigationModule.h"
#include "BaseModule/Navigation/NavigationTasks.h"
#include "UI/MessageTips.h"
#include "UI/UIScrollView.h"
#include "UI/UIText.h"
#include "game/map/MapCfg.h"
#include "game/sprite/QVUIAnimation.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemPage.h"
#include "gameui/daily/DailyCfg.h"
#include "gameui/main/CBeaconSubUI.h"
#include "gameui/main/MFLevelPrompt.h"
#include "protocol/pk_player_world.h"

namespace {

using hudtest::HudTest;
using hudtest::outputFile;
using hudtest::Pixel;

// Fixture for tests that start inside the world with a level 10 hero. The usual path is
// chooseTopic, then openDetail. The windows are singletons that outlive a test, so TearDown has to
// reset them.
class Guidance : public HudTest {
protected:
    // The activity records are emptied after the world is entered, so a test finds just the
    // activities it adds itself.
    void SetUp() override
    {
        HudTest::SetUp();
        hero = enterWorld(10);
        ASSERT_NE(nullptr, hero);
        frame();
        DailyCfg::instance()->clear();
    }
    // Uninitialising the topic window also drops the list and the detail, so one call resets all
    // three windows for the next test.
    void TearDown() override
    {
        DailyCfg::instance()->clear();
        CBeaconMainUI::instance()->uninit();
        HudTest::TearDown();
    }
    static CBeaconSubUI* list() { return CBeaconSubUI::instance(); }
    static CBeaconDetailUI* detail() { return CBeaconDetailUI::instance(); }
    // Opens the topic window with the HUD's guidance button and picks a topic.
    void chooseTopic(int topic)
    {
        tap(centreOf(part("Main_Map.ui", "Xianrenzhilu")));
        ASSERT_TRUE(CBeaconMainUI::instance()->isOpen());
        // 40 frames are about 0.67 s. The button's centre is computed after them, so the tap lands
        // where the button is by then.
        frames(40, 1.f / 60.f);
        tap(centreOf(part("XianRenZhiLuMain.ui", ("Button" + std::to_string(topic)).c_str())));
        frames(30, 1.f / 60.f);
    }
    // Finds an entry by its suggestion ID, not by its position. It gives null when the current
    // topic lacks that ID, and several tests use the result unchecked, so ask for IDs of the topic
    // shown. Entries stay reachable while the list is closed.
    CBeaconSubUIItem* entry(int id) const
    {
        for (CBeaconSubUIItem* e : list()->getItems())
            if (e->getItem() && e->getItem()->ID == id)
                return e;
        return nullptr;
    }
    // Needs the list open on a topic that holds the suggestion. The tap goes to the entry's
    // FrameType1 child, not to the entry's root.
    void openDetail(int id)
    {
        CBeaconSubUIItem* e = entry(id);
        ASSERT_NE(nullptr, e) << id;
        tap(centreOf(e->getElement()->findUI("FrameType1")));
        frames(30, 1.f / 60.f);
        ASSERT_TRUE(detail()->isOpen()) << id;
    }
    // Belongs to the current stay in the world. After leaving and entering again it must be
    // fetched anew, as reenterWorld does.
    CHero* hero = nullptr;
};

}  // namespace

TEST_F(Guidance, ATopicListsItsSuggestionsInTwoColumnsFromTheTop)
{
    chooseTopic(1);
    EXPECT_FALSE(CBeaconMainUI::instance()->isOpen()) << "choosing a topic closes the topic window";
    ASSERT_TRUE(list()->isOpen());
    EXPECT_EQ(1, list()->getTopic());
    EXPECT_EQ("t1381", list()->getTitle());
    EXPECT_EQ("t1381", part("XianRenZhiLu.ui", "null4")->getText());
    std::vector<int> ids;
    for (CBeaconSubUIItem* e : list()->getItems())
        ids.push_back(e->getItem()->ID);
    EXPECT_EQ((std::vector<int>{1, 3, 6}), ids) << "table order";
    UI* scroll = part("XianRenZhiLu.ui", "list");
    const auto& items = list()->getItems();
    const int w = items[0]->getWidth(), h = items[0]->getHeight();
    struct Place {
        int x, y;
    };
    // x is the entry's middle and y its lower edge, 15 below the top for the first row. The third
    // entry wraps to the second row. With a scroll view of 400 by 300 and entries of 180 by 90,
    // the places are (98, 195), (298, 195) and (98, 105).
    const Place places[] = {{8 + w / 2, scroll->getHeight() - h - 15},
                            {8 + w / 2 + scroll->getWidth() / 2, scroll->getHeight() - h - 15},
                            {8 + w / 2, scroll->getHeight() - 2 * h - 15}};
    for (size_t n = 0; n < items.size(); ++n) {
        EXPECT_FLOAT_EQ(float(places[n].x), items[n]->getElement()->getPositionX()) << n;
        EXPECT_FLOAT_EQ(float(places[n].y), items[n]->getElement()->getPositionY()) << n;
        EXPECT_EQ(scroll, items[n]->getElement()->getParent());
        // Nothing is marked until an entry has been chosen.
        EXPECT_FALSE(items[n]->getElement()->findUI("ItemSelect1")->isVisible());
    }
    // Stars: 3 of 3, 5 of 5, and 7 shows five.
    const std::pair<int, int> stars[] = {{1, 3}, {3, 5}, {6, 5}};
    for (const auto& [id, shown] : stars) {
        int n = 0;
        // There are five flags, so counting the visible ones gives at most 5, which is why star
        // level 7 shows as five.
        for (int k = 1; k <= 5; ++k)
            n += entry(id)->getElement()->findUI("Flag" + std::to_string(k))->isVisible() ? 1 : 0;
        EXPECT_EQ(shown, n) << id;
    }
}

TEST_F(Guidance, TheTopicShownIsKeptAndAnotherTopicRebuildsTheList)
{
    chooseTopic(2);
    // Keeps the entry pointers, not their IDs, so the comparison below fails if the entries were
    // replaced by equal ones at other addresses.
    const std::vector<CBeaconSubUIItem*> first = list()->getItems();
    ASSERT_EQ(2u, first.size());
    int stars = 0;
    for (int k = 1; k <= 5; ++k)
        stars += entry(14)->getElement()->findUI("Flag" + std::to_string(k))->isVisible() ? 1 : 0;
    EXPECT_EQ(0, stars) << "star level 0";
    tap(centreOf(part("XianRenZhiLu.ui", "Black")));
    frames(30, 1.f / 60.f);
    EXPECT_FALSE(list()->isOpen());
    EXPECT_TRUE(CBeaconMainUI::instance()->isOpen()) << "back leads to the topics";
    // Together with the 30 frames above this gives the reopened topic window a full second before
    // its button is located and tapped.
    frames(30, 1.f / 60.f);
    tap(centreOf(part("XianRenZhiLuMain.ui", "Button2")));
    frames(30, 1.f / 60.f);
    EXPECT_EQ(first, list()->getItems()) << "the same topic: the list stays";
    // Closed directly, since the back button would reopen the topic window, while chooseTopic
    // starts from the HUD button.
    list()->close();
    frames(40, 1.f / 60.f);
    chooseTopic(3);
    ASSERT_EQ(2u, list()->getItems().size());
    // 9 comes before 5, so the list is not sorted by ID.
    EXPECT_EQ(9, list()->getItems()[0]->getItem()->ID);
    EXPECT_EQ(5, list()->getItems()[1]->getItem()->ID);
    // Topic 4 has no suggestions; the close button closes topics and list.
    list()->close();
    frames(40, 1.f / 60.f);
    chooseTopic(4);
    EXPECT_TRUE(list()->getItems().empty());
    EXPECT_EQ("t1965", list()->getTitle());
    CBeaconMainUI::instance()->open();
    frames(40, 1.f / 60.f);
    tap(centreOf(part("XianRenZhiLuMain.ui", "CloseButton1")));
    frames(30, 1.f / 60.f);
    EXPECT_FALSE(CBeaconMainUI::instance()->isOpen());
    EXPECT_FALSE(list()->isOpen());
}

TEST_F(Guidance, TheDetailsTextsAndButtonsFollowTheSuggestion)
{
    struct Case {
        int id;
        int desc;
        int caption;
    };
    // The cases are the ends of two ID runs. For 1 to 13 the description is ID + 1294 and the
    // caption ID + 1307. For 14 to 17 they are ID + 1947 and ID + 1943. Suggestion 6 therefore
    // gives 1300 and 1313, the two texts the detail shows below.
    const Case ids[] = {{1, 1295, 1308}, {13, 1307, 1320}, {14, 1961, 1957}, {17, 1964, 1960}};
    for (const Case& c : ids) {
        EXPECT_EQ(c.desc, beaconDescTextId(c.id)) << c.id;
        EXPECT_EQ(c.caption, beaconGoTextId(c.id)) << c.id;
    }
    chooseTopic(1);
    openDetail(6);
    EXPECT_FALSE(list()->isOpen());
    EXPECT_EQ("t1381", part("XianRenZhiLu2.ui", "null4")->getText());
    EXPECT_EQ("Daily dungeon", part("XianRenZhiLu2.ui", "sub_title")->getText());
    EXPECT_EQ("t1300", part("XianRenZhiLu2.ui", "desc")->getText());
    EXPECT_EQ("t1313", part("XianRenZhiLu2.ui", "go")->getText());
    EXPECT_TRUE(part("XianRenZhiLu2.ui", "fly")->isVisible()) << "carry 1";
    // Back shows the same list again.
    const std::vector<CBeaconSubUIItem*> shown = list()->getItems();
    tap(centreOf(part("XianRenZhiLu2.ui", "back")));
    frames(30, 1.f / 60.f);
    EXPECT_FALSE(detail()->isOpen());
    EXPECT_TRUE(list()->isOpen());
    // Equal pointers show that going back reveals the kept entries and does not build new ones.
    EXPECT_EQ(shown, list()->getItems());
    openDetail(1);
    EXPECT_FALSE(part("XianRenZhiLu2.ui", "fly")->isVisible()) << "carry 0";
    // The list window closed when the detail opened, but its entries live on, so the mark can
    // still be read.
    EXPECT_TRUE(entry(1)->getElement()->findUI("ItemSelect1")->isVisible()) << "the chosen entry is marked";
    EXPECT_FALSE(entry(3)->getElement()->findUI("ItemSelect1")->isVisible());
    tap(centreOf(part("XianRenZhiLu2.ui", "CloseButton1")));
    frames(30, 1.f / 60.f);
    EXPECT_FALSE(detail()->isOpen());
}

TEST_F(Guidance, GoWalksToTheActivitysNpcOrOpensTheFeature)
{
    // The expected destination comes from the map data, so the test keeps working if the NPC is
    // moved in the sample map.
    const ObjectPos* elder = MapCfg::instance()->getNpcPosByID(1);
    ASSERT_NE(nullptr, elder) << "the sample town's NPC";
    // Suggestion 6 leads to activity 2, whose dstDataID names NPC 1, whose place is the walk's
    // goal. Without this record the walk would end at map 0, (0, 0), as it does for suggestion 10.
    DailyData activity;
    activity.id = 2;
    activity.dstDataID = 1;
    DailyCfg::instance()->addDailyData(activity);
    NavigationModule* navigation = GameScene::GetHeroNavigation();
    ASSERT_NE(nullptr, navigation);
    struct Case {
        int id;
        int mapId, x, y;  // the walk's destination
    };
    // Activity 2 names NPC 1; activity 3 has no record, NPC 154 no place: map 0 at (0, 0).
    const Case walks[] = {{6, elder->mapId, elder->x, elder->y}, {10, 0, 0, 0}, {14, 0, 0, 0}};
    for (const Case& c : walks) {
        SBeaconItem item;
        item.ID = c.id;
        detail()->open(&item, "Title");
        ASSERT_TRUE(detail()->isOpen());
        // The handler is called directly with the suggestion as its argument, so an item with
        // nothing but an ID set is enough to choose the destination.
        on_btn_go(part("XianRenZhiLu2.ui", "go"), &item);
        EXPECT_FALSE(detail()->isOpen()) << c.id;
        // No frame has run since the press, so the new task may still be queued and not yet
        // current. The back of the queue is the one added last.
        NavigationTask* task = navigation->GetCurTask();
        if (!task && !navigation->GetTaskQueue().empty())
            task = navigation->GetTaskQueue().back();
        auto* talk = dynamic_cast<AutoDialogTask*>(task);
        ASSERT_NE(nullptr, talk) << c.id;
        EXPECT_EQ(c.mapId, talk->GetFirstMapID()) << c.id;
        EXPECT_FLOAT_EQ(float(c.x), talk->GetFirstTaskPosition().x) << c.id;
        EXPECT_FLOAT_EQ(float(c.y), talk->GetFirstTaskPosition().y) << c.id;
        EXPECT_EQ(2, int(talk->GetActorType()));
        // The NPC's number serves to find the place and is not passed on as the task's data ID,
        // which is 0 in all three walks.
        EXPECT_EQ(0, talk->GetDataID());
        // Clears the walk, so the next case cannot pick up this task and the checks for an idle
        // navigation at the end start from nothing.
        navigation->CancelNavigation();
    }
    // The bag toggles; an unknown suggestion only closes the detail.
    ItemPage* bag = ItemBag::instance()->getBagPage();
    ASSERT_NE(nullptr, bag);
    // The bag's window may not have been created yet, and the visibility checks below need it.
    if (!bag->getWindow())
        ItemBag::instance()->init();
    ASSERT_NE(nullptr, bag->getWindow());
    // The starting state is read, not assumed. Two presses must lead away from it and back again.
    const bool before = bag->isVisable();
    SBeaconItem nine;
    nine.ID = 9;
    on_btn_go(part("XianRenZhiLu2.ui", "go"), &nine);
    frames(40, 1.f / 60.f);
    EXPECT_NE(before, bag->isVisable());
    on_btn_go(part("XianRenZhiLu2.ui", "go"), &nine);
    frames(40, 1.f / 60.f);
    EXPECT_EQ(before, bag->isVisable());
    SBeaconItem other;
    other.ID = 99;
    detail()->open(&other, "Title");
    on_btn_go(part("XianRenZhiLu2.ui", "go"), &other);
    EXPECT_FALSE(detail()->isOpen());
    EXPECT_EQ(nullptr, navigation->GetCurTask());
    EXPECT_TRUE(navigation->GetTaskQueue().empty());
    // A null sender and a null suggestion must both be tolerated. Nothing is asserted afterwards:
    // getting past the two calls is the test.
    on_btn_go(nullptr, &other);
    on_btn_go(part("XianRenZhiLu2.ui", "go"), nullptr);
}

TEST_F(Guidance, FlyChecksTheTargetMapsRulesButNotForTheGuideNpc)
{
    connect();
    const ObjectPos* elder = MapCfg::instance()->getNpcPosByID(1);
    ASSERT_NE(nullptr, elder);
    DailyData activity;
    activity.id = 2;
    activity.dstDataID = 1;
    DailyCfg::instance()->addDailyData(activity);
    // Runs one frame so that a pending message can go out, then counts the teleports among the
    // messages sent since the last call. Reading sent() empties it, so a message is counted once.
    auto teleports = [&] {
        int n = 0;
        frame();
        for (const worldtest::Sent& s : sent())
            n += s.id == pk::MSG_U2GS_TransForSameScence ? 1 : 0;
        return n;
    };
    // Throws away what connecting has sent, so the first count starts at zero.
    sent();
    struct Case {
        int level;
        int tip;  // 0: the teleport goes out
    };
    // Level 0 is too low for the target map and level 101 too high, with a tip of its own for
    // each. Level 10 is within the limits and flies.
    const Case cases[] = {{0, 576}, {101, 577}, {10, 0}};
    SBeaconItem six;
    six.ID = 6;
    six.carry = 1;
    for (const Case& c : cases) {
        // Drops the tips of the previous case, as exactly one is expected per refusal.
        MessageTips::instance()->unInit();
        hero->setLevel(c.level);
        detail()->open(&six, "Title");
        on_btn_fly_to(part("XianRenZhiLu2.ui", "fly"), &six);
        if (c.tip) {
            EXPECT_EQ(0, teleports()) << c.level;
            EXPECT_TRUE(detail()->isOpen()) << "a refused fly keeps the window open";
            // A tip may be on screen already or still waiting its turn, so both lists are added
            // up.
            ASSERT_EQ(1u,
                      MessageTips::instance()->getShownTips().size() + MessageTips::instance()->getPendingTips().size())
                << c.level;
            detail()->close();
        } else {
            EXPECT_EQ(1, teleports());
            EXPECT_FALSE(detail()->isOpen());
        }
    }
    // The guide NPC: no checks, the window stays open (NPC 154 has no place here: map 0, nothing to send).
    hero->setLevel(0);
    // At level 0 suggestion 6 was refused with tip 576. That no tip appears for this one at the
    // same level shows that the check was skipped.
    SBeaconItem fourteen;
    fourteen.ID = 14;
    detail()->open(&fourteen, "Title");
    MessageTips::instance()->unInit();
    on_btn_fly_to(part("XianRenZhiLu2.ui", "fly"), &fourteen);
    EXPECT_TRUE(detail()->isOpen());
    EXPECT_TRUE(MessageTips::instance()->getShownTips().empty());
    // Suggestions without a destination do nothing.
    SBeaconItem one;
    one.ID = 1;
    on_btn_fly_to(part("XianRenZhiLu2.ui", "fly"), &one);
    EXPECT_TRUE(detail()->isOpen());
    // No count was taken since the guide NPC's press, so this zero covers both suggestion 14 and
    // suggestion 1.
    EXPECT_EQ(0, teleports());
}

TEST_F(Guidance, LeavingTheWorldForgetsTheWindowsAndTheNextOpenLoadsThemAgain)
{
    chooseTopic(1);
    openDetail(3);
    // Only the topic window is told to uninitialise; the list and the detail must go with it.
    CBeaconMainUI::instance()->uninit();
    EXPECT_EQ(nullptr, CBeaconMainUI::instance()->getWindow());
    EXPECT_EQ(nullptr, list()->getWindow());
    EXPECT_EQ(nullptr, detail()->getWindow());
    EXPECT_TRUE(list()->getItems().empty());
    // The reset to 0 matters because the list is kept when its own topic is chosen again. A
    // leftover 1 could make the open below pass for the same topic although the entries are gone.
    EXPECT_EQ(0, list()->getTopic());
    EXPECT_FALSE(detail()->isOpen());
    list()->open(1, "");
    ASSERT_NE(nullptr, list()->getWindow()) << "loaded again";
    EXPECT_TRUE(list()->isOpen());
    EXPECT_EQ(3u, list()->getItems().size());
}

TEST_F(Guidance, AGlFrameShowsATopicsSuggestionsWithTheirStars)
{
    chooseTopic(1);
    // Textures load in the background, so the picture is taken after the queue has emptied and one
    // more frame has drawn the result.
    frameUntil([] { return eng::ResourceLoader::getInstance()->pendingCount() == 0; });
    frame();
    const std::vector<uint8_t> px = view.readPixels();
    ASSERT_TRUE(view.saveScreenshot(outputFile("hud_guidance.png").string()));
    // Bright yellow: (255, 200, 40) counts, while white fails on its blue part.
    auto star = [](const Pixel& p) { return p.r > 200 && p.g > 160 && p.b < 100; };
    auto starsOf = [&](int id) {
        UI* frame = entry(id)->getElement()->findUI("FrameType1");
        const eng::Point at = frame->getRealPos();
        return count(px, int(at.x), int(at.y), int(at.x) + frame->getWidth(), int(at.y) + frame->getHeight(), star);
    };
    const int three = starsOf(1), five = starsOf(3);
    // Asks for more than 150 yellow pixels per star, so 450 for three. The next check compares
    // five stars with three and wants over 300 more, so yellow that both frames share cancels out.
    EXPECT_GT(three, 3 * 150) << "three stars";
    EXPECT_GT(five, three + 2 * 150) << "five stars";
    // The window's frame around them.
    UI* back = part("XianRenZhiLu.ui", "BeaconSubBack");
    const eng::Point b = back->getRealPos();
    // A darker gold than the stars'. The last condition drops greyish tones: (200, 150, 90)
    // passes, while (170, 130, 115) fails because 170 is not above 175.
    auto frameGold = [](const Pixel& p) { return p.r > 160 && p.g > 120 && p.b < 120 && p.r > p.b + 60; };
    // Looks at a strip eight pixels high across the full width of the window, starting at its real
    // position.
    EXPECT_GT(count(px, int(b.x), int(b.y), int(b.x) + back->getWidth(), int(b.y) + 8, frameGold), 1000);
}

// ---- the level-up prompts' flight and end effects -----------------------------------------

namespace {

// Adds the prompt manager to the guidance fixture, so these tests share its hero and window
// cleanup. The prompts are driven by simulated time, through the number and length of the frames.
class PromptEffects : public Guidance {
protected:
    // The texts are replaced after the base has entered the world, because the login screen on the
    // way there loads the resource texts and would overwrite them.
    void SetUp() override
    {
        Guidance::SetUp();
        useTexts();
        prompts = MFLevelPrompt::shareInstance();
        ASSERT_TRUE(prompts->isInit());
    }
    // Sets the level and then calls the HUD's level hook, which starts the prompts from the first
    // one for that level. Calling it again with 22 returns to prompt 5 even if a later prompt was
    // current.
    void startLevel(int level)
    {
        hero->setLevel(level);
        hud()->activatingMenuByPlayerLevel();
        frame();
    }
    // Text 1182 is the message box's pattern; the name of the flown daily prompt goes in place of
    // %s.
    static void useTexts()
    {
        CText::Instance()->Uninit();
        CText::Instance()->InitFromMemory(hudtest::hudTexts({{1182, "Go to: %s"}}));
    }
    // Leaves the world and enters it again as a hero of level 10; the login
    // screen between them reads the texts of the resources.
    void reenterWorld()
    {
        // The hero and the prompt manager fetched before this point are stale afterwards, so both
        // are assigned again below.
        leaveWorld();
        hero = enterWorld(10);
        ASSERT_NE(nullptr, hero);
        useTexts();
        prompts = MFLevelPrompt::shareInstance();
        ASSERT_TRUE(prompts->isInit());
    }
    MFLevelPrompt* prompts = nullptr;
};

}  // namespace

TEST_F(PromptEffects, AMenuPromptsIconFliesToTheHeroHeadAndItsEffectOpensTheMenu)
{
    ASSERT_NE(nullptr, prompts->getEffect(0)) << "the hero head's effect";
    startLevel(10);
    ASSERT_EQ(11, prompts->current().id);
    prompts->onAction();
    EXPECT_TRUE(prompts->isMoving());
    EXPECT_TRUE(prompts->getFlyingIcon()->isVisible());
    // Half a second, about the middle of the flight. The panel is already hidden, but prompt 11
    // stays current until the icon arrives.
    frames(30, 1.f / 60.f);
    EXPECT_FALSE(prompts->getPanel()->isVisible());
    EXPECT_TRUE(prompts->isMoving()) << "half way";
    EXPECT_EQ(11, prompts->current().id);
    // Makes 65 frames in all, about 1.08 s, just past the one-second flight.
    frames(35, 1.f / 60.f);
    EXPECT_FALSE(prompts->isMoving()) << "about a second";
    EXPECT_FALSE(prompts->getFlyingIcon()->isVisible());
    EXPECT_TRUE(prompts->getEffect(0)->isVisible());
    EXPECT_EQ(12, prompts->current().id) << "the next prompt on arrival";
    // Touching the head's effect opens the menu and hides the effect.
    onBtnClick_HeroHead(prompts->getEffect(0), nullptr);
    EXPECT_TRUE(hud()->getMainMenuIsShow());
    EXPECT_FALSE(prompts->getEffect(0)->isVisible());
}

TEST_F(PromptEffects, ClosingADailyPromptLightsTheDailyEffectAtOnce)
{
    ASSERT_NE(nullptr, prompts->getEffect(2)) << "the daily button's effect";
    startLevel(22);
    ASSERT_EQ(5, prompts->current().id);
    // Closing skips the flight, so the effect lights and prompt 31 follows without a frame in
    // between. The name of the daily prompt is not recorded on this path.
    prompts->onClose();
    EXPECT_TRUE(prompts->getEffect(2)->isVisible());
    EXPECT_FALSE(prompts->isMoving());
    EXPECT_EQ(31, prompts->current().id);
    // No daily prompt has flown yet: an empty name.
    MessageBoxUI::deleteAllBox();
    onBtnClick_HeroHead(prompts->getEffect(2), nullptr);
    EXPECT_FALSE(prompts->getEffect(2)->isVisible());
    ASSERT_EQ(1u, MessageBoxUI::getBoxes().size());
    EXPECT_EQ("Go to: ", MessageBoxUI::getBoxes().back()->getTextLabel()->getText());
    // After a flight to the daily button the box names that prompt.
    MessageBoxUI::deleteAllBox();
    // Starts over at prompt 5, this time to send it flying instead of closing it.
    startLevel(22);
    ASSERT_EQ(5, prompts->current().id);
    prompts->onAction();
    // 70 frames are about 1.17 s, enough for the icon to arrive. The daily prompt's name is read
    // after that.
    frames(70, 1.f / 60.f);
    EXPECT_TRUE(prompts->getEffect(2)->isVisible());
    EXPECT_EQ("Daily tasks", prompts->dailyPrompt().name);
    onBtnClick_HeroHead(prompts->getEffect(2), nullptr);
    ASSERT_EQ(1u, MessageBoxUI::getBoxes().size());
    EXPECT_EQ("Go to: Daily tasks", MessageBoxUI::getBoxes().back()->getTextLabel()->getText());
}

TEST_F(PromptEffects, TheWaitCarriesOverAFlightThatEndedItEarly)
{
    startLevel(22);
    ASSERT_EQ(5, prompts->current().id);
    // Ten frames of half a second are the five seconds after which the next prompt replaces an
    // untouched one.
    frames(10, 0.5f);
    ASSERT_EQ(31, prompts->current().id) << "t = 5";
    frames(6, 0.5f);
    prompts->onAction();  // t = 8, three seconds into the wait
    frames(65, 1.f / 60.f);
    EXPECT_EQ(32, prompts->current().id) << "the icon arrived at about t = 9";
    // The icon arrived at about 9.08 s, so by now 1.5 s have passed since. With the 3 s from
    // before the flight that makes 4.5 s, still short of five.
    frames(3, 0.5f);
    EXPECT_EQ(32, prompts->current().id) << "t = 10.5";
    // Now 3 + 2.5 = 5.5 s have counted and prompt 33 is due. Had the wait begun afresh on arrival,
    // it would not come before about t = 14.
    frames(2, 0.5f);
    EXPECT_EQ(33, prompts->current().id) << "t = 11.5: the three seconds before the flight count";
    // A short-button prompt flies to the toggle and lights short button 10.
    prompts->onAction();
    frames(70, 1.f / 60.f);
    EXPECT_FALSE(prompts->isMoving());
    ASSERT_NE(nullptr, hud()->getMainShortBtn(eMainShortBtn_Welfare).animation);
    EXPECT_TRUE(hud()->getMainShortBtn(eMainShortBtn_Welfare).animation->isVisible());
}

TEST_F(PromptEffects, AWaitCutShortByLeavingTheWorldIsNotCarriedToTheNextHero)
{
    startLevel(22);
    ASSERT_EQ(5, prompts->current().id);
    frames(10, 0.5f);
    ASSERT_EQ(31, prompts->current().id);
    frames(8, 0.5f);  // four of the five seconds before the next prompt
    // A fatal assertion inside a helper returns from the helper alone. The wrapper stops the test
    // too, so it does not go on with a null hero or manager.
    ASSERT_NO_FATAL_FAILURE(reenterWorld());
    startLevel(22);
    ASSERT_EQ(5, prompts->current().id);
    frames(10, 0.5f);
    ASSERT_EQ(31, prompts->current().id);
    // Two seconds of the new wait. With the four left from the previous hero it would be six, past
    // the limit of five, and prompt 32 would show.
    frames(4, 0.5f);
    EXPECT_EQ(31, prompts->current().id) << "two seconds into a wait of its own";
}

TEST_F(PromptEffects, ADailyPromptFlownBeforeLeavingTheWorldIsNotTheNextHeros)
{
    startLevel(22);
    ASSERT_EQ(5, prompts->current().id);
    prompts->onAction();
    frames(70, 1.f / 60.f);
    // Makes sure that a name really was recorded before leaving, or the empty name at the end
    // would prove nothing.
    ASSERT_EQ("Daily tasks", prompts->dailyPrompt().name);
    ASSERT_NO_FATAL_FAILURE(reenterWorld());
    startLevel(22);
    ASSERT_EQ(5, prompts->current().id);
    // Closed and not flown, because a flight would record this hero's own prompt name and hide a
    // leftover one.
    prompts->onClose();
    ASSERT_TRUE(prompts->getEffect(2)->isVisible());
    MessageBoxUI::deleteAllBox();
    onBtnClick_HeroHead(prompts->getEffect(2), nullptr);
    ASSERT_EQ(1u, MessageBoxUI::getBoxes().size());
    EXPECT_EQ("Go to: ", MessageBoxUI::getBoxes().back()->getTextLabel()->getText());
}

TEST_F(PromptEffects, TheGuidancePromptsActionOpensTheTopicWindow)
{
    struct Case {
        int level;
        bool offered;
    };
    // The guidance prompt is offered up to and including level 45.
    const Case cases[] = {{46, false}, {45, true}, {10, true}};
    for (const Case& c : cases) {
        // The previous case leaves the topic window open, so it is closed first; otherwise the
        // check after the tap would pass without the tap doing anything.
        CBeaconMainUI::instance()->close();
        frames(40, 1.f / 60.f);
        hero->setLevel(c.level);
        // Discards the manager's state, so each level is judged from a fresh start. The pointer
        // must be fetched again afterwards.
        prompts->unInit();
        prompts = MFLevelPrompt::shareInstance();
        prompts->showLevel();
        // hasCurrent() is asked first, so current() is read only when there is a prompt.
        const bool guidance = prompts->hasCurrent() && prompts->current().type == 9;
        EXPECT_EQ(c.offered, guidance) << c.level;
        if (!guidance)
            continue;
        frames(30, 1.f / 60.f);
        tap(centreOf(part("LearnTips.ui", "ButtonR1")));
        EXPECT_TRUE(CBeaconMainUI::instance()->isOpen()) << c.level;
        // This prompt has no icon flight: the tap opens the window and the wait for the next
        // prompt begins at once.
        EXPECT_TRUE(prompts->isWaiting()) << "the next prompt after five seconds";
        EXPECT_FALSE(prompts->isMoving());
    }
}
