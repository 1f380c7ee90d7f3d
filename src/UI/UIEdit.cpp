/*
 * Runs one text field inside a layer that is both its touch handler and its delegate. Create makes
 * the field and has to come first; until then the text calls do nothing or return an empty string.
 * A touch is noted at its start and judged at its end, which opens or closes the keyboard, while
 * typed text and drawing come back through the delegate calls.
 */
#include "UI/UIEdit.h"

#include <cstdlib>

#include "UI/UIEditNew.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"

UIEdit::UIEdit() { setTouchEnabled(true); }

UIEdit::~UIEdit()
{
    if (isRunning())
        onExit();
    // The field may be held elsewhere and outlive the layer, so it must not keep a pointer to it.
    if (m_pTextField)
        m_pTextField->setDelegate(nullptr);
}

void UIEdit::Create(int width, int height) { Create(width, height, 36.f, kPlaceholder, 1); }

void UIEdit::Create(int width, int height, float fontSize, const char* placeholder, int alignment)
{
    if (!isRunning())
        onEnter();
    // A second Create replaces the field; the old one loses its delegate before it leaves the
    // layer.
    if (m_pTextField) {
        m_pTextField->setDelegate(nullptr);
        removeChild(m_pTextField, true);
    }
    m_pTextField = eng::TextInputField::create(placeholder ? placeholder : "", eng::Size(float(width), float(height)),
                                               alignment, _fixFilePathByLanguage(UIEditNew::kFont), fontSize);
    if (!m_pTextField)
        return;
    m_pTextField->setDelegate(this);
    addChild(m_pTextField);
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    m_pTextField->setPosition(win.width / 2.f, win.height / 2.f + 50.f);
}

void UIEdit::SetTextInputPosition(int x, int y)
{
    if (m_pTextField)
        m_pTextField->setPosition(float(x), float(y));
}

std::string UIEdit::GetText() const { return m_pTextField ? m_pTextField->getText() : std::string(); }

void UIEdit::setText(const std::string& text)
{
    if (m_pTextField)
        m_pTextField->setText(text);
}

void UIEdit::onClickTrackNode(bool clicked)
{
    if (!m_pTextField)
        return;
    if (clicked)
        m_pTextField->attachWithIME();
    else
        m_pTextField->detachWithIME();
}

eng::Rect UIEdit::fieldRect() const
{
    // Callers test the field for null first. Its position is taken as the centre: a 200 by 40
    // field at (480, 370) spans x 380 to 580 and y 350 to 390.
    const eng::Size size = m_pTextField->getContentSize();
    const eng::Point at = m_pTextField->getPosition();
    return eng::Rect(at.x - size.width / 2.f, at.y - size.height / 2.f, size.width, size.height);
}

bool UIEdit::ccTouchBegan(eng::Touch* touch, eng::Event*)
{
    m_beginPos = touch->getLocation();
    return true;
}

void UIEdit::ccTouchEnded(eng::Touch* touch, eng::Event*)
{
    if (!m_pTextField)
        return;
    const eng::Point end = touch->getLocation();
    // The distance is cut to whole points before the test, so 5.9 still counts as a tap and 6 is a
    // drag.
    if (std::abs(int(end.x - m_beginPos.x)) > kTapSlop || std::abs(int(end.y - m_beginPos.y)) > kTapSlop) {
        m_beginPos = eng::Point(-1.f, -1.f);
        return;
    }
    // The field's rectangle is in the layer's own space: the touch is taken
    // there too (anchor-relative it would miss whenever the layer has a size).
    onClickTrackNode(fieldRect().containsPoint(convertTouchToNodeSpace(touch)));
}

void UIEdit::registerWithTouchDispatcher()
{
    eng::TouchDispatcher* dispatcher = eng::Director::getInstance()->getTouchDispatcher();
    if (!dispatcher->hasDelegate(this))
        dispatcher->addTargetedDelegate(this, 0, false);
}

void UIEdit::keyboardWillShow(const eng::KeyboardInfo& info)
{
    if (!m_pTextField)
        return;
    const eng::Rect field = fieldRect();
    if (!field.intersectsRect(info.end))
        return;
    // The lift puts the field's bottom edge on the keyboard's top: with the keyboard up to 300 and
    // the field from 250, all children rise by 50.
    const float dy = info.end.getMaxY() - field.getMinY();
    for (eng::Node* child : std::vector<eng::Node*>(getChildren()))
        child->setPositionY(child->getPositionY() + dy);
}

bool UIEdit::onTextFieldInsertText(eng::TextInputField* sender, char* text, int)
{
    // True refuses the insertion, false lets it through. Without a limit the text passes uncut.
    if (m_nMaxLength < 1 || !sender)
        return false;
    // Never past the limit: a full field refuses, a longer text is cut.
    const int room = m_nMaxLength - sender->getCharCount();
    if (room <= 0)
        return true;
    // The text is shortened in the caller's buffer: with a limit of 10 and 8 held, an insertion of
    // 5 keeps its first 2 characters.
    cutCharByCount(text, room);
    return false;
}

bool UIEdit::onDraw(eng::TextInputField* sender)
{
    if (!m_bPassword || !sender)
        return false;
    eng::LabelBMFont* label = sender->getLabel();
    if (!sender->getText().empty()) {
        // One asterisk per byte, so a three-byte character shows as three.
        sender->setDisplayString(std::string(sender->getText().size(), '*'));
        if (label)
            label->visit();
        return true;
    }
    if (!label)
        return true;
    // The placeholder colour is lent to the label for this one draw and then taken back.
    const eng::Color3B color = label->getColor();
    label->setColor(sender->getPlaceholderColor());
    label->visit();
    label->setColor(color);
    return true;
}
