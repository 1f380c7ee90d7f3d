/*
 * Lets the player pick a number from 0 to m_maxNum with a draggable thumb and add, reduce and max
 * buttons. The buttons change m_curNum and draw() places the thumb from it; a drag goes the other
 * way, placing the thumb and deriving m_curNum from it. Both directions take the thumb's range
 * from track(), and m_bDragging keeps draw() from moving a thumb under the finger. Size and scroll
 * type must be set before init(), which lays the parts out from them.
 */
#include "UI/UIScroll.h"

#include <algorithm>

#include "UI/UIData.h"
#include "UI/UIManager.h"
#include "engine/Touch.h"

namespace {

constexpr float kThumbDrop = -2.f;

UIScroll* pickerOf(UI* part) { return part ? static_cast<UIScroll*>(part->getUserData()) : nullptr; }

}  // namespace

UIScroll::UIScroll() { m_type = UI_TYPE_SCROLL; }

UIScroll::~UIScroll()
{
    // Clears the back pointers set in init(), so pickerOf() gives null for a button that outlives
    // its picker.
    for (UI* part : {m_pBar, m_pAdd, m_pReduce, m_pMax})
        if (part)
            part->setUserData(nullptr);
}

bool UIScroll::init()
{
    UI::init();
    auto make = [this](UI*& field, const char* name, const char* image) {
        if (field)
            return;
        UIData record;
        record.m_strName = name;
        record.m_type = UI_TYPE_BUTTON;
        record.m_align = 4;
        record.m_strImage = image;
        field = record.createUI();
        field->setImage(image, true);
        field->setUserData(this);
        addChild(field);
    };
    // Must be worked out before the make calls fill the fields; a repeated init() with all four
    // parts present then keeps their events and positions.
    const bool fresh = !m_pMax || !m_pBar || !m_pAdd || !m_pReduce;
    make(m_pMax, "maxp_btn", "Max.png");
    make(m_pBar, "bar_btn", "Bar11.png");
    make(m_pAdd, "add_btn", "AddButton1.png");
    make(m_pReduce, "reduce_btn", "ReduceButton1.png");
    if (!fresh)
        return true;
    m_pMax->setEvent(TE_CLICK, OnUIScrollMaxBtnUP, nullptr);
    m_pAdd->setEvent(TE_CLICK, OnUIScrollAddBtnUP, nullptr);
    m_pReduce->setEvent(TE_CLICK, OnUIScrollReduceBtnUP, nullptr);
    m_pBar->setEvent(TE_TOUCH_DOWN, onScrollBarDown, this);
    m_pBar->setEvent(TE_CLICK, onScrollBarUp, this);
    m_pBar->setEvent(TE_DRAG, onScrollBarDrag, this);

    const int W = m_width, H = m_height;
    if (m_scrollType == SCROLL_TYPE_VERTICAL) {
        const auto hcentre = [W](const UI* part) { return float(W / 2 - part->getWidth() / 2); };
        m_pMax->setPosition(hcentre(m_pMax), float(H - m_pMax->getHeight()));
        m_pAdd->setPosition(hcentre(m_pAdd), float(H - m_pMax->getHeight() - m_pAdd->getHeight()));
        m_pReduce->setPosition(hcentre(m_pReduce), 0.f);
        m_pBar->setPosition(hcentre(m_pBar), float(m_pReduce->getHeight()));
    } else {
        m_pMax->setPosition(float(W - m_pMax->getWidth()), 0.f);
        m_pBar->setPosition(float(W / 2 - m_pBar->getWidth() / 2), kThumbDrop);
        m_pAdd->setPosition(float(W - m_pAdd->getWidth() - m_pMax->getWidth()), 0.f);
        m_pReduce->setPosition(0.f, 0.f);
    }
    return true;
}

void UIScroll::Add() { m_curNum = std::min(m_curNum + 1, m_maxNum); }

void UIScroll::Reduce() { m_curNum = std::max(m_curNum - 1, 0); }

void UIScroll::SetMax() { m_curNum = m_maxNum; }

void UIScroll::setShowAddAndReduce(bool show)
{
    m_bShow = show;
    if (m_pAdd)
        m_pAdd->setVisible(show);
    if (m_pReduce)
        m_pReduce->setVisible(show);
}

int UIScroll::along(const UI* part) const
{
    if (!part)
        return 0;
    return m_scrollType == SCROLL_TYPE_VERTICAL ? part->getHeight() : part->getWidth();
}

// low is the thumb's lowest position and length its travel, not the track's full size. With an
// extent of 200, a thumb of 20 and three buttons of 30, low is 30 and length 90, so the thumb's
// far edge stops at 140, where the add button starts.
void UIScroll::track(float& low, float& length) const
{
    const int extent = m_scrollType == SCROLL_TYPE_VERTICAL ? m_height : m_width;
    if (m_bShow) {
        low = float(along(m_pReduce));
        length = float(extent - along(m_pBar) - along(m_pAdd) - along(m_pReduce) - along(m_pMax));
    } else {
        low = 0.f;
        length = float(extent - along(m_pBar));
    }
}

void UIScroll::onBarDrag()
{
    if (!m_pBar)
        return;
    m_bDragging = true;
    eng::Touch* touch = UIManager::Instance()->getCurTouch();
    if (!touch)
        return;
    const bool column = m_scrollType == SCROLL_TYPE_VERTICAL;
    const float moved = column ? touch->getLocation().y - touch->getPreviousLocation().y
                               : touch->getLocation().x - touch->getPreviousLocation().x;
    float low = 0.f, length = 0.f;
    track(low, length);
    int at = int(moved + (column ? m_pBar->getPositionY() : m_pBar->getPositionX()));
    // The lower bound is applied last, so it wins when the parts leave a negative length.
    at = std::max(std::min(at, int(low + length)), int(low));
    const float ratio = length > 0.f ? (float(at) - low) / length : 0.f;
    if (column)
        m_pBar->setPositionY(float(at));
    else
        m_pBar->setPositionX(float(at));
    // Truncates: with low 30, length 90 and m_maxNum 9, a thumb at 75 gives 4, and 9 is reached
    // only at 120.
    m_curNum = int(float(m_maxNum) * ratio);
}

void UIScroll::repeat(UI* button, float& mark, void (UIScroll::*step)())
{
    if (!button)
        return;
    const float held = button->GetHoldTime();
    // mark is the hold time of the last step, so a call makes at most one step however much time
    // has passed. A hold time of -1 or less counts as released and resets mark for the next hold.
    if (held > -1.f && held - mark >= kRepeatInterval) {
        mark = held;
        (this->*step)();
    } else if (held <= -1.f) {
        mark = 0.f;
    }
}

void UIScroll::draw()
{
    // The held buttons step first, so the thumb placed below already shows the new number.
    repeat(m_pAdd, m_addMark, &UIScroll::Add);
    repeat(m_pReduce, m_reduceMark, &UIScroll::Reduce);
    // After a drag the thumb settles on its whole number: released at 75 in the example of 4 out
    // of 9, it moves to 70.
    if (!m_bDragging && m_pBar) {
        const float ratio = m_maxNum > 0 ? float(m_curNum) / float(m_maxNum) : 0.f;
        float low = 0.f, length = 0.f;
        track(low, length);
        if (m_scrollType == SCROLL_TYPE_VERTICAL)
            m_pBar->setPositionY(length * ratio + low);
        else
            m_pBar->setPosition(length * ratio + low, kThumbDrop);
    }
    UI::draw();
}

void OnUIScrollAddBtnUP(UI* ui, void*)
{
    if (UIScroll* picker = pickerOf(ui))
        picker->Add();
}

void OnUIScrollReduceBtnUP(UI* ui, void*)
{
    if (UIScroll* picker = pickerOf(ui))
        picker->Reduce();
}

void OnUIScrollMaxBtnUP(UI* ui, void*)
{
    if (UIScroll* picker = pickerOf(ui))
        picker->SetMax();
}

void onScrollBarDown(UI* ui, void* data)
{
    if (!ui)
        return;
    // Paired with the null passed in onScrollBarUp.
    UIManager::Instance()->setOnlyMessage(ui);
    if (auto* picker = static_cast<UIScroll*>(data))
        picker->setDragging(false);
}

void onScrollBarDrag(UI* ui, void* data)
{
    if (!ui)
        return;
    if (auto* picker = static_cast<UIScroll*>(data))
        picker->onBarDrag();
}

void onScrollBarUp(UI* ui, void* data)
{
    if (!ui)
        return;
    UIManager::Instance()->setOnlyMessage(nullptr);
    if (auto* picker = static_cast<UIScroll*>(data))
        picker->setDragging(false);
}
