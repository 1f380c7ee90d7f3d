/*
 * Turns the text of a font description into tables that can be looked up by character code.
 * parse() cuts the text into lines, splitLine() breaks each into a tag and its key/value pairs,
 * and the tag decides which record is filled. Checks that span several lines wait until the whole
 * text is read, so the order of the lines does not matter. After a false return the object still
 * holds what was read up to that point.
 */
#include "engine/BMFontConfiguration.h"

#include "engine/RenderLog.h"

#include <cstdlib>
#include <string_view>

namespace eng {

namespace {

// Holds views into the text given to parse(), so a Line must not outlive that buffer.
struct Line {
    std::string_view tag;
    std::vector<std::pair<std::string_view, std::string_view>> fields;

    // The first match wins when a key is repeated. Null means the key is absent, while a key
    // without a value yields a pointer to an empty view.
    const std::string_view* get(std::string_view key) const
    {
        for (const auto& f : fields)
            if (f.first == key)
                return &f.second;
        return nullptr;
    }
};

// '\r' counts as space because lines are cut at '\n' only, so files with CRLF endings parse the
// same.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// For example, "char id=65 x=0" gives the tag "char" and the fields id/65 and x/0. Each pass
// consumes a key or at least an '=', so the loop moves forward even on malformed text.
Line splitLine(std::string_view s)
{
    Line line;
    size_t i = 0;
    while (i < s.size() && isSpace(s[i]))
        ++i;
    size_t start = i;
    while (i < s.size() && !isSpace(s[i]))
        ++i;
    line.tag = s.substr(start, i - start);
    while (i < s.size()) {
        while (i < s.size() && isSpace(s[i]))
            ++i;
        if (i >= s.size())
            break;
        size_t ks = i;
        while (i < s.size() && s[i] != '=' && !isSpace(s[i]))
            ++i;
        std::string_view key = s.substr(ks, i - ks);
        std::string_view value;
        if (i < s.size() && s[i] == '=') {
            ++i;
            // Quotes let a value hold spaces, as in face="My Font". There are no escapes, and a
            // missing closing quote takes the rest of the line.
            if (i < s.size() && s[i] == '"') {
                ++i;
                size_t vs = i;
                while (i < s.size() && s[i] != '"')
                    ++i;
                value = s.substr(vs, i - vs);
                if (i < s.size())
                    ++i;
            } else {
                size_t vs = i;
                while (i < s.size() && !isSpace(s[i]))
                    ++i;
                value = s.substr(vs, i - vs);
            }
        }
        line.fields.emplace_back(key, value);
    }
    return line;
}

// A decimal number clamped to [lo, hi]; false when the text holds none.
bool toInt(const std::string_view* v, long lo, long hi, long& out)
{
    if (!v || v->empty())
        return false;
    // strtol needs a terminated string, which a view into the text is not.
    std::string s(*v);
    char* end = nullptr;
    long n = std::strtol(s.c_str(), &end, 10);
    // No digits were read. Trailing text is tolerated, so "12px" gives 12.
    if (end == s.c_str())
        return false;
    out = n < lo ? lo : (n > hi ? hi : n);
    return true;
}

// The fallback covers a missing or non-numeric value only; a number out of range is clamped
// instead, so size=70000 becomes 65535.
long intOr(const Line& l, std::string_view key, long lo, long hi, long fallback)
{
    long v = fallback;
    return toInt(l.get(key), lo, hi, v) ? v : fallback;
}

}  // namespace

bool BMFontConfiguration::parse(const char* text, size_t size, const std::string& path)
{
    *this = BMFontConfiguration();
    path_ = path;
    if (!text || size == 0) {
        renderLog("font %s: empty description", path.c_str());
        return false;
    }
    std::string folder;
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos)
        folder = path.substr(0, slash + 1);

    bool haveCommon = false;
    // Ordered by id, so page lines may come in any order and are still walked from the lowest id
    // below.
    std::map<long, std::string> pages;
    std::string_view all(text, size);
    size_t pos = 0;
    while (pos < all.size()) {
        size_t nl = all.find('\n', pos);
        if (nl == std::string_view::npos)
            nl = all.size();
        const Line line = splitLine(all.substr(pos, nl - pos));
        pos = nl + 1;
        if (line.tag == "info") {
            if (const auto* f = line.get("face"))
                face_ = std::string(*f);
            fontSize_ = int(intOr(line, "size", -kMaxMetric, kMaxMetric, 0));
        } else if (line.tag == "common") {
            haveCommon = true;
            lineHeight_ = int(intOr(line, "lineHeight", 0, kMaxMetric, 0));
            base_ = int(intOr(line, "base", -kMaxMetric, kMaxMetric, 0));
            scaleW_ = int(intOr(line, "scaleW", 0, kMaxMetric, 0));
            scaleH_ = int(intOr(line, "scaleH", 0, kMaxMetric, 0));
        } else if (line.tag == "page") {
            long id = -1;
            const std::string_view* file = line.get("file");
            // The bounds passed to toInt lie one step outside the valid ids, so clamping cannot
            // turn a bad id into a good one: 900 becomes 64 and is refused.
            if (!toInt(line.get("id"), -1, kMaxPages, id) || id < 0 || id >= kMaxPages || !file || file->empty()) {
                renderLog("font %s: bad page line", path.c_str());
                return false;
            }
            const std::string name(*file);
            if (name.find("..") != std::string::npos || name[0] == '/') {
                renderLog("font %s: page file %s leaves the font's folder", path.c_str(), name.c_str());
                return false;
            }
            pages[id] = folder + name;
        } else if (line.tag == "char") {
            long id = -1;
            if (!toInt(line.get("id"), -1, 0x10FFFF, id) || id < 0)
                continue;
            if (glyphs_.size() >= size_t(kMaxGlyphs)) {
                renderLog("font %s: more than %d glyphs", path.c_str(), kMaxGlyphs);
                return false;
            }
            BMFontGlyph g;
            g.id = uint32_t(id);
            g.x = int(intOr(line, "x", 0, kMaxMetric, 0));
            g.y = int(intOr(line, "y", 0, kMaxMetric, 0));
            g.width = int(intOr(line, "width", 0, kMaxMetric, 0));
            g.height = int(intOr(line, "height", 0, kMaxMetric, 0));
            g.xOffset = int(intOr(line, "xoffset", -kMaxMetric, kMaxMetric, 0));
            g.yOffset = int(intOr(line, "yoffset", -kMaxMetric, kMaxMetric, 0));
            // Clamped to the range of int16_t first, so the cast keeps the value.
            g.xAdvance = int16_t(intOr(line, "xadvance", -32768, 32767, 0));
            g.page = int(intOr(line, "page", 0, kMaxPages - 1, 0));
            glyphs_[g.id] = g;
        } else if (line.tag == "kerning") {
            long a = 0, b = 0, amount = 0;
            if (toInt(line.get("first"), 0, 0x10FFFF, a) && toInt(line.get("second"), 0, 0x10FFFF, b) &&
                toInt(line.get("amount"), -kMaxMetric, kMaxMetric, amount))
                kerning_[{uint32_t(a), uint32_t(b)}] = int(amount);
        }
    }
    if (!haveCommon) {
        renderLog("font %s: no common line", path.c_str());
        return false;
    }
    for (const auto& [id, file] : pages) {
        // Ids must run 0, 1, 2 without gaps, because the index in pages_ serves as the page id.
        // With pages 0 and 2, id 2 meets a size of 1 and page 1 is reported missing.
        if (id != long(pages_.size())) {
            renderLog("font %s: page %ld missing", path.c_str(), long(pages_.size()));
            return false;
        }
        pages_.push_back(file);
    }
    if (pages_.empty()) {
        renderLog("font %s: no page picture", path.c_str());
        return false;
    }
    for (const auto& [code, g] : glyphs_) {
        // Checked last because a char line may come before the page line it refers to.
        if (g.page >= int(pages_.size())) {
            renderLog("font %s: glyph %u on missing page %d", path.c_str(), code, g.page);
            return false;
        }
    }
    return true;
}

const BMFontGlyph* BMFontConfiguration::glyph(uint32_t code) const
{
    auto it = glyphs_.find(code);
    return it == glyphs_.end() ? nullptr : &it->second;
}

// The pair is ordered: kerning for (65, 86) says nothing about (86, 65). Unlisted pairs give 0.
int BMFontConfiguration::kerning(uint32_t first, uint32_t second) const
{
    auto it = kerning_.find({first, second});
    return it == kerning_.end() ? 0 : it->second;
}

}  // namespace eng
