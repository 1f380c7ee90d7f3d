// The escort over the sample world with the run's layouts and the sample
// carriages: the refresh and start checks with what they send, the state
// request sent once, the colours and names of qualities, the carriage that
// follows its player past 100 units, the carriage state message, and the
// window's texts and the end of an escort without a built window.
#include "gameui/ActivityTestSupport.h"
#include "gameui/HudTestSupport.h"

#include "common/tables/GlobalSetup.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "gameui/ItemTestSupport.h"
#include "gameui/convoy/ConvoyActor.h"
#include "gameui/convoy/ConvoyCfg.h"
#include "gameui/convoy/ConvoySystem.h"
#include "gameui/convoy/ConvoyUI.h"
#include "protocol/pk_player_convoy.h"
#include "protocol/pk_player_items.h"

namespace {

using hudtest::HudTest;

// Fixture for the escort tests: a hero in the sample world, a connection whose frames can be read,
// and an escort state set back to its defaults. ConvoySystem, CText, MessageTips and the windows
// are singletons, so whatever one test leaves in them would reach the next unless it is reset
// here.
class Convoy : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        hero = enterWorld(10);
        ASSERT_NE(nullptr, hero);
        CText::Instance()->Uninit();
        // Only these three ids get words. The tests tell other texts by their id, so a tip that
        // uses text 696 is expected to read "t696".
        CText::Instance()->InitFromMemory(hudtest::hudTexts({{969, "Cart: "}, {970, "To: "}, {989, "escort"}}));
        connect();
        // Reading the sent frames also removes them. This call drops what entering the world and
        // connecting produced, so the tests count only their own requests.
        sent();
        *ConvoySystem::Instance() = ConvoySystem();
        ASSERT_FALSE(ConvoyCfg::Instance()->getConvoyCfg().empty()) << "the HUD read the sample carriages";
        MessageTips::instance()->unInit();
    }
    // The escort state is reset before the base class takes the world down, so no escort under way
    // carries over into the next test.
    void TearDown() override
    {
        *ConvoySystem::Instance() = ConvoySystem();
        HudTest::TearDown();
    }
    // Takes the frames sent since the last read and keeps only their message ids. A later sent()
    // or sentIds() does not return them again.
    std::vector<int> sentIds()
    {
        std::vector<int> out;
        for (const worldtest::Sent& s : sent())
            out.push_back(s.id);
        return out;
    }
    // A tip may still be waiting in the queue or already be on screen. The newest waiting tip
    // wins, then the newest shown one; with neither, the result is empty, which the tables use for
    // "no tip".
    std::string lastTip() const
    {
        const auto& pending = MessageTips::instance()->getPendingTips();
        if (!pending.empty())
            return pending.back().text;
        const auto& shownTips = MessageTips::instance()->getShownTips();
        return shownTips.empty() ? "" : activitytest::tipText(shownTips.back());
    }
    CHero* hero = nullptr;
};

}  // namespace

TEST_F(Convoy, TheRefreshCheckTakesThePriceOfTheNextQuality)
{
    // Each row gives the state before the check, then the expected answer and tip. The price comes
    // from the row of the quality to be reached: from quality 3 it is that of quality 4, so 20
    // gold passes and 19 is refused. When buying, ConvoyGold is the limit instead, and 19 covers
    // 10.
    struct Case {
        const char* what;
        int kind, quality, free, low, high;
        bool escorting;
        int potions, gold, convoyGold;
        bool buy;
        bool allowed;
        const char* tip;  // shown on a refusal, "" none
    } cases[] = {
        {"no low escort left", 1, 2, 3, 0, 1, false, 0, 0, 0, false, false, "t696"},
        {"no high escort left", 2, 2, 3, 2, 0, false, 0, 0, 0, false, false, "t697"},
        {"under way", 1, 2, 3, 2, 1, true, 0, 0, 0, false, false, "t711"},
        {"at the top", 1, 5, 3, 2, 1, false, 0, 0, 0, false, false, "t695"},
        {"free, with nothing to pay", 1, 2, 1, 2, 1, false, 0, 0, 0, false, true, ""},
        {"quality 0 counts as 2, free", 1, 0, 1, 2, 1, false, 0, 0, 0, false, true, ""},
        {"gold reaches the price", 1, 3, 0, 2, 1, false, 0, 20, 0, false, true, ""},
        {"short of gold", 1, 3, 0, 2, 1, false, 0, 19, 0, false, false, "t699"},
        {"buying: gold reaches ConvoyGold", 1, 3, 0, 2, 1, false, 0, 19, 10, true, true, ""},
        {"a kind without rows", 3, 2, 0, 2, 1, false, 0, 999, 0, false, false, ""},
        // The bag keeps the potion from here on.
        {"the item of quality 4's row", 1, 3, 0, 2, 1, false, 1, 0, 0, false, true, ""},
        {"quality 4 to 5 needs two", 1, 4, 0, 2, 1, false, 1, 0, 0, false, false, "t699"},
    };
    ItemPage* bag = ItemBag::instance()->getBagPage();
    ASSERT_NE(nullptr, bag);
    bag->onEnableChanged(20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new local object for each row, because the check can change the quality it holds. The
        // hero, the bag and GlobalSetup are shared by the rows and are therefore set again each
        // time.
        ConvoySystem s;
        s.setCurCarriageQuality(c.quality);
        s.setFreeCnt(c.free);
        s.setLowConvoyCnt(c.low);
        s.setHighConvoyCnt(c.high);
        s.setConvoyFlag(c.escorting);
        // Replays the server's bag message: one stack of item 1001 with the row's count, or an
        // empty list. The rows that hold a potion stand last, so the gold rows before them cannot
        // be paid with it.
        itemtest::deliverPlayer(
            pk::MSG_PlayerBagInit,
            pk::PlayerBagInit{c.potions ? std::vector<pk::ItemInfo>{itemtest::itemInfo(77, 1001, 0, 0, c.potions)}
                                        : std::vector<pk::ItemInfo>{}},
            pk::SizeOfPlayerBagInit, pk::WritePlayerBagInit);
        hero->setgold(c.gold);
        // Bound gold is zeroed so that the row's gold column is all the gold the hero has.
        hero->setgoldBinded(0);
        GlobalSetup::instance()->ConvoyGold = c.convoyGold;
        MessageTips::instance()->unInit();
        EXPECT_EQ(c.allowed, s.canRefreshConvoy(c.kind, c.buy));
        EXPECT_EQ(c.tip, lastTip());
        // The check also writes: a quality of 0 or 1 is stored as 2 once the count and escort
        // checks have passed. In this table only the quality 0 row gets here.
        if (c.quality <= 1 && c.low > 0 && !c.escorting) {
            EXPECT_EQ(2, s.getCurCarriageQuality()) << "raised and kept";
        }
    }
}

// Checks the frames field by field. A refresh needs a chosen task, and both requests carry a
// quality below 2 as 2.
TEST_F(Convoy, RequestsCarryTheRaisedQualityAndTheStateRequestGoesOnce)
{
    ConvoySystem* s = ConvoySystem::Instance();
    s->refreshConvoy(1, true, false);
    EXPECT_TRUE(sentIds().empty()) << "no task chosen";
    s->setCurTaskID(6501);
    s->setCurCarriageQuality(1);
    s->refreshConvoy(1, true, false);
    std::vector<worldtest::Sent> out = sent();
    ASSERT_EQ(1u, out.size());
    EXPECT_EQ(pk::MSG_U2GS_CarriageQualityRefresh, out[0].id);
    // The fields are int32 values in a row, so the offsets go up by 4, from 0 to 16.
    EXPECT_EQ(1, out[0].field<int32_t>(0));
    EXPECT_EQ(0, out[0].field<int32_t>(4));
    EXPECT_EQ(1, out[0].field<int32_t>(8));
    EXPECT_EQ(2, out[0].field<int32_t>(12)) << "quality 1 goes as 2";
    EXPECT_EQ(6501, out[0].field<int32_t>(16));
    EXPECT_EQ(2, s->getCurCarriageQuality());

    const struct {
        const char* what;
        int kind, low, high;
        bool escorting;
        bool sends;
        const char* tip;
    } starts[] = {{"under way", 1, 2, 1, true, false, "t710"},
                  {"no low left", 1, 0, 1, false, false, "t705"},
                  {"no high left", 2, 2, 0, false, false, "t706"},
                  {"a low escort", 1, 2, 1, false, true, ""}};
    for (const auto& c : starts) {
        SCOPED_TRACE(c.what);
        MessageTips::instance()->unInit();
        s->setLowConvoyCnt(c.low);
        s->setHighConvoyCnt(c.high);
        s->setConvoyFlag(c.escorting);
        // Set back to 0 for every row, since a start that goes through sends it as 2, as the last
        // field checked below shows.
        s->setCurCarriageQuality(0);
        s->startConvoy(c.kind);
        EXPECT_EQ(c.tip, lastTip());
        std::vector<worldtest::Sent> begin = sent();
        ASSERT_EQ(c.sends ? 1u : 0u, begin.size());
        if (c.sends) {
            EXPECT_EQ(pk::MSG_U2GS_BeginConvoy, begin[0].id);
            EXPECT_EQ(6501, begin[0].field<int32_t>(0));
            EXPECT_EQ(1, begin[0].field<int32_t>(4));
            EXPECT_EQ(2, begin[0].field<int32_t>(8));
        }
    }

    // The first call sets the open flag and the second sends nothing while it is set. The server's
    // answer clears it, so the third call sends again.
    s->sendOpenConvoyUIMsg();
    s->sendOpenConvoyUIMsg();
    EXPECT_EQ(std::vector<int>{pk::MSG_U2GS_ConvoyCDRequst}, sentIds()) << "once until answered";
    ConvoyUI::Instance()->onConvoyCDResult();
    EXPECT_FALSE(s->getOpenFlags());
    s->sendOpenConvoyUIMsg();
    EXPECT_EQ(std::vector<int>{pk::MSG_U2GS_ConvoyCDRequst}, sentIds());
    // Leaving the world forgets the request.
    ConvoyUI::Instance()->unInitUI();
    EXPECT_FALSE(s->getOpenFlags());
    // Builds the window again, because the tests expect to find it built after SetUp.
    ConvoyUI::Instance()->initUI();
}

// Qualities 1 and 6 both give white, and a quality without a row gives an empty name, not an
// error.
TEST_F(Convoy, QualitiesHaveTheirColoursAndNames)
{
    ConvoySystem* s = ConvoySystem::Instance();
    EXPECT_STREQ("255,255,255", s->getColorByQuality(1));
    EXPECT_STREQ("255,255,255", s->getColorByQuality(6));
    EXPECT_EQ("Sturdy cart", s->getConvoyName(3));
    EXPECT_EQ("", s->getConvoyName(9));
    // Two rows of one quality: the later one names it.
    ConvoyCfg cfg;
    ST_CONVOY_BASE_INFO a, b;
    a.Type = 1;
    a.Quality = 3;
    a.Name = "first";
    b.Type = 2;
    b.Quality = 3;
    b.Name = "second";
    // A local table, so the sample rows in the singleton stay untouched. Rows are grouped by type
    // but also indexed by quality alone, so two types that share quality 3 compete for one name.
    // An unknown type gives a null pointer that callers must check.
    cfg.addConvoyRow(a);
    cfg.addConvoyRow(b);
    EXPECT_EQ("second", cfg.getConvoyNameOfQuality(3)->Name);
    EXPECT_EQ(1u, cfg.getConvoyOfType(2)->size());
    EXPECT_EQ(nullptr, cfg.getConvoyOfType(7));
    EXPECT_EQ(60, ConvoyCfg::Instance()->getGuildCreditData(10)->guide_exp);
}

// Carriages get their ids from a counter on the client, which can run into the id of an actor
// already registered. With the hero's id as N, the counter is set to N - 1; the next value N is
// taken, so the carriage must get N + 1 and the hero must still be found under N.
TEST_F(Convoy, ACarriageNeverTakesTheIdOfAnActorInView)
{
    // The counter's next value is the hero's own id: the carriage takes the one after.
    CPlayer::convoyCounter() = hero->getActorID() - 1;
    pk::GS2U_ConvoyState on{};
    on.prompt = 1;
    on.quality = 1;
    on.ownerId = hero->getActorID();
    pk::OnGS2U_ConvoyState(&on);
    ActorManager* actors = GameScene::GetActorManager();
    EXPECT_EQ(hero->getActorID() + 1, hero->getConvoyActorID());
    EXPECT_EQ(hero, actors->FindActor(hero->getActorID())) << "the hero stays in the registry";
    EXPECT_NE(nullptr, dynamic_cast<ConvoyActor*>(actors->FindActor(hero->getConvoyActorID())));
}

TEST_F(Convoy, TheCarriageComesWithTheStateAndFollowsPast100Units)
{
    // The counter is static and keeps its value between tests, so the expected id is worked out
    // from its current value.
    const long long before = CPlayer::convoyCounter();
    pk::GS2U_ConvoyState on{};
    on.prompt = 1;
    on.quality = 3;
    on.ownerId = hero->getActorID();
    pk::OnGS2U_ConvoyState(&on);
    EXPECT_EQ(before + 1, hero->getConvoyActorID());
    auto* carriage = dynamic_cast<ConvoyActor*>(GameScene::GetActorManager()->FindActor(hero->getConvoyActorID()));
    ASSERT_NE(nullptr, carriage);
    EXPECT_EQ(3, carriage->getQuality());
    // The child with tag 1002 is the name label. Its text joins the carriage's name from the table
    // with text 989, set to "escort" in SetUp.
    ASSERT_NE(nullptr, carriage->getChildByTag(1002));
    const std::string name = static_cast<UI*>(carriage->getChildByTag(1002))->getText();
    EXPECT_NE(std::string::npos, name.find("Sturdy cart")) << name;
    EXPECT_NE(std::string::npos, name.find("escort")) << name;
    // A second message keeps the carriage and renames it.
    on.quality = 4;
    pk::OnGS2U_ConvoyState(&on);
    EXPECT_EQ(before + 1, hero->getConvoyActorID());
    EXPECT_EQ(4, carriage->getQuality());

    // The limit is exclusive: at exactly 100 units the carriage stays, at 101 it follows. The
    // resting row comes first, so no follow command from the other row can be mistaken for
    // movement.
    const struct {
        float dx;
        bool moves;
    } distances[] = {{100.f, false}, {101.f, true}};
    for (const auto& d : distances) {
        SCOPED_TRACE(d.dx);
        // Clears any earlier path, then places the carriage at the hero's height, so that the
        // distance between them is dx alone.
        carriage->GetRoutingModule()->CleanPath();
        carriage->SetNewPos(eng::Point(hero->getPosition().x + d.dx, hero->getPosition().y));
        carriage->update(0.f);
        // Following may show as a path in progress, a waiting command or a running one, so any of
        // the three counts as moving.
        EXPECT_EQ(d.moves, carriage->GetRoutingModule()->IsInMovingState() ||
                               carriage->GetGameCMDSystem()->GetPendingCount() > 0 ||
                               carriage->GetGameCMDSystem()->GetCurrent() != nullptr);
    }

    pk::GS2U_ConvoyState off{};
    off.prompt = 0;
    off.ownerId = hero->getActorID();
    pk::OnGS2U_ConvoyState(&off);
    EXPECT_EQ(0, hero->getConvoyActorID());
    // The hero lets go of the carriage at once, but the registry is checked only after a frame.
    // The lookup uses the id, as the carriage pointer may no longer be valid.
    frame();
    EXPECT_EQ(nullptr, GameScene::GetActorManager()->FindActor(before + 1));
}

TEST_F(Convoy, TheWindowShowsTheDaysCountsAndTheEndClearsTheState)
{
    ConvoyUI* window = ConvoyUI::Instance();
    ASSERT_NE(nullptr, window->getConvoyMainWindow());
    UI* main = window->getConvoyMainWindow();
    // The system holds the escorts left, while the labels show those used out of the day's total.
    // With totals of 2 and 1, one low escort left reads "1/2" and none left reads "2/2".
    const struct {
        int low, high;
        const char* lowText;
        const char* highText;
    } counts[] = {{2, 1, "0/2", "0/1"}, {1, 1, "1/2", "0/1"}, {0, 0, "2/2", "1/1"}};
    for (const auto& c : counts) {
        ConvoySystem::Instance()->setLowConvoyCnt(c.low);
        ConvoySystem::Instance()->setHighConvoyCnt(c.high);
        window->setConvoyCntOfDay();
        EXPECT_EQ(c.lowText, main->findUI("LowConvoyCnt")->getText());
        EXPECT_EQ(c.highText, main->findUI("HighConvoyCnt")->getText());
    }
    window->setCurConvoyType(1);
    // Quality 3 shows the cost of reaching 4: one item needed, none held, so "1/0" in red. With 0
    // as the last argument ReButton is offered in place of FreeButton.
    window->refreshConvoyUI(1, 3, 0);
    EXPECT_EQ("<C=230,10,10>1/0</C>", main->findUI("ConvoyItemCount")->getText()) << "none held";
    EXPECT_TRUE(main->findUI("ReButton")->isVisible());
    EXPECT_FALSE(main->findUI("FreeButton")->isVisible());
    EXPECT_EQ("60%", main->findUI("ConvoyNumGridBase1")->getText());
    EXPECT_EQ("150", main->findUI("Exp3")->getText()) << "pair 2 of level 10";
    window->setPromptUI(0, 119000);
    EXPECT_NE(std::string::npos, window->getConvoyPromptMainWindow()->getText().find("t974"));

    // A start result of any code closes the window; only 0 starts the escort.
    window->showConvoyUI();
    pk::GS2U_BeginConvoyResult refused{};
    refused.result = 3;
    window->onBeginResult(refused);
    EXPECT_FALSE(main->isVisible());
    EXPECT_FALSE(ConvoySystem::Instance()->getConvoyFlag());
    // The result code is not set here: the braces leave it at 0, the one value that starts the
    // escort.
    pk::GS2U_BeginConvoyResult started{};
    started.convoyKind = 1;
    started.quality = 3;
    started.seconds = 600000;
    started.lowCount = 1;
    started.highCount = 1;
    window->onBeginResult(started);
    EXPECT_TRUE(ConvoySystem::Instance()->getConvoyFlag());
    EXPECT_TRUE(window->getConvoyPromptMainWindow()->isVisible());

    // The end clears the escort, also when the window was never built.
    window->unInitUI();
    // The escort state lives in ConvoySystem, not in the window, so the end must clear the flag
    // and the type even when there are no widgets to update.
    window->onConvoyEnded(1, 3);
    EXPECT_FALSE(ConvoySystem::Instance()->getConvoyFlag());
    EXPECT_EQ(0, ConvoySystem::Instance()->getCurConvoyType());
    window->initUI();
}
