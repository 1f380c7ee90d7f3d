// spritec: builds sprite files (".bsprite" with ".pvr.ccz" texture pages)
// from readable sources, and dumps them back to a source.
//
//   spritec build SOURCE OUTDIR      writes OUTDIR/<output>.bsprite and its pages
//   spritec dump PREFIX              prints the source of PREFIX.bsprite and its pages
//
// Source (one statement a line, "#" comments):
//   output Sprite/player/p1_1_m      file path without extension, under OUTDIR
//   pagesize 128                     width of the sheet and height of one page
//   single                           one texture "<output>.pvr.ccz" instead of pages
//   palette C RRGGBBAA               a pixel character and its colour
//   image NAME W H                   then H rows of W palette characters
//   sheet H                          then H rows of pagesize characters: the whole sheet
//   module NAME image IMAGE          IMAGE packed into the sheet with a 1-pixel border
//   module NAME at X Y W H [kind K]  a rectangle of the sheet (kind 0 unless given)
//   module NAME marker W H           a marker module (no picture)
//   frame NAME = MODULE DX DY [FLAGS] ; ...     modules, top-left relative to the origin
//   anim NAME = FRAME TENTHS [OX OY [FLAGS]] ; ...
// Modules, frames and animations are numbered in the order written.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "AssetSource.h"
#include "common/sprite/ASprite.h"
#include "engine/Image.h"
#include "engine/ImageEncoders.h"

using namespace assetc;

namespace {

// One module as it goes into the file. For an image module parse() fills in only the image name;
// the rectangle stays zero until pack() sets it, so modules must not be written out before pack()
// has run.
struct ModuleDef {
    int kind = 0;
    int x = 0, y = 0, w = 0, h = 0;
    std::string image;  // packed image, or empty
};
struct Placed {
    int index = 0, x = 0, y = 0, flags = 0;
};
struct AFrameDef {
    int frame = 0, duration = 0, ox = 0, oy = 0, flags = 0;
};
struct Image {
    uint32_t w = 0, h = 0;
    std::vector<uint8_t> rgba;
};

// Everything parse() gathers and the later steps work on. Each name list runs parallel to its data
// vector, so a position found in moduleNames is valid in modules. The sheet holds exactly
// sheetRows * pageSize * 4 bytes; growSheet() keeps the two in step.
struct SpriteSource {
    std::string output;
    int pageSize = 128;
    bool single = false;
    Palette palette;
    std::map<std::string, Image> images;
    std::vector<uint8_t> sheet;  // pageSize wide, rows of RGBA
    uint32_t sheetRows = 0;
    std::vector<std::string> moduleNames, frameNames, animNames;
    std::vector<ModuleDef> modules;
    std::vector<std::vector<Placed>> frames;
    std::vector<std::vector<AFrameDef>> anims;
};

// Returns the position of the name, which is also its number in the file. Only names already read
// can be found, so a module must be written above the frames that use it, and a frame above its
// animations. Of two equal names the first one wins. Relies on fail() not returning.
int indexOf(const Source& src, const std::vector<std::string>& names, const std::string& name, const char* what)
{
    auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end())
        src.fail(std::string("unknown ") + what + ": " + name);
    return static_cast<int>(it - names.begin());
}

// The entries of "= a b c ; d e f ; ..." after the name.
std::vector<std::vector<std::string>> entries(const Source& src, const std::vector<std::string>& t)
{
    if (t.size() < 3 || t[2] != "=")
        src.fail("expected: " + t[0] + " NAME = ...");
    // Start with one open group; each lone ";" opens the next, so "a 1 2 ; b 3 4" gives {a,1,2}
    // and {b,3,4}. A trailing ";" leaves an empty last group, which the callers' size checks turn
    // down.
    std::vector<std::vector<std::string>> out(1);
    for (size_t i = 3; i < t.size(); ++i) {
        if (t[i] == ";")
            out.emplace_back();
        else
            out.back().push_back(t[i]);
    }
    // Nothing after "=" means no entries rather than one empty entry, so a frame or animation
    // without content is accepted.
    if (out.size() == 1 && out[0].empty())
        out.clear();
    return out;
}

// Makes the sheet at least this many rows high and never shrinks it. New rows are transparent
// black, and old ones keep their place because the row length, pageSize, stays fixed once the
// sheet has data.
void growSheet(SpriteSource& s, uint32_t rows)
{
    if (rows > s.sheetRows) {
        s.sheet.resize(size_t(rows) * size_t(s.pageSize) * 4, 0);
        s.sheetRows = rows;
    }
}

SpriteSource parse(const std::string& path)
{
    Source src(path);
    SpriteSource s;
    std::vector<std::string> t;
    while (src.next(t)) {
        const std::string& k = t[0];
        if (k == "output" && t.size() == 2) {
            s.output = t[1];
        } else if (k == "pagesize" && t.size() == 2) {
            s.pageSize = src.toInt(t[1]);
            // A later change of width would shift the rows already stored in the sheet, hence the
            // test for an empty sheet. Images keep their own width and may come before.
            if (s.pageSize <= 0 || s.pageSize > 4096 || !s.sheet.empty())
                src.fail("pagesize comes first and lies in 1-4096");
        } else if (k == "single" && t.size() == 1) {
            s.single = true;
        } else if (k == "palette" && t.size() == 3 && t[1].size() == 1) {
            s.palette.add(t[1][0], parseColour(src, t[2]));
        } else if (k == "image" && t.size() == 4) {
            Image img;
            img.w = uint32_t(src.toInt(t[2]));
            img.h = uint32_t(src.toInt(t[3]));
            if (img.w == 0 || img.h == 0 || img.w > 4096 || img.h > 4096)
                src.fail("image size out of range");
            img.rgba.assign(size_t(img.w) * img.h * 4, 0);
            readPixelRows(src, s.palette, img.w, img.h, img.rgba, size_t(img.w) * 4, 0, 0);
            // A repeated name replaces the earlier image, also for modules already written, since
            // pack() looks the pixels up by name after the whole source is read.
            s.images[t[1]] = std::move(img);
        } else if (k == "sheet" && t.size() == 2) {
            const int rows = src.toInt(t[1]);
            if (rows <= 0 || rows > 65536)
                src.fail("sheet rows out of range");
            const uint32_t at = s.sheetRows;
            growSheet(s, at + uint32_t(rows));
            readPixelRows(src, s.palette, uint32_t(s.pageSize), uint32_t(rows), s.sheet, size_t(s.pageSize) * 4, 0, at);
        } else if (k == "module" && t.size() >= 3) {
            ModuleDef m;
            if (t[2] == "image" && t.size() == 4) {
                // Refusing unknown names here is what lets pack() call images.at() without a
                // check.
                if (!s.images.count(t[3]))
                    src.fail("unknown image: " + t[3]);
                m.image = t[3];
            } else if (t[2] == "at" && (t.size() == 7 || (t.size() == 9 && t[7] == "kind"))) {
                m.x = src.toInt(t[3]);
                m.y = src.toInt(t[4]);
                m.w = src.toInt(t[5]);
                m.h = src.toInt(t[6]);
                m.kind = t.size() == 9 ? src.toInt(t[8]) : 0;
                // The marker kind is kept out because spriteData() writes no position for it,
                // which would lose X and Y.
                if (m.kind < 0 || m.kind > 255 || m.kind == ASprite::kMarkerModule)
                    src.fail("kind lies in 0-255 and is not the marker kind");
            } else if (t[2] == "marker" && t.size() == 5) {
                m.kind = ASprite::kMarkerModule;
                m.w = src.toInt(t[3]);
                m.h = src.toInt(t[4]);
            } else {
                src.fail("expected: module NAME image IMAGE | at X Y W H [kind K] | marker W H");
            }
            if (s.modules.size() >= 65535)
                src.fail("too many modules");
            s.moduleNames.push_back(t[1]);
            s.modules.push_back(m);
        } else if (k == "frame") {
            std::vector<Placed> frame;
            for (const auto& e : entries(src, t)) {
                if (e.size() != 3 && e.size() != 4)
                    src.fail("a frame entry is MODULE DX DY [FLAGS]");
                const int m = indexOf(src, s.moduleNames, e[0], "module");
                // The module number goes into one byte of the frame entry, so 255 is the last one
                // that fits. Modules beyond that may exist, but no frame can name them.
                if (m > 255)
                    src.fail("a frame can use the first 256 modules only");
                frame.push_back(Placed{m, src.toInt(e[1]), src.toInt(e[2]), e.size() == 4 ? src.toInt(e[3]) : 0});
            }
            if (frame.size() > 255)
                src.fail("a frame holds at most 255 modules");
            s.frameNames.push_back(t[1]);
            s.frames.push_back(frame);
        } else if (k == "anim") {
            std::vector<AFrameDef> anim;
            for (const auto& e : entries(src, t)) {
                if (e.size() != 2 && e.size() != 4 && e.size() != 5)
                    src.fail("an animation entry is FRAME TENTHS [OX OY [FLAGS]]");
                AFrameDef a;
                a.frame = indexOf(src, s.frameNames, e[0], "frame");
                if (a.frame > 255)
                    src.fail("an animation can use the first 256 frames only");
                a.duration = src.toInt(e[1]);
                if (e.size() >= 4) {
                    a.ox = src.toInt(e[2]);
                    a.oy = src.toInt(e[3]);
                }
                if (e.size() == 5)
                    a.flags = src.toInt(e[4]);
                anim.push_back(a);
            }
            if (anim.size() > 255)
                src.fail("an animation holds at most 255 frames");
            s.animNames.push_back(t[1]);
            s.anims.push_back(anim);
        } else {
            src.fail("unknown statement: " + k);
        }
    }
    if (s.output.empty())
        throw SourceError(path + ": no output line");
    return s;
}

// Shelf packing of the image modules below the rows already used; each
// image gets a border of its own edge pixels.
void pack(SpriteSource& s)
{
    // Start below the hand-drawn rows, so that "at" rectangles keep their coordinates. Images are
    // taken in source order, without sorting, and an image named by two modules is packed twice.
    uint32_t x = 0, y = s.sheetRows, shelf = 0;
    for (ModuleDef& m : s.modules) {
        if (m.image.empty())
            continue;
        const Image& img = s.images.at(m.image);
        const uint32_t w = img.w + 2, h = img.h + 2;
        if (w > uint32_t(s.pageSize))
            throw SourceError("image " + m.image + " is wider than the page");
        // With 128-pixel pages and 40x40 images, each takes 42 columns: three end at x = 126, and
        // the fourth starts a new shelf 42 rows further down. An image at x = 0 never wraps, since
        // its width was checked above.
        if (x + w > uint32_t(s.pageSize)) {
            y += shelf;
            x = 0;
            shelf = 0;
        }
        growSheet(s, y + h);
        for (uint32_t py = 0; py < h; ++py) {
            for (uint32_t px = 0; px < w; ++px) {
                // Clamping maps the border onto the nearest image pixel: for an image 8 wide, px 0
                // to 9 reads columns 0, 0, 1, 2 and so on to 7, 7. Filtered sampling at the edge
                // then meets the image's own colour and not a neighbour's.
                const uint32_t sx = std::min(std::max(px, 1u) - 1, img.w - 1);
                const uint32_t sy = std::min(std::max(py, 1u) - 1, img.h - 1);
                std::memcpy(&s.sheet[(size_t(y + py) * s.pageSize + x + px) * 4],
                            &img.rgba[(size_t(sy) * img.w + sx) * 4], 4);
            }
        }
        // The module covers the border too, so an 8x8 image becomes a 10x10 module, and DX DY in a
        // frame refer to the border's corner, one pixel outside the picture.
        m.x = int(x);
        m.y = int(y);
        m.w = int(w);
        m.h = int(h);
        x += w;
        shelf = std::max(shelf, h);
    }
}

// Serialises the parsed source; call it after pack(), which sets the rectangles of image modules.
// Frames and animations are each stored as one flat list of entries, followed by a table giving
// every frame or animation its entry count and the index of its first entry.
std::vector<uint8_t> spriteData(const SpriteSource& s)
{
    std::vector<uint8_t> out;
    putI16(out, 1);  // version
    putU32(out, 0);  // flags
    putI16(out, int(s.modules.size()));
    for (const ModuleDef& m : s.modules) {
        putU8(out, unsigned(m.kind));
        // Marker records leave out x and y, so a reader has to look at the kind before it knows a
        // record's length.
        if (m.kind != ASprite::kMarkerModule) {
            putI16(out, m.x);
            putI16(out, m.y);
        }
        putI16(out, m.w);
        putI16(out, m.h);
    }
    size_t placed = 0;
    for (const auto& f : s.frames)
        placed += f.size();
    // Checking the total here also keeps every "first" index in the table below within a signed
    // 16-bit field.
    if (placed > 32767)
        throw SourceError("too many frame modules");
    putI16(out, int(placed));
    for (const auto& f : s.frames) {
        for (const Placed& p : f) {
            putU8(out, unsigned(p.index));
            putI16(out, p.x);
            putI16(out, p.y);
            putU8(out, unsigned(p.flags));
        }
    }
    putI16(out, int(s.frames.size()));
    // Running index into the flat list: frames of 3, 2 and 4 modules get first = 0, 3 and 5.
    int first = 0;
    for (const auto& f : s.frames) {
        putU8(out, unsigned(f.size()));
        putU8(out, 0);
        putI16(out, first);
        first += int(f.size());
    }
    size_t aframes = 0;
    for (const auto& a : s.anims)
        aframes += a.size();
    if (aframes > 32767)
        throw SourceError("too many animation frames");
    putI16(out, int(aframes));
    for (const auto& a : s.anims) {
        for (const AFrameDef& e : a) {
            putU8(out, unsigned(e.frame));
            putU8(out, unsigned(e.duration));
            putI16(out, e.ox);
            putI16(out, e.oy);
            putU8(out, unsigned(e.flags));
        }
    }
    putI16(out, int(s.anims.size()));
    first = 0;
    for (const auto& a : s.anims) {
        putU8(out, unsigned(a.size()));
        putU8(out, 0);
        putI16(out, first);
        first += int(a.size());
    }
    return out;
}

std::vector<uint8_t> page(const uint8_t* rgba, uint32_t w, uint32_t h)
{
    return eng::encodeCCZ(eng::encodePVR(rgba, w, h, eng::PixelFormat::RGBA8888, 3, false));
}

// Runs parse(), pack() and spriteData() in that order, then writes the textures. Module
// coordinates refer to the whole sheet, not to a page, so the .bsprite is the same whether or not
// the sheet is cut into pages.
int build(const std::string& sourcePath, const std::string& outDir)
{
    SpriteSource s = parse(sourcePath);
    pack(s);
    // A source without sheet rows or images, for example markers alone, still gets a texture, with
    // transparent rows only.
    if (s.sheetRows == 0)
        growSheet(s, 1);
    const std::string base = outDir + "/" + s.output;
    if (!writeFileIfChanged(base + ".bsprite", spriteData(s)))
        throw SourceError("cannot write " + base + ".bsprite");
    const uint32_t P = uint32_t(s.pageSize);
    if (s.single) {
        if (!writeFileIfChanged(base + ".pvr.ccz", page(s.sheet.data(), P, s.sheetRows)))
            throw SourceError("cannot write " + base + ".pvr.ccz");
        return 0;
    }
    // Round up and pad the last page with transparent rows: 300 rows at P = 128 give (300 + 127) /
    // 128 = 3 pages, and the sheet grows to 384 rows.
    const uint32_t pages = (s.sheetRows + P - 1) / P;
    growSheet(s, pages * P);
    for (uint32_t k = 0; k < pages; ++k) {
        const std::string name = base + "_" + std::to_string(k) + ".pvr.ccz";
        if (!writeFileIfChanged(name, page(&s.sheet[size_t(k) * P * P * 4], P, P)))
            throw SourceError("cannot write " + name);
    }
    return 0;
}

// ---- dump ----------------------------------------------------------------------------------

bool loadPicture(const std::string& path, std::vector<uint8_t>& rgba, uint32_t& w, uint32_t& h)
{
    std::vector<char> bytes;
    // A file that cannot be read returns false, which dump() takes as the end of the pages; one
    // that is there but does not decode throws, so a damaged page is not mistaken for the end.
    if (!readFile(path, bytes))
        return false;
    eng::Image img;
    if (!img.initWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), path, false))
        throw SourceError(path + ": not a picture");
    rgba = img.toRGBA8888();
    w = img.width();
    h = img.height();
    return true;
}

int dump(const std::string& prefix)
{
    std::vector<char> bytes;
    if (!readFile(prefix + ".bsprite", bytes))
        throw SourceError(prefix + ".bsprite: cannot read");
    ASprite sprite;
    if (!sprite.LoadData(bytes.data(), bytes.size()))
        throw SourceError(prefix + ".bsprite: not a valid sprite file");
    // The sheet: the single texture, or the pages one under the other.
    std::vector<uint8_t> sheet;
    uint32_t width = 0, rows = 0;
    bool single = false;
    std::vector<uint8_t> rgba;
    uint32_t w = 0, h = 0;
    // Pages are looked for first, so a single texture is read only when there is no page 0. The
    // loop then loads page 0 again and stops at the first missing number.
    if (loadPicture(prefix + "_0.pvr.ccz", rgba, w, h)) {
        for (int k = 0; loadPicture(prefix + "_" + std::to_string(k) + ".pvr.ccz", rgba, w, h); ++k) {
            if ((k > 0 && w != width) || w != h)
                throw SourceError(prefix + ": pages are square and of one size");
            width = w;
            sheet.insert(sheet.end(), rgba.begin(), rgba.end());
            rows += h;
        }
    } else if (loadPicture(prefix + ".pvr.ccz", rgba, w, h)) {
        single = true;
        width = w;
        rows = h;
        sheet = rgba;
    } else {
        throw SourceError(prefix + ": no texture");
    }
    // The whole picture is turned into characters before anything is printed, because the palette
    // lines go ahead of the sheet and are known only after the last pixel. A picture with too many
    // colours therefore fails without partial output.
    Palette palette;
    std::vector<std::string> lines;
    for (uint32_t y = 0; y < rows; ++y) {
        std::string row;
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t* p = &sheet[(size_t(y) * width + x) * 4];
            char c;
            if (!palette.charFor((uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3], c))
                throw SourceError(prefix + ": too many colours for a palette source");
            row += c;
        }
        lines.push_back(row);
    }
    // Directories are dropped: a dump of Sprite/player/p1_1_m says "output p1_1_m", so a rebuild
    // writes straight into OUTDIR.
    const std::string name =
        prefix.substr(prefix.find_last_of('/') == std::string::npos ? 0 : prefix.find_last_of('/') + 1);
    std::printf("# dumped from %s\noutput %s\npagesize %u\n", name.c_str(), name.c_str(), width);
    if (single)
        std::printf("single\n");
    for (const auto& [c, colour] : palette.colours())
        std::printf("palette %c %s\n", c, colourHex(colour).c_str());
    std::printf("sheet %u\n", rows);
    for (const std::string& row : lines)
        std::printf("%s\n", row.c_str());
    // The file holds no names, so modules are called m0, m1 and so on; printed in order, they get
    // the same numbers in a rebuild. Packed images come out as plain "at" rectangles, border
    // included, because their pixels are already in the dumped sheet.
    for (int m = 0; m < sprite.GetModuleNumber(); ++m) {
        const int kind = sprite.GetModuleKind(m);
        int r[4];
        sprite.GetModuleRect(r, m, sprite.GetModuleX(m), sprite.GetModuleY(m));
        if (kind == ASprite::kMarkerModule) {
            std::printf("module m%d marker %d %d\n", m, r[2] - r[0], r[3] - r[1]);
            continue;
        }
        std::printf("module m%d at %d %d %d %d", m, r[0], r[1], r[2] - r[0], r[3] - r[1]);
        if (kind != 0)
            std::printf(" kind %d", kind);
        std::printf("\n");
    }
    for (int f = 0; f < sprite.GetFrameNumber(); ++f) {
        std::printf("frame f%d =", f);
        for (int i = 0; i < sprite.GetFModules(f); ++i) {
            std::printf("%s m%d %d %d", i ? " ;" : "", sprite.GetFrameModuleIndex(f, i), sprite.GetFrameModuleX(f, i),
                        sprite.GetFrameModuleY(f, i));
            // Zero flags are left out, as parse() fills in 0 for a missing fourth word.
            if (sprite.GetFrameModuleFlags(f, i))
                std::printf(" %d", sprite.GetFrameModuleFlags(f, i));
        }
        std::printf("\n");
    }
    // Each entry is printed in the full five-word form, zeros included. An animation without
    // entries prints nothing after "=", which entries() reads back as empty.
    for (int a = 0; a < sprite.GetAnimNumber(); ++a) {
        std::printf("anim a%d =", a);
        for (int i = 0; i < sprite.GetAFrames(a); ++i)
            std::printf("%s f%d %d %d %d %d", i ? " ;" : "", sprite.GetAnimFrame(a, i), sprite.GetAFrameTime(a, i),
                        sprite.GetAFrameX(a, i), sprite.GetAFrameY(a, i), sprite.GetAFrameFlags(a, i));
        std::printf("\n");
    }
    return 0;
}

int dumpArgs(const std::vector<std::string>& args) { return dump(args[0]); }

}  // namespace

int main(int argc, char** argv)
{
    return runTool("spritec", "usage: spritec build SOURCE OUTDIR\n       spritec dump PREFIX\n", argc, argv, build,
                   dumpArgs, 1, 1);
}
