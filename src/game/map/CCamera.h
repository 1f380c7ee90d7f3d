// The world camera: its current position is the map point shown at the
// window's bottom-left corner; it follows a target point with a dead zone of
// 120 x 90 units around the view centre and never leaves the map.
#pragma once

#include "engine/Geometry.h"

class Map;

class CCamera {
public:
    virtual ~CCamera() = default;

    virtual const eng::Point& getCurPos() const { return m_curPos; }
    virtual void setCurPos(const eng::Point& position) { m_curPos = position; }
    virtual const eng::Point& getTargetPos() const { return m_targetPos; }
    virtual void setTargetPos(const eng::Point& target) { m_targetPos = target; }
    virtual int getCameraType() const { return m_cameraType; }
    virtual void setCameraType(int type) { m_cameraType = type; }
    virtual int getSpeed() const { return m_speed; }
    virtual void setSpeed(int speed) { m_speed = speed; }

    // Old names of the current position.
    const eng::Point& getPosition() const { return m_curPos; }
    void setPosition(const eng::Point& position) { m_curPos = position; }

    // Once per frame, before the map places itself.
    void update(float dt, Map* map);

private:
    eng::Point m_curPos;
    eng::Point m_targetPos;
    int m_cameraType = 0;
    int m_speed = 250;
};
