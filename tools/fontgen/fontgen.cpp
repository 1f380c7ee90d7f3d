// fontgen: renders a TrueType or OpenType font with FreeType into a bitmap
// font: a ".fnt" description and its page pictures (white glyphs, coverage
// in alpha), for the characters that the given sample texts use.
//   fontgen --font FILE [--face N] [--fallback FILE] --size PIXELS -o OUT.fnt
//           [--page SIDE] [--chars TEXT] [--chars-from FILE]... [--stamp FILE]
// Printable ASCII is always included; every other character of the texts
// and files (UTF-8) is added. Characters the font lacks are taken from the
// fallback font (face 0, same pixel size, same baseline) when it has them;
// the others are listed and left out. The pages are written beside OUT.fnt as OUT_<n>.png.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/PNGCodec.h"
#include "engine/Utf8.h"

namespace fs = std::filesystem;

namespace {

// One rendered character. The FreeType loop in main fills everything but the last line of fields,
// the packing loop then sets those, and the page and description writers read both.
struct Glyph {
    uint32_t code = 0;
    int width = 0, height = 0;
    // Offsets run from the pen position and the top of the line to the bitmap's top left corner,
    // with y growing downwards.
    int xOffset = 0, yOffset = 0, xAdvance = 0;
    // One byte per pixel, width * height of them, rows packed from the top without padding; empty
    // for a blank such as the space.
    std::vector<uint8_t> coverage;
    int page = 0, x = 0, y = 0;
};

int usage()
{
    std::fprintf(stderr, "usage: fontgen --font FILE [--face N] [--fallback FILE] --size PIXELS -o OUT.fnt\n"
                         "               [--page SIDE] [--chars TEXT] [--chars-from FILE]... [--stamp FILE]\n");
    return 2;
}

// Leaves out untouched when the file cannot be opened; otherwise replaces its contents with the
// raw bytes.
bool readFile(const std::string& path, std::string& out)
{
    std::ifstream f(path, std::ios::binary);
    if (!f)
        return false;
    out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return true;
}

// Returns true without touching a file that already holds these bytes, so its modification time
// stays and a build that compares times sees no change. A file that cannot be read counts as
// different and is written.
bool writeIfChanged(const fs::path& path, const std::string& bytes)
{
    std::string old;
    if (readFile(path.string(), old) && old == bytes)
        return true;
    std::ofstream f(path, std::ios::binary);
    f.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(f);
}

void addChars(std::set<uint32_t>& chars, const std::string& text)
{
    // Control characters are dropped, so the line breaks and tabs of a sample file ask for no
    // glyph, and so is U+FEFF, the byte order mark. The set removes repeats and keeps the code
    // points in ascending order.
    for (uint32_t c : eng::utf8ToCodePoints(text))
        if (c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && c != 0xFEFF)
            chars.insert(c);
}

}  // namespace

int main(int argc, char** argv)
{
    std::string fontFile, fallbackFile, out, stamp;
    int face = 0, size = 0, pageSide = 256;
    std::set<uint32_t> chars;
    for (uint32_t c = 0x20; c < 0x7F; ++c)
        chars.insert(c);
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument and moves i past it. With none left it gives an empty string,
        // which atoi turns into 0; for the size and the page side the range check below then
        // refuses it.
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (a == "--font")
            fontFile = value();
        else if (a == "--fallback")
            fallbackFile = value();
        else if (a == "--face")
            face = std::atoi(value().c_str());
        else if (a == "--size")
            size = std::atoi(value().c_str());
        else if (a == "-o")
            out = value();
        else if (a == "--page")
            pageSide = std::atoi(value().c_str());
        else if (a == "--stamp")
            stamp = value();
        else if (a == "--chars")
            addChars(chars, value());
        else if (a == "--chars-from") {
            const std::string file = value();
            std::string text;
            if (!readFile(file, text)) {
                std::fprintf(stderr, "fontgen: cannot read %s\n", file.c_str());
                return 1;
            }
            addChars(chars, text);
        } else
            return usage();
    }
    // The size starts at 0, so leaving out --size also ends here.
    if (fontFile.empty() || out.empty() || size < 4 || size > 256 || pageSide < 32 || pageSide > 4096 || face < 0)
        return usage();

    FT_Library library = nullptr;
    FT_Face ft = nullptr;
    // FreeType calls return 0 on success, so the || chain stops at the first failure.
    if (FT_Init_FreeType(&library) || FT_New_Face(library, fontFile.c_str(), face, &ft)) {
        std::fprintf(stderr, "fontgen: cannot open face %d of %s\n", face, fontFile.c_str());
        return 1;
    }
    if (FT_Set_Pixel_Sizes(ft, 0, FT_UInt(size))) {
        std::fprintf(stderr, "fontgen: %s has no size %d\n", fontFile.c_str(), size);
        return 1;
    }
    // FreeType's metrics are in 1/64 pixel, so the shift gives whole pixels: 960 >> 6 is 15.
    const int ascender = int(ft->size->metrics.ascender >> 6);
    const int lineHeight = int(ft->size->metrics.height >> 6);
    FT_Face fallback = nullptr;
    if (!fallbackFile.empty() &&
        (FT_New_Face(library, fallbackFile.c_str(), 0, &fallback) || FT_Set_Pixel_Sizes(fallback, 0, FT_UInt(size)))) {
        std::fprintf(stderr, "fontgen: cannot use the fallback font %s\n", fallbackFile.c_str());
        return 1;
    }

    std::vector<Glyph> glyphs;
    std::vector<uint32_t> missing;
    for (uint32_t code : chars) {
        FT_Face from = ft;
        // Index 0 is FreeType's answer for a character that the font does not map.
        if (FT_Get_Char_Index(ft, code) == 0) {
            from = fallback && FT_Get_Char_Index(fallback, code) != 0 ? fallback : nullptr;
            if (!from) {
                missing.push_back(code);
                continue;
            }
        }
        if (FT_Load_Char(from, code, FT_LOAD_RENDER))
            continue;
        const FT_GlyphSlot slot = from->glyph;
        Glyph g;
        g.code = code;
        g.width = int(slot->bitmap.width);
        g.height = int(slot->bitmap.rows);
        g.xOffset = slot->bitmap_left;
        // bitmap_top counts upwards from the baseline: with an ascender of 15 and a top of 11 the
        // glyph starts 4 rows below the line's top. Fallback glyphs use the main font's ascender
        // too, which puts them on the same baseline.
        g.yOffset = ascender - slot->bitmap_top;
        g.xAdvance = int(slot->advance.x >> 6);
        g.coverage.resize(size_t(g.width) * size_t(g.height));
        // Copied row by row because pitch, the distance between rows, can be larger than the
        // width. The copy is needed since the next FT_Load_Char on this face reuses the slot.
        for (int y = 0; y < g.height; ++y)
            std::memcpy(&g.coverage[size_t(y) * size_t(g.width)], slot->bitmap.buffer + y * slot->bitmap.pitch,
                        size_t(g.width));
        // Two texels go to the border on either side. This check guarantees that a fresh page has
        // room for each glyph in the packing below.
        if (g.width > pageSide - 2 || g.height > pageSide - 2) {
            std::fprintf(stderr, "fontgen: glyph U+%04X does not fit a page of %d\n", code, pageSide);
            return 1;
        }
        glyphs.push_back(std::move(g));
    }
    // The glyphs own their pixels by now, so nothing below needs FreeType. Faces go before the
    // library they belong to.
    if (fallback)
        FT_Done_Face(fallback);
    FT_Done_Face(ft);
    FT_Done_FreeType(library);

    // Shelves of glyphs, one texel apart, page after page.
    int page = 0, x = 1, y = 1, shelf = 0;
    for (Glyph& g : glyphs) {
        // The extra 1 keeps a free column at the right edge. On a page of 256, a glyph 10 wide
        // still fits at x = 245 (245 + 10 + 1 = 256), but at 246 it opens a new shelf, below the
        // tallest glyph of the last one.
        if (x + g.width + 1 > pageSide) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        // Tested after the shelf change, since that may have moved y too far down.
        if (y + g.height + 1 > pageSide) {
            ++page;
            x = y = 1;
            shelf = 0;
        }
        g.page = page;
        g.x = x;
        g.y = y;
        x += g.width + 1;
        shelf = std::max(shelf, g.height);
    }
    const int pages = page + 1;

    const fs::path outPath(out);
    const std::string stem = outPath.stem().string();
    // A bare file name has an empty parent path, which is replaced by the current folder.
    fs::create_directories(outPath.parent_path().empty() ? fs::path(".") : outPath.parent_path());
    std::ostringstream fnt;
    fnt << "info face=\"" << fs::path(fontFile).stem().string() << "\" size=" << size
        << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=1,1\n";
    fnt << "common lineHeight=" << lineHeight << " base=" << ascender << " scaleW=" << pageSide
        << " scaleH=" << pageSide << " pages=" << pages << " packed=0\n";
    for (int p = 0; p < pages; ++p) {
        const std::string file = stem + "_" + std::to_string(p) + ".png";
        fnt << "page id=" << p << " file=\"" << file << "\"\n";
        std::vector<uint8_t> rgba(size_t(pageSide) * size_t(pageSide) * 4, 0);
        // Texels without coverage are white as well, so filtering at a glyph's edge blends in no
        // dark colour.
        for (size_t i = 0; i < rgba.size(); i += 4)
            rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
        for (const Glyph& g : glyphs) {
            if (g.page != p)
                continue;
            for (int gy = 0; gy < g.height; ++gy) {
                // Only the alpha byte is set: on a page of 256, texel (5, 2) has it at (2 * 256 +
                // 5) * 4 + 3 = 2071.
                for (int gx = 0; gx < g.width; ++gx)
                    rgba[(size_t(g.y + gy) * size_t(pageSide) + size_t(g.x + gx)) * 4 + 3] =
                        g.coverage[size_t(gy) * size_t(g.width) + size_t(gx)];
            }
        }
        std::vector<uint8_t> png;
        std::string old;
        if (!eng::encodePNG(rgba.data(), uint32_t(pageSide), uint32_t(pageSide), size_t(pageSide) * 4, png) ||
            !writeIfChanged(outPath.parent_path() / file, std::string(png.begin(), png.end()))) {
            std::fprintf(stderr, "fontgen: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    fnt << "chars count=" << glyphs.size() << "\n";
    for (const Glyph& g : glyphs) {
        fnt << "char id=" << g.code << " x=" << g.x << " y=" << g.y << " width=" << g.width << " height=" << g.height
            << " xoffset=" << g.xOffset << " yoffset=" << g.yOffset << " xadvance=" << g.xAdvance << " page=" << g.page
            << " chnl=15\n";
    }
    // Written after the pages, so a page that fails leaves the old description in place.
    if (!writeIfChanged(outPath, fnt.str())) {
        std::fprintf(stderr, "fontgen: cannot write %s\n", out.c_str());
        return 1;
    }
    // Missing characters are only reported; the exit code stays 0.
    for (uint32_t code : missing)
        std::fprintf(stderr, "fontgen: %s has no glyph for U+%04X; left out\n", fontFile.c_str(), code);
    // Written on each successful run, even when the outputs were left untouched because nothing
    // changed.
    if (!stamp.empty()) {
        std::ofstream f(stamp);
        f << out << "\n";
    }
    return 0;
}
