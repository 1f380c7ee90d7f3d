// Names the server sends in the quests' texts: an item a quest aim names, as the server
// defined it, in the progress tip, and the hero's name in the NPC dialogue's talk, each
// shown as the characters it holds.
#include <gtest/gtest.h>

#include <string>

#include "UI/MarkupMarker.h"
#include "UI/MessageTips.h"
#include "UI/ShownText.h"
#include "game/task/CTask.h"
#include "gameui/ItemTestSupport.h"
#include "gameui/QuestUITestSupport.h"
#include "gameui/npc/CNPCMissionUI.h"
#include "protocol/pk_task.h"

namespace {

class QuestNames : public questui::QuestUITest {
protected:
    void TearDown() override
    {
        dialog()->UnLoad();
        MessageTips::instance()->unInit();
        QuestUITest::TearDown();
    }
};

TEST_F(QuestNames, TheProgressTipShowsAServerItemNameAsItsCharacters)
{
    // Quest 4's aim made the use of two of an item the server named.
    constexpr int kItem = 930454;
    const std::string name = uitest::markedName(19);
    itemtest::serverItem(kItem, name);
    CTaskAim& aim = mgr()->GetTask(4)->aims.at(0);
    aim.kind = AIM_USE_ITEM;
    aim.targetId = kItem;
    aim.requiredCount = 2;
    tasktest::deliverAcceptedList({{4, {0}}});
    uitest::MarkerWatch watch;
    pk::GS2U_PlayerTaskProgressChanged msg;
    msg.questId = 4;
    msg.aims.push_back(pk::TaskProgess{1});
    tasktest::deliverTask(pk::MSG_GS2U_PlayerTaskProgressChanged, msg, pk::SizeOfGS2U_PlayerTaskProgressChanged,
                          pk::WriteGS2U_PlayerTaskProgressChanged);
    EXPECT_EQ(name + " 1/2", uitest::shownTip());
    uitest::expectNoneParsed(watch);
}

TEST_F(QuestNames, TheNpcTalkShowsTheHerosNameAsItsCharacters)
{
    const std::string name = uitest::markedName(20);
    hero->SetName(name);
    uitest::MarkerWatch watch;
    talkResult(10);
    UI* desc = part("MissionDesc");
    ASSERT_NE(nullptr, desc);
    // Quest 1's talk: the NPC's line, then the hero's answer in red.
    EXPECT_EQ("Elder: Go see my brother" + name + ": I will", uitest::shownText(desc->findUI("Text")));
    uitest::expectNoneParsed(watch);
}

}  // namespace
