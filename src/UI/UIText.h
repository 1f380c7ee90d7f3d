// The rich-text label: every text of the window system. It reads the
// markup's substitutions and colour tags (UIMarkup.h), breaks the text into
// lines at the box width (between characters, or at blanks when
// m_isUseSpaceNewLine is set), aligns the lines in the box and draws each
// run as one engine bitmap-font label, a child of the label. It ignores
// touches.
//
// Alignment code: the low four bits place each line (1 centre, 2 left at 5
// units, 4 right, else every line starts at the middle), the next four bits
// the block (0x10 centre, 0x20 top, 0x40 bottom, else centre for an even
// number of lines). Lines are m_textSize (24) apart.
//
// Labels not drawn for a while give their engine labels back: once every
// 301 frames NotUsedCheck marks every label, drawing clears the mark, and
// NotUsedRelease frees the engine labels of those still marked; the next
// draw makes them again.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "UI/UI.h"

namespace eng {
class LabelBMFont;
}

// One laid-out line of a rich-text label.
struct TextLine {
    // One run on the line.
    struct TextNode {
        float width = 0.f;
        std::string text;
        eng::Color3B color{255, 255, 255};
        eng::LabelBMFont* label = nullptr;  // a child of the label, not owned here
        eng::Point position;                // lower-left corner in the label's space
    };
    float width = 0.f;
    std::vector<TextNode> nodes;
};

// The live labels of one class by registry number (the number names a label
// in item requests, so no pointer travels), with the frame counter of their
// not-used check: a check frame every 301st frame.
template <class Label>
class UILabelRegistry {
public:
    // A free number, counting up from 1 and skipping the numbers in use.
    int add(Label* label)
    {
        do {
            m_last = m_last >= 0x7FFFFFFF ? 1 : m_last + 1;
        } while (m_labels.count(m_last));
        m_labels[m_last] = label;
        return m_last;
    }
    void remove(int number) { m_labels.erase(number); }
    Label* find(int number) const
    {
        auto it = m_labels.find(number);
        return it == m_labels.end() ? nullptr : it->second;
    }
    size_t count(int number) const { return m_labels.count(number); }
    Label* at(int number) const { return m_labels.at(number); }
    const std::map<int, Label*>& labels() const { return m_labels; }

    // Before the scene's drawing: counts the frame and, on a check frame,
    // marks every label; drawing a label clears its mark.
    void check()
    {
        m_checkFrame = --m_counter < 0;
        if (!m_checkFrame)
            return;
        m_counter = kCheckFrames;
        for (auto& entry : m_labels)
            entry.second->setNeedRelease(true);
    }
    // After the drawing, on a check frame: `release` for every label still marked.
    template <class Release>
    void release(Release release)
    {
        if (!m_checkFrame)
            return;
        for (auto& entry : m_labels)
            if (entry.second->getNeedRelease())
                release(entry.second);
    }

private:
    static constexpr int kCheckFrames = 300;
    std::map<int, Label*> m_labels;
    int m_last = 0;
    int m_counter = kCheckFrames;
    bool m_checkFrame = false;
};
// Child elements that are shown take the colour, engine labels its alpha.
void UIColorLabelChildren(eng::Node* parent, const eng::Color4B& color);
// The engine label of one run: anchored at its lower-left corner at
// `position`, in the run's colour and the parent's alpha, added to the
// parent. Null when the font cannot be loaded.
eng::LabelBMFont* UIAddRunLabel(UI* parent, const std::string& text, const std::string& font,
                                const eng::Point& position, const eng::Color3B& color);
// Whether an engine label among the children holds characters its font lacks.
bool UIHasUnknownChars(const eng::Node* parent);

class UIText : public UI {
public:
    UIText();
    ~UIText() override;

    // Size 18, no box, alignment 17, "Font/ms_font.fnt", line breaks on.
    static UIText* initUITextWithString(const std::string& text);
    static UIText* initUITextWithString(const std::string& text, float textSize);
    static UIText* initUITextWithString(const std::string& text, float textSize, const eng::Size& box, int alignment,
                                        bool lineBreak);
    // Autoreleased; ignores touches; parses a non-empty text at once.
    static UIText* initUITextWithString(const std::string& text, float textSize, const eng::Size& box, int alignment,
                                        const std::string& fontPath, bool lineBreak);

    void update(float dt) override;
    void draw() override;
    using UI::setText;
    // Parses only a text that differs from the stored one.
    void setText(const std::string& text) override;
    // Child elements take the colour, the engine labels its alpha.
    void setColor(const eng::Color4B& color) override;

    virtual float getTextSize() const { return m_textSize; }
    virtual void setTextSize(float size) { m_textSize = size; }
    virtual int getTextAlignType() const { return m_textAlignType; }
    virtual void setTextAlignType(int alignment) { m_textAlignType = alignment; }
    virtual bool getAutoNewLine() const { return m_autoNewLine; }
    virtual void setAutoNewLine(bool on) { m_autoNewLine = on; }
    virtual const std::string& getFontName() const { return m_fontName; }
    virtual void setFontName(const std::string& font) { m_fontName = font; }
    virtual bool getNeedRelease() const { return m_needRelease; }
    virtual void setNeedRelease(bool on) { m_needRelease = on; }

    // The runs' engine labels are drawn as pictures (LabelBMFont::setDrawnAsPicture),
    // those made again after a release too.
    void setRunsDrawnAsPictures(bool on);
    // Parses and lays out; false (label empty) when a "<" has no ">" after it.
    bool parseText(const std::string& text);
    // Whether an engine label holds characters its font lacks.
    bool isHaveUnKnowChar() const;
    void setUseAlphaTest(bool) {}
    const std::vector<TextLine>& getTextLines() const { return m_textLines; }
    // The number that names the label in item requests ("UIText,<number>").
    int getRegistryNumber() const { return m_registryNumber; }

    // The item table's reply to a request of this class: the label of that
    // number, when it still exists, parses its text again.
    static void OnServerReturnItemCfg(int registryNumber);
    static void NotUsedCheck();
    static void NotUsedRelease();
    // Appends "<C=r,g,b>text</C>" to `out`, after a line feed when asked.
    static void addStrItemToString(std::string& out, const std::string& text, const eng::Color3B& color, bool newLine);

    // Word wrapping at blanks (language 4); set by the language selection.
    static bool m_isUseSpaceNewLine;
    static UILabelRegistry<UIText> m_UITexts;

private:
    void placeRun(const TextLine::TextNode& run, bool noWidth);
    void createLabel(TextLine::TextNode& node);

    float m_textSize = 24.f;
    int m_textAlignType = 17;
    bool m_autoNewLine = true;
    std::string m_fontName;
    bool m_needRelease = false;
    std::vector<TextLine> m_textLines;
    // A run without its engine label (released, or its font not loaded): drawing makes them.
    bool m_labelsMissing = false;
    int m_registryNumber = 0;
    bool m_runsAsPictures = false;
};

// Width of a UTF-8 text in a bitmap font: the sum of the glyphs' advances
// (a missing glyph counts as the replacement character's, or 0); 0 when the
// font cannot be loaded.
float calculateBmTextWidth(const std::string& text, const std::string& fontPath);
// Whether a line may begin with the text: false before a Thai vowel or tone
// mark that attaches to the letter before it, and for null.
bool IsPexaSpecialCanNewLine(const char* text);
// The current language's copy of a font path: its tag as a folder before
// the file name ("Font/ms_font.fnt" -> "Font/vn/ms_font.fnt").
std::string UILocalizedFontPath(const std::string& path);

// One piece of a run cut between characters.
struct TextPiece {
    std::string text;
    float width = 0.f;
    bool lineBreakAfter = false;  // a new line follows the piece
};
// Cuts a run that does not fit into pieces: after each whole UTF-8
// character, when the line so far plus the piece plus `margin` is wider than
// the box and the rest may begin a line, the piece ends its line.
std::vector<TextPiece> UIBreakByCharacters(const std::string& text, float lineWidth, float boxWidth, float margin,
                                           const std::function<float(const std::string&)>& measure);
// The engine's global label-scaling switch, and with a factor above 0 its
// factor too, for one scope.
class UIGlobalLabelScale {
public:
    explicit UIGlobalLabelScale(bool on, float factor = 0.f);
    ~UIGlobalLabelScale();
    UIGlobalLabelScale(const UIGlobalLabelScale&) = delete;
    UIGlobalLabelScale& operator=(const UIGlobalLabelScale&) = delete;

private:
    bool m_on;
    float m_factor;
};
// Where a line starts by the low bits of an alignment code.
float UITextLineStartX(int alignment, int boxWidth, float lineWidth);
