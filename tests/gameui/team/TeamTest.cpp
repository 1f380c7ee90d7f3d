// The team model, its messages and the team screen over the sample world: the
// member records, refreshes only on change, the result codes' tips, the answer to
// an invitation, the team pane's rows with their HP bars and buttons, the list
// pane's pages and the automatic-answer switch.
#include <cstring>
#include <tuple>
#include <vector>

#include "gameui/HudTestSupport.h"

#include "UI/MessageTips.h"
#include "UI/UIScrollView.h"
#include "UI/UIText.h"
#include "gameui/friend/CFriend.h"
#include "gameui/main/CIconRemindPage.h"
#include "gameui/setting/CSystemSetUI.h"
#include "gameui/team/CTeam_logicCfg.h"
#include "gameui/team/TeamUI.h"
#include "protocol/pk_friend.h"
#include "protocol/pk_player_activities.h"
#include "protocol/pk_team.h"

namespace {

using hudtest::HudTest;

// The player id the hero enters the world with. A member record with this id is the hero's own, so
// the tests pass it as leader id or member id to put the hero in the team.
constexpr long long kHero = 77;

// Builds a member record as the server would send it. The value initialisation leaves fields not
// set here, such as camp and sex, at zero, so a test sets them afterwards when it needs them. Mind
// the argument order, HP before level: info(5, "Ann", 50, 33, 0) is an offline member with 50
// percent HP at level 33.
pk::teamMemberInfo info(long long id, const char* name, int hp = 100, int level = 10, int online = 1)
{
    pk::teamMemberInfo m{};
    m.playerId = id;
    m.name = name;
    m.level = static_cast<int16_t>(level);
    m.x = 400;
    m.y = 320;
    m.mapId = 1;
    m.online = static_cast<int8_t>(online);
    m.hpPercent = static_cast<int8_t>(hp);
    return m;
}

// Feeds protocol structs straight into their handlers, then reads the result from the team model,
// the tips and the screen. Those are singletons that outlive a test, so both SetUp and TearDown
// reset the team and the tips.
class Team : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        // Drops a team left by an earlier test before the hero enters, so that the entry starts
        // without one.
        CTeam_logicCfg::Instance()->Uninitialize();
        hero = enterAsHero(kHero);
        ASSERT_NE(nullptr, hero);
        changeMap(1, 560, 400);
        frame();
        // Comes last, so tips raised while entering the world or changing the map do not count in
        // tipCount() or lastTip().
        MessageTips::instance()->unInit();
    }
    void TearDown() override
    {
        // The screen is closed before the team is emptied and the base fixture takes the world
        // down. The check covers tests in which the screen has no root.
        if (TeamUI::Instance()->getRoot())
            TeamUI::Instance()->show(false);
        CTeam_logicCfg::Instance()->Uninitialize();
        MessageTips::instance()->unInit();
        HudTest::TearDown();
    }
    static CTeam_logicCfg* team() { return CTeam_logicCfg::Instance(); }
    // Replaces the team through the handler of the full team message, with the fixed team id 9
    // that the tests compare against. The leader id is not checked against the members here, which
    // lets a test name a leader who is not listed, such as 42.
    static void teamOf(long long leader, std::vector<pk::teamMemberInfo> members)
    {
        pk::teamInfo t;
        t.teamId = 9;
        t.leaderId = leader;
        t.members = std::move(members);
        pk::OnteamInfo(&t);
    }
    // The newest floating tip's text, shown or waiting; "" without one.
    static std::string lastTip()
    {
        MessageTips* tips = MessageTips::instance();
        // Waiting tips are looked at first because they are newer than those already shown; the
        // last of the queue is the newest.
        if (!tips->getPendingTips().empty())
            return tips->getPendingTips().back().text;
        const auto& shown = tips->getShownTips();
        std::string t = shown.empty() || !shown.back().label ? std::string() : shown.back().label->getText();
        // A shown tip is wrapped in its colour's markup.
        const size_t open = t.find('>');
        // Keeps what lies between the opening tag and a closing tag of four characters. With a
        // five-character opening tag, "t647" makes 13 characters and open is 4, so the length is
        // 13 - 4 - 5 = 4. The size check keeps the unsigned subtraction from wrapping on a short
        // text.
        if (t.rfind("<C=", 0) == 0 && open != std::string::npos && t.size() >= open + 5)
            t = t.substr(open + 1, t.size() - open - 5);
        return t;
    }
    // Counts shown and waiting tips together, so a test need not know whether a tip has already
    // left the queue.
    static size_t tipCount()
    {
        return MessageTips::instance()->getShownTips().size() + MessageTips::instance()->getPendingTips().size();
    }
    // Reads the element itself when it is a label, otherwise the label it carries. A null element
    // and one without a label both give "", the same as an empty text.
    static std::string textOf(UI* element)
    {
        if (auto* label = dynamic_cast<UIText*>(element))
            return label->getText();
        return element && element->getLabel() ? element->getLabel()->getText() : std::string();
    }
    // The rows of a pane in the order they were added.
    static std::vector<UI*> rows(UIScrollView* pane)
    {
        // A child counts as a row when it is a UI with a "Button" inside, which leaves out other
        // nodes of the pane. The pointers still belong to the pane, so fetch them again after a
        // message that may redraw it. A null pane gives no rows.
        std::vector<UI*> out;
        if (pane) {
            for (eng::Node* n : pane->getChildren())
                if (UI* ui = dynamic_cast<UI*>(n); ui && ui->findUI("Button"))
                    out.push_back(ui);
        }
        return out;
    }
    // Runs a frame first so that queued requests go out, then takes the ids in sending order.
    // Taking them also clears the record, so the next call reports just what was sent since.
    std::vector<int> sentIds()
    {
        frame();
        std::vector<int> out;
        for (const worldtest::Sent& s : sent())
            out.push_back(s.id);
        return out;
    }
    // Opens the screen and lets its slide-in end.
    void openScreen()
    {
        TeamUI::Instance()->show(true);
        for (int i = 0; i < 60; ++i)
            frame();
    }
    CHero* hero = nullptr;
};

// Follows one record through the full team message, the short update, a repeated add and a change
// of leader. The pointer m is read again after the update and the add, so the test also relies on
// the record staying where it is in the list.
TEST_F(Team, MemberRecordsComeFromTheTeamMessage)
{
    pk::teamMemberInfo far = info(5, "Far");
    // As a signed byte 200 is stored as -56; the model has to read it back unsigned, -56 + 256 =
    // 200.
    far.mapId = static_cast<int8_t>(200);  // a map id above 127 in its byte
    far.camp = 1;
    far.sex = 1;
    teamOf(5, {info(kHero, "Hero"), far});
    EXPECT_EQ(9, team()->GetTeamID());
    ASSERT_EQ(2u, team()->getMemberDatas().size());
    const TeamMemberData* m = team()->getMemberDataByPlayerID(5);
    ASSERT_NE(nullptr, m);
    EXPECT_EQ(200, m->mapId) << "the byte reads 0 to 255";
    EXPECT_TRUE(m->builtAsLeader);
    EXPECT_FALSE(team()->getMemberDataByPlayerID(kHero)->builtAsLeader);
    EXPECT_EQ(1, m->camp);
    EXPECT_EQ(400, m->posX);
    EXPECT_TRUE(team()->isMemberTeamLeader(5));
    EXPECT_FALSE(team()->isHeroTeamLeader());
    // The update's int32 takes over.
    pk::updateTeamMemberInfo update;
    // The values are player id, level, x, y, map id, online and HP percent. Map 300 does not fit
    // in a byte, so it shows that the update's wider field is taken whole.
    update.members.push_back(pk::shortTeamMemberInfo{5, 12, 40, 50, 300, 1, 80});
    pk::OnupdateTeamMemberInfo(&update);
    EXPECT_EQ(300, m->mapId);
    EXPECT_EQ(12, m->level);
    // A new member of a known id replaces the record in place.
    pk::addTeamMember add;
    add.member = info(5, "Far2", 50);
    pk::OnaddTeamMember(&add);
    ASSERT_EQ(2u, team()->getMemberDatas().size());
    // Index 1 is the place the old record had: the new one neither moves to the end nor adds a
    // third member.
    EXPECT_EQ("Far2", team()->getMemberDatas()[1].name);
    // The leadership follows the leader id alone.
    pk::teamChangeLeader change{};
    change.leaderId = kHero;
    pk::OnteamChangeLeader(&change);
    EXPECT_TRUE(team()->isHeroTeamLeader());
    EXPECT_TRUE(m->builtAsLeader) << "kept as built";
    // An empty member list still sets the team.
    teamOf(3, {});
    // The list is empty now, so m must not be used from here on.
    EXPECT_EQ(9, team()->GetTeamID());
    EXPECT_EQ(3, team()->getLeaderId());
    EXPECT_TRUE(team()->getMemberDatas().empty());
}

// Sends each removal or update first for an id outside the team, which must change nothing, then
// for a real member, and at last for the hero, whose removal clears the whole team.
TEST_F(Team, MessagesForNonMembersAreDroppedAndTheHerosExitEmptiesTheTeam)
{
    teamOf(kHero, {info(kHero, "Hero"), info(5, "Ann"), info(6, "Bo")});
    pk::updateTeamMemberInfo update;
    // Nobody in the team has the id 999; the update must not create a record for it.
    update.members.push_back(pk::shortTeamMemberInfo{999, 12, 40, 50, 1, 1, 80});
    pk::OnupdateTeamMemberInfo(&update);
    pk::teamPlayerOffline offline{};
    offline.playerId = 999;
    pk::OnteamPlayerOffline(&offline);
    pk::teamPlayerQuit quit{};
    quit.playerId = 999;
    pk::OnteamPlayerQuit(&quit);
    EXPECT_EQ(3u, team()->getMemberDatas().size());
    EXPECT_FALSE(team()->isPlayerInTeam(999));

    offline.playerId = 6;
    pk::OnteamPlayerOffline(&offline);
    // Going offline changes the record's flag but keeps the member; the kick that follows is what
    // removes it.
    EXPECT_FALSE(team()->getMemberDataByPlayerID(6)->online);
    pk::teamPlayerKickOut kick{};
    kick.playerId = 6;
    pk::OnteamPlayerKickOut(&kick);
    EXPECT_EQ(2u, team()->getMemberDatas().size());
    EXPECT_EQ(0u, tipCount()) << "another member's removal shows no tip";
    kick.playerId = kHero;
    pk::OnteamPlayerKickOut(&kick);
    EXPECT_FALSE(team()->ChickMySelfInTeam());
    EXPECT_EQ(0, team()->getLeaderId());
    EXPECT_TRUE(team()->getMemberDatas().empty());
    // The sample texts read "t" followed by their id, so this is text 1276.
    EXPECT_EQ("t1276", lastTip());

    // The kick has emptied the team, so a new one is built for the disbanding message to clear.
    teamOf(5, {info(kHero, "Hero"), info(5, "Ann")});
    pk::teamDisbanded disbanded{};
    pk::OnteamDisbanded(&disbanded);
    EXPECT_EQ(0, team()->GetTeamID());
}

// Detects a redraw by a marker: a text written into the row by hand survives while the row is left
// alone and is replaced by the member's name once it is drawn again.
TEST_F(Team, AnUnchangedUpdateRedrawsNothingAndOneChangeRedrawsOnce)
{
    teamOf(kHero, {info(kHero, "Hero"), info(5, "Ann", 80)});
    openScreen();
    std::vector<UI*> shown = rows(TeamUI::Instance()->getTeamList());
    ASSERT_EQ(2u, shown.size());
    UI* name = shown[1]->findUI("PlayerName");
    name->setText("marked");
    pk::updateTeamMemberInfo same;
    // Repeats what the record already holds: level 10, position 400, 320, map 1, online, 80
    // percent HP. If the defaults of info() change, these values must follow, or the message is no
    // longer an unchanged one.
    same.members.push_back(pk::shortTeamMemberInfo{5, 10, 400, 320, 1, 1, 80});
    pk::OnupdateTeamMemberInfo(&same);
    EXPECT_EQ("marked", textOf(rows(TeamUI::Instance()->getTeamList())[1]->findUI("PlayerName")));
    pk::updateTeamMemberInfo hurt = same;
    // HP is the one field that differs, so this change alone has to bring the name back.
    hurt.members[0].hpPercent = 40;
    pk::OnupdateTeamMemberInfo(&hurt);
    EXPECT_EQ("Ann", textOf(rows(TeamUI::Instance()->getTeamList())[1]->findUI("PlayerName")));
    EXPECT_EQ(40, team()->getMemberDataByPlayerID(5)->hpPercent);
}

TEST_F(Team, ResultCodesShowTheirTips)
{
    // Pairs of result code and text id, where 0 means that no tip appears. Besides 0 and 1, the
    // codes -11 and -18 are silent too.
    const std::pair<int, int> cases[] = {{-1, 640},   {-2, 641},   {-3, 642},   {-4, 643},   {-5, 644},
                                         {-6, 645},   {-7, 646},   {-8, 647},   {-9, 648},   {-10, 665},
                                         {-11, 0},    {-12, 1093}, {-13, 1094}, {-14, 1251}, {-15, 1252},
                                         {-16, 1367}, {-17, 1368}, {-18, 0},    {0, 0},      {1, 0}};
    for (const auto& [code, textId] : cases) {
        // Clears the tips in each round, so the count and the text belong to this code alone.
        MessageTips::instance()->unInit();
        pk::teamOPResult r{};
        r.result = code;
        pk::OnteamOPResult(&r);
        if (textId == 0) {
            EXPECT_EQ(0u, tipCount()) << code;
        } else {
            EXPECT_EQ(1u, tipCount()) << code;
            EXPECT_EQ("t" + std::to_string(textId), lastTip()) << code;
        }
    }
    EXPECT_FALSE(team()->ChickMySelfInTeam()) << "the state is not touched";
}

// Checks the order of precedence: a switch that is off refuses whatever the automatic answer says,
// the black list refuses even when the automatic answer is on, and only then does the automatic
// answer choose between accepting and asking.
TEST_F(Team, TheInvitationDecision)
{
    struct Case {
        bool teamSwitch, black, autoAnswer;
        TeamInviteAnswer answer;
    };
    const Case cases[] = {
        {false, false, true, TeamInviteAnswer::Refuse}, {false, false, false, TeamInviteAnswer::Refuse},
        {true, true, true, TeamInviteAnswer::Refuse},   {true, true, false, TeamInviteAnswer::Refuse},
        {true, false, true, TeamInviteAnswer::Accept},  {true, false, false, TeamInviteAnswer::Ask},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.answer, CTeam_logicCfg::decideInvitation(c.teamSwitch, c.black, c.autoAnswer))
            << c.teamSwitch << c.black << c.autoAnswer;
}

// Runs three requests from the same player, to found a team, to join theirs and to join the
// hero's, through each setting. An immediate answer shows as three sent messages, a question as
// three icons and no message.
TEST_F(Team, InvitationsAreAnsweredAtOnceOrThroughAnIcon)
{
    connect();
    // Discards what connecting has sent, so later reads hold only the messages of the test.
    sent();
    CIconRemindPage* icons = CIconRemindPage::instance();
    struct Case {
        const char* what;
        bool teamSwitch;
        bool autoAnswer;
        bool black;
        int answer;  // -1: an icon asks
    };
    const Case cases[] = {{"switch off", false, true, false, 0},
                          {"automatic answer", true, true, false, 1},
                          {"asked", true, false, false, -1},
                          {"black-listed asker", true, true, true, 0}};
    for (const Case& c : cases) {
        // The "asked" case leaves its icons standing; without this they would still be there when
        // the next case expects none.
        icons->delIconbyType(Icon_TeamInviteCreate);
        icons->delIconbyType(Icon_TeamInviteJoin);
        icons->delIconbyType(Icon_TeamJoinYour);
        CSystemSetUI::instance()->setSetValueByIndex(eFunction_TeamInvite, c.teamSwitch ? 1 : 0);
        // Two separate flags: this one answers invitations, the next one requests to join the
        // hero's team.
        team()->SetPlayerInviteState(c.autoAnswer);
        team()->SetLeaderReqseJoinState(c.autoAnswer);
        // The block stays in the friend data once loaded, so the black-listed case comes last and
        // the entry is removed after the loop.
        if (c.black) {
            pk::GS2U_LoadBlack black;
            pk::FriendInfo entry{};
            // List 3 is the black list, as the IsBlack check below confirms.
            entry.list = 3;
            entry.playerId = 2005;
            entry.name = "Mate";
            black.entries.push_back(entry);
            pk::OnGS2U_LoadBlack(&black);
            ASSERT_TRUE(CFriend::Instance()->IsBlack(2005));
        }
        pk::beenInviteCreateTeam create;
        create.playerId = 2005;
        create.name = "Mate";
        pk::OnbeenInviteCreateTeam(&create);
        pk::beenInviteJoinTeam join;
        join.playerId = 2005;
        join.name = "Mate";
        pk::OnbeenInviteJoinTeam(&join);
        pk::queryApplyJoinTeam apply;
        apply.playerId = 2005;
        apply.name = "Mate";
        pk::OnqueryApplyJoinTeam(&apply);
        frame();
        std::vector<worldtest::Sent> out;
        // Other messages may go out in the same frame, so just the three kinds of answer are kept.
        for (const worldtest::Sent& s : sent()) {
            if (s.id == pk::MSG_ackInviteCreateTeam || s.id == pk::MSG_ackInviteJointTeam ||
                s.id == pk::MSG_ackQueryApplyJoinTeam)
                out.push_back(s);
        }
        if (c.answer < 0) {
            EXPECT_TRUE(out.empty()) << c.what;
            EXPECT_TRUE(icons->isHaveIcon(Icon_TeamInviteCreate)) << c.what;
            EXPECT_TRUE(icons->isHaveIcon(Icon_TeamInviteJoin)) << c.what;
            EXPECT_TRUE(icons->isHaveIcon(Icon_TeamJoinYour)) << c.what;
            continue;
        }
        std::vector<int> ids;
        for (const worldtest::Sent& s : out) {
            ids.push_back(s.id);
            // The body starts with the asker's id in eight bytes, and the answer is the byte after
            // it, at offset 8: 1 accepts, 0 refuses.
            EXPECT_EQ(2005, s.field<int64_t>(0)) << c.what;
            EXPECT_EQ(c.answer, s.field<int8_t>(8)) << c.what;
        }
        // The answers must come in the order in which the three requests were handled.
        EXPECT_EQ(
            (std::vector<int>{pk::MSG_ackInviteCreateTeam, pk::MSG_ackInviteJointTeam, pk::MSG_ackQueryApplyJoinTeam}),
            ids)
            << c.what;
        EXPECT_FALSE(icons->isHaveIcon(Icon_TeamInviteCreate)) << c.what;
    }
    // Takes the player off the black list, turns the invitation switch on and removes the icons,
    // since these singletons carry their state into later tests.
    pk::GS2U_DeteFriendBack unblock{};
    unblock.list = 3;
    unblock.playerId = 2005;
    pk::OnGS2U_DeteFriendBack(&unblock);
    CSystemSetUI::instance()->setSetValueByIndex(eFunction_TeamInvite, 1);
    icons->delIconbyType(Icon_TeamInviteCreate);
    icons->delIconbyType(Icon_TeamInviteJoin);
    icons->delIconbyType(Icon_TeamJoinYour);
}

// One call has three outcomes: without a team it asks to found one, as leader it sends an
// invitation, and as an ordinary member it sends nothing and shows a tip.
TEST_F(Team, TeamingUpWithAPlayerDependsOnTheHerosPlace)
{
    connect();
    sent();
    team()->inviteCreateJoinTeam(5);
    EXPECT_EQ(std::vector<int>{pk::MSG_inviteCreateTeam}, sentIds()) << "no team: found one";
    teamOf(kHero, {info(kHero, "Hero"), info(5, "Ann")});
    team()->inviteCreateJoinTeam(6);
    EXPECT_EQ(std::vector<int>{pk::MSG_inviteJoinTeam}, sentIds()) << "the leader invites";
    teamOf(5, {info(kHero, "Hero"), info(5, "Ann")});
    team()->inviteCreateJoinTeam(6);
    EXPECT_TRUE(sentIds().empty()) << "a member who does not lead";
    // The same text that result code -8 shows, here raised without asking the server.
    EXPECT_EQ("t647", lastTip());
}

// Sends the members in one fixed order with different leaders and checks that the leader's row
// moves to the top while the others keep the order of the message.
TEST_F(Team, TheTeamPaneListsTheLeaderFirstWithItsButtons)
{
    openScreen();
    UIScrollView* pane = TeamUI::Instance()->getTeamList();
    ASSERT_NE(nullptr, pane);
    const float h = float(pane->getHeight());
    struct Case {
        const char* what;
        long long leader;
        std::vector<long long> order;
        std::vector<std::string> buttons;  // "" hidden
    };
    // The hero's own row has the button t96 in each case, and the other rows have t95 only while
    // the hero leads. Leader 42 is not among the members, so the order stays as sent and no row
    // bears the leader's mark.
    const Case cases[] = {
        {"the hero leads", kHero, {kHero, 5, 6}, {"t96", "t95", "t95"}},
        {"Ann leads", 5, {5, kHero, 6}, {"", "t96", ""}},
        {"no member leads", 42, {kHero, 5, 6}, {"t96", "", ""}},
    };
    for (const Case& c : cases) {
        teamOf(c.leader, {info(kHero, "Hero"), info(5, "Ann"), info(6, "Bo")});
        const std::vector<UI*> shown = rows(pane);
        ASSERT_EQ(3u, shown.size()) << c.what;
        for (size_t i = 0; i < 3; ++i) {
            // The first row sits 115 below the pane's top and each further one 105 lower: h - 115,
            // h - 220, h - 325.
            EXPECT_FLOAT_EQ(h - 115.f - 105.f * float(i), shown[i]->getPositionY()) << c.what << i;
            EXPECT_FLOAT_EQ(10.f, shown[i]->getPositionX());
            // The row's frame carries the player id, which tells whose row it is without relying
            // on the name.
            EXPECT_EQ(c.order[i], shown[i]->findUI("chickframe")->getParam64()) << c.what << i;
            EXPECT_EQ(c.order[i] == c.leader, shown[i]->findUI("TeamLeaderN")->isVisible()) << c.what << i;
            UI* button = shown[i]->findUI("Button");
            EXPECT_EQ(!c.buttons[i].empty(), button->isVisible()) << c.what << i;
            if (!c.buttons[i].empty()) {
                EXPECT_EQ(c.buttons[i], textOf(button)) << c.what << i;
            }
        }
    }
    // A touch on the hero's own row opens no menu; on another member's it does.
    teamOf(kHero, {info(kHero, "Hero"), info(5, "Ann")});
    TeamUI::Instance()->OpenTeamMenu(kHero);
    EXPECT_FALSE(TeamUI::Instance()->getMenuRoot()->isVisible());
    TeamUI::Instance()->OpenTeamMenu(5);
    frame();
    EXPECT_TRUE(TeamUI::Instance()->getMenuRoot()->isVisible());
    EXPECT_EQ(5, TeamUI::Instance()->getMenuPlayerId());
    TeamUI::Instance()->CloseTeamMenu();
}

// Checks the bar's width and visibility around the point where it disappears, then what a row
// shows for a member who is offline.
TEST_F(Team, HpBarWidthsAndTheOfflineMark)
{
    struct Case {
        int hp;
        int width;
        bool shown;
    };
    // A full bar is 222 wide, and fractions are cut off: 9 percent gives 19.98, so 19, and 50
    // percent gives 111. The bar is hidden at 9 percent and shown from 10, although its width is
    // set in both cases.
    const Case cases[] = {{8, 17, false},  {9, 19, false},   {10, 22, true},
                          {50, 111, true}, {100, 222, true}, {0, 0, false}};
    openScreen();
    for (const Case& c : cases) {
        EXPECT_EQ(c.width, TeamUI::hpBarWidth(c.hp)) << c.hp;
        teamOf(kHero, {info(kHero, "Hero"), info(5, "Ann", c.hp)});
        UI* bar = rows(TeamUI::Instance()->getTeamList())[1]->findUI("TeamHpInfo");
        EXPECT_EQ(c.width, bar->getWidth()) << c.hp;
        EXPECT_EQ(c.shown, bar->isVisible()) << c.hp;
    }
    // The level is 33 in both messages and just the online flag differs, so the empty level text
    // comes from being offline.
    teamOf(kHero, {info(kHero, "Hero"), info(5, "Ann", 50, 33, 0)});
    UI* row = rows(TeamUI::Instance()->getTeamList())[1];
    EXPECT_EQ("", textOf(row->findUI("TeamLevelMate")));
    EXPECT_TRUE(row->findUI("TeamOffline")->isVisible());
    teamOf(kHero, {info(kHero, "Hero"), info(5, "Ann", 50, 33, 1)});
    row = rows(TeamUI::Instance()->getTeamList())[1];
    EXPECT_EQ("33", textOf(row->findUI("TeamLevelMate")));
    EXPECT_FALSE(row->findUI("TeamOffline")->isVisible());
}

// Goes through the three pages of the list pane, whose rows come from different places: a server
// answer, the players in view and the friend list.
TEST_F(Team, TheListPanePages)
{
    connect();
    sent();
    openScreen();
    UIScrollView* list = TeamUI::Instance()->getInfoList();
    ASSERT_NE(nullptr, list);
    // Page 1 asks the server; the answer fills the rows.
    TeamUI::Instance()->DealChooseBut(1);
    EXPECT_EQ(std::vector<int>{pk::MSG_teamQueryLeaderInfoRequest}, sentIds());
    pk::teamQueryLeaderInfoOnMyMap leaders;
    leaders.leaders.push_back(pk::teamQueryLeaderInfo{301, "Lead<er>", 33});
    leaders.leaders.push_back(pk::teamQueryLeaderInfo{302, "Other", 20});
    pk::OnteamQueryLeaderInfoOnMyMap(&leaders);
    std::vector<UI*> shown = rows(list);
    ASSERT_EQ(2u, shown.size());
    // Rows start 148 below the top of the pane and follow at steps of 74, so the second is at 222.
    EXPECT_FLOAT_EQ(float(list->getHeight()) - 148.f, shown[0]->getPositionY());
    EXPECT_FLOAT_EQ(float(list->getHeight()) - 222.f, shown[1]->getPositionY());
    EXPECT_FLOAT_EQ(-50.f, shown[0]->getPositionX());
    EXPECT_EQ(301, shown[0]->findUI("Button")->getParam64());
    EXPECT_EQ("t120", textOf(shown[0]->findUI("Button")));
    // Page 2: other players in view, not teammates.
    addPlayer(2001, "Near");
    addPlayer(2002, "Mate", 540);
    // Makes 2002 a teammate, so that of the two players in view just 2001 is left to list.
    teamOf(kHero, {info(kHero, "Hero"), info(2002, "Mate")});
    TeamUI::Instance()->DealChooseBut(2);
    EXPECT_EQ(2, TeamUI::Instance()->getInfoButtonState());
    shown = rows(list);
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ(2001, shown[0]->findUI("Button")->getParam64());
    EXPECT_EQ(1 * 10000 + 2, shown[0]->findUI("Button")->getTag());
    // The teams' answer while another page shows only empties the pane.
    pk::OnteamQueryLeaderInfoOnMyMap(&leaders);
    EXPECT_TRUE(rows(list).empty());
    // Page 3: online friends; a camp outside 0 to 3 keeps the layout's text.
    pk::GS2U_LoadFriend friends;
    // Each entry is id, online and camp. 401 is an ordinary friend, 402 is offline and must be
    // left out, and 403 has a camp just past the valid range.
    for (const auto& [id, online, camp] : {std::tuple{401, 1, 1}, std::tuple{402, 0, 0}, std::tuple{403, 1, 4}}) {
        pk::FriendInfo f{};
        // List 1 holds friends, unlike list 3, which holds black-listed players.
        f.list = 1;
        f.playerId = id;
        f.name = "F" + std::to_string(id);
        f.online = static_cast<int8_t>(online);
        f.camp = static_cast<int8_t>(camp);
        friends.entries.push_back(f);
    }
    pk::OnGS2U_LoadFriend(&friends);
    TeamUI::Instance()->DealChooseBut(3);
    shown = rows(list);
    ASSERT_EQ(2u, shown.size());
    EXPECT_EQ(401, shown[0]->findUI("Button")->getParam64());
    EXPECT_EQ("t243", textOf(shown[0]->findUI("PlayerCareer")));
    EXPECT_EQ(403, shown[1]->findUI("Button")->getParam64());
    EXPECT_EQ("", textOf(shown[1]->findUI("PlayerCareer")));
    // An empty list replaces the friends loaded above, which would otherwise remain for later
    // tests.
    pk::GS2U_LoadFriend none;
    pk::OnGS2U_LoadFriend(&none);
}

// Taps the switch on and then off. Each tap must agree in four places: the two pictures, the flag
// for invitations, the flag for join requests and the one message to the server.
TEST_F(Team, TheOnSwitchSetsBothFlagsAndTellsTheServer)
{
    connect();
    sent();
    openScreen();
    UI* root = TeamUI::Instance()->getRoot();
    // On comes first, so the second round starts from a switch known to be on and its tap is a
    // real change.
    for (const bool on : {true, false}) {
        tap(centreOf(root->findUI(on ? "TeamF1" : "TeamF0")));
        frame();
        EXPECT_EQ(on, root->findUI("ChooseUI12")->isVisible());
        EXPECT_EQ(!on, root->findUI("ChooseUI11")->isVisible());
        EXPECT_EQ(on, team()->GetInivtState());
        EXPECT_EQ(on, team()->GetRqustState());
        // The switch's one request (the daily points poll, which runs on from earlier
        // tests of the process, may come in the same frame).
        std::vector<worldtest::Sent> out = sent();
        std::erase_if(out, [](const worldtest::Sent& s) { return s.id == pk::MSG_U2GS_RequestActiveCount; });
        ASSERT_EQ(1u, out.size());
        EXPECT_EQ(pk::MSG_beenInviteState, out[0].id);
        // The message's first byte carries the new state, 1 for on and 0 for off; one message
        // covers both flags.
        EXPECT_EQ(on ? 1 : 0, out[0].field<int8_t>(0));
    }
}

}  // namespace
