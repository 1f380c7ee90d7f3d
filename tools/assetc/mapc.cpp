// mapc: builds a map's files from a readable source, and dumps a scene file
// back to a source.
//
//   mapc build SOURCE OUTDIR     writes under OUTDIR: Map/<output>.scn, Map/<output>_Water.scn
//                                (when the map has water), the picture tiles Map/<tiles>/<i>_<j>.wen
//                                and the minimap UI/Minimap/<minimap>.wen
//   mapc dump SCENE [WATER]      prints the source of a scene file (and its water file)
//
// Source (one statement a line, "#" comments):
//   output Map1                   scene file name without ".scn"
//   name "Town"                   the name stored in the scene file
//   tiles town                    folder of the picture tiles (optional)
//   minimap townMini              minimap picture name (optional)
//   size W H                      the grid in 32 x 32 cells
//   grid                          then H rows of W cells, the top row first:
//                                 . open  # blocked  t transparent  T blocked and transparent
//                                 ~ water  % blocked water  w transparent water  W all three
//   cell X Y VALUE                a scene byte the legend cannot show (x, y from the top)
//   object TYPE DATA X Y [P...]   an object; x, y in units, y from the top
//   station ID X Y [REACH...]     a bus station at a cell (y from the top, the top row being 1)
//                                 and the stations it reaches
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "AssetSource.h"
#include "engine/ImageEncoders.h"
#include "game/map/MapData.h"

using namespace assetc;

namespace {

constexpr const char* kLegend = ".#tT~%wW";  // index = blocked | transparent << 1 | water << 2

struct MapSource {
    std::string output, name, tiles, minimap;
    int width = 0, height = 0;
    std::vector<uint8_t> scene;  // column-major bytes, as in the file
    std::vector<uint8_t> water;
    struct Object {
        int type, data, x, y;
        std::vector<int> params;
    };
    std::vector<Object> objects;
    struct Station {
        int id, x, y;
        std::vector<int> reaches;
    };
    std::vector<Station> stations;
};

MapSource parse(const std::string& path)
{
    Source src(path);
    MapSource m;
    std::vector<std::string> t;
    while (src.next(t)) {
        const std::string& k = t[0];
        if (k == "output" && t.size() == 2) {
            m.output = t[1];
        } else if (k == "name" && t.size() == 2) {
            m.name = t[1];
        } else if (k == "tiles" && t.size() == 2) {
            m.tiles = t[1];
        } else if (k == "minimap" && t.size() == 2) {
            m.minimap = t[1];
        } else if (k == "size" && t.size() == 3) {
            m.width = src.toInt(t[1]);
            m.height = src.toInt(t[2]);
            if (m.width <= 0 || m.height <= 0 || m.width > 4096 || m.height > 4096)
                src.fail("size lies in 1-4096 cells");
        } else if (k == "grid" && t.size() == 1) {
            if (!m.width)
                src.fail("size comes before grid");
            m.scene.assign(size_t(m.width) * m.height, 0);
            m.water.assign(m.scene.size(), 0);
            for (int row = 0; row < m.height; ++row) {
                std::string line;
                if (!src.nextRaw(line))
                    src.fail("missing grid row");
                const size_t start = line.find_first_not_of(" \t");
                line = start == std::string::npos ? "" : line.substr(start);
                if (int(line.size()) != m.width)
                    src.fail("a grid row has " + std::to_string(line.size()) + " cells, not " +
                             std::to_string(m.width));
                for (int x = 0; x < m.width; ++x) {
                    const char* at = std::strchr(kLegend, line[size_t(x)]);
                    if (!at || !*at)
                        src.fail(std::string("unknown cell '") + line[size_t(x)] + "'");
                    const int v = int(at - kLegend);
                    m.scene[size_t(x) * m.height + row] = uint8_t(v & 3);
                    m.water[size_t(x) * m.height + row] = uint8_t(v >> 2);
                }
            }
        } else if (k == "cell" && t.size() == 4) {
            const int x = src.toInt(t[1]), y = src.toInt(t[2]), v = src.toInt(t[3]);
            if (m.scene.empty() || x < 0 || y < 0 || x >= m.width || y >= m.height || v < 0 || v > 255)
                src.fail("cell X Y VALUE inside the grid, after it");
            m.scene[size_t(x) * m.height + y] = uint8_t(v);
        } else if (k == "object" && t.size() >= 5) {
            MapSource::Object o{src.toInt(t[1]), src.toInt(t[2]), src.toInt(t[3]), src.toInt(t[4]), {}};
            for (size_t i = 5; i < t.size(); ++i)
                o.params.push_back(src.toInt(t[i]));
            m.objects.push_back(o);
        } else if (k == "station" && t.size() >= 4) {
            MapSource::Station s{src.toInt(t[1]), src.toInt(t[2]), src.toInt(t[3]), {}};
            for (size_t i = 4; i < t.size(); ++i)
                s.reaches.push_back(src.toInt(t[i]));
            m.stations.push_back(s);
        } else {
            src.fail("unknown statement: " + k);
        }
    }
    if (m.output.empty() || m.scene.empty())
        throw SourceError(path + ": output, size and grid are needed");
    return m;
}

void putHeader(std::vector<uint8_t>& out, const std::string& name, int width, int height)
{
    putI32(out, int(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    putI32(out, width);
    putI32(out, height);
}

std::vector<uint8_t> sceneFile(const MapSource& m)
{
    std::vector<uint8_t> out;
    putHeader(out, m.name, m.width, m.height);
    out.insert(out.end(), m.scene.begin(), m.scene.end());
    putI32(out, int(m.objects.size()));
    for (const auto& o : m.objects) {
        putI32(out, o.type);
        putI32(out, o.data);
        putI32(out, o.x);
        putI32(out, o.y);
        putI32(out, int(o.params.size()));
        for (int p : o.params)
            putI32(out, p);
    }
    putI32(out, int(m.stations.size()));
    for (const auto& s : m.stations) {
        putI32(out, s.id);
        putI32(out, s.x);
        putI32(out, s.y);
        putI32(out, int(s.reaches.size()));
        for (int r : s.reaches)
            putI32(out, r);
    }
    return out;
}

// ---- pictures ------------------------------------------------------------------------------

// The cell kind under a unit position (x from the left, y from the top).
int kindAt(const MapSource& m, int ux, int uy)
{
    const int cx = std::min(ux / 32, m.width - 1), cy = std::min(uy / 32, m.height - 1);
    const size_t i = size_t(cx) * m.height + size_t(cy);
    return (m.scene[i] & 3) | (m.water[i] << 2);
}

uint32_t noise(int x, int y)
{
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

void shade(uint8_t* p, int r, int g, int b, int vary, uint32_t n)
{
    const int d = int(n % uint32_t(2 * vary + 1)) - vary;
    p[0] = uint8_t(std::clamp(r + d, 0, 255));
    p[1] = uint8_t(std::clamp(g + d, 0, 255));
    p[2] = uint8_t(std::clamp(b + d, 0, 255));
    p[3] = 255;
}

// One map pixel of the picture.
void paint(const MapSource& m, int ux, int uy, uint8_t* p)
{
    const int kind = kindAt(m, ux, uy);
    const uint32_t n = noise(ux, uy);
    const int lx = ux % 32, ly = uy % 32;
    if (kind & 4) {  // water: blue with wave stripes
        const bool wave = ((ly + int(4 * std::sin(ux / 6.0))) % 8) == 0;
        shade(p, wave ? 96 : 48, wave ? 140 : 96, wave ? 220 : 188, 6, n);
    } else if (kind & 1) {  // stone: bricks with mortar lines
        const int row = ly / 8;
        const bool mortar = ly % 8 == 0 || (lx + (row % 2) * 8) % 16 == 0;
        shade(p, mortar ? 88 : 136, mortar ? 84 : 128, mortar ? 80 : 116, 8, n);
    } else if (kind & 2) {  // canopy: dark round leaves
        const int dx = lx - 16, dy = ly - 16;
        const bool leaf = dx * dx + dy * dy < 196;
        shade(p, leaf ? 36 : 70, leaf ? 104 : 140, leaf ? 40 : 60, 10, n);
    } else {  // grass
        shade(p, 92, 158, 72, 12, n);
        if (lx == 0 || ly == 0) {
            p[0] = uint8_t(p[0] * 9 / 10);
            p[1] = uint8_t(p[1] * 9 / 10);
            p[2] = uint8_t(p[2] * 9 / 10);
        }
    }
}

void writePictures(const MapSource& m, const std::string& outDir)
{
    const int pw = m.width * 32, ph = m.height * 32;
    if (!m.tiles.empty()) {
        for (int i = 0; i < pw / 256; ++i) {
            for (int j = 0; j < ph / 256; ++j) {
                std::vector<uint8_t> rgba(256 * 256 * 4);
                for (int y = 0; y < 256; ++y)
                    for (int x = 0; x < 256; ++x)
                        paint(m, i * 256 + x, j * 256 + y, &rgba[(size_t(y) * 256 + x) * 4]);
                const std::string path =
                    outDir + "/Map/" + m.tiles + "/" + std::to_string(i) + "_" + std::to_string(j) + ".wen";
                if (!writeFileIfChanged(path, eng::encodeWEN(rgba.data(), 256, 256)))
                    throw SourceError("cannot write " + path);
            }
        }
    }
    if (!m.minimap.empty()) {
        // A quarter of the map's size (8 pixels a cell), as the scene view shows it.
        const int w = m.width * 8, h = m.height * 8;
        std::vector<uint8_t> rgba(size_t(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                paint(m, x * 4 + 2, y * 4 + 2, &rgba[(size_t(y) * w + x) * 4]);
        const std::string path = outDir + "/UI/Minimap/" + m.minimap + ".wen";
        if (!writeFileIfChanged(path, eng::encodeWEN(rgba.data(), uint32_t(w), uint32_t(h))))
            throw SourceError("cannot write " + path);
    }
}

int build(const std::string& sourcePath, const std::string& outDir)
{
    const MapSource m = parse(sourcePath);
    const std::string base = outDir + "/Map/" + m.output;
    if (!writeFileIfChanged(base + ".scn", sceneFile(m)))
        throw SourceError("cannot write " + base + ".scn");
    bool anyWater = false;
    for (uint8_t w : m.water)
        anyWater = anyWater || w;
    if (anyWater) {
        std::vector<uint8_t> water;
        putHeader(water, m.name, m.width, m.height);
        water.insert(water.end(), m.water.begin(), m.water.end());
        if (!writeFileIfChanged(base + "_Water.scn", water))
            throw SourceError("cannot write " + base + "_Water.scn");
    }
    writePictures(m, outDir);
    return 0;
}

// ---- dump ----------------------------------------------------------------------------------

int dump(const std::string& scenePath, const char* waterPath)
{
    std::vector<char> bytes;
    if (!readFile(scenePath, bytes))
        throw SourceError(scenePath + ": cannot read");
    MapData data;
    if (!data.parseScene(bytes.data(), bytes.size(), scenePath.c_str()))
        throw SourceError(scenePath + ": not a valid scene file");
    // The parser skips the stored name: read it from the header.
    int32_t nameLength = 0;
    std::memcpy(&nameLength, bytes.data(), 4);
    const std::string name(bytes.data() + 4, size_t(nameLength));
    std::vector<char> water;
    if (waterPath && (!readFile(waterPath, water) || !data.parseWater(water.data(), water.size(), waterPath)))
        throw SourceError(std::string(waterPath) + ": not a valid water file");

    std::string output =
        scenePath.substr(scenePath.find_last_of('/') == std::string::npos ? 0 : scenePath.find_last_of('/') + 1);
    if (output.size() > 4 && output.compare(output.size() - 4, 4, ".scn") == 0)
        output.resize(output.size() - 4);
    std::printf("output %s\nname \"%s\"\nsize %d %d\ngrid\n", output.c_str(), name.c_str(), data.widthInCell,
                data.heightInCell);
    std::vector<std::string> extra;
    for (int j = 0; j < data.heightInCell; ++j) {
        std::string row;
        for (int x = 0; x < data.widthInCell; ++x) {
            const int y = data.heightInCell - 1 - j;
            const unsigned v = data.cellFlags(x, y);
            if (v < 8) {
                row += kLegend[v];
            } else {
                row += kLegend[v & 7];
                extra.push_back("cell " + std::to_string(x) + " " + std::to_string(j) + " " +
                                std::to_string(v & ~unsigned(CELL_WATER)));
            }
        }
        std::printf("%s\n", row.c_str());
    }
    for (const std::string& line : extra)
        std::printf("%s\n", line.c_str());
    for (const MapObject& o : data.objects) {
        std::printf("object %d %d %d %d", o.type, o.dataId, o.x, data.heightInPixel - o.y);
        for (int p : o.params)
            std::printf(" %d", p);
        std::printf("\n");
    }
    for (const auto& [id, s] : data.busStations) {
        std::printf("station %d %d %d", id, s.x, data.heightInCell - s.y);
        for (const StationReachInfo& r : s.reaches)
            std::printf(" %d", r.stationId);
        std::printf("\n");
    }
    return 0;
}

int dumpArgs(const std::vector<std::string>& args)
{
    return dump(args[0], args.size() > 1 ? args[1].c_str() : nullptr);
}

}  // namespace

int main(int argc, char** argv)
{
    return runTool("mapc", "usage: mapc build SOURCE OUTDIR\n       mapc dump SCENE [WATER]\n", argc, argv, build,
                   dumpArgs, 1, 2);
}
