// Quest cut scenes: entering the trigger map of an accepted quest plays its
// map cut scene through the NPC dialogue, once, and its end comes back to
// the dialogue.
#include <gtest/gtest.h>

#include "BaseModule/Scenario/PlayBook.h"
#include "BaseModule/Scenario/PlayBookCfg.h"
#include "BaseModule/Scenario/ScenarioModule.h"
#include "gameui/QuestUITestSupport.h"

namespace {

class QuestCutSceneTest : public questui::QuestUITest {
protected:
    void SetUp() override
    {
        QuestUITest::SetUp();
        ASSERT_TRUE(PlayBookCfg::instance()->init("Cutsence"));
        ASSERT_EQ(ScenarioModule::instance().Initialize(), 1);
    }
    void TearDown() override
    {
        ScenarioModule::instance().UnInitialize();
        QuestUITest::TearDown();
    }
    static ScenarioModule& scenes() { return ScenarioModule::instance(); }
};

TEST_F(QuestCutSceneTest, TriggerMapOfAnAcceptedQuestPlaysItsSceneOnce)
{
    mgr()->MatchTaskMapID(5, TASKSTATE(2));
    EXPECT_FALSE(scenes().IsInScenario()) << "quest 3 is not accepted";
    tasktest::deliverAcceptedList({{3, {0}}, {2, {0}}});
    mgr()->MatchTaskMapID(6, TASKSTATE(2));
    EXPECT_FALSE(scenes().IsInScenario()) << "another map";
    mgr()->MatchTaskMapID(5, TASKSTATE(2));
    ASSERT_TRUE(scenes().IsInScenario());
    EXPECT_EQ(scenes().getCurrentPlayBook()->getPlayBookIdx(), 12);
    EXPECT_EQ(scenes().queuedCount(), 0u) << "one slot, one scene";
    for (int i = 0; i < 2000 && scenes().IsInScenario(); ++i)
        scenes().Update(0.1f);
    EXPECT_FALSE(scenes().IsInScenario());
}

}  // namespace
