// The scrolling list, element type 3 of the layout files.
#pragma once

#include "UI/UI.h"

class UIScrollView : public UI {
public:
    UIScrollView();
    // Where the content starts: added to the real position of every element inside.
    eng::Point getStartPos() const { return m_startPos; }
    void setStartPos(const eng::Point& start) { m_startPos = start; }

private:
    // TODO: the scroll view fills in scrolling, settling and page snapping.
    eng::Point m_startPos;
};
