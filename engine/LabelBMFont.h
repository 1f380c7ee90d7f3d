// Bitmap-font labels: UTF-8 text drawn with the glyphs of a ".fnt" font
// description and its page pictures. Lines break at "\n" and, with a line
// width, before a word (or, in a word longer than the line, a character)
// that would pass it. Lines are aligned left, centred or right within the
// label's width. Before drawing, a label calls the director's label-draw
// hook (Director::notifyLabelDraw), so batched drawing can be flushed first.
#pragma once

#include "engine/BMFontConfiguration.h"
#include "engine/BlendFunc.h"
#include "engine/LabelAtlas.h"
#include "engine/Matrix.h"
#include "engine/Node.h"
#include "engine/QuadBatch.h"
#include "engine/RGBAProtocol.h"
#include "engine/SheetAtlas.h"
#include "engine/Utf8.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class Texture2D;

// Font descriptions and their page textures, loaded once per path.
class BMFontCache {
public:
    struct Font {
        BMFontConfiguration config;
        std::vector<Texture2D*> pages;  // one reference each; null when a page failed
        ~Font();
    };
    // Null (with a log line) when the description or a page cannot be loaded; a
    // font that did not load is looked for again only once the files changed
    // (FileUtils::filesVersion) or after a purge. Labels share the font: a purge
    // drops the cache's hold only.
    static std::shared_ptr<const Font> get(const std::string& fntPath);
    static void purge();
    // Whether the text holds a character (other than a line break) that the
    // font has no glyph for; false when the font cannot be loaded.
    static bool hasUnknownChars(const std::string& text, const std::string& fntPath);
    // Re-makes the page textures after a context loss.
    static bool reloadTextures();

private:
    static std::shared_ptr<Font> load(const std::string& fntPath);
};

enum class TextAlignment { Left, Center, Right };

class LabelBMFont : public Node, public RGBAProtocol {
public:
    // Null when the font cannot be loaded. `width` 0: no wrapping.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width = 0.f,
                               TextAlignment alignment = TextAlignment::Left);
    LabelBMFont();
    ~LabelBMFont() override;
    bool initWithString(const std::string& text, const std::string& fntFile, float width, TextAlignment alignment);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setWidth(float width);
    float getWidth() const { return m_width; }
    void setAlignment(TextAlignment alignment);
    TextAlignment getAlignment() const { return m_alignment; }
    const std::string& getFntFile() const { return m_fntFile; }

    void setColor(const Color3B& color) override;
    const Color3B& getColor() const override { return m_color; }
    void setOpacity(uint8_t opacity) override;
    uint8_t getOpacity() const override { return m_opacity; }
    void setBlendFunc(const BlendFunc& blend)
    {
        m_blend = blend;
        m_blendSet = true;
        m_pictureDirty = true;
    }

    // Drawn as a picture: the glyphs are painted once into a page of the label atlas
    // (engine/LabelAtlas.h) and the label draws one quad from it while its text, colour
    // and font stay; opacity and transform change the quad only. Until the picture is
    // painted (the next frame), and where it cannot be (no room, a font of straight
    // alpha or nearest filtering, a blend function of its own, a scaled or turned
    // transform), the label draws its glyphs. For labels drawn every frame and changed seldom, as the names above
    // actors.
    void setDrawnAsPicture(bool on);
    bool isDrawnAsPicture() const { return m_asPicture; }
    // Whether the last draw drew the picture, and it is still there to draw.
    bool isPictureShown() const { return m_pictureShown && labelatlas::painted(m_picture); }

    // Whether the text holds characters the font has no glyph for.
    bool hasUnknownChars() const { return m_unknownChars; }
    // Missing characters are drawn as the first character of this text
    // (when the font has that one), else they take no room.
    static void setReplacementString(const std::string& text);
    static const std::string& getReplacementString();

    // The global scaling switch: a label created while it is on takes the
    // global scale factor as its scale.
    static void setGlobalScaleEnabled(bool on);
    static bool isGlobalScaleEnabled();
    static void setGlobalScaleFactor(float factor);
    static float getGlobalScaleFactor();

    // One glyph as laid out: its rectangle in the label's space (y up) and page.
    struct GlyphBox {
        uint32_t code;
        Rect rect;
        int page;
        const BMFontGlyph* glyph;  // the one drawn (the replacement's for a missing character)
    };
    const std::vector<GlyphBox>& getGlyphBoxes() const { return m_boxes; }
    int getLineCount() const { return m_lines; }

    void draw() override;

private:
    void layout();
    // Draws the picture; false when the glyphs are to be drawn instead.
    bool drawPicture();
    bool picturePossible() const;

    std::string m_text;
    std::string m_fntFile;
    std::shared_ptr<const BMFontCache::Font> m_font;
    float m_width = 0.f;
    TextAlignment m_alignment = TextAlignment::Left;
    Color3B m_color;
    uint8_t m_opacity = 255;
    BlendFunc m_blend;
    bool m_blendSet = false;
    bool m_unknownChars = false;
    int m_lines = 0;
    std::vector<GlyphBox> m_boxes;
    std::vector<QuadBatch> m_pageQuads;
    std::vector<sheetatlas::Place> m_pagePlaces;  // the font pages' places the quads were made for
    unsigned m_placesLayout = 0;                  // the pages' layout stamp they were looked up in
    bool m_quadsDirty = true;
    // Each page's quads placed with `m_placedWith`, the model-view they were last drawn
    // under: a label that neither changed nor moved queues them as they are.
    std::vector<std::vector<Quad>> m_placedQuads;
    Mat4 m_placedWith;
    bool m_placedValid = false;
    // The picture: its room, the glyphs' bounds it holds (label space, whole units) and
    // the quad drawn from it, placed with m_pictureWith.
    bool m_asPicture = false;
    bool m_pictureDirty = true;
    labelatlas::Room m_picture;
    Rect m_pictureRect;
    Quad m_pictureQuad{};
    Mat4 m_pictureWith;
    bool m_pictureQuadValid = false;
    bool m_pictureShown = false;
};

}  // namespace eng
