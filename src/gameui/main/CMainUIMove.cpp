/*
 * Slides registered UI elements between their shown position and a hidden target, following a drag
 * and settling once it ends. setUI records both ends of each path; setStartDis or the first
 * setNonceDis opens a drag, and setNonceDis places the elements by the change in distance. endMove
 * then decides whether the state switches, and update, idle during a drag, carries the elements to
 * the end that fits the state.
 */
#include "gameui/main/CMainUIMove.h"

#include <cmath>

#include "UI/UI.h"
#include "app/CoreSteps.h"
#include "common/util/Singleton.h"

namespace {

float distSq(const eng::Point& a, const eng::Point& b)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    return dx * dx + dy * dy;
}

eng::Point along(const eng::Point& from, const eng::Point& direction, float distance)
{
    return eng::Point(from.x + direction.x * distance, from.y + direction.y * distance);
}

}  // namespace

CMainUIMove* CMainUIMove::instance() { return &Singleton<CMainUIMove>::instance(); }

// The current position becomes the shown end, so call this while the element stands there. A null
// element empties the slot, and the other methods skip it.
void CMainUIMove::setUI(int slot, UI* element, const eng::Point& target)
{
    if (!validSlot(slot))
        return;
    m_elements[slot] = element;
    if (!element)
        return;
    UIMovePos& pos = m_positions[slot];
    pos.origin = element->getPosition();
    pos.target = target;
    pos.length = std::sqrt(distSq(pos.origin, pos.target));
    pos.direction = pos.length > 0.f
                        ? eng::Point((target.x - pos.origin.x) / pos.length, (target.y - pos.origin.y) / pos.length)
                        : eng::Point();
}

void CMainUIMove::setStartDis(float distance)
{
    m_startDis = distance;
    m_nonceDis = distance;
    m_bDrag = true;
}

void CMainUIMove::setNonceDis(float distance)
{
    // Zero means that no start is set, so the first distance becomes the start and gives a spread
    // of 0.
    if (m_startDis == 0.f)
        m_startDis = distance;
    m_bDrag = true;
    m_nonceDis = distance;
    const float spread = distance - m_startDis;
    for (int i = 0; i < eMoveUI_Count; ++i) {
        UI* ui = m_elements[i];
        if (!ui)
            continue;
        const UIMovePos& pos = m_positions[i];
        // The share of the path covered: with a length of 120, a spread of half kFullSpread gives
        // 60. When hidden, the spread is negative on the way back, so the same direction leads
        // from the target towards the origin.
        const float share = spread / kFullSpread * pos.length;
        if (m_state == eUIHideState_Shown) {
            if (spread < 0.f)
                ui->setPosition(pos.origin);
            else if (spread > kFullSpread)
                ui->setPosition(pos.target);
            else
                ui->setPosition(along(pos.origin, pos.direction, share));
        } else {
            if (spread > 0.f)
                ui->setPosition(pos.target);
            else if (spread < -kFullSpread)
                ui->setPosition(pos.origin);
            else
                ui->setPosition(along(pos.target, pos.direction, share));
        }
    }
}

void CMainUIMove::endMove(float)
{
    if (!m_bDrag)
        return;
    m_bDrag = false;
    const float spread = m_nonceDis - m_startDis;
    // Back to zero, so the next drag takes its own start distance.
    m_startDis = 0.f;
    // A spread of exactly kSwitchSpread, or one in the wrong direction, keeps the state, and
    // update then moves the elements back.
    if (m_state == eUIHideState_Hidden && spread < -kSwitchSpread)
        m_state = eUIHideState_Shown;
    else if (m_state == eUIHideState_Shown && spread > kSwitchSpread)
        m_state = eUIHideState_Hidden;
}

void CMainUIMove::update(float dt)
{
    if (m_bDrag)
        return;
    const float step = dt * kSettleSpeed;
    const bool hiding = m_state == eUIHideState_Hidden;
    for (int i = 0; i < eMoveUI_Count; ++i) {
        UI* ui = m_elements[i];
        if (!ui)
            continue;
        const UIMovePos& pos = m_positions[i];
        const eng::Point rest = hiding ? pos.target : pos.origin;
        const eng::Point at = ui->getPosition();
        if (at == rest)
            continue;
        const eng::Point next = along(at, pos.direction, hiding ? step : -step);
        const eng::Point& from = hiding ? pos.origin : pos.target;
        // Measured from the opposite end, so overshoot shows as a distance of at least the path
        // length. With a length of 100, going from 95 by a step of 10 gives 105, and the element
        // is put exactly on its rest point. Squares are compared to avoid a root.
        if (distSq(from, next) >= pos.length * pos.length)
            ui->setPosition(rest);
        else
            ui->setPosition(next);
    }
}

// Only drops the pointers; the state and the recorded paths remain, and setUI must register
// elements again before anything moves.
void CMainUIMove::unInit()
{
    for (UI*& ui : m_elements)
        ui = nullptr;
}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CMainUIMove::unInit", [] { CMainUIMove::instance()->unInit(); }),
};

}  // namespace
