// Cross-map routing through transports (on the sample world's two maps),
// the chain search, the end of a walk, and fly-to requests.
#include <gtest/gtest.h>

#include "app/Variant.h"
#include "game/MapTestSupport.h"
#include "game/WorldTestSupport.h"
#include "game/map/CRouting.h"
#include "game/map/MapCfg.h"
#include "gameui/mount/CHeroMount.h"
#include "protocol/pk_mount.h"
#include "protocol/pk_player_world.h"

using worldtest::Sent;

namespace {

class Routing : public worldtest::WorldFixture {};

// A transport object to another map at (x, y) (units from the top).
maptest::Object transport(int to, int x = 64, int y = 64) { return {8, 1, x, y, {to, 10, 10, 0}}; }

}  // namespace

TEST_F(Routing, TheHeroCrossesFromTheTownToTheFieldThroughTheTransport)
{
    useRoot(QV_RUN_RESOURCES);
    CHero* hero = enterAsHero(1001);
    ASSERT_NE(nullptr, hero);
    changeMap(1, 400, 400);
    ASSERT_EQ(1, map()->getMapID());
    CRouting& routing = CRouting::instance();
    ASSERT_EQ(hero, routing.getHero());

    // Two things come out of this call: the hero's target becomes the transport on this map, and
    // the destination map and point are kept for the map change that follows.
    ASSERT_TRUE(routing.runNavigation(2, eng::Point(500.f, 300.f)));
    EXPECT_EQ(2, routing.getDestMapId());
    EXPECT_TRUE(routing.getMapChain().empty()) << "the one link is under way";
    EXPECT_TRUE(hero->getIsRouting());
    // The town's transport stands at x 1232, 384 units from the top of a
    // map 768 units high.
    EXPECT_EQ(eng::Point(1232.f, 384.f), heroRouting()->GetTargetPos());
    EXPECT_TRUE(routing.isNeedContinueDestMap());

    // The map change is what carries the walk on. No second runNavigation is needed: entering map
    // 2 hands the kept point to the hero.
    changeMap(2, 96, 368);  // the server moved the hero through the transport
    EXPECT_EQ(eng::Point(500.f, 300.f), heroRouting()->GetTargetPos()) << "the last leg on the field";
    EXPECT_EQ(0, routing.getDestMapId()) << "the destination is handed over and cleared";
    EXPECT_FALSE(routing.isNeedContinueDestMap());

    // Until a frame runs the point is only a target. The frame turns it into a path and puts the
    // target back to (-1, -1), the mark for no target.
    frame();  // the hero takes its target and plans the walk
    EXPECT_EQ(eng::Point(-1.f, -1.f), heroRouting()->GetTargetPos());
    EXPECT_FALSE(heroRouting()->GetPathList()->empty()) << "a walk on the field was planned";
    // Throws the planned walk away, so that a target seen after the next map change could come
    // only from what the routing still holds.
    heroRouting()->CleanPath();
    changeMap(1, 400, 400);  // a map change that belongs to no walk
    EXPECT_EQ(eng::Point(-1.f, -1.f), heroRouting()->GetTargetPos()) << "does not walk the hero off";
}

TEST_F(Routing, TheShortestChainOfLinksWinsAndTiesGoByFileOrder)
{
    const std::string root = testsupport::freshDir("maps");
    useRoot(root);
    std::vector<uint8_t> open(64, 0);
    // The links run one way: 1 to 3, 2 and 6; 2 to 5 and 1; 3 to 4; 4 to 5; 5 and 6 to 7. 1 and 2
    // lead to each other, so the search has to get past a loop, and 7 leads nowhere.
    maptest::loadMaps(
        root, {
                  {maptest::setting(1), maptest::sceneBytes(8, 8, open, {transport(3), transport(2), transport(6)})},
                  {maptest::setting(2), maptest::sceneBytes(8, 8, open, {transport(5), transport(1)})},
                  {maptest::setting(3), maptest::sceneBytes(8, 8, open, {transport(4)})},
                  {maptest::setting(4), maptest::sceneBytes(8, 8, open, {transport(5)})},
                  {maptest::setting(5), maptest::sceneBytes(8, 8, open, {transport(7)})},
                  {maptest::setting(6), maptest::sceneBytes(8, 8, open, {transport(7)})},
                  {maptest::setting(7), maptest::sceneBytes(8, 8, open, {})},
              });
    CRouting& routing = CRouting::instance();
    struct Case {
        int from, to;
        // The maps to enter in order: the starting map is left out and the destination comes last.
        // Empty when there is no way.
        std::vector<int> chain;
    };
    const Case cases[] = {
        {1, 5, {2, 5}},                        // 1-2-5 beats 1-3-4-5
        {1, 7, {6, 7}},                        // 1-6-7 and 1-2-5-7: the shorter
        {3, 7, {4, 5, 7}}, {2, 4, {1, 3, 4}},  // through the starting map's neighbour
        {7, 1, {}},                            // no way out of map 7
        {1, 9, {}},                            // no such map
    };
    for (const Case& c : cases) {
        // Both lists belong to the caller and start empty for each pair, so nothing found for one
        // pair carries over to the next.
        std::vector<int> visited, best;
        routing._SeekMapPath(c.from, c.to, c.from, visited, best);
        EXPECT_EQ(c.chain, best) << c.from << " to " << c.to;
    }
    // Now 1-3-4 and 1-2-4 are equally long. Map 1 names 3 before 2, so a choice by the lower map
    // id would give a different answer from the choice by file order.
    maptest::loadMaps(root, {
                                {maptest::setting(1), maptest::sceneBytes(8, 8, open, {transport(3), transport(2)})},
                                {maptest::setting(2), maptest::sceneBytes(8, 8, open, {transport(4)})},
                                {maptest::setting(3), maptest::sceneBytes(8, 8, open, {transport(4)})},
                                {maptest::setting(4), maptest::sceneBytes(8, 8, open, {})},
                            });
    std::vector<int> visited, best;
    routing._SeekMapPath(1, 4, 1, visited, best);
    EXPECT_EQ((std::vector<int>{3, 4}), best) << "two chains of equal length: the first link in file order";
}

// A walk whose last leg was handed over, or that found no chain, leaves no destination:
// a later map change of its own (a transport taken by hand, a server move) would
// otherwise hand the old point, or the zero point, to the hero on the new map.
TEST_F(Routing, AnEndedOrRefusedWalkLeavesNothingForALaterMapChange)
{
    useRoot(QV_RUN_RESOURCES);
    CHero* hero = enterAsHero(1001);
    CRouting& routing = CRouting::instance();
    struct Case {
        const char* what;
        // 0 means the map the hero is on; the first two cases must therefore end alike.
        int to;
        eng::Point pos;
        bool walks;
    };
    const Case cases[] = {
        {"a walk on this map, given by its id", 1, {300.f, 300.f}, true},
        {"a walk on this map", 0, {300.f, 300.f}, true},
        {"no chain leads to map 9", 9, {10.f, 10.f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        changeMap(1, 400, 400);
        // Empties the queue so that the one pending command counted below is the one this walk
        // pushes.
        hero->GetGameCMDSystem()->CleanGameCMD();
        heroRouting()->SetTargetPos(eng::Point(-1.f, -1.f));
        // False only for the walk without a chain. It must leave the hero's target untouched at
        // (-1, -1), not at the point asked for.
        EXPECT_EQ(c.walks, routing.runNavigation(c.to, c.pos));
        EXPECT_EQ(1u, hero->GetGameCMDSystem()->GetPendingCount()) << "the routing command is pushed either way";
        EXPECT_EQ(c.walks ? c.pos : eng::Point(-1.f, -1.f), heroRouting()->GetTargetPos());
        EXPECT_EQ(0, routing.getDestMapId());
        EXPECT_FALSE(routing.isNeedContinueDestMap());
        // Takes the target away by hand. If one appears after the map change, it was handed over
        // by the routing and not left from the walk above.
        heroRouting()->SetTargetPos(eng::Point(-1.f, -1.f));
        changeMap(2, 96, 368);
        EXPECT_EQ(eng::Point(-1.f, -1.f), heroRouting()->GetTargetPos()) << "the field's entry walks the hero nowhere";
    }
    routing.onArriveNextPos();
    EXPECT_FALSE(hero->getIsRouting()) << "arrived with nothing left: the routing flag goes";
}

TEST_F(Routing, LongWalksAndWalksToOtherMapsMountUpOutsideDungeons)
{
    useRoot(QV_RUN_RESOURCES);
    connect();
    CHero* hero = enterAsHero(1001);
    // Goes straight to the handler of the server's answer, so the hero has a mount before the
    // first case runs.
    pk::GS2U_QueryMyMountInfoResult mounts;
    mounts.mounts.push_back(pk::mountInfo{3, 1, 1, 0, 0, 0, 0});
    CHeroMount::instance()->OnQueryMyMountInfo(&mounts);
    CRouting& routing = CRouting::instance();
    struct Case {
        const char* what;
        int from;  // the town (1), the field (2) or the slime cave (3, a dungeon on the field's scene)
        int to;    // 0: this map
        eng::Point pos;
        bool mountsUp;
    };
    // Distances count from (100, 100), where changeMap puts the hero. For another map the distance
    // does not matter: (150, 150) is only about 71 units off and still mounts up. The dungeon rule
    // goes before both, since neither walk out of map 3 sends a request.
    const Case cases[] = {
        {"999 units on this map", 1, 0, {100.f + 999.f, 100.f}, false},
        {"1200 units on this map", 1, 0, {100.f, 100.f + 1200.f}, true},
        {"1200 units on this map, given by its id", 1, 1, {100.f + 1200.f, 100.f}, true},
        {"another map, its point near where the hero stands", 1, 2, {150.f, 150.f}, true},
        {"1200 units in a dungeon", 3, 0, {100.f, 100.f + 1200.f}, false},
        {"another map from a dungeon", 3, 1, {150.f, 150.f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts on foot; a hero already riding would send nothing and hide the rule
        // under test.
        hero->setInMount(false);
        changeMap(c.from, 100, 100);
        // sent() hands over what went out since its last call. This call throws away the messages
        // of the map change, so the check below sees only those of the walk.
        sent();
        ASSERT_TRUE(routing.runNavigation(c.to, c.pos));
        EXPECT_EQ(c.mountsUp ? std::vector<int>{pk::MSG_U2GS_MountUpRequest} : std::vector<int>{},
                  worldtest::ids(sent()));
    }
    // The next two walks are ones that mounted up in the table above, so riding is the only reason
    // for the silence.
    hero->setInMount(true);
    changeMap(1, 100, 100);
    sent();
    routing.runNavigation(0, eng::Point(100.f, 100.f + 1200.f));
    routing.runNavigation(2, eng::Point(150.f, 150.f));
    EXPECT_TRUE(sent().empty()) << "already riding";
}

TEST_F(Routing, FlyToAsksTheServerOrExplainsWhyNot)
{
    const std::string root = std::string(QV_FIXTURE_DIR) + "/game_routing";
    useRoot(root);
    const std::string maps = testsupport::freshDir("maps");
    // Both folders are needed: the fixture's files come from the first, the scene of map 1 from
    // the second.
    eng::FileUtils::getInstance()->setSearchPaths({root + "/", maps + "/"});
    maptest::loadMaps(maps, {{maptest::setting(1), maptest::sceneBytes(8, 8, std::vector<uint8_t>(64, 0))}});
    connect();
    enterAsHero(1001);
    map()->initialize(&maptest::table()[1]);
    sent();
    CRouting& routing = CRouting::instance();

    // Map 1 is the current map, so the request for the same scene goes out, with map id, x and y
    // as three int32 at offsets 0, 4 and 8.
    routing.flyTo(1, 30, 40);
    std::vector<Sent> s = sent();
    ASSERT_EQ((std::vector<int>{pk::MSG_U2GS_TransForSameScence}), worldtest::ids(s));
    EXPECT_EQ(1, s[0].field<int32_t>(0));
    EXPECT_EQ(30, s[0].field<int32_t>(4));
    EXPECT_EQ(40, s[0].field<int32_t>(8));

    // Any other map takes a different message. Only its map id is checked here.
    routing.flyTo(2, 5, 6);
    s = sent();
    ASSERT_EQ((std::vector<int>{pk::MSG_U2GS_TransByWorldMap}), worldtest::ids(s));
    EXPECT_EQ(2, s[0].field<int32_t>(0));

    routing.flyTo(146, 1, 1);
    routing.flyTo(7, 1, 1);
    routing.flyTo(99, 1, 1);
    EXPECT_TRUE(sent().empty()) << "the hot spring, a guild map and an unknown map send nothing";
    EXPECT_EQ(1, logCount("does not load: t1809"));
    EXPECT_EQ(1, logCount("does not load: t1704"));

    // The same flyTo(2, 5, 6) sent a request a moment ago; with bit 20 of world variant 1 set it
    // sends none.
    Variant::instance().setWorldVariant(1, 1 << 20);  // the cross-server battle
    routing.flyTo(2, 5, 6);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(1, logCount("does not load: t1927"));
    // The variants are shared by the whole process, so the bit is cleared for the tests that
    // follow.
    Variant::instance().setWorldVariant(1, 0);
}
