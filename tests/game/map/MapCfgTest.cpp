// The map files: the walk grid, objects, transports, bus stations and water,
// read from files that may be cut short or name things outside the map.
#include <gtest/gtest.h>

#include <cstdint>

#include "common/CfgTestSupport.h"
#include "common/tables/DataFile.h"
#include "engine/FileUtils.h"
#include "game/MapTestSupport.h"
#include "game/map/MapCfg.h"

using maptest::Object;
using maptest::Station;

namespace {

// A water file begins with the same header as a scene, followed by one byte for each cell in the
// same column order.
std::vector<char> waterBytes(int width, int height, const std::vector<uint8_t>& columns)
{
    std::vector<char> out = maptest::header(width, height, "water");
    out.insert(out.end(), columns.begin(), columns.end());
    return out;
}

bool parse(MapData& data, const std::vector<char>& bytes) { return data.parseScene(bytes.data(), bytes.size()); }

class MapFiles : public cfgtest::CfgTest {};

}  // namespace

TEST_F(MapFiles, TheGridIsStoredColumnByColumnFromTheTop)
{
    MapData data;
    // Each column takes two bytes, the top row first, while row 0 is the bottom one. Cell (x, y)
    // is byte x * 2 + (1 - y): (2, 0) is byte 5, which holds 15.
    ASSERT_TRUE(parse(data, maptest::sceneBytes(3, 2, {10, 11, 12, 13, 14, 15})));
    EXPECT_EQ(3, data.widthInCell);
    EXPECT_EQ(2, data.heightInCell);
    EXPECT_EQ(96, data.widthInPixel);
    EXPECT_EQ(0, data.widthInTile) << "no tile for less than 256 units";
    EXPECT_EQ(10, data.cellFlags(0, 1));
    EXPECT_EQ(11, data.cellFlags(0, 0));
    EXPECT_EQ(12, data.cellFlags(1, 1));
    EXPECT_EQ(15, data.cellFlags(2, 0));
    EXPECT_EQ(0, data.cellFlags(3, 0)) << "outside the grid";
    EXPECT_TRUE(data.objects.empty());
}

TEST_F(MapFiles, ObjectsAndStationsCountTheirRowsFromTheTop)
{
    MapData data;
    // Each entry is type, id, x, file y and parameters; type 8 is a transport. The stored y is 10
    // * 32 - file y, so 64 becomes 256. For INT32_MIN the result would be 2147483968, more than an
    // int32 holds, and that object is dropped.
    const std::vector<Object> objects = {
        {2, 7, 100, 0, {}}, {8, 1, 50, 64, {}},       {8, 2, 60, 70, {5, 123, 456, 30}},
        {10, 4, 1, 2, {9}}, {2, 8, 1, INT32_MIN, {}},  // its flipped y does not fit
    };
    // Each entry is id, x, file row and reaches. Stations are flipped in cells, not units: stored
    // y = 10 - file row. Rows 0 to 10 give 10 to 0 and are kept; row 11 gives -1 and row -1 gives
    // 11, and both are refused.
    const std::vector<Station> stations = {
        {3, 1, 0, {4}},                                        // file row 0
        {4, 2, 9, {3}},                                        // the last file row
        {5, 2, 10, {3}},                                       // one more: the bottom row
        {9, 3, 5, {}},                                         // no reach: not kept, yet counted
        {6, 1, 11, {3}},                                       // below the grid
        {8, 1, -1, {3}},                                       // above the row past the grid
        {7, 16, 1, {3}},                                       // right of the grid
        {0, 1, 1, {3}},                                        // no station id
        {70000, 1, 1, {3}},      {11, 1, INT32_MIN + 5, {3}},  // rows whose flip would overflow
        {12, 1, INT32_MAX, {3}},
    };
    ASSERT_TRUE(parse(data, maptest::sceneBytes(16, 10, std::vector<uint8_t>(160, 0), objects, stations)));
    ASSERT_EQ(4u, data.objects.size());
    EXPECT_EQ(320, data.objects[0].y) << "file y 0 on a map 10 cells high";
    EXPECT_EQ(256, data.objects[1].y);
    ASSERT_EQ(2u, data.transports.size());
    EXPECT_EQ(0, data.transports[0].getDestMapId()) << "a transport without parameters";
    EXPECT_EQ(eng::Point(), data.transports[0].getPos());
    EXPECT_EQ(0, data.transports[0].getLevelLimit());
    // The four parameters are destination map, x, y and level limit. The point is kept as written
    // in the file: 456 is not flipped, unlike the transport's own y.
    EXPECT_EQ(5, data.transports[1].getDestMapId());
    EXPECT_EQ(eng::Point(123.f, 456.f), data.transports[1].getPos());
    EXPECT_EQ(30, data.transports[1].getLevelLimit());
    EXPECT_EQ((std::vector<int>{9}), data.objects[3].params);

    ASSERT_EQ(3u, data.busStations.size()) << "stations without reaches or outside the map are not kept";
    EXPECT_EQ(10, data.busStations.at(3).y) << "file row 0 is stored at the height, the row past the grid";
    EXPECT_EQ(1, data.busStations.at(4).y);
    EXPECT_EQ(0, data.busStations.at(5).y);
    EXPECT_EQ(0, data.busStations.at(3).reaches[0].cost);
    // Stations 11 and 12 have higher ids but are refused for their rows, and 70000 for its id, so
    // none of them raises the maximum.
    EXPECT_EQ(9, data.maxStationId) << "the station without reaches still counts";
    EXPECT_TRUE(logged("station outside the grid refused"));
    EXPECT_TRUE(logged("station id outside 1-65535 refused"));
    EXPECT_TRUE(logged("object y out of range refused"));
}

TEST_F(MapFiles, WaterMarksOnlyByteOne)
{
    MapData data;
    // The last argument leaves out the object and station blocks, so the file ends after the grid.
    // Cell byte 1 is CELL_BLOCKED and 2 is CELL_TRANSPARENT.
    ASSERT_TRUE(parse(data, maptest::sceneBytes(2, 2, {1, 0, 0, 2}, {}, {}, false)));
    // The header claims 99 x 99 cells, yet four bytes are enough: the size comes from the scene
    // read before. That is why parseScene has to run first.
    const std::vector<char> water = waterBytes(99, 99, {1, 2, 0, 1});
    EXPECT_TRUE(data.parseWater(water.data(), water.size()));
    EXPECT_EQ(CELL_BLOCKED | CELL_WATER, data.cellFlags(0, 1)) << "a blocked cell can be water too";
    EXPECT_EQ(0, data.cellFlags(0, 0)) << "a water byte of 2 marks nothing";
    EXPECT_EQ(CELL_TRANSPARENT | CELL_WATER, data.cellFlags(1, 0));
    // One byte for four cells. The header is right this time, so only the missing data can make
    // the call fail.
    const std::vector<char> shortWater = waterBytes(2, 2, {0});
    MapData other;
    ASSERT_TRUE(parse(other, maptest::sceneBytes(2, 2, {0, 0, 0, 0}, {}, {}, false)));
    EXPECT_FALSE(other.parseWater(shortWater.data(), shortWater.size())) << "a short water grid is reported";
}

TEST_F(MapFiles, GridsThatDoNotFitTheFileAreRefused)
{
    struct Case {
        const char* what;
        std::vector<char> bytes;
    };
    // The file begins with the name's length as a four-byte integer. All bits set make it -1.
    std::vector<char> negativeName = maptest::sceneBytes(1, 1, {0});
    negativeName[0] = char(0xFF);
    negativeName[1] = negativeName[2] = negativeName[3] = char(0xFF);
    std::vector<char> hugeName = maptest::sceneBytes(1, 1, {0});
    // The third byte adds 0x7F0000, over eight million, to the length, far more than this small
    // file holds.
    hugeName[2] = 0x7F;
    // 65536 * 65536 is 2 to the power of 32, which wraps to 0 in 32 bits; a check on the wrapped
    // product would find the four bytes sufficient. An empty grid is refused too, although it
    // needs no bytes.
    const Case cases[] = {
        {"more cells than bytes", maptest::sceneBytes(4, 4, std::vector<uint8_t>(15, 0), {}, {}, false)},
        {"a width whose product overflows", maptest::sceneBytes(65536, 65536, {0, 0, 0, 0}, {}, {}, false)},
        {"a negative width", maptest::sceneBytes(-1, 4, {0, 0, 0, 0}, {}, {}, false)},
        {"no cells", maptest::sceneBytes(0, 0, {}, {}, {}, false)},
        {"a negative name length", negativeName},
        {"a name past the end", hugeName},
    };
    for (const Case& c : cases) {
        MapData data;
        EXPECT_FALSE(parse(data, c.bytes)) << c.what;
        EXPECT_FALSE(data.hasCells()) << c.what;
        // A refused size must not stay behind in the data, or later code would index cells that
        // were never stored.
        EXPECT_EQ(0, data.widthInCell) << c.what;
    }
    EXPECT_TRUE(logged("grid size does not fit the file"));
}

TEST_F(MapFiles, CountsPastTheEndKeepWhatWasRead)
{
    // The blocks written by hand: counts that promise more than the file holds.
    const std::vector<char> grid = maptest::sceneBytes(2, 2, {0, 0, 0, 0}, {}, {}, false);
    using Block = std::vector<int32_t>;
    auto put = [](std::vector<char>& out, const Block& values) {
        for (int32_t v : values)
            maptest::put32(out, v);
    };
    // An object is type, id, x, y, the parameter count and the parameters; object1 has none and
    // object2 has two.
    const Block object1 = {2, 1, 5, 5, 0}, object2 = {3, 2, 6, 6, 2, 1, 2};
    // A station is id, x, row, the reach count and the reached ids.
    const Block station1 = {1, 0, 1, 1, 2}, station2 = {2, 1, 2, 1, 1};
    struct Case {
        const char* what;
        std::vector<Block> blocks;
        size_t objects, stations;
    };
    // Reading stops at the first record that is not complete. Whole records before it are kept,
    // and the broken one is dropped entirely: with 1000 parameters promised and one present, only
    // object1 remains. A negative object count ends the reading there, so the stations after it
    // are not found either.
    const Case cases[] = {
        {"an object count past the end", {{5}, object1, object2}, 2, 0},
        {"a negative object count", {{-1}, object1, object2, {2}, station1, station2}, 0, 0},
        {"a parameter count past the end", {{2}, object1, {3, 2, 6, 6, 1000, 1}}, 1, 0},
        {"a station count past the end", {{2}, object1, object2, {5}, station1, station2}, 2, 2},
        {"a reach count past the end", {{2}, object1, object2, {2}, station1, {2, 1, 1, 1000, 1}}, 2, 1},
        {"no station count", {{2}, object1, object2}, 2, 0},
        {"the whole file", {{2}, object1, object2, {2}, station1, station2}, 2, 2},
    };
    for (const Case& c : cases) {
        std::vector<char> bytes = grid;
        for (const auto& block : c.blocks)
            put(bytes, block);
        MapData data;
        EXPECT_TRUE(parse(data, bytes)) << c.what << ": the grid stays";
        EXPECT_EQ(4u, size_t(data.widthInCell * data.heightInCell)) << c.what;
        EXPECT_EQ(c.objects, data.objects.size()) << c.what;
        EXPECT_EQ(c.stations, data.busStations.size()) << c.what;
        if (c.objects >= 1) {
            // The map is 2 cells, 64 units, high, and 64 - 5 = 59.
            EXPECT_EQ(59, data.objects[0].y) << c.what;
        }
        if (c.stations >= 1) {
            EXPECT_EQ(1, data.busStations.at(1).y) << c.what;
        }
    }
}

TEST_F(MapFiles, EveryTruncationReadsNoByteBeyondTheEnd)
{
    const std::vector<char> whole =
        maptest::sceneBytes(3, 3, std::vector<uint8_t>(9, 1), {{2, 1, 5, 5, {}}, {8, 2, 6, 6, {1, 2, 3}}},
                            {{1, 0, 0, {2}}, {2, 1, 1, {1, 2}}});
    for (size_t size = 0; size <= whole.size(); ++size) {
        // Each prefix is copied into a buffer of its own. Parsing the whole buffer with a smaller
        // size would let a read past the end find valid bytes and go unnoticed.
        std::vector<char> cut(whole.begin(), whole.begin() + long(size));
        MapData data;
        // Name length, a name of four bytes, width and height, then nine cells: 25 bytes. From
        // there on the parse succeeds, however much of the later blocks is cut off.
        const bool gridWhole = size >= 4 + 4 + 8 + 9;
        EXPECT_EQ(gridWhole, data.parseScene(cut.data(), cut.size())) << "cut at " << size;
        EXPECT_LE(data.objects.size(), 2u);
        EXPECT_LE(data.busStations.size(), 2u);
    }
}

TEST_F(MapFiles, MapsLoadFromTheSettingTableAndIndexTheirNpcs)
{
    const std::string root = testsupport::freshDir("res");
    eng::FileUtils::getInstance()->setSearchPaths({root + "/"});
    // Map 5 is listed before map 3, and both hold NPC 77, so an index that went by the order of
    // listing would answer 5.
    maptest::loadMaps(
        root, {
                  {maptest::setting(5), maptest::sceneBytes(1, 1, {0}, {{2, 77, 10, 0, {}}, {10, 3, 1, 1, {}}})},
                  {maptest::setting(3), maptest::sceneBytes(1, 1, {0}, {{2, 77, 20, 0, {}}, {2, 77, 30, 0, {}}})},
              });
    maptest::table()[9] = maptest::setting(9);  // no scene file
    MapCfg cfg;
    ASSERT_TRUE(cfg.init(&maptest::table()));
    // A null table is refused without harm to the maps already read: the lookups below still use
    // the first table.
    EXPECT_FALSE(cfg.init(nullptr));
    const ObjectPos* npc = cfg.getNpcPosByID(77);
    ASSERT_NE(nullptr, npc);
    EXPECT_EQ(3, npc->mapId) << "the lowest map id wins";
    EXPECT_EQ(20, npc->x) << "and on it the first object";
    ASSERT_NE(nullptr, cfg.getPilePosByID(3));
    EXPECT_EQ(5, cfg.getPilePosByID(3)->mapId);
    // Id 3 is known as a pile only; NPCs and piles are indexed apart, so equal ids do not mix.
    EXPECT_EQ(nullptr, cfg.getNpcPosByID(3));
    MapData* missing = cfg.getMapCfgData(9);
    ASSERT_NE(nullptr, missing) << "a map without its scene file is still there";
    EXPECT_FALSE(missing->hasCells());
    // The id and the resource name come from the setting table, so they are there even without a
    // scene.
    EXPECT_EQ(9, missing->mapId);
    EXPECT_EQ("tiles", missing->resName);
    // Unlike map 9, map 4 has no setting at all, and only that gives null.
    EXPECT_EQ(nullptr, cfg.getMapCfgData(4));
}

TEST_F(MapFiles, TheSharedMapsAreReadAgainOnceTheTablesAreForgotten)
{
    // Two resource sets in turn: the fixture readers' table (maps 0, 101 and
    // 102, no scene files) and the sample world (maps 1 and 2 with their scenes).
    forgetLoadedCfgs();
    cfgtest::UseFixtures("readers1_game");
    ASSERT_NE(nullptr, MapCfg::instance()->getMapCfgData(101));
    EXPECT_EQ(nullptr, MapCfg::instance()->getMapCfgData(1));

    // The shared instance holds on to its maps until it is told to forget them; without this call
    // map 101 would still be found after the switch.
    forgetLoadedCfgs();
    // Two places have to change together: the root for the tables and the search path for the
    // scene files. With only the first, the town would have no cells.
    datafile::SetRoot(QV_RUN_RESOURCES);
    eng::FileUtils::getInstance()->setSearchPaths({std::string(QV_RUN_RESOURCES) + "/"});
    EXPECT_EQ(nullptr, MapCfg::instance()->getMapCfgData(101)) << "the maps of the set before are gone";
    const MapData* town = MapCfg::instance()->getMapCfgData(1);
    ASSERT_NE(nullptr, town);
    EXPECT_TRUE(town->hasCells());
    EXPECT_EQ("town", town->resName);
}

TEST_F(MapFiles, ObjectNamesComeFromTheirTables)
{
    datafile::SetRoot(QV_RUN_RESOURCES);
    // The type picks the table, 2 for NPCs and 3 for monsters, and the id picks the row. The same
    // id 1 therefore gives two different names. The empty last field is the name not yet looked
    // up.
    MapObject npc{2, 1, 0, 0, {}, ""};
    MapObject monster{3, 1, 0, 0, {}, ""};
    MapObject unknown{3, 999, 0, 0, {}, ""};
    MapObject pile{10, 1, 0, 0, {}, ""};
    EXPECT_EQ("Elder", npc.GetName());
    EXPECT_EQ("Slime", monster.GetName());
    EXPECT_EQ("", unknown.GetName());
    EXPECT_EQ("", unknown.name) << "tried again at the next call";
    // Type 10 has no name even though id 1 exists in both other tables, so there is no falling
    // back to them.
    EXPECT_EQ("", pile.GetName());
}
