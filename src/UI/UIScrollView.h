// The scrolling list, element type 3 of the layout files. Its children are
// the list's items, drawn shifted by the scroll offset and clipped to the
// view. A finger drags the content; beyond either end it follows at 30 %,
// and once the finger lifts the offset glides (600 points a second per
// axis, no momentum) to the nearest allowed position, or to the nearest
// whole page with paging.
//
// At rest the offset lies in x within [limits x, 0] and in y within
// [0, limits y]: a negative x shows content to the right of the view, a
// positive y content below its bottom edge (children at negative y).
#pragma once

#include <vector>

#include "UI/UI.h"

class UIScrollView : public UI {
public:
    // Scroll type bits.
    enum {
        SCROLL_HORIZONTAL = 2,
        SCROLL_VERTICAL = 4,
        SCROLL_PAGE = 8,
    };
    static constexpr float kGlideSpeed = 600.f;
    static constexpr float kOvershootFollow = 0.3f;
    // Points of the view's edge that clip its items too.
    static constexpr int kClipInset = 3;

    UIScrollView();
    ~UIScrollView() override;

    virtual int getSelectTag() const { return m_selectTag; }
    virtual void setSelectTag(int tag) { m_selectTag = tag; }

    void SetScrollType(int type) { m_scrollType = type; }
    int getScrollType() const { return m_scrollType; }
    // The current offset; UI::getRealPos adds it for every scroll view above an element.
    eng::Point getStartPos() const { return m_offset; }
    eng::Point getMaxPt() const { return m_limits; }
    // Where the offset glides to.
    eng::Point getTargetPos() const { return m_target; }
    bool isDragging() const { return m_bDragging; }

    // Recomputes the limits from the visible children; every touch-down and
    // the end of every drag run it.
    void GetScrollMax();
    // Sets the target from the offset (whole pages with paging), inside the limits.
    void GetEndPos();
    // Jumps (no glide) to the point, clamped into the range.
    void setInitPos(const eng::Point& at);
    // Jumps to the far end of the range (the newest end of a chat list).
    void resetEndPos();
    // Jumps to the start; the limits are zero until the next touch-down recomputes them.
    void resetStartPos();

    void removeAllChildrenWithCleanup(bool cleanup) override;
    // Hides the children from the UI manager's hit test: the view takes every touch on it.
    UI* getTouchUI(int x, int y, eng::Touch* touch) override;
    void OnEvent(TEventType kind, eng::Touch* touch) override;
    // Settles after a drag, then glides to the target.
    void update(float dt) override;
    // Clipped to the view less the clip inset, the children shifted by the offset.
    void visit() override;

private:
    void setTouchedChild(UI* child);
    // The child under the touch, the items' shifted positions counted.
    UI* childUnder(eng::Touch* touch);

    int m_selectTag = -1;
    eng::Point m_offset;
    eng::Point m_target;
    eng::Point m_lastStep;
    eng::Point m_limits;
    int m_scrollType = SCROLL_HORIZONTAL;
    bool m_bDragging = false;
    int m_margin = 10;
    int m_clipInset = kClipInset;
    // Held while it is the touched child.
    UI* m_pTouchChild = nullptr;
    // The children as a visit starts; its room is kept from frame to frame.
    std::vector<eng::Node*> m_visitList;
};
