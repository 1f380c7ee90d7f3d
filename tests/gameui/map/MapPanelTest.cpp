// The map panel on a real off-screen GL view over the sample world: the scene
// view of the town with its picture and markers, the world map's two pages,
// taps turned into walks, navigation tasks and teleport requests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseModule/Navigation/NavigationModule.h"
#include "BaseModule/Navigation/NavigationTasks.h"
#include "UI/UIScrollView.h"
#include "game/map/CRouting.h"
#include "game/map/MapCfg.h"
#include "game/task/CTaskMgr.h"
#include "gameui/MapPanelTestSupport.h"
#include "gameui/convoy/ConvoySystem.h"
#include "gameui/map/CWorldMiniMap.h"
#include "gameui/team/CTeam_logicCfg.h"
#include "protocol/pk_player_world.h"
#include "protocol/pk_team.h"

namespace {

using uitest::Pixel;

// The colour tests compare channels by margin, so shading in the picture does not matter: (60,
// 120, 50) is grassy, while (110, 120, 50) is not, as green leads red by only 10.
bool grassy(const Pixel& p) { return p.g > p.r + 20 && p.g > p.b; }
bool seaBlue(const Pixel& p) { return p.b > 120 && p.b > p.r + 40 && p.b > p.g + 20; }
bool heroGreen(const Pixel& p) { return p.g > 150 && p.r < 80 && p.b < 110; }
bool npcYellow(const Pixel& p) { return p.r > 200 && p.g > 170 && p.b < 80; }
bool flagRed(const Pixel& p) { return p.r > 200 && p.g < 80 && p.b < 80; }
// This overlaps npcYellow: (220, 200, 40) passes both. A count of path pixels can therefore
// include markers, which is why one test below counts them before any path exists.
bool pathYellow(const Pixel& p) { return p.r > 200 && p.g > 190 && p.b < 120; }
// The list row's slate blue, brighter than the window's field behind it.
bool rowSlate(const Pixel& p) { return p.b >= 72 && p.b <= 112 && p.r >= 34 && p.r <= 62 && p.g > p.r; }

// Each test starts with hero 77 at (400, 400) on map 1, the panel not yet shown and the list of
// sent frames empty.
class MapPanel : public mappanel::MapPanelScene {
protected:
    void SetUp() override
    {
        MapPanelScene::SetUp();
        // The panel is a singleton, so it is reset here to keep a window or selection of an
        // earlier test out of this one.
        panel()->Uninitialize();
        hero = enterAsHero(77);
        ASSERT_NE(nullptr, hero);
        changeMap(1, 400, 400);
        ASSERT_EQ(1, GameScene::GetMap()->getMapID());
        // Reading the sent frames also empties them. The traffic of entering and changing the map
        // is thrown away, so tests can expect an exact number of requests.
        sent();
    }
    void TearDown() override
    {
        // Panel, team list and navigation are reached through shared instances, so they are
        // cleared before the base class takes the scene down. The navigation module can be null,
        // hence the check.
        panel()->Uninitialize();
        CTeam_logicCfg::Instance()->Uninitialize();
        if (NavigationModule* nav = GameScene::GetHeroNavigation())
            nav->CancelNavigation();
        MapPanelScene::TearDown();
    }
    static CWorldMiniMap* panel() { return CWorldMiniMap::instance(); }
    UI* scene(const char* name) { return panel()->getScenePanel() ? panel()->getScenePanel()->findUI(name) : nullptr; }
    // Null until the panel is built. The helpers below use view() and list() without a check, so a
    // test has to show the panel first.
    UIScrollView* view() { return dynamic_cast<UIScrollView*>(scene("ScenePanel")); }
    UIScrollView* list() { return dynamic_cast<UIScrollView*>(scene("SceneObjectList")); }
    UI* windowPart(const char* name) { return panel()->getWindow() ? panel()->getWindow()->findUI(name) : nullptr; }
    // The view's children with this tag, in order.
    std::vector<UI*> tagged(int tag)
    {
        std::vector<UI*> out;
        for (eng::Node* n : view()->getChildren())
            if (auto* ui = dynamic_cast<UI*>(n); ui && n->getTag() == tag)
                out.push_back(ui);
        return out;
    }
    std::vector<int> rowTags()
    {
        std::vector<int> out;
        for (eng::Node* n : list()->getChildren())
            out.push_back(n->getTag());
        return out;
    }
    // A marker is recognised by its click data, which points at the map's own object. The first
    // button of the wanted kind is returned; only the fixed objects are searched, not the dynamic
    // ones.
    UI* findMarker(int kind)
    {
        MapData* data = MapCfg::instance()->getMapCfgData(panel()->getSelectedMapID());
        for (eng::Node* n : view()->getChildren()) {
            auto* ui = dynamic_cast<UI*>(n);
            if (!ui || ui->getType() != UI_TYPE_BUTTON)
                continue;
            // Taken by reference because the address is compared; the address of a copy would
            // never match.
            for (MapObject& o : data->objects)
                if (ui->getEvent(TE_CLICK).data == &o && o.type == kind)
                    return ui;
        }
        return nullptr;
    }
    // The task queued first (the module starts it on its next update).
    NavigationTask* task()
    {
        // Null for an empty queue, which the tests also use to see that a click has left no task
        // behind.
        const std::list<NavigationTask*>& queue = GameScene::GetHeroNavigation()->GetTaskQueue();
        return queue.empty() ? nullptr : queue.front();
    }
    // Frames until the panel registry has slid the window in.
    void settle()
    {
        // Taps go to where an element is at that moment, so a test that taps lets the window come
        // to rest first.
        for (int i = 0; i < 60; ++i)
            frame();
    }
    // Frames until the condition holds (at most `limit`); whether it held.
    template <class F>
    bool frameUntil(F done, int limit = 1200)
    {
        // The condition is tried before each frame, so one that already holds costs no frame. It
        // is evaluated once more for the result, so it must give the same answer when asked twice
        // in a row.
        for (int i = 0; i < limit && !done(); ++i)
            frame();
        return done();
    }

    CHero* hero = nullptr;
};

}  // namespace

TEST_F(MapPanel, TheSceneViewShowsTheTownWithTheHeroAndItsObjects)
{
    panel()->show(true);
    settle();
    ASSERT_TRUE(panel()->isShow());
    // Type 0 is the scene tab and type 1 the world tab.
    EXPECT_EQ(0, panel()->getMiniMapPanelType());
    EXPECT_EQ(1, panel()->getSelectedMapID());
    EXPECT_STREQ("UI/Minimap/townMini.wen", panel()->getScenceMapRes());
    EXPECT_TRUE(windowPart("SceneCurScene")->isSelected());
    EXPECT_FALSE(windowPart("SceneWorldMap")->isSelected());
    // Each tab has a selected and a plain caption, and just one of the two is visible at a time.
    EXPECT_TRUE(windowPart("SelectedLabel1")->isVisible());
    EXPECT_FALSE(windowPart("Label1")->isVisible());
    EXPECT_FALSE(windowPart("SelectedLabel2")->isVisible());
    EXPECT_TRUE(windowPart("Label2")->isVisible());

    // The NPC list: the elder, with its title, in the first row.
    ASSERT_EQ(std::vector<int>{1}, rowTags());
    UI* row = dynamic_cast<UI*>(list()->getChildByTag(1));
    // Rows are 70 high and y grows upwards, so the first row sits 70 below the list's top and the
    // second 140 below.
    EXPECT_EQ(list()->getHeight() - 70, int(row->getPositionY()));
    EXPECT_TRUE(scene("ChooseUI11")->isVisible());
    EXPECT_FALSE(scene("ChooseUI12")->isVisible());

    // Markers at a quarter of the map, the map's top at the view's top.
    MapData* town = MapCfg::instance()->getMapCfgData(1);
    const int V = view()->getHeight();
    const int H = town->heightInPixel;
    UI* heroIcon = view()->findUI("miniMapHeroIcon");
    ASSERT_NE(nullptr, heroIcon);
    // Moves the icon to the hero's present position, so the two checks below compare current
    // values.
    panel()->updateHeroScenePos();
    // The icon is centred on its point: 400 / 4 = 100, less half its width, so an icon 20 wide
    // would stand at 90.
    EXPECT_EQ(400 / 4 - heroIcon->getWidth() / 2, int(heroIcon->getPositionX()));
    // The picture is H / 4 high and hangs from the view's top, which puts its bottom at V - H / 4.
    // With V = 300 and H = 800 that is 100, and the hero's map y of 400 adds another 100.
    EXPECT_EQ(V - H / 4 + 400 / 4 - heroIcon->getHeight() / 2, int(heroIcon->getPositionY()));
    UI* npc = findMarker(2);
    ASSERT_NE(nullptr, npc);
    const MapObject& elder = town->objects[0];
    // Object markers are placed at the scaled point itself, without the half-size shift of the
    // hero's icon.
    EXPECT_EQ(elder.x / 4, int(npc->getPositionX()));
    EXPECT_EQ(V + (-H) / 4 + elder.y / 4, int(npc->getPositionY()));
    UI* transport = findMarker(8);
    ASSERT_NE(nullptr, transport);

    const std::vector<uint8_t> px = drawFrame();
    savePng("map_panel_scene.png");
    EXPECT_GT(countIn(px, view(), grassy), 2000) << "the town's minimap fills the view";
    EXPECT_GT(countIn(px, heroIcon, heroGreen), 6) << "the hero's marker";
    EXPECT_GT(countIn(px, npc, npcYellow), 30) << "the elder's marker";
    // More than half of the row's area has to be slate, which leaves room for the caption and
    // other things drawn over it.
    EXPECT_GT(countIn(px, row, rowSlate), row->getWidth() * row->getHeight() / 2)
        << "the elder's row shows its picture";
    EXPECT_NE(nullptr, transport->getImage().m_pTexture) << "the gate's transport, beyond the view's right edge";
    // Being outside the view, this marker cannot be found by counting pixels; its texture and
    // position are checked instead.
    EXPECT_GT(int(transport->getPositionX()), view()->getWidth());
    EXPECT_EQ(0, countIn(px, windowPart("MiniMapBasePanel"), flagRed)) << "no world flag on the scene tab";
}

TEST_F(MapPanel, TheWorldTabShowsThePagesAndTheirButtons)
{
    panel()->show(true);
    settle();
    tapOn(windowPart("SceneWorldMap"));
    settle();
    EXPECT_EQ(1, panel()->getMiniMapPanelType());
    UI* page1 = panel()->getWorldPage(1);
    ASSERT_NE(nullptr, page1);
    // The world page is built when the tab is first needed, so it is fetched after the tap and
    // compared with the current one.
    EXPECT_EQ(page1, panel()->getCurWorldPage());
    EXPECT_TRUE(page1->isVisible());
    EXPECT_FALSE(panel()->getScenePanel()->isVisible());
    EXPECT_TRUE(windowPart("SelectedLabel2")->isVisible());
    EXPECT_STREQ("UI/Minimap/WorldMap.wen", panel()->getWorldMapRes());
    UI* town = page1->findUI("MapScence1");
    UI* flag = panel()->getCurFlag();
    ASSERT_NE(nullptr, flag);
    EXPECT_TRUE(flag->isVisible()) << "the hero's map has a button here";
    // The flag starts half its own height below the button's top edge, so its middle lies on that
    // edge.
    EXPECT_EQ(town->getPositionY() + float(town->getHeight() - flag->getHeight() / 2), flag->getPositionY());

    std::vector<uint8_t> px = drawFrame();
    savePng("map_panel_world.png");
    EXPECT_GT(countIn(px, page1->findUI("LandScenePanel"), seaBlue), 5000) << "the world picture";
    EXPECT_GT(countIn(px, flag, flagRed), 20) << "the flag over the town";

    // Page 2 has no button of the hero's map: no flag there.
    tapOn(page1->findUI("Change1"));
    // Both pages have a button called Change1, and each leads to the other page. The search must
    // therefore start from the page that is showing.
    settle();
    UI* page2 = panel()->getWorldPage(2);
    EXPECT_EQ(page2, panel()->getCurWorldPage());
    EXPECT_FALSE(page1->isVisible());
    EXPECT_STREQ("UI/Minimap/WorldMap2.wen", panel()->getWorldMapRes());
    EXPECT_FALSE(panel()->getCurFlag()->isVisible());
    // A place without settings shows its caption in red.
    tapOn(page2->findUI("MapScence-1"));
    EXPECT_TRUE(tipped("<C=255,0,0>Isle</C>")) << "in red";
    // The refused place leaves the panel on the world tab.
    EXPECT_EQ(1, panel()->getMiniMapPanelType());

    // The field from page 1: its scene view, without the hero.
    tapOn(page2->findUI("Change1"));
    settle();
    tapOn(page1->findUI("MapScence2"));
    settle();
    EXPECT_EQ(0, panel()->getMiniMapPanelType());
    EXPECT_EQ(2, panel()->getSelectedMapID());
    EXPECT_TRUE(panel()->getScenePanel()->isVisible());
    // The hero is on map 1 while map 2 is shown, so the hero's icon must be gone from the view,
    // not just misplaced.
    EXPECT_EQ(nullptr, view()->findUI("miniMapHeroIcon"));
    EXPECT_STREQ("UI/Minimap/fieldMini.wen", panel()->getScenceMapRes());

    // Back to the world map keeps the panel type; show(true) returns to the scene tab.
    tapOn(scene("ReturnWorldMap"));
    EXPECT_TRUE(panel()->getCurWorldPage()->isVisible());
    EXPECT_EQ(0, panel()->getMiniMapPanelType());
    panel()->show(true);
    // Showing the panel again also drops the field chosen above and selects the hero's own map.
    EXPECT_EQ(1, panel()->getSelectedMapID());
    EXPECT_TRUE(panel()->getScenePanel()->isVisible());
}

TEST_F(MapPanel, WorldButtonsRefuseHeroesOutsideTheLevelRange)
{
    // The accepted range is 1 to 100 inclusive. Levels 0 and 101 lie just outside it, each with
    // its own tip, and leave map 1 selected.
    struct Case {
        int level;
        const char* tip;
        int selected;
    } cases[] = {
        {0, "<C=255,255,255>t576</C>", 1}, {1, nullptr, 2}, {100, nullptr, 2}, {101, "<C=255,255,255>t577</C>", 1}};
    panel()->show(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Tips of the case before are removed, or the checks below could find an old one.
        MessageTips::instance()->unInit();
        // Selects map 1 again and then returns to the world tab. Without this, an accepted case
        // would leave map 2 selected and the refusal at level 101 could not be told from it.
        panel()->updateBasePanel(0, 1);
        panel()->updateBasePanel(1, 0);
        hero->setLevel(c.level);
        // The button's handler is called directly, so no window has to slide in between cases.
        CWorldMiniMap::_selectedAScence(panel()->getWorldPage(1)->findUI("MapScence2"), nullptr);
        if (c.tip) {
            EXPECT_TRUE(tipped(c.tip));
        } else {
            EXPECT_FALSE(tipped("<C=255,255,255>t576</C>"));
            EXPECT_FALSE(tipped("<C=255,255,255>t577</C>"));
        }
        EXPECT_EQ(c.selected, panel()->getSelectedMapID());
    }
}

TEST_F(MapPanel, TeleportSendsTheSameMapOrTheWorldMapRequest)
{
    panel()->show(true);
    settle();
    // The remembered target on the hero's map: 941 there.
    panel()->setTranPos(1, 640, 320);
    tapOn(scene("Map_Teleporter1"));
    std::vector<itemtest::SentFrame> frames = sent();
    // Exactly one request, since the fixture has already emptied the frames of entering the map.
    ASSERT_EQ(1u, frames.size());
    EXPECT_EQ(941, frames[0].id);
    auto same = frames[0].as(pk::ReadU2GS_TransForSameScence);
    EXPECT_EQ(1, same.mapId);
    EXPECT_EQ(640, same.x);
    EXPECT_EQ(320, same.y);

    // Another map with a target of the town: the field's entry point, 940.
    panel()->updateBasePanel(0, 2);
    // Map 2 is now selected while the remembered target still names map 1, so that target cannot
    // be used and the request carries (96, 368) instead.
    tapOn(scene("Map_Teleporter1"));
    frames = sent();
    ASSERT_EQ(1u, frames.size());
    EXPECT_EQ(940, frames[0].id);
    auto other = frames[0].as(pk::ReadU2GS_TransByWorldMap);
    EXPECT_EQ(2, other.mapId);
    EXPECT_EQ(96, other.x);
    EXPECT_EQ(368, other.y);

    // Escorting, or in the cross-server battle: refused before anything else.
    ConvoySystem::Instance()->setConvoyFlag(true);
    tapOn(scene("Map_Teleporter1"));
    // The flag lives in a shared instance, so it is lowered straight after the tap and before the
    // checks.
    ConvoySystem::Instance()->setConvoyFlag(false);
    // Map 2 is still selected, and the same tap sent a request just before; only the escort flag
    // makes the difference.
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(tipped("<C=255,255,255>t709</C>"));
}

TEST_F(MapPanel, ATapOnTheSceneWalksTheHeroThereAndDrawsThePath)
{
    panel()->show(true);
    settle();
    UIScrollView* v = view();
    // The tap positions below are worked out from the view's corner alone, which is right only
    // while the content is not scrolled.
    ASSERT_EQ(eng::Point(), v->getStartPos()) << "the hero near the corner: no scroll";
    const int H = GameScene::GetMap()->getHeightInPixel();
    // The view's top-left corner is the map's top-left point (0, H).
    const eng::Point corner = v->getRealPos();
    // The corner is the view's lower left, so adding the height gives the top edge.
    tap(corner.x, corner.y + float(v->getHeight()));
    frame();
    EXPECT_EQ(1, panel()->getTranPos()->mapId);
    EXPECT_EQ(0, panel()->getTranPos()->x);
    EXPECT_EQ(H, panel()->getTranPos()->y);

    // A tap on open ground east of the hero: the hero walks.
    const int qx = 150, qy = 100;  // content point of map point (600, 400)
    // The content's top is at H / 4, so a content y of 100 lies H / 4 - 100 below the view's top:
    // with H = 800, 100 below it.
    tap(corner.x + float(qx), corner.y + float(v->getHeight()) - float(H / 4 - qy));
    frame();
    // Content points are a quarter of map points, so (150, 100) becomes (600, 400).
    EXPECT_EQ(4 * qx, panel()->getTranPos()->x);
    EXPECT_EQ(4 * qy, panel()->getTranPos()->y);
    EXPECT_TRUE(panel()->getPathPoints().empty()) << "a tap empties the cached path";
    EXPECT_TRUE(hero->getIsRouting());
    // Routing is set before the hero moves, so the walk itself needs some frames to begin.
    EXPECT_TRUE(frameUntil([&] { return hero->GetRoutingModule()->IsInMovingState(); })) << "the hero walks there";
    // A walk through the gap in the wall: segments wait beyond the first.
    ASSERT_TRUE(CRouting::instance().runNavigation(1, eng::Point(1200.f, 560.f)));
    frame();
    // The list holds the segments still to come; the one being walked is no longer in it.
    ASSERT_FALSE(hero->GetRoutingModule()->GetPathList()->empty());
    // Drawing is what fills the cached path, so it has to come before the check on the points.
    const std::vector<uint8_t> px = drawFrame();
    EXPECT_FALSE(panel()->getPathPoints().empty()) << "the next drawing fills it";
    EXPECT_GT(countIn(px, v, pathYellow), 10) << "the path line on the picture";
    savePng("map_panel_path.png");
}

TEST_F(MapPanel, ThePathLineStaysWhileTheHeroWalksItsLastSegmentAndGoesOnArrival)
{
    panel()->show(true);
    settle();
    UIScrollView* v = view();
    const int H = GameScene::GetMap()->getHeightInPixel();
    const eng::Point corner = v->getRealPos();
    const int before = countIn(drawFrame(), v, pathYellow);  // yellow markers of the picture
    // A tap on open ground east of the hero: one straight segment to map point (600, 400).
    const int qx = 150, qy = 100;
    tap(corner.x + float(qx), corner.y + float(v->getHeight()) - float(H / 4 - qy));
    RoutingModule* routing = hero->GetRoutingModule();
    // Moving with an empty list means the last segment has been taken off the list and is being
    // walked. The line then has to come from the walk itself, not from waiting segments.
    ASSERT_TRUE(frameUntil([&] { return routing->IsInMovingState() && routing->GetPathList()->empty(); }))
        << "walking, nothing left to report";
    std::vector<uint8_t> px = drawFrame();
    ASSERT_FALSE(panel()->getPathPoints().empty()) << "the line goes on while the hero walks";
    EXPECT_LT(panel()->getPathPoints().back().distance(eng::Point(600.f, 400.f)), 32.f) << "up to the tapped place";
    // Measured against the count before the tap, because the picture has yellow pixels of its own.
    EXPECT_GT(countIn(px, v, pathYellow), before + 40) << "the path line on the picture";
    EXPECT_TRUE(hero->getIsRouting());

    ASSERT_TRUE(frameUntil([&] { return !hero->getIsRouting(); })) << "the walk ends";
    EXPECT_FALSE(routing->IsInMovingState());
    // The cached points are refreshed by drawing, so a new frame is drawn before they are expected
    // to be empty.
    px = drawFrame();
    EXPECT_TRUE(panel()->getPathPoints().empty()) << "arrived: no line left";
    EXPECT_LE(countIn(px, v, pathYellow), before);
}

TEST_F(MapPanel, ListRowsAndMarkersStartTheirNavigationTasks)
{
    panel()->show(true);
    settle();
    MapData* town = MapCfg::instance()->getMapCfgData(1);
    const MapObject& elder = town->objects[0];
    tapOn(dynamic_cast<UI*>(list()->getChildByTag(1)));
    // The task is read before any frame runs, while it still waits in the queue. The cast gives
    // null for an empty queue as well as for a task of another kind.
    auto* dialog = dynamic_cast<AutoDialogTask*>(task());
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(MapCfg::instance()->getNpcPosByID(1)->mapId, dialog->GetFirstMapID());
    EXPECT_EQ(eng::Point(float(elder.x), float(elder.y)), dialog->GetFirstTaskPosition());
    // Actor type 2 is the same number that marks the elder's object kind.
    EXPECT_EQ(2, dialog->GetActorType());
    EXPECT_EQ(1, dialog->GetDataID());
    EXPECT_EQ(1, list()->getSelectTag());
    EXPECT_EQ(elder.x, panel()->getTranPos()->x);
    UI* row = dynamic_cast<UI*>(list()->getChildByTag(1));
    ASSERT_NE(nullptr, row);
    // The caption, the highlight of the chosen row, then the elder's quest mark.
    const int icon = CTaskMgr::Instance()->getNpcIcon(1);
    // Caption and highlight make two children, and a quest mark makes a third only for icon 1 or
    // 3. The highlight stays at index 1 either way.
    ASSERT_EQ(icon == 1 || icon == 3 ? 3u : 2u, row->getChildren().size());
    auto* lock = dynamic_cast<UI*>(row->getChildren().at(1));
    // Ten wider and moved 5 to the left, the highlight sticks out by 5 on both sides of the row.
    EXPECT_EQ(row->getWidth() + 10, lock->getWidth());
    EXPECT_EQ(eng::Point(-5.f, -7.f), lock->getPosition());

    // The NPC marker: a dialogue walk without a first map.
    GameScene::GetHeroNavigation()->CancelNavigation();
    // The handler gets the marker and its own click data, as a real click would pass them. The
    // row's task was cancelled first, or it would still be at the front of the queue.
    CWorldMiniMap::_clickObjectOnScene(findMarker(2), findMarker(2)->getEvent(TE_CLICK).data);
    dialog = dynamic_cast<AutoDialogTask*>(task());
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(0, dialog->GetFirstMapID());
    // The transport marker only stops the hero.
    CWorldMiniMap::_clickObjectOnScene(findMarker(8), findMarker(8)->getEvent(TE_CLICK).data);
    // The dialogue task queued just before is gone too, so this click clears the queue and adds
    // nothing.
    EXPECT_EQ(nullptr, task());
}

TEST_F(MapPanel, FiltersListEachKindOnceAndMarkersDrawOnePerMonster)
{
    panel()->show(true);
    panel()->updateBasePanel(0, 2);
    MapData* field = MapCfg::instance()->getMapCfgData(2);
    int spawns = 0;
    for (const MapObject& o : field->objects)
        spawns += o.type == 3;
    ASSERT_EQ(2, spawns) << "the field has two spawn points of the slime";
    // The monster filter runs first and fills the list, so the empty NPC list after it shows that
    // old rows are removed.
    struct Case {
        void (*button)(UI*, void*);
        int selectType;
        std::vector<int> rows;
    } cases[] = {{CWorldMiniMap::_chooseTypeMonster, 1, {1}},
                 {CWorldMiniMap::_chooseTypeNpc, 0, {}},
                 {CWorldMiniMap::_chooseTypeTransport, 2, {}}};
    for (const Case& c : cases) {
        // The handlers get null for both arguments, so they have to work from the shared panel
        // alone.
        c.button(nullptr, nullptr);
        EXPECT_EQ(c.selectType, panel()->getSelectType());
        EXPECT_EQ(c.rows, rowTags());
    }
    // The last filter chosen was transport, yet the monster's marker is still counted: filters
    // change the list, not the markers. The field's two spawn points share one marker.
    int monsterMarkers = 0;
    for (eng::Node* n : view()->getChildren()) {
        if (auto* ui = dynamic_cast<UI*>(n); ui && ui->getType() == UI_TYPE_BUTTON)
            if (auto* o = static_cast<MapObject*>(ui->getEvent(TE_CLICK).data); o && o->type == 3)
                ++monsterMarkers;
    }
    EXPECT_EQ(1, monsterMarkers);
    EXPECT_EQ(nullptr, view()->findUI("miniMapHeroIcon")) << "another map than the hero's";
}

TEST_F(MapPanel, TeamMarkersShowTheOtherMembersOnTheSelectedMap)
{
    CTeam_logicCfg* team = CTeam_logicCfg::Instance();
    auto record = [](long long id, int map, int x, int y) {
        TeamMemberData m;
        m.playerId = id;
        m.mapId = map;
        m.posX = x;
        m.posY = y;
        return m;
    };
    // Markers follow the order of adding: the hero takes slot 0, member 78 slot 1 and member 79
    // slot 2, while slot 3 stays unused.
    team->addTeamMember(record(77, 1, 400, 400));  // the hero
    team->addTeamMember(record(78, 1, 800, 480));
    team->addTeamMember(record(79, 2, 100, 100));  // on the field
    panel()->show(true);
    const int V = view()->getHeight();
    const int H = GameScene::GetMap()->getHeightInPixel();
    EXPECT_FALSE(panel()->getTeamMarker(0)->isVisible()) << "the hero has a marker of its own";
    UI* member = panel()->getTeamMarker(1);
    EXPECT_TRUE(member->isVisible());
    // Centred like the hero's icon: 800 / 4 = 200, less half the marker's width.
    EXPECT_EQ(800 / 4 - member->getWidth() / 2, int(member->getPositionX()));
    EXPECT_EQ(V + (-H) / 4 + 480 / 4 - member->getHeight() / 2, int(member->getPositionY()));
    // This member is on map 2 while map 1 is selected, so the slot is filled but hidden.
    EXPECT_FALSE(panel()->getTeamMarker(2)->isVisible());
    EXPECT_FALSE(panel()->getTeamMarker(3)->isVisible());
}

TEST_F(MapPanel, GatherObjectsGetRowsByInstanceAndMarkersOfTheirOwn)
{
    MapData* town = MapCfg::instance()->getMapCfgData(1);
    DanamicMapObject herb;
    herb.type = 9;
    herb.dataId = 5;
    herb.x = 320;
    herb.y = 640;
    herb.name = "Moonherb";
    herb.serverObjectId = 900;
    // Both instances share kind, data id and place and differ only in the server's id, so a list
    // that merged equal kinds would show one row.
    town->dynamicObjects = {herb, herb};
    town->dynamicObjects[1].serverObjectId = 901;
    panel()->show(true);
    // Gather objects are listed under the transport filter.
    CWorldMiniMap::_chooseTypeTransport(nullptr, nullptr);
    EXPECT_EQ((std::vector<int>{900, 901}), rowTags()) << "one row per instance, tagged by its id";
    UI* row = dynamic_cast<UI*>(list()->getChildByTag(901));
    EXPECT_EQ(list()->getHeight() - 70 - 70, int(row->getPositionY()));
    // Marker and name both carry the data id 5 as their tag, and come in pairs: 0 and 1 belong to
    // the first instance.
    std::vector<UI*> herbs = tagged(5);
    ASSERT_EQ(4u, herbs.size()) << "a marker and a name for each instance";
    const int V = view()->getHeight();
    EXPECT_EQ(320 / 4, int(herbs[0]->getPositionX()));
    EXPECT_EQ(V + (-town->heightInPixel) / 4 + 640 / 4, int(herbs[0]->getPositionY()));
    // With a marker 30 wide at 80 and a name 40 wide, the name is placed at 80 + 30 + 20 = 130.
    EXPECT_EQ(int(herbs[0]->getPositionX()) + herbs[0]->getWidth() + herbs[1]->getWidth() / 2,
              int(herbs[1]->getPositionX()))
        << "the name half its width further right";
    // The map data belongs to the shared configuration and would carry the herbs into later tests.
    town->dynamicObjects.clear();
    CWorldMiniMap::_chooseTypeNpc(nullptr, nullptr);
    EXPECT_EQ(std::vector<int>{1}, rowTags());
}
