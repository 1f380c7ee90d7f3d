// Support of the map tests: scene and water files built in memory, written
// under a resource root and loaded as maps of their own setting table.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/map/MapCfg.h"
#include "game/map/MapSettingCfg.h"

namespace maptest {

struct Object {
    int type, dataId, x, y;  // y from the top
    std::vector<int> params;
};

struct Station {
    int id, x, y;  // cell, y from the top
    std::vector<int> reaches;
};

inline void put32(std::vector<char>& out, int32_t v)
{
    char b[4];
    std::memcpy(b, &v, 4);
    out.insert(out.end(), b, b + 4);
}

// A grid from rows of text, the top row first: '#' blocked, 't'
// transparent, anything else open. Returned column by column as stored.
inline std::vector<uint8_t> gridFromRows(const std::vector<std::string>& rows)
{
    const size_t h = rows.size(), w = rows.empty() ? 0 : rows[0].size();
    std::vector<uint8_t> cells(w * h, 0);
    for (size_t j = 0; j < h; ++j)
        for (size_t x = 0; x < w; ++x)
            cells[x * h + j] = rows[j][x] == '#' ? 1 : rows[j][x] == 't' ? 2 : 0;
    return cells;
}

inline std::vector<char> header(int width, int height, const std::string& name = "test")
{
    std::vector<char> out;
    put32(out, int32_t(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    put32(out, width);
    put32(out, height);
    return out;
}

inline std::vector<char> sceneBytes(int width, int height, const std::vector<uint8_t>& columns,
                                    const std::vector<Object>& objects = {}, const std::vector<Station>& stations = {},
                                    bool withBlocks = true)
{
    std::vector<char> out = header(width, height);
    out.insert(out.end(), columns.begin(), columns.end());
    if (!withBlocks)
        return out;
    put32(out, int32_t(objects.size()));
    for (const Object& o : objects) {
        put32(out, o.type);
        put32(out, o.dataId);
        put32(out, o.x);
        put32(out, o.y);
        put32(out, int32_t(o.params.size()));
        for (int p : o.params)
            put32(out, p);
    }
    put32(out, int32_t(stations.size()));
    for (const Station& s : stations) {
        put32(out, s.id);
        put32(out, s.x);
        put32(out, s.y);
        put32(out, int32_t(s.reaches.size()));
        for (int r : s.reaches)
            put32(out, r);
    }
    return out;
}

inline void writeFile(const std::string& path, const std::vector<char>& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// A setting record of map `id` whose scene file is "Map<id>.scn".
inline MapSettingData setting(int id, const std::string& res = "tiles", int type = 1)
{
    MapSettingData d;
    d.id = id;
    d.type = type;
    d.name = "Map " + std::to_string(id);
    d.res = res;
    d.MiniMap = res + "Mini";
    d.scnFile = "Map" + std::to_string(id) + ".scn";
    d.waterScnFile = "Map" + std::to_string(id) + "_Water.scn";
    return d;
}

// The setting table the loaded maps point into; it lives for the process.
inline MapSettingCfg::Table& table()
{
    static MapSettingCfg::Table t;
    return t;
}

// Writes the scene files under root/Map/ and loads those maps into the
// process-wide map data (replacing what it held: no map node may still show
// one of them).
inline void loadMaps(const std::string& root, const std::vector<std::pair<MapSettingData, std::vector<char>>>& maps)
{
    table().clear();
    for (const auto& [s, bytes] : maps) {
        writeFile(root + "/Map/" + s.scnFile, bytes);
        table()[s.id] = s;
    }
    MapCfg::instance()->init(&table());
}

}  // namespace maptest
