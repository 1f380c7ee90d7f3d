/*
 * Hosts a text field inside a layout element and filters what is typed into it. init and
 * userDefinedInit both end in buildField, which replaces the field and makes this element its
 * delegate. From then on the field asks before it inserts, deletes or draws, and the queries pass
 * through to it, with empty, zero or false answers while there is none.
 */
#include "UI/UIEditNew.h"

#include <cstring>
#include <vector>

#include "common/tables/base.h"

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx; any other byte begins a character.
bool startsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

}  // namespace

int __calcCharCount(const char* text)
{
    int count = 0;
    for (const char* p = text; p && *p; ++p)
        if (startsCharacter(*p))
            ++count;
    return count;
}

void cutCharByCount(char* text, int count)
{
    if (!text)
        return;
    int seen = 0;
    for (char* p = text; *p; ++p) {
        if (!startsCharacter(*p))
            continue;
        // The zero lands on the first byte of the next character, so none is split: with
        // three-byte characters and a count of 2 it goes to byte 6. A count of 0 empties the text.
        if (seen == count) {
            *p = '\0';
            return;
        }
        ++seen;
    }
}

std::string _fixFilePathByLanguage(const std::string& path)
{
    const char* tag = GetCurrentLanguageTag();
    const size_t slash = path.rfind('/');
    if (!tag || !*tag || slash == std::string::npos)
        return path;
    // The second part keeps its slash, which closes the language folder.
    return path.substr(0, slash + 1) + tag + path.substr(slash);
}

UIEditNew::UIEditNew() { m_type = UI_TYPE_EDIT; }

UIEditNew::~UIEditNew()
{
    if (m_pTextField)
        m_pTextField->setDelegate(nullptr);
}

void UIEditNew::buildField(const std::string& placeholder, const eng::Size& box, int alignment, float fontSize, float x)
{
    if (m_pTextField) {
        m_pTextField->setDelegate(nullptr);
        removeChild(m_pTextField, true);
        m_pTextField = nullptr;
    }
    m_pTextField = eng::TextInputField::create(placeholder, box, alignment, _fixFilePathByLanguage(kFont), fontSize);
    // A missing font leaves the field without a label; it still takes text.
    if (!m_pTextField)
        return;
    // The halving is done in whole numbers: a height of 25 gives 12.
    m_pTextField->setPosition(x, float(m_height / 2));
    m_pTextField->setDelegate(this);
    if (m_alignMode == 0)
        m_pTextField->setAnchorPoint(eng::Point(0.f, 0.5f));
    addChild(m_pTextField);
    SetClip(eng::Rect(0.f, 0.f, float(m_width), float(m_height)));
}

bool UIEditNew::init()
{
    float x = 0.f;
    // The mask drops the vertical flags. Only the centred case needs its x here, since update sets
    // it for the left and right modes.
    switch (m_align & 7) {
    case UI_ALIGN_HCENTER:
        m_alignMode = 1;
        x = float(m_width) / 2.f;
        break;
    case UI_ALIGN_RIGHT: m_alignMode = 2; break;
    case UI_ALIGN_LEFT: m_alignMode = 0; break;
    default: m_alignMode = 1; break;
    }
    buildField(m_strText, eng::Size(float(m_width), float(m_height)), m_alignMode, kFontSize, x);
    return true;
}

void UIEditNew::userDefinedInit(int width, int height, float fontSize, const char* placeholder, int alignment, bool)
{
    // The position follows the element's own width, while the field's box takes the width passed
    // in.
    m_alignMode = alignment;
    const float x = alignment == 0 ? 0.f : float(m_width) / 2.f;
    buildField(placeholder ? placeholder : "", eng::Size(float(width), float(height)), alignment, fontSize, x);
}

std::string UIEditNew::getText() const { return m_pTextField ? m_pTextField->getText() : std::string(); }

void UIEditNew::setText(const std::string& text)
{
    // Kept even without a field: UIData::createUI sets the text before init, which then uses it as
    // the placeholder.
    m_strText = text;
    if (m_pTextField)
        m_pTextField->setText(text);
}

bool UIEditNew::attachWithIME() { return m_pTextField && m_pTextField->attachWithIME(); }

bool UIEditNew::detachWithIME() { return m_pTextField && m_pTextField->detachWithIME(); }

bool UIEditNew::isAttachedWithIME() const { return m_pTextField && m_pTextField->isAttachedWithIME(); }

int UIEditNew::getCharCount() const { return m_pTextField ? m_pTextField->getCharCount() : 0; }

void UIEditNew::setHideChar(bool on)
{
    m_bHide = on;
    setIsPassword(on);
}

bool UIEditNew::isHaveUnKnowChar() const { return m_pTextField && m_pTextField->isHaveUnKnowChar(); }

void UIEditNew::update(float)
{
    if (m_alignMode == 1 || !m_pTextField)
        return;
    // In a box 200 wide, a field of 260 moves to -60 so that its end stays visible; one of 120
    // stays at 0.
    const float d = float(m_width) - m_pTextField->getContentSize().width;
    m_pTextField->setPositionX(d > 0.f ? 0.f : d);
}

bool UIEditNew::onTextFieldAttachWithIME(eng::TextInputField*) { return false; }

bool UIEditNew::onTextFieldDetachWithIME(eng::TextInputField*) { return false; }

bool UIEditNew::onTextFieldInsertText(eng::TextInputField* sender, char* text, int length)
{
    // True refuses. A full box refuses before the screen's callback is asked.
    const int held = sender ? sender->getCharCount() : 0;
    if (m_maxCharCount >= 1 && held >= m_maxCharCount)
        return true;
    if (m_insertCallBack && m_insertCallBack(sender, text, length))
        return true;
    // One other character refuses the whole insertion: "12a" adds nothing.
    if (m_bOnlyNumber) {
        for (const char* p = text; p && *p; ++p)
            if (*p < '0' || *p > '9')
                return true;
    }
    // The cut applies the limit to the inserted text alone: a box of 5 holding
    // 3 takes an insertion of 5 whole and then holds 8; the next is refused above.
    if (m_maxCharCount >= 1 && __calcCharCount(text) >= m_maxCharCount)
        cutCharByCount(text, m_maxCharCount);
    return false;
}

bool UIEditNew::onTextFieldDeleteBackward(eng::TextInputField* sender, const char* text, int length)
{
    if (m_delCallBack && m_delCallBack(sender, text, length))
        return true;
    // Deleting the last digit would leave the box empty, so it becomes "0" and the deletion itself
    // is refused.
    if (m_bOnlyNumber && sender && sender->getText().size() == 1) {
        sender->setText("0");
        return true;
    }
    return false;
}

bool UIEditNew::onDraw(eng::TextInputField* sender)
{
    if (!m_bHide || !sender || sender->getText().empty())
        return false;
    // One asterisk per byte. The label's text is set only when it differs, and false leaves the
    // drawing to the field.
    const std::string stars(sender->getText().size(), '*');
    if (stars != sender->getDisplayString())
        sender->setDisplayString(stars);
    return false;
}
