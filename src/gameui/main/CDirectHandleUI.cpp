/*
 * Turns a drag on the pad into direction commands for the hero. A touch that begins on the knob or
 * its back is remembered by id, and moves and the end of other touches are refused. Moves place
 * the knob and pass the offset from the centre through directionOf to ChangeDirection, which sends
 * a command when the direction differs from the last one. The end recentres the knob and sends 0.
 */
#include "gameui/main/CDirectHandleUI.h"

#include <cmath>

#include "InputSystem/GameCMD.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "app/CoreSteps.h"
#include "app/RootScene.h"
#include "common/util/Singleton.h"
#include "engine/Touch.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"

CDirectHandleUI* CDirectHandleUI::instance() { return initOnce(Singleton<CDirectHandleUI>::instance()); }

void CDirectHandleUI::init()
{
    UI* window = UIManager::Instance()->loadUI("Main_Control_Move.ui", false, 0);
    if (!window)
        return;
    // The part pointers belong to this window, so unInit clears them together with it.
    m_padWindow = window;
    m_padBack = window->findUI("Control_Back1");
    m_padKnob = window->findUI("Control_Move1");
    placeKnob(eng::Point(kCentreX, kCentreY));
    m_isLoaded = true;
}

void CDirectHandleUI::unInit()
{
    m_trackedTouchID = -1;
    m_curDirection = 0;
    m_isLoaded = false;
    // The window goes with the world.
    m_padWindow = m_padBack = m_padKnob = nullptr;
}

void CDirectHandleUI::ChangeHandleState(signed char state)
{
    if (!m_padWindow || (state != 0 && state != 1))
        return;
    m_padWindow->setVisible(state == 1);
}

bool CDirectHandleUI::shown() const { return m_padWindow && m_padWindow->isVisible(); }

void CDirectHandleUI::placeKnob(const eng::Point& centre)
{
    // Takes the knob's centre and subtracts half its size: a knob 60 wide centred at x 118 is
    // placed at 88.
    if (m_padWindow && m_padKnob)
        m_padKnob->setPosition(centre.x - float(m_padKnob->getWidth() / 2),
                               centre.y - float(m_padKnob->getHeight() / 2));
}

int CDirectHandleUI::directionOf(const eng::Point& d)
{
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // A zero offset cannot be normalised, so it returns before the division.
    if (len <= 0.f)
        return 4;
    const float ux = d.x / len, uy = d.y / len;
    // Sorts by the height of the unit vector; ux then picks the side. Offset (30, 40) has uy 0.8
    // and gives 4, while (40, 30) has uy 0.6 and gives 6, up and right. Up and down cover wider
    // angles than left and right.
    if (uy < -0.75f)
        return 8;
    if (uy < -0.25f)
        return ux > 0.f ? 10 : 9;
    if (uy < 0.25f)
        return ux > 0.f ? 2 : 1;
    if (uy < 0.75f)
        return ux > 0.f ? 6 : 5;
    return 4;
}

void CDirectHandleUI::ChangeDirection(int direction)
{
    if (direction == m_curDirection)
        return;
    CPlayer* hero = game::heroPlayer();
    if (!hero)
        return;
    // Stored after the hero check, so a direction chosen without a hero is tried again on the next
    // move.
    m_curDirection = direction;
    auto* command = new DirectionCMD(hero->getActorID());
    command->SetIsHost(true);
    command->SetDirection(direction);
    hero->GetGameCMDSystem()->PushGameCMD(command);
}

bool CDirectHandleUI::onTouchBegin(eng::Touch* touch)
{
    if (!shown() || !touch)
        return false;
    UI* under = UIManager::Instance()->getTouchUI(touch);
    if (under && under == m_padKnob) {
        m_trackedTouchID = touch->getID();
        return true;
    }
    if (under && under == m_padBack) {
        // The id must be set before the call below, which refuses touches that are not tracked.
        m_trackedTouchID = touch->getID();
        onTouchMoved(touch);
        return true;
    }
    return false;
}

bool CDirectHandleUI::onTouchMoved(eng::Touch* touch)
{
    if (!shown() || !touch || touch->getID() != m_trackedTouchID)
        return false;
    eng::Point p = m_padWindow->convertToNodeSpace(touch->getLocation());
    const eng::Point d(p.x - kCentreX, p.y - kCentreY);
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Keeps the knob on the circle: an offset of (146, 0) puts it at x 191. The direction comes
    // from the full offset, so a finger outside the circle still steers.
    if (len > kReach)
        p = eng::Point(kCentreX + d.x / len * kReach, kCentreY + d.y / len * kReach);
    placeKnob(p);
    ChangeDirection(directionOf(d));
    return true;
}

bool CDirectHandleUI::onTouchEnd(eng::Touch* touch)
{
    if (!shown() || !touch || touch->getID() != m_trackedTouchID)
        return false;
    // Frees the pad for the next touch, which may have another id.
    m_trackedTouchID = -1;
    placeKnob(eng::Point(kCentreX, kCentreY));
    ChangeDirection(0);
    return true;
}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CDirectHandleUI::unInit", [] { CDirectHandleUI::instance()->unInit(); }),
};

}  // namespace
