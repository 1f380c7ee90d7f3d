// Support of the quest window tests: the root scene on a real off-screen GL
// view with the quest windows' layouts, atlases and fonts, the NPC and item
// tables, the test quests loaded into the quest manager, a hero, the Java
// music calls recorded, and task messages delivered through the dispatcher.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseModule/Guide/GuideModule.h"
#include "common/LoopbackPeer.h"
#include "common/UISceneTestSupport.h"
#include "common/tables/base.h"
#include "game/TaskTestSupport.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "game/task/CTaskMgr.h"
#include "gameui/ItemTestSupport.h"
#include "gameui/npc/CNPCMissionUI.h"
#include "platform/bridge/JavaBridge.h"
#include "protocol/MessageDispatch.h"
#include "protocol/pk_task.h"

namespace questui {

// The frames of one message among what the client sent (the item table may
// also ask the server for an item it does not hold).
inline std::vector<itemtest::SentFrame> framesOf(testsupport::LoopbackPeer& peer, int id)
{
    std::vector<itemtest::SentFrame> out;
    for (const itemtest::SentFrame& f : itemtest::splitFrames(peer.received()))
        if (f.id == id)
            out.push_back(f);
    return out;
}

inline std::string fixtures(const char* set) { return std::string(QV_FIXTURE_DIR) + "/" + set + "/"; }

class QuestUITest : public uitest::UISceneTest {
protected:
    std::vector<std::string> searchPaths() const override
    {
        return {resources + "/", fixtures("npc_dialog"), fixtures("npc_tables"), fixtures("gameui_tables"),
                fixtures("quests_gameui")};
    }
    void SetUp() override
    {
        UISceneTest::SetUp();
        ASSERT_TRUE(loadAtlas("UI/Res/ui_common.bui"));
        ASSERT_TRUE(loadAtlas("UI/Res/ui_quest.bui"));
        mgr()->unLoad();
        mgr()->Uninit();
        ASSERT_TRUE(mgr()->Init());
        ASSERT_NE(mgr()->GetTask(2), nullptr);
        hero = new CHero();
        hero->SetName("Hero");
        hero->setLevel(10);
        hero->setFaction(1);
        GameScene::GetActorManager()->SetHero(hero);
        hero->release();
        calls.install();
    }
    void TearDown() override
    {
        mgr()->unLoad();
        // An accepted or delivered quest may have started a guide: it ends as leaving the world ends it.
        GuideModule::instance().UnInitialize();
        GameScene::GetActorManager()->SetHero(nullptr);
        UISceneTest::TearDown();
    }
    static CTaskMgr* mgr() { return CTaskMgr::Instance(); }
    static CNPCMissionUI* dialog() { return CNPCMissionUI::Instance(); }
    UI* window() { return dialog()->getWindow(); }
    UI* part(const char* name) { return window() ? window()->findUI(name) : nullptr; }
    std::vector<int> buttons()
    {
        std::vector<int> tags;
        if (UI* list = part("tasklist"))
            for (eng::Node* n : list->getChildren())
                tags.push_back(n->getTag());
        return tags;
    }
    UI* button(int tag)
    {
        UI* list = part("tasklist");
        return list ? dynamic_cast<UI*>(list->getChildByTag(tag)) : nullptr;
    }
    std::string shownText()
    {
        UI* desc = part("MissionDesc");
        UI* label = desc ? desc->findUI("Text") : nullptr;
        return label ? label->getText() : std::string();
    }
    template <class T>
    void deliverTask(int id, const T& msg, std::size_t (*size)(const T&), void (*write)(char*&, const T&))
    {
        tasktest::deliverTask(id, msg, size, write);
    }
    void talkResult(int npc)
    {
        pk::GS2U_TalkToNpcResult msg{0, npc};
        deliverTask(pk::MSG_GS2U_TalkToNpcResult, msg, pk::SizeOfGS2U_TalkToNpcResult, pk::WriteGS2U_TalkToNpcResult);
    }

    CHero* hero = nullptr;
    tasktest::MusicCalls calls;
    const std::vector<std::string>& music = calls.played;
    const int& stops = calls.stops;
};

// The gather quest and the random daily quests are paid by the convoy table's award for the
// hero's level (10); the ninth daily quest of the day also gives the award's item, once.
struct GatherCase {
    int questId;
    int dailyCount;
    int heroLevel;
    const char* exp;
    const char* money;
    int itemTag;  // bonusItem1's tag, 0 when it stays hidden
};
inline const GatherCase kGatherCases[] = {
    {7500, 9, 10, "40", "20", 0},  // the gather quest never gives the item
    {6500, 0, 10, "30", "10", 0},
    {6549, 9, 10, "30", "10", 3},  // the ninth daily quest: item 3, one
    {6520, 9, 11, "0", "0", 0},    // no award for the level
};

}  // namespace questui
