/*
 * Holds the text typed into a field and keeps a bitmap-font label showing it or the placeholder.
 * Typed text and deletions go past the delegate first; what it lets through changes m_text, after
 * which m_charCount is counted again and refreshLabel sets the shown string and colour, ending in
 * relayout, which sizes the field. setText takes the same path without the delegate. The label is
 * null when the font does not load, so its uses are guarded.
 */
#include "engine/TextInputField.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/BMFontConfiguration.h"
#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/RenderBackend.h"

namespace eng {

namespace {

// UTF-8 continuation bytes have 10 as their top bits. In C3 A9 (é), C3 starts the character and A9
// does not.
bool startsCharacter(unsigned char byte) { return (byte & 0xC0) != 0x80; }

int countCharacters(const std::string& text)
{
    return int(
        std::count_if(text.begin(), text.end(), [](char c) { return startsCharacter(static_cast<unsigned char>(c)); }));
}

TextAlignment labelAlignment(int alignment)
{
    return alignment == 1 ? TextAlignment::Center : alignment == 2 ? TextAlignment::Right : TextAlignment::Left;
}

}  // namespace

TextInputField* TextInputField::create(const std::string& placeholder, const Size& box, int alignment,
                                       const std::string& fntFile, float fontSize)
{
    auto* field = new TextInputField();
    if (!field->initWithPlaceholder(placeholder, box, alignment, fntFile, fontSize)) {
        delete field;
        return nullptr;
    }
    field->autorelease();
    return field;
}

TextInputField::TextInputField() = default;

TextInputField::~TextInputField() = default;

bool TextInputField::initWithPlaceholder(const std::string& placeholder, const Size& box, int alignment,
                                         const std::string& fntFile, float fontSize)
{
    if (!Node::init())
        return false;
    m_fontSize = fontSize;
    m_placeholder = placeholder;
    // A negative side counts as zero; relayout then takes the text's height.
    m_box = Size(std::max(box.width, 0.f), std::max(box.height, 0.f));
    m_alignment = alignment;
    setAnchorPoint(Point(0.5f, 0.5f));
    std::shared_ptr<const BMFontCache::Font> font = BMFontCache::get(fntFile);
    m_label = font ? LabelBMFont::create(placeholder, fntFile, 0.f, labelAlignment(alignment)) : nullptr;
    if (m_label) {
        // The scale is the wanted size over the font's own, with the line height standing in when
        // the font gives no size: 24 over 32 is 0.75. Without a positive size on both sides it
        // stays 1.
        const int native = font->config.fontSize() > 0 ? font->config.fontSize() : font->config.lineHeight();
        m_scale = native > 0 && fontSize > 0.f ? fontSize / float(native) : 1.f;
        m_label->setAnchorPoint(Point(0.f, 0.f));
        m_label->setScale(m_scale);
        addChild(m_label);
    } else {
        Console::log("TextInputField: font %s does not load; the field takes text but draws none", fntFile.c_str());
    }
    refreshLabel();
    return true;
}

void TextInputField::setText(const std::string& text)
{
    m_text = text;
    m_charCount = countCharacters(m_text);
    refreshLabel();
}

void TextInputField::setPlaceholder(const std::string& text)
{
    m_placeholder = text;
    // While text is entered the new placeholder is only stored; refreshLabel picks it up once the
    // text is empty.
    if (m_text.empty())
        refreshLabel();
}

void TextInputField::setDisplayString(const std::string& text)
{
    // The entered text, its count and the label's colour stay untouched; the next refreshLabel
    // overwrites this string.
    m_display = text;
    if (m_label)
        m_label->setString(text);
    relayout();
}

void TextInputField::setColor(const Color3B& color)
{
    m_color = color;
    // Applied at once only when entered text is showing; otherwise refreshLabel applies the stored
    // colour at the switch.
    if (m_label && !m_text.empty())
        m_label->setColor(color);
}

void TextInputField::setPlaceholderColor(const Color3B& color)
{
    m_placeholderColor = color;
    if (m_label && m_text.empty())
        m_label->setColor(color);
}

bool TextInputField::isHaveUnKnowChar() const { return m_label ? m_label->hasUnknownChars() : !m_display.empty(); }

void TextInputField::refreshLabel()
{
    m_display = m_text.empty() ? m_placeholder : m_text;
    if (m_label) {
        m_label->setString(m_display);
        m_label->setColor(m_text.empty() ? m_placeholderColor : m_color);
    }
    relayout();
}

void TextInputField::relayout()
{
    const Size text = m_label ? m_label->getContentSize() : Size();
    const float width = text.width * m_scale;
    const float height = text.height * m_scale;
    // With a box 30 high and text 20 high after scaling, the field is 30 high and the label sits
    // at 5.
    const float boxHeight = std::max(m_box.height, height);
    setContentSize(Size(width, boxHeight));
    if (m_label)
        m_label->setPosition(0.f, (boxHeight - height) / 2.f);
}

bool TextInputField::canAttachWithIME() { return !(m_delegate && m_delegate->onTextFieldAttachWithIME(this)); }

bool TextInputField::canDetachWithIME() { return !(m_delegate && m_delegate->onTextFieldDetachWithIME(this)); }

void TextInputField::insertText(const char* text, size_t length)
{
    if (!text || length == 0)
        return;
    // The length bounds the search, as the text need not end in a zero. Of "ab\ncd", "ab" is
    // offered for insertion and "cd" is dropped.
    const char* newline = static_cast<const char*>(std::memchr(text, '\n', length));
    const size_t typed = newline ? size_t(newline - text) : length;
    if (typed > 0) {
        // The delegate's copy, zero-terminated: it may cut it short.
        std::vector<char> copy(text, text + typed);
        copy.push_back('\0');
        if (!(m_delegate && m_delegate->onTextFieldInsertText(this, copy.data(), int(typed)))) {
            // Measured again because the delegate may have shortened the copy: "hello" with a zero
            // written at index 2 adds "he".
            const size_t kept = std::strlen(copy.data());
            if (kept > 0) {
                m_text.append(copy.data(), kept);
                m_charCount = countCharacters(m_text);
                refreshLabel();
            }
        }
    }
    // Reached even when the delegate refused the text or the line break came alone.
    if (newline)
        detachWithIME();
}

void TextInputField::deleteBackward()
{
    if (m_text.empty())
        return;
    size_t start = m_text.size() - 1;
    // Steps back over continuation bytes to the last character's first byte: for "a€", four bytes,
    // start goes from 3 to 1 and length is 3.
    while (start > 0 && !startsCharacter(static_cast<unsigned char>(m_text[start])))
        --start;
    const size_t length = m_text.size() - start;
    // The pointer looks into m_text itself, so it is good only until the delegate changes the
    // text.
    if (m_delegate && m_delegate->onTextFieldDeleteBackward(this, m_text.data() + start, int(length)))
        return;
    // The delegate may have replaced the text meanwhile: cut only what is still there.
    if (m_text.size() >= length && start <= m_text.size() - length)
        m_text.erase(m_text.size() - length);
    m_charCount = countCharacters(m_text);
    refreshLabel();
}

void TextInputField::visit()
{
    if (!isVisible())
        return;
    if (m_delegate) {
        RenderBackend* backend = Director::getInstance()->getRenderBackend();
        // The delegate draws in the field's own space; the transform is popped before Node::visit
        // runs, so the two do not stack.
        if (backend)
            backend->pushTransform(nodeToParentTransform());
        const bool drawn = m_delegate->onDraw(this);
        if (backend)
            backend->popTransform();
        if (drawn)
            return;
    }
    Node::visit();
}

}  // namespace eng
