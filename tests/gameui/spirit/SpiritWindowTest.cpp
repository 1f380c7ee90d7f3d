// The spirit window over the sample resource set: its attribute columns and
// soul factors, the soul rows, the page tabs, the training material check and
// the answers to its requests.
#include "gameui/ActivityTestSupport.h"
#include "gameui/HudTestSupport.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "UI/MarkupMarker.h"
#include "UI/MessageTips.h"
#include "UI/ShownText.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "game/item/ItemMgr.h"
#include "gameui/ItemTestSupport.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/spirit/CSoulCollectItem.h"
#include "gameui/spirit/CSpiritInfoUI.h"
#include "gameui/spirit/CSpiritMainUI.h"
#include "gameui/spirit/CSpiriteCfg.h"
#include "protocol/pk_player_cultivation.h"
#include "protocol/pk_player_items.h"

namespace {

using hudtest::HudTest;

// Builds one bag record. The value initialisation zeroes the fields not named here, and the cell
// is narrowed to 16 bits, so a test has to pass a cell number that fits.
pk::ItemInfo bagItem(int64_t id, int dataId, int cell, int amount)
{
    pk::ItemInfo i{};
    i.itemId = id;
    i.itemDataId = dataId;
    i.cell = int16_t(cell);
    i.amount = amount;
    return i;
}

// The bag, the item tables, the tips and the window are singletons that outlive a test. SetUp
// therefore gives each test an empty bag, a connection with no packets noted and no old tips, and
// TearDown takes the window down again.
class SpiritWindow : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        hero = enterWorld(60);
        ASSERT_NE(nullptr, hero);
        ItemMgr::instance()->Uninitialize();
        ItemBag::instance()->init();
        hero->setmaxEnabledBagCells(40);
        ItemBag::instance()->onHeroCreated();
        bag({});
        connect();
        // Reading the sent packets also clears them. The result is dropped here so that a test's
        // first look shows what the test itself caused.
        sent();
        MessageTips::instance()->unInit();
        CText::Instance()->Uninit();
        // Text 1715 gets a real format, a count and a name, because the answer tips append it.
        // Texts without an entry show as "t" and their id, which is why tests expect strings such
        // as "t1710".
        CText::Instance()->InitFromMemory(hudtest::hudTexts({{1715, " (%d %s)"}}));
    }
    void TearDown() override
    {
        // Close and uninit come before the base fixture goes down, so that the page, the rows and
        // the stored record of this test don't carry over into the next one.
        CSpiritMainUI::instance()->close();
        CSpiritMainUI::instance()->uninit();
        ItemMgr::instance()->Uninitialize();
        ItemBag::instance()->release();
        HudTest::TearDown();
    }
    // Delivers the items through the bag's own message handler, as one init message with the full
    // list. bag({}) is thus a bag with nothing in it.
    void bag(const std::vector<pk::ItemInfo>& items)
    {
        pk::PlayerBagInit msg;
        msg.items = items;
        pk::OnPlayerBagInit(&msg);
    }
    // The eleven values are the spirit level, the soul level, the blessing, and then four pairs of
    // soul id and collected count. {0, 1, 3, 1, 2, ...} is spirit level 0, soul level 1, blessing
    // 3 and two of soul 1. A shorter list leaves the rest at 0, and values past the eleventh are
    // dropped.
    static void record(std::vector<int32_t> values)
    {
        pk::GS2U_PlayerSpiritInfo msg{};
        for (size_t i = 0; i < 11 && i < values.size(); ++i)
            msg.values[i] = values[i];
        pk::OnGS2U_PlayerSpiritInfo(&msg);
    }
    // The answer as filled here has a used count and a code but no request type. The window has to
    // go by the request it sent last, so tests send a request before they call this.
    static void result(int used, int code)
    {
        pk::GS2U_upPlayerSpiritLevelResult msg{};
        msg.itemsUsed = used;
        msg.result = code;
        pk::OnGS2U_upPlayerSpiritLevelResult(&msg);
    }
    // The thirty frames let the window come to rest. Taps are aimed at an element's centre, and a
    // tap on a window still in motion could miss its button.
    CSpiritMainUI* open()
    {
        CSpiritMainUI* w = CSpiritMainUI::instance();
        w->open();
        for (int i = 0; i < 30; ++i)
            frame();
        return w;
    }
    // Lists the ids in sending order and empties the log, so a second call returns just what was
    // sent since the first.
    std::vector<int> sentIds()
    {
        std::vector<int> out;
        for (const worldtest::Sent& s : sent())
            out.push_back(s.id);
        return out;
    }
    // Tips waiting in the queue are newer than those on screen, so the queue is asked first. A
    // shown tip has to go through tipText to get its text back, while a waiting one still holds it
    // plainly. With no tip at all the result is empty.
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

// A multiplier is stored in ten-thousandths, and the factor is its distance from 10000: 10500
// gives (10500 - 10000) / 10000 = 0.05, 9000 gives -0.1 and 10000 gives 0.
TEST(SpiritColumns, SoulFactorsByPropertyType)
{
    SSoulData soul;
    soul.AtkPower_Factor = 10500;
    soul.DefClass_Factor = 11000;
    soul.MaxHP_Factor = 12000;
    soul.CriDam_Factor = 10200;
    soul.MoveSpeed_Factor = 9000;
    soul.PenetrateRate_Factor = 10000;
    soul.ALLRes_Factor = 20000;
    struct Case {
        int type;
        float factor;
    };
    // The types follow the order of the fields set above: 0 attack, 1 defence, 7 life, 22 critical
    // damage, 37 move speed, 46 penetration, 49 all resistances. Types 2 and 23 have no multiplier
    // set here and must give 0.
    const Case cases[] = {{0, 0.05f}, {1, 0.1f}, {7, 0.2f}, {22, 0.02f}, {37, -0.1f},
                          {46, 0.f},  {49, 1.f}, {2, 0.f},  {23, 0.f}};
    // Compared with a tolerance, since values such as 0.05 have no exact float form and the
    // division may round differently from the literal.
    for (const Case& c : cases)
        EXPECT_NEAR(c.factor, CSpiritMainUI::soulFactor(&soul, c.type), 1e-5) << c.type;
    // Without soul data there is no bonus, so a caller may pass null and still get a usable 0.
    EXPECT_EQ(0.f, CSpiritMainUI::soulFactor(nullptr, 0));
}

// The name is the text 447 + type, so type 22 reads "t469". For the next level an arrow takes its
// place, and the colour changes from 3 to 4.
TEST_F(SpiritWindow, DescriptionsBySpiritAndSoul)
{
    struct Case {
        int type, fix, value;
        float factor;
        bool isSpirit, isNext;
        const char* name;
        const char* text;
    };
    // On the spirit page a plain value prints as it is, while type 22 and any non-zero fix are
    // hundredths of a percent: 250 reads 2.50% and 350 reads 3.50%. On the training page the
    // factor decides and the value is not printed: 0.05 becomes 5.0%, whatever the 120 beside it.
    const Case cases[] = {
        {0, 0, 120, 0.f, true, false, "t447", "<O=3>+120</O>"},
        {0, 0, 120, 0.f, true, true, "->", "<O=4>+120</O>"},
        {22, 0, 250, 0.f, true, false, "t469", "<O=3>+2.50%</O>"},
        {0, 350, 0, 0.f, true, false, "t447", "<O=3>+3.50%</O>"},
        {0, 0, 120, 0.05f, false, false, "t447", "<O=3>+5.0%</O>"},
        {1, 0, 80, 0.1f, false, true, "->", "<O=4>+10.0%</O>"},
    };
    for (const Case& c : cases) {
        char name[CSpiritMainUI::kColumnSize] = "";
        char text[CSpiritMainUI::kColumnSize] = "";
        CSpiritMainUI::getDescription(c.type, c.fix, c.value, c.factor, name, text, c.isSpirit, c.isNext);
        EXPECT_STREQ(c.name, name) << c.type << "/" << c.value;
        EXPECT_STREQ(c.text, text) << c.type << "/" << c.value;
    }
    // Neither fix nor value: nothing written.
    char name[CSpiritMainUI::kColumnSize] = "keep";
    char text[CSpiritMainUI::kColumnSize] = "keep";
    // Both buffers are filled beforehand, so this catches a call that clears them as well as one
    // that writes a line.
    CSpiritMainUI::getDescription(0, 0, 0, 0.f, name, text, true, false);
    EXPECT_STREQ("keep", name);
    EXPECT_STREQ("keep", text);
}

// The fifth argument of getAttrs picks the page. With true each slot of the spirit gets a line;
// with false a slot gets one if its soul multiplier gives a bonus.
TEST_F(SpiritWindow, ColumnsListAllSlotsOnTheSpiritAndOnlyBonusedOnesOnTraining)
{
    const SSpiritData* spirit = CSpiriteCfg::instance()->getSpiriteData(0);
    const SSoulData* soul = CSpiriteCfg::instance()->getSoulData(1);
    ASSERT_NE(nullptr, spirit) << "the sample spirit table";
    ASSERT_NE(nullptr, soul);
    // Counts the line marks and takes one off, because a column with no entries is still a single
    // "<L>": one mark gives 0 lines, seven give 6. Moving on by three characters steps over the
    // mark just found.
    auto lines = [](const char* column) {
        int n = 0;
        for (const char* p = column; (p = std::strstr(p, "<L>")) != nullptr; p += 3)
            ++n;
        return n - 1;
    };
    char names[CSpiritMainUI::kColumnSize] = "";
    char values[CSpiritMainUI::kColumnSize] = "";
    CSpiritMainUI::getAttrs(spirit, soul, names, values, true, false);
    EXPECT_EQ(6, lines(names));
    EXPECT_EQ(6, lines(values));
    // Soul level 1 raises attack, defence, life (10500) and critical damage (10200); 10000 is no bonus.
    CSpiritMainUI::getAttrs(spirit, soul, names, values, false, false);
    // The same buffers held six lines a moment ago. Finding four now shows that getAttrs starts
    // its columns anew and does not append to what they hold.
    EXPECT_EQ(4, lines(names)) << names;
    EXPECT_NE(nullptr, std::strstr(values, "+5.0%")) << values;
    EXPECT_NE(nullptr, std::strstr(values, "+2.0%")) << values;
    // Level 0 has every multiplier at 10000: nothing at all.
    CSpiritMainUI::getAttrs(spirit, CSpiriteCfg::instance()->getSoulData(0), names, values, false, false);
    // The lone mark is the empty column. Both columns must have it, or names and values would no
    // longer stand side by side.
    EXPECT_STREQ("<L>", names);
    EXPECT_STREQ("<L>", values);
}

TEST_F(SpiritWindow, OpeningAsksForTheRecordAndFillsRowsPackedFromTheTop)
{
    CSpiritMainUI* w = open();
    ASSERT_NE(nullptr, w->getRoot());
    EXPECT_TRUE(w->getRoot()->isVisible());
    EXPECT_EQ(0, w->getCurrentPage());
    // Exactly one request may go out: opening asks for the record once, and filling the first page
    // asks for nothing more.
    EXPECT_EQ(std::vector<int>{pk::MSG_U2GS_GetPlayerSpirit}, sentIds());
    // Soul 2 is left out (id 0): three rows, packed.
    record({0, 1, 3, 1, 2, 0, 9, 3, 1, 4, 5});
    ASSERT_EQ(3u, w->getSoulRows().size());
    // Needed and collected counts of souls 1, 3 and 4 at spirit level 0. The 9 sent beside id 0
    // must not turn up in any row.
    const int need[] = {3, 2, 1};
    const int have[] = {2, 1, 5};
    // Starts above any real position so that the first row passes the comparison. Later rows have
    // to lie lower, which here means a smaller y.
    float lastY = 1e9f;
    for (size_t i = 0; i < 3; ++i) {
        const CSoulCollectItem& row = *w->getSoulRows()[i];
        ASSERT_NE(nullptr, row.getRoot());
        EXPECT_EQ(need[i], row.getNeeded());
        EXPECT_EQ(have[i], row.getCollected());
        EXPECT_LT(row.getRoot()->getPosition().y, lastY) << "each row below the one before";
        lastY = row.getRoot()->getPosition().y;
    }
    // The fourth soul has 5 of 1: a full bar and "5/1".
    UI* last = w->getSoulRows()[2]->getRoot();
    // The text keeps the real surplus while the bar's scale stops at 1.
    EXPECT_EQ("5/1", last->findUI("NumberText")->getText());
    EXPECT_FLOAT_EQ(1.f, last->findUI("NumberSlot")->getScaleX());
    EXPECT_EQ("Awakened", w->getPageRoot(0)->findUI("title1")->getText());
}

// The collection bar's clip is the collected share of its width, uncapped; past full
// the bar draws as a full one, nothing beside it.
TEST_F(SpiritWindow, TheCollectionBarShowsTheCollectedShareAndNoMore)
{
    CSpiritMainUI* w = open();
    UI* bar = w->getPageRoot(0)->findUI("ExpNow1");
    ASSERT_NE(nullptr, bar);
    // The expected clips are shares of this unscaled width, so it is read once, before any record
    // changes the bar.
    const float width = float(bar->getWidth());
    // Souls 1, 3 and 4 need 3, 2 and 1 at spirit level 0.
    struct Case {
        const char* what;
        std::vector<int32_t> record;
        float share;
    };
    // The share is the sum collected over the sum needed, so a surplus of one soul makes up for
    // another. In the third case 2 + 1 + 5 = 8 of 6 gives 1.33, though souls 1 and 3 are still
    // short. With no souls the sum needed is 0, and the share must come out as 0 and not as a
    // division by zero.
    const Case cases[] = {
        {"half", {0, 1, 3, 1, 1, 0, 9, 3, 1, 4, 1}, 0.5f},
        {"full", {0, 1, 3, 1, 3, 0, 9, 3, 2, 4, 1}, 1.f},
        {"more than needed", {0, 1, 3, 1, 2, 0, 9, 3, 1, 4, 5}, 8.f / 6.f},
        {"nothing needed", {0, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0}, 0.f},
    };
    std::vector<uint8_t> half, full, over;
    for (const Case& c : cases) {
        record(c.record);
        // The clip is checked straight after the record, before a frame runs, so the handler
        // itself must set it. The frame further down is needed for the pixels alone.
        ASSERT_NE(nullptr, bar->getClip()) << c.what;
        EXPECT_FLOAT_EQ(width * c.share, bar->getClip()->size.width) << c.what;
        EXPECT_FLOAT_EQ(float(bar->getHeight()), bar->getClip()->size.height) << c.what;
        frame();
        // Comparing floats for equality works here because the shares are the very literals of the
        // table. The empty bar matches no branch and is not kept.
        if (c.share == 0.5f)
            half = view.readPixels();
        else if (c.share == 1.f)
            full = view.readPixels();
        else if (c.share > 1.f)
            over = view.readPixels();
    }
    // The bar and a strip as wide as the overflow beside it look as with a full bar.
    const eng::Point at = bar->getRealPos();
    // Counts the pixels whose colour differs within the bar's height and across 8/6 of its width
    // plus two columns. Pixels outside the view are skipped, since there is nothing to read there,
    // and alpha is ignored.
    auto differing = [&](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        int n = 0;
        for (int y = int(at.y); y < int(at.y) + bar->getHeight(); ++y) {
            for (int x = int(at.x); x < int(at.x + width * 8.f / 6.f) + 2; ++x) {
                if (x >= 0 && y >= 0 && x < kWidth && y < kHeight) {
                    const rendertest::Pixel p = rendertest::pixelAt(a, kWidth, kHeight, x, y);
                    const rendertest::Pixel q = rendertest::pixelAt(b, kWidth, kHeight, x, y);
                    n += p.r != q.r || p.g != q.g || p.b != q.b ? 1 : 0;
                }
            }
        }
        return n;
    };
    // This gives the next check its worth: if the strip missed the bar, all the pictures would be
    // equal and a difference of 0 would prove nothing.
    EXPECT_GT(differing(half, full), 0) << "the strip shows the bar's fill";
    EXPECT_EQ(0, differing(full, over));
}

TEST_F(SpiritWindow, TabsLoadTheTrainingPageOnceAndFillItFromTheStoredRecord)
{
    CSpiritMainUI* w = open();
    // The record arrives while the training page does not exist yet. The page must therefore be
    // filled from the stored copy when it is built, as no second record follows.
    record({0, 1, 5, 1, 0, 2, 0, 3, 0, 4, 0});
    tap(centreOf(w->getRoot()->findUI("PageButton1")));
    EXPECT_EQ(nullptr, w->getPageRoot(1)) << "page 0 is current: nothing happens";
    tap(centreOf(w->getRoot()->findUI("PageButton2")));
    ASSERT_NE(nullptr, w->getPageRoot(1));
    EXPECT_EQ(1, w->getCurrentPage());
    EXPECT_FALSE(w->getPageRoot(0)->isVisible());
    // Soul level 1: 5000 chance, blessing 5 of 10.
    EXPECT_EQ("50%", w->getPageRoot(1)->findUI("null12")->getText());
    // This bar shares its name with the collection bar of page 0 but is drawn by scale and not by
    // clip, so the two are looked up under their own page roots.
    EXPECT_FLOAT_EQ(0.5f, w->getPageRoot(1)->findUI("ExpNow1")->getScaleX());
}

TEST_F(SpiritWindow, TrainingChecksTheCrystalsFirst)
{
    CSpiritMainUI* w = open();
    record({0, 2, 0, 1, 0, 2, 0, 3, 0, 4, 0});
    sent();
    // Soul level 2 needs two crystals a training.
    bag({bagItem(1, CSpiritMainUI::kTrainItem, 0, 1)});
    // Argument 1 asks for a training. With one crystal against the two needed, the call must stop
    // at the tip.
    w->send_upPlayerSpiritLevel(1);
    EXPECT_EQ("t1710", lastTip());
    // Going through the ids also empties the log, so the check after the second attempt sees that
    // attempt alone.
    for (int id : sentIds())
        EXPECT_NE(pk::MSG_U2GS_upPlayerSpiritLevel, id) << "nothing sent while short";
    // Two crystals are exactly enough, which pins the comparison: the bag must hold at least the
    // needed amount, not more.
    bag({bagItem(1, CSpiritMainUI::kTrainItem, 0, 2)});
    w->send_upPlayerSpiritLevel(1);
    EXPECT_EQ(std::vector<int>{pk::MSG_U2GS_upPlayerSpiritLevel}, sentIds());
}

TEST_F(SpiritWindow, AnswersByRequestTypeAndResult)
{
    CSpiritMainUI* w = open();
    record({0, 1, 9, 1, 0, 2, 0, 3, 0, 4, 0});
    tap(centreOf(w->getRoot()->findUI("PageButton2")));
    bag({bagItem(1, CSpiritMainUI::kTrainItem, 0, 5)});
    UI* bar = w->getPageRoot(1)->findUI("ExpNow1");
    // A failed training raises the blessing a step, never past full.
    w->send_upPlayerSpiritLevel(1);
    // Blessing 9 goes to 10. The tip is text 1712 followed by text 1715 filled with the used count
    // and the crystal's name.
    result(1, -4);
    EXPECT_EQ(10, w->getRecord()->blessing);
    EXPECT_EQ("t1712 (1 Soul crystal)", lastTip());
    // A second failure takes the record to 11 of 10. The count itself is not capped; it is the bar
    // that stops at its full width.
    result(1, -4);
    EXPECT_EQ(11, w->getRecord()->blessing);
    EXPECT_FLOAT_EQ(1.f, bar->getScaleX());
    // Type 2 answered with -4 shows nothing.
    MessageTips::instance()->unInit();
    bag({bagItem(1, CSpiritMainUI::kTrainItem, 0, 5)});
    w->send_upPlayerSpiritLevel(2);
    w->sendUpgrade(2);
    // The code is the same -4 as for the failed training, yet the blessing stays at 11: what an
    // answer does depends on the request's type together with its code.
    result(0, -4);
    EXPECT_EQ("", lastTip());
    EXPECT_EQ(11, w->getRecord()->blessing);
    // A promotion's success asks for the record again.
    sent();
    w->send_upPlayerSpiritLevel(0);
    result(0, 1);
    // With a used count of 0 the bracket of text 1715 is left out altogether, instead of showing a
    // zero.
    EXPECT_EQ("t1714", lastTip()) << "nothing used, nothing added";
    const std::vector<int> ids = sentIds();
    // The first packet is the promotion request itself, the second the record request that the
    // success sets off.
    ASSERT_EQ(2u, ids.size());
    EXPECT_EQ(pk::MSG_U2GS_GetPlayerSpirit, ids[1]);
}

// The items an answer counts may be ones the server named: the tip shows the name as the
// characters it holds.
TEST_F(SpiritWindow, AnAnswersTipShowsAServerItemNameAsItsCharacters)
{
    CSpiritMainUI* w = open();
    record({0, 1, 9, 1, 0, 2, 0, 3, 0, 4, 0});
    const std::string name = uitest::markedName(13);
    itemtest::ServerItems items;
    // Gives the promotion item its name from the server side. The answer below is for a promotion,
    // so this is the name its tip has to look up.
    items.define(CSpiritMainUI::kPromoteItem, name);
    // The watch has to exist before the answer arrives, or markup parsed while the tip is made
    // would go unnoticed.
    uitest::MarkerWatch watch;
    w->send_upPlayerSpiritLevel(0);
    result(2, 1);
    EXPECT_EQ("t1714 (2 " + name + ")", uitest::shownTip());
    uitest::expectNoneParsed(watch);
}

TEST_F(SpiritWindow, InstructionWindowsOpenOnceAndQuit)
{
    CSpiritMainUI* w = open();
    record({0, 1, 0, 1, 0, 2, 0, 3, 0, 4, 0});
    tap(centreOf(w->getPageRoot(0)->findUI("Button22")));
    CSpiritInfoUI* info = CSpiritInfoUI::instance();
    ASSERT_NE(nullptr, info->getRoot());
    EXPECT_TRUE(info->getRoot()->isVisible());
    UI* first = info->getRoot();
    // Opening an open window must keep its root; a second root would leave the first one behind on
    // the screen.
    info->open();
    EXPECT_EQ(first, info->getRoot());
    // The window slides in before its button is where it stays.
    for (int i = 0; i < 30; ++i)
        frame();
    tap(centreOf(info->getQuit()));
    for (int i = 0; i < 30; ++i)
        frame();
    // Quitting hides the window and keeps its root, which is why the root can still be asked here.
    EXPECT_FALSE(info->getRoot()->isVisible());
}
