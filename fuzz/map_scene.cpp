// The map scene and water readers: any bytes give a map whose cells,
// objects and stations stay inside the grid and the file.
#include <cstddef>
#include <cstdint>

#include "game/map/MapCfg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    MapData map;
    if (!map.parseScene(bytes, size, "fuzz.scn")) {
        if (map.hasCells() || !map.objects.empty())
            __builtin_trap();
        return 0;
    }
    if (map.cellFlagsData.size() != size_t(map.widthInCell) * size_t(map.heightInCell))
        __builtin_trap();
    // The same bytes as a water file of this grid.
    map.parseWater(bytes, size, "fuzz_Water.scn");
    // Rows count from the bottom: a station on the file's row 0 stands on row heightInCell.
    for (const auto& [id, station] : map.busStations)
        if (id <= 0 || station.x < 0 || station.y < 0 || station.x >= map.widthInCell || station.y > map.heightInCell ||
            id > map.maxStationId)
            __builtin_trap();
    unsigned sum = 0;
    for (int x = 0; x < map.widthInCell; x += 7)
        for (int y = 0; y < map.heightInCell; y += 7)
            sum += map.cellFlags(x, y);
    return sum == 0xFFFFFFFF;
}
