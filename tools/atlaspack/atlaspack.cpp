// atlaspack: packs pictures into an image atlas for the client.
//   atlaspack -o OUTDIR [--stamp FILE] [--font FILE] SOURCE.atlas...
//   atlaspack --dump FILE.bui
// Each source writes OUTDIR/<stem>.bui and the texture OUTDIR/<stem>.pvr.ccz
// (or .wen), or with `pages` the square pages <stem>_0, <stem>_1, ...
// The source format is in README.md beside this file.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "BaseModule/ImageCenter/BuiFile.h"
#include "engine/Image.h"
#include "engine/ImageEncoders.h"
#include "engine/PNGCodec.h"

#ifdef QV_ATLASPACK_TEXT
#include <ft2build.h>
#include FT_FREETYPE_H
#endif

namespace fs = std::filesystem;

namespace {

struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The font captions are painted with (--font).
std::string g_fontFile;

// One picture of the atlas. parseSource() fills in the pixels and perhaps a fixed place, pack()
// sets the trim rectangle and the final place, and build() reads them all. The placed flag means a
// fixed place until pack() reaches its shelves; afterwards it is set on every picture.
struct Picture {
    std::string name;           // the frame name stored in the .bui
    uint32_t w = 0, h = 0;      // untrimmed size
    std::vector<uint8_t> rgba;  // straight alpha, rows top-down
    // Stored part after trimming.
    uint32_t trimX = 0, trimY = 0, trimW = 0, trimH = 0;
    // Placement in the atlas.
    bool placed = false;
    // Top-left corner of the trimmed part, not of the untrimmed picture.
    int atX = 0, atY = 0;
};

// Settings and pictures of one source file. The stem may hold directories, of which only the last
// part goes into the index; "where" is the source path for messages. The width also limits how
// many rows a page holds.
struct Atlas {
    std::string stem;
    std::string where;
    bool wen = false;
    bool pages = false;
    bool trim = false;
    bool noBui = false;
    uint32_t width = 512;
    uint32_t padding = 2;
    std::vector<Picture> pictures;
};

bool readFile(const std::string& path, std::vector<uint8_t>& out)
{
    std::ifstream f(path, std::ios::binary);
    if (!f)
        return false;
    out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return true;
}

// Leaves a file with equal contents untouched, so its time stamp stays and steps that depend on it
// need not run again. Missing directories are made first; a failure there comes as an exception
// and not as false.
bool writeIfChanged(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    std::vector<uint8_t> old;
    if (readFile(path.string(), old) && old == bytes)
        return true;
    fs::create_directories(path.parent_path());
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(f);
}

// ---- source parsing ------------------------------------------------------------------

std::vector<std::string> words(const std::string& line)
{
    // Words end at blanks outside quotes. The quotes themselves are dropped and may sit inside a
    // word, so picture "big icon" gives the two words picture and big icon. An empty pair of
    // quotes yields no word.
    std::vector<std::string> out;
    std::string cur;
    bool quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && c == '#' && cur.empty())  // a comment starts a word; colours follow an '='
            break;
        if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
            if (!cur.empty())
                out.push_back(cur);
            cur.clear();
            continue;
        }
        cur += c;
    }
    if (!cur.empty())
        out.push_back(cur);
    return out;
}

// Reads a whole decimal number from lo to hi. Trailing characters, as in 12px, are caught by *end,
// and a huge value that strtol clamps still lies outside the limits used here.
long number(const std::string& s, const std::string& where, long lo, long hi)
{
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end || v < lo || v > hi)
        throw SourceError(where + ": '" + s + "' is not a number from " + std::to_string(lo) + " to " +
                          std::to_string(hi));
    return v;
}

// Reads exactly the given count of numbers: 10x20 with sep 'x' gives 10 and 20. An empty part
// between two separators fails in number(). The limit of 100000 either way keeps sums such as x +
// w in fillRect() far from overflow.
std::vector<long> numbers(const std::string& s, char sep, size_t count, const std::string& where)
{
    std::vector<long> out;
    std::stringstream ss(s);
    std::string part;
    while (std::getline(ss, part, sep))
        out.push_back(number(part, where, -100000, 100000));
    if (out.size() != count)
        throw SourceError(where + ": expected " + std::to_string(count) + " numbers in '" + s + "'");
    return out;
}

struct Colour {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

Colour colour(const std::string& s, const std::string& where)
{
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
        throw SourceError(where + ": colour '" + s + "' is not #rrggbb or #rrggbbaa");
    auto byte = [&](size_t i) {
        char* end = nullptr;
        const std::string h = s.substr(i, 2);
        const long v = std::strtol(h.c_str(), &end, 16);
        if (*end)
            throw SourceError(where + ": colour '" + s + "' is not hexadecimal");
        return uint8_t(v);
    };
    Colour c{byte(1), byte(3), byte(5), 255};
    if (s.size() == 9)
        c.a = byte(7);
    return c;
}

// Overwrites all four channels, alpha included, without blending, so a transparent colour erases.
// The rectangle is clipped to the picture: callers may pass negative places or sizes past the
// edge, and a negative width or height paints nothing.
void fillRect(Picture& p, long x, long y, long w, long h, Colour c)
{
    for (long yy = std::max(0L, y); yy < std::min<long>(p.h, y + h); ++yy) {
        for (long xx = std::max(0L, x); xx < std::min<long>(p.w, x + w); ++xx) {
            uint8_t* q = &p.rgba[(size_t(yy) * p.w + size_t(xx)) * 4];
            q[0] = c.r;
            q[1] = c.g;
            q[2] = c.b;
            q[3] = c.a;
        }
    }
}

// Blends a texel of colour `c` at coverage `cover` (0-255) over the picture.
void blend(Picture& p, long x, long y, Colour c, uint8_t cover)
{
    if (x < 0 || y < 0 || x >= long(p.w) || y >= long(p.h) || cover == 0)
        return;
    uint8_t* q = &p.rgba[(size_t(y) * p.w + size_t(x)) * 4];
    // The usual "over" rule for straight alpha: a is the new share, below the old alpha, and the
    // colour sum is divided by the resulting alpha. White at cover 128 over opaque black: a =
    // 0.502 and out = 1, so the channels become 128 and alpha stays 255.
    const float a = float(c.a) / 255.f * float(cover) / 255.f;
    const float below = float(q[3]) / 255.f;
    const float out = a + below * (1.f - a);
    // A clear colour over a clear texel would divide by zero.
    if (out <= 0.f)
        return;
    const uint8_t source[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i)
        q[i] = uint8_t(std::lround((float(source[i]) * a + float(q[i]) * below * (1.f - a)) / out));
    q[3] = uint8_t(std::lround(out * 255.f));
}

// A caption centred on (cx, cy) at `px` pixels; '_' stands for a blank.
void paintText(Picture& p, long cx, long cy, long px, Colour c, std::string text, const std::string& where)
{
    std::replace(text.begin(), text.end(), '_', ' ');
#ifdef QV_ATLASPACK_TEXT
    if (g_fontFile.empty())
        throw SourceError(where + ": text= needs --font");
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) || FT_New_Face(library, g_fontFile.c_str(), 0, &face)) {
        if (library)
            FT_Done_FreeType(library);
        throw SourceError(where + ": cannot open the font " + g_fontFile);
    }
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(px));
    // Printable ASCII only: captions of the sample pictures.
    long width = 0;
    // The first pass only adds up the advances, to know where a centred caption starts. FreeType
    // gives them in 1/64 pixel, hence the shift by 6. A character that does not load is skipped in
    // both passes, so width and drawing agree. The cast to unsigned char keeps bytes above 127
    // from turning into huge character codes.
    for (char ch : text)
        if (!FT_Load_Char(face, FT_ULong(static_cast<unsigned char>(ch)), FT_LOAD_DEFAULT))
            width += long(face->glyph->advance.x >> 6);
    const long ascender = long(face->size->metrics.ascender >> 6);
    const long descender = long(face->size->metrics.descender >> 6);
    long penX = cx - width / 2;
    // The descender is negative below the baseline. With ascender 15 and descender -5 the baseline
    // lies at cy + 5, so the line reaches from cy - 10 to cy + 10.
    const long baseline = cy + (ascender + descender) / 2;
    for (char ch : text) {
        if (FT_Load_Char(face, FT_ULong(static_cast<unsigned char>(ch)), FT_LOAD_RENDER))
            continue;
        const FT_GlyphSlot g = face->glyph;
        for (unsigned row = 0; row < g->bitmap.rows; ++row) {
            for (unsigned col = 0; col < g->bitmap.width; ++col) {
                blend(p, penX + g->bitmap_left + long(col), baseline - g->bitmap_top + long(row), c,
                      g->bitmap.buffer[size_t(row) * size_t(std::abs(g->bitmap.pitch)) + col]);
            }
        }
        penX += long(g->advance.x >> 6);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
#else
    (void)p;
    (void)cx;
    (void)cy;
    (void)px;
    (void)c;
    throw SourceError(where + ": built without captions (FreeType)");
#endif
}

// Painting operations of a generated picture, applied in order.
void paint(Picture& p, const std::string& key, const std::string& value, const std::string& where)
{
    if (key == "fill") {
        fillRect(p, 0, 0, p.w, p.h, colour(value, where));
    } else if (key == "border") {
        const size_t colon = value.find(':');
        if (colon == std::string::npos)
            throw SourceError(where + ": border=N:#colour");
        const long n = number(value.substr(0, colon), where, 0, 4096);
        const Colour c = colour(value.substr(colon + 1), where);
        fillRect(p, 0, 0, p.w, n, c);
        fillRect(p, 0, long(p.h) - n, p.w, n, c);
        fillRect(p, 0, 0, n, p.h, c);
        fillRect(p, long(p.w) - n, 0, n, p.h, c);
    } else if (key == "rect") {
        const size_t colon = value.find(':');
        if (colon == std::string::npos)
            throw SourceError(where + ": rect=X,Y,W,H:#colour");
        const std::vector<long> r = numbers(value.substr(0, colon), ',', 4, where);
        fillRect(p, r[0], r[1], r[2], r[3], colour(value.substr(colon + 1), where));
    } else if (key == "disc") {
        const size_t colon = value.find(':');
        if (colon == std::string::npos)
            throw SourceError(where + ": disc=CX,CY,R:#colour");
        const std::vector<long> d = numbers(value.substr(0, colon), ',', 3, where);
        const Colour c = colour(value.substr(colon + 1), where);
        if (d[2] < 0 || d[2] > 4096)
            throw SourceError(where + ": a disc's radius from 0 to 4096");
        // Texel centres within the radius of the centre.
        for (long y = std::max(0L, d[1] - d[2]); y <= std::min(long(p.h) - 1, d[1] + d[2]); ++y) {
            for (long x = std::max(0L, d[0] - d[2]); x <= std::min(long(p.w) - 1, d[0] + d[2]); ++x) {
                // The centre is a texel corner, so 8,8,2 comes out symmetric: texel (8,6) gives
                // 0.25 + 2.25 = 2.5, within 4, and is painted; (9,6) gives 4.5 and is not. The
                // result is a 4x4 block without its corners, hard-edged.
                const double dx = double(x) + 0.5 - double(d[0]), dy = double(y) + 0.5 - double(d[1]);
                if (dx * dx + dy * dy <= double(d[2]) * double(d[2]))
                    fillRect(p, x, y, 1, 1, c);
            }
        }
    } else if (key == "text") {
        const size_t colon = value.find(':');
        // The caption is all that follows the second colon, so it may hold colons itself. When the
        // first colon is missing, second becomes npos too, and one test covers both cases.
        const size_t second = colon == std::string::npos ? colon : value.find(':', colon + 1);
        if (second == std::string::npos)
            throw SourceError(where + ": text=CX,CY,PX:#colour:Caption");
        const std::vector<long> t = numbers(value.substr(0, colon), ',', 3, where);
        if (t[2] < 4 || t[2] > 256)
            throw SourceError(where + ": a caption's size from 4 to 256 pixels");
        paintText(p, t[0], t[1], t[2], colour(value.substr(colon + 1, second - colon - 1), where),
                  value.substr(second + 1), where);
    } else if (key == "vgrad" || key == "hgrad") {
        const size_t colon = value.find(':');
        if (colon == std::string::npos)
            throw SourceError(where + ": " + key + "=#from:#to");
        const Colour a = colour(value.substr(0, colon), where), b = colour(value.substr(colon + 1), where);
        const uint32_t n = key == "vgrad" ? p.h : p.w;
        for (uint32_t i = 0; i < n; ++i) {
            // Dividing by n - 1 makes the first line exactly the "from" colour and the last
            // exactly "to": over 5 lines, 0 to 200 gives 0, 50, 100, 150, 200. A single line takes
            // "from" and avoids dividing by zero.
            const float f = n > 1 ? float(i) / float(n - 1) : 0.f;
            auto mix = [f](uint8_t x, uint8_t y) { return uint8_t(std::lround(float(x) + (float(y) - float(x)) * f)); };
            const Colour c{mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
            if (key == "vgrad")
                fillRect(p, 0, i, p.w, 1, c);
            else
                fillRect(p, i, 0, 1, p.h, c);
        }
    } else {
        throw SourceError(where + ": unknown painting '" + key + "'");
    }
}

// Finds the smallest rectangle holding all texels whose alpha is not zero; their colour does not
// count. Without trim the whole picture is kept.
void computeTrim(Picture& p, bool trim)
{
    p.trimX = p.trimY = 0;
    p.trimW = p.w;
    p.trimH = p.h;
    if (!trim)
        return;
    // x1 and y1 are one past the last texel: alpha in columns 3 to 6 gives x0 = 3, x1 = 7 and a
    // width of 4. The start values are turned round, so a picture without any such texel ends with
    // x0 >= x1.
    uint32_t x0 = p.w, y0 = p.h, x1 = 0, y1 = 0;
    for (uint32_t y = 0; y < p.h; ++y) {
        for (uint32_t x = 0; x < p.w; ++x) {
            if (p.rgba[(size_t(y) * p.w + x) * 4 + 3]) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x + 1);
                y1 = std::max(y1, y + 1);
            }
        }
    }
    if (x0 >= x1) {  // wholly transparent: keep one texel
        p.trimW = p.trimH = 1;
        return;
    }
    p.trimX = x0;
    p.trimY = y0;
    p.trimW = x1 - x0;
    p.trimH = y1 - y0;
}

// Reads a whole source and checks each line by itself; what depends on several lines, such as a
// picture wider than the atlas, is left to pack(). Settings may therefore come before or after the
// pictures, and a repeated one replaces the earlier value.
Atlas parseSource(const std::string& path)
{
    std::ifstream f(path);
    if (!f)
        throw SourceError("cannot read " + path);
    Atlas atlas;
    atlas.where = path;
    const fs::path dir = fs::path(path).parent_path();
    std::string line;
    for (int no = 1; std::getline(f, line); ++no) {
        const std::string where = path + ":" + std::to_string(no);
        const std::vector<std::string> w = words(line);
        if (w.empty())
            continue;
        if (w[0] == "atlas" && w.size() == 2) {
            atlas.stem = w[1];
        } else if (w[0] == "format" && w.size() == 2) {
            if (w[1] != "pvrccz" && w[1] != "wen")
                throw SourceError(where + ": format pvrccz or wen");
            atlas.wen = w[1] == "wen";
        } else if (w[0] == "width" && w.size() == 2) {
            atlas.width = uint32_t(number(w[1], where, 1, 4096));
        } else if (w[0] == "padding" && w.size() == 2) {
            atlas.padding = uint32_t(number(w[1], where, 0, 64));
        } else if (w[0] == "pages" && w.size() == 1) {
            atlas.pages = true;
        } else if (w[0] == "trim" && w.size() == 1) {
            atlas.trim = true;
        } else if (w[0] == "nobui" && w.size() == 1) {
            atlas.noBui = true;
        } else if (w[0] == "picture" && w.size() >= 2) {
            Picture p;
            p.name = w[1];
            if (p.name.size() > 254)
                throw SourceError(where + ": a frame name holds at most 254 bytes");
            // Keys are handled from left to right: size= or file= has to come before any painting,
            // while at= may stand anywhere.
            for (size_t i = 2; i < w.size(); ++i) {
                const size_t eq = w[i].find('=');
                if (eq == std::string::npos)
                    throw SourceError(where + ": expected key=value, not '" + w[i] + "'");
                const std::string key = w[i].substr(0, eq), value = w[i].substr(eq + 1);
                if (key == "file") {
                    std::vector<uint8_t> png;
                    // A relative name counts from the source file's directory, not from the
                    // working directory.
                    const std::string file = (dir / value).string();
                    if (!readFile(file, png) || !eng::decodePNG(png.data(), png.size(), p.w, p.h, p.rgba, file.c_str()))
                        throw SourceError(where + ": cannot read the PNG " + file);
                } else if (key == "size") {
                    const std::vector<long> s = numbers(value, 'x', 2, where);
                    if (s[0] < 1 || s[1] < 1 || s[0] > 4096 || s[1] > 4096)
                        throw SourceError(where + ": size from 1x1 to 4096x4096");
                    p.w = uint32_t(s[0]);
                    p.h = uint32_t(s[1]);
                    p.rgba.assign(size_t(p.w) * p.h * 4, 0);
                } else if (key == "at") {
                    const std::vector<long> a = numbers(value, ',', 2, where);
                    if (a[0] < 0 || a[1] < 0)
                        throw SourceError(where + ": at=X,Y inside the atlas");
                    p.placed = true;
                    p.atX = int(a[0]);
                    p.atY = int(a[1]);
                } else {
                    if (p.rgba.empty())
                        throw SourceError(where + ": size=WxH or file=... before painting");
                    paint(p, key, value, where);
                }
            }
            if (p.rgba.empty())
                throw SourceError(where + ": picture without size= or file=");
            atlas.pictures.push_back(std::move(p));
        } else {
            throw SourceError(where + ": unexpected '" + w[0] + "'");
        }
    }
    if (atlas.stem.empty())
        throw SourceError(path + ": no atlas line");
    if (atlas.pictures.empty())
        throw SourceError(path + ": no pictures (an atlas holds at least one frame)");
    return atlas;
}

// ---- packing -----------------------------------------------------------------------------

// Places the pictures that have no place yet on shelves below the placed
// ones; returns the atlas height.
uint32_t pack(Atlas& atlas)
{
    // First pass: trim every picture and check it against the atlas, since the shelves need the
    // final sizes. Pictures with at= also fix how far down the shelves must start. They are not
    // moved, and build() copies in source order, so where two of them overlap the later one shows.
    uint32_t height = 0;
    for (Picture& p : atlas.pictures) {
        computeTrim(p, atlas.trim);
        if (p.trimW > atlas.width)
            throw SourceError(atlas.where + ": " + p.name + " is wider than the atlas");
        if (atlas.pages && p.trimH > atlas.width)
            throw SourceError(atlas.where + ": " + p.name + " is taller than a page");
        if (p.placed) {
            if (uint32_t(p.atX) + p.trimW > atlas.width)
                throw SourceError(atlas.where + ": " + p.name + " placed past the atlas width");
            height = std::max(height, uint32_t(p.atY) + p.trimH);
        }
    }
    // The pointers stay valid because atlas.pictures is not resized here; sorting them leaves the
    // pictures, and so the index, in source order.
    std::vector<Picture*> order;
    for (Picture& p : atlas.pictures)
        if (!p.placed)
            order.push_back(&p);
    // Tall pictures go first, so that a shelf holds pictures of similar height and wastes little.
    // The stable sort keeps source order among equals, which makes the layout the same on every
    // run.
    std::stable_sort(order.begin(), order.end(),
                     [](const Picture* a, const Picture* b) { return a->trimH > b->trimH; });
    // Padding separates the shelves from the fixed pictures; when there are none, the first shelf
    // starts at row 0.
    uint32_t shelfY = height ? height + atlas.padding : 0, shelfH = 0, x = 0;
    for (Picture* p : order) {
        // x already includes the gap after the last picture, and no gap is needed at the right
        // edge: at width 100 and padding 2, a picture 60 wide leaves x = 62, so one of 38 still
        // fits and one of 39 starts a new shelf. An empty shelf takes any picture, as the widths
        // were checked above.
        if (x > 0 && x + p->trimW > atlas.width) {
            shelfY += shelfH + atlas.padding;
            shelfH = 0;
            x = 0;
        }
        p->placed = true;
        p->atX = int(x);
        p->atY = int(shelfY);
        x += p->trimW + atlas.padding;
        shelfH = std::max(shelfH, p->trimH);
        height = std::max(height, shelfY + p->trimH);
    }
    if (height > 32767)
        throw SourceError(atlas.where + ": the atlas is " + std::to_string(height) +
                          " texels high; frame places hold at most 32767");
    return std::max<uint32_t>(height, 1);
}

void putLE32(std::vector<uint8_t>& out, int32_t v)
{
    const uint32_t u = uint32_t(v);
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(u >> (8 * i)));
}

void putLE16(std::vector<uint8_t>& out, int v)
{
    const uint16_t u = uint16_t(int16_t(v));
    out.push_back(uint8_t(u));
    out.push_back(uint8_t(u >> 8));
}

// A name field: the name, a zero and padding to a multiple of four.
void putName(std::vector<uint8_t>& out, const std::string& name)
{
    // Room for the name and at least one zero, rounded up to four: icon has 4 bytes and takes (4 +
    // 1 + 3) / 4 * 4 = 8, while abc takes 4. The stored length is this padded one.
    const size_t n = (name.size() + 1 + 3) / 4 * 4;
    putLE32(out, int32_t(n));
    out.insert(out.end(), name.begin(), name.end());
    out.insert(out.end(), n - name.size(), 0);
}

std::vector<uint8_t> texture(const Atlas& atlas, std::vector<uint8_t> rgba, uint32_t w, uint32_t h)
{
    // Premultiplied pictures blend with (ONE, ONE_MINUS_SRC_ALPHA).
    eng::premultiplyRGBA8888(rgba.data(), rgba.size() / 4);
    if (atlas.wen)
        return eng::encodeWEN(rgba.data(), w, h, true);
    return eng::encodeCCZ(eng::encodePVR(rgba.data(), w, h, eng::PixelFormat::RGBA8888, 3, true));
}

// Packs one atlas and writes its index and textures, returning the written names relative to the
// output directory. Only the trimmed part of each picture is copied, row by row, onto a
// transparent canvas that is then cut into pages or written whole.
std::vector<std::string> build(Atlas& atlas, const fs::path& out)
{
    const uint32_t height = pack(atlas);
    const uint32_t width = atlas.width;
    std::vector<uint8_t> canvas(size_t(width) * height * 4, 0);
    for (const Picture& p : atlas.pictures) {
        for (uint32_t y = 0; y < p.trimH; ++y)
            std::memcpy(&canvas[(size_t(p.atY + y) * width + size_t(p.atX)) * 4],
                        &p.rgba[(size_t(p.trimY + y) * p.w + p.trimX) * 4], size_t(p.trimW) * 4);
    }

    // The index holds the name, width, height, width again and the count, then a record for each
    // picture in source order. From trim offset, trimmed size and full size a reader can put the
    // trimmed part back where it sat in the picture.
    std::vector<uint8_t> bui;
    putName(bui, fs::path(atlas.stem).filename().string());
    putLE32(bui, int32_t(width));
    putLE32(bui, int32_t(height));
    putLE32(bui, int32_t(width));
    putLE32(bui, int32_t(atlas.pictures.size()));
    for (const Picture& p : atlas.pictures) {
        putName(bui, p.name);
        putLE16(bui, p.atX);
        putLE16(bui, p.atY);
        putLE32(bui, 0);  // reserved
        putLE16(bui, int(p.trimX));
        putLE16(bui, int(p.trimY));
        putLE16(bui, int(p.trimW));
        putLE16(bui, int(p.trimH));
        putLE16(bui, int(p.w));
        putLE16(bui, int(p.h));
    }
    const std::string ext = atlas.wen ? ".wen" : ".pvr.ccz";
    std::vector<std::string> written;
    auto write = [&](const std::string& rel, const std::vector<uint8_t>& bytes) {
        if (!writeIfChanged(out / rel, bytes))
            throw SourceError("cannot write " + (out / rel).string());
        written.push_back(rel);
    };
    if (!atlas.noBui) {
        write(atlas.stem + ".bui", bui);
    } else {
        // No index: the client makes the whole picture one region. One left
        // by an earlier build would shadow that.
        std::error_code ec;
        // The error code overload keeps a failing removal from stopping the build; a file that is
        // not there is no error.
        fs::remove(out / (atlas.stem + ".bui"), ec);
    }
    if (!atlas.pages) {
        write(atlas.stem + ext, texture(atlas, canvas, width, height));
    } else {
        // Page k takes the rows from k * width on, and the last page ends where the atlas ends: at
        // width 512 and height 700, page 0 has 512 rows and page 1 has 188.
        for (uint32_t page = 0; page * width < height; ++page) {
            const uint32_t top = page * width;
            const uint32_t rows = std::min(width, height - top);
            std::vector<uint8_t> part(canvas.begin() + long(size_t(top) * width * 4),
                                      canvas.begin() + long(size_t(top + rows) * width * 4));
            write(atlas.stem + "_" + std::to_string(page) + ext, texture(atlas, part, width, rows));
        }
    }
    return written;
}

// Prints an index for reading. The output is not a source, as parseSource() has no frame
// statement. Only the .bui is opened, so the texture need not be there.
int dump(const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (!readFile(path, bytes)) {
        std::fprintf(stderr, "atlaspack: cannot read %s\n", path.c_str());
        return 1;
    }
    BuiFile bui;
    std::string error;
    if (!ParseBui(bytes.data(), bytes.size(), bui, error)) {
        std::fprintf(stderr, "atlaspack: %s: %s\n", path.c_str(), error.c_str());
        return 1;
    }
    std::printf("# atlas %s, header %d %d, square %d, %zu frames\n", bui.atlasName.c_str(), bui.headerValue1,
                bui.headerValue2, bui.squareSize, bui.frames.size());
    for (const BuiFrame& fr : bui.frames) {
        std::printf("frame \"%s\" source=%d,%d size=%dx%d trim=%d,%d untrimmed=%dx%d\n", fr.name.c_str(), fr.sourceX,
                    fr.sourceY, fr.width, fr.height, fr.trimOffsetX, fr.trimOffsetY, fr.untrimmedWidth,
                    fr.untrimmedHeight);
    }
    return 0;
}

int usage()
{
    std::fprintf(stderr, "usage: atlaspack -o OUTDIR [--stamp FILE] [--font FILE] [-v] SOURCE.atlas...\n"
                         "       atlaspack --dump FILE.bui\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--dump") == 0)
        return dump(argv[2]);
    std::string out, stamp;
    bool verbose = false;
    std::vector<std::string> sources;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-o") == 0 && i + 1 < argc)
            out = argv[++i];
        else if (std::strcmp(argv[i], "--stamp") == 0 && i + 1 < argc)
            stamp = argv[++i];
        else if (std::strcmp(argv[i], "--font") == 0 && i + 1 < argc)
            g_fontFile = argv[++i];
        else if (std::strcmp(argv[i], "-v") == 0)
            verbose = true;
        else if (argv[i][0] == '-')
            return usage();
        else
            sources.push_back(argv[i]);
    }
    if (out.empty() || sources.empty())
        return usage();
    std::vector<std::string> written;
    try {
        // Sources are built one after another; a failure ends the run at that source, while the
        // files of those before it stay written.
        for (const std::string& s : sources) {
            Atlas atlas = parseSource(s);
            for (const std::string& w : build(atlas, out))
                written.push_back(w);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "atlaspack: %s\n", e.what());
        return 1;
    }
    if (verbose)
        for (const std::string& w : written)
            std::printf("%s\n", w.c_str());
    // Reached only when all sources were built, so a failed run leaves an older stamp as it was.
    // The list also names files left untouched because their contents had not changed.
    if (!stamp.empty()) {
        fs::create_directories(fs::path(stamp).parent_path());
        std::ofstream f(stamp);
        for (const std::string& w : written)
            f << w << "\n";
    }
    return 0;
}
