/*
 * Updates a finger's positions from each report of it.
 */
#include "engine/Touch.h"

namespace eng {

void Touch::setTouchInfo(int id, const Point& frame, const Point& view, float designHeight)
{
    m_id = id;
    m_designHeight = designHeight;
    m_frame = frame;
    if (!m_started) {
        m_started = true;
        // The first report sets all three view positions alike, so getDelta() starts at zero.
        m_startView = view;
        m_prevView = view;
    } else {
        m_prevView = m_view;
    }
    m_view = view;
}

}  // namespace eng
