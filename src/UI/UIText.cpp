#include "UI/UIText.h"

#include <algorithm>
#include <cstdlib>

#include "engine/LabelBMFont.h"

std::vector<UITextRun> UITextColorRuns(const std::string& text)
{
    std::vector<UITextRun> runs;
    auto plain = [&runs](const std::string& part) {
        if (part.empty())
            return;
        if (!runs.empty() && !runs.back().colored)
            runs.back().text += part;
        else
            runs.push_back(UITextRun{part, false, eng::Color3B{}});
    };
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t open = text.find("<C=", pos);
        if (open == std::string::npos) {
            plain(text.substr(pos));
            break;
        }
        const size_t close = text.find('>', open);
        const size_t end = close == std::string::npos ? std::string::npos : text.find("</C>", close);
        int rgb[3] = {0, 0, 0};
        bool ok = close != std::string::npos && end != std::string::npos;
        if (ok) {
            const std::string values = text.substr(open + 3, close - open - 3);
            size_t p = 0;
            for (int i = 0; i < 3 && ok; ++i) {
                char* stop = nullptr;
                const long v = std::strtol(values.c_str() + p, &stop, 10);
                if (stop == values.c_str() + p || v < 0 || v > 255) {
                    ok = false;
                    break;
                }
                rgb[i] = int(v);
                p = size_t(stop - values.c_str());
                if (i < 2) {
                    if (p >= values.size() || values[p] != ',')
                        ok = false;
                    ++p;
                } else if (p != values.size()) {
                    ok = false;
                }
            }
        }
        if (!ok) {
            plain(text.substr(pos, open + 3 - pos));
            pos = open + 3;
            continue;
        }
        plain(text.substr(pos, open - pos));
        const std::string inner = text.substr(close + 1, end - close - 1);
        if (!inner.empty())
            runs.push_back(UITextRun{inner, true, eng::Color3B{uint8_t(rgb[0]), uint8_t(rgb[1]), uint8_t(rgb[2])}});
        pos = end + 4;
    }
    return runs;
}

UIText::UIText()
{
    m_type = UI_TYPE_TEXT;
}

UIText::~UIText() = default;

UIText* UIText::initUITextWithString(const std::string& text)
{
    return initUITextWithString(text, 18.f, eng::Size(0.f, 0.f), 17, true);
}

UIText* UIText::initUITextWithString(const std::string& text, float fontSize, const eng::Size& box, int alignment,
                                     bool autoBreak)
{
    return initUITextWithString(text, fontSize, box, alignment, "Font/ms_font.fnt", autoBreak);
}

UIText* UIText::initUITextWithString(const std::string& text, float fontSize, const eng::Size& box, int alignment,
                                     const std::string& fontName, bool autoBreak)
{
    auto* label = new UIText();
    label->init();
    label->autorelease();
    label->setIgnoreTouch(true);
    label->m_fontName = fontName;
    label->m_fontSize = fontSize;
    label->m_box = box;
    label->m_alignType = alignment;
    label->m_autoBreak = autoBreak;
    label->m_strText = text;
    label->relayout();
    return label;
}

void UIText::setText(const std::string& text)
{
    if (text == m_strText && !m_labels.empty())
        return;
    m_strText = text;
    relayout();
}

void UIText::setTextSize(float fontSize)
{
    if (fontSize == m_fontSize)
        return;
    m_fontSize = fontSize;
    relayout();
}

void UIText::setTextAlignType(int alignment)
{
    if (alignment == m_alignType)
        return;
    m_alignType = alignment;
    relayout();
}

bool UIText::isHaveUnKnowChar() const
{
    return std::any_of(m_labels.begin(), m_labels.end(), [](const eng::LabelBMFont* l) { return l->hasUnknownChars(); });
}

void UIText::relayout()
{
    // TODO: the rich-text label fills this in with its full markup (links,
    // pictures, colour runs that wrap across lines).
    for (eng::LabelBMFont* label : m_labels)
        removeChild(label, true);
    m_labels.clear();
    const bool sized = m_box.width > 0.f || m_box.height > 0.f;
    if (sized) {
        m_width = UIFloatToInt(m_box.width);
        m_height = UIFloatToInt(m_box.height);
    } else {
        m_width = m_height = 0;
    }
    setContentSize(eng::Size(float(m_width), float(m_height)));
    if (m_strText.empty())
        return;
    std::shared_ptr<const eng::BMFontCache::Font> font = eng::BMFontCache::get(m_fontName);
    if (!font)
        return;
    const int native = font->config.fontSize() > 0 ? font->config.fontSize() : font->config.lineHeight();
    const float scale = native > 0 && m_fontSize > 0.f ? m_fontSize / float(native) : 1.f;
    const float wrap = m_autoBreak && m_box.width > 0.f ? m_box.width / scale : 0.f;
    eng::TextAlignment hAlign = eng::TextAlignment::Left;
    if (m_alignType & UI_ALIGN_HCENTER)
        hAlign = eng::TextAlignment::Center;
    else if (m_alignType & UI_ALIGN_RIGHT)
        hAlign = eng::TextAlignment::Right;

    std::vector<UITextRun> runs = UITextColorRuns(m_strText);
    auto makeLabel = [&](const std::string& text, float width) {
        eng::LabelBMFont* label = eng::LabelBMFont::create(text, m_fontName, width, hAlign);
        if (label) {
            label->setAnchorPoint(eng::Point(0.f, 0.f));
            label->setScale(scale);
        }
        return label;
    };

    // Runs side by side on one line when they fit; else one label of the whole text.
    std::vector<eng::LabelBMFont*> parts;
    float lineWidth = 0.f;
    bool single = runs.size() <= 1;
    if (!single) {
        for (const UITextRun& run : runs) {
            eng::LabelBMFont* label = makeLabel(run.text, 0.f);
            if (!label || label->getLineCount() > 1) {
                single = true;
                break;
            }
            if (run.colored)
                label->setColor(run.color);
            parts.push_back(label);
            lineWidth += label->getContentSize().width * scale;
        }
        if (wrap > 0.f && lineWidth > m_box.width)
            single = true;
    }
    float blockWidth = 0.f, blockHeight = 0.f;
    if (single) {
        parts.clear();
        std::string whole;
        const UITextRun* firstColored = nullptr;
        for (const UITextRun& run : runs) {
            whole += run.text;
            if (run.colored && !firstColored)
                firstColored = &run;
        }
        eng::LabelBMFont* label = makeLabel(whole, wrap);
        if (!label)
            return;
        if (firstColored)
            label->setColor(firstColored->color);
        parts.push_back(label);
        blockWidth = label->getContentSize().width * scale;
        blockHeight = label->getContentSize().height * scale;
    } else {
        blockWidth = lineWidth;
        for (eng::LabelBMFont* label : parts)
            blockHeight = std::max(blockHeight, label->getContentSize().height * scale);
    }

    if (!sized) {
        m_width = UIFloatToInt(blockWidth + 0.5f);
        m_height = UIFloatToInt(blockHeight + 0.5f);
        setContentSize(eng::Size(float(m_width), float(m_height)));
    }
    const float W = float(m_width), H = float(m_height);
    float x = 0.f;
    if (!(single && wrap > 0.f)) {
        if (m_alignType & UI_ALIGN_HCENTER)
            x = (W - blockWidth) / 2.f;
        else if (m_alignType & UI_ALIGN_RIGHT)
            x = W - blockWidth;
    }
    float y = 0.f;
    if (m_alignType & UI_ALIGN_TOP)
        y = H - blockHeight;
    else if (m_alignType & UI_ALIGN_VCENTER)
        y = (H - blockHeight) / 2.f;
    for (eng::LabelBMFont* label : parts) {
        label->setPosition(x, y);
        x += label->getContentSize().width * scale;
        addChild(label);
        m_labels.push_back(label);
    }
}

void UIText::draw()
{
    UI::draw();
    for (eng::LabelBMFont* label : m_labels)
        label->setOpacity(m_color.a);
}

void UIText::NotUsedCheck()
{
    // TODO: filled in with the UI toolkit: mark the cached label entries.
}

void UIText::NotUsedRelease()
{
    // TODO: filled in with the UI toolkit: release the undrawn label entries.
}

void UIText::OnServerReturnItemCfg(UIText*)
{
    // TODO: filled in with the UI toolkit: look the label up among the live labels and parse its text again.
}
