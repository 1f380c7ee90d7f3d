/*
 * Turns text into glyph rectangles of a shared bitmap font and draws them as textured quads.
 * BMFontCache hands out one font per path; layout() breaks and aligns the text into m_boxes, and
 * draw() builds quads per font page from them, places them under the model-view and queues them.
 * Setters lay out again or raise dirty flags, so the next draw() remakes just the stages that
 * depend on the change. With picture drawing on, drawPicture() is tried first, and the glyph quads
 * are drawn whenever it returns false.
 */
#include "engine/LabelBMFont.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLProgram.h"
#include "engine/RenderLog.h"
#include "engine/ShaderCache.h"
#include "engine/SheetAtlas.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace eng {

namespace {

std::map<std::string, std::shared_ptr<BMFontCache::Font>>& fonts()
{
    static std::map<std::string, std::shared_ptr<BMFontCache::Font>> m;
    return m;
}

// The fonts that did not load, with the files' version they were looked for at: not
// looked for again (nor reported) until a file arrives or the folders change.
std::map<std::string, unsigned long long>& failedFonts()
{
    static std::map<std::string, unsigned long long> m;
    return m;
}

// Read during layout(), so a label already laid out keeps its old replacement glyphs until its
// text, width or alignment is set again. The two scale settings below are read once per label, in
// initWithString().
std::string g_replacement = "?";
bool g_scaleEnabled = false;
float g_scaleFactor = 1.f;

}  // namespace

// Called by the context-loss sequence.
bool reloadFontTextures() { return BMFontCache::reloadTextures(); }

BMFontCache::Font::~Font()
{
    for (Texture2D* t : pages)
        if (t)
            t->release();
}

// The files' version is read before load(): if files change during a failing load, the stored
// version is already out of date and the next call tries again.
std::shared_ptr<const BMFontCache::Font> BMFontCache::get(const std::string& path)
{
    auto it = fonts().find(path);
    if (it != fonts().end())
        return it->second;
    const unsigned long long version = FileUtils::getInstance()->filesVersion();
    if (auto failed = failedFonts().find(path); failed != failedFonts().end() && failed->second == version)
        return nullptr;
    std::shared_ptr<Font> font = load(path);
    if (font) {
        failedFonts().erase(path);
        fonts()[path] = font;
    } else {
        failedFonts()[path] = version;
    }
    return font;
}

// One page that does not load fails the whole font. Pages are pushed in the description's order,
// because a glyph's page number is used as an index into them.
std::shared_ptr<BMFontCache::Font> BMFontCache::load(const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (!TextureCache::readFile(path, bytes)) {
        renderLog("font %s: file not found", path.c_str());
        return nullptr;
    }
    auto font = std::make_shared<Font>();
    if (!font->config.parse(reinterpret_cast<const char*>(bytes.data()), bytes.size(), path))
        return nullptr;
    for (const std::string& page : font->config.pages()) {
        Texture2D* tex = TextureCache::getInstance()->addImage(page);
        if (!tex) {
            renderLog("font %s: page picture %s does not load", path.c_str(), page.c_str());
            return nullptr;  // Font's destructor releases the pages taken so far
        }
        sheetatlas::offer(tex);  // a font page's pixels stay as loaded
        font->pages.push_back(tex);
    }
    return font;
}

void BMFontCache::purge()
{
    // Labels keep their fonts through their own shared pointers; forgetting the failures as well
    // lets a missing font be tried again at an unchanged files' version.
    fonts().clear();
    failedFonts().clear();
}

bool BMFontCache::reloadTextures()
{
    bool ok = true;
    for (auto& [path, font] : fonts()) {
        // Pages that already have a texture name of the current generation are skipped. The reload
        // stands left of && so that one failure does not stop the remaining pages from being
        // reloaded.
        for (Texture2D* t : font->pages)
            if (t && !(t->getName() && t->isCurrentGeneration()))
                ok = TextureCache::reloadTexture(t) && ok;
    }
    return ok;
}

void LabelBMFont::setReplacementString(const std::string& text) { g_replacement = text; }
const std::string& LabelBMFont::getReplacementString() { return g_replacement; }
void LabelBMFont::setGlobalScaleEnabled(bool on) { g_scaleEnabled = on; }
bool LabelBMFont::isGlobalScaleEnabled() { return g_scaleEnabled; }
// Zero, negative and NaN factors all fail the comparison and become 1.
void LabelBMFont::setGlobalScaleFactor(float factor) { g_scaleFactor = factor > 0.f ? factor : 1.f; }
float LabelBMFont::getGlobalScaleFactor() { return g_scaleFactor; }

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextAlignment alignment)
{
    auto* l = new LabelBMFont();
    if (!l->initWithString(text, fntFile, width, alignment)) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

LabelBMFont::LabelBMFont() = default;

LabelBMFont::~LabelBMFont() { labelatlas::release(m_picture); }

void LabelBMFont::setDrawnAsPicture(bool on)
{
    if (on == m_asPicture)
        return;
    // The picture is marked dirty both ways: switching off gives its room back, so switching on
    // again has to reserve and paint anew.
    m_asPicture = on;
    m_pictureDirty = true;
    if (!on) {
        labelatlas::release(m_picture);
        m_pictureShown = false;
    }
}

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile, float width,
                                 TextAlignment alignment)
{
    if (!Node::init())
        return false;
    m_font = BMFontCache::get(fntFile);
    if (!m_font)
        return false;
    m_fntFile = fntFile;
    // Zero, negative and NaN widths all become 0, which layout() takes as no wrapping.
    m_width = width > 0.f ? width : 0.f;
    m_alignment = alignment;
    setAnchorPoint(Point(0.5f, 0.5f));
    if (g_scaleEnabled)
        setScale(g_scaleFactor);
    // A blend function set before init is kept. Otherwise the first page decides for the whole
    // label, and a font without pages counts as premultiplied.
    if (!m_blendSet)
        m_blend =
            (m_font->pages.empty() || m_font->pages[0]->hasPremultipliedAlpha()) ? kBlendPremultiplied : kBlendStraight;
    m_text = text;
    layout();
    return true;
}

void LabelBMFont::setString(const std::string& text)
{
    // Setting the same text costs nothing, but it also does not pick up a changed replacement
    // string.
    if (text == m_text)
        return;
    m_text = text;
    layout();
}

void LabelBMFont::setWidth(float width)
{
    m_width = width > 0.f ? width : 0.f;
    layout();
}

void LabelBMFont::setAlignment(TextAlignment alignment)
{
    m_alignment = alignment;
    layout();
}

void LabelBMFont::setColor(const Color3B& color)
{
    // Colour is baked into both the glyph quads and the painted picture, so both are remade; the
    // glyph positions stay.
    m_color = color;
    m_quadsDirty = true;
    m_pictureDirty = true;
}

bool BMFontCache::hasUnknownChars(const std::string& text, const std::string& fntPath)
{
    const std::shared_ptr<const Font> font = get(fntPath);
    if (!font)
        return false;
    bool unknown = false;
    forEachCodePoint(text, [&](uint32_t code) { unknown = unknown || (code != '\n' && !font->config.glyph(code)); });
    return unknown;
}

void LabelBMFont::setOpacity(uint8_t opacity)
{
    // The picture is painted at full opacity and faded by its quad's vertex colours, so a fade
    // remakes that quad without painting again.
    m_opacity = opacity;
    m_quadsDirty = true;
    m_pictureQuadValid = false;
}

// Works in three passes: break the text into lines of pen positions, measure the lines, then align
// them and emit boxes. Empty text still counts as one line, so the label keeps one line height
// with zero natural width.
void LabelBMFont::layout()
{
    m_boxes.clear();
    m_unknownChars = false;
    m_quadsDirty = true;
    m_pictureDirty = true;
    m_lines = 0;
    if (!m_font)
        return;
    const BMFontConfiguration& cfg = m_font->config;
    m_boxes.reserve(utf8Length(m_text));
    // Null when the replacement text is empty or the font lacks its first character; missing
    // characters then advance the pen by 0 and get no box.
    const BMFontGlyph* fallback = g_replacement.empty() ? nullptr : cfg.glyph(firstCodePoint(g_replacement, 0));

    struct Placed {
        uint32_t code;
        const BMFontGlyph* glyph;
        float x;  // pen position at the glyph
    };
    // Kept from one layout to the next on this thread: laying out allocates only for more
    // lines or characters than before.
    static thread_local std::vector<std::vector<Placed>> t_lines;
    static thread_local std::vector<Placed> t_moved;
    static thread_local std::vector<float> t_widths;
    // Lines past this count still hold characters from earlier layouts, so the loops below run to
    // lineCount and not to t_lines.size().
    size_t lineCount = 0;
    auto newLine = [&]() -> std::vector<Placed>& {
        // Growing t_lines invalidates references to its lines. That is why the characters to move
        // are copied out before newLine() is called, and the current line is looked up again
        // afterwards.
        if (lineCount == t_lines.size())
            t_lines.emplace_back();
        std::vector<Placed>& line = t_lines[lineCount++];
        line.clear();
        return line;
    };
    newLine();
    float pen = 0.f;
    // 0 stands for no character before this one, which leaves out kerning at the start of a line.
    uint32_t prev = 0;
    size_t lastSpace = SIZE_MAX;  // index in the current line after a blank
    forEachCodePoint(m_text, [&](uint32_t code) {
        if (code == '\n') {
            newLine();
            pen = 0.f;
            prev = 0;
            lastSpace = SIZE_MAX;
            return;
        }
        const BMFontGlyph* g = cfg.glyph(code);
        if (!g) {
            m_unknownChars = true;
            g = fallback;
        }
        // Kerning goes by the text's own character, even where the replacement glyph is drawn for
        // it.
        const float kern = prev ? float(cfg.kerning(prev, code)) : 0.f;
        const float advance = g ? float(g->xAdvance) : 0.f;
        auto& line = t_lines[lineCount - 1];
        // A blank does not cause a break, so blanks may run past the width, and an empty line
        // takes any character, so one wider than the label still gets placed. With width 100 and
        // no kerning, a pen at 90 and an advance of 10 still fit; a pen at 91 breaks.
        if (m_width > 0.f && code != ' ' && !line.empty() && pen + kern + advance > m_width) {
            // Break before the word that passes the width, or before this character.
            std::vector<Placed>& moved = t_moved;
            moved.clear();
            // Example with advances of 10, no kerning and width 45: in "ab cd" the d would end at
            // 50. lastSpace is 3, so c at 30 moves, the blank is dropped, c lands at 0 on the new
            // line and d follows at 10. When the blank is the last thing on the line, or there is
            // none, nothing moves and the new character starts the next line alone.
            if (lastSpace != SIZE_MAX && lastSpace < line.size()) {
                moved.assign(line.begin() + long(lastSpace), line.end());
                line.resize(lastSpace);
            }
            // Trailing blanks do not count toward the line's width.
            while (!line.empty() && line.back().code == ' ')
                line.pop_back();
            std::vector<Placed>& next = newLine();
            pen = 0.f;
            const float shift = moved.empty() ? 0.f : moved.front().x;
            for (Placed p : moved) {
                p.x -= shift;
                next.push_back(p);
                pen = p.x + float(p.glyph ? p.glyph->xAdvance : 0);
            }
            lastSpace = SIZE_MAX;
            // The last moved character is now the one before the current one; with nothing moved,
            // the current one starts its line.
            prev = moved.empty() ? 0 : moved.back().code;
        }
        auto& cur = t_lines[lineCount - 1];
        // Looked up again instead of reusing kern, since a break may have changed prev.
        pen += prev ? float(cfg.kerning(prev, code)) : 0.f;
        cur.push_back({code, g, pen});
        pen += advance;
        // Taken after the push, so it is the index at which the next word starts.
        if (code == ' ')
            lastSpace = cur.size();
        prev = code;
    });
    // A line is as wide as the pen after its last character other than a blank.
    std::vector<float>& widths = t_widths;
    widths.assign(lineCount, 0.f);
    float maxWidth = 0.f;
    for (size_t i = 0; i < lineCount; ++i) {
        for (const Placed& p : t_lines[i])
            if (p.code != ' ')
                widths[i] = p.x + float(p.glyph ? p.glyph->xAdvance : 0);
        maxWidth = std::max(maxWidth, widths[i]);
    }
    // With a line width set, the box keeps that width even if every line is shorter; without one,
    // lines align against the widest. A single character of 60 in a width of 50 gets an offset of
    // -5 centred or -10 right, and sticks out.
    const float boxWidth = m_width > 0.f ? m_width : maxWidth;
    const float lineHeight = float(cfg.lineHeight());
    m_lines = int(lineCount);
    const float height = lineHeight * float(m_lines);
    for (size_t i = 0; i < lineCount; ++i) {
        float offset = 0.f;
        if (m_alignment == TextAlignment::Center)
            offset = (boxWidth - widths[i]) / 2.f;
        else if (m_alignment == TextAlignment::Right)
            offset = boxWidth - widths[i];
        // y grows upwards, so the first line is at the top of the box. Two lines of height 20 have
        // tops at 40 and 20; in the first, a glyph with yOffset 3 and height 12 gets y = 40 - 3 -
        // 12 = 25.
        const float top = height - lineHeight * float(i);
        for (const Placed& p : t_lines[i]) {
            // Glyphs without a picture, as blanks often are, have already moved the pen and need
            // no box.
            if (!p.glyph || p.glyph->width == 0 || p.glyph->height == 0)
                continue;
            const float x = offset + p.x + float(p.glyph->xOffset);
            const float y = top - float(p.glyph->yOffset) - float(p.glyph->height);
            // The glyph pointer leads into the font's configuration, which m_font keeps alive for
            // as long as the boxes are used.
            m_boxes.push_back(
                {p.code, Rect(x, y, float(p.glyph->width), float(p.glyph->height)), p.glyph->page, p.glyph});
        }
    }
    setContentSize(Size(boxWidth, height));
}

void LabelBMFont::draw()
{
    // A label with nothing to show returns before the director's hook, so it causes no label-draw
    // notice.
    if (!m_font || m_boxes.empty())
        return;
    Director::getInstance()->notifyLabelDraw();
    m_pictureShown = m_asPicture && drawPicture();
    if (m_pictureShown)
        return;
    // Each font page's place on a shared page, so that glyphs batch with the pictures around them.
    bool placesChanged = m_pagePlaces.size() != m_font->pages.size() || m_placesLayout != sheetatlas::layoutStamp();
    m_placesLayout = sheetatlas::layoutStamp();
    m_pagePlaces.resize(m_font->pages.size());
    // Every place is compared and stored on each draw, because a page that moved on the shared
    // texture makes the coordinates in the glyph quads stale.
    for (size_t page = 0; page < m_font->pages.size(); ++page) {
        const sheetatlas::Place place = sheetatlas::placeOf(m_font->pages[page]);
        placesChanged =
            placesChanged || place.texture != m_pagePlaces[page].texture || place.origin != m_pagePlaces[page].origin;
        m_pagePlaces[page] = place;
    }
    if (m_quadsDirty || placesChanged) {
        m_quadsDirty = false;
        // The placed quads are copies of the ones rebuilt here, so they must be remade even under
        // an unchanged model-view.
        m_placedValid = false;
        // Emptied, not made anew: a label that fades or changes colour keeps its room.
        m_pageQuads.resize(m_font->pages.size());
        for (QuadBatch& batch : m_pageQuads)
            batch.clear();
        uint8_t r = m_color.r, g = m_color.g, b = m_color.b;
        // Premultiplied blending needs the colour scaled by opacity too: 200 at opacity 128
        // becomes 200 * 128 / 255 = 100. For other blend functions opacity goes into the vertex
        // alpha alone.
        if (m_blend == kBlendPremultiplied) {
            r = uint8_t(r * m_opacity / 255);
            g = uint8_t(g * m_opacity / 255);
            b = uint8_t(b * m_opacity / 255);
        }
        for (const GlyphBox& box : m_boxes) {
            Texture2D* tex = m_font->pages[size_t(box.page)];
            const BMFontGlyph* glyph = box.glyph;
            // Also keeps the divisions below from dividing by a zero page size.
            if (!tex || !glyph || !tex->getPixelsWide() || !tex->getPixelsHigh())
                continue;
            const float tw = float(tex->getPixelsWide()), th = float(tex->getPixelsHigh());
            // Pixel positions become fractions of the page: x 64 and width 16 on a page 256 wide
            // give 0.25 to 0.3125. Glyph rows count from the page's top, so the quad's upper edge
            // takes glyph->y.
            float uL = float(glyph->x) / tw, uR = float(glyph->x + glyph->width) / tw;
            float vT = float(glyph->y) / th, vB = float(glyph->y + glyph->height) / th;
            if (const sheetatlas::Place& place = m_pagePlaces[size_t(box.page)]; place.texture) {
                uL = sheetatlas::pageU(place, tex, uL);
                uR = sheetatlas::pageU(place, tex, uR);
                vT = sheetatlas::pageV(place, tex, vT);
                vB = sheetatlas::pageV(place, tex, vB);
            }
            const Rect& q = box.rect;
            auto vtx = [&](float x, float y, float u, float v) { return Vertex{x, y, 0.f, r, g, b, m_opacity, u, v}; };
            m_pageQuads[size_t(box.page)].add(
                {vtx(q.getMinX(), q.getMaxY(), uL, vT), vtx(q.getMinX(), q.getMinY(), uL, vB),
                 vtx(q.getMaxX(), q.getMaxY(), uR, vT), vtx(q.getMaxX(), q.getMinY(), uR, vB)});
        }
    }
    GLProgram* program = ShaderCache::instance().textureColorProgram();
    if (!program || !program->valid())
        return;
    const Mat4& modelView = MatrixStack::instance().top(MatrixMode::ModelView);
    // Compared by value: a label that has not moved reuses its placed quads, and any change of the
    // matrix places them all again.
    if (!m_placedValid || !(modelView == m_placedWith)) {
        m_placedQuads.resize(m_pageQuads.size());
        for (size_t page = 0; page < m_pageQuads.size(); ++page) {
            std::vector<Quad>& placed = m_placedQuads[page];
            placed.clear();
            if (m_pageQuads[page].size() > QuadBatch::kMaxQueuedQuads)
                continue;  // drawn at once, not queued
            for (const Quad& q : m_pageQuads[page].quads())
                placed.push_back(placedQuad(modelView, q));
        }
        m_placedWith = modelView;
        m_placedValid = true;
    }
    for (size_t page = 0; page < m_pageQuads.size(); ++page) {
        // Must agree with the coordinates chosen above: a page with a place on a shared texture
        // was given that texture's coordinates, so it has to be drawn from it.
        Texture2D* tex = m_pagePlaces[page].texture ? m_pagePlaces[page].texture : m_font->pages[page];
        if (!tex || !tex->getName())
            continue;
        const std::vector<Quad>& placed = m_placedQuads[page];
        if (m_pageQuads[page].size() > QuadBatch::kMaxQueuedQuads)
            m_pageQuads[page].draw(program, tex->getName(), m_blend.src, m_blend.dst);
        else if (!placed.empty())
            queuePlacedQuads(program, tex->getName(), m_blend.src, m_blend.dst, placed.data(), placed.size());
    }
}

// Needs m_font to be set. The transform is not looked at here, because it can change from draw to
// draw without the picture being painted again.
bool LabelBMFont::picturePossible() const
{
    if (!(m_blend == kBlendPremultiplied))
        return false;
    for (const Texture2D* page : m_font->pages)
        if (!page || !page->getName() || !page->hasPremultipliedAlpha() || !page->isAntiAlias())
            return false;
    return true;
}

// Relies on draw() having checked that there is a font and at least one box. The room is reserved
// and painted when dirty or when its page texture is gone; later draws just check that it is
// painted and queue its quad.
bool LabelBMFont::drawPicture()
{
    if (m_pictureDirty || (m_picture.held() && !labelatlas::pageTexture(m_picture))) {
        // Cleared before the attempts below, so a label that cannot have a picture or finds no
        // room does not try again on each draw, but once its text, colour, blend function or
        // picture setting changes.
        m_pictureDirty = false;
        m_pictureQuadValid = false;
        labelatlas::release(m_picture);
        if (!picturePossible())
            return false;
        // The glyphs' bounds in whole units, so that a glyph keeps its place within a texel.
        float x0 = m_boxes.front().rect.getMinX(), y0 = m_boxes.front().rect.getMinY();
        float x1 = m_boxes.front().rect.getMaxX(), y1 = m_boxes.front().rect.getMaxY();
        for (const GlyphBox& box : m_boxes) {
            x0 = std::min(x0, box.rect.getMinX());
            y0 = std::min(y0, box.rect.getMinY());
            x1 = std::max(x1, box.rect.getMaxX());
            y1 = std::max(y1, box.rect.getMaxY());
        }
        // Bounds of 2.5 to 30.25 become 2 to 31, a picture 29 wide in which the first glyph still
        // starts half a unit in.
        x0 = std::floor(x0);
        y0 = std::floor(y0);
        x1 = std::ceil(x1);
        y1 = std::ceil(y1);
        m_pictureRect = Rect(x0, y0, x1 - x0, y1 - y0);
        m_picture = labelatlas::reserve(unsigned(x1 - x0), unsigned(y1 - y0));
        if (!m_picture.held())
            return false;
        // The glyphs in the label's colour at full opacity, from the font's own pages.
        static thread_local std::vector<Quad> t_quads;
        static thread_local std::vector<GLuint> t_textures;
        t_quads.clear();
        t_textures.clear();
        // Shifts label space to the room's place on the atlas page: with x0 = -3 and a room at x
        // 100, dx is 103 and the leftmost unit lands on 100.
        const float dx = float(m_picture.x) - x0, dy = float(m_picture.y) - y0;
        for (const GlyphBox& box : m_boxes) {
            const Texture2D* tex = m_font->pages[size_t(box.page)];
            const BMFontGlyph* glyph = box.glyph;
            if (!glyph || !tex->getPixelsWide() || !tex->getPixelsHigh())
                continue;
            const float tw = float(tex->getPixelsWide()), th = float(tex->getPixelsHigh());
            const float uL = float(glyph->x) / tw, uR = float(glyph->x + glyph->width) / tw;
            const float vT = float(glyph->y) / th, vB = float(glyph->y + glyph->height) / th;
            const Rect& q = box.rect;
            auto vtx = [&](float x, float y, float u, float v) {
                return Vertex{x + dx, y + dy, 0.f, m_color.r, m_color.g, m_color.b, 255, u, v};
            };
            t_quads.push_back({vtx(q.getMinX(), q.getMaxY(), uL, vT), vtx(q.getMinX(), q.getMinY(), uL, vB),
                               vtx(q.getMaxX(), q.getMaxY(), uR, vT), vtx(q.getMaxX(), q.getMinY(), uR, vB)});
            // Runs parallel to t_quads, one texture name per quad; a skipped box adds to neither.
            t_textures.push_back(tex->getName());
        }
        labelatlas::paint(m_picture, t_quads.data(), t_textures.data(), t_quads.size());
    }
    if (!m_picture.held())
        return false;
    // The room stays held while its painting is outstanding, and the glyphs are drawn meanwhile.
    if (!labelatlas::painted(m_picture))
        return false;
    Texture2D* page = labelatlas::pageTexture(m_picture);
    GLProgram* program = ShaderCache::instance().textureColorProgram();
    if (!page || !program || !program->valid())
        return false;
    const Mat4& modelView = MatrixStack::instance().top(MatrixMode::ModelView);
    // Scaled or turned, the picture's texels would be filtered across the glyphs' edges.
    if (modelView.m[0] != 1.f || modelView.m[5] != 1.f || modelView.m[1] != 0.f || modelView.m[4] != 0.f)
        return false;
    if (!m_pictureQuadValid || !(modelView == m_pictureWith)) {
        const float pw = float(page->getPixelsWide()), ph = float(page->getPixelsHigh());
        // The picture was painted with y upwards, so unlike on a font page its bottom edge has the
        // smaller v: y 64 and height 32 on a page 512 high give vB 0.125 and vT 0.1875.
        const float uL = float(m_picture.x) / pw, uR = float(m_picture.x + m_picture.w) / pw;
        const float vB = float(m_picture.y) / ph, vT = float(m_picture.y + m_picture.h) / ph;
        const uint8_t o = m_opacity;
        const Rect& r = m_pictureRect;
        // All four channels carry the opacity, since the picture holds premultiplied colour and is
        // blended with GL_ONE.
        auto vtx = [o](float x, float y, float u, float v) { return Vertex{x, y, 0.f, o, o, o, o, u, v}; };
        m_pictureQuad =
            placedQuad(modelView, {vtx(r.getMinX(), r.getMaxY(), uL, vT), vtx(r.getMinX(), r.getMinY(), uL, vB),
                                   vtx(r.getMaxX(), r.getMaxY(), uR, vT), vtx(r.getMaxX(), r.getMinY(), uR, vB)});
        m_pictureWith = modelView;
        m_pictureQuadValid = true;
    }
    queuePlacedQuads(program, page->getName(), GL_ONE, GL_ONE_MINUS_SRC_ALPHA, &m_pictureQuad, 1);
    return true;
}

}  // namespace eng
