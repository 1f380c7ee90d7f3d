// The quantity picker, element type 6 of the layout files: a reduce button,
// a draggable thumb, an add button and a maximum button in one row, choosing
// a whole number from 0 to a maximum. Holding add or reduce repeats the step
// every 0.1 s; the thumb follows the finger and, once released, snaps to the
// place of the chosen number.
#pragma once

#include "UI/UI.h"

enum SCROLL_TYPE : int {
    SCROLL_TYPE_HORIZONTAL = 0,
    // A column: reduce at the bottom, then the thumb's track, add and maximum
    // at the top; the number grows upward.
    SCROLL_TYPE_VERTICAL = 1,
};

class UIScroll : public UI {
public:
    static constexpr float kRepeatInterval = 0.1f;

    UIScroll();
    ~UIScroll() override;

    virtual SCROLL_TYPE getScrollType() const { return m_scrollType; }
    // Before init.
    virtual void setScrollType(SCROLL_TYPE type) { m_scrollType = type; }
    virtual int getMaxNum() const { return m_maxNum; }
    // Leaves the current number as it is.
    virtual void setMaxNum(int maximum) { m_maxNum = maximum; }
    virtual int getCurrentNum() const { return m_curNum; }
    // Stored without a bound check.
    virtual void setCurrentNum(int number) { m_curNum = number; }

    // Builds the four parts once ("maxp_btn", "bar_btn", "add_btn", "reduce_btn").
    bool init() override;
    void Add();
    void Reduce();
    void SetMax();
    // Shows or hides the add and reduce buttons (shown until set).
    void setShowAddAndReduce(bool show);
    bool isShowAddAndReduce() const { return m_bShow; }
    // Follows the finger that drags the thumb (the UI manager's current touch).
    void onBarDrag();
    bool isDragging() const { return m_bDragging; }
    void setDragging(bool on) { m_bDragging = on; }
    // Hold repeat and thumb placement, then the element's draw.
    void draw() override;

    UI* getBar() const { return m_pBar; }
    UI* getAddButton() const { return m_pAdd; }
    UI* getReduceButton() const { return m_pReduce; }
    UI* getMaxButton() const { return m_pMax; }

private:
    // The thumb's range along the track, from `low` to `low + length`.
    void track(float& low, float& length) const;
    // Extent of a part along the track (width in a row, height in a column).
    int along(const UI* part) const;
    void repeat(UI* button, float& mark, void (UIScroll::*step)());

    SCROLL_TYPE m_scrollType = SCROLL_TYPE_HORIZONTAL;
    int m_maxNum = 20;
    int m_curNum = 0;
    bool m_bDragging = false;
    UI* m_pBar = nullptr;
    UI* m_pAdd = nullptr;
    UI* m_pReduce = nullptr;
    UI* m_pMax = nullptr;
    float m_addMark = 0.f;
    float m_reduceMark = 0.f;
    bool m_bShow = true;
};

// The parts' callbacks; the picker is the pressed part's node user data
// (the thumb's callbacks get it as their user data too).
void OnUIScrollAddBtnUP(UI* ui, void* data);
void OnUIScrollReduceBtnUP(UI* ui, void* data);
void OnUIScrollMaxBtnUP(UI* ui, void* data);
void onScrollBarDown(UI* ui, void* data);
void onScrollBarDrag(UI* ui, void* data);
void onScrollBarUp(UI* ui, void* data);
