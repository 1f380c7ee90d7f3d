// The screen shake: while it runs, the map is placed at the shake's position
// instead of the camera's. The jolts alternate between an offset and the
// camera's own position, the offset shrinking by 4 units per jolt.
#pragma once

#include "engine/Geometry.h"

enum eShakeType {
    eShakeType_Vector = 1,
    eShakeType_Horizontal = 2,
    eShakeType_Vertical = 3,
    eShakeType_Random = 4,
};

class CShake {
public:
    static CShake* instance();

    // Starts (or restarts) a shake; nothing for a null vector of type 1 or
    // an unknown type.
    void StartShake(eShakeType type, const eng::Point& vector);
    void StopShake() { m_shaking = false; }
    bool IsShake() const { return m_shaking; }
    // At most one tick a frame, a tick needing 0.02 s.
    void Update(float dt);
    const eng::Point& getCurPos() const { return m_curPos; }
    int getAmplitude() const { return m_amplitude; }
    int getTickCount() const { return m_tickCount; }
    const eng::Point& getShakeDir() const { return m_shakeDir; }

private:
    eng::Point cameraPos() const;

    eShakeType m_shakeType = eShakeType_Vector;
    eng::Point m_curPos;
    eng::Point m_shakeDir;
    bool m_shaking = false;
    int m_amplitude = 14;
    int m_tickCount = 0;
    float m_tickTimer = 0.f;
};
