#pragma once
// One finger on the screen, as the touch dispatcher reports it. Locations:
//  - in frame: window pixels, origin top-left, y down (as the platform gives them);
//  - in view: design units, origin top-left of the design area, y down;
//  - location: design units, origin bottom-left, y up (the nodes' coordinates).

#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace eng {

class Touch : public Ref {
public:
    int getID() const { return m_id; }

    Point getLocation() const { return toGL(m_view); }
    Point getPreviousLocation() const { return toGL(m_prevView); }
    Point getStartLocation() const { return toGL(m_startView); }
    // Movement since the previous report, in design units with y up.
    Point getDelta() const { return getLocation() - getPreviousLocation(); }

    Point getLocationInView() const { return m_view; }
    Point getPreviousLocationInView() const { return m_prevView; }
    Point getStartLocationInView() const { return m_startView; }

    Point getLocationInFrame() const { return m_frame; }

    // Set by the dispatcher: the first report starts the touch, later ones move it.
    void setTouchInfo(int id, const Point& frame, const Point& view, float designHeight);

private:
    Point toGL(const Point& v) const { return {v.x, m_designHeight - v.y}; }

    int m_id = 0;
    bool m_started = false;
    float m_designHeight = 0.f;
    Point m_frame;
    Point m_view;
    Point m_prevView;
    Point m_startView;
};

// The event passed with touches (no data of its own).
class Event {};

// Touches of one report, in the order reported.
using TouchSet = std::vector<Touch*>;

}  // namespace eng
