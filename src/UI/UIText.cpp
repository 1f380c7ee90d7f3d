/*
 * Lays out marked-up text as bitmap-font labels, one for each piece of a run on a line. parseText
 * drives it: it reads the markup into lines of runs, lets placeRun split them to the box width,
 * then works out positions and has createLabel make the child labels. m_textLines keeps the text,
 * colour and position of the pieces, so labels that failed or were released can be made again in
 * draw. A UIText is listed in m_UITexts under a number, through which the static methods reach it.
 */
#include "UI/UIText.h"

#include <algorithm>

#include "UI/UIMarkup.h"
#include "common/tables/base.h"
#include "engine/LabelBMFont.h"
#include "engine/Utf8.h"

// Shared by all labels: false breaks long runs between characters, true at blanks. It is read
// while parsing, so text already laid out keeps its lines.
bool UIText::m_isUseSpaceNewLine = false;
UILabelRegistry<UIText> UIText::m_UITexts;

namespace {

}  // namespace

UIGlobalLabelScale::UIGlobalLabelScale(bool on, float factor)
    : m_on(eng::LabelBMFont::isGlobalScaleEnabled()), m_factor(eng::LabelBMFont::getGlobalScaleFactor())
{
    // The old state was saved in the initialisers, before this change, and the destructor puts it
    // back. A factor of 0 or less leaves the current one.
    eng::LabelBMFont::setGlobalScaleEnabled(on);
    if (factor > 0.f)
        eng::LabelBMFont::setGlobalScaleFactor(factor);
}

UIGlobalLabelScale::~UIGlobalLabelScale()
{
    eng::LabelBMFont::setGlobalScaleEnabled(m_on);
    eng::LabelBMFont::setGlobalScaleFactor(m_factor);
}

// ---- free helpers -------------------------------------------------------------------------

std::string UILocalizedFontPath(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const std::string tag = GetCurrentLanguageTag();
    if (slash == std::string::npos || tag.empty())
        return path;
    // With a tag of xx, Font/ms_font.fnt becomes Font/xx/ms_font.fnt.
    return path.substr(0, slash) + "/" + tag + path.substr(slash);
}

float calculateBmTextWidth(const std::string& text, const std::string& fontPath)
{
    if (text.empty())
        return 0.f;
    std::shared_ptr<const eng::BMFontCache::Font> font = eng::BMFontCache::get(fontPath);
    if (!font)
        return 0.f;
    const eng::BMFontConfiguration& config = font->config;
    const eng::BMFontGlyph* replacement = nullptr;
    bool replacementLooked = false;
    float width = 0.f;
    // By code point: a character beyond U+FFFF is one glyph, not two halves.
    eng::forEachCodePoint(text, [&](uint32_t code) {
        const eng::BMFontGlyph* glyph = config.glyph(code);
        if (!glyph) {
            // The flag, not the pointer, marks the search as done, because the replacement may
            // itself be missing. A character with neither glyph adds no width.
            if (!replacementLooked) {
                replacementLooked = true;
                const std::string& r = eng::LabelBMFont::getReplacementString();
                replacement = r.empty() ? nullptr : config.glyph(eng::firstCodePoint(r, 0));
            }
            glyph = replacement;
        }
        if (glyph)
            width += float(glyph->xAdvance);
    });
    return width;
}

bool IsPexaSpecialCanNewLine(const char* text)
{
    if (!text)
        return false;
    if (!*text)
        return true;
    const size_t bytes = Utf8CharBytes(static_cast<unsigned char>(*text));
    size_t n = 1;
    while (n < bytes && text[n])
        ++n;
    const std::vector<uint32_t> first = eng::utf8ToCodePoints(std::string(text, n));
    const uint32_t c = first.empty() ? 0 : first[0];
    // These are Thai vowel signs and marks that belong to the letter before them, so a line must
    // not start with one.
    return !(c == 0x0E31 || (c >= 0x0E33 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E));
}

std::vector<TextPiece> UIBreakByCharacters(const std::string& text, float lineWidth, float boxWidth, float margin,
                                           const std::function<float(const std::string&)>& measure)
{
    std::vector<TextPiece> pieces;
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        // Whole characters, four-byte ones included; a cut sequence at the
        // end stops at the end.
        i = std::min(text.size(), i + Utf8CharBytes(static_cast<unsigned char>(text[i])));
        const std::string piece = text.substr(start, i - start);
        const float width = measure(piece);
        // The character that brings the line within the margin of the box edge still stays on it,
        // and the break comes after it. With a box of 100, a margin of 24 and characters 20 wide,
        // 80 + 24 passes 100, so four go on a line. A break needs text left over, so it does not
        // open a line for nothing.
        if (lineWidth + width + margin > boxWidth && i < text.size() && IsPexaSpecialCanNewLine(text.c_str() + i)) {
            pieces.push_back(TextPiece{piece, width, true});
            start = i;
            lineWidth = 0.f;
        }
    }
    if (start < text.size()) {
        std::string piece = text.substr(start);
        const float width = measure(piece);
        pieces.push_back(TextPiece{std::move(piece), width, false});
    }
    return pieces;
}

float UITextLineStartX(int alignment, int boxWidth, float lineWidth)
{
    // The low four bits choose the side. For a box of 200 and a line of 80, 1 centres it from 60,
    // 2 starts at 5 and 4 starts at 120 to end at the right edge.
    switch (alignment & 0x0F) {
    case 1: return float(boxWidth / 2) - lineWidth / 2.f;
    case 2: return 5.f;
    case 4: return float(boxWidth) - lineWidth;
    default: return float(boxWidth) / 2.f;
    }
}

// ---- the label --------------------------------------------------------------------------------

UIText::UIText() : m_fontName(UILocalizedFontPath("Font/ms_font.fnt"))
{
    m_type = UI_TYPE_TEXT;
    m_registryNumber = m_UITexts.add(this);
}

UIText::~UIText()
{
    m_textLines.clear();
    m_UITexts.remove(m_registryNumber);
}

UIText* UIText::initUITextWithString(const std::string& text)
{
    // Alignment 17 is 0x11, centred both ways; the zero box takes its size from the text.
    return initUITextWithString(text, 18.f, eng::Size(0.f, 0.f), 17, "Font/ms_font.fnt", true);
}

UIText* UIText::initUITextWithString(const std::string& text, float textSize)
{
    return initUITextWithString(text, textSize, eng::Size(0.f, 0.f), 17, "Font/ms_font.fnt", true);
}

UIText* UIText::initUITextWithString(const std::string& text, float textSize, const eng::Size& box, int alignment,
                                     bool lineBreak)
{
    return initUITextWithString(text, textSize, box, alignment, "Font/ms_font.fnt", lineBreak);
}

UIText* UIText::initUITextWithString(const std::string& text, float textSize, const eng::Size& box, int alignment,
                                     const std::string& fontPath, bool lineBreak)
{
    auto* label = new UIText();
    label->autorelease();
    label->setIgnoreTouch(true);
    label->m_textAlignType = alignment;
    label->setTextSize(textSize);
    label->m_width = UIFloatToInt(box.width);
    label->m_height = UIFloatToInt(box.height);
    label->setContentSize(box);
    label->m_strText = text;
    label->m_autoNewLine = lineBreak;
    label->m_fontName = UILocalizedFontPath(fontPath);
    if (!text.empty())
        label->parseText(text);
    return label;
}

void UIText::setText(const std::string& text)
{
    if (text == m_strText)
        return;
    m_strText = text;
    setIgnoreTouch(true);
    parseText(text);
}

void UIText::update(float) {}

void UIColorLabelChildren(eng::Node* parent, const eng::Color4B& color)
{
    for (eng::Node* child : parent->getChildren()) {
        if (UI* ui = dynamic_cast<UI*>(child)) {
            if (ui->isVisible())
                ui->setColor(color);
        } else if (auto* label = dynamic_cast<eng::LabelBMFont*>(child)) {
            // A run keeps its own colour and takes over the alpha alone.
            label->setOpacity(color.a);
        }
    }
}

bool UIHasUnknownChars(const eng::Node* parent)
{
    for (eng::Node* child : parent->getChildren())
        if (auto* label = dynamic_cast<eng::LabelBMFont*>(child); label && label->hasUnknownChars())
            return true;
    return false;
}

void UIText::setColor(const eng::Color4B& color)
{
    m_color = color;
    UIColorLabelChildren(this, color);
}

bool UIText::isHaveUnKnowChar() const { return UIHasUnknownChars(this); }

void UIText::addStrItemToString(std::string& out, const std::string& text, const eng::Color3B& color, bool newLine)
{
    if (newLine)
        out += "\n";
    out += "<C=" + std::to_string(color.r) + "," + std::to_string(color.g) + "," + std::to_string(color.b) + ">" +
           text + "</C>";
}

// Adds a run to the last line, which parseText has opened. Without a given width or line breaking
// the run stays whole and m_width grows to the widest line; a run that fits is added as it is;
// another is split by characters or by words. The line pointer serves the first two cases, as the
// later ones open new lines and must ask for back() again.
void UIText::placeRun(const TextLine::TextNode& run, bool noWidth)
{
    TextLine* line = &m_textLines.back();
    auto put = [](TextLine& on, const TextLine::TextNode& from, std::string text, float width) {
        TextLine::TextNode node = from;
        node.text = std::move(text);
        node.width = width;
        on.nodes.push_back(std::move(node));
        on.width += width;
    };
    const float box = float(m_width);
    if (noWidth || !m_autoNewLine) {
        put(*line, run, run.text, run.width);
        if (line->width > box)
            m_width = UIFloatToInt(line->width);
        return;
    }
    if (line->width + run.width <= box) {
        put(*line, run, run.text, run.width);
        return;
    }
    auto measure = [this](const std::string& t) { return calculateBmTextWidth(t, m_fontName); };
    if (!m_isUseSpaceNewLine) {
        for (TextPiece& piece : UIBreakByCharacters(run.text, line->width, box, m_textSize, measure)) {
            put(m_textLines.back(), run, std::move(piece.text), piece.width);
            if (piece.lineBreakAfter)
                m_textLines.emplace_back();
        }
        return;
    }
    // Word mode.
    if (run.text.find(' ') == std::string::npos) {
        // Without a blank there is nowhere to split: the run moves whole to a new line and may be
        // wider than the box.
        m_textLines.emplace_back();
        put(m_textLines.back(), run, run.text, run.width);
        return;
    }
    std::string pending;
    size_t pos = 0;
    for (size_t blank; (blank = run.text.find(' ', pos)) != std::string::npos;) {
        const std::string word = run.text.substr(pos, blank - pos + 1);
        pos = blank + 1;
        // pending holds words that fit but are not yet in the line's width, so they are measured
        // along with the next one. With a box of 100, a line at 30 and two words of 40, the first
        // makes 70 and waits; the second would make 110, so the first is put and the second opens
        // a new line.
        if (m_textLines.back().width + measure(pending + word) > box) {
            if (!pending.empty())
                put(m_textLines.back(), run, pending, measure(pending));
            pending = word;
            m_textLines.emplace_back();
        } else {
            pending += word;
        }
    }
    if (!pending.empty())
        put(m_textLines.back(), run, pending, measure(pending));
    if (pos < run.text.size()) {
        const std::string rest = run.text.substr(pos);
        const float width = measure(rest);
        // The tail after the last blank is tested once pending is counted in the line's width.
        if (m_textLines.back().width + width > box)
            m_textLines.emplace_back();
        put(m_textLines.back(), run, rest, width);
    }
}

bool UIText::parseText(const std::string& text)
{
    // A caption set through the boxed text form is among the children; it
    // goes with them, while the text stays this label's own.
    m_pLabel = nullptr;
    m_pDownLabel = nullptr;
    // The children include the labels that the nodes point to, so the nodes are cleared right
    // after them.
    removeAllChildrenWithCleanup(true);
    m_textLines.clear();
    m_labelsMissing = false;
    // Each parse sets the line step to 24; placeRun also uses it as the margin for character
    // breaks.
    m_textSize = 24.f;
    MarkupLines source;
    // The parser is given this label's number, by which OnServerReturnItemCfg can find it and
    // parse again. On failure the label stays empty.
    if (!ParseMarkup(text, MarkupLevel::Basic, "UIText," + std::to_string(m_registryNumber), MarkupGameData(), source))
        return false;
    if (source.empty())
        return true;
    // Read before a run is placed: placeRun raises m_width, and a later test would take the first
    // run's width for a given box.
    const bool noWidth = m_width < 1;
    const bool noHeight = m_height < 1;
    for (const std::vector<MarkupRun>& runs : source) {
        m_textLines.emplace_back();
        for (const MarkupRun& run : runs) {
            TextLine::TextNode node;
            node.text = run.text;
            node.color = run.color;
            node.width = calculateBmTextWidth(run.text, m_fontName);
            placeRun(node, noWidth);
        }
    }
    const float block = float(m_textLines.size()) * m_textSize;
    if (noHeight)
        m_height = UIFloatToInt(block);
    float y;
    const float middle = float(m_height / 2) - block / 2.f;
    switch (m_textAlignType & 0xF0) {
    // y is a line's lower edge, and the first line is the highest. Three lines make a block of 72;
    // in a height of 100 middle is 14, so 0x10 puts them at 62, 38 and 14. 0x20 starts at 76, and
    // 0x40 at 48 with the last line at 0.
    case 0x10: y = middle + block - m_textSize; break;
    case 0x20: y = float(m_height) - m_textSize; break;
    case 0x40: y = block - m_textSize; break;
    default: y = m_textLines.size() % 2 == 0 ? middle + block - m_textSize : middle; break;
    }
    // The widths are sums of raw glyph advances, so the labels are made with the global scale off,
    // here and in draw.
    UIGlobalLabelScale scale(false);
    for (TextLine& line : m_textLines) {
        // Waits until all runs are placed, since it needs the line's full width and the final
        // m_width.
        float x = UITextLineStartX(m_textAlignType, m_width, line.width);
        for (TextLine::TextNode& node : line.nodes) {
            node.position = eng::Point(x, y);
            x += node.width;
            createLabel(node);
        }
        y -= m_textSize;
    }
    return true;
}

eng::LabelBMFont* UIAddRunLabel(UI* parent, const std::string& text, const std::string& font,
                                const eng::Point& position, const eng::Color3B& color)
{
    eng::LabelBMFont* label = eng::LabelBMFont::create(text, font);
    if (!label)
        return nullptr;
    label->setAnchorPoint(eng::Point(0.f, 0.f));
    label->setPosition(position);
    label->setColor(color);
    // A label made again after a release keeps the label's fade.
    label->setOpacity(parent->getColor().a);
    parent->addChild(label);
    return label;
}

void UIText::createLabel(TextLine::TextNode& node)
{
    node.label = UIAddRunLabel(this, node.text, m_fontName, node.position, node.color);
    if (!node.label)
        m_labelsMissing = true;
    else if (m_runsAsPictures)
        node.label->setDrawnAsPicture(true);
}

void UIText::setRunsDrawnAsPictures(bool on)
{
    // Remembered for the labels that createLabel makes later.
    m_runsAsPictures = on;
    for (TextLine& line : m_textLines) {
        for (TextLine::TextNode& node : line.nodes) {
            if (node.label)
                node.label->setDrawnAsPicture(on);
        }
    }
}

void UIText::draw()
{
    m_needRelease = false;
    if (m_labelsMissing) {
        // Cleared before the loop, because createLabel sets it again on failure and a later reset
        // would lose that retry.
        m_labelsMissing = false;
        UIGlobalLabelScale scale(false);
        for (TextLine& line : m_textLines) {
            for (TextLine::TextNode& node : line.nodes)
                if (!node.label)
                    createLabel(node);
        }
    }
    UI::draw();
}

void UIText::OnServerReturnItemCfg(int registryNumber)
{
    // Goes straight to parseText, since setText returns at once for an unchanged text. A number
    // that finds no label does nothing.
    if (UIText* label = m_UITexts.find(registryNumber))
        label->parseText(label->m_strText);
}

void UIText::NotUsedCheck() { m_UITexts.check(); }

void UIText::NotUsedRelease()
{
    // Drops the labels but keeps the nodes, so the next draw rebuilds them from the stored text,
    // position and colour without parsing.
    m_UITexts.release([](UIText* label) {
        for (TextLine& line : label->m_textLines) {
            for (TextLine::TextNode& node : line.nodes) {
                if (node.label)
                    label->removeChild(node.label, true);
                node.label = nullptr;
            }
        }
        label->m_labelsMissing = true;
    });
}
