// The friend screen (rows of the open list with names or remarks, offline marks and
// hearts; a row tapped twice opens the player menu with the list's buttons), the
// friend-team bonus windows, and the player menu's buttons: which ones take touches
// for a mask, and what each sends or opens.
#include "gameui/ChatTestSupport.h"

#include <algorithm>

#include "UI/MessageBoxUI.h"
#include "UI/UITree.h"
#include "app/Variant.h"
#include "gameui/friend/CFriendTeamAdditionUI.h"
#include "gameui/friend/CFriendUI.h"
#include "gameui/friend/FriendCfg.h"
#include "gameui/playermenu/CPlayerMenu.h"
#include "protocol/pk_friend.h"
#include "protocol/pk_player_hud.h"
#include "protocol/pk_player_social.h"

namespace {

// Drives the friend screen, the team bonus windows and the player menu by feeding server messages
// to their handlers, tapping or calling the buttons, and reading back window texts, visibility and
// sent messages. The friend lists and the menu are singletons, so they are reset around each case.
// Screen changes and animations take frames, which is why the cases settle or wait for a condition
// before they look. Cases that check requests empty the record of sent messages just before the
// action, so that only its own messages count.
class FriendScreen : public chattest::ChatTest {
protected:
    void SetUp() override
    {
        ChatTest::SetUp();
        // A fatal assertion in the base set-up only leaves that function, so without this check
        // the code below would run on a half-built client.
        if (HasFatalFailure())
            return;
        FriendCfg::Instance()->init();
        CFriend::Instance()->unInit();
        // The menu made by an earlier test points into windows its teardown dropped.
        CPlayerMenu::instance()->unInit();
    }
    void TearDown() override
    {
        CFriend::Instance()->unInit();
        // The menu is closed before the base teardown, while its windows still exist.
        CPlayerMenu::instance()->Close();
        ChatTest::TearDown();
    }

    // Builds an entry of list 1, the friends. Cases for other lists overwrite the field
    // afterwards, with 2 for the temporary list and 3 for the blacklist.
    static pk::FriendInfo entry(int64_t id, const std::string& name, bool online, int friendship,
                                const std::string& remark = "")
    {
        pk::FriendInfo f{};
        f.list = 1;
        f.playerId = id;
        f.name = name;
        f.level = 30;
        f.online = online ? 1 : 0;
        f.friendship = friendship;
        f.remark = remark;
        return f;
    }

    // Returns the rows in tree order, which the ordering case relies on. Without a tree the result
    // is empty, so a size assertion fails instead of a null pointer being followed. The pointers
    // belong to the tree, so take them again after the list is rebuilt.
    static std::vector<UI*> rows()
    {
        std::vector<UI*> out;
        if (UITree* tree = CFriendUI::instance()->getListTree())
            for (UITreeItem* item : tree->getAllItemList())
                out.push_back(item);
        return out;
    }
    // A missing row or element counts as not shown, so a false result doesn't prove that the
    // element exists.
    static bool shown(UI* row, const std::string& name)
    {
        UI* element = row ? row->findUI(name) : nullptr;
        return element && element->isVisible();
    }
    static std::string textOf(UI* row, const std::string& name)
    {
        UI* element = row ? row->findUI(name) : nullptr;
        // The marker keeps a missing element apart from one with empty text, which matters for the
        // offline row, whose level is expected to be "".
        return element ? element->getText() : "<none>";
    }
    // Reduces what sent() hands out to message ids, in the same order.
    std::vector<int> sentIds()
    {
        std::vector<int> out;
        for (const worldtest::Sent& s : sent())
            out.push_back(s.id);
        return out;
    }
};

TEST_F(FriendScreen, HeartsFollowTheCumulativeThresholds)
{
    // The sample table: 100, 200, 300, 400, so hearts at 100, 300, 600 and 1000.
    struct Case {
        // The percent is the value over the total needed for the next heart, rounded down, and not
        // the progress since the last heart: 100 gives 100/300, so 33, and 600 gives 600/1000, so
        // 60. With four hearts there is no next threshold and the result stays at 1.
        int value, stars, percent;
    } cases[] = {{0, 0, 0},    {50, 0, 50},  {99, 0, 99},  {100, 1, 33}, {299, 1, 99}, {300, 2, 50},
                 {599, 2, 99}, {600, 3, 60}, {999, 3, 99}, {1000, 4, 1}, {50000, 4, 1}};
    for (const Case& c : cases) {
        // Starting at -1 shows that both outputs are written, even where the expected result is 0.
        int stars = -1;
        int percent = -1;
        CFriendUI::heartsOf(c.value, stars, percent);
        EXPECT_EQ(c.stars, stars) << c.value;
        EXPECT_EQ(c.percent, percent) << c.value;
    }
}

TEST_F(FriendScreen, RowsShowOnlineFriendsFirstByFriendshipWithRemarksMarksAndHearts)
{
    pk::GS2U_LoadFriend friends;
    // The entries arrive in the reverse of the expected order, so rows shown as received would
    // fail.
    friends.entries.push_back(entry(501, "Away", false, 50));
    friends.entries.push_back(entry(502, "Bo", true, 350, "Cousin"));
    friends.entries.push_back(entry(503, "<C=red>Cy</C>", true, 1200));
    pk::OnGS2U_LoadFriend(&friends);
    CFriendUI* screen = CFriendUI::instance();
    ASSERT_NE(nullptr, screen->getMainWindow());
    screen->show(true);
    settle();
    EXPECT_TRUE(screen->isShow());
    ASSERT_EQ(EFriend_Friend, screen->getCurrentType());
    const std::vector<UI*> shownRows = rows();
    ASSERT_EQ(3u, shownRows.size());
    struct Case {
        const char* name;  // what the row's name label holds
        bool offline;
        const char* level;
        int fullHearts;
        const char* percent;  // "" where the percent is hidden
    } cases[] = {
        {"<C=red>Cy</C>", false, "30", 4, ""},
        {"Cousin", false, "30", 2, "58%"},
        {"Away", true, "", 0, "50%"},
    };
    for (size_t i = 0; i < shownRows.size(); ++i) {
        UI* row = shownRows[i];
        const Case& c = cases[i];
        const std::string shownName = textOf(row, "PlayerName");
        // Only a difference from the raw name is required here, so the exact form of the escaping
        // may change without breaking the case.
        if (i == 0)
            EXPECT_NE(c.name, shownName) << "a hostile name is escaped, not shown as a colour run";
        else
            EXPECT_EQ(c.name, shownName) << i;
        EXPECT_EQ(c.offline, shown(row, "TeamOffline1")) << i;
        EXPECT_EQ(c.level, textOf(row, "TeamLevelMate1")) << i;
        int full = 0;
        for (int k = 1; k <= 4; ++k)
            full += shown(row, "Friend_SizeNow" + std::to_string(k)) ? 1 : 0;
        EXPECT_EQ(c.fullHearts, full) << i;
        // A hidden label may still hold text, so the row with "" isn't compared here; its
        // visibility is checked after the loop.
        if (*c.percent) {
            EXPECT_EQ(c.percent, textOf(row, "percent")) << i;
        }
    }
    EXPECT_FALSE(shown(shownRows[0], "percent")) << "four hearts hide the percent";
    screen->show(false);
}

TEST_F(FriendScreen, ARowTappedTwiceOpensThePlayerMenuWithTheListsButtons)
{
    pk::GS2U_LoadFriend friends;
    friends.entries.push_back(entry(601, "Dee", true, 10));
    pk::OnGS2U_LoadFriend(&friends);
    pk::GS2U_LoadBlack black;
    pk::FriendInfo blocked = entry(602, "Eve", true, 0);
    blocked.list = 3;
    black.entries.push_back(blocked);
    pk::OnGS2U_LoadBlack(&black);

    CFriendUI* screen = CFriendUI::instance();
    screen->show(true);
    settle();
    struct Case {
        EFriend_Type tab;
        int64_t id;
        // The mask depends on the open list: friends get everything named here but no add button,
        // while a blocked player can only be deleted or added. Buttons left out must be disabled.
        std::vector<int> enabled;
    } cases[] = {
        {EFriend_Friend,
         601,
         {CPlayerMenu::kView, CPlayerMenu::kPrivateChat, CPlayerMenu::kTrade, CPlayerMenu::kTeam, CPlayerMenu::kBless,
          CPlayerMenu::kFlowers, CPlayerMenu::kConsale, CPlayerMenu::kMail, CPlayerMenu::kDeleteFriend,
          CPlayerMenu::kBlackList, CPlayerMenu::kRemark}},
        {EFriend_Black, 602, {CPlayerMenu::kDeleteFriend, CPlayerMenu::kAddFriend}},
    };
    CPlayerMenu* menu = CPlayerMenu::instance();
    ASSERT_NE(nullptr, menu->getRoot());
    for (const Case& c : cases) {
        // Switching the list changes the rows, so they are fetched again for each tab.
        screen->UpdateBtnClick(c.tab);
        const std::vector<UI*> shownRows = rows();
        ASSERT_EQ(1u, shownRows.size()) << c.tab;
        // OnListBtnClick is called directly, without a touch, so the selection a tap would make
        // has to be set by hand first.
        screen->getListTree()->setSelect(static_cast<UITreeItem*>(shownRows[0]));
        screen->OnListBtnClick();
        EXPECT_FALSE(menu->getRoot()->isVisible()) << "one tap only selects the row";
        EXPECT_EQ(c.id, screen->getLastTappedId());
        screen->OnListBtnClick();
        settle();
        EXPECT_TRUE(menu->getRoot()->isVisible()) << c.tab;
        EXPECT_EQ(c.id, menu->getPlayerID());
        // Going through every button index catches one that is wrongly enabled as well as one that
        // is missing.
        for (int b = 0; b < CPlayerMenu::kButtons; ++b) {
            const bool want = std::find(c.enabled.begin(), c.enabled.end(), b) != c.enabled.end();
            EXPECT_EQ(want, menu->isEnabled(b)) << "list " << c.tab << " button " << b;
        }
        // Closes the menu and forgets the tapped id. The next pass needs both, because it expects
        // a hidden menu after its first tap.
        screen->ClearMenuUI();
        settle();
        EXPECT_EQ(0, screen->getLastTappedId());
    }
    screen->show(false);
}

// The temporary list drops a deleted player at once and nothing redraws the
// rows: a later tap on that player's row finds no entry and opens nothing.
TEST_F(FriendScreen, ATemporaryRowTappedAfterItsPlayerWasDeletedOpensNothing)
{
    pk::GS2U_LoadTemp temp;
    pk::FriendInfo met = entry(701, "Ivo", true, 0);
    met.list = 2;
    temp.entries.push_back(met);
    pk::OnGS2U_LoadTemp(&temp);

    // The friend screen from the main menu, opened from the hero's portrait.
    tapOn(part("PlayerHead.ui", "HeroIcon"));
    // Waiting for the window to come to rest matters because the next tap aims at an item inside
    // it, which would still be moving.
    ASSERT_TRUE(frameUntil([&] { return hud()->getMainMenuIsShow() && atRest(window("MenuUI1.ui")); }));
    UI* menuList = part("MenuUI1.ui", "FrameType21");
    ASSERT_NE(nullptr, menuList);
    // The item with tag 14 opens the friend screen, which the wait below depends on.
    tapOn(dynamic_cast<UI*>(menuList->getChildByTag(14)));
    CFriendUI* screen = CFriendUI::instance();
    ASSERT_TRUE(frameUntil([&] { return atRest(screen->getMainWindow()); }));
    tapOn(screen->getMainWindow()->findUI("FriendTemp"));
    // The tab and its row are awaited together, since rows()[0] needs a filled list.
    ASSERT_TRUE(frameUntil([&] { return screen->getCurrentType() == EFriend_Temp && rows().size() == 1; }));
    UI* row = rows()[0];

    // Tapped twice, the row opens the player menu; its delete button asks, and yes deletes.
    CPlayerMenu* menu = CPlayerMenu::instance();
    tapOn(row);
    tapOn(row);
    ASSERT_TRUE(frameUntil([&] { return atRest(menu->getRoot()); }));
    ASSERT_EQ(701, menu->getPlayerID());
    // Boxes may already be open, so the new one is recognised by the count growing by one and is
    // then taken from the back.
    const size_t boxes = MessageBoxUI::getBoxes().size();
    // Empties the record, so that the later check for no request covers the deletion alone.
    sent();
    tapOn(menu->getButton(CPlayerMenu::kDeleteFriend));
    ASSERT_TRUE(frameUntil([&] { return MessageBoxUI::getBoxes().size() == boxes + 1; }));
    UI* box = MessageBoxUI::getBoxes().back()->getWindow();
    ASSERT_TRUE(frameUntil([&] { return atRest(box); }));
    tapOn(box->findUI("YES"));
    // Yes has two effects, the entry leaving the list and the menu closing, and both must be
    // complete before the stale row is tapped.
    ASSERT_TRUE(frameUntil(
        [&] { return CFriend::Instance()->GetVecData(EFriend_Temp).empty() && !menu->getRoot()->isVisible(); }));
    ASSERT_EQ(1u, rows().size()) << "nothing redraws the temporary list";
    EXPECT_TRUE(sentIds().empty()) << "a temporary entry goes without a request";

    // The row of the deleted player, tapped again and again (each tap's
    // callback runs in the frame after it).
    tapOn(row);
    tapOn(row);
    EXPECT_FALSE(menu->getRoot()->isVisible()) << "no player behind the row";
    screen->show(false);
}

TEST_F(FriendScreen, TheTeamBonusWritesItsValueAndItsTipsOpenAndClose)
{
    CFriendTeamAdditionUI* bonus = CFriendTeamAdditionUI::instance();
    bonus->init();
    UI* button = bonus->getButtonWindow();
    UI* tips = bonus->getTipsWindow();
    ASSERT_NE(nullptr, button);
    ASSERT_NE(nullptr, tips);
    bonus->showUI(true);
    // The tips are opened first so that the next update has something to close.
    bonus->showTipsUI(true);
    for (const int value : {0, 7, 125}) {
        bonus->updateUI(value);
        EXPECT_FALSE(tips->isVisible()) << "a new value closes the tips";
        EXPECT_EQ(std::to_string(value), textOf(button, "buffLevel"));
        EXPECT_EQ(std::to_string(value), textOf(tips, "intimate"));
        // All three bonus lines show the same number as the level, with a percent sign: 7 gives
        // "7%" in each.
        for (const char* add : {"Add1", "Add2", "Add3"})
            EXPECT_EQ(std::to_string(value) + "%", textOf(tips, add)) << add;
    }
    frame();
    tapOn(button->findUI("friendTeamAdditionBtn"));
    EXPECT_TRUE(tips->isVisible()) << "the bonus button opens the tips";
    tapOn(tips->findUI("TipsClose1"));
    EXPECT_FALSE(tips->isVisible());
    bonus->showUI(false);
    EXPECT_FALSE(button->isVisible());
}

TEST_F(FriendScreen, PlayerMenuButtonsSendOrOpenAndCloseTheMenu)
{
    CPlayerMenu* menu = CPlayerMenu::instance();
    ASSERT_NE(nullptr, menu->getRoot());
    // The label shows the allowance less the blessings already used, which variable 23 counts: 5 -
    // 2 leaves the 3 in "Bless(3)".
    CFriend::Instance()->setBlessCnt(5);
    Variant::instance().setPlayerVariant(23, 2);
    struct Case {
        int button;
        int sentId;  // 0: nothing to the server
        bool closes;
    } cases[] = {
        {CPlayerMenu::kView, pk::MSG_RequestLookPlayer, true},
        {CPlayerMenu::kBless, pk::MSG_U2GS_StartFriendBless, true},
        {CPlayerMenu::kAddFriend, pk::MSG_U2GS_AddFriend, true},
        {CPlayerMenu::kPrivateChat, 0, true},
    };
    for (const Case& c : cases) {
        // Bit n of the mask enables button n, and 0xFFF sets the lowest twelve. The menu is opened
        // anew for each case because the click before has closed it.
        menu->Open(777, "Fay", 0xFFF);
        settle();
        ASSERT_TRUE(menu->getRoot()->isVisible()) << c.button;
        EXPECT_EQ("Bless(3)", menu->getButton(CPlayerMenu::kBless)->getText()) << "blessings left";
        // Drops whatever opening the menu may have sent, leaving only the click's messages to be
        // searched.
        sent();
        menu->OnBtnChick(c.button);
        settle();
        const std::vector<int> ids = sentIds();
        if (c.sentId) {
            // Looks for the id among the messages instead of comparing the whole list, so
            // unrelated traffic during the settling frames does no harm.
            EXPECT_NE(ids.end(), std::find(ids.begin(), ids.end(), c.sentId)) << c.button;
        }
        EXPECT_EQ(!c.closes, menu->getRoot()->isVisible()) << c.button;
    }
    // These two checks read what the last case, the private chat button, left behind, so that case
    // has to stay at the end of the table.
    EXPECT_EQ("Fay", chat()->getPrivateTarget()) << "a private talk aimed at the player";
    EXPECT_EQ(CHAT_CHANNEL_PRIVATE, chat()->getEditChannel());
    talk()->show(false);

    // The team button on the hero himself only tips and keeps the menu.
    menu->Open(hero->getActorID(), hero->GetName(), 0xFFF);
    settle();
    // Old tips are cleared so that t848 can only come from the click that follows.
    clearTips();
    menu->OnBtnChick(CPlayerMenu::kTeam);
    settle();
    EXPECT_TRUE(menu->getRoot()->isVisible());
    EXPECT_TRUE(tipped("t848"));

    // A mask without the bless bit greys it and drops the count; a hostile name is escaped.
    menu->Open(778, "<C=red>Gus</C>", 1 << CPlayerMenu::kView);
    EXPECT_TRUE(menu->isEnabled(CPlayerMenu::kView));
    EXPECT_FALSE(menu->isEnabled(CPlayerMenu::kBless));
    EXPECT_EQ("Bless", menu->getButton(CPlayerMenu::kBless)->getText());
    UI* name = menu->getRoot()->findUI("name");
    ASSERT_NE(nullptr, name);
    EXPECT_NE("<C=red>Gus</C>", name->getText());
    menu->Close();
    // This fixture's own TearDown doesn't touch variable 23, so it is put back here, or later
    // cases would start with two blessings used.
    Variant::instance().setPlayerVariant(23, 0);
    CFriend::Instance()->setBlessCnt(0);
}

// The private talk's query of its partner: an answer of id 0 (not online)
// shows tip 73 and changes nothing else, so the wish for the menu stays; the
// next answer with an id opens the menu on it and ends the wish.
TEST_F(FriendScreen, ThePrivateTalksPlayerQueryOpensTheMenuOnlyOnAPlayerOnline)
{
    CPlayerMenu* menu = CPlayerMenu::instance();
    ASSERT_NE(nullptr, menu->getRoot());
    // The id 0 means that only the partner's name is known, which is why the menu can't open
    // before the server has been asked.
    talk()->setCurrentTarget("Ann", 0);
    sent();
    // Sends the query and records the wish for the menu, which getShowPlayerMenu reports.
    talk()->checkPlayerInfo();
    frame();
    const std::vector<int> ids = sentIds();
    EXPECT_EQ(1, std::count(ids.begin(), ids.end(), int(pk::MSG_U2GS_getOnlinePlayerID)));
    EXPECT_TRUE(talk()->getShowPlayerMenu());

    clearTips();
    pk::GS2U_returnPlayerID offline{};
    offline.playerId = 0;
    offline.name = "Ann";
    pk::OnGS2U_returnPlayerID(&offline);
    EXPECT_TRUE(tipped("t73"));
    EXPECT_TRUE(talk()->getShowPlayerMenu()) << "the answer of id 0 changes nothing else";
    // The menu must not be on this id yet, or the same check after the online answer would prove
    // nothing.
    EXPECT_NE(0x0A11, menu->getPlayerID());

    pk::GS2U_returnPlayerID online{};
    online.playerId = 0x0A11;
    online.name = "Ann";
    pk::OnGS2U_returnPlayerID(&online);
    EXPECT_FALSE(talk()->getShowPlayerMenu());
    EXPECT_EQ(0x0A11, menu->getPlayerID());
    // The menu may need several frames to appear. The loop ends as soon as it does and gives up
    // after 600, leaving the expectation below to report the failure.
    for (int i = 0; i < 600 && !menu->getRoot()->isVisible(); ++i)
        frame();
    EXPECT_TRUE(menu->getRoot()->isVisible());

    // Without the wish an answer opens nothing.
    menu->Close();
    // A different id is used so that a menu wrongly opened by this answer would show up in
    // getPlayerID. Closing keeps the old id, so 0x0A11 is still there to compare with.
    online.playerId = 0x0B22;
    pk::OnGS2U_returnPlayerID(&online);
    EXPECT_EQ(0x0A11, menu->getPlayerID());
}

}  // namespace
