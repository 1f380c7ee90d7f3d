// The invitation window over the sample world (its award rows from the sample
// tables: invite awards 1 to 3 needing 1, 3 and 5 players, be-invited awards 1
// and 2) and the pop-up button menu of its invited players' rows: the order of the
// invited players, the award rows' states and progress, the code box, the claims
// and the menu's geometry.
#include "gameui/HudTestSupport.h"

#include <algorithm>
#include <array>
#include <set>

#include "UI/MessageTips.h"
#include "UI/UIScrollView.h"
#include "UI/UIText.h"
#include "app/Variant.h"
#include "gameui/spreader/rightPopMenu.h"
#include "gameui/spreader/spreaderCfg.h"
#include "gameui/spreader/spreaderUI.h"
#include "protocol/pk_player_welfare.h"

namespace {

using hudtest::HudTest;

// Makes one invited player. A state of 1 is online, and the fight score travels in value3, the
// field the sort reads for ties. Tests name just the fields their case depends on.
pk::inviteList invited(long long id, int state, int level, int fight = 0, int job = 0, const char* name = "P")
{
    pk::inviteList p{};
    p.playerId = id;
    p.state = state;
    p.level = level;
    p.value3 = fight;
    p.job = job;
    p.name = name;
    return p;
}

// Runs on the window that the main screen builds on entering the world, not on one made here. The
// window, the pop-up menu, the tips and the player variant are all shared state, so TearDown
// undoes what a test may have left in them.
class Spreader : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        // Texts with their formats, before the main screen builds the window.
        CText::Instance()->Uninit();
        CText::Instance()->InitFromMemory(
            hudtest::hudTexts({{1398, "Invited %d"}, {1399, "Code %lld"}, {1397, "Lv %d"}}));
        hero = enterAsHero(77);
        ASSERT_NE(nullptr, hero);
        frame();
        MessageTips::instance()->unInit();
        ASSERT_NE(nullptr, s()->getSpreaderMainWindow()) << "built with the main screen";
    }
    void TearDown() override
    {
        rightPopMenu::Instance()->destoryWindow();
        // The claims test sets this variant to stand for an inviter. Back at 0, the next test
        // starts as a player nobody invited.
        Variant::instance().setPlayerVariant(40, 0);
        MessageTips::instance()->unInit();
        HudTest::TearDown();
    }
    static spreaderUI* s() { return spreaderUI::Instance(); }
    // Reads a text element directly and any other element through its label. A null element, or
    // one without a label, gives an empty string, so a missing element fails the comparison
    // instead of crashing the test.
    static std::string textOf(UI* element)
    {
        if (auto* label = dynamic_cast<UIText*>(element))
            return label->getText();
        return element && element->getLabel() ? element->getLabel()->getText() : std::string();
    }
    // The newest tip, taken from the waiting queue before the shown ones. No tip at all gives an
    // empty string.
    static std::string lastTip()
    {
        MessageTips* tips = MessageTips::instance();
        if (!tips->getPendingTips().empty())
            return tips->getPendingTips().back().text;
        const auto& shown = tips->getShownTips();
        std::string t = shown.empty() || !shown.back().label ? std::string() : shown.back().label->getText();
        // A shown tip is wrapped in its colour's markup.
        const size_t open = t.find('>');
        // Cuts the opening tag up to its ">" and the four characters of the closing one. For
        // "<C=1>hi</C>" the size is 11 and the ">" is at 4, so two characters from place 5 remain:
        // "hi". The size test keeps the subtraction from going below zero.
        if (t.rfind("<C=", 0) == 0 && open != std::string::npos && t.size() >= open + 5)
            t = t.substr(open + 1, t.size() - open - 5);
        return t;
    }
    // Reads an award row's state from what it shows: the claim button, the claimed mark or the
    // progress. Exactly one of the three must be visible, so a row that forgets to hide its former
    // look fails here, whichever state is returned.
    static SpreaderAwardState stateOf(UI* row)
    {
        const bool claim = row->findUI("Button1")->isVisible();
        const bool claimed = row->findUI("null1")->isVisible();
        const bool progress = row->findUI("null2")->isVisible();
        EXPECT_EQ(1, int(claim) + int(claimed) + int(progress)) << "one look at a time";
        return claim ? SpreaderAwardState::Claimable
                     : (claimed ? SpreaderAwardState::Claimed : SpreaderAwardState::InProgress);
    }
    CHero* hero = nullptr;
};

TEST_F(Spreader, InvitedPlayersSortOnlineFirstThenByLevelAndFightScore)
{
    struct Case {
        const char* what;
        std::vector<pk::inviteList> in;
        std::vector<long long> out;
    };
    // In the third case player 1 (state 2, level 50) stays ahead of player 3 (state 0, level 60).
    // Levels are compared within one state, so the higher level of another state does not move a
    // player up.
    const Case cases[] = {
        {"online first", {invited(1, 0, 30), invited(2, 1, 10), invited(3, 1, 20)}, {3, 2, 1}},
        {"fight score at equal level", {invited(1, 1, 20, 100), invited(2, 1, 20, 300)}, {2, 1}},
        {"another state sorts with the offline, compared with its own state only",
         {invited(1, 2, 50), invited(2, 1, 5), invited(3, 0, 60)},
         {2, 1, 3}},
        {"levels within the offline", {invited(1, 0, 10), invited(2, 0, 30), invited(3, 0, 20)}, {2, 3, 1}},
    };
    for (const Case& c : cases) {
        // Empties the list first; the cases reuse the same ids, and players left from the case
        // before would mix with them.
        s()->uninit();
        for (const pk::inviteList& p : c.in)
            s()->insertInvitePlayer(p);
        s()->sort();
        std::vector<long long> ids;
        for (const pk::inviteList& p : s()->getInvitePlayers())
            ids.push_back(p.playerId);
        EXPECT_EQ(c.out, ids) << c.what;
    }
}

TEST_F(Spreader, ListsAppendWhileTheCountIsTheMessages)
{
    // The two messages bring 2 and 3 players: the list ends with all 5, while the count shown is
    // the 3 of the last message.
    pk::GS2U_SpreaderInviteList first;
    first.invites = {invited(1, 1, 10), invited(2, 0, 12)};
    pk::OnGS2U_SpreaderInviteList(&first);
    pk::GS2U_SpreaderInviteList second;
    second.invites = {invited(3, 1, 30), invited(4, 1, 31), invited(5, 0, 5)};
    pk::OnGS2U_SpreaderInviteList(&second);
    EXPECT_EQ(5u, s()->getInvitePlayers().size());
    EXPECT_EQ(3, s()->getInviteedCount());
    EXPECT_EQ("Invited 3", textOf(s()->getInvitePage()->findUI("tips1")));
    // The code is larger than 32 bits can hold, so a cut anywhere between the setter and the text
    // would show another number.
    s()->setInviteCode(5000000000LL);
    EXPECT_EQ("Code 5000000000", textOf(s()->getInvitePage()->findUI("tips2")));
    // The rows of the invited players: sorted, each 55 below the last, offline ones greyed.
    UI* list = s()->getInviteListPage()->findUI("list");
    // Rows are placed from the middle of the list's height: the first at yc - 15, the second at yc
    // - 70, and so on down.
    const float yc = float(list->getHeight()) / 2.f;
    // Online players come first by level (31, 30, 10), then the offline ones (12, 5). Player 2 is
    // offline and stands below player 1 despite the higher level.
    const long long order[] = {4, 3, 1, 2, 5};
    for (int n = 0; n < 5; ++n) {
        UI* row = s()->getInviteRow(order[n]);
        ASSERT_NE(nullptr, row) << n;
        EXPECT_FLOAT_EQ(yc - 55.f * float(n) - 15.f, row->getPositionY()) << n;
    }
    EXPECT_EQ("31", textOf(s()->getInviteRow(4)->findUI("level2")));
    // An offline row wraps its texts in the grey markup, while an online row has the bare text, as
    // the level 31 above.
    EXPECT_EQ("<O=25>12</O>", textOf(s()->getInviteRow(2)->findUI("level2")));
    EXPECT_EQ("<O=25>t247</O>", textOf(s()->getInviteRow(2)->findUI("status2")));
    EXPECT_EQ("t246", textOf(s()->getInviteRow(4)->findUI("status2")));
    EXPECT_EQ("t163", textOf(s()->getInviteRow(4)->findUI("job2")));
}

namespace {

// The exchange pass the list is ordered by: online first, then within one state the
// higher level, then at equal level the higher fight score. Entries equal in all three
// keep no set order, and the states of the other entries keep their places.
std::vector<pk::inviteList> exchangeOrder(std::vector<pk::inviteList> list)
{
    // The online players move to the front, and the stable form keeps the order within both
    // groups. The exchanges below rely on the places where each state stands after this step.
    std::stable_partition(list.begin(), list.end(), [](const pk::inviteList& p) { return p.state == 1; });
    // Compares each place with all later ones. Writing i + 1 < size, and not size - 1, keeps an
    // empty list from wrapping around to a huge bound.
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        for (size_t j = i + 1; j < list.size(); ++j) {
            pk::inviteList& a = list[i];
            pk::inviteList& b = list[j];
            // A swap needs equal states, so no place ever changes its state. The fight score
            // counts only when the levels are equal.
            if (a.state == b.state && (a.level < b.level || (a.level == b.level && a.value3 < b.value3)))
                std::swap(a, b);
        }
    }
    return list;
}

// What the order of a list tells: each place's state, level and fight score.
std::vector<std::array<int, 3>> keysOf(const std::vector<pk::inviteList>& list)
{
    // Orders are compared by these keys and not by player id, because two players equal in all
    // three may stand either way round.
    std::vector<std::array<int, 3>> keys;
    for (const pk::inviteList& p : list)
        keys.push_back({p.state, p.level, p.value3});
    return keys;
}

std::set<long long> idsOf(const std::vector<pk::inviteList>& list)
{
    // The keys say nothing about who is in the list, so the ids are compared too, as a set and
    // thus without order. A set hides duplicates; the test's size check covers those.
    std::set<long long> ids;
    for (const pk::inviteList& p : list)
        ids.insert(p.playerId);
    return ids;
}

}  // namespace

// A list sent again updates the players it holds: one entry a player, the latest
// record's values, in the list's order; the list's storage does not grow, and the rows
// are only those the list shows, the first players' at its top.
TEST_F(Spreader, AListSentAgainKeepsOneEntryAPlayer)
{
    // Large enough that ties must occur: 3 states, 40 levels and 5 fight scores make at most 600
    // different keys for 1000 players.
    constexpr int kPlayers = 1000;
    UI* rows = s()->getInviteListPage()->findUI("list");
    // The rows a list of its height shows, with a few to spare.
    const size_t shownRows = size_t(rows->getHeight() / 55) + 8;
    size_t capacity = 0;
    for (int send = 0; send < 10; ++send) {
        pk::GS2U_SpreaderInviteList list;
        // Each send moves every player on. Player 0 starts in state 0 at level 10 with fight score
        // 0 and is in state 1 at level 11 with score 1 at the second send, so keeping an old
        // record or an old order shows up.
        for (int n = 0; n < kPlayers; ++n) {
            // States 0, 1 and 2, levels and fight scores with ties, all changing between sends.
            const int state = (n + send) % 3;
            // The name holds the send's number, which lets the last check of the round tell the
            // newest record from an older one.
            const std::string name = "Player" + std::to_string(n) + "_" + std::to_string(send);
            list.invites.push_back(
                invited(1000 + n, state, 10 + (n * 7 + send) % 40, (n * 13 + send) % 5, n % 4, name.c_str()));
        }
        // The list as it stood, each record taking its player's place.
        std::vector<pk::inviteList> before = s()->getInvitePlayers();
        // Plays the message on a copy of the list taken before it arrives. A known player's record
        // is replaced where it stands and a new player goes to the end; exchangeOrder then gives
        // the order to expect.
        for (const pk::inviteList& p : list.invites) {
            auto held = std::find_if(before.begin(), before.end(),
                                     [&](const pk::inviteList& q) { return q.playerId == p.playerId; });
            if (held != before.end())
                *held = p;
            else
                before.push_back(p);
        }
        pk::OnGS2U_SpreaderInviteList(&list);
        SCOPED_TRACE("send " + std::to_string(send + 1));
        const std::vector<pk::inviteList>& held = s()->getInvitePlayers();
        ASSERT_EQ(size_t(kPlayers), held.size());
        // Bounded by what fits in the list's height, not by the 1000 players: rows exist for the
        // visible part alone.
        EXPECT_LE(rows->getChildren().size(), shownRows);
        EXPECT_EQ(kPlayers, s()->getInviteedCount());
        // The first send fixes the storage. The nine after it hold the same players, so any growth
        // would mean that entries were added and not updated.
        if (send == 0)
            capacity = held.capacity();
        EXPECT_EQ(capacity, held.capacity());
        const std::vector<pk::inviteList> expected = exchangeOrder(before);
        EXPECT_EQ(keysOf(expected), keysOf(held));
        EXPECT_EQ(idsOf(expected), idsOf(held));
        // The top three rows must belong to the first three players after the new sort. A row kept
        // from the send before would show another player or an old level.
        for (int n = 0; n < 3; ++n) {
            UI* row = s()->getInviteRow(held[size_t(n)].playerId);
            ASSERT_NE(nullptr, row) << n;
            EXPECT_FLOAT_EQ(float(rows->getHeight()) / 2.f - 55.f * float(n) - 15.f, row->getPositionY()) << n;
            const std::string level = std::to_string(held[size_t(n)].level);
            // Grey is for state 0 alone: a player in state 2 sorts behind the online ones but is
            // shown in the normal colour.
            EXPECT_EQ(held[size_t(n)].state == 0 ? "<O=25>" + level + "</O>" : level, textOf(row->findUI("level2")))
                << n;
        }
        // The last player's place is 999 steps of 55 below the first row, so no row is made for it
        // and the lookup gives null.
        EXPECT_EQ(nullptr, s()->getInviteRow(held.back().playerId)) << "far below the list's end";
        const pk::inviteList* last = s()->getInvitePlayerInfo(1000 + kPlayers - 1);
        ASSERT_NE(nullptr, last);
        EXPECT_EQ("Player999_" + std::to_string(send), last->name);
    }
    // A new player twice in one list, then alone in a message of one player.
    pk::GS2U_SpreaderInviteList twice;
    // Both records of player 5 come in one message. One entry is added, not two, and the later
    // record is the one that stays, so a duplicate must also be found among the players of the
    // message being read.
    twice.invites = {invited(5, 0, 10, 0, 0, "old"), invited(5, 1, 11, 0, 0, "new")};
    pk::OnGS2U_SpreaderInviteList(&twice);
    EXPECT_EQ(size_t(kPlayers + 1), s()->getInvitePlayers().size());
    ASSERT_NE(nullptr, s()->getInvitePlayerInfo(5));
    EXPECT_EQ("new", s()->getInvitePlayerInfo(5)->name);
    pk::GS2U_SpreaderInsertInvite again;
    again.invite = invited(5, 0, 12, 0, 0, "again");
    // The message of one player follows the same rule: the entry gets level 12 and the size stays
    // at 1001.
    pk::OnGS2U_SpreaderInsertInvite(&again);
    EXPECT_EQ(size_t(kPlayers + 1), s()->getInvitePlayers().size());
    EXPECT_EQ(12, s()->getInvitePlayerInfo(5)->level);
}

// Lists of players new each time append them all, and a message costs no more as the
// list grows: with the window open on the invited players, the rows after each message
// are only those its page shows (bench/hud_frame times them: freshinvites). The rows
// follow the list as it scrolls to its end.
TEST_F(Spreader, FreshListsKeepEveryPlayerAndMakeRowsOnlyForThePage)
{
    constexpr int kLists = 12;
    constexpr int kPerList = 1034;
    // Unlike the test before, the window is open on its list page, so the frame after each message
    // runs with the list on show.
    s()->open(true);
    s()->openSpreaderInviteListMainWindow(true);
    frame();
    UI* page = s()->getInviteListPage()->findUI("list");
    ASSERT_NE(nullptr, page);
    const size_t shownRows = size_t(page->getHeight() / 55) + 8;
    for (int send = 0; send < kLists; ++send) {
        pk::GS2U_SpreaderInviteList list;
        for (int n = 0; n < kPerList; ++n) {
            // Ids run on from list to list, from 1 to 12 * 1034 = 12408, so no player is ever sent
            // twice and each one must add an entry.
            const int id = send * kPerList + n + 1;
            list.invites.push_back(invited(id, id % 3, 1 + id * 7 % 90, id * 13 % 50, id % 4));
        }
        pk::OnGS2U_SpreaderInviteList(&list);
        // The rows are counted after a frame, so those made while drawing are included as well as
        // those made by the handler.
        frame();
        ASSERT_LE(page->getChildren().size(), shownRows) << "after list " << send;
    }
    const std::vector<pk::inviteList>& held = s()->getInvitePlayers();
    ASSERT_EQ(size_t(kLists * kPerList), held.size());
    // The count is again that of the last message, 1034, and not the 12408 held.
    EXPECT_EQ(kPerList, s()->getInviteedCount());
    // Looks up every id, since the size alone would not show a player lost and another one held
    // twice.
    for (int id = 1; id <= kLists * kPerList; ++id)
        ASSERT_NE(nullptr, s()->getInvitePlayerInfo(id)) << id;
    // Online first; every state's places keep it, ordered by level, then fight score.
    size_t online = 0;
    // Ids with remainder 1 when divided by 3 are online. 12408 divides evenly, so that is exactly
    // 4136 players at the front.
    while (online < held.size() && held[online].state == 1)
        ++online;
    EXPECT_EQ(size_t(kLists * kPerList / 3), online);
    for (size_t i = online; i < held.size(); ++i)
        EXPECT_NE(1, held[i].state) << i;
    // Goes through the whole list once for each state and compares a player with the one before it
    // in that same state. States 0 and 2 may stand mixed behind the online players, so neighbours
    // in the list are not always comparable.
    for (int state = 0; state < 3; ++state) {
        const pk::inviteList* last = nullptr;
        for (const pk::inviteList& p : held) {
            if (p.state != state)
                continue;
            if (last) {
                // Fails on a higher level after a lower one, or on a higher fight score at the
                // same level. Full ties pass in either order.
                ASSERT_FALSE(p.level > last->level || (p.level == last->level && p.value3 > last->value3))
                    << p.playerId << " after " << last->playerId;
            }
            last = &p;
        }
    }
    // Scrolled to its end, the list shows the last player's row where it stands.
    auto* rows = dynamic_cast<UIScrollView*>(s()->getInviteListPage()->findUI("list"));
    ASSERT_NE(nullptr, rows);
    EXPECT_EQ(nullptr, s()->getInviteRow(held.back().playerId));
    // Moves the view to the end of the list. The frame after it gives the list the chance to make
    // the rows now in view.
    rows->resetEndPos();
    frame();
    UI* end = s()->getInviteRow(held.back().playerId);
    ASSERT_NE(nullptr, end);
    // A row's position is its place in the whole list, here 12407 * 55 below the first, and does
    // not depend on how far the list is scrolled.
    EXPECT_FLOAT_EQ(float(rows->getHeight()) / 2.f - 55.f * float(held.size() - 1) - 15.f, end->getPositionY());
    EXPECT_TRUE(end->isVisible());
    // The first player's row is gone once it is out of view, which is what keeps the number of
    // rows small however far the list is scrolled.
    EXPECT_EQ(nullptr, s()->getInviteRow(held.front().playerId));
}

TEST_F(Spreader, PeerNamesAreEscapedAndCutToTheRowBuffer)
{
    // Longer than a row can show. The shown name, with the grey markup around it, has to stay
    // below the size of the row's text buffer.
    const std::string longName(200, 'a');
    pk::GS2U_SpreaderInviteList list;
    list.invites = {invited(1, 0, 10, 0, 0, "<b>x"), invited(2, 0, 10, 0, 0, longName.c_str())};
    pk::OnGS2U_SpreaderInviteList(&list);
    const std::string shown = textOf(s()->getInviteRow(1)->findUI("name2"));
    // The name comes from another player, so its "<b>" must not reach the text as a tag. The row's
    // own grey tag is added outside the name and has to stay, as the next check shows.
    EXPECT_EQ(std::string::npos, shown.find("<b>")) << shown;
    EXPECT_EQ(0u, shown.rfind("<O=25>", 0)) << shown;
    EXPECT_LT(textOf(s()->getInviteRow(2)->findUI("name2")).size(), spreaderUI::kTextBuffer);
}

TEST_F(Spreader, AwardRowsShowProgressClaimsAndClaimed)
{
    // The shown count stops at the number needed: 7 of 5 reads (5/5).
    EXPECT_EQ("(5/5)", spreaderUI::progressText(7, 5));
    EXPECT_EQ("(2/5)", spreaderUI::progressText(2, 5));
    UI* list = s()->getInvitePage()->findUI("list");
    UI* first = s()->getInviteAwardRow(1);
    ASSERT_NE(nullptr, first);
    // Award rows stand 78 apart: 96 below the list's full height for the first and 174 for the
    // second.
    EXPECT_FLOAT_EQ(float(list->getHeight()) - 96.f, first->getPositionY());
    EXPECT_FLOAT_EQ(float(list->getHeight()) - 174.f, s()->getInviteAwardRow(2)->getPositionY());
    EXPECT_EQ("Lv 10", textOf(first->findUI("level")));

    pk::GS2U_SpreaderInviteAwardList taken;
    taken.awardIds = {2, 77};  // 77: no such award
    pk::OnGS2U_SpreaderInviteAwardList(&taken);
    // The known award of the message is marked although an unknown one stands beside it; the
    // unknown id gets no row.
    EXPECT_TRUE(s()->isGetInviteAward(2));
    EXPECT_EQ(SpreaderAwardState::Claimed, stateOf(s()->getInviteAwardRow(2)));
    EXPECT_EQ(nullptr, s()->getInviteAwardRow(77));

    struct Case {
        int id, count;
        SpreaderAwardState state;
        const char* progress;
    };
    // A condition message can raise a row to claimable but doesn't take that state away. Award 1
    // is brought to 1 of 1 first; the count of 0 then changes its text to (0/1) and leaves the
    // button. The claimed award 2 gets its text capped at (3/3) and stays claimed.
    const Case cases[] = {
        {2, 9, SpreaderAwardState::Claimed, "(3/3)"},    // claimed stays claimed
        {3, 5, SpreaderAwardState::Claimable, "(5/5)"},  // reached, not claimed
        {1, 0, SpreaderAwardState::Claimable, "(0/1)"},  // below: only the progress
    };
    pk::GS2U_SpreaderInviteGetAwardCondition reached;
    reached.conditions.push_back(pk::SpreaderInviteCondition{1, 1});
    pk::OnGS2U_SpreaderInviteGetAwardCondition(&reached);
    for (const Case& c : cases) {
        pk::GS2U_SpreaderInviteGetAwardCondition cond;
        cond.conditions.push_back(pk::SpreaderInviteCondition{c.id, c.count});
        pk::OnGS2U_SpreaderInviteGetAwardCondition(&cond);
        EXPECT_EQ(c.state, stateOf(s()->getInviteAwardRow(c.id))) << c.id;
        EXPECT_EQ(c.progress, textOf(s()->getInviteAwardRow(c.id)->findUI("level2"))) << c.id;
    }
    // The local count below Number puts a row back in progress; reached rows keep their look.
    pk::GS2U_SpreaderInviteList players;
    // One player of level 15 arrives, and now the rows are counted from the local list. Award 1
    // has its one player of at least level 10. Award 3 counts none of its five and falls back from
    // claimable to in progress.
    players.invites = {invited(1, 1, 15)};
    pk::OnGS2U_SpreaderInviteList(&players);
    EXPECT_EQ(SpreaderAwardState::Claimable, stateOf(s()->getInviteAwardRow(1))) << "1 of 1 at level 10";
    EXPECT_EQ(SpreaderAwardState::InProgress, stateOf(s()->getInviteAwardRow(3)));
    EXPECT_EQ("(0/5)", textOf(s()->getInviteAwardRow(3)->findUI("level2")));

    pk::GS2U_SpreaderInviteedAwardList mine;
    // Awards for having been invited have rows of their own, so id 1 here is not the award 1
    // checked above. The unknown 99 must do no harm to it.
    mine.awardIds = {1, 99};
    pk::OnGS2U_SpreaderInviteedAwardList(&mine);
    EXPECT_EQ(SpreaderAwardState::Claimed, stateOf(s()->getInviteedAwardRow(1)));
}

TEST_F(Spreader, TheCodeBoxAndTheClaimsCheckBeforeSending)
{
    connect();
    sent();
    // The handlers are called directly and without an element, so this is about their checks and
    // not about touch. An empty box gives a tip and sends nothing.
    OnBtnInviteedOk(nullptr, nullptr);
    frame();
    EXPECT_EQ("t1416", lastTip()) << "an empty code box";
    EXPECT_TRUE(sent().empty());
    UI* page = s()->getInviteedPage();
    // With code 0 the button goes but the box can still be touched. With a real code, as 123
    // below, the box is locked as well, since the code is then settled.
    s()->hideOKButton(0);
    EXPECT_FALSE(page->findUI("OK")->isVisible());
    EXPECT_EQ("0", s()->getInviteCode());
    EXPECT_FALSE(page->findUI("InputBox1")->isIgnoreTouch());
    s()->hideOKButton(123);
    EXPECT_EQ("123", s()->getInviteCode());
    EXPECT_TRUE(page->findUI("InputBox1")->isIgnoreTouch());
    // The hidden button does not matter to a direct call. The box now holds "123", so the handler
    // passes its check and sends one packet.
    OnBtnInviteedOk(nullptr, nullptr);
    frame();
    std::vector<worldtest::Sent> bound = sent();
    ASSERT_EQ(1u, bound.size());
    EXPECT_EQ(pk::MSG_U2GS_Spreader, bound[0].id);
    // A be-invited claim needs an inviter; an unknown award is refused on the client.
    UI* claim = s()->getInviteedAwardRow(1)->findUI("Button1");
    // Player variant 40 is still 0, which means no inviter, so the claim ends at the tip.
    onSpreaderInviteedGetAwardWindow(claim, nullptr);
    EXPECT_EQ("t1401", lastTip());
    Variant::instance().setPlayerVariant(40, 55);
    onSpreaderInviteedGetAwardWindow(claim, nullptr);
    frame();
    std::vector<worldtest::Sent> out = sent();
    // The log was last emptied before both claims. A single packet shows that the refused one sent
    // nothing.
    ASSERT_EQ(1u, out.size());
    EXPECT_EQ(pk::MSG_U2GS_SpreaderInviteedGetAward, out[0].id);
    // The packet's first field is the award id, taken from the button that was pressed.
    EXPECT_EQ(1, out[0].field<int32_t>(0));
    UI* unknown = UIData{}.createUI();
    unknown->retain();  // it is autoreleased, and the frame below drains the pool
    // A claim button holds its award id in the user data pointer. No award has id 42, so the
    // handler must refuse it before anything is sent.
    unknown->setUserData(reinterpret_cast<void*>(intptr_t(42)));
    onSpreaderInviteGetAwardWindow(unknown, nullptr);
    EXPECT_EQ("t1403", lastTip());
    frame();
    EXPECT_TRUE(sent().empty());
    // Balances the retain above, once no check needs the element any more.
    unknown->release();
}

TEST_F(Spreader, PopUpMenuGeometry)
{
    UI* parent = s()->getSpreaderMainWindow();
    rightPopMenu* menu = rightPopMenu::Instance();
    std::vector<rightMenuButton> four;
    for (int k = 1; k <= 4; ++k)
        four.push_back({k, "B" + std::to_string(k)});
    struct Case {
        size_t entries;
        int height;
        std::vector<float> ys;
    };
    // The panel is 71 high for each entry, while the buttons step by 64 from the top: y = height -
    // 64 * (i + 1) - 15. Four entries give 284 and 205 for the first button; a single one gives 71
    // - 64 - 15 = -8. No entries make an empty panel of height 0, not a null one.
    const Case cases[] = {{4, 284, {205.f, 141.f, 77.f, 13.f}}, {1, 71, {-8.f}}, {0, 0, {}}};
    for (const Case& c : cases) {
        UI* panel = menu->createRightPopMenu(
            parent, +[](void*, long long) {},
            std::vector<rightMenuButton>(four.begin(), four.begin() + long(c.entries)), 9);
        ASSERT_NE(nullptr, panel);
        EXPECT_EQ(rightPopMenu::kWidth, panel->getWidth());
        EXPECT_EQ(c.height, panel->getHeight());
        // An assertion and not an expectation, because the loop below reads the children by index.
        ASSERT_EQ(c.entries, panel->getChildrenCount());
        for (size_t i = 0; i < c.entries; ++i) {
            auto* button = dynamic_cast<UI*>(panel->getChildren()[i]);
            EXPECT_FLOAT_EQ(15.f, button->getPositionX());
            EXPECT_FLOAT_EQ(c.ys[i], button->getPositionY()) << i;
            EXPECT_EQ(138, button->getWidth());
            // Each button holds the menu's shared value, here 9, and its own kind in the user
            // data. These are the two arguments a tap hands to the callback.
            EXPECT_EQ(9, button->getParam64());
            EXPECT_EQ(intptr_t(i + 1), reinterpret_cast<intptr_t>(button->getUserData()));
        }
    }
    // A second menu removes the first; open(false) only hides.
    UI* first = menu->createRightPopMenu(
        parent, +[](void*, long long) {}, four, 1);
    UI* second = menu->createRightPopMenu(
        parent, +[](void*, long long) {}, four, 2);
    // The first menu is marked removed and hidden as soon as the second is made, before any frame
    // runs, so two menus never show together.
    EXPECT_TRUE(first->isRemove());
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(second, menu->getWindow());
    menu->open(false);
    // Hiding keeps the window as the current one, unlike a tap or a new menu, which take it away.
    EXPECT_EQ(second, menu->getWindow());
    EXPECT_FALSE(second->isVisible());
}

// What the menu's callback saw.
struct Seen {
    intptr_t kind = 0;
    long long value = 0;
    UI* windowDuring = nullptr;
    UI* opened = nullptr;
};
// Global because the menu takes a plain function pointer: its callback can't capture anything and
// has no other place to leave what it saw.
Seen g_seen;

TEST_F(Spreader, ATapRemovesTheMenuBeforeItsCallbackWhichMayOpenAnother)
{
    UI* parent = s()->getSpreaderMainWindow();
    std::vector<rightMenuButton> two = {{5, "A"}, {6, "B"}};
    // Cleared first, so the checks can't pass on values from an earlier run.
    g_seen = Seen{};
    UI* panel = rightPopMenu::Instance()->createRightPopMenu(
        parent,
        +[](void* kind, long long value) {
            g_seen.kind = reinterpret_cast<intptr_t>(kind);
            g_seen.value = value;
            // Asks for the menu's window while the callback runs, the one moment that shows
            // whether the tapped menu went before or after it.
            g_seen.windowDuring = rightPopMenu::Instance()->getWindow();
            // Opens another menu from inside the callback. If the tap's handler removed the
            // current menu after the call, it would take this new one down.
            g_seen.opened = rightPopMenu::Instance()->createRightPopMenu(
                spreaderUI::Instance()->getSpreaderMainWindow(), +[](void*, long long) {}, {{1, "Next"}}, 3);
        },
        two, 4242);
    // Presses the second button, so kind 6 has to arrive and not the 5 of the first. The value
    // 4242 belongs to the whole menu.
    OnBtnButton(dynamic_cast<UI*>(panel->getChildren()[1]), nullptr);
    EXPECT_EQ(6, g_seen.kind);
    EXPECT_EQ(4242, g_seen.value);
    EXPECT_EQ(nullptr, g_seen.windowDuring) << "gone before the callback";
    EXPECT_TRUE(panel->isRemove());
    ASSERT_NE(nullptr, g_seen.opened);
    EXPECT_EQ(g_seen.opened, rightPopMenu::Instance()->getWindow()) << "the callback's menu stays";
    EXPECT_FALSE(g_seen.opened->isRemove());
}

TEST_F(Spreader, ARowsTapHighlightsItAndPlacesTheMenuBesideIt)
{
    pk::GS2U_SpreaderInviteList list;
    list.invites = {invited(1, 1, 10), invited(2, 1, 9)};
    pk::OnGS2U_SpreaderInviteList(&list);
    UI* touch = s()->getInviteRow(2)->findUI("null1");
    // Any row's touch area leads to its player. Row 2 is the lower one here, so the test would
    // notice a handler that takes the first row.
    onClickWindow(touch, nullptr);
    EXPECT_TRUE(s()->getInviteRow(2)->findUI("ItemSelect1")->isVisible());
    UI* menu = rightPopMenu::Instance()->getWindow();
    ASSERT_NE(nullptr, menu);
    EXPECT_EQ(4u, menu->getChildrenCount());
    // The menu's x is the touch area's x plus half its width, halved as an integer, plus the
    // menu's own width. Its y is the touch area's y less the menu's height plus 20: with four
    // buttons, 284 high, that is 264 below.
    EXPECT_FLOAT_EQ(touch->getPositionX() + float(touch->getWidth() / 2) + float(menu->getWidth()),
                    menu->getPositionX());
    EXPECT_FLOAT_EQ(touch->getPositionY() - float(menu->getHeight()) + 20.f, menu->getPositionY());
    // A second tap moves the highlight: the mark of row 2 goes out as that of row 1 comes on.
    onClickWindow(s()->getInviteRow(1)->findUI("null1"), nullptr);
    EXPECT_FALSE(s()->getInviteRow(2)->findUI("ItemSelect1")->isVisible());
    EXPECT_TRUE(s()->getInviteRow(1)->findUI("ItemSelect1")->isVisible());
    // Rebuilding the list drops the highlight.
    pk::GS2U_SpreaderInsertInvite more;
    more.invite = invited(3, 0, 1);
    pk::OnGS2U_SpreaderInsertInvite(&more);
    // The marked element belonged to a row of the old list. The pointer has to be cleared with the
    // rows, or the next tap would try to hide the mark of a row that is gone.
    EXPECT_EQ(nullptr, s()->getSelectedMark());
    // A message of one player adds to the count, 2 + 1 = 3, whereas a list message sets it.
    EXPECT_EQ(3, s()->getInviteedCount());
}

}  // namespace
