#include "game/map/CCamera.h"

#include "engine/Director.h"
#include "game/map/Map.h"

void CCamera::update(float, Map* map)
{
    // TODO: filled in with the camera: the gliding type 2.
    if (!map || m_cameraType != 0)
        return;
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    const float w = window.width, h = window.height;
    const float mapW = float(map->getWidthInPixel()), mapH = float(map->getHeightInPixel());
    auto clamp = [](float v, float size, float view) {
        if (v < 0.f)
            return 0.f;
        if (v >= size - view)
            return size - view - 1.f;
        return v;
    };
    const int left = int(m_curPos.x + w / 2 - 60), bottom = int(m_curPos.y + h / 2 - 45);
    const int right = int(m_curPos.x + w / 2 + 60), top = int(m_curPos.y + h / 2 + 45);
    if (m_targetPos.x > float(right))
        m_curPos.x = clamp(m_targetPos.x - w / 2 - 60, mapW, w);
    else if (m_targetPos.x < float(left))
        m_curPos.x = clamp(m_targetPos.x - w / 2 + 60, mapW, w);
    if (m_targetPos.y > float(top))
        m_curPos.y = clamp(m_targetPos.y - h / 2 - 45, mapH, h);
    else if (m_targetPos.y < float(bottom))
        m_curPos.y = clamp(m_targetPos.y - h / 2 + 45, mapH, h);
}
