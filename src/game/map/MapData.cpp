/*
 * Turns a map's binary scene and water files into a cell grid and lists of objects, transports and
 * bus stations. loadData reads the scene first, because parseScene resets everything and sizes the
 * grid that parseWater then marks. Both files store cells column by column from the top and memory
 * holds rows from the top, while cell queries and object and station positions count y from the
 * bottom. In the scene file, a bad header or grid size leaves the scene empty, but a cut-off list
 * keeps the entries read before it.
 */
#include "game/map/MapData.h"

#include <algorithm>
#include <cstdint>

#include "common/util/Log.h"
#include "engine/FileUtils.h"
#include "game/map/MapSettingData.h"
#include "protocol/Codec.h"

const std::string resDir = "Map/";

namespace {

// Constant initialization matters: the finder is registered by another source file's static
// initializer, which may run before this file's, and a later run-time initialization here would
// wipe it out.
constinit MapObject::NameFinder g_nameFinder = nullptr;

}  // namespace

void MapObject::setNameFinder(NameFinder finder) { g_nameFinder = finder; }

std::string MapObject::GetName()
{
    // The found name is cached in the object. An empty answer is not remembered, so the next call
    // asks the finder again.
    if (name.empty() && g_nameFinder)
        name = g_nameFinder(type, dataId);
    return name;
}

eng::Point TransportData::getPos() const
{
    // The point comes from the second and third parameters; with fewer than three the default
    // point is returned.
    if (object.params.size() < 3)
        return eng::Point();
    return eng::Point(float(object.params[1]), float(object.params[2]));
}

namespace {

// The header shared by both files: name length, name, width, height.
bool readHeader(pk::Reader& in, int32_t& width, int32_t& height)
{
    // The stored name is skipped, not kept. The sign test must precede the cast to size_t, where a
    // negative length would become huge.
    int32_t nameLength = 0;
    if (!in.get(nameLength) || nameLength < 0 || in.remaining() < size_t(nameLength))
        return false;
    in = pk::Reader(in.pos() + nameLength, in.end());
    return in.get(width) && in.get(height);
}

void logRefused(const char* file, const char* what, size_t at)
{
    Log::GetInstance()->error_out("MapData %s: %s (byte %zu)", file, what, at);
}

}  // namespace

void MapData::clearScene()
{
    objects.clear();
    transports.clear();
    busStations.clear();
    maxStationId = 0;
    cellFlagsData.clear();
    widthInCell = heightInCell = 0;
    widthInPixel = heightInPixel = 0;
    widthInTile = heightInTile = 0;
}

void MapData::loadData(const MapSettingData* setting)
{
    if (!setting)
        return;
    mapName = setting->name;
    resName = setting->res;
    eng::FileUtils* files = eng::FileUtils::getInstance();
    std::vector<char> bytes;
    const std::string scene = resDir + setting->scnFile;
    // Without a scene file the function stops before parseScene, so nothing is cleared and the
    // water file is not read either.
    if (!files->getFileData(scene, bytes)) {
        Log::GetInstance()->info_out("MapData::loadData %s: no scene file", scene.c_str());
        return;
    }
    if (!parseScene(bytes.data(), bytes.size(), scene.c_str()))
        return;
    const std::string water = resDir + setting->waterScnFile;
    if (files->getFileData(water, bytes))
        parseWater(bytes.data(), bytes.size(), water.c_str());
}

unsigned char MapData::cellFlags(int x, int y) const
{
    // Cells outside the grid, or any cell before a scene is loaded, have no flags set.
    if (x < 0 || y < 0 || x >= widthInCell || y >= heightInCell || cellFlagsData.empty())
        return 0;
    // Flips the upward y to the stored row: with 100 rows, y = 0 reads row 99 and y = 99 reads row
    // 0.
    return cellFlagsData[size_t(x) + size_t(heightInCell - 1 - y) * size_t(widthInCell)];
}

bool MapData::parseScene(const char* bytes, size_t size, const char* fileName)
{
    clearScene();
    pk::Reader in(bytes, bytes + size);
    auto at = [&] { return static_cast<size_t>(in.pos() - bytes); };
    int32_t width = 0, height = 0;
    if (!readHeader(in, width, height)) {
        logRefused(fileName, "truncated header", at());
        return false;
    }
    // The order of the tests counts: the sizes are known to be positive and within kMaxCells
    // before they are cast and multiplied.
    if (width <= 0 || height <= 0 || width > kMaxCells || height > kMaxCells ||
        in.remaining() < size_t(width) * size_t(height)) {
        logRefused(fileName, "grid size does not fit the file", at());
        return false;
    }
    widthInCell = width;
    heightInCell = height;
    widthInPixel = width * kCellSize;
    heightInPixel = height * kCellSize;
    widthInTile = widthInPixel / kTileSize;
    heightInTile = heightInPixel / kTileSize;
    // The file holds columns top row first; memory holds rows top row first.
    cellFlagsData.assign(size_t(width) * size_t(height), 0);
    const unsigned char* grid = reinterpret_cast<const unsigned char*>(in.pos());
    // With 100 rows and 200 columns, column 2, row 5 is byte 205 in the file and lands at index
    // 1002 in memory.
    for (int x = 0; x < width; ++x)
        for (int j = 0; j < height; ++j)
            cellFlagsData[size_t(x) + size_t(j) * size_t(width)] = grid[size_t(x) * size_t(height) + size_t(j)];
    in = pk::Reader(in.pos() + size_t(width) * size_t(height), in.end());
    // A file that ends right after the grid is accepted as a map without objects or stations.
    if (in.remaining() == 0)
        return true;

    // A count larger than the entries present ends the reading where the
    // file does, keeping the entries read before.
    int32_t count = 0;
    if (!in.get(count) || count < 0) {
        logRefused(fileName, "object count runs past the end", at());
        return true;
    }
    for (int32_t i = 0; i < count; ++i) {
        MapObject object;
        int32_t y = 0, params = 0;
        // Dividing the remaining bytes by 4 checks that all parameters are present without a
        // product that could overflow. It also stops a damaged count from causing a huge
        // allocation, and lets the reads below go unchecked.
        if (!in.get(object.type) || !in.get(object.dataId) || !in.get(object.x) || !in.get(y) || !in.get(params) ||
            params < 0 || in.remaining() / 4 < size_t(params)) {
            logRefused(fileName, "object runs past the end", at());
            return true;
        }
        object.params.resize(size_t(params));
        for (int32_t& p : object.params)
            in.get(p);
        // Converts y from top-down to bottom-up: on a map 3200 units high, 200 becomes 3000. The
        // 64-bit type is needed because an extreme y in the file could overflow 32 bits.
        const int64_t up = int64_t(heightInPixel) - y;
        if (up < INT32_MIN || up > INT32_MAX) {
            logRefused(fileName, "object y out of range refused", at());
            // The record has been read completely, so skipping it leaves the reader at the next
            // one.
            continue;
        }
        object.y = int32_t(up);
        objects.push_back(object);
        // Done after the conversion, so a transport carries the upward y too.
        if (object.type == 8)
            transports.push_back(TransportData{object});
    }

    if (!in.get(count) || count < 0) {
        logRefused(fileName, "station count runs past the end", at());
        return true;
    }
    for (int32_t i = 0; i < count; ++i) {
        BusStation station;
        int32_t y = 0, reaches = 0;
        if (!in.get(station.stationId) || !in.get(station.x) || !in.get(y) || !in.get(reaches) || reaches < 0 ||
            in.remaining() / 4 < size_t(reaches)) {
            logRefused(fileName, "station runs past the end", at());
            return true;
        }
        station.reaches.resize(size_t(reaches));
        for (StationReachInfo& reach : station.reaches)
            in.get(reach.stationId);
        // The file counts station rows from the top with the top row as 1:
        // a 0 lies on the row just past the grid, where the walk queries
        // answer "outside" and the bus search never takes it as a start or
        // an end. Rows farther out are refused below.
        const int64_t row = int64_t(heightInCell) - y;
        // With 100 rows, a file row of 1 becomes 99 and 100 becomes 0; 101 gives -1, which the
        // grid test below refuses.
        station.y = row < 0 || row > heightInCell ? -1 : int32_t(row);
        if (station.stationId <= 0 || station.stationId > kMaxStationId) {
            logRefused(fileName, "station id outside 1-65535 refused", at());
            continue;
        }
        if (station.x < 0 || station.x >= widthInCell || station.y < 0) {
            logRefused(fileName, "station outside the grid refused", at());
            continue;
        }
        // Counts stations that reach nowhere as well, although those are not stored, so the
        // maximum can exceed the largest key in busStations.
        maxStationId = std::max(maxStationId, station.stationId);
        // For a repeated id the later station with reaches replaces the earlier one.
        if (!station.reaches.empty())
            busStations[station.stationId] = std::move(station);
    }
    return true;
}

bool MapData::parseWater(const char* bytes, size_t size, const char* fileName)
{
    pk::Reader in(bytes, bytes + size);
    int32_t width = 0, height = 0;
    if (!readHeader(in, width, height)) {
        logRefused(fileName, "truncated header", size_t(in.pos() - bytes));
        return false;
    }
    // Water is only a flag on existing cells, so without a scene grid there is nothing to mark.
    if (cellFlagsData.empty())
        return false;
    const size_t cells = size_t(widthInCell) * size_t(heightInCell);
    // Limits the loop to bytes that exist and cells that exist; extra bytes in the file are
    // ignored.
    const size_t present = std::min(cells, in.remaining());
    const unsigned char* grid = reinterpret_cast<const unsigned char*>(in.pos());
    for (size_t k = 0; k < present; ++k) {
        if (grid[k] == 1) {
            // Undoes the column order using the scene's height: with 100 rows, k = 250 is column
            // 2, row 50. The flag is OR-ed in so that the cell's scene flags survive.
            const size_t x = k / size_t(heightInCell), j = k % size_t(heightInCell);
            cellFlagsData[x + j * size_t(widthInCell)] |= CELL_WATER;
        }
    }
    // The marks already made stay in the grid even though false is returned.
    if (present < cells) {
        logRefused(fileName, "water grid is short", size);
        return false;
    }
    return true;
}
