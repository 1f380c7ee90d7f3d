// The guild screen's buttons on the sample layouts, texts and guild levels, each read
// back as the request it sends: founding at the level and money bounds, joining only a
// guild of the hero's camp (and only the guild the row showed), the appointment counts
// against the level's limits and the chairman's level, expelling and leaving, the
// applicants' accept and refuse, the notice and the rename, the contribution amounts
// held to what the hero has, the beast's count-down stepping once a frame, and the info
// page's beast picture, fight badge and beast.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "BaseModule/ImageCenter/ImageResource.h"
#include "UI/UIEditNew.h"
#include "UI/UIManager.h"
#include "UI/UIScrollView.h"
#include "common/tables/SkillCfg.h"
#include "engine/MessageBox.h"
#include "game/SpriteTestSupport.h"
#include "game/task/CTaskMgr.h"
#include "gameui/ShopTestSupport.h"
#include "gameui/convoy/ConvoyCfg.h"
#include "gameui/guild/CGuildUI.h"
#include "gameui/guild/Guild.h"
#include "gameui/guild/GuildFeedCfg.h"
#include "gameui/guild/GuildLevelCfg.h"
#include "gameui/guild/GuildSkillItem.h"
#include "protocol/pk_guild.h"
#include "protocol/pk_player_guild.h"
#include "protocol/pk_player_playerinfo.h"
#include "protocol/pk_task.h"

namespace {

constexpr long long kHero = 4001;

// Unlike the rank, the level matters here, since the appointment test needs members on both sides
// of level 31. Everyone built by this helper is online.
pk::GS2U_GuildMemberData member(long long id, int rank, int level, const char* name)
{
    pk::GS2U_GuildMemberData m{};
    m.playerId = id;
    m.name = name;
    m.level = int16_t(level);
    m.rank = int8_t(rank);
    m.online = 1;
    return m;
}

// The tests press the real layouts' buttons and read back the requests. CGuildUI draws from the
// Guild model, so a test fills the model through a server message, opens the screen, and then acts
// on its elements. Both singletons are emptied before and after each test.
class GuildScreen : public shoptest::ShopScreenTest {
protected:
    void SetUp() override
    {
        ShopScreenTest::SetUp();
        // The base SetUp's fatal failures do not stop this function by themselves, and the hero
        // used below comes from there.
        if (HasFatalFailure())
            return;
        hero->setActorID(kHero);
        // The camp has to be known: the joining test lists one guild of camp 0 and one of camp 1.
        hero->setFaction(0);
        Guild::instance()->Uninitialize();
        ui()->Uninitialize();
        // The selections are set back by hand, so that a guild or member chosen in an earlier test
        // is not still chosen here.
        ui()->setSelectedGuild(0);
        ui()->setSelectedMemberID(0);
        ui()->load();
        ASSERT_NE(nullptr, ui()->getBaseUI()) << "the guild layouts";
        sent(0);  // what the set-up sent is read and dropped
        received.clear();
    }
    void TearDown() override
    {
        ui()->Uninitialize();
        Guild::instance()->Uninitialize();
        ShopScreenTest::TearDown();
    }
    static CGuildUI* ui() { return CGuildUI::instance(); }
    static UI* window(const char* layout) { return UIManager::Instance()->findUI(layout); }
    UI* page(int p) { return ui()->getPanel(p); }
    // Showing the screen may send requests and move windows; settling lets that finish before a
    // test reads elements or counts.
    void open()
    {
        ui()->show(true);
        settle();
    }
    // The hero in a guild of level 2 (20 members, 2 vice chairmen, 4 elders).
    void inGuild(int heroRank, std::vector<pk::GS2U_GuildMemberData> others = {})
    {
        hero->setGuildID(77);
        pk::GS2U_GuildFullInfo info{};
        info.base.guildId = 77;
        info.base.level = 2;
        info.base.guildName = "Wolves";
        info.members = {member(kHero, heroRank, 40, "Hero")};
        for (const auto& o : others)
            info.members.push_back(o);
        Guild::instance()->onGS2U_GuildFullInfo(&info);
    }
    // Counts the requests of this id since SetUp or since the test last cleared the store, so
    // repeated checks compare with an earlier count.
    size_t count(int id) { return sent(id).size(); }
    // The hero, a member, with the screen open on the info page: its element of that name.
    UI* infoElement(const char* name)
    {
        inGuild(0);
        open();
        return in(page(CGuildUI::PAGE_INFO), name);
    }
};

TEST_F(GuildScreen, FoundingAsksLevel31AndMoney200000WhateverThePayment)
{
    struct Case {
        int level, money, payment;
        bool sends;
        const char* box;  // the box's text when refused
    };
    // The rows stand on both sides of each bound: level 30 against 31, and 199999 money against
    // 200000. Payment 1 is refused with the same money text as payment 0, so the other payment
    // does not avoid the money check.
    const Case cases[] = {
        {30, 500000, 0, false, "A guild founder must be\nat least level 31"},
        {31, 199999, 0, false, "Founding a guild costs\n200000 money"},
        {31, 199999, 1, false, "Founding a guild costs\n200000 money"},
        {31, 200000, 0, true, ""},
        {31, 200000, 1, true, ""},
    };
    open();
    for (const Case& c : cases) {
        hero->setLevel(c.level);
        hero->setmoney(c.money);
        // The dialog is opened anew for each row, which is also what sets the payment back to 0
        // after a row that chose 1.
        press(in(page(CGuildUI::PAGE_LIST), "BtnCreateGuild"));
        UI* dialog = window("Guild_BuildGuild.ui");
        ASSERT_NE(nullptr, dialog);
        EXPECT_EQ(0, ui()->getSelectBuildType()) << "each opening starts with money";
        // The payment choice reacts to the touch going down, so the press names that event in
        // place of the default one.
        if (c.payment)
            press(in(dialog, "TypeToken"), TE_TOUCH_DOWN);
        in(dialog, "GuildNameInput")->setText("Wolves");
        const size_t before = count(pk::MSG_U2GS_RequestCreateGuild);
        // Boxes of earlier rows are removed, so that the text read below belongs to this press.
        MessageBoxUI::deleteAllBox();
        press(in(dialog, "BtnConfirm"));
        if (c.sends) {
            ASSERT_EQ(before + 1, count(pk::MSG_U2GS_RequestCreateGuild)) << c.level << " " << c.money;
            const auto r = lastSent(pk::MSG_U2GS_RequestCreateGuild, pk::ReadU2GS_RequestCreateGuild);
            EXPECT_EQ(c.payment, r.payment);
            EXPECT_EQ("Wolves", r.guildName);
            // After a founding request the screen waits for the server's answer.
            EXPECT_TRUE(waiting());
        } else {
            EXPECT_EQ(before, count(pk::MSG_U2GS_RequestCreateGuild)) << c.level << " " << c.money;
            EXPECT_EQ(c.box, boxText());
        }
    }
}

TEST_F(GuildScreen, JoiningSendsOnlyForTheHerosCampAndTheGuildTheRowShowed)
{
    open();
    ASSERT_NE(nullptr, page(CGuildUI::PAGE_LIST));
    // Opening without a guild leads to the list page, which asks for the list once.
    EXPECT_EQ(1u, count(pk::MSG_U2GS_RequestGuildList));
    pk::GS2U_GuildInfoList list{};
    list.page = 0;
    // The sixth value is the camp: 0 like the hero's for Wolves, 1 for Bears. The two ids share
    // the low 32 bits 5, so only a full 64-bit id names the right guild.
    list.guilds = {{0x100000005LL, 1, "Ann", 3, 10, 0, "Wolves"}, {0x200000005LL, 2, "Bo", 2, 10, 1, "Bears"}};
    Guild::instance()->OnGS2U_GuildInfoList(&list);
    UIScrollView* rows = dynamic_cast<UIScrollView*>(in(page(CGuildUI::PAGE_LIST), "GuildListPanel"));
    ASSERT_NE(nullptr, rows);
    // Nothing selected yet: nothing is sent.
    press(in(page(CGuildUI::PAGE_LIST), "BtnApplyJoin"));
    EXPECT_EQ(0u, count(pk::MSG_U2GS_RequestJoinGuld));
    struct Case {
        int row;
        bool sends;
    };
    // The refused row comes first, so that the count of join requests can still be checked against
    // zero.
    for (const Case c : {Case{1, false}, Case{0, true}}) {
        UI* row = nullptr;
        int seen = 0;
        for (eng::Node* n : rows->getChildren())
            if (auto* r = dynamic_cast<UI*>(n); r && r->isVisible() && seen++ == c.row)
                row = r;
        ASSERT_NE(nullptr, row);
        press(in(row, "BtnGuildBase"));
        MessageBoxUI::deleteAllBox();
        press(in(page(CGuildUI::PAGE_LIST), "BtnApplyJoin"));
        if (c.sends) {
            // The request carries the full id of the row pressed, not its place in the list.
            EXPECT_EQ(0x100000005LL, lastSent(pk::MSG_U2GS_RequestJoinGuld, pk::ReadU2GS_RequestJoinGuld).guildId);
        } else {
            EXPECT_EQ(0u, count(pk::MSG_U2GS_RequestJoinGuld));
            EXPECT_EQ(text(578), boxText());
        }
    }
    // A new page without the selected guild: applying sends nothing, not the guild now in
    // the row.
    pk::GS2U_GuildInfoList next{};
    next.page = 1;
    next.guilds = {{0x300000005LL, 3, "Cy", 4, 10, 0, "Owls"}};
    Guild::instance()->OnGS2U_GuildInfoList(&next);
    // Pages count from 0 in the message and from 1 on the screen, so page 1 shows as 2.
    EXPECT_EQ("2", textOf(in(page(CGuildUI::PAGE_LIST), "InputBox1")));
    press(in(page(CGuildUI::PAGE_LIST), "BtnApplyJoin"));
    // The count is still the one request from before: the selected guild is gone from the page,
    // and no other takes its place.
    EXPECT_EQ(1u, count(pk::MSG_U2GS_RequestJoinGuld));
}

TEST_F(GuildScreen, AppointmentCountsAgainstTheLevelAndTheChairmanNeedsLevel31)
{
    // Low and High stand on both sides of the chairman's level 31. With Old as elder the guild has
    // one chairman, one elder and two normal members.
    inGuild(3, {member(11, 0, 30, "Low"), member(12, 0, 31, "High"), member(13, 1, 50, "Old")});
    open();
    // The tabs change page when the touch goes down.
    press(in(ui()->getBaseUI(), "GuildMember"), TE_TOUCH_DOWN);
    settle();
    UI* members = page(CGuildUI::PAGE_MEMBERS);
    ASSERT_NE(nullptr, members);
    EXPECT_EQ("4/4", textOf(in(members, "GuildOnline")));
    // No selection, then oneself.
    press(in(members, "BtnAppointed"));
    // With nobody selected the button gives a tip; selecting oneself gives a different one.
    EXPECT_EQ(text(571), lastTip());
    ui()->setSelectedMemberID(kHero);
    press(in(members, "BtnAppointed"));
    EXPECT_EQ(text(616), lastTip());
    struct Case {
        long long member;
        const char* button;
        bool box;
    };
    // The same member of level 30 is refused as chairman but accepted as elder, so the level bound
    // belongs to the chairman's post alone.
    const Case cases[] = {{11, "BtnChairman", false}, {11, "BtnElder", true}, {12, "BtnChairman", true}};
    for (const Case& c : cases) {
        ui()->setSelectedMemberID(c.member);
        press(in(members, "BtnAppointed"));
        UI* dialog = window("Guild_GiveJob.ui");
        ASSERT_NE(nullptr, dialog);
        // Each field shows the posts held against the limit of guild level 2. The normal members'
        // limit is what the others leave of 20: 20 - 1 - 2 - 4 = 13.
        EXPECT_EQ("1/1", textOf(in(dialog, "NumChairman")));
        EXPECT_EQ("0/2", textOf(in(dialog, "NumViceChairman")));
        EXPECT_EQ("1/4", textOf(in(dialog, "NumElder")));
        // The figures stay the same in each row, because a request sent changes nothing in the
        // model until the server answers, and no answer is given here.
        EXPECT_EQ("2/13", textOf(in(dialog, "NumNormal")));
        MessageBoxUI::deleteAllBox();
        const size_t before = count(pk::MSG_U2GS_RequestGuildMemberRankChange);
        press(in(dialog, c.button));
        if (!c.box) {
            EXPECT_EQ("A chairman must be at least level 31", lastTip());
            EXPECT_TRUE(MessageBoxUI::getBoxes().empty());
            continue;
        }
        ASSERT_FALSE(MessageBoxUI::getBoxes().empty());
        // The request leaves only after the yes; the count taken before the press shows that it is
        // exactly one.
        answerBox(true);
        ASSERT_EQ(before + 1, count(pk::MSG_U2GS_RequestGuildMemberRankChange));
        const auto r = lastSent(pk::MSG_U2GS_RequestGuildMemberRankChange, pk::ReadU2GS_RequestGuildMemberRankChange);
        EXPECT_EQ(c.member, r.playerId);
        // The button decides the rank sent: 3 for chairman, 1 for elder.
        EXPECT_EQ(std::string(c.button) == "BtnChairman" ? 3 : 1, r.rank);
    }
}

TEST_F(GuildScreen, ExpelLeaveAndTheApplicantsAcceptAndRefuse)
{
    // The hero is vice chairman, with one member ranked below him to expel and a chairman above
    // him.
    inGuild(2, {member(21, 0, 20, "Dee"), member(22, 3, 50, "Boss")});
    open();
    press(in(ui()->getBaseUI(), "GuildMember"), TE_TOUCH_DOWN);
    settle();
    UI* members = page(CGuildUI::PAGE_MEMBERS);
    ASSERT_NE(nullptr, members);
    ui()->setSelectedMemberID(21);
    press(in(members, "BtnKick"));
    EXPECT_EQ("Expel Dee from the guild?", boxText());
    answerBox(true);
    EXPECT_EQ(21, lastSent(pk::MSG_U2GS_RequestGuildKickOutMember, pk::ReadU2GS_RequestGuildKickOutMember).playerId);
    press(in(members, "BtnGuildQuit"));
    EXPECT_EQ("Leave the guild Wolves?", boxText());
    answerBox(false);
    // The box was answered with no, so no leaving request may have gone out.
    EXPECT_EQ(0u, count(pk::MSG_U2GS_RequestGuildQuit));
    // Applicants arrive with the guild's info.
    pk::GS2U_GuildFullInfo full{};
    full.base.guildId = 77;
    full.base.level = 2;
    full.members = {member(kHero, 2, 40, "Hero")};
    // The two applicants' ids differ only above the low 32 bits, so a shortened id could pick the
    // wrong one.
    full.applicants = {{31, "Eve", 12, 1, 900}, {0x100000000LL + 31, "Fay", 14, 2, 800}};
    Guild::instance()->onGS2U_GuildFullInfo(&full);
    press(in(members, "BtnApplyList"));
    EXPECT_EQ(1u, count(pk::MSG_U2GS_GetMyGuildApplicantShortInfo));
    UI* dialog = window("Guild_ApplyList.ui");
    ASSERT_NE(nullptr, dialog);
    press(in(dialog, "BtnAgree"));
    // The button without a chosen applicant gives the same tip as the appointment without a chosen
    // member.
    EXPECT_EQ(text(571), lastTip());
    ui()->setSelectedApplyID(0x100000000LL + 31);
    press(in(dialog, "BtnAgree"));
    EXPECT_EQ(0x100000000LL + 31,
              lastSent(pk::MSG_U2GS_RequestGuildApplicantAllow, pk::ReadU2GS_RequestGuildApplicantAllow).playerId);
    EXPECT_EQ(2u, Guild::instance()->getApllicatList().size()) << "accepted only when the server says so";
    press(in(dialog, "BtnDeny"));
    // Refusing takes the applicant off the list at once, without waiting for an answer, while
    // accepting left the list alone.
    EXPECT_EQ(1u, Guild::instance()->getApllicatList().size());
    // Eve, whose id has the same low half, is the one who stays.
    EXPECT_NE(nullptr, Guild::instance()->isHaveApplicantByPlayerID(31));
    press(in(dialog, "BtnDenyAll"));
    EXPECT_TRUE(Guild::instance()->getApllicatList().empty());
    // Refusing everybody sends one request with operation 1, not one for each applicant.
    EXPECT_EQ(1, lastSent(pk::MSG_U2GS_RequestGuildApplicantOPAll, pk::ReadU2GS_RequestGuildApplicantOPAll).operation);
}

TEST_F(GuildScreen, NoticeAndRenameSendWhatWasTypedAndRefuseEmptyText)
{
    // Rank 1 is enough to edit the notice and the name; the end of the test drops the hero to rank
    // 0.
    inGuild(1);
    open();
    UI* info = page(CGuildUI::PAGE_INFO);
    ASSERT_NE(nullptr, info);
    // Opening the info page asks once for the guild's own fight.
    EXPECT_EQ(1u, count(pk::MSG_U2GS_getownGuildFightInfo));
    EXPECT_EQ("Wolves", textOf(in(info, "GuildName")));
    press(in(info, "Sign"));
    UI* notice = window("Guild_ChangeInfo.ui");
    ASSERT_NE(nullptr, notice);
    in(notice, "GuildInfoInput")->setText("<C=255,0,0>Hunt</C>");
    press(in(notice, "BtnNoticeSave"));
    // The colour tags go to the server exactly as typed.
    EXPECT_EQ("<C=255,0,0>Hunt</C>",
              lastSent(pk::MSG_U2GS_RequestChangeGuildAffiche, pk::ReadU2GS_RequestChangeGuildAffiche).notice);
    press(in(info, "ChangeName1"));
    UI* rename = window("Guild_Changename.ui");
    ASSERT_NE(nullptr, rename);
    // The rename box opens empty and does not offer the present name.
    EXPECT_EQ("", static_cast<UIEditNew*>(in(rename, "LoginInputBox1"))->getText());
    press(in(rename, "YES"));
    EXPECT_EQ(text(1038), lastTip());
    EXPECT_EQ(0u, count(pk::MSG_U2GS_RequestChangeGuildName));
    in(rename, "LoginInputBox1")->setText(" ");
    press(in(rename, "YES"));
    // Only an empty name is refused; a single blank counts as text and is sent unchanged.
    EXPECT_EQ(" ", lastSent(pk::MSG_U2GS_RequestChangeGuildName, pk::ReadU2GS_RequestChangeGuildName).guildName);
    // A normal member gets no editor.
    inGuild(0);
    MessageTips::instance()->unInit();
    press(in(info, "Sign"));
    EXPECT_EQ(text(615), lastTip());
}

TEST_F(GuildScreen, ContributionAmountsStayWithinTheHerosGold)
{
    inGuild(0);
    hero->setgold(500);
    open();
    ui()->resContributeUI();
    UI* dialog = window("Guild_GiveRes.ui");
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ("0", textOf(in(dialog, "ContributeGold")));
    // With both amounts at zero the button does not even ask.
    press(in(dialog, "BtnContribut"));
    EXPECT_TRUE(MessageBoxUI::getBoxes().empty()) << "nothing to give";
    hero->setgold(300);  // the gold drops while the keypad is open
    // The keypad's callback is called directly with the number entered. The bound is the gold held
    // at that moment, so 500 becomes 300.
    resGoldInput(nullptr, 500);
    EXPECT_EQ("300", textOf(in(dialog, "ContributeGold")));
    // A negative number is raised to zero.
    resStoneInput(nullptr, -4);
    EXPECT_EQ("0", textOf(in(dialog, "ContributeStone")));
    press(in(dialog, "BtnContribut"));
    EXPECT_EQ("Give 300 gold and\n0 stones to the guild?", boxText());
    answerBox(true);
    const auto r = lastSent(pk::MSG_U2GS_RequestGuildContribute, pk::ReadU2GS_RequestGuildContribute);
    EXPECT_EQ(0, r.unused);
    EXPECT_EQ(300, r.gold);
    EXPECT_EQ(0, r.stones);
    // The entered gold goes back to zero once it has been sent, so a second press would have none
    // to give.
    EXPECT_EQ(0, ui()->getResGold());
}

// The stones given are the number entered, even when the bag's stones went while the
// keypad was open.
TEST_F(GuildScreen, AStoneContributionSendsTheNumberEntered)
{
    inGuild(0);
    hero->setgold(500);
    open();
    ui()->resContributeUI();
    UI* dialog = window("Guild_GiveRes.ui");
    ASSERT_NE(nullptr, dialog);
    // The bag must hold no stones here, so that the 3 in the request can come only from the entry.
    ASSERT_EQ(0, CGuildUI::bagStones());
    resStoneInput(nullptr, 3);
    EXPECT_EQ("3", textOf(in(dialog, "ContributeStone")));
    press(in(dialog, "BtnContribut"));
    EXPECT_EQ("Give 0 gold and\n3 stones to the guild?", boxText());
    answerBox(true);
    const auto r = lastSent(pk::MSG_U2GS_RequestGuildContribute, pk::ReadU2GS_RequestGuildContribute);
    EXPECT_EQ(0, r.unused);
    // The hero holds 500 gold, but none was entered, so none is given.
    EXPECT_EQ(0, r.gold);
    EXPECT_EQ(3, r.stones);
}

TEST_F(GuildScreen, TaskPageShowsTheTaskOrWhyThereIsNoneAndAcceptSendsEachPress)
{
    CTaskMgr* tasks = CTaskMgr::Instance();
    // The quests are shared by the whole process; they are dropped and read again so that this
    // test starts from the sample table.
    tasks->unLoad();
    tasks->Uninit();
    ASSERT_TRUE(tasks->Init()) << "the sample quests";
    // Quest 2 is used both as the guild's task and through its own state, which decides which
    // buttons show.
    CTask* slimes = tasks->GetTask(2);
    ASSERT_NE(nullptr, slimes);
    ConvoyCfg::Instance()->init();  // as the world's entry reads it
    inGuild(0);
    // The reward row is picked by level; the figures checked after the loop are those of level 10.
    hero->setLevel(10);
    open();
    press(in(ui()->getBaseUI(), "GuildTask"), TE_TOUCH_DOWN);
    settle();
    UI* task = page(CGuildUI::PAGE_TASK);
    ASSERT_NE(nullptr, task);
    struct Case {
        int questId, done;
        TASKSTATE state;
        std::string desc, time;
        bool accept, rewards;
    };
    // Without a task the text depends on the day's count: 778 when nothing was done, 777 after
    // that. Having done 5 of 5 hides even the valid quest 2, and quest 99 is treated like no
    // quest. An accepted quest hides the accept button but keeps its rewards.
    const Case cases[] = {
        {0, 0, TASKSTATE_NONE, text(778), "0/0", false, false},
        {0, 3, TASKSTATE_NONE, text(777), "3/5", false, false},
        {2, 5, TASKSTATE_NONE, text(777), "5/5", false, false},
        {99, 1, TASKSTATE_NONE, text(777), "1/5", false, false},
        {2, 2, TASKSTATE_NONE, slimes->acceptText, "2/5", true, true},
        {2, 2, TASKSTATE_ACCEPTED, slimes->acceptText, "2/5", false, true},
    };
    for (const Case& c : cases) {
        // The state is set before the message because the message is what redraws the page.
        slimes->setTaskState(c.state);
        pk::GS2U_TellReputationTask tell{};
        tell.questId = c.questId;
        tell.doneToday = c.done;
        tasks->msg_OnGS2U_TellReputationTask(&tell);
        settle();
        const std::string what = std::to_string(c.questId) + " " + std::to_string(c.done);
        EXPECT_EQ(c.desc, textOf(in(task, "TaskDesc"))) << what;
        EXPECT_EQ(c.time, textOf(in(task, "Time"))) << what;
        EXPECT_EQ(c.accept, in(task, "Button11")->isVisible()) << what;
        // The completing button stays hidden in each row, since the quest is at no point ready to
        // hand in.
        EXPECT_FALSE(in(task, "Button12")->isVisible()) << what;
        for (const char* reward : {"TaskExp", "TaskCredit", "GuildExp", "GuildGx", "TaskFinish"})
            EXPECT_EQ(c.rewards, in(task, reward)->isVisible()) << what << " " << reward;
    }
    // The level-10 reward row and the kill goal with its counts.
    EXPECT_EQ("50", textOf(in(task, "TaskExp")));
    EXPECT_EQ("5", textOf(in(task, "TaskCredit")));
    EXPECT_EQ("60", textOf(in(task, "GuildExp")));
    EXPECT_EQ("2", textOf(in(task, "GuildGx")));
    // The goal ends in its own count: none of the three kills has been made.
    EXPECT_NE(std::string::npos, textOf(in(task, "TaskFinish")).find("  (0/3)"));
    // Each press asks again, with NPC actor id 0; no guild task, nothing.
    sent(0);
    received.clear();
    press(in(task, "Button11"));
    press(in(task, "Button11"));
    const auto accepts = sent(pk::MSG_U2GS_AcceptTaskRequest);
    ASSERT_EQ(2u, accepts.size());
    const auto r = lastSent(pk::MSG_U2GS_AcceptTaskRequest, pk::ReadU2GS_AcceptTaskRequest);
    EXPECT_EQ(2, r.questId);
    EXPECT_EQ(0, r.npcActorId);
    // The press helper reaches the button although it is hidden, which lets the test check the
    // completing request too.
    press(in(task, "Button12"));
    const auto done = lastSent(pk::MSG_U2GS_CompleteTaskRequest, pk::ReadU2GS_CompleteTaskRequest);
    EXPECT_EQ(2, done.questId);
    EXPECT_EQ(0, done.npcActorId);
    // A message with quest 0 takes the guild task away. The accept handler called after it must
    // send nothing, so the count stays at 2.
    pk::GS2U_TellReputationTask none{};
    tasks->msg_OnGS2U_TellReputationTask(&none);
    onGuildAcceptTask(nullptr, nullptr);
    EXPECT_EQ(2u, sent(pk::MSG_U2GS_AcceptTaskRequest).size());
    // The quests are unloaded again, so that the states set here do not reach another test.
    tasks->unLoad();
}

}  // namespace

namespace {

// The beast's count-down on the info page goes down by a frame's time once a frame, also
// while the declaration dialog, which has the same per-frame step, is open over the page.
// The skills page from its tab: five rows, groups 301 to 305; the study button without a
// row chosen, then with the second row: its next level's id is sent, and the answer records
// the skill on the hero and redraws the row at its new level.
TEST_F(GuildScreen, TheSkillsPageLearnsTheChosenRowsNextLevel)
{
    // At guild level 2 the skill is shown against its own top level of 20, not against the level
    // the guild allows.
    inGuild(0);  // a guild of level 2: skills up to level 4
    hero->setLevel(30);
    open();
    press(in(ui()->getBaseUI(), "GuildSkill"), TE_TOUCH_DOWN);
    settle();
    UI* skills = page(CGuildUI::PAGE_SKILLS);
    ASSERT_NE(nullptr, skills);
    EXPECT_TRUE(skills->isVisible());
    const std::vector<CGuildSkillItem*>& rows = ui()->getSkillItems();
    ASSERT_EQ(5u, rows.size());
    // The order matters: the tests below take rows[1] to be the second row on the screen, group
    // 302.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(301 + i, rows[i]->getGroupID()) << "top to bottom";
    EXPECT_EQ("2", textOf(in(skills, "GuildLevel")));
    EXPECT_EQ("250", textOf(in(skills, "ContributionNow")));
    UI* row = rows[1]->getRootUI();
    EXPECT_EQ("Guild Might", textOf(in(row, "GuildSkillName")));
    EXPECT_EQ("0/20", textOf(in(row, "GuildSkillLevel")));
    EXPECT_EQ("500", textOf(in(row, "CastMoney")));
    EXPECT_TRUE(rows[1]->isCanLearn());
    EXPECT_NE(nullptr, in(row, "GuildSkillIcon")->getChildByTag(CGuildSkillItem::kLearnableTag))
        << "the learnable mark";

    press(in(skills, "BtnSkillStudy"));
    EXPECT_EQ(text(551), lastTip()) << "no row chosen";
    EXPECT_TRUE(sent(pk::MSG_U2GS_StudySkill).empty());
    press(rows[1]->getBaseButton());
    // Choosing a row marks that row alone; the other four must show no mark.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(i == 1, in(rows[i]->getRootUI(), "TargetLock1")->isVisible()) << i;
    press(in(skills, "BtnSkillStudy"));
    // The id sent is that of the level to be learned: group 302 at level 1 is skill 3021, and
    // after learning it the next is 3022.
    EXPECT_EQ(3021, lastSent(pk::MSG_U2GS_StudySkill, pk::ReadU2GS_StudySkill).skillId);
    EXPECT_TRUE(waiting());

    pk::GS2U_StudySkillResult learned{};
    learned.skillId = 3021;
    learned.result = 0;
    // The answer is delivered as an encoded frame, so reading it from the connection is tested
    // along with its handling.
    deliver(pk::MSG_GS2U_StudySkillResult, learned, pk::SizeOfGS2U_StudySkillResult, pk::WriteGS2U_StudySkillResult);
    EXPECT_FALSE(waiting());
    // The hero's skill is looked up by its group, 302, not by the id 3021 of the level learned.
    EXPECT_TRUE(hero->isLearnedSkill(302));
    EXPECT_EQ("1/20", textOf(in(row, "GuildSkillLevel"))) << "the row redrawn at its new level";
    EXPECT_EQ("Guild Might", textOf(in(row, "GuildSkillName")));
    EXPECT_EQ("1000", textOf(in(row, "CastMoney"))) << "the next level's cost";
    // The row must move on to the following level by itself, or the next study press would ask for
    // 3021 again.
    EXPECT_EQ(3022, rows[1]->getNextSkill()->SkillID);
}

// A row whose layout does not load has no elements, and its group's setting says so in the
// engine's box first.
TEST_F(GuildScreen, ASkillRowWithoutItsLayoutSaysSoInTheAssertBox)
{
    std::vector<std::string> boxes;
    // The handler catches the engine's boxes as title and text, so that they can be compared
    // instead of shown.
    eng::MessageBox::setHandler(
        [&](const std::string& text, const std::string& title) { boxes.push_back(title + "|" + text); });
    // The first row is the control: built with its layout present, it raises no box, so the later
    // box can come only from the missing layout.
    CGuildSkillItem built;
    built.setData(301);
    EXPECT_TRUE(boxes.empty()) << "the row's layout is there";
    // A row loads its layout while it is being built, so the search paths are narrowed just around
    // the constructor and put back before anything else needs a file.
    eng::FileUtils::getInstance()->setSearchPaths({resources + "/"});
    CGuildSkillItem bare;
    eng::FileUtils::getInstance()->setSearchPaths(searchPaths());
    EXPECT_EQ(nullptr, bare.getRootUI());
    bare.setData(302);
    // The handler refers to a local list and must be removed before the test ends.
    eng::MessageBox::setHandler(nullptr);
    // The group is recorded even though there is nothing to draw it on.
    EXPECT_EQ(302, bare.getGroupID());
    EXPECT_EQ(std::vector<std::string>{"Assert error|gameui/GuildSkillItem function:setData line:41"}, boxes);
}

TEST_F(GuildScreen, TheBeastCountDownRunsOnceAFrameWithTheDeclarationDialogOpen)
{
    // The hero is chairman here, and the info page has to be the visible one, since its count-down
    // is the one measured.
    inGuild(3);
    open();
    ASSERT_TRUE(page(CGuildUI::PAGE_INFO) && page(CGuildUI::PAGE_INFO)->isVisible());
    for (bool dialog : {false, true}) {
        SCOPED_TRACE(dialog ? "the dialog open" : "the page alone");
        ui()->showGuildFightInfo(dialog);
        settle();
        UI* declaration = window("Guild_Fighting.ui");
        ASSERT_NE(nullptr, declaration);
        ASSERT_EQ(dialog, declaration->isVisible());
        // The time is set anew for each pass. One frame of one second must leave 99; if the page
        // and the dialog both took their step, 98 would be left.
        ui()->setFightRemainTime(100);
        frame(1.f);
        EXPECT_FLOAT_EQ(99.f, ui()->getFightRemainTime());
    }
}

}  // namespace

namespace {

// The info page's beast picture shows the guild's beast picture, not an empty frame.
TEST_F(GuildScreen, TheInfoPageShowsTheBeastPicture)
{
    UI* picture = infoElement("MonsterImage");
    ASSERT_NE(nullptr, picture);
    // The element's normal picture is a pointer, so it is checked before its name is read.
    const RenderBatchData* normal = picture->getImage().m_pNormal;
    ASSERT_NE(nullptr, normal) << "no picture on the beast frame";
    EXPECT_EQ("GuildImage1", normal->name);
}

// Leaving the world lets the beast picture's resource go.
TEST_F(GuildScreen, LeavingTheWorldReleasesTheInfoPagesPicture)
{
    ASSERT_NE(nullptr, infoElement("MonsterImage"));
    const ImageResource* picture = ImageCenter::instance().findResource("GuildImage1");
    ASSERT_NE(nullptr, picture);
    // The picture must be loaded first, or finding it unloaded afterwards would prove nothing.
    EXPECT_EQ(kResourceLoaded, picture->GetResourceState());
    ui()->Uninitialize();
    // The resource's record is still readable after the screen is gone; only its state changes,
    // which is why the pointer found earlier can be used again.
    EXPECT_EQ(kResourceUnloaded, picture->GetResourceState());
}

// The beast corner follows each beast state: the fight badge, with its highlight fitted
// over it, shows its picture only while the fight is on, and the corner plays the beast
// of the state's level as a monster, animation 0 for ever.
TEST_F(GuildScreen, TheBeastCornerShowsTheFightBadgeAndTheBeastOfTheLevel)
{
    UI* badge = infoElement("MonsterFight");
    ASSERT_NE(nullptr, badge);
    EXPECT_FALSE(badge->isVisible()) << "hidden until a fight is on";
    // The highlight is found by name beneath the badge, so it moves and hides together with it.
    auto* highlight = dynamic_cast<QVUIAnimation*>(badge->findUI("FocusRectAnimation"));
    ASSERT_NE(nullptr, highlight) << "the badge's highlight";
    ASSERT_NE(nullptr, highlight->getAnimation()->GetSprite(0));
    EXPECT_EQ("otherSFX", highlight->getAnimation()->GetSprite(0)->getSpriteName()) << "the UI effect sprite";
    EXPECT_EQ(8, highlight->getAnimation()->getAnim());
    // Minus one loop means that the animation repeats without end.
    EXPECT_EQ(-1, highlight->getAnimation()->getLoops());

    auto* beast = dynamic_cast<QVUIAnimation*>(in(page(CGuildUI::PAGE_INFO), "Pet"));
    ASSERT_NE(nullptr, beast) << "the corner's model view";
    // The expected sprite is taken from the beast table's row for level 2, the level that the
    // messages below carry.
    const int model = GuildFeedCfg::instance()->getCfgData(2).model;
    ASSERT_GT(model, 0) << "the sample beast's model";
    struct Case {
        int fighting;
        bool badgeShown;
        int picture;
    };
    // On, off and on again: the third row shows that a picture released at the end of a fight is
    // loaded once more when the next one starts.
    const Case cases[] = {{1, true, kResourceLoaded}, {0, false, kResourceUnloaded}, {1, true, kResourceLoaded}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fighting);
        pk::GS2U_guildGodAnimal state{};
        state.level = 2;
        state.bossFight = int8_t(c.fighting);
        state.bossTimeLeft = 90;
        deliver(pk::MSG_GS2U_guildGodAnimal, state, pk::SizeOfGS2U_guildGodAnimal, pk::WriteGS2U_guildGodAnimal);
        EXPECT_EQ(c.badgeShown, badge->isVisible());
        // The badge keeps its picture's name also while hidden, when the picture's resource is
        // unloaded.
        EXPECT_EQ("MonsterFight", picture(badge));
        const ImageResource* fightPicture = ImageCenter::instance().findResource("MonsterFight");
        ASSERT_NE(nullptr, fightPicture);
        EXPECT_EQ(c.picture, fightPicture->GetResourceState());
        // The animation is fetched again for each state, since a pointer kept from before the
        // message might no longer be the one played.
        Animation* played = beast->getAnimation();
        ASSERT_NE(nullptr, played);
        ASSERT_NE(nullptr, played->GetSprite(0)) << "the beast's sprite";
        // A monster's sprite is named by the letter m and the model number.
        EXPECT_EQ("m" + std::to_string(model), played->GetSprite(0)->getSpriteName());
        EXPECT_EQ(0, played->getAnim());
        EXPECT_EQ(-1, played->getLoops());
        EXPECT_FLOAT_EQ(1.f, played->getScaleX());
        EXPECT_FLOAT_EQ(1.f, played->getScaleY());
        // Whether the highlight covers its host can be measured only while the badge is shown, and
        // only after the sprite and the layout have settled.
        if (c.badgeShown) {
            spritetest::settle();
            settle();
            spritetest::expectCoversHost(highlight, 8, badge);
        }
    }
    // A tap at the badge's centre, where its highlight stands, is the badge's: it asks
    // before entering the boss map.
    MessageBoxUI::deleteAllBox();
    const eng::Point at = badge->getRealPos();
    // The position is the badge's corner, so half its size is added to reach the centre.
    const float x = at.x + float(badge->getWidth()) / 2.f, y = at.y + float(badge->getHeight()) / 2.f;
    // Layout positions are in units of a 960 by 640 screen, while a tap takes view pixels: on a
    // view 1920 wide, x = 480 becomes 960. The tap goes through the normal touch path, so a
    // highlight that caught the touch itself would make the test fail.
    tap(x * float(viewWidth) / 960.f, y * float(viewHeight) / 640.f);
    settle();
    EXPECT_EQ("Enter the beast's boss map?", boxText());
}

}  // namespace
