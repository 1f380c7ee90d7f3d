// The mini-games over the sample world with the run's layouts, pictures and
// tables and a seeded random source: the jigsaw's geometry, scrambles,
// taps, drags, glides and result; the tile-elimination game on set boards
// (groups, scores, falls with their bounce, closing columns, the level
// end's bonus, the results sent, closing during a sequence); the card
// game's states; the rankings' records and boards.
#include "gameui/ActivityTestSupport.h"
#include "gameui/HudTestSupport.h"

#include <cstring>
#include <random>
#include <set>

#include "EliminateGame/CEliminateGame.h"
#include "EliminateGame/CEliminateRank.h"
#include "UI/CWaitingUI.h"
#include "UI/MessageTips.h"
#include "UI/UIMarkup.h"
#include "UI/UIText.h"
#include "app/Variant.h"
#include "engine/MessageBox.h"
#include "game/actor/CPlayer.h"
#include "gameui/jigsaw/CJigsawTopUi.h"
#include "gameui/jigsaw/CJigsawUI.h"
#include "gameui/jigsaw/JigsawCfg.h"
#include "gameui/jigsaw/MiniGameRandom.h"
#include "gameui/main/CGameMainUI.h"
#include "gameui/playingcard/CPlayCardConfig.h"
#include "gameui/playingcard/CPlayingCardUI.h"
#include "gameui/welfare/CGiftShortUI.h"
#include "protocol/pk_player_activities.h"
#include "protocol/pk_player_minigames.h"
#include "protocol/pk_toplist.h"

namespace {

using hudtest::HudTest;

// One generator serves all the cases of this file. The function-local static is built on the first
// call with seed 1, and SetUp seeds it with 7 before each case, so the starting seed does not
// reach the games.
std::mt19937& rng()
{
    static std::mt19937 g(1);
    return g;
}
// A plain function, because the games' random source is set as a function pointer. The mask keeps
// 31 bits, so the value is never negative, even where long has 32 bits; a game can take it modulo
// a count and get a valid index.
long seeded() { return long(rng()() & 0x7fffffff); }

// The ground of every mini-game case: a connected level-30 hero, a known random sequence and a
// short text table. The games are singletons that outlive a case, so TearDown has to unload them
// or the next case would start from their leftovers.
class MiniGames : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        // Seeding per case makes the sequence independent of which cases ran before, so a single
        // case run alone sees the same scrambles and boards as in the full run.
        rng().seed(7);
        minigame::setRandomSource(seeded);
        hero = enterWorld(30);
        ASSERT_NE(nullptr, hero);
        // The loaded texts are dropped first and replaced by the few the cases compare with.
        // Formats count too: text 1514 with place 4 must read "Place 4" in the rankings.
        CText::Instance()->Uninit();
        CText::Instance()->InitFromMemory(hudtest::hudTexts({{1548, "Neighbours only"},
                                                             {1550, "Finish first"},
                                                             {1552, "Time %d"},
                                                             {1553, "Moves %d"},
                                                             {1604, "Give up?"},
                                                             {1988, "Restart?"},
                                                             {1989, "Leave?"},
                                                             {1121, "Again"},
                                                             {1122, "Pick"},
                                                             {1123, "No turns"},
                                                             {942, "Closed"},
                                                             {943, "Not now"},
                                                             {1514, "Place %d"},
                                                             {1515, "Not ranked"},
                                                             {1580, "s"}}));
        connect();
        // Empties the record of sent messages, so that a case counts only what it causes itself.
        sent();
    }
    void TearDown() override
    {
        // The windows go before the base fixture takes the world down, and the random source goes
        // back to null so that no later test draws from this file's generator.
        CJigsawUI::instance()->unInit();
        CEliminateGame::instance()->unInit();
        CPlayingCardUI::instance()->unInit();
        CJigsawTopUi::instance()->uninit();
        CEliminateRank::instance()->unInit();
        minigame::setRandomSource(nullptr);
        HudTest::TearDown();
    }
    // Picks one kind of message out of those sent since the last call. The call to sent() empties
    // the whole record, so messages of other kinds are lost here: a case that needs two kinds must
    // take sent() once and look through it itself.
    std::vector<worldtest::Sent> sentOf(int id)
    {
        std::vector<worldtest::Sent> out;
        for (const worldtest::Sent& s : sent())
            if (s.id == id)
                out.push_back(s);
        return out;
    }
    // Collects the shown tips and the ones still waiting, since a tip just raised may not be on
    // the screen yet. Shown tips need tipText to give their text back, while the waiting ones
    // still carry it.
    std::vector<std::string> tips() const
    {
        std::vector<std::string> out;
        for (const MSGTips_Data& tip : MessageTips::instance()->getShownTips())
            out.push_back(activitytest::tipText(tip));
        for (const MSGTips_AddData& tip : MessageTips::instance()->getPendingTips())
            out.push_back(tip.text);
        return out;
    }
    // Looks for a part of the text, so markup around a tip does not matter.
    bool tipped(const std::string& t) const
    {
        for (const std::string& s : tips())
            if (s.find(t) != std::string::npos)
                return true;
        return false;
    }
    CPlayer* hero = nullptr;
};

// ---- jigsaw ----

class Jigsaw : public MiniGames {
protected:
    static CJigsawUI* game() { return CJigsawUI::instance(); }
    // Builds a free puzzle from a record and shows it.
    void build(const JigsawData& d)
    {
        // Opening with 1 is the free puzzle, which takes the record given to it. The game keeps
        // the pointer and not a copy, so the record has to outlive the case's use of it; that is
        // why the cases declare their records static.
        game()->Open(1);
        ASSERT_TRUE(game()->InitJigsawData(&d));
        game()->OnReStart();
        ASSERT_EQ(0, game()->getState());
    }
    // Runs frames while pieces glide (state 2). The limit of 600 frames, 10 seconds at the default
    // step, ends the loop if a glide never finishes; callers then check for state 1 themselves.
    void settle(float dt = 1.f / 60.f)
    {
        for (int i = 0; i < 600 && game()->getState() == 2; ++i)
            frame(dt);
    }
    // The window of the piece that now lies in the slot. After an exchange the same slot gives
    // another window.
    UI* tile(int slot) { return game()->tileAt(slot)->m_pUI; }
    // Whether the slots' pieces form one cycle over all n slots.
    static bool oneCycle(const CJigsawUI* g, int n)
    {
        int at = 0;
        for (int step = 1; step <= n; ++step) {
            at = g->pieceAt(at);
            if (at < 0)
                return false;
            if (at == 0)
                return step == n;
        }
        return false;
    }
};

// A board is 480 px wide before its gaps: a cell is 480 / n and the pitch 2 px more. For n = 5
// that is 96 and 98, so the top row lies at y = 4 * 98 = 392, with y growing upwards.
TEST_F(Jigsaw, GeometryFollowsTheBoardSize)
{
    struct Case {
        int n, cell, pitch;
        float threshold;
    };
    const Case cases[] = {
        {2, 240, 242, 120.f}, {3, 160, 162, 80.f}, {4, 120, 122, 60.f}, {5, 96, 98, 48.f}, {6, 80, 82, 40.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(c.cell, CJigsawUI::cellOf(c.n));
        // Row 0 is the top row; slots are 2 px apart.
        EXPECT_EQ(eng::Point(0.f, float(c.pitch * (c.n - 1))), CJigsawUI::slotPos(c.n, 0, 0));
        // The last slot is the bottom right one, so its y is 0 and its x is the largest.
        EXPECT_EQ(eng::Point(float(c.pitch * (c.n - 1)), 0.f), CJigsawUI::slotPos(c.n, c.n - 1, c.n - 1));
        EXPECT_EQ(eng::Point(float(c.pitch), float(c.pitch * (c.n - 2))), CJigsawUI::slotPos(c.n, 1, 1));
        EXPECT_FLOAT_EQ(c.threshold, float(480 / c.n) / 2.f);
    }
    static const JigsawData five{90, 5, 0, 1, 0};
    build(five);
    ASSERT_EQ(5, game()->getSize());
    EXPECT_EQ(96, tile(0)->getWidth());
    EXPECT_EQ(eng::Point(0.f, 392.f), tile(0)->getPosition());
    EXPECT_EQ(eng::Point(392.f, 0.f), tile(24)->getPosition());
    ASSERT_NE(nullptr, game()->getFrame());
    // The frame is 24 px larger than the 96 px cell, 12 px on each side. For slot 6, row 1 and
    // column 1, the cell starts at (98, 294), so the frame starts 12 px less on both axes.
    EXPECT_EQ(120, game()->getFrame()->getWidth());
    EXPECT_EQ(120, game()->getFrame()->getHeight());
    game()->SetSelectIndex(6);
    EXPECT_EQ(eng::Point(98.f - 12.f, 294.f - 12.f), game()->getFrame()->getPosition());
    EXPECT_TRUE(game()->getFrame()->isVisible());
    // A 5 by 5 board has slots 0 to 24. An index past the end clears the selection and hides the
    // frame.
    game()->SetSelectIndex(25);
    EXPECT_EQ(-1, game()->getSelectIndex());
    EXPECT_FALSE(game()->getFrame()->isVisible());
    static const JigsawData seven{91, 7, 0, 1, 0};
    EXPECT_FALSE(game()->InitJigsawData(&seven)) << "49 pieces are more than the board holds";
    // A refused record leaves the former one in use, and it is the same pointer that was handed
    // in.
    EXPECT_EQ(&five, game()->getJigsawData());
}

// With nothing kept, a single cycle over all slots means that no piece is at home and that no
// smaller group of pieces can be solved apart from the rest. Sixty rounds for each of the five
// sizes make a scramble that is only sometimes right show itself.
TEST_F(Jigsaw, EveryScrambleWithoutKeptPiecesIsOneCycle)
{
    // One record per size, at index n - 2. They stay apart and static because the game holds a
    // pointer to the one in use.
    static JigsawData boards[5];
    for (int n = 2; n <= 6; ++n) {
        boards[n - 2] = JigsawData{100 + n, n, 0, 1, 0};
        build(boards[n - 2]);
        for (int round = 0; round < 60; ++round) {
            SCOPED_TRACE(testing::Message() << n << " x " << n << " round " << round);
            game()->OnReStart();
            ASSERT_TRUE(game()->isSolved());
            game()->OnStart();
            ASSERT_TRUE(oneCycle(game(), n * n));
            for (int i = 0; i < n * n; ++i)
                ASSERT_NE(i, game()->pieceAt(i));
        }
    }
}

// A permutation can never have exactly one piece out of place, so at most n * n - 2 pieces can
// stay home. Asking to keep 24 or 25 of 25 therefore still leaves two to exchange, and 23 at home.
// The 2 by 2 records demand no piece at home, only that the board is scrambled.
TEST_F(Jigsaw, KeptPiecesStayHomeAndBeginAlwaysScrambles)
{
    struct Case {
        int n, keep, home;  // home: at least these pieces at their slots
    };
    const Case cases[] = {{5, 10, 10}, {5, 23, 23}, {5, 24, 23}, {5, 25, 23}, {2, 2, 0}, {2, 4, 0}, {3, 1, 1}};
    static JigsawData boards[7];
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " keeping " << c.keep);
        // The fifth value of the record is the number of kept pieces. The index moves on in the
        // call below, after the record has been filled.
        boards[k] = JigsawData{200 + k, c.n, 0, 1, c.keep};
        build(boards[k++]);
        for (int round = 0; round < 20; ++round) {
            // Back to the solved board first, so that each round is a scramble of its own and not
            // one on top of the last.
            game()->OnReStart();
            game()->OnStart();
            EXPECT_EQ(2, game()->getState()) << "pieces glide";
            EXPECT_FALSE(game()->isSolved());
            int home = 0;
            for (int i = 0; i < c.n * c.n; ++i)
                home += game()->pieceAt(i) == i;
            EXPECT_GE(home, c.home);
            // At least two pieces are away from home, or the puzzle would be solved before the
            // first move.
            EXPECT_LE(home, c.n * c.n - 2);
        }
    }
}

// Follows one puzzle through its states: 0 before the start, 2 while pieces glide, 1 when taps
// count. On this 5 by 5 board slot 6 is row 1, column 1; slot 7 is its right neighbour and slot 12
// lies diagonally below.
TEST_F(Jigsaw, TapsSelectExchangeNeighboursAndGlide)
{
    static const JigsawData five{92, 5, 0, 1, 0};
    build(five);
    tap(centreOf(part("Jigsaw.ui", "Begin")));
    EXPECT_EQ(2, game()->getState());
    EXPECT_FALSE(part("Jigsaw.ui", "Begin")->isVisible());
    EXPECT_TRUE(part("Jigsaw.ui", "Restar")->isVisible());
    // A tap while pieces glide does nothing.
    tap(centreOf(tile(0)));
    EXPECT_EQ(-1, game()->getSelectIndex());
    settle();
    ASSERT_EQ(1, game()->getState());
    for (int i = 0; i < 25; ++i)
        ASSERT_EQ(game()->slotPosition(i), tile(i)->getPosition());
    // Select, tap again to clear.
    tap(centreOf(tile(6)));
    EXPECT_EQ(6, game()->getSelectIndex());
    tap(centreOf(tile(6)));
    EXPECT_EQ(-1, game()->getSelectIndex());
    // Diagonal neighbours: refused, selection kept.
    tap(centreOf(tile(6)));
    tap(centreOf(tile(12)));
    EXPECT_EQ(6, game()->getSelectIndex());
    EXPECT_TRUE(tipped("Neighbours only"));
    EXPECT_EQ(0, game()->getMoveCount());
    // A row neighbour: exchanged, counted, gliding.
    const int a = game()->pieceAt(6), b = game()->pieceAt(7);
    tap(centreOf(tile(7)));
    // The exchange holds in the slots at once, while the windows still glide. The move count and
    // the cleared selection do not wait for the glide either.
    EXPECT_EQ(b, game()->pieceAt(6));
    EXPECT_EQ(a, game()->pieceAt(7));
    EXPECT_EQ(1, game()->getMoveCount());
    EXPECT_EQ(-1, game()->getSelectIndex());
    EXPECT_EQ(2, game()->getState());
    // 98 px at 500 px a second: 0.196 s; after 0.1 s the piece is half way.
    frame(0.1f);
    // Slot 6 now holds the piece that came from slot 7, so its window travels left from x = 196 to
    // x = 98. About 50 px are done after 0.1 s, which puts it strictly between the two.
    const float x = tile(6)->getPositionX();
    EXPECT_GT(x, game()->slotPosition(6).x);
    EXPECT_LT(x, game()->slotPosition(7).x);
    settle();
    EXPECT_EQ(game()->slotPosition(6), tile(6)->getPosition());
}

// The threshold is half a cell, 48 px here. A drag counts from the point of the press, makes one
// exchange at most, and counts as a move only if an exchange took place.
TEST_F(Jigsaw, DragsPassTheThresholdOnceAndStopAtTheEdges)
{
    static const JigsawData five{93, 5, 0, 1, 0};
    build(five);
    game()->OnStart();
    settle();
    ASSERT_EQ(1, game()->getState());
    // Presses at the middle of the slot's piece and moves by offsets from that point, not from the
    // previous move. A frame after each step lets the game handle the moves one by one, and
    // settling at the end puts it back to state 1 for the next drag.
    auto drag = [&](int slot, std::initializer_list<eng::Point> moves) {
        const eng::Point at = centreOf(tile(slot));
        touchDown(at.x, at.y);
        frame();
        for (const eng::Point& m : moves) {
            touchMove(at.x + m.x, at.y + m.y);
            frame();
        }
        // The release is at the last offset, so letting go adds no further movement. With no moves
        // it is the point of the press.
        const eng::Point end = moves.size() ? *(moves.end() - 1) : eng::Point();
        touchUp(at.x + end.x, at.y + end.y);
        frame();
        settle();
    };
    // Below 48 px on both axes: nothing.
    int before = game()->pieceAt(12);
    // The second offset is one pixel short of the threshold.
    drag(12, {{30.f, 0.f}, {47.f, 0.f}});
    EXPECT_EQ(before, game()->pieceAt(12));
    EXPECT_EQ(0, game()->getMoveCount());
    // 48 px to the right: one exchange with the next slot.
    before = game()->pieceAt(12);
    int right = game()->pieceAt(13);
    // The drag goes on to 120 px, more than twice the threshold, to show that the same touch does
    // not exchange again.
    drag(12, {{48.f, 0.f}, {120.f, 0.f}});
    EXPECT_EQ(right, game()->pieceAt(12));
    EXPECT_EQ(before, game()->pieceAt(13));
    EXPECT_EQ(1, game()->getMoveCount()) << "one drag, one exchange";
    // Downwards on the screen: the slot of the next row.
    before = game()->pieceAt(12);
    const int below = game()->pieceAt(17);
    // Screen y grows upwards, so -60 is a drag down; the 5 px sideways stay below the threshold.
    // The next row is five slots on, from 12 to 17.
    drag(12, {{5.f, -60.f}});
    EXPECT_EQ(below, game()->pieceAt(12));
    EXPECT_EQ(before, game()->pieceAt(17));
    EXPECT_EQ(2, game()->getMoveCount());
    // Right from the last column, up from the top row: no exchange, no move.
    before = game()->pieceAt(4);
    // Slot 5 follows slot 4 in number but lies at the start of the next row, so a drag to the
    // right must not wrap round to it.
    drag(4, {{60.f, 0.f}});
    EXPECT_EQ(before, game()->pieceAt(4));
    before = game()->pieceAt(2);
    drag(2, {{0.f, 60.f}});
    EXPECT_EQ(before, game()->pieceAt(2));
    EXPECT_EQ(2, game()->getMoveCount());
    // The release leaves no piece held, even after a drag that moved nothing.
    EXPECT_EQ(-1, game()->getDragIndex());
}

// Solves a scrambled 2 by 2 board by single neighbour exchanges and checks what goes to the
// server. Calling Update directly instead of running frames lets the case choose the exact time at
// which the last glide ends.
TEST_F(Jigsaw, SolvingSendsMovesAndTruncatedSeconds)
{
    static const JigsawData two{94, 2, 0, 1, 0};
    build(two);
    game()->OnStart();
    settle();
    ASSERT_EQ(1, game()->getState());
    // Drops what opening and starting sent, so the count below is of the finish alone.
    sent();
    // Put every piece home through neighbour exchanges; the last glide
    // ends at 59.9 s.
    for (int target = 0; target < 4; ++target) {
        // Finds the slot in which the wanted piece lies now.
        int s = -1;
        for (int i = 0; i < 4; ++i)
            if (game()->pieceAt(i) == target)
                s = i;
        while (s != target) {
            // First sideways into the right column, then up a row. Piece 0 in slot 3 goes to slot
            // 2 and then to slot 0. Pieces are placed in the order 0 to 3, so this path never runs
            // over one that is already home: piece 1 in slot 2 goes by way of slot 3.
            const int next = s % 2 != target % 2 ? (s % 2 > target % 2 ? s - 1 : s + 1) : s - 2;
            // The two calls act like two taps: the first selects the piece, the second names its
            // neighbour and exchanges them. They take piece numbers, so each slot is looked up
            // first.
            game()->OnTileCheck(game()->pieceAt(s));
            game()->OnTileCheck(game()->pieceAt(next));
            ASSERT_EQ(2, game()->getState());
            // A glide of 242 px ends within a step of 0.5 s.
            game()->Update(game()->isSolved() ? 59.9f - game()->getTime() : 0.5f);
            s = next;
        }
    }
    EXPECT_EQ(3, game()->getState());
    EXPECT_TRUE(part("Jigsaw.ui", "End")->isVisible());
    EXPECT_TRUE(part("Jigsaw.ui", "ReChallenge")->isVisible());
    const auto done = sentOf(pk::MSG_U2GS_FinishJigsaw);
    ASSERT_EQ(1u, done.size());
    // The message is packed: one byte, then the moves at offset 1 and the seconds at offset 5,
    // both of 32 bits.
    EXPECT_EQ(1, done[0].field<int8_t>(0));
    EXPECT_EQ(game()->getMoveCount(), done[0].field<int32_t>(1));
    // The clock stands at 59.9 when the last glide ends. Rounding would give 60, so 59 shows that
    // the fraction is cut off.
    EXPECT_EQ(59, done[0].field<int32_t>(5));
    // The free puzzle closes once finished; while playing it refuses.
    game()->Close();
    EXPECT_FALSE(game()->getWindow()->isVisible());
}

// Opened with 0, the game finds its record itself and needs no InitJigsawData. Giving up ends it
// in state 3, the same state as solving, though the pieces are still scrambled.
TEST_F(Jigsaw, TheMapPuzzleIsTheTownsAndGivingUpTellsTheServer)
{
    game()->Open(0);
    ASSERT_NE(nullptr, game()->getJigsawData());
    EXPECT_EQ(2, game()->getJigsawData()->id) << "the sample town's picture";
    EXPECT_EQ(0, game()->getState());
    EXPECT_TRUE(part("Jigsaw.ui", "BeginStar1")->isVisible());
    EXPECT_FALSE(part("Jigsaw.ui", "BeginStar2")->isVisible());
    game()->OnStart();
    // Emptied before both answers, so the single message counted at the end also shows that
    // answering no sent none.
    sent();
    game()->onGiveUpAnswer(MSG_NO);
    EXPECT_TRUE(game()->getWindow()->isVisible());
    game()->onGiveUpAnswer(MSG_YES);
    EXPECT_FALSE(game()->getWindow()->isVisible());
    EXPECT_EQ(3, game()->getState());
    EXPECT_EQ(1u, sentOf(pk::MSG_U2GS_ReFreshBoss).size());
}

// ---- tile elimination ----

class Eliminate : public MiniGames {
protected:
    static CEliminateGame* game() { return CEliminateGame::instance(); }
    // Rows from the top (row 9) down; '.' empty, digits the kinds.
    void board(std::initializer_list<const char*> rows)
    {
        // Clears all 100 cells first, so cells that the strings leave out are empty and not left
        // from an earlier board.
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 10; ++c)
                game()->setTile(r, c, 0);
        // The last string is row 0, the bottom. With two strings the first one becomes row 1, so
        // tiles always start from the floor whatever the number of strings.
        int r = int(rows.size()) - 1;
        for (const char* row : rows) {
            for (int c = 0; c < 10 && row[c]; ++c)
                game()->setTile(r, c, row[c] == '.' ? 0 : row[c] - '0');
            --r;
        }
    }
    // Taps the lower left corner of a cell, x from the column and y from the row, at 48 px a cell.
    void click(int row, int col)
    {
        eng::Point at(float(48 * col), float(48 * row));
        game()->clickPic(at);
    }
    int kind(int row, int col) const
    {
        // A cell counts as empty when it has no window; its stored kind may be stale then and is
        // not looked at.
        const UIPicData& p = game()->pic(row, col);
        return p.m_pUI ? p.m_nType : 0;
    }
};

// The first tap on a group only selects it. The group spreads from tile to tile over shared sides,
// here round the 2 in the middle, so a search that forgets where it has been would list tiles
// twice.
TEST_F(Eliminate, GroupsAreTheConnectedTilesOfOneKindEachOnce)
{
    board({"1121", "1212", "1112"});
    click(0, 0);
    std::set<std::pair<int, int>> cells;
    for (const UIPicData& p : game()->selected())
        cells.insert({p.m_nRow, p.m_nCol});
    // The set drops repeats, so equal sizes mean that the list had none.
    EXPECT_EQ(game()->selected().size(), cells.size()) << "each tile once";
    const std::set<std::pair<int, int>> expected = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}};
    EXPECT_EQ(expected, cells);
    EXPECT_TRUE(game()->pic(1, 0).m_bSelect);
    EXPECT_FALSE(game()->pic(2, 3).m_bSelect) << "diagonal only";
    // A lone tile is a group of one; tapping it again selects it again.
    click(1, 1);
    // A group of one is selected but cannot be removed, so the second tap neither scores nor
    // empties the cell.
    EXPECT_EQ(1u, game()->selected().size());
    click(1, 1);
    EXPECT_EQ(1u, game()->selected().size());
    EXPECT_EQ(0, game()->getScore());
    EXPECT_EQ(2, kind(1, 1));
}

// A tap's cell is its position truncated toward zero, divided by 48: a tile
// bouncing up to 47 px below the board counts for row (or column) 0.
TEST_F(Eliminate, ATapsCellIsItsPositionTruncatedTowardZero)
{
    struct Case {
        float x, y;
        int row, col;  // -1: ignored
    };
    // -47.9 becomes -47, and -47 / 48 is 0 in whole numbers, so the tap counts; -48 / 48 is -1 and
    // is ignored. At the other end 479 / 48 is 9, the last row, while 480 / 48 is 10 and off the
    // board.
    const Case cases[] = {
        {0.f, 0.f, 0, 0},     {47.9f, 47.9f, 0, 0},  {48.f, 0.f, 0, 1},     {0.f, -1.f, 0, 0},
        {0.f, -47.f, 0, 0},   {-47.f, 0.f, 0, 0},    {-0.5f, -47.9f, 0, 0}, {0.f, -48.f, -1, -1},
        {-48.f, 0.f, -1, -1}, {0.f, -200.f, -1, -1}, {0.f, 480.f, -1, -1},  {96.f, 479.f, 9, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        // Starting a game fills the whole board with tiles of its own, so the set board has to
        // come after it.
        game()->startElimateGame();
        // Every cell a different kind from its neighbours: each group is one tile.
        board({"1212121212", "2121212121", "1212121212", "2121212121", "1212121212", "2121212121", "1212121212",
               "2121212121", "1212121212", "2121212121"});
        eng::Point at(c.x, c.y);
        game()->clickPic(at);
        if (c.row < 0) {
            EXPECT_TRUE(game()->selected().empty());
            continue;
        }
        ASSERT_EQ(1u, game()->selected().size());
        EXPECT_EQ(c.row, game()->selected().front().m_nRow);
        EXPECT_EQ(c.col, game()->selected().front().m_nCol);
    }
}

// The scores fit five times the square of the group's size: 2 tiles give 20, 3 give 45, 4 give 80
// and 10 give 500. The banner is shown from four tiles on.
TEST_F(Eliminate, RemovingScoresBySizeAndShowsItsBanner)
{
    struct Case {
        const char* bottom;
        int score;
        bool banner;
    };
    const Case cases[] = {{"112", 20, false}, {"1112", 45, false}, {"11112", 80, true}, {"1111111111", 500, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bottom);
        game()->startElimateGame();
        board({c.bottom});
        const int before = game()->getScore();
        click(0, 0);
        click(0, 0);
        // Read straight after the second tap with no frame in between, so the bonus of a finished
        // level is not yet part of the difference.
        EXPECT_EQ(c.score, game()->getScore() - before);
        EXPECT_EQ(c.banner, part("SmallGame1.ui", "Sprit2")->isVisible());
    }
}

TEST_F(Eliminate, TilesFallBounceAndColumnsCloseUp)
{
    // Column 1's pair goes; the 3 above falls two rows; columns 2 and 3 are
    // emptied so columns 4 and 5 move two to the left.
    board({".3....", ".1....", "21..45", "111.55"});
    click(0, 1);
    // The group is the three 1s of the bottom row and the two above the middle one.
    ASSERT_EQ(5u, game()->selected().size());
    click(0, 1);
    // Left: column 0 "2" at row 0 (fell 1), column 1 "3" (fell 3), then 4/5 columns.
    EXPECT_EQ(2, kind(0, 0));
    EXPECT_EQ(3, kind(0, 1));
    EXPECT_EQ(0, kind(1, 1));
    EXPECT_EQ(5, kind(0, 2));
    EXPECT_EQ(4, kind(1, 2));
    EXPECT_EQ(5, kind(0, 3));
    EXPECT_EQ(5, kind(1, 3));
    EXPECT_FALSE(CEliminateGame::isCleaning()) << "a pair is left";
    EXPECT_EQ(0, kind(0, 4));
    EXPECT_FALSE(game()->isHorizontalMove());
    // The four filled columns are now 0 to 3, so column 3 is the last one in use.
    EXPECT_EQ(3, game()->getCheckEndCol());
    UIPicData& fallen = game()->pic(0, 1);
    EXPECT_TRUE(fallen.m_bBounce1 && fallen.m_bBounce2 && fallen.m_bBounce3);
    EXPECT_EQ(eng::Point(48.f, 0.f), fallen.m_ptDest);
    // The fall: 8 px below, back, 5 px below, back, 3 px above, settled.
    std::vector<float> ys;
    // Both conditions are needed: the tile is at y = 0 several times between its bounces, so the
    // height alone would end the loop too early. The limit is 200 frames of 0.02 s, 4 seconds.
    for (int i = 0; i < 200 && (fallen.m_bBounce3 || fallen.m_pUI->getPositionY() != 0.f); ++i) {
        frame(0.02f);
        ys.push_back(fallen.m_pUI->getPositionY());
    }
    // Compares exactly, so each turning point has to be set to its value and not merely passed by
    // a step of the movement.
    auto seen = [&](float y) { return std::find(ys.begin(), ys.end(), y) != ys.end(); };
    EXPECT_TRUE(seen(-8.f));
    EXPECT_TRUE(seen(-5.f));
    EXPECT_TRUE(seen(3.f));
    EXPECT_EQ(0.f, ys.back());
    EXPECT_EQ(48.f, fallen.m_pUI->getPositionX());
    EXPECT_EQ(96.f, game()->pic(0, 2).m_pUI->getPositionX()) << "moved two columns left";
}

// The targets are totals for the running score, not amounts per level. Level 1 asks for 1000, and
// a level of 0 or below asks for nothing.
TEST_F(Eliminate, TargetsGrowLevelByLevel)
{
    const std::pair<int, int> cases[] = {{0, 0},      {1, 1000},   {2, 3000},   {5, 10000},
                                         {13, 36000}, {14, 40000}, {20, 70000}, {-1, 0}};
    for (const auto& [level, target] : cases)
        EXPECT_EQ(target, CEliminateGame::needScroe(level)) << level;
}

TEST_F(Eliminate, TheLevelEndsWithItsBonusAndOneResult)
{
    struct Case {
        std::initializer_list<const char*> rows;
        int left, bonus;
        bool passed;
    };
    // The bonuses fit 2000 less 20 times the square of the tiles left, and never below 0: 7 left
    // give 2000 - 980 = 1020, and 11 left would give -420, so 0. With the pair's 20 points the
    // first two reach level 1's target of 1000 and the third does not.
    const Case cases[] = {
        {{"1", "1"}, 0, 2000, true},
        {{"1", "12323232"}, 7, 1020, true},
        {{"1.23", "1232323232"}, 11, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        game()->Open();
        game()->startElimateGame();
        board(c.rows);
        sent();
        click(0, 0);
        click(0, 0);
        // The tap that removes the last group starts the level's end itself; no frame is needed
        // for that.
        ASSERT_TRUE(CEliminateGame::isCleaning());
        EXPECT_EQ(c.left, game()->getLeftPicNum());
        for (int i = 0; i < 600 && CEliminateGame::isCleaning(); ++i)
            frame(1.f / 60.f);
        EXPECT_EQ(20 + c.bonus, game()->getScore());
        if (c.passed) {
            // The passed sequence begins a frame after the clean-up is over. That frame is counted
            // below, and the next level must come after 70 to 80 frames, about 1.2 to 1.3 seconds.
            frame(1.f / 60.f);
            EXPECT_EQ(2, game()->getEffectState());
            int frames = 1;
            while (game()->getLevel() == 1 && frames < 200) {
                frame(1.f / 60.f);
                ++frames;
            }
            EXPECT_EQ(2, game()->getLevel());
            EXPECT_GE(frames, 70);
            EXPECT_LE(frames, 80);
        } else {
            EXPECT_EQ(1, game()->getEffectState());
            EXPECT_EQ(1, game()->getLevel());
        }
        const auto done = sentOf(pk::MSG_U2GS_FinishXiaoXiaoLe);
        ASSERT_EQ(1u, done.size());
        // The result names the level that was played, 1, although the game may already stand at
        // level 2. The score follows at offset 4.
        EXPECT_EQ(1, done[0].field<int32_t>(0));
        EXPECT_EQ(20 + c.bonus, done[0].field<int32_t>(4));
        // Closing sends the result again, at the level reached.
        game()->setIsCloseGame(true);
        game()->Close();
        const auto closing = sentOf(pk::MSG_U2GS_FinishXiaoXiaoLe);
        ASSERT_EQ(1u, closing.size());
        EXPECT_EQ(c.passed ? 2 : 1, closing[0].field<int32_t>(0));
        EXPECT_EQ(20 + c.bonus, closing[0].field<int32_t>(4));
    }
}

// Closing always sends one result, whichever sequence it interrupts, and clears that sequence's
// flags. They would otherwise still be set when the window opens again.
TEST_F(Eliminate, ClosingEndsTheSequencesAndSendsTheResultEvenWithoutAGame)
{
    game()->Open();
    sent();
    game()->setIsCloseGame(true);
    game()->Close();
    const auto idle = sentOf(pk::MSG_U2GS_FinishXiaoXiaoLe);
    ASSERT_EQ(1u, idle.size()) << "no game begun, still a result";
    EXPECT_EQ(0, idle[0].field<int32_t>(4));
    // Closing during the level end's removal.
    game()->Open();
    game()->startElimateGame();
    // The two 1s lie on a 2, so removing them leaves one tile and the clean-up still has work to
    // do when the window closes.
    board({"1", "1", "2"});
    click(1, 0);
    click(1, 0);
    ASSERT_TRUE(CEliminateGame::isCleaning());
    game()->setIsCloseGame(true);
    game()->Close();
    EXPECT_FALSE(CEliminateGame::isCleaning());
    EXPECT_FALSE(game()->isLevelPass());
    EXPECT_EQ(1u, sentOf(pk::MSG_U2GS_FinishXiaoXiaoLe).size());
    // One second of frames after the close: an end that went on unseen would send a second result
    // in that time.
    for (int i = 0; i < 60; ++i)
        frame(1.f / 60.f);
    EXPECT_TRUE(sentOf(pk::MSG_U2GS_FinishXiaoXiaoLe).empty()) << "the hidden window ends no level";
    // Closing during the level-passed sequence leaves no result flag behind.
    game()->Open();
    game()->startElimateGame();
    // Nothing is left after the pair, so the full bonus of 2000 passes the level for sure.
    board({"1", "1"});
    click(0, 0);
    click(0, 0);
    for (int i = 0; i < 600 && !game()->isLevelPass(); ++i)
        frame(1.f / 60.f);
    frame(1.f / 60.f);
    ASSERT_TRUE(CEliminateGame::isResultSent());
    game()->setIsCloseGame(true);
    game()->Close();
    EXPECT_FALSE(CEliminateGame::isResultSent());
    // The best score shows until beaten, and survives a close.
    game()->setTopScore(5000);
    game()->Open();
    frame();
    EXPECT_EQ("5000", part("SmallGame1.ui", "Num")->getText());
}

TEST_F(Eliminate, ANewBoardFallsIntoPlace)
{
    game()->Open();
    game()->startElimateGame();
    EXPECT_EQ(100, game()->getLeftPicNum());
    // Tiles start at their final x but spread out in height: 168 px a row and 20 px a column. The
    // tile at row 2, column 3 begins at y = 336 + 60 = 396 and falls to 96, so higher rows and
    // columns further right land later.
    EXPECT_EQ(eng::Point(48.f * 3, 168.f * 2 + 20.f * 3), game()->pic(2, 3).m_pUI->getPosition());
    EXPECT_EQ(eng::Point(48.f * 3, 48.f * 2), game()->pic(2, 3).m_ptDest);
    // Ten seconds, enough for the highest tile too, which starts at 9 * 168 + 9 * 20 = 1692.
    // Afterwards each tile must be exactly at its place.
    for (int i = 0; i < 300; ++i)
        frame(1.f / 30.f);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c)
            ASSERT_EQ(game()->pic(r, c).m_ptDest, game()->pic(r, c).m_pUI->getPosition());
    EXPECT_EQ(1000, game()->getTargetScore());
}

TEST_F(Eliminate, TheScoreLabelIsBuiltAnewEveryFrameOnlyWhileTheWindowShows)
{
    game();  // loads its window on first use
    UI* window = UIManager::Instance()->findUI("SmallGame1.ui");
    ASSERT_NE(nullptr, window);
    UI* fraction = part("SmallGame1.ui", "Fraction");
    // The score's engine label, marked to tell it from one built after it.
    auto label = [fraction]() -> UIText* {
        for (eng::Node* child : fraction->getChildren())
            if (auto* text = dynamic_cast<UIText*>(child))
                return text;
        return nullptr;
    };
    // A mark on the node is surer than comparing addresses: a new label may be given the memory of
    // the one just freed and would then look like the old one.
    constexpr int kMark = 4711;
    auto markLabel = [&] {
        ASSERT_NE(nullptr, label());
        label()->setTag(kMark);
    };
    // The hidden case has to come first, because the window is not closed again between the two.
    const struct {
        bool open;
        bool rebuilt;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.open ? "open" : "hidden");
        if (c.open)
            game()->Open();
        ASSERT_EQ(c.open, window->isVisible());
        markLabel();
        // Called directly and not through a frame, so the update runs for the hidden window as
        // well and its own check is what is tested.
        game()->update(1.f / 60.f);
        ASSERT_NE(nullptr, label());
        EXPECT_EQ(std::to_string(game()->getScore()), fraction->getText());
        EXPECT_EQ(c.rebuilt, label()->getTag() != kMark);
    }
}

// ---- card turning ----

class Cards : public MiniGames {
protected:
    static CPlayingCardUI* game() { return CPlayingCardUI::instance(); }
    // Reads the usual card table again and sets variable 35 back to 0, since cases here replace
    // both and they outlive the window.
    void TearDown() override
    {
        CPlayCardConfig::instance()->init();
        Variant::instance().setPlayerVariant(35, 0);
        MiniGames::TearDown();
    }
    // Runs frames until the turn reaches the wanted state, for 5 seconds at most. It does not fail
    // by itself; the checks after it do.
    void turnTo(int state)
    {
        for (int i = 0; i < 300 && game()->getState() != state; ++i)
            frame(1.f / 60.f);
    }
    UI* card(int n) { return part("Deal.ui", ("Card" + std::to_string(n)).c_str()); }
};

// Takes one pick through all its states: 0 with the cards down, 1 once the server has answered, 2
// with the picked card's frame shrunk to nothing, 3 with its face shown, 6 with every card open.
// Only from the last one does the button lay the cards down again.
TEST_F(Cards, APickTurnsTheWonCardThenTheOthers)
{
    ASSERT_EQ(8, CPlayCardConfig::instance()->getMaxID());
    game()->open();
    EXPECT_EQ(0, game()->getState());
    EXPECT_TRUE(game()->isOpen());
    const auto out = sent();
    ASSERT_EQ(2u, out.size());
    EXPECT_EQ(pk::MSG_U2GS_RequestTurnCardCount, out[0].id);
    EXPECT_EQ(pk::MSG_U2GS_RequestActiveCount, out[1].id);
    pk::GS2U_TurnCardCount none{};
    pk::OnGS2U_TurnCardCount(&none);
    // The hub entry's animation follows the turns left: off at 0, on at 2, and off again when the
    // winning answer brings 0.
    EXPECT_FALSE(CGiftShortUI::instance()->getShortShowAnimation(0, 1));
    for (int i = 0; i < 20; ++i)
        frame();
    tap(centreOf(card(3)));
    EXPECT_TRUE(tipped("No turns"));
    EXPECT_TRUE(sentOf(pk::MSG_U2GS_RequestTurnCard).empty());
    pk::GS2U_TurnCardCount two{};
    two.turnsLeft = 2;
    pk::OnGS2U_TurnCardCount(&two);
    EXPECT_TRUE(CGiftShortUI::instance()->getShortShowAnimation(0, 1));
    EXPECT_EQ("2", part("Deal.ui", "Remain")->getText());
    tap(centreOf(card(3)));
    EXPECT_EQ(3, game()->getPickedCard());
    const auto asked = sentOf(pk::MSG_U2GS_RequestTurnCard);
    ASSERT_EQ(1u, asked.size());
    // The request has no body, so the server is not told which card was tapped. The window
    // remembers the pick itself and shows the prize on that card.
    EXPECT_TRUE(asked[0].body.empty());
    // Refusals keep the cards down.
    for (int code : {1, 2, 3, 9}) {
        pk::GS2U_TurnCard refused{};
        refused.result = int8_t(code);
        pk::OnGS2U_TurnCard(&refused);
        EXPECT_EQ(0, game()->getState()) << code;
    }
    EXPECT_TRUE(tipped("Not now"));
    EXPECT_TRUE(tipped("Closed"));
    // The result stays 0 from the initialisation, which means success; the codes tried above are
    // refusals and change no state.
    pk::GS2U_TurnCard won{};
    won.turnsLeft = 0;
    won.prizeId = 4;
    pk::OnGS2U_TurnCard(&won);
    EXPECT_EQ(1, game()->getState());
    EXPECT_FALSE(CGiftShortUI::instance()->getShortShowAnimation(0, 1));
    // Kept before the turn starts, because the frame shrinks to 0 in the middle of it and has to
    // come back to this width.
    const int width = card(3)->getWidth();
    turnTo(2);
    EXPECT_EQ(0, card(3)->getWidth()) << "the picked frame collapsed";
    tap(centreOf(part("Deal.ui", "Button1")));
    EXPECT_NE(0, game()->getState()) << "no reset before every card shows";
    turnTo(3);
    EXPECT_EQ(width, card(3)->getWidth());
    EXPECT_EQ(4, game()->faceReward(3));
    // The tag holds the card's number while it lies face down and the prize's item while it is
    // open; the reset at the end has to bring the number back.
    EXPECT_EQ(101, card(3)->getTag()) << "the face's item";
    turnTo(6);
    EXPECT_EQ(6, game()->getState());
    // The other cards show entries of the table, whose ids run from 1 to 8, and never an empty
    // face.
    for (int n = 1; n <= 8; ++n) {
        EXPECT_GE(game()->faceReward(n), 1) << n;
        EXPECT_LE(game()->faceReward(n), 8) << n;
        EXPECT_EQ(width, card(n)->getWidth()) << n;
    }
    EXPECT_TRUE(part("Deal.ui", "TargetLock1")->isVisible());
    EXPECT_EQ("Again", part("Deal.ui", "Button1")->getText());
    tap(centreOf(part("Deal.ui", "Button1")));
    EXPECT_EQ(0, game()->getState());
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(0, game()->faceReward(n));
        EXPECT_EQ(n, card(n)->getTag());
    }
    EXPECT_FALSE(part("Deal.ui", "TargetLock1")->isVisible());
}

// Goes the player's way, by taps alone: the welfare button opens the hub, and the entry at index 1
// opens the cards. Positions are read after the frames have run, since a tap goes to a fixed point
// and would miss a button that is still moving.
TEST_F(Cards, TheWelfareHubsSecondEntryOpensTheGame)
{
    UI* welfare = hud()->getMainShortBtn(eMainShortBtn_Welfare).button;
    ASSERT_NE(nullptr, welfare);
    for (int i = 0; i < 30; ++i)
        frame();
    const eng::Point hub = centreOf(welfare);
    tap(hub);
    for (int i = 0; i < 40; ++i)
        frame();
    const GiftShortData* entry = CGiftShortUI::instance()->entry(0, 1);
    ASSERT_TRUE(entry && entry->button);
    ASSERT_TRUE(entry->button->isVisible());
    const eng::Point at = centreOf(entry->button);
    tap(at);
    for (int i = 0; i < 40; ++i)
        frame();
    EXPECT_TRUE(game()->isOpen());
    EXPECT_TRUE(game()->getWindow()->isVisible());
    EXPECT_EQ(0, game()->getState());
}

TEST_F(Cards, OpeningAgainDuringATurnLaysTheCardsDownWhole)
{
    game()->open();
    pk::GS2U_TurnCardCount one{};
    one.turnsLeft = 1;
    pk::OnGS2U_TurnCardCount(&one);
    // The place is kept as well as the width, because a card left half turned could be wrong in
    // either.
    const eng::Point place = card(2)->getPosition();
    const int width = card(2)->getWidth();
    game()->onBtn_CardClick(card(2), nullptr);
    pk::GS2U_TurnCard won{};
    won.prizeId = 1;
    pk::OnGS2U_TurnCard(&won);
    turnTo(2);
    // Makes sure that the case really interrupts the turn at its narrowest point.
    ASSERT_EQ(0, card(2)->getWidth());
    // Closed and opened at once: the cards lie down, the picked one whole.
    game()->close();
    game()->open();
    ASSERT_EQ(0, game()->getState());
    EXPECT_EQ(width, card(2)->getWidth());
    EXPECT_EQ(place, card(2)->getPosition());
}

// Without a table the turn must still run to its end. Every face stays without a reward, the
// picked card's too, although the answer names prize 2.
TEST_F(Cards, AnEmptyTableShowsNoRewardOnTheOtherCards)
{
    std::vector<std::string> boxes;
    // Catches the message boxes in a list, so that the failed lookup can be checked as text.
    eng::MessageBox::setHandler(
        [&](const std::string& text, const std::string& title) { boxes.push_back(title + ": " + text); });
    CPlayCardConfig::instance()->init("no_such_group");
    ASSERT_EQ(0, CPlayCardConfig::instance()->getMaxID());
    game()->open();
    pk::GS2U_TurnCardCount one{};
    one.turnsLeft = 1;
    game()->onRecv_RemainTimes(&one);
    game()->onBtn_CardClick(card(5), nullptr);
    pk::GS2U_TurnCard won{};
    won.prizeId = 2;
    game()->onRecv_TurnCardResult(&won);
    turnTo(6);
    // The handler refers to the local list, so it has to go before the list does.
    eng::MessageBox::setHandler(nullptr);
    EXPECT_EQ(6, game()->getState());
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(0, game()->faceReward(n)) << n;
    ASSERT_FALSE(boxes.empty());
    // Only the first box is compared, but its text is compared whole, with the line number in it.
    EXPECT_EQ("Assert error: gameui/PlayingCardUI function:setupCardItem line:306", boxes.front());
}

// The pairs pin the first light to exactly 30 and the fifth to exactly 130, as 29 and 129 are
// tested beside them. A negative value lights none.
TEST_F(Cards, TheLightsFollowVariant35)
{
    game()->open();
    const std::pair<int, int> cases[] = {{-5, 0}, {29, 0}, {30, 1}, {50, 2}, {99, 3}, {129, 4}, {130, 5}};
    for (const auto& [value, lit] : cases) {
        Variant::instance().setPlayerVariant(35, value);
        // The variable is set first and the turns after it; the lights are read once that call has
        // run.
        game()->setRemainTimes(1);
        int on = 0;
        for (int i = 1; i <= 5; ++i)
            on += part("Deal.ui", ("active_light" + std::to_string(i)).c_str())->isVisible();
        EXPECT_EQ(lit, on) << value;
    }
    // Opening the open window does nothing.
    sent();
    game()->open();
    // The first opening sends two requests, so an empty record shows that the second call did not
    // go through that again.
    EXPECT_TRUE(sent().empty());
}

// ---- rankings ----

pk::TopPlayerJigsaw jigsawRow(int place, const std::string& name)
{
    // Most numbers are built from the place, so that a mixed-up row or field shows: place 2 has
    // player id 7002, 32 moves and a time of 102.
    pk::TopPlayerJigsaw r{};
    r.place = place;
    r.playerId = 7000 + place;
    r.name = name;
    r.job = 1;
    r.level = 45;
    r.sex = 1;
    r.moves = 30 + place;
    r.time = 100 + place;
    r.weaponId = 11;
    r.clothesId = 12;
    r.wingId = 2;
    r.faction = place % 3;
    r.fashionId = 0;
    return r;
}

// Works for both record types. The buffer gets its full length from the size function first, as
// the writer only moves its pointer forward and checks no end; the two functions have to agree on
// the length.
template <class T>
std::string bytesOf(const T& v, void (*write)(char*&, const T&), std::size_t (*size)(const T&))
{
    std::string out(size(v), '\0');
    char* p = out.data();
    write(p, v);
    return out;
}

// Copies the number as it lies in memory, which is the wire's order on a little-endian machine.
std::string le32(int32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

// Spells the records out by hand, so a writer and a reader that share the same mistake still fail.
// Ann's record is 4 + 8 + 2 + 3 + 40 = 57 bytes.
TEST(MiniGameRankRecords, BytesAreTheWireOrder)
{
    pk::TopPlayerJigsaw j = jigsawRow(2, "Ann");
    std::string want = le32(2);
    const int64_t id = 7002;
    want += std::string(reinterpret_cast<const char*>(&id), 8);
    // The name follows its length in two bytes. The count of 2 is given because the second byte is
    // zero and would otherwise end the literal.
    want += std::string("\x03\x00", 2) + "Ann";
    // For place 2 these are job, level, sex, moves, time, weapon, clothes, wing, faction (2 % 3 =
    // 2) and fashion.
    for (int32_t v : {1, 45, 1, 32, 102, 11, 12, 2, 2, 0})
        want += le32(v);
    EXPECT_EQ(want, bytesOf(j, pk::WriteTopPlayerJigsaw, pk::SizeOfTopPlayerJigsaw));
    pk::Reader in(want.data(), want.data() + want.size());
    pk::TopPlayerJigsaw back{};
    ASSERT_TRUE(pk::ReadTopPlayerJigsaw(in, back));
    EXPECT_EQ("Ann", back.name);
    EXPECT_EQ(102, back.time);
    pk::Reader cut(want.data(), want.data() + want.size() - 1);
    EXPECT_FALSE(pk::ReadTopPlayerJigsaw(cut, back)) << "a record one byte short";

    pk::TopPlayerXiaoxiaole x{};
    x.place = 1;
    x.playerId = 9;
    x.name = "Bo";
    x.job = 3;
    x.level = 50;
    x.sex = 0;
    x.weaponId = 21;
    x.clothesId = 22;
    x.wingId = 4;
    x.faction = 1;
    x.fashionId = 5;
    x.stage = 6;
    x.score = 12345;
    want = le32(1);
    const int64_t xid = 9;
    want += std::string(reinterpret_cast<const char*>(&xid), 8);
    want += std::string("\x02\x00", 2) + "Bo";
    // Here the two results, stage and score, come last, while the jigsaw's moves and time stand in
    // the middle of its record.
    for (int32_t v : {3, 50, 0, 21, 22, 4, 1, 5, 6, 12345})
        want += le32(v);
    EXPECT_EQ(want, bytesOf(x, pk::WriteTopPlayerXiaoxiaole, pk::SizeOfTopPlayerXiaoxiaole));
}

class Rankings : public MiniGames {};

// The first three rows fill the podium and the rest the list. The hero's row is the first of the
// list, so its place is 3 + 1 = 4, counted by position and not taken from the 9 in the record.
TEST_F(Rankings, PodiumRowsAndTheOwnPlace)
{
    pk::GS2U_LoadTopPlayerJigsaw answer{};
    answer.rows = {jigsawRow(1, "<C=255,0,0>Red</C>"), jigsawRow(2, "Bea"), jigsawRow(3, "Cid"),
                   jigsawRow(9, hero->GetName()), jigsawRow(10, "Dee")};
    CJigsawTopUi::instance()->OnGS2U_LoadTopPlayerJigsaw(&answer);
    minigamerank::Board& b = CJigsawTopUi::instance()->board();
    ASSERT_NE(nullptr, b.getRoot());
    EXPECT_EQ(3u, b.podium().size());
    EXPECT_EQ(2u, b.rows().size());
    EXPECT_EQ(4, b.getOwnPlace()) << "the first row is place 4 whatever its rank";
    EXPECT_EQ("Place 4", part("RankJigsaw.ui", "null6")->getText());
    const std::string name = part("RankJigsaw.ui", "TextName1")->getText();
    // The player's name holds colour markup of its own. Escaped, it is shown as typed and cannot
    // colour the label.
    EXPECT_EQ("<O=13>" + MarkupEscape("<C=255,0,0>Red</C>") + "</O>", name) << "names are escaped";
    EXPECT_EQ("<O=0>32</O>", part("RankJigsaw.ui", "null2")->getText());
    // The third row's time is 100 + 3, and the unit comes from text 1580.
    EXPECT_EQ("<O=14>103s</O>", part("RankJigsaw.ui", "TextJob3")->getText());
    EXPECT_NE(nullptr, b.model(0));
    EXPECT_NE(nullptr, b.model(2));
    // Row 0 is selected from the start: its first tap opens the menu.
    b.onRow(nullptr, 0);
    EXPECT_TRUE(b.getHighlight()->isVisible());
    b.onRow(nullptr, 55);
    EXPECT_EQ(0, b.selected()) << "rows from 50 on cannot be selected";
    // The podium is counted from 1 and the selection from 0, so place 2 becomes index 1. Its own
    // mark replaces the list's highlight.
    b.onPodium(2);
    EXPECT_TRUE(part("RankJigsaw.ui", "TargetLock2")->isVisible());
    EXPECT_FALSE(b.getHighlight()->isVisible());
    EXPECT_EQ(1, b.selected());
    // An empty answer: nobody, not ranked.
    pk::GS2U_LoadTopPlayerJigsaw empty{};
    CJigsawTopUi::instance()->OnGS2U_LoadTopPlayerJigsaw(&empty);
    EXPECT_EQ("Not ranked", part("RankJigsaw.ui", "null6")->getText());
    EXPECT_EQ("", part("RankJigsaw.ui", "TextName1")->getText());
    // A new answer replaces the old one whole: models and names of the former rows must not stay
    // on the podium.
    EXPECT_EQ(nullptr, b.model(0));
}

// The hero stands on the podium this time, so the own place has to be found there as well as in
// the list. The fields left at 0 have to be accepted too.
TEST_F(Rankings, TheTileRankingShowsScoresAndCamps)
{
    pk::GS2U_LoadTopPlayerXiaoxiaole answer{};
    pk::TopPlayerXiaoxiaole r{};
    r.place = 1;
    r.name = hero->GetName();
    r.job = 2;
    r.level = 20;
    r.score = 4321;
    r.stage = 3;
    answer.rows = {r};
    CEliminateRank::instance()->OnGS2U_LoadTopPlayerXiaoxiaole(&answer);
    minigamerank::Board& b = CEliminateRank::instance()->board();
    EXPECT_EQ(1, b.getOwnPlace());
    EXPECT_EQ("<O=14>4321</O>", part("Rank_SmallGame1.ui", "null1")->getText());
    EXPECT_EQ("<O=14>" + MarkupEscape(CText::Instance()->GetText(165)) + "</O>",
              part("Rank_SmallGame1.ui", "TextJob1")->getText());
    // A camp number without a name gives an empty text.
    EXPECT_EQ("", CEliminateRank::getCampName(4));
}

}  // namespace
