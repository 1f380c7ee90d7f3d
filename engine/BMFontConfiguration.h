// The text ".fnt" bitmap-font description: common metrics, page pictures,
// one record per glyph and kerning pairs.
//
//   info face="name" size=24 ... padding=t,r,b,l
//   common lineHeight=26 base=20 scaleW=256 scaleH=256 pages=1
//   page id=0 file="font_0.png"
//   char id=65 x=0 y=0 width=14 height=18 xoffset=0 yoffset=2 xadvance=13 page=0 chnl=15
//   kerning first=65 second=86 amount=-1
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {

struct BMFontGlyph {
    uint32_t id = 0;
    int x = 0, y = 0, width = 0, height = 0;  // texels in the page, y down
    int xOffset = 0, yOffset = 0;
    int16_t xAdvance = 0;
    int page = 0;
};

class BMFontConfiguration {
public:
    // Parses the text of a description; `path` is the .fnt file's path and
    // page file names are taken relative to its folder. False with a log
    // line on a description that cannot be used.
    bool parse(const char* text, size_t size, const std::string& path);

    const BMFontGlyph* glyph(uint32_t code) const;
    int kerning(uint32_t first, uint32_t second) const;

    int lineHeight() const { return lineHeight_; }
    int base() const { return base_; }
    int fontSize() const { return fontSize_; }
    int scaleW() const { return scaleW_; }
    int scaleH() const { return scaleH_; }
    const std::string& face() const { return face_; }
    // Page picture paths in page-id order (already joined with the folder).
    const std::vector<std::string>& pages() const { return pages_; }
    const std::unordered_map<uint32_t, BMFontGlyph>& glyphs() const { return glyphs_; }
    const std::string& path() const { return path_; }

    // Limits of what a description may hold.
    static constexpr int kMaxPages = 64;
    static constexpr int kMaxGlyphs = 65536;
    static constexpr int kMaxMetric = 65535;

private:
    std::string path_;
    std::string face_;
    int fontSize_ = 0;
    int lineHeight_ = 0;
    int base_ = 0;
    int scaleW_ = 0, scaleH_ = 0;
    std::vector<std::string> pages_;
    std::unordered_map<uint32_t, BMFontGlyph> glyphs_;
    std::map<std::pair<uint32_t, uint32_t>, int> kerning_;
};

}  // namespace eng
