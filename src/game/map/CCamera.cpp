/*
 * Moves the view once per frame in a way picked by the camera type. Type 0 jumps just far enough
 * to bring the target back to the edge of the dead zone; type 2 glides the view centre towards the
 * target at m_speed units per second; other types leave the position alone. Both ways clamp the
 * resulting corner to the map.
 */
#include "game/map/CCamera.h"

#include <cfloat>
#include <cmath>

#include "engine/Director.h"
#include "game/map/Map.h"

namespace {

// The far limit stops one unit short of the edge: map 2048 and window 1280 turn 768 into 767.
float clampTo(float v, float size, float view)
{
    if (v < 0.f)
        return 0.f;
    if (v >= size - view)
        return size - view - 1.f;
    return v;
}

}  // namespace

void CCamera::update(float dt, Map* map)
{
    if (!map)
        return;
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    const float w = window.width, h = window.height;
    const float mapW = float(map->getWidthInPixel()), mapH = float(map->getHeightInPixel());
    const float step = float(m_speed) * dt;
    if (m_cameraType == 0) {
        // Window 960 wide, corner x 100: the zone is 520 to 640. A target at 700 moves the corner
        // to 700 - 480 - 60 = 160, leaving it 60 right of the centre.
        const int left = int(m_curPos.x + w / 2 - 60), bottom = int(m_curPos.y + h / 2 - 45);
        const int right = int(m_curPos.x + w / 2 + 60), top = int(m_curPos.y + h / 2 + 45);
        if (m_targetPos.x > float(right))
            m_curPos.x = clampTo(m_targetPos.x - w / 2 - 60, mapW, w);
        else if (m_targetPos.x < float(left))
            m_curPos.x = clampTo(m_targetPos.x - w / 2 + 60, mapW, w);
        if (m_targetPos.y > float(top))
            m_curPos.y = clampTo(m_targetPos.y - h / 2 - 45, mapH, h);
        else if (m_targetPos.y < float(bottom))
            m_curPos.y = clampTo(m_targetPos.y - h / 2 + 45, mapH, h);
        return;
    }
    if (m_cameraType != 2)
        return;
    eng::Point c(m_curPos.x + w / 2, m_curPos.y + h / 2);
    const eng::Point d = m_targetPos - c;
    // Already there; going on would divide by a zero length.
    if (std::fabs(d.x) < FLT_EPSILON && std::fabs(d.y) < FLT_EPSILON)
        return;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Splits the step by direction: offset (30, 40) with step 5 gives 3 and 4.
    const float dy = std::fabs(d.y) * step / len, dx = std::fabs(d.x) * step / len;
    c.y += c.y > m_targetPos.y ? -dy : dy;
    if (std::fabs(c.y - m_targetPos.y) <= dy)
        c.y = m_targetPos.y;
    c.x += c.x > m_targetPos.x ? -dx : dx;
    if (std::fabs(c.x - m_targetPos.x) <= dx)
        c.x = m_targetPos.x;
    const eng::Point left = m_targetPos - c;
    const eng::Point at = left.length() < step ? m_targetPos : c;
    m_curPos.x = clampTo(at.x - w / 2, mapW, w);
    m_curPos.y = clampTo(at.y - h / 2, mapH, h);
}
