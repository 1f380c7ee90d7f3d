// The world camera: its position is the world point at the screen's origin.
#pragma once

#include "engine/Geometry.h"

class CCamera {
public:
    const eng::Point& getPosition() const { return m_position; }
    void setPosition(const eng::Point& position) { m_position = position; }

private:
    eng::Point m_position;
};
