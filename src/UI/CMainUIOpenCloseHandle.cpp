/*
 * Animates registered panels from a flat list of records, one per panel. OpenUI and CloseUI only
 * set the starting state of a movement (position, speed, alpha and scale); Update, called with the
 * frame time, then carries each visible panel to its rest or hidden position, with m_bOpen
 * choosing the direction. The records live in a vector, so a pointer to one goes stale when the
 * list changes; code that calls out to panels or the UI manager therefore looks its record up
 * again before using it.
 */
#include "UI/CMainUIOpenCloseHandle.h"

#include <algorithm>
#include <cmath>

#include "UI/UI.h"
#include "UI/UIEditNew.h"
#include "UI/UIManager.h"
#include "engine/LazyInstance.h"

namespace {

float squaredDistance(const eng::Point& a, const eng::Point& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

void setAlpha(UI* panel, int alpha)
{
    eng::Color4B c = panel->getColor();
    // The cast loses nothing, since callers keep alpha between 0 and kMaxFade.
    c.a = uint8_t(alpha);
    panel->setColor(c);
}

}  // namespace

CMainUIOpenCloseHandle* CMainUIOpenCloseHandle::instance()
{
    // Never destroyed: panels that go away during exit still reach it.
    return eng::leakedInstance<CMainUIOpenCloseHandle>();
}

void CMainUIOpenCloseHandle::AddHandleUI(UI* panel, int directionFlags, bool exclusive)
{
    // A panel has one record: a second one would run its own slide on the panel
    // against the first, and outlive a single DelHandleUI.
    if (!panel || getUIHandleData(panel))
        return;
    UIHandleData data;
    data.m_directionFlags = directionFlags;
    data.m_pPanel = panel;
    data.m_moveDis = 100.f;
    data.m_startSpeed = 800.f;
    data.m_addSpeed = -200.f;
    data.m_speed = 800.f;
    data.m_bOpen = panel->isVisible();
    // The position at registration becomes the rest position, so the panel must already stand
    // where it belongs. The hidden position starts equal to it because _UpdateMoveData shifts a
    // single axis: rest (300, 200) with UI_HANDLE_UP and distance 100 gives hidden (300, 300).
    data.m_restPos = data.m_hiddenPos = panel->getPosition();
    data.m_bExclusive = exclusive;
    data.m_fade = data.m_bOpen ? kMaxFade : 0;
    data.m_scale = data.m_bOpen ? 1.f : 0.1f;
    _UpdateMoveData(&data);
    m_handles.push_back(data);
}

void CMainUIOpenCloseHandle::DelHandleUI(UI* panel)
{
    auto it = std::find_if(m_handles.begin(), m_handles.end(),
                           [panel](const UIHandleData& h) { return h.m_pPanel == panel; });
    if (it != m_handles.end())
        m_handles.erase(it);
}

void CMainUIOpenCloseHandle::forgetPanel(UI* panel)
{
    m_handles.erase(std::remove_if(m_handles.begin(), m_handles.end(),
                                   [panel](const UIHandleData& h) { return h.m_pPanel == panel; }),
                    m_handles.end());
}

UIHandleData* CMainUIOpenCloseHandle::getUIHandleData(UI* panel)
{
    for (UIHandleData& h : m_handles)
        if (h.m_pPanel == panel)
            return &h;
    return nullptr;
}

// Must run after each change of the flags or the distance, because Update relies on the hidden
// position and the direction matching them. With no direction bit a newly registered panel has
// equal rest and hidden positions: it opens in place, and after CloseUI the next Update hides it
// at once.
void CMainUIOpenCloseHandle::_UpdateMoveData(UIHandleData* data)
{
    if (!data)
        return;
    const float d = data->m_moveDis;
    const eng::Point& rest = data->m_restPos;
    if (data->m_directionFlags & UI_HANDLE_UP) {
        data->m_hiddenPos.y = rest.y + d;
        data->m_direction = eng::Point(0.f, 1.f);
    } else if (data->m_directionFlags & UI_HANDLE_DOWN) {
        data->m_hiddenPos.y = rest.y - d;
        data->m_direction = eng::Point(0.f, -1.f);
    } else if (data->m_directionFlags & UI_HANDLE_LEFT) {
        data->m_hiddenPos.x = rest.x - d;
        data->m_direction = eng::Point(-1.f, 0.f);
    } else if (data->m_directionFlags & UI_HANDLE_RIGHT) {
        data->m_hiddenPos.x = rest.x + d;
        data->m_direction = eng::Point(1.f, 0.f);
    } else {
        data->m_direction = eng::Point(0.f, 0.f);
    }
}

void CMainUIOpenCloseHandle::SetHanleState(UI* panel, int directionFlags)
{
    if (UIHandleData* h = getUIHandleData(panel)) {
        h->m_directionFlags = directionFlags;
        _UpdateMoveData(h);
    }
}

void CMainUIOpenCloseHandle::SetMoveDis(UI* panel, float distance)
{
    if (UIHandleData* h = getUIHandleData(panel)) {
        h->m_moveDis = distance;
        _UpdateMoveData(h);
    }
}

void CMainUIOpenCloseHandle::SetMoveSpeed(UI* panel, float speed)
{
    // Only the start speed changes; a slide already under way keeps its current m_speed until the
    // next OpenUI or CloseUI copies this value.
    if (UIHandleData* h = getUIHandleData(panel))
        h->m_startSpeed = speed;
}

void CMainUIOpenCloseHandle::SetMoveAddSpeed(UI* panel, float acceleration)
{
    // Unlike the start speed, this is read every frame, so it also bends a slide that is under
    // way.
    if (UIHandleData* h = getUIHandleData(panel))
        h->m_addSpeed = acceleration;
}

void CMainUIOpenCloseHandle::OpenUI(UI* panel)
{
    UIManager* manager = UIManager::Instance();
    // Text input ends before the panel is looked up, so it ends even when the panel is
    // unregistered or already open.
    if (UIEditNew* edit = manager->getTextInputUI()) {
        manager->setTextInputUI(nullptr);
        edit->detachWithIME();
    }
    UIHandleData* h = getUIHandleData(panel);
    // A record marked open whose panel was hidden by other means still passes, so such a panel can
    // be opened again.
    if (!h || (h->m_bOpen && panel->isVisible()))
        return;
    if (h->m_bExclusive) {
        // The panels to close are collected first because CloseUI calls into the UI manager, and a
        // change to m_handles from there would break a loop running over it. For the same reason
        // the record is fetched again afterwards.
        std::vector<UI*> others;
        for (const UIHandleData& other : m_handles)
            if (other.m_bOpen && other.m_bExclusive && other.m_pPanel != panel)
                others.push_back(other.m_pPanel);
        for (UI* other : others)
            CloseUI(other);
        h = getUIHandleData(panel);
        if (!h)
            return;
    }
    panel->setPosition(h->m_hiddenPos);
    panel->setVisible(true);
    panel->Top();
    h = getUIHandleData(panel);  // the panel's own callbacks may have registered others
    if (!h)
        return;
    h->m_bOpen = true;
    // The slide slows down from here: with the default 800 and -200, the 100 points take about
    // 0.13 seconds.
    h->m_speed = h->m_startSpeed;
    h->m_fade = 0;
    h->m_scale = 0.001f;
    setAlpha(panel, 0);
}

void CMainUIOpenCloseHandle::CloseUI(UI* panel)
{
    UIHandleData* h = getUIHandleData(panel);
    if (!h || !h->m_bOpen)
        return;
    // Closing starts from the rest position at full alpha and size, even if the opening was only
    // halfway. The panel stays visible until Update has moved it away, but the UI manager is told
    // at once that it lost the top.
    panel->setPosition(h->m_restPos);
    h->m_bOpen = false;
    h->m_speed = h->m_startSpeed;
    h->m_fade = kMaxFade;
    h->m_scale = 1.f;
    setAlpha(panel, kMaxFade);
    UIManager::Instance()->onLoseTop(panel);
}

// Position plays no part here. Scale is the last to finish with the default rates: from 0.001 to 1
// at 5 per second takes about 0.2 seconds, against about 0.17 for alpha 0 to 254.
bool CMainUIOpenCloseHandle::isOpening(const UI* panel) const
{
    for (const UIHandleData& h : m_handles)
        if (h.m_pPanel == panel)
            return h.m_bOpen && panel->isVisible() && (h.m_scale < 1.f || h.m_fade < kMaxFade);
    return false;
}

void CMainUIOpenCloseHandle::Update(float dt)
{
    // Whole alpha steps, rounded down: a frame of 0.017 seconds gives 25.
    const int fadeStep = int(kFadeRate * dt);
    // Goes by index and reads the size anew each round, since hiding a panel can run callbacks
    // that add or remove records.
    for (size_t i = 0; i < m_handles.size(); ++i) {
        UIHandleData& h = m_handles[i];
        UI* panel = h.m_pPanel;
        if (!panel || !panel->isVisible())
            continue;
        const float d2 = h.m_moveDis * h.m_moveDis;
        if (h.m_bOpen) {
            h.m_fade = std::min(h.m_fade + fadeStep, kMaxFade);
            h.m_scale = std::min(h.m_scale + kScaleRate * dt, 1.f);
            setAlpha(panel, h.m_fade);
            panel->setScale(h.m_scale);
            const eng::Point p = panel->getPosition();
            if (p != h.m_restPos) {
                // Arrival is judged by the distance covered from the starting end, so a step past
                // the target is caught on the following frame and snapped back. With frames of
                // 0.05 seconds the panel covers 39.5, 78.5, then 117 points, and the fourth frame
                // places it exactly at rest.
                if (squaredDistance(p, h.m_hiddenPos) >= d2) {
                    panel->setPosition(h.m_restPos);
                } else {
                    h.m_speed += h.m_addSpeed * dt;
                    // m_direction points from rest to hidden, so opening subtracts the step and
                    // closing adds it.
                    panel->setPosition(p.x - h.m_speed * dt * h.m_direction.x, p.y - h.m_speed * dt * h.m_direction.y);
                }
            }
            if (panel->getPosition() == h.m_restPos)
                panel->setPosition(h.m_restPos);
        } else {
            h.m_fade = std::max(h.m_fade - fadeStep, 0);
            h.m_scale = std::max(h.m_scale - kScaleRate * dt, 0.1f);
            setAlpha(panel, h.m_fade);
            panel->setScale(h.m_scale);
            const eng::Point p = panel->getPosition();
            if (p != h.m_hiddenPos) {
                if (squaredDistance(p, h.m_restPos) >= d2) {
                    panel->setPosition(h.m_hiddenPos);
                    panel->setVisible(false);  // may run screen callbacks: `h` is not used after
                    continue;
                }
                h.m_speed += h.m_addSpeed * dt;
                panel->setPosition(p.x + h.m_speed * dt * h.m_direction.x, p.y + h.m_speed * dt * h.m_direction.y);
            }
            // Reached when a step lands exactly on the hidden position, or when the panel was
            // there from the start because it has no direction.
            if (panel->getPosition() == h.m_hiddenPos) {
                panel->setPosition(h.m_hiddenPos);
                panel->setVisible(false);
            }
        }
    }
}

void CMainUIOpenCloseHandle::UnInit() { m_handles.clear(); }
