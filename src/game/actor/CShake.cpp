/*
 * Moves the map in short jolts around the camera. StartShake picks a direction and resets the
 * counters, Update steps the shake on a timer, and getCurPos gives the result. The camera is read
 * anew at each tick, so the shake follows a camera that keeps moving.
 */
#include "game/actor/CShake.h"

#include <cmath>
#include <cstdlib>

#include "app/RootScene.h"
#include "common/util/Singleton.h"
#include "game/map/CCamera.h"

CShake* CShake::instance() { return &Singleton<CShake>::instance(); }

eng::Point CShake::cameraPos() const
{
    CCamera* camera = RootScene::GetScene() ? RootScene::GetCamera() : nullptr;
    return camera ? camera->getCurPos() : eng::Point();
}

void CShake::StartShake(eShakeType type, const eng::Point& vector)
{
    switch (type) {
    case eShakeType_Vector: {
        const float length = vector.length();
        // Leaves before anything is written, so a shake already running goes on untouched.
        if (length == 0.f)
            return;
        m_shakeDir = vector * (1.f / length);
        break;
    }
    case eShakeType_Horizontal: m_shakeDir = eng::Point(1.f, 0.f); break;
    case eShakeType_Vertical: m_shakeDir = eng::Point(0.f, 1.f); break;
    case eShakeType_Random: break;
    default: return;
    }
    m_shakeType = type;
    m_shaking = true;
    m_tickTimer = 0.f;
    m_amplitude = 14;
    m_tickCount = 0;
    m_curPos = cameraPos();
}

void CShake::Update(float dt)
{
    m_tickTimer += dt;
    if (m_tickTimer < 0.02f)
        return;
    const eng::Point c = cameraPos();
    ++m_tickCount;
    if (m_tickCount % 2 == 1) {
        if (m_shakeType == eShakeType_Random) {
            const float a = float(lrand48() % 10), b = float(lrand48() % 10);
            const float length = std::sqrt(a * a + b * b);
            // A draw of (0, 0) keeps the previous direction.
            if (length > 0.f)
                m_shakeDir = eng::Point(a / length, b / length);
        }
        m_curPos = c + m_shakeDir * float(m_amplitude);
        // Odd ticks use 14, 10, 6 and 2; the seventh tick brings the amplitude to -2 and ends the
        // shake, at least 0.14 s after its start.
        m_amplitude -= 4;
    } else {
        m_curPos = c;
    }
    m_tickTimer = 0.f;
    if (m_amplitude <= 1)
        StopShake();
}
