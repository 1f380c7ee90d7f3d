// The quest log on a real off-screen GL view: tabs, sections and rows, the
// detail panel with its conditions and rewards, and the give-up action.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/LoopbackPeer.h"
#include "gameui/ItemTestSupport.h"
#include "gameui/QuestUITestSupport.h"
#include "gameui/convoy/ConvoyCfg.h"
#include "gameui/task/CMissionUI.h"
#include "protocol/pk_task.h"

namespace {

// The tests call the log's static button handlers directly, passing the element and the log, and
// then read the result from the window's elements. Server messages go in through the helpers of
// the base fixture, so a test can change the accepted quests while the log is open.
class MissionUITest : public questui::QuestUITest {
protected:
    void SetUp() override
    {
        QuestUITest::SetUp();
        // The log is a single instance that outlives a test. Releasing it here makes the next
        // Load() a first opening, with every section closed, whatever an earlier test left open.
        log()->unInit();
    }
    void TearDown() override
    {
        log()->unInit();
        QuestUITest::TearDown();
    }
    static CMissionUI* log() { return CMissionUI::Instance(); }
    UI* logPart(const char* name)
    {
        UI* w = log()->getWindow();
        return w ? w->findUI(name) : nullptr;
    }
    // The list's children: section headers by their button's caption, rows by their tag.
    std::vector<std::string> listed()
    {
        // With the main section open and quest 2 in progress, the result begins "t895",
        // "2:Wolves[t49]". The order is that of the list's children, so comparing the whole vector
        // also checks which section a row stands under.
        std::vector<std::string> out;
        UI* list = logPart("taskListPanel");
        if (!list)
            return out;
        for (eng::Node* n : list->getChildren()) {
            auto* ui = dynamic_cast<UI*>(n);
            // The search for the button comes first because it alone tells a header from a row; a
            // child that is no UI element is left out.
            if (UI* base = ui ? ui->findUI("BtnTaskTypeBase") : nullptr)
                out.push_back(base->getText());
            else if (ui)
                out.push_back(std::to_string(ui->getTag()) + ":" + ui->getText());
        }
        return out;
    }
    UI* row(int tag)
    {
        UI* list = logPart("taskListPanel");
        // A row's tag is its quest id. The result is null when the window is not loaded or the
        // quest is not listed, for example because its section is closed.
        return list ? dynamic_cast<UI*>(list->getChildByTag(tag)) : nullptr;
    }
    UI* header(int index)
    {
        UI* list = logPart("taskListPanel");
        int seen = 0;
        for (eng::Node* n : list->getChildren())
            if (auto* ui = dynamic_cast<UI*>(n); ui && ui->findUI("BtnTaskTypeBase") && seen++ == index)
                return ui->findUI("BtnTaskTypeBase");
        return nullptr;
    }
    static std::vector<itemtest::SentFrame> giveUps(testsupport::LoopbackPeer& peer)
    {
        // The give-up test needs each call to return only the frames since the one before: after
        // the single frame for quest 2, its last call expects none.
        return questui::framesOf(peer, pk::MSG_U2GS_GiveUpTaskRequest);
    }
    void accepted(const std::vector<std::pair<int, std::vector<int>>>& quests)
    {
        // Each pair is a quest id and the progress of its aims in order: {2, {1}} is quest 2 with
        // its first aim at 1.
        tasktest::deliverAcceptedList(quests);
    }
    // An element's box in its parent's space, or in that of the parent's parent
    // when it is given as the element's holder.
    static eng::Rect boxOf(const UI* ui, const UI* holder = nullptr)
    {
        // The position is taken as the lowest corner of the box, without anchor or scale. A button
        // at (4, 2) in a holder at (0, 90) gives a box starting at (4, 92). Only one level of
        // holder is added.
        eng::Point at = ui->getPosition();
        if (holder)
            at = eng::Point(at.x + holder->getPosition().x, at.y + holder->getPosition().y);
        return eng::Rect(at, eng::Size(float(ui->getWidth()), float(ui->getHeight())));
    }
    static bool inside(const eng::Rect& outer, const eng::Rect& inner)
    {
        // Shared edges count as inside, so an element may touch the border of the outer box.
        return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
               inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
    }
    static bool overlap(const eng::Rect& a, const eng::Rect& b)
    {
        // The comparison is strict: boxes from 0 to 10 and from 10 to 20 share an edge but do not
        // overlap, which lets rows stand directly against each other.
        return std::min(a.getMaxX(), b.getMaxX()) > std::max(a.getMinX(), b.getMinX()) &&
               std::min(a.getMaxY(), b.getMaxY()) > std::max(a.getMinY(), b.getMinY());
    }
    static std::string describe(const eng::Rect& r)
    {
        // Fractions are cut off, so a box that misses by less than one unit can print the same
        // numbers as its limit.
        return "(" + std::to_string(int(r.getMinX())) + "," + std::to_string(int(r.getMinY())) + " " +
               std::to_string(int(r.size.width)) + "x" + std::to_string(int(r.size.height)) + ")";
    }
};

TEST_F(MissionUITest, FirstOpeningShowsClosedSectionsAndAnEmptyPanel)
{
    accepted({{2, {1}}});
    log()->Load();
    ASSERT_NE(log()->getWindow(), nullptr);
    EXPECT_EQ(listed(), (std::vector<std::string>{"t895", "t896", "t897"}));
    EXPECT_EQ(logPart("taskDescLabel")->getText(), "");
    EXPECT_TRUE(logPart("taskOpGiveUp")->isVisible()) << "one accepted quest shows the actions";
    EXPECT_EQ(logPart("taskOpGiveUp")->getText(), "t33");
    EXPECT_TRUE(logPart("acceptedBtn")->isSelected());
}

TEST_F(MissionUITest, SectionsListTheirQuestsOnEachTab)
{
    accepted({{2, {1}}, {4, {1}}});
    log()->Load();
    // Each tap opens one section and leaves the others open, which is why the type afterwards
    // holds all three bits. The headers are looked up anew for each tap, since the list has
    // changed in between.
    CMissionUI::OnBtnClickMainTask(header(0), log());
    CMissionUI::OnBtnClickSubTask(header(1), log());
    CMissionUI::OnBtnClickLoopTask(header(2), log());
    EXPECT_EQ(log()->getTaskListType(), CMissionUI::Section_Main | CMissionUI::Section_Side | CMissionUI::Section_Loop);
    // Quest 2 (main) in progress, quest 4 (repeatable, side) ready; the loop section lists nothing.
    EXPECT_EQ(listed(), (std::vector<std::string>{"t895", "2:Wolves[t49]", "t896", "4:Daily wolves[t48]", "t897"}));
    // The open sections survive the change of tab: the main header is followed by a row at once,
    // without another tap.
    CMissionUI::OnBtnCanAcceptTask(logPart("canAcceptBtn"), log());
    EXPECT_EQ(log()->getTaskPanelType(), 1);
    // Acceptable now: 1, 3, 5? (faction 1: no), 6 (no aims), 100 ... all main; no repeatable.
    const std::vector<std::string> can = listed();
    ASSERT_GE(can.size(), 3u);
    EXPECT_EQ(can[0], "t895");
    EXPECT_EQ(can[1], "1:Greetings");
    // Rows on this tab carry no state mark in brackets, so the text searched for is the bare id
    // and name.
    EXPECT_EQ(std::count(can.begin(), can.end(), "4:Daily wolves"), 0);
    EXPECT_FALSE(logPart("taskOpGiveUp")->isVisible());
    EXPECT_TRUE(logPart("taskOpFindPath")->isVisible());
}

TEST_F(MissionUITest, RowTapFillsTheDetailPanel)
{
    accepted({{2, {1}}, {3, {0}}});
    log()->Load();  // the first opening closes every section
    // The order is load, set, load: the first load would close a section set before it, and the
    // rows appear only once the list is filled again with the new type.
    log()->setTaskListType(CMissionUI::Section_Main);
    log()->Load();
    ASSERT_NE(row(2), nullptr);
    CMissionUI::OnBtnViewTask(row(2), log());
    EXPECT_EQ(log()->getSelectedTask(), 2);
    EXPECT_EQ(logPart("taskDescLabel")->getText(), "t31");
    EXPECT_EQ(logPart("taskDesc")->getText(), "Wolves roam");
    EXPECT_EQ(logPart("completeLabel")->getText(), "t32");
    EXPECT_EQ(logPart("taskBonusOne")->getText(), "") << "quest 2's first reward is an item";
    ASSERT_NE(row(2), nullptr);
    ASSERT_NE(row(3), nullptr);
    // The two rows are otherwise built alike, so exactly one extra child is the selection mark.
    EXPECT_EQ(row(2)->getChildren().size(), row(3)->getChildren().size() + 1) << "the selected row carries the mark";
    // Quest 1: experience 100, money 50.
    CTask* greet = mgr()->GetTask(1);
    greet->setTaskState(TASKSTATE_NONE);
    // The first argument is the tab, 1 for the quests that can be accepted, and the second is the
    // quest id. The panel is filled without a row having been tapped.
    log()->updateTaskPanel(1, 1);
    EXPECT_EQ(logPart("taskBonusOne")->getText(), "100");
    EXPECT_EQ(logPart("taskBonusTwo")->getText(), "50");
    EXPECT_EQ(logPart("taskDesc")->getText(), "Elder: Go see my brother");
    EXPECT_EQ(logPart("completeDesc")->getText(), "t59Brothert60") << "a talk aim names the deliver NPC";
}

TEST_F(MissionUITest, RewardCellsShowTheFirstThreeItems)
{
    CTask* task = mgr()->GetTask(2);
    // Entries 1 and 2 go to the two labels as amounts. The next three fill the cells in order, and
    // the last, {3, 9}, finds no cell left and must not change the first one.
    task->bonuses = {{1, 100}, {2, 50}, {3, 1}, {4, 2}, {5, 3}, {3, 9}};
    accepted({{2, {0}}});
    log()->Load();
    log()->updateTaskPanel(0, 2);
    EXPECT_EQ(logPart("taskBonusOne")->getText(), "100");
    EXPECT_EQ(logPart("taskBonusTwo")->getText(), "50");
    for (int k = 1; k <= 3; ++k) {
        UI* cell = logPart(("bonusItem" + std::to_string(k)).c_str());
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->isVisible()) << k;
        // Cell k shows entry k + 2 with a count of k: cell 1 has tag 3 and text "1 ", cell 3 has
        // tag 5 and text "3 ". The blank after the count is part of the text.
        EXPECT_EQ(cell->getTag(), k + 2) << k;
        ASSERT_NE(cell->findUI("item"), nullptr);
        EXPECT_EQ(cell->findUI("item")->getText(), std::to_string(k) + " ") << k;
    }
}

TEST_F(MissionUITest, GiveUpSendsOnlyASelectedQuest)
{
    testsupport::LoopbackPeer peer;
    // The peer has to be connected before the first give-up, or an empty list of frames would
    // prove nothing.
    ASSERT_TRUE(peer.connect());
    accepted({{2, {1}}, {4, {0}}});
    log()->Load();
    CMissionUI::OnBtnTaskDrop(logPart("taskOpGiveUp"), log());
    EXPECT_TRUE(giveUps(peer).empty()) << "nothing selected: nothing sent";
    log()->setTaskListType(CMissionUI::Section_Main);
    log()->Load();
    CMissionUI::OnBtnViewTask(row(2), log());
    CMissionUI::OnBtnTaskDrop(logPart("taskOpGiveUp"), log());
    const auto frames = giveUps(peer);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].as(pk::ReadU2GS_GiveUpTaskRequest).questId, 2);
    // The server agrees: the log selects the first accepted quest left.
    pk::GS2U_GiveUpTaskResult result{2, 0};
    deliverTask(pk::MSG_GS2U_GiveUpTaskResult, result, pk::SizeOfGS2U_GiveUpTaskResult, pk::WriteGS2U_GiveUpTaskResult);
    EXPECT_EQ(log()->getSelectedTask(), 4);
    EXPECT_EQ(row(2), nullptr);
    // After a section header tap the list has no selection: nothing sent.
    log()->setTaskListType(CMissionUI::Section_Main | CMissionUI::Section_Side);
    log()->Load();
    ASSERT_NE(row(4), nullptr);
    CMissionUI::OnBtnViewTask(row(4), log());
    CMissionUI::OnBtnAcceptedTask(logPart("acceptedBtn"), log());  // clears the log's selection
    CMissionUI::OnBtnClickMainTask(header(0), log());              // and the list's
    CMissionUI::OnBtnTaskDrop(logPart("taskOpGiveUp"), log());
    EXPECT_TRUE(giveUps(peer).empty());
}

TEST_F(MissionUITest, GatherAndDailyQuestsArePaidByTheConvoyAward)
{
    // This copies the whole configuration by value, because clear() empties the one instance that
    // other tests use as well.
    const ConvoyCfg saved = *ConvoyCfg::Instance();
    ConvoyCfg::Instance()->clear();
    ConvoyCfg::Instance()->addGatherAward({10, 40, 20, 30, 10, 3});
    log()->Load();
    for (const questui::GatherCase& c : questui::kGatherCases) {
        // The quest is built here and never added to the manager, so the rewards can only come
        // from the object handed over or from the award, the hero's level and the daily count.
        CTask quest;
        quest.id = c.questId;
        quest.bonuses = {{1, 999}, {2, 888}, {4, 2}};  // never shown for these quests
        hero->setLevel(c.heroLevel);
        // The count is stored in one signed byte, so a case must not go above 127.
        mgr()->getCurrentTeaTask()->count2 = static_cast<signed char>(c.dailyCount);
        log()->UISetBonus(&quest, logPart("taskBonusOne"), logPart("taskBonusTwo"), logPart("bonusItem1"));
        EXPECT_EQ(logPart("taskBonusOne")->getText(), c.exp) << c.questId;
        EXPECT_EQ(logPart("taskBonusTwo")->getText(), c.money) << c.questId;
        UI* cell = logPart("bonusItem1");
        ASSERT_NE(cell, nullptr);
        // A tag of 0 in a case means no item, and the cell must then be hidden and not just left
        // with old content.
        EXPECT_EQ(cell->isVisible(), c.itemTag != 0) << c.questId;
        if (c.itemTag != 0) {
            EXPECT_EQ(cell->getTag(), c.itemTag);
            ASSERT_NE(cell->findUI("item"), nullptr);
            EXPECT_EQ(cell->findUI("item")->getText(), "1 ");
        }
    }
    mgr()->getCurrentTeaTask()->count2 = 0;
    hero->setLevel(10);
    *ConvoyCfg::Instance() = saved;
}

// The section headers and the rows stand inside the list, one below the other
// in the list's order and none over another; each header's marks stand on its
// button.
TEST_F(MissionUITest, HeadersAndRowsStandInsideTheListOneBelowTheOther)
{
    accepted({{2, {1}}, {4, {1}}});
    log()->Load();
    log()->setTaskListType(CMissionUI::Section_Main | CMissionUI::Section_Side);
    log()->Load();
    ASSERT_EQ(listed(), (std::vector<std::string>{"t895", "2:Wolves[t49]", "t896", "4:Daily wolves[t48]", "t897"}));
    UI* list = logPart("taskListPanel");
    // The children's positions are relative to the list, so its own box starts at (0, 0) here and
    // not at its place in the window.
    const eng::Rect whole(0.f, 0.f, float(list->getWidth()), float(list->getHeight()));
    std::vector<std::pair<std::string, eng::Rect>> boxes;
    for (eng::Node* n : list->getChildren()) {
        auto* child = dynamic_cast<UI*>(n);
        ASSERT_NE(child, nullptr);
        UI* button = child->findUI("BtnTaskTypeBase");
        if (!button) {
            boxes.emplace_back(child->getText(), boxOf(child));
            continue;
        }
        // The button's position is relative to its header node, while a row's is relative to the
        // list. Adding the header's position brings both into the same space.
        const eng::Rect box = boxOf(button, child);
        boxes.emplace_back(button->getText(), box);
        // Both marks are checked, whichever of them the section's state shows at the moment.
        for (const char* name : {"IconTaskTypeClose", "IconTaskTypeOpen"}) {
            UI* mark = child->findUI(name);
            ASSERT_NE(mark, nullptr) << name;
            EXPECT_TRUE(inside(box, boxOf(mark, child))) << button->getText() << " " << name;
        }
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
        const auto& [what, box] = boxes[i];
        EXPECT_TRUE(inside(whole, box)) << what << " " << describe(box) << " in the list " << describe(whole);
        if (i > 0) {
            // The y axis points up, so a later entry must have its top at or under the bottom of
            // the one before: if that one spans 100 to 120, this one may reach 100 at most.
            EXPECT_LE(box.getMaxY(), boxes[i - 1].second.getMinY())
                << what << " " << describe(box) << " below " << boxes[i - 1].first << " "
                << describe(boxes[i - 1].second);
        }
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(overlap(box, boxes[j].second)) << what << " and " << boxes[j].first;
    }
}

// Every element of the window but its frame stands inside the frame's border:
// the actions on the bottom row too.
TEST_F(MissionUITest, EveryElementStandsInsideTheFramesBorder)
{
    accepted({{2, {1}}});
    log()->Load();
    UI* window = log()->getWindow();
    UI* back = logPart("Back");
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->getRect9(), nullptr) << "the frame is a nine-slice picture";
    // The left margin of the nine-slice picture is used for all four sides. With a border of 12, a
    // frame of 600x400 at (0, 0) leaves an inner box of 576x376 at (12, 12).
    const float border = back->getRect9()->origin.x;  // its corners stay as they are
    ASSERT_GT(border, 0.f);
    const eng::Rect frame = boxOf(back);
    const eng::Rect inner(frame.getMinX() + border, frame.getMinY() + border, frame.size.width - 2 * border,
                          frame.size.height - 2 * border);
    int elements = 0;
    for (eng::Node* n : window->getChildren()) {
        auto* element = dynamic_cast<UI*>(n);
        // The frame is passed over because it cannot fit inside its own border. Hidden elements
        // are not passed over, so they must fit too.
        if (!element || element == back)
            continue;
        ++elements;
        EXPECT_TRUE(inside(inner, boxOf(element)))
            << element->getName() << " " << describe(boxOf(element)) << " in " << describe(inner);
    }
    // Without this a window with no other children would pass, as the loop would have checked
    // nothing.
    EXPECT_GT(elements, 0);
    EXPECT_TRUE(logPart("taskOpGiveUp")->isVisible());
}

}  // namespace
