/*
 * Flies the eight buttons of a head menu out from near the window's origin and back, and runs the
 * clicked button's action on the remembered player. init finds the buttons and measures their
 * paths, show restarts the shared clock and sets the starting states, and the window's update
 * function then carries each button through states 0, 1, 2, 3 and back to 0. The player has to be
 * set before a click, since onIconClick reads the id and name at that moment.
 */
#include "gameui/main/CTargetHeadMenu.h"

#include <cmath>
#include <cstdio>

#include "UI/UI.h"
#include "UI/UIManager.h"
#include "app/CoreSteps.h"
#include "common/util/Singleton.h"
#include "gameui/chat/CChat.h"
#include "gameui/consale/CConSalesBank.h"
#include "gameui/flower/CFlowersUI.h"
#include "gameui/friend/CFriend.h"
#include "gameui/friend/FriendAudioTalkUI.h"
#include "gameui/team/CTeam_logicCfg.h"
#include "gameui/trade/CPlayerTrade.h"
#include "protocol/pk_player_hud.h"
#include "protocol/pk_player_social.h"

namespace {

// Squared, so the arrival tests made every frame need no root; an offset of (3, 4) gives 25.
float distSq(const eng::Point& a, const eng::Point& b)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    return dx * dx + dy * dy;
}

}  // namespace

void TargetMenuData::changeState(int8_t next)
{
    // A fresh entry has state -1, which lets the first change to 0 go through, hiding the button
    // and putting it at its start.
    if (next == state || !button)
        return;
    state = next;
    switch (next) {
    case 0:
        button->setVisible(false);
        button->setPosition(startPos);
        break;
    case 1:
        button->setVisible(true);
        speed = CTargetHeadMenu::kSpeed;
        break;
    case 2: button->setPosition(targetPos); break;
    case 3:
        speed = CTargetHeadMenu::kSpeed;
        button->setPosition(targetPos);
        break;
    default: break;
    }
}

// `opening` decides which resting state may be left: 0 while opening, 2 while closing. At 500
// units a second a path of 250 units takes about half a second.
void TargetMenuData::update(float dt, float elapsed, bool opening)
{
    if (!button)
        return;
    switch (state) {
    case 0:
        if (opening && delay <= elapsed) {
            // Touches are ignored during a flight and accepted again on arrival.
            button->setIgnoreTouch(true);
            changeState(1);
        }
        break;
    case 1: {
        const eng::Point p = button->getPosition();
        const eng::Point next(p.x + direction.x * speed * dt, p.y + direction.y * speed * dt);
        // Measured from the start, not towards the target, so a long frame that overshoots still
        // counts as arrival; changeState(2) then snaps the button onto its exact place.
        if (distSq(startPos, next) >= distanceSq) {
            button->setIgnoreTouch(false);
            changeState(2);
        } else {
            button->setPosition(next);
        }
        break;
    }
    case 2:
        if (!opening && delay <= elapsed) {
            button->setIgnoreTouch(true);
            changeState(3);
        }
        break;
    case 3: {
        const eng::Point p = button->getPosition();
        const eng::Point next(p.x - direction.x * speed * dt, p.y - direction.y * speed * dt);
        if (distSq(targetPos, next) >= distanceSq) {
            button->setIgnoreTouch(false);
            changeState(0);
        } else {
            button->setPosition(next);
        }
        break;
    }
    default: break;
    }
}

CTargetHeadMenu* CTargetHeadMenu::instance() { return initOnce(Singleton<CTargetHeadMenu>::instance()); }

void CTargetHeadMenu::init()
{
    m_window = UIManager::Instance()->loadUI("HeadMenu.ui", false, 0);
    if (!m_window)
        return;
    m_window->setVisible(false);
    m_window->setEvent(TE_TOUCH_DOWN, onHeadMenuClose, nullptr);
    m_window->setUpdateFunc(HeadMenuUpdate);
    // The click handler reads its index through a pointer into this table, so the numbers need
    // storage that outlives init.
    static int kIndex[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    for (int i = 0; i < 8; ++i) {
        TargetMenuData& e = m_entries[i];
        e = TargetMenuData{};
        char name[32];
        std::snprintf(name, sizeof name, "QuickButton%d", i + 1);
        e.button = m_window->findUI(name);
        if (!e.button)
            continue;
        e.button->setEvent(TE_CLICK, onHeadMenuIconUP, &kIndex[i]);
        // The layout's position is the open place, so it is read before changeState(0) moves the
        // button away.
        e.targetPos = e.button->getPosition();
        // Minus half the button's size: a 60 by 40 button starts at (-30, -20).
        e.startPos = eng::Point(float(-(e.button->getWidth() / 2)), float(-(e.button->getHeight() / 2)));
        e.distanceSq = distSq(e.startPos, e.targetPos);
        const float len = std::sqrt(e.distanceSq);
        // If start and target coincide, the zero direction avoids a division by zero, and the
        // distance of 0 makes the first flight step count as arrival.
        e.direction = len > 0.f ? eng::Point((e.targetPos.x - e.startPos.x) / len, (e.targetPos.y - e.startPos.y) / len)
                                : eng::Point();
    }
    // Set only once the window is there, so after a failed load isInit() still says false.
    m_isInited = true;
}

void CTargetHeadMenu::unInit()
{
    m_isOpen = false;
    m_isInited = false;
    for (TargetMenuData& e : m_entries)
        e.state = -1;
    // The window goes with the world; a later init finds the new one.
    m_window = nullptr;
    for (TargetMenuData& e : m_entries)
        e.button = nullptr;
}

void CTargetHeadMenu::setPlayerIDAndName(long long id, std::string name)
{
    m_playerId = id;
    m_playerName = std::move(name);
}

void CTargetHeadMenu::show(bool open)
{
    if (open == m_isOpen || !m_window)
        return;
    m_isOpen = open;
    m_elapsed = 0.f;
    if (open) {
        for (TargetMenuData& e : m_entries) {
            e.delay = 0.f;
            e.changeState(0);
        }
        m_window->setVisible(true);
        UIManager::Instance()->setOnlyMessage(m_window);
    } else {
        // A button caught on its way out snaps to its open place first, and the next update sends
        // it back. The window is left visible so that the return can be seen.
        for (int i = 7; i >= 0; --i) {
            m_entries[i].delay = 0.f;
            m_entries[i].changeState(2);
        }
        UIManager::Instance()->setOnlyMessage(nullptr);
    }
}

void CTargetHeadMenu::update(float dt)
{
    m_elapsed += dt;
    for (TargetMenuData& e : m_entries)
        e.update(dt, m_elapsed, m_isOpen);
}

void CTargetHeadMenu::onIconClick(int index)
{
    switch (index) {
    case 0: {
        pk::RequestLookPlayer look{};
        look.playerId = m_playerId;
        look.Send();
        break;
    }
    case 1: CFriend::Instance()->AddFriend(m_playerId, m_playerName, EFriend_Friend); break;
    case 2: CTeam_logicCfg::Instance()->inviteCreateJoinTeam(m_playerId); break;
    case 3: CPlayerTrade::InviteTrade(m_playerId, m_playerName); break;
    case 4:
        CChat::instance()->setChatToPlayer(m_playerName);
        FriendAudioTalkUI::getInstance()->show(true);
        break;
    case 5: {
        pk::U2GS_QieCuoInvite duel{};
        duel.playerId = m_playerId;
        duel.Send();
        break;
    }
    case 6: CConSalesBank::instance()->onCheckPlayerItems(m_playerId, m_playerName); break;
    case 7: CFlowersUI::instance()->Open(m_playerId, m_playerName); break;
    default: break;
    }
    // Reached for an unknown index too, such as the -1 passed when a click carries no data.
    show(false);
}

bool HeadMenuUpdate(UI*, float dt)
{
    CTargetHeadMenu::instance()->update(dt);
    return false;
}

void onHeadMenuIconUP(UI*, void* data)
{
    CTargetHeadMenu::instance()->onIconClick(data ? *static_cast<int*>(data) : -1);
}

void onHeadMenuClose(UI*, void*) { CTargetHeadMenu::instance()->show(false); }

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CTargetHeadMenu::unInit", [] { CTargetHeadMenu::instance()->unInit(); }),
};

}  // namespace
