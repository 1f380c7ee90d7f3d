// The daily activities and the dungeon against the test server over loopback,
// from the lobby into the world on the sample resource set: the HUD's daily
// button opens the daily window with the server's points and counts, its Go
// walks the hero to the elder, whose dialogue opens the dungeon window; the
// entry is checked by the server, the automatic run fights the dungeon's
// monsters and the grade screen shows the server's grade. Each step goes
// through the screens' buttons; the test checks the server's event lines and
// the client's state afterwards.
#include <gtest/gtest.h>

#include <string>

#include "BaseModule/Navigation/CAutoCopyMapModule.h"
#include "UI/MessageBoxUI.h"
#include "UI/UIScrollView.h"
#include "app/RootScene.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "game/login/LobbyTestSupport.h"
#include "game/map/Map.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/copymap/CCopyMapSAUI.h"
#include "gameui/copymap/CCopyProgressUI.h"
#include "gameui/copymap/CopyMapUI.h"
#include "gameui/daily/CDailyUI.h"
#include "gameui/daily/DailyCfg.h"
#include "gameui/npc/CNPCMissionUI.h"
#include "gameui/teamfight/TeamFightPoints.h"
#include "platform/services/HostDriver.h"

namespace {

constexpr int kDungeon = 3;
constexpr int kCaveFunction = 150;  // the elder's dungeon function

class ActivityPlay : public lobbytest::LobbyFixture {
protected:
    void SetUp() override
    {
        LobbyFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(server.ok("character " + lobbytest::kAccount + " Hero level=10"));
        g_ClientSetup.setOldPlayerName("Hero");
        enterWorldFromLobby();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(runUntil([&] { return scene->getGameState() == GAME_STATE_GAME && hero(); }));
    }

    static CPlayer* hero() { return game::heroPlayer(); }
    static int mapId()
    {
        Map* map = RootScene::GetMap();
        return map ? map->getMapID() : 0;
    }
    std::string events() const
    {
        std::string all;
        for (const std::string& l : server.process.lines())
            all += l + "\n";
        return all;
    }
    void settle()
    {
        for (int i = 0; i < 40; ++i)
            frame();
    }
    // The element of that name in the window once it and its parents are shown.
    UI* shown(const char* windowName, const std::string& name)
    {
        UI* found = nullptr;
        EXPECT_TRUE(runUntil([&] {
            UI* w = window(windowName);
            found = w ? hostdriver::findBelow(w, name) : nullptr;
            for (eng::Node* n = found; n; n = n->getParent())
                if (!n->isVisible())
                    return false;
            return found != nullptr;
        })) << windowName
            << " " << name;
        settle();
        return found;
    }
};

TEST_F(ActivityPlay, GoLeadsToTheElderWhoseDungeonIsEnteredFoughtAndGraded)
{
    // The daily window from the HUD: the activities page, the server's points.
    tapOn(shown("Main_Map.ui", "BtnDaily"));
    UI* daily = shown("Daily_Base.ui", "BtnJoinActivity");
    ASSERT_NE(nullptr, daily);
    ASSERT_TRUE(serverSees("GS2U_ActiveCount")) << events();
    EXPECT_TRUE(server.saw("U2GS_QueryMyCopyMapCD")) << events();
    CDailyUI* dailyUI = CDailyUI::instance();
    EXPECT_EQ(1, dailyUI->getCurPanel());
    const auto& rows = dailyUI->getRows(1);
    ASSERT_EQ(4u, rows.size()) << "the four activities of page 1, the quiz among them";
    EXPECT_EQ(3, rows[0]->getId()) << "open ones first, most points first";
    EXPECT_EQ(1, rows[1]->getId());
    ASSERT_NE(nullptr, dailyUI->getSelectedItem());
    EXPECT_EQ(3, dailyUI->getSelectedActivity());
    EXPECT_EQ(0, dailyUI->getSelectedItem()->isCando(nullptr, nullptr));

    // The dungeon page lists the cave with the server's entries left.
    tapOn(shown("Daily_Base.ui", "BtnCopyMap"));
    ASSERT_TRUE(runUntil([&] { return dailyUI->getRows(2).size() == 1; })) << events();
    EXPECT_EQ(kDungeon, dailyUI->getRows(2)[0]->getId());
    EXPECT_EQ(2, dailyUI->getCopyMapRemainTime(kDungeon));
    EXPECT_EQ(3, dailyUI->getCopyMapRemainActive(kDungeon));
    tapOn(shown("Daily_Base.ui", "BtnDaily"));
    ASSERT_TRUE(runUntil([&] { return dailyUI->getCurPanel() == 1 && dailyUI->getSelectedActivity() == 3; }));

    // Go: the hero walks to the elder and the dialogue opens.
    tapOn(shown("Daily_Base.ui", "BtnJoinActivity"));
    ASSERT_TRUE(runUntil([&] { return CNPCMissionUI::Instance()->IsVisible(); }))
        << "the walk to the elder ends in his dialogue";
    UI* list = shown("Npc_Dialog.ui", "tasklist");
    ASSERT_NE(nullptr, list);
    UI* cave = dynamic_cast<UI*>(list->getChildByTag(kCaveFunction));
    ASSERT_NE(nullptr, cave) << "the elder offers the cave";
    tapOn(cave);
    settle();
    cave = dynamic_cast<UI*>(list->getChildByTag(kCaveFunction));
    ASSERT_NE(nullptr, cave);
    tapOn(cave);  // chosen once more: the function runs

    // The dungeon window opens with the server's records.
    UI* enter = shown("Instance.ui", "Button13");
    ASSERT_NE(nullptr, enter);
    CopyMapUI* dungeon = CopyMapUI::instance();
    EXPECT_EQ(kDungeon, dungeon->getMapDataID());
    EXPECT_EQ(2, dungeon->getRemainCount());
    EXPECT_EQ(3, dungeon->getRemainActiveCount());
    // The automatic run ticked, then in.
    UI* tick = window("Instance.ui")->findUI("ChooseUI1");
    ASSERT_NE(nullptr, tick);
    if (!tick->isVisible())
        tapOn(shown("Instance.ui", "ChooseUI11"));
    ASSERT_TRUE(dungeon->isAutoCopyMap());
    tapOn(enter);
    ASSERT_TRUE(serverSees("enter copy map 3: entered, 1 entries left")) << events();
    EXPECT_TRUE(server.saw("U2GS_EnterCopyMapRequest")) << events();
    ASSERT_TRUE(runUntil([&] { return mapId() == kDungeon; })) << "the dungeon map";
    CAutoCopyMapModule* automatic = RootScene::getAutoCopyMapModule();
    ASSERT_NE(nullptr, automatic);
    EXPECT_TRUE(automatic->isAutoCopyMap());
    EXPECT_TRUE(CCopyProgressUI::instance()->isShown()) << "the progress bar inside the dungeon";

    // The automatic run fights both monsters; the server grades the run.
    ASSERT_TRUE(runUntil([&] {
        std::string line;
        while (server.process.readLine(line, 5))
            ;
        return server.saw("copy map 3 finished");
    })) << events();
    ASSERT_TRUE(runUntil([&] {
        UI* grade = CCopyMapSAUI::instance()->getWindow();
        return grade && grade->isVisible();
    })) << "the grade screen";
    UI* grade = CCopyMapSAUI::instance()->getWindow();
    UI* kills = grade->findUI("kill_count");
    ASSERT_NE(nullptr, kills);
    EXPECT_EQ("2", kills->getText());
    int shownGrades = 0;
    for (int i = 0; i < 8; ++i)
        if (UI* p = CCopyMapSAUI::instance()->getRankPicture(i); p && p->isVisible())
            ++shownGrades;
    EXPECT_EQ(1, shownGrades) << "one grade picture";

    // Leaving: the grade screen's button takes the hero back to the town.
    automatic->setAutoCopyMap(false);
    tapOn(shown("InstanceEnd.ui", "Button12"));
    ASSERT_TRUE(serverSees("copy map left")) << events();
    ASSERT_TRUE(runUntil([&] { return mapId() == 1; }));
    EXPECT_FALSE(grade->isVisible()) << "hidden on the map change";
}

// The gatekeeper (the server answers the talk as NPC 168) opens the gate challenge with the
// server's gate count: its rules and an award's tips from their buttons, then Go with its
// question takes the hero into the first gate at the server; a passed gate shows the result
// window, whose countdown asks for the next gate.
TEST_F(ActivityPlay, TheGatekeepersGoEntersTheFirstGateAndAPassedGateLeadsToTheNext)
{
    ASSERT_TRUE(server.ok("world npc=168"));
    tapOn(shown("Main_Map.ui", "BtnDaily"));
    tapOn(shown("Daily_Base.ui", "BtnJoinActivity"));
    UI* go = shown("Entergate.ui", "Go");
    ASSERT_NE(nullptr, go) << events();
    EXPECT_TRUE(serverSees("U2GS_getTianGuanNumber")) << events();
    TeamFightPoints* gates = TeamFightPoints::getInstance();
    UI* entry = gates->getEnterWindow();
    EXPECT_EQ("0", entry->findUI("Num")->getText()) << "no gate passed yet";
    EXPECT_EQ("Gate of reeds", entry->findUI("Name")->getText());
    EXPECT_FALSE(CNPCMissionUI::Instance()->IsVisible()) << "no dialogue of the gatekeeper";
    tapOn(shown("Daily_Base.ui", "BtnClose"));

    // The rules window and the first gate's award.
    tapOn(shown("Entergate.ui", "QuestComplete11"));
    UI* rules = gates->getInfoWindow();
    ASSERT_TRUE(runUntil([&] { return rules->isVisible(); })) << "the rules";
    tapOn(shown("Entergate_Info.ui", "btnQuit"));
    ASSERT_TRUE(runUntil([&] { return !rules->isVisible(); }));
    tapOn(shown("Entergate.ui", "item1"));
    UI* tips = ItemTipsUI::instance()->getWindow();
    ASSERT_TRUE(runUntil([&] { return tips && tips->isVisible(); })) << "the award's tips";
    EXPECT_NE(std::string::npos, tips->findUI("ItemName")->getText().find("Red potion"));
    tapOn(tips->findUI("TipsClose1"));
    ASSERT_TRUE(runUntil([&] { return !tips->isVisible(); }));

    // Go asks first; yes enters the first gate.
    tapOn(shown("Entergate.ui", "Go"));
    ASSERT_TRUE(runUntil([] { return !MessageBoxUI::getBoxes().empty(); })) << "a question";
    EXPECT_EQ(text(1747), lastBoxText());
    UI* yes = MessageBoxUI::getBoxes().back()->getWindow()->findUI("YES");
    ASSERT_TRUE(runUntil([&] { return yes->isVisible(); }));
    settle();
    tapOn(yes);
    ASSERT_TRUE(serverSees("gate 1: entered")) << events();
    EXPECT_TRUE(server.saw("U2GS_enterTianGuanMap")) << events();
    ASSERT_TRUE(runUntil([&] { return mapId() == 141; })) << "the first gate's map";
    EXPECT_TRUE(runUntil([&] { return !entry->isVisible(); })) << "Go closed the entry window";
    EXPECT_TRUE(gates->isTFPMap(mapId()));

    // Passed: the result window counts down, then the next gate is asked for, once.
    ASSERT_TRUE(server.ok("gate-result 0"));
    UI* result = gates->getResultWindow();
    ASSERT_TRUE(runUntil([&] { return result->isVisible() && !gates->isIdle(); })) << "the result window";
    // Frames of a quarter second, until the server has the request.
    ASSERT_TRUE(runUntil(
        [&] {
            std::string line;
            while (server.process.readLine(line, 5))
                ;
            return server.saw("gate 2: entered");
        },
        netsupport::kWaitMs, 0.25f))
        << events();
    EXPECT_TRUE(gates->isIdle());
    ASSERT_TRUE(runUntil([&] { return mapId() == 142; })) << "the second gate's map";
    EXPECT_TRUE(runUntil([&] { return !result->isVisible(); }));
    int asked = 0;
    for (const std::string& l : server.process.lines())
        asked += l.find("U2GS_gotoNextTianGuan") != std::string::npos ? 1 : 0;
    EXPECT_EQ(1, asked) << events();
}

}  // namespace
