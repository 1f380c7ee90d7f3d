// The birth chart: the rune rules as tables of cases; the window over the sample
// resource set fed with the charts, the item messages and the answers in the
// orders a server sends them; bad rune and seven-star frames from a loopback peer
// dropped with a log line, the connection kept.
#include "gameui/HudTestSupport.h"

#include <cstring>
#include <string>
#include <vector>

#include "SevenStar/CSevenStarsMainUI.h"
#include "UI/MarkupMarker.h"
#include "UI/MessageBoxUI.h"
#include "UI/MessageTips.h"
#include "UI/ShownText.h"
#include "common/tables/CText.h"
#include "game/actor/CHero.h"
#include "game/item/ItemMgr.h"
#include "gameui/ActivityTestSupport.h"
#include "gameui/ItemTestSupport.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/birthchart/BirthChartRules.h"
#include "gameui/birthchart/CBirthChartUI.h"
#include "netsupport/ChildProcess.h"
#include "protocol/pk_player_cultivation.h"
#include "protocol/pk_player_items.h"
#include "tools/wire/Wire.h"

namespace {

using birthchart::Chart;
using hudtest::HudTest;

// The defaults make a filled record for the first chart: 12203 is a rune of kind 0, with value 10
// of property type 0. Passing 0 for the item id or the rune id makes an empty one.
pk::strikingruneInfo rune(std::int64_t id, int slot, int dataId = 12203, int value = 10, int type = 0)
{
    pk::strikingruneInfo r{};
    r.itemId = id;
    r.slot = std::int8_t(slot);
    r.itemDataId = dataId;
    r.attrKind = type;
    r.attrValue = value;
    return r;
}

// Records are keyed by their slot, so a position that is not listed is absent from the chart,
// which is different from an empty record. The walk tests depend on this difference.
Chart chartOf(const std::vector<pk::strikingruneInfo>& runes)
{
    Chart chart;
    for (const pk::strikingruneInfo& r : runes)
        chart[r.slot] = r;
    return chart;
}

// Eight records, the first `filled` holding runes 900 + position with the values given.
std::vector<pk::strikingruneInfo> fullList(const std::vector<int>& values)
{
    std::vector<pk::strikingruneInfo> list;
    for (int p = 1; p <= 8; ++p)
        list.push_back(p <= int(values.size()) ? rune(900 + p, p, 12203, values[p - 1]) : rune(0, p, 0, 0));
    return list;
}

// Each kind covers three ids in a row, from 12203 for kind 0 up to 12214 for kind 3. The cases
// stand on both edges of the ranges, and anything outside gives -1.
TEST(BirthChartRules, RuneKindsFollowTheItemIdRanges)
{
    const int cases[][2] = {{12202, -1}, {12203, 0}, {12205, 0}, {12206, 1},  {12208, 1}, {12209, 2},
                            {12211, 2},  {12212, 3}, {12214, 3}, {12215, -1}, {0, -1},    {-12203, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(c[1], birthchart::runeKindOf(c[0])) << c[0];
}

TEST(BirthChartRules, TheWalkStopsAtTheRecordCountAndAddsTheGapsItPasses)
{
    // The search starts at position 1 and goes no further than the number of records, not up to
    // eight. Looking at a missing position creates it: runes at 1 and 3 are two records, position
    // 2 is added and returned, and the chart then holds three.
    struct Case {
        const char* what;
        std::vector<pk::strikingruneInfo> runes;
        int free;        // 0: none
        size_t records;  // after the walk
    };
    const Case cases[] = {
        {"no records", {}, 0, 0},
        {"two filled", {rune(1, 1), rune(2, 2)}, 0, 2},
        {"an empty record", {rune(1, 1), rune(0, 2, 0, 0)}, 2, 2},
        {"a rune id without item id", {rune(5, 1, 0)}, 1, 1},
        {"an item id without rune id", {rune(0, 1, 12203)}, 1, 1},
        {"a gap inside the count", {rune(1, 1), rune(3, 3)}, 2, 3},
        {"records beyond the count", {rune(7, 7), rune(8, 8)}, 1, 3},
        {"eight filled", fullList({1, 2, 3, 4, 5, 6, 7, 8}), 0, 8},
        {"eight records, five filled", fullList({1, 2, 3, 4, 5}), 6, 8},
    };
    for (const Case& c : cases) {
        // The chart is built fresh for each case because freePosition may add records to it; the
        // size afterwards is part of what is checked.
        Chart chart = chartOf(c.runes);
        EXPECT_EQ(c.free, birthchart::freePosition(chart)) << c.what;
        EXPECT_EQ(c.records, chart.size()) << c.what;
    }
    // The empty record at position 2 must not end the search for an item id, and an id that no
    // record holds gives a null pointer.
    Chart chart = chartOf({rune(1, 1), rune(0, 2, 0, 0), rune(33, 3)});
    ASSERT_NE(nullptr, birthchart::findRune(chart, 33));
    EXPECT_EQ(3, birthchart::findRune(chart, 33)->slot);
    EXPECT_EQ(nullptr, birthchart::findRune(chart, 44));
}

TEST(BirthChartRules, TheWeakestRuneAndTheFilledCount)
{
    // Empty records do not count as weak: with seven filled, the eighth holds value 0 and the
    // answer is still the 5 at position 3. A later rune must be strictly lower to replace an
    // earlier one, so the two sevens give position 2.
    struct Case {
        const char* what;
        std::vector<pk::strikingruneInfo> runes;
        int filled, weakestSlot, weakestValue;
    };
    const Case cases[] = {
        {"one record: an empty start", {rune(1, 1, 12203, 30)}, 1, 0, 0},
        {"full, the lowest in the middle", fullList({30, 40, 5, 50, 60, 70, 80, 90}), 8, 3, 5},
        {"full, a tie keeps the first", fullList({9, 7, 7, 9, 9, 9, 9, 9}), 8, 2, 7},
        {"seven filled, an empty eighth", fullList({30, 40, 5, 50, 60, 70, 80}), 7, 3, 5},
    };
    for (const Case& c : cases) {
        Chart chart = chartOf(c.runes);
        const birthchart::Weakest w = birthchart::weakestOf(chart);
        EXPECT_EQ(c.filled, w.filled) << c.what;
        EXPECT_EQ(c.weakestSlot, w.rune.slot) << c.what;
        EXPECT_EQ(c.weakestValue, w.rune.attrValue) << c.what;
    }
}

TEST(BirthChartRules, AnswerTipsByActionAndResult)
{
    // Each row is action, result and text id, where 0 means that no tip is shown. Results -3 and
    // -4 of action 2 share one text, and -10 has the same text for actions 1 to 4.
    const int cases[][3] = {
        {1, 1, 1851},   {1, -1, 1852},  {1, -2, 1853},  {1, -3, 1854}, {1, -10, 1871}, {1, -4, 0},
        {2, 1, 1855},   {2, -1, 1856},  {2, -2, 1857},  {2, -3, 1859}, {2, -4, 1859},  {2, -5, 1860},
        {2, -10, 1871}, {2, 0, 0},      {3, 1, 1861},   {3, -1, 1862}, {3, -2, 1863},  {3, -3, 1872},
        {3, -4, 1864},  {3, -10, 1871}, {4, 1, 1865},   {4, -1, 1866}, {4, -2, 1867},  {4, -3, 1868},
        {4, -4, 1869},  {4, -5, 1870},  {4, -10, 1871}, {4, 2, 0},     {5, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c[2], birthchart::answerTip(c[0], c[1])) << c[0] << " " << c[1];
}

TEST(BirthChartRules, PropertyLinesByTypeAndTheRate)
{
    // The texts are joined with ^ and found by their place in the string, so every id from 0 to
    // 500 needs an entry, or those after a gap would move.
    std::string texts;
    for (int id = 0; id <= 500; ++id) {
        texts += (id == 447   ? std::string("Attack")
                  : id == 448 ? std::string("Defence")
                  : id == 493 ? std::string("Pierce")
                  : id == 496 ? std::string("Life")
                              : "t" + std::to_string(id)) +
                 "^";
    }
    CText::Instance()->Uninit();
    CText::Instance()->InitFromMemory(texts);
    // The name of a property is the text at 447 plus its type: type 46 reads text 493 and type 49
    // reads 496. Type 46 is shown as a percentage, the value divided by 100. Types 2 and 47 have
    // texts in this table too but must give an empty line.
    const struct {
        int type, value;
        const char* line;
    } cases[] = {{0, 25, "Attack:25"},  {1, 7, "Defence:7"}, {46, 12345, "Pierce:123.45%"},
                 {49, 300, "Life:300"}, {2, 10, ""},         {47, 10, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(c.line, birthchart::propertyLine(c.type, c.value)) << c.type;
    // The expected value repeats the calculation in float, since the result carries float
    // rounding. A plain 123.45 in double would fail the exact comparison, so the next line allows
    // a small difference.
    EXPECT_DOUBLE_EQ(double(12345.f / 10000.f * 100.f), birthchart::totalRate(12345));
    EXPECT_NEAR(123.45, birthchart::totalRate(12345), 1e-4);
    CText::Instance()->Uninit();
}

TEST(BirthChartRules, BadChartsAndAnswersAreNamed)
{
    // Both check functions return a description of what is wrong, and an empty string means that
    // the message may be taken.
    struct Case {
        const char* what;
        std::vector<pk::strikingruneInfo> first, second;
        bool bad;
    };
    const Case cases[] = {
        {"eight sound records", fullList({1, 2, 3}), {}, false},
        {"position 0", {rune(1, 0)}, {}, true},
        {"position 9", {rune(1, 9)}, {}, true},
        {"no rune", {rune(1, 1, 4001)}, {}, true},
        {"a rune of the second kind on the first chart", {rune(1, 1, 12206)}, {}, true},
        {"the second kind on the second chart", {}, {rune(1, 1, 12206)}, false},
        {"a negative value", {rune(1, 1, 12203, -5)}, {}, true},
        {"an empty position", {rune(0, 3, 0, 0)}, {}, false},
    };
    for (const Case& c : cases) {
        pk::GS2U_playerStrikingrune msg{};
        msg.chart1 = c.first;
        msg.chart2 = c.second;
        EXPECT_EQ(c.bad, !birthchart::checkCharts(msg).empty()) << c.what;
    }
    // Actions 1 to 4 are known. A negative value is refused only together with a success: 1, 1, -3
    // is bad, while 2, -1, -3 passes because a refusal's value is not used.
    const struct {
        int action, result, value;
        bool bad;
    } answers[] = {{1, 1, 10, false}, {4, -3, 0, false}, {0, 1, 0, true},   {5, 1, 0, true},
                   {-1, 1, 0, true},  {1, 1, -3, true},  {2, -1, -3, false}};
    for (const auto& a : answers) {
        pk::GS2U_resultDoStrikingrune msg{};
        msg.action = std::int8_t(a.action);
        msg.result = std::int8_t(a.result);
        msg.value = a.value;
        EXPECT_EQ(a.bad, !birthchart::checkAnswer(msg).empty()) << a.action << " " << a.result;
    }
}

// The property type travels in param1 and its value in param2. A value of 0 stands for a rune not
// yet identified, which is why many tests leave it out.
pk::ItemInfo runeItem(std::int64_t id, int dataId, int cell, int value = 0, int type = 0)
{
    pk::ItemInfo i{};
    i.itemId = id;
    i.itemDataId = dataId;
    i.cell = std::int16_t(cell);
    i.amount = 1;
    i.param1 = type;
    i.param2 = value;
    return i;
}

// The window, the bag, the item manager and the seven stars are singletons, so they are emptied
// around each test. The helpers pass messages to the pk handlers directly; only the last test
// sends real frames through the connection.
class BirthChart : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        hero = enterWorld(70);
        ASSERT_NE(nullptr, hero);
        ItemMgr::instance()->Uninitialize();
        ItemBag::instance()->init();
        hero->setmaxEnabledBagCells(40);
        ItemBag::instance()->onHeroCreated();
        // The window is dropped here and not rebuilt, because it has to be created over a filled
        // bag; build() does that for each test.
        CBirthChartUI::shareInstance()->unInit();
        connect();
        sent();
        MessageTips::instance()->unInit();
        CText::Instance()->Uninit();
        // Ids without a text here read as t and their number, so a tip with text 1855 is expected
        // as "t1855".
        CText::Instance()->InitFromMemory(hudtest::hudTexts({{1847, "Rate %.2f%%"}, {1845, "Attack %d"}}));
    }
    void TearDown() override
    {
        // The singletons are emptied while the HUD fixture is still standing, before the base
        // class takes it down.
        CBirthChartUI::shareInstance()->unInit();
        CSevenStarsMainUI::instance()->unInit();
        ItemMgr::instance()->Uninitialize();
        ItemBag::instance()->release();
        HudTest::TearDown();
    }
    // The bag, then the window built over it.
    CBirthChartUI* build(const std::vector<pk::ItemInfo>& items)
    {
        pk::PlayerBagInit msg;
        msg.items = items;
        pk::OnPlayerBagInit(&msg);
        // The instance is released after the bag is filled, so the next call makes a new window
        // that reads the present items. A test may call this repeatedly, once for each case.
        CBirthChartUI::shareInstance()->unInit();
        CBirthChartUI* w = CBirthChartUI::shareInstance();
        EXPECT_NE(nullptr, w->getMainUI());
        return w;
    }
    // Opens the window with the charts of the four kinds.
    CBirthChartUI* open(const std::vector<pk::ItemInfo>& items, const std::vector<pk::strikingruneInfo>& first,
                        std::int32_t total1 = 0, std::int32_t total2 = 0)
    {
        CBirthChartUI* w = build(items);
        // show() only sends the request, and it is the charts that make the window visible.
        // Calling charts() alone would be an answer that nobody had asked for.
        w->show(true);
        charts(first, total1, total2);
        return w;
    }
    void charts(const std::vector<pk::strikingruneInfo>& first, std::int32_t total1 = 0, std::int32_t total2 = 0)
    {
        // Only the first chart gets runes; total1 and total2 belong to kinds 0 and 1. The frames
        // afterwards let the window act on the message before the test looks at it.
        pk::GS2U_playerStrikingrune msg{};
        msg.chart1 = first;
        msg.total1 = total1;
        msg.total2 = total2;
        pk::OnGS2U_playerStrikingrune(&msg);
        for (int i = 0; i < 10; ++i)
            frame();
    }
    static void answer(int action, int result, int value = 0, int type = 0)
    {
        // Success is result 1. For actions 2 and 3 the value is the chart's new total, not the
        // value of the rune.
        pk::GS2U_resultDoStrikingrune msg{};
        msg.action = std::int8_t(action);
        msg.result = std::int8_t(result);
        msg.attrKind = std::int8_t(type);
        msg.value = value;
        pk::OnGS2U_resultDoStrikingrune(&msg);
    }
    static void gained(const pk::ItemInfo& item)
    {
        pk::PlayerGetItem msg{};
        msg.item = item;
        pk::OnPlayerGetItem(&msg);
    }
    static void destroyed(std::int64_t id)
    {
        pk::PlayerDestroyItem msg{};
        msg.itemId = id;
        pk::OnPlayerDestroyItem(&msg);
    }
    std::vector<int> sentIds()
    {
        // Taking the list empties it, so two calls in a row split the messages into before and
        // after.
        std::vector<int> out;
        for (const worldtest::Sent& s : sent())
            out.push_back(s.id);
        return out;
    }
    // The one message of that id sent since the last look, read back.
    template <class T>
    bool sentOne(int id, bool (*read)(pk::Reader&, T&), T& out)
    {
        // The look uses up the entire list, so messages with other ids are gone afterwards. The
        // answer is false both when the id was not sent and when its body cannot be read.
        for (const worldtest::Sent& s : sent()) {
            if (s.id == id) {
                pk::Reader in(s.body.data(), s.body.data() + s.body.size());
                return read(in, out);
            }
        }
        return false;
    }
    std::string lastTip() const
    {
        const auto& pending = MessageTips::instance()->getPendingTips();
        if (!pending.empty())
            return pending.back().text;
        const auto& shownTips = MessageTips::instance()->getShownTips();
        return shownTips.empty() ? "" : activitytest::tipText(shownTips.back());
    }
    static bool litStar(CBirthChartUI* w, int kind, int pos)
    {
        // Stars are found by name within their kind's chart, with positions from 1 to 8. A missing
        // chart or star counts as not lit.
        UI* chart = w->getChart(kind);
        UI* star = chart ? chart->findUI("SevenLightStars" + std::to_string(pos)) : nullptr;
        return star && star->isVisible();
    }
    CHero* hero = nullptr;
};

TEST_F(BirthChart, OpeningAsksForTheChartsAndTheyOpenTheWindowWithTheirTotals)
{
    CBirthChartUI* w = build({});
    ASSERT_NE(nullptr, w->getChartPage());
    ASSERT_NE(nullptr, w->getRecastPage());
    // Page 4 is the chart page and page 5 the recast page; kinds are counted from 0.
    EXPECT_EQ(4, w->getCurPage());
    EXPECT_EQ(0, w->getCurKind());
    EXPECT_LE(w->getBagCellCount(), 110);
    w->show(true);
    EXPECT_EQ(std::vector<int>{pk::MSG_U2GS_requestplayerStrikingrune}, sentIds());
    frame();
    EXPECT_FALSE(w->getMainUI()->isVisible()) << "the window waits for the charts";
    // Opening again asks again; the first answer opens the window, the second updates it.
    w->show(true);
    EXPECT_EQ(std::vector<int>{pk::MSG_U2GS_requestplayerStrikingrune}, sentIds());
    charts(fullList({10, 20, 30}), 60, 12345);
    EXPECT_TRUE(w->isShown());
    EXPECT_TRUE(w->getMainUI()->isVisible());
    // The list holds eight records but only the first three carry a rune, so a record alone must
    // not light its star.
    for (int p = 1; p <= 8; ++p)
        EXPECT_EQ(p <= 3, litStar(w, 0, p)) << p;
    EXPECT_EQ(60, w->getChartTotal(0));
    EXPECT_EQ(12345, w->getChartTotal(1));
    UI* grid = w->getChartPage()->findUI("NumGridBase1");
    ASSERT_NE(nullptr, grid);
    std::vector<std::string> labels;
    // The children come as plain nodes, and those that are UI elements are the lines of the grid,
    // read in their order.
    for (eng::Node* n : grid->getChildren())
        if (auto* label = dynamic_cast<UI*>(n))
            labels.push_back(label->getText());
    ASSERT_EQ(4u, labels.size());
    // The two totals are shown differently: the first goes in as the number itself, the second as
    // a rate, so 12345 reads 123.45%.
    EXPECT_NE(std::string::npos, labels[0].find("Attack 60")) << labels[0];
    EXPECT_NE(std::string::npos, labels[1].find("Rate 123.45%")) << labels[1];
    // A record whose rune id or item id is 0 hides its star, whatever else it holds.
    charts({rune(0, 1, 12203, 10), rune(901, 2, 0, 10), rune(903, 3)}, 10);
    EXPECT_FALSE(litStar(w, 0, 1));
    EXPECT_FALSE(litStar(w, 0, 2));
    EXPECT_TRUE(litStar(w, 0, 3));
    // The total comes from the message and is not added up from the records, so hidden stars leave
    // it at 10.
    EXPECT_EQ(10, w->getChartTotal(0));
}

// A chart or recast page that does not load stops nothing of the build: the
// help panel, the other page and the first redraw all come.
TEST_F(BirthChart, APageThatDoesNotLoadLeavesTheRestOfTheBuild)
{
    const struct {
        const char* missing;
        bool chart, recast;
    } cases[] = {{"Rune_Equip.ui", false, true}, {"Rune_Again.ui", true, false}};
    eng::FileUtils* files = eng::FileUtils::getInstance();
    // The search paths are global to the process, so they are kept here to be put back once the
    // window has been built.
    const std::vector<std::string> paths = files->getSearchPaths();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        // An empty layout before the sample's: that page does not load.
        const std::string dir = testsupport::freshDir(std::string("without_") + c.missing);
        testsupport::writeFile(dir + "/UI/" + c.missing, "");
        std::vector<std::string> without = paths;
        // The first path that holds the file wins, so the empty layout hides the sample's while
        // the other layouts are still found further down.
        without.insert(without.begin(), dir + "/");
        files->setSearchPaths(without);
        UIManager::Instance()->removeUI("Rune_Main.ui");
        UIManager::Instance()->removeUI("Rune_MainInfo.ui");
        // The manager lets go of one removed window a frame.
        for (int i = 0; i < 100 && (window("Rune_Main.ui") || window("Rune_MainInfo.ui")); ++i)
            frame();
        // The old windows have to be gone before the build. Otherwise a page loaded earlier could
        // stand in for the one that is meant to fail.
        ASSERT_EQ(nullptr, window("Rune_Main.ui"));
        ASSERT_EQ(nullptr, window("Rune_MainInfo.ui"));
        CBirthChartUI::shareInstance()->unInit();
        CBirthChartUI* w = CBirthChartUI::shareInstance();
        // The paths are restored right after the build, so the checks below and the next case have
        // the full sample set again.
        files->setSearchPaths(paths);
        ASSERT_NE(nullptr, w->getMainUI());
        EXPECT_EQ(c.chart, w->getChartPage() != nullptr);
        EXPECT_EQ(c.recast, w->getRecastPage() != nullptr);
        EXPECT_NE(nullptr, window("Rune_MainInfo.ui")) << "the help panel";
        // Only the page that loaded can be looked into. In each case that is the other one, so
        // both branches run once over the two cases.
        if (UI* page = w->getRecastPage()) {
            UI* slot = page->findUI("FrameBase1");
            EXPECT_TRUE(slot && slot->findUI("ItemBack")) << "the recast page is built";
        }
        if (UI* page = w->getChartPage()) {
            UI* grid = page->findUI("NumGridBase1");
            EXPECT_TRUE(grid && grid->getChildren().size() == 4u) << "the chart page's first redraw";
        }
    }
}

TEST_F(BirthChart, BagRunesFillTheirKindsPagesAndFollowTheItemMessages)
{
    // Cells fill in bag order within a kind: 501 and 502 are kind 0, 503 is kind 2 and item 1001
    // is not a rune. Rune 501 has value 0 and must carry the mark for unidentified ones.
    CBirthChartUI* w = open(
        {runeItem(501, 12203, 0, 0), runeItem(502, 12204, 1, 25), runeItem(503, 12209, 2, 15), runeItem(504, 1001, 3)},
        fullList({10}));
    ASSERT_EQ(3u, w->getBagRunes().size()) << "the potion is no rune";
    UI* first = w->getBagPage(0);
    ASSERT_NE(nullptr, first);
    UI* cell1 = first->findUI("FrameBase1");
    UI* cell2 = first->findUI("FrameBase2");
    UI* cell3 = first->findUI("FrameBase3");
    ASSERT_TRUE(cell1 && cell2 && cell3);
    EXPECT_NE(nullptr, cell1->findUI("unIndesty")) << "unidentified";
    EXPECT_EQ(nullptr, cell2->findUI("unIndesty"));
    EXPECT_EQ(0u, cell3->getChildrenCount()) << "two runes of kind 0";
    ASSERT_NE(nullptr, w->getBagPage(2));
    // The page of kind 2 is filled although kind 0 is the one on display.
    EXPECT_LT(0u, w->getBagPage(2)->findUI("FrameBase1")->getChildrenCount());
    // Using a rune of kind 2 opens the recast page on kind 2's bag.
    w->updateShowResultByItemId(12209);
    charts(fullList({10}));
    // The choice of page and kind is made before the charts are asked for and must survive their
    // arrival.
    EXPECT_EQ(5, w->getCurPage());
    EXPECT_EQ(2, w->getCurKind());
    EXPECT_TRUE(w->getBagPage(2)->isVisible());
    EXPECT_FALSE(w->getBagPage(0)->isVisible());
    // A new rune of kind 0 joins its page; a destroyed one leaves and its own page is rebuilt.
    gained(runeItem(505, 12205, 4, 0));
    EXPECT_EQ(4u, w->getBagRunes().size());
    // The third cell was empty before, so a child in it shows that the page of kind 0 was redrawn
    // while hidden.
    EXPECT_LT(0u, cell3->getChildrenCount());
    gained(runeItem(505, 12205, 4, 0));
    EXPECT_EQ(4u, w->getBagRunes().size()) << "a database id is listed once";
    destroyed(501);
    EXPECT_EQ(3u, w->getBagRunes().size());
    // Runes 502 and 505 move up into the first two cells, so the third is empty again. The three
    // runes left are these two and 503 of kind 2.
    EXPECT_EQ(0u, cell3->getChildrenCount()) << "kind 0's page rebuilt while kind 2 shows";
}

TEST_F(BirthChart, InlayOrders)
{
    struct Case {
        const char* what;
        std::vector<pk::strikingruneInfo> chart;
        std::int32_t total;
        int slotSent, pendingPos;
        size_t recordsAfter;
    };
    // With eight records and three filled, the first free position is 4. A chart of two filled
    // records has no free one within its count, so slot 0 is sent and no position waits for the
    // answer.
    const Case cases[] = {
        {"three of eight filled", fullList({10, 20, 30}), 60, 4, 4, 8},
        {"a short chart, every record filled", {rune(901, 1, 12203, 10), rune(902, 2, 12203, 20)}, 30, 0, -1, 2},
    };
    for (const Case& c : cases) {
        CBirthChartUI* w = open({runeItem(601, 12203, 0, 25, 0), runeItem(602, 12203, 1, 0)}, c.chart, c.total);
        // Opening the window sent the request for the charts, which is dropped here so that only
        // the inlay order is found later.
        sent();
        w->selectUIChange(0);
        EXPECT_EQ(0, w->getSelectedBagPos()) << c.what;
        w->birthChartAction(2, 0);
        pk::U2GS_InlayOrTakedownStrikingrune req{};
        ASSERT_TRUE(sentOne(pk::MSG_U2GS_InlayOrTakedownStrikingrune, pk::ReadU2GS_InlayOrTakedownStrikingrune, req))
            << c.what;
        EXPECT_EQ(2, req.action) << c.what;
        // This message counts charts from 1, so kind 0 is sent as 1. The recast request further
        // down sends kind 0 as 0.
        EXPECT_EQ(1, req.chart) << c.what;
        EXPECT_EQ(c.slotSent, req.slot) << c.what;
        EXPECT_EQ(601, req.itemId) << c.what;
        EXPECT_EQ(c.pendingPos, w->getPendingInlayPos()) << c.what;
        // The answer does not name the rune's value. It is worked out from the totals: 85 after 60
        // gives 25, which is also what rune 601 holds.
        answer(2, 1, c.total + 25);
        birthchart::Chart* chart = w->getChartRecords(0);
        ASSERT_NE(nullptr, chart);
        // The short chart keeps its two records, as a success with no waiting position must not
        // create one.
        EXPECT_EQ(c.recordsAfter, chart->size()) << c.what;
        // Without a position waiting nothing is written, the total neither.
        const std::int32_t after = c.pendingPos > 0 ? c.total + 25 : c.total;
        EXPECT_EQ(after, w->getChartTotal(0)) << c.what;
        if (c.pendingPos > 0) {
            const pk::strikingruneInfo& placed = (*chart)[c.pendingPos];
            EXPECT_EQ(601, placed.itemId) << c.what;
            EXPECT_EQ(25, placed.attrValue) << "the new total less the old";
            EXPECT_TRUE(litStar(w, 0, c.pendingPos)) << c.what;
        }
        EXPECT_EQ(-1, w->getSelectedBagPos()) << c.what;
        EXPECT_EQ("t1855", lastTip()) << c.what;
        // An unidentified rune is not sent.
        w->selectUIChange(1);
        // No message has removed rune 601 from the bag, so it still has the first cell and the
        // second is the unidentified 602.
        w->birthChartAction(2, 0);
        EXPECT_TRUE(sentIds().empty()) << c.what;
        EXPECT_EQ("t1860", lastTip()) << c.what;
        // A refusal changes nothing.
        answer(2, -3, 999);
        // The refusal carries 999 as its value, so a total taken from it would be seen at once.
        EXPECT_EQ(after, w->getChartTotal(0)) << c.what;
        EXPECT_EQ("t1859", lastTip()) << c.what;
    }
}

TEST_F(BirthChart, TakeDownNeedsALitStarAndKeepsTheOldValue)
{
    CBirthChartUI* w = open({}, fullList({10, 20, 30}), 60);
    sent();
    w->selectRuneItem(2);
    EXPECT_EQ(2, w->getSelectedStar());
    // The order is built from the selected star: position 2 of the list holds item 902, and both
    // go into the message.
    w->birthChartAction(3, 0);
    pk::U2GS_InlayOrTakedownStrikingrune req{};
    ASSERT_TRUE(sentOne(pk::MSG_U2GS_InlayOrTakedownStrikingrune, pk::ReadU2GS_InlayOrTakedownStrikingrune, req));
    EXPECT_EQ(3, req.action);
    EXPECT_EQ(2, req.slot);
    EXPECT_EQ(902, req.itemId);
    answer(3, 1, 40);
    // The new total is 60 less the 20 of this rune. Clearing the two ids is what makes the
    // position free again; the old value may stay because nothing counts an empty record.
    const pk::strikingruneInfo& emptied = (*w->getChartRecords(0))[2];
    EXPECT_EQ(0, emptied.itemId);
    EXPECT_EQ(0, emptied.itemDataId);
    EXPECT_EQ(20, emptied.attrValue) << "the value stays";
    EXPECT_EQ(40, w->getChartTotal(0));
    EXPECT_FALSE(litStar(w, 0, 2));
    // Its star is hidden now: nothing goes out.
    w->birthChartAction(3, 0);
    EXPECT_TRUE(sentIds().empty());
}

TEST_F(BirthChart, TheUpgradeMarkNeedsAFullChart)
{
    // The mark goes to the best identified rune of the bag if it beats the weakest one in a full
    // chart. With a position still free there is nothing to replace, so seven runes give no mark
    // even though 40 beats 5.
    struct Case {
        const char* what;
        std::vector<int> values;
        std::int64_t mark;
    };
    const Case cases[] = {
        {"full, weakest 5 below the bag's 40", {30, 40, 5, 50, 60, 70, 80, 90}, 702},
        {"full, weakest 45 above 40", {45, 50, 50, 50, 60, 70, 80, 90}, 0},
        {"seven filled", {30, 40, 5, 50, 60, 70, 80}, 0},
    };
    for (const Case& c : cases) {
        // Two equal best runes: the earlier one carries the mark.
        CBirthChartUI* w = open({runeItem(701, 12203, 0, 20), runeItem(702, 12203, 1, 40), runeItem(703, 12204, 2, 40)},
                                fullList(c.values));
        EXPECT_EQ(c.mark, w->getUpgradeMark(0)) << c.what;
        UI* mark = w->getBagPage(0)->findUI("ItemUpdate");
        // The mark's element exists in each case and is only shown or hidden, so a missing one is
        // an error and not a sign of no upgrade.
        ASSERT_NE(nullptr, mark);
        EXPECT_EQ(c.mark != 0, mark->isVisible()) << c.what;
    }
}

class BirthChartRecast : public BirthChart {
protected:
    // Four identified runes of kind 0 put into the input slots, the recast asked for.
    CBirthChartUI* recast()
    {
        // The helper returns the window, and the fatal checks of GoogleTest work only in functions
        // returning void. That is why it uses EXPECT throughout and runs on after a failure.
        CBirthChartUI* w = open({runeItem(801, 12203, 0, 11), runeItem(802, 12203, 1, 12), runeItem(803, 12203, 2, 13),
                                 runeItem(804, 12203, 3, 14), runeItem(805, 12203, 4, 0)},
                                fullList({10}));
        w->updatePage(5);
        // Too few runes: a tip and nothing sent.
        sent();
        w->birthChartAction(4, 0);
        EXPECT_TRUE(sentIds().empty());
        EXPECT_EQ("t1910", lastTip());
        for (int i = 0; i < 3; ++i) {
            w->selectUIChange(0);  // the cells move up as runes leave the list
            w->birthChartAction(6, 0);
        }
        // Runes 801 to 803 have left the list, so 804 is now in the first cell and the
        // unidentified 805 in the second.
        EXPECT_EQ(3u, w->getRecastRunes().size());
        // The unidentified one (now the second cell) is refused.
        w->selectUIChange(1);
        w->birthChartAction(6, 0);
        EXPECT_EQ("t1860", lastTip());
        EXPECT_EQ(3u, w->getRecastRunes().size());
        w->selectUIChange(0);
        w->birthChartAction(6, 0);
        EXPECT_EQ(4u, w->getRecastRunes().size());
        EXPECT_EQ(1u, w->getBagRunes().size());
        w->birthChartAction(4, 0);
        pk::U2GS_recastStrikingrune req{};
        EXPECT_TRUE(sentOne(pk::MSG_U2GS_recastStrikingrune, pk::ReadU2GS_recastStrikingrune, req));
        // The kind goes out as it is, counted from 0, and the four item ids follow in the order in
        // which the slots were filled.
        EXPECT_EQ(0, req.chart);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(801 + i, req.itemIds[i]) << i;
        // State 1 means that the answer is awaited. A rune arriving now is taken as the result,
        // while in state -1 it is an ordinary gain.
        EXPECT_EQ(1, w->getRecastState());
        return w;
    }
    void usedUp()
    {
        // These are the messages for the four runes spent. They come apart from the answer itself,
        // so the tests can put them before or after other messages.
        for (int id = 801; id <= 804; ++id)
            destroyed(id);
    }
};

TEST_F(BirthChartRecast, ARefusalEndsTheRecastAndKeepsTheSlots)
{
    CBirthChartUI* w = recast();
    // The refusal ends the waiting but spends nothing, so the four runes stay in their slots and
    // can be tried again.
    answer(4, -3);
    EXPECT_EQ(-1, w->getRecastState());
    EXPECT_EQ("t1868", lastTip());
    ASSERT_EQ(4u, w->getRecastRunes().size());
    EXPECT_EQ(801, w->getRecastRunes()[0].dbId);
    // A rune arriving later is no recast result.
    gained(runeItem(850, 12204, 6, 30));
    EXPECT_EQ(-1, w->getRecastResultDbId());
    // Taking a rune out brings it back to the bag list.
    w->recastSelectItem(1);
    w->birthChartAction(5, 0);
    EXPECT_EQ(0, w->getRecastRunes()[1].dbId);
    // The list held 805, gained 850 and now gets 802 back. The slot it left stays in place with id
    // 0, so the other slots keep their numbers.
    EXPECT_EQ(3u, w->getBagRunes().size());
}

TEST_F(BirthChartRecast, ASuccessAfterTheNewRunesItemMessage)
{
    CBirthChartUI* w = recast();
    usedUp();
    gained(runeItem(850, 12204, 6, 30));
    // The new rune is noted before the answer has come, since the recast is still waiting at that
    // moment.
    EXPECT_EQ(850, w->getRecastResultDbId());
    answer(4, 1, 30);
    EXPECT_EQ(2, w->getRecastState());
    // The four input slots are emptied but remain, and the result takes the fifth place behind
    // them.
    ASSERT_EQ(5u, w->getRecastRunes().size());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(0, w->getRecastRunes()[i].dbId) << i;
    EXPECT_EQ(850, w->getRecastRunes()[4].dbId);
    EXPECT_EQ("t1865", lastTip());
    EXPECT_NE(nullptr, w->getRecastPage()->findUI("FrameBase5")->getChildByTag(9)) << "the effect";
}

TEST_F(BirthChartRecast, ASuccessBeforeTheNewRunesItemMessageWaitsForTheRune)
{
    CBirthChartUI* w = recast();
    usedUp();
    // The success arrives first here, so the result slot is added empty and filled by the item
    // message that follows. Both orders must end with the same slots.
    answer(4, 1, 30);
    EXPECT_EQ(2, w->getRecastState());
    ASSERT_EQ(5u, w->getRecastRunes().size());
    EXPECT_EQ(0, w->getRecastRunes()[4].dbId) << "no stale rune in the result slot";
    gained(runeItem(851, 12204, 6, 30));
    EXPECT_EQ(851, w->getRecastRunes()[4].dbId);
    EXPECT_EQ(851, w->getRecastResultDbId());
}

TEST_F(BirthChart, TheTooltipsButtonRunsTheActionOfItsMode)
{
    CBirthChartUI* w = open({runeItem(601, 12203, 0, 25)}, fullList({10, 20, 30}), 60);
    sent();
    w->selectUIChange(0);
    w->selectUIChange(0);  // the selected cell again: the tooltip with mode 2
    // The tooltip has its window only once it has been shown, so a missing one gives null here and
    // stops the test at the next check.
    UI* sure = ItemTipsUI::instance()->getWindow() ? ItemTipsUI::instance()->getWindow()->findUI("Sure") : nullptr;
    ASSERT_NE(nullptr, sure);
    // The button's tag is its mode and equals the action number, so 2 sends the same inlay message
    // as birthChartAction with 2.
    EXPECT_EQ(2, sure->getTag());
    onTipsSure(sure, nullptr);
    EXPECT_EQ(std::vector<int>{pk::MSG_U2GS_InlayOrTakedownStrikingrune}, sentIds());
    // An inlaid rune's tooltip takes its property from the chart.
    EXPECT_EQ(20, w->findStrikingInfo(902)->attrValue);
}

// A rune the server named: the name lines of a bag rune and of a chart's rune, and the
// identification question, show the name as the characters it holds.
TEST_F(BirthChart, ARuneTheServerNamedShowsAsItsCharacters)
{
    CText::Instance()->Uninit();
    CText::Instance()->InitFromMemory(hudtest::hudTexts({{1849, "Identify %s for %d money?"}}));
    const std::string name = uitest::markedName(16);
    itemtest::ServerItems items;
    // The name is defined before the window is built, so its first draw already has it. The
    // chart's runes use the same item id 12203 and share the name.
    items.define(12203, name);
    CBirthChartUI* w = open({runeItem(601, 12203, 0)}, fullList({10, 20, 30}), 60);
    UI* line = w->getChartPage()->findUI("name");
    ASSERT_NE(nullptr, line);
    // The watch begins before the first text is drawn, so that the check at the end covers the
    // name lines and the question alike.
    uitest::MarkerWatch watch;
    w->selectUIChange(0);
    EXPECT_EQ(name, uitest::shownText(line)) << "the bag rune";
    tap(centreOf(w->getChartPage()->findUI("Identify")));
    // Finding the phrase at position 0 shows that the question starts with the whole name, with
    // none of its characters lost or turned into markup.
    EXPECT_EQ(0u, uitest::shownBoxText().find("Identify " + name + " for ")) << uitest::shownBoxText();
    // The question box is removed before the next selection, so it does not stay open over the
    // window.
    MessageBoxUI::deleteAllBox();
    w->selectRuneItem(1);
    EXPECT_EQ(name, uitest::shownText(line)) << "the chart's rune";
    uitest::expectNoneParsed(watch);
}

TEST_F(BirthChart, BadRuneAndStarFramesAreDroppedWithALogLineAndTheConnectionKept)
{
    CBirthChartUI* w = open({}, fullList({10, 20}), 30);
    CSevenStarsMainUI* stars = CSevenStarsMainUI::instance();
    std::string bytes;
    int seq = 0;
    // The frames are gathered in one string and sent together. Their sequence number runs from 0
    // to 31 and starts over.
    auto add = [&](int id, const std::string& b) { bytes += wire::frame(id, seq++ % 32, b); };
    auto charts = [&](const std::vector<pk::strikingruneInfo>& first) {
        pk::GS2U_playerStrikingrune msg{};
        msg.chart1 = first;
        // The bad charts carry the total 777, while the good one before them had 30. A frame taken
        // by mistake would therefore show in the total.
        msg.total1 = 777;
        std::string b(pk::SizeOfGS2U_playerStrikingrune(msg), '\0');
        char* out = b.data();
        pk::WriteGS2U_playerStrikingrune(out, msg);
        add(pk::MSG_GS2U_playerStrikingrune, b);
    };
    charts({rune(1, 9)});                                              // a position outside the chart
    charts({rune(1, 1, 4001)});                                        // no rune
    charts({rune(1, 1, 12212)});                                       // a rune of another kind
    // The body claims five records and then ends. The length is given because the bytes include a
    // zero, at which a plain literal would stop.
    add(pk::MSG_GS2U_playerStrikingrune, std::string("\x05\x00", 2));  // a count past the body
    std::string answerBody = std::string("\x07\x01\x00\x00", 4) + std::string(4, '\0');
    add(pk::MSG_GS2U_resultDoStrikingrune, answerBody);                      // action 7
    add(pk::MSG_GS2U_resultDoStrikingrune, std::string("\x01\x01\x00", 3));  // ends early
    const std::int32_t minusOne = -1, zero = 0;
    std::string star(4, '\0');
    std::memcpy(star.data(), &minusOne, 4);
    add(pk::MSG_GS2U_UpdateDestinyInfo, star + std::string(4, '\0'));
    add(pk::MSG_GS2U_UpdateDestinyInfo, std::string(2, '\0'));  // ends early
    std::memcpy(star.data(), &zero, 4);
    add(pk::MSG_GS2U_ActiveDestiny, star);
    // Three stars are announced but only one follows, so reading fails. The frame after it is
    // complete but holds star -1, so it is read and then refused by its content.
    add(pk::MSG_GS2U_FixedDestiny, std::string("\x03\x00", 2) + star);  // a count past the body
    std::string negative(4, '\0');
    std::memcpy(negative.data(), &minusOne, 4);
    add(pk::MSG_GS2U_FixedDestiny, std::string("\x01\x00", 2) + negative);
    add(pk::MSG_GS2U_FixDestinyResult, std::string(1, '\0'));  // ends early
    // Sound frames after them are taken.
    const std::int32_t five = 5;
    std::memcpy(star.data(), &five, 4);
    // Frames are handled in the order they were sent. Once star 5 is active, all the bad ones
    // before it have been dealt with and the connection has outlived them.
    add(pk::MSG_GS2U_ActiveDestiny, star);
    ASSERT_TRUE(server.sendAll(bytes));
    ASSERT_TRUE(frameUntil([&] { return !stars->getActiveStars().empty(); }, 600));
    EXPECT_TRUE(g_Net.IsConnected());
    EXPECT_EQ(std::vector<int>{5}, stars->getActiveStars());
    // A frame that was read but has bad content is logged with a colon and the reason, one that
    // cannot be read with its message number in brackets. The three bad charts give the first
    // form, the short one the second.
    EXPECT_EQ(3, logCount("GS2U_playerStrikingrune dropped:"));
    for (const char* line : {"GS2U_playerStrikingrune(1445) dropped", "GS2U_resultDoStrikingrune dropped: action 7",
                             "GS2U_resultDoStrikingrune(1449) dropped", "GS2U_UpdateDestinyInfo dropped: star -1",
                             "GS2U_UpdateDestinyInfo(1370) dropped", "GS2U_ActiveDestiny dropped: star 0",
                             "GS2U_FixedDestiny(1373) dropped", "GS2U_FixedDestiny dropped: star -1",
                             "GS2U_FixDestinyResult(1369) dropped"})
        EXPECT_EQ(1, logCount(line)) << line;
    EXPECT_EQ(30, w->getChartTotal(0)) << "no bad chart was taken";
    EXPECT_TRUE(litStar(w, 0, 2));
    EXPECT_EQ(0, stars->getPractisedStar());
}

}  // namespace
