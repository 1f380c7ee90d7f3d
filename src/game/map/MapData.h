// A map's walk grid (one flag byte per 32 x 32 cell), the objects placed on
// it, its transports and bus stations: the map files' record and reader,
// which the map tool (mapc) shares with the client.
//
// In memory every y counts from the bottom (the engine's convention); the
// files count from the top and are converted when read. Cell (x, y) covers
// units [32x, 32x + 32) x [32y, 32y + 32).
//
// Scene file "Map/Map%d.scn" (little-endian, no magic):
//   int32 name length n, n name bytes (ignored), int32 width, int32 height
//   (cells), width x height flag bytes column by column from the left, each
//   column from the top row down; then, when bytes are left, int32 object
//   count and per object type, data id, x, y (units from the top), parameter
//   count m and m parameters (int32 each); then int32 station count and per
//   station id, x, y (cell from the top, the top row being 1, so a station
//   read as 0 lies on the row just past the grid), reach count k and k
//   station ids.
// Water file "Map/Map%d_Water.scn": the same header and grid layout; a byte
// of 1 marks the cell as water.
//
// Both files arrive in downloaded patches: every length and count is checked
// against the bytes left. A grid that does not fit leaves the map without
// cells; a count that runs past the end ends the reading there, keeping what
// was read; stations outside the grid (but for that row just past it) or
// with ids outside 1-65535 are refused. Each refusal writes a log line.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/Geometry.h"

struct MapSettingData;

// The folder of the map files, "Map/".
extern const std::string resDir;

enum CellFlag : unsigned char {
    CELL_BLOCKED = 1,
    CELL_TRANSPARENT = 2,
    CELL_WATER = 4,
};

struct MapObject {
    int type = 0;  // 2 NPC, 3 monster spawn, 8 transport, 9 collectable, 10 pile
    int dataId = 0;
    int x = 0;
    int y = 0;  // from the bottom
    std::vector<int> params;
    std::string name;

    // The display name: while none is cached, the name finder looks it up by
    // type in the actor tables.
    std::string GetName();

    // Gives the name of a table row by object type (3 monster, 9 object,
    // 2 NPC) and table id; "" when there is none. Set by the game's map
    // tables (MapCfg.cpp), which know the actor tables; while none is set,
    // GetName finds nothing.
    using NameFinder = std::string (*)(int type, int dataId);
    static void setNameFinder(NameFinder finder);
};

struct DanamicMapObject : MapObject {
    int serverObjectId = 0;
};

struct TransportData {
    MapObject object;

    int getDestMapId() const { return object.params.empty() ? 0 : object.params[0]; }
    // The point on the destination map.
    eng::Point getPos() const;
    int getLevelLimit() const { return object.params.size() < 4 ? 0 : object.params[3]; }
};

struct StationReachInfo {
    int stationId = 0;
    int cost = 0;  // walking distance in units; 0 until first used
};

// A chain of bus stations in walking order.
struct BushPath {
    float cost = 0.f;
    std::vector<int> stationIds;
};

struct BusStation {
    int stationId = 0;
    int x = 0;  // cell
    int y = 0;  // cell, from the bottom
    std::vector<StationReachInfo> reaches;
    std::map<int, BushPath> routeCache;
};

class MapData {
public:
    static constexpr int kCellSize = 32;
    static constexpr int kTileSize = 256;
    // Cell coordinates stay within int16 (the path search's nodes).
    static constexpr int kMaxCells = 32767;
    static constexpr int kMaxStationId = 65535;

    MapData() = default;
    MapData(const MapData&) = delete;
    MapData& operator=(const MapData&) = delete;

    // Copies name and picture folder; reads the scene and the water file
    // that the map-setting row names (from resDir).
    void loadData(const MapSettingData* setting);
    // Parses a scene file image; false when its grid is refused (the map then
    // has no cells, objects or stations). A short object or station block
    // keeps what was read and still gives true.
    bool parseScene(const char* bytes, size_t size, const char* fileName = "");
    // Marks water from a water file image; false when it is refused or short.
    bool parseWater(const char* bytes, size_t size, const char* fileName = "");

    unsigned char cellFlags(int x, int y) const;
    bool hasCells() const { return !cellFlagsData.empty(); }

    int mapId = 0;
    std::vector<MapObject> objects;
    std::vector<DanamicMapObject> dynamicObjects;
    std::vector<TransportData> transports;
    std::map<int, BusStation> busStations;
    int maxStationId = 0;
    // widthInCell x heightInCell entries; cell (x, y) at
    // x + (heightInCell - 1 - y) x widthInCell (top row first).
    std::vector<unsigned char> cellFlagsData;
    std::string resName;
    int widthInPixel = 0;
    int widthInTile = 0;
    int widthInCell = 0;
    int heightInPixel = 0;
    int heightInTile = 0;
    int heightInCell = 0;
    std::string mapName;

private:
    void clearScene();
};
