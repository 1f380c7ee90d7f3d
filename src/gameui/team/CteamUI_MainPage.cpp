/*
 * Fills up to three slots from the team model and slides them between a shown and a hidden x
 * position. node has to build the window first; the model's changes then arrive through updateUI.
 * startSlide puts TeamUIMoveUpdate on the window, which steps updataMove until the end position is
 * reached and the callback is taken off. m_open gives the direction and blocks refreshes while the
 * strip is closed, and m_active remembers that a team is on display, so later data do not restart
 * the slide.
 */
#include "gameui/team/CteamUI_MainPage.h"

#include <algorithm>

#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIMarkup.h"
#include "UI/UIParts.h"
#include "app/RootScene.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "gameui/team/CTeam_logicCfg.h"

namespace {

constexpr const char* kWindow = "TeammateUI1.ui";
constexpr const char* kSlotLayout = "TeamMenber.ui";
constexpr float kSlotY[CteamUI_MainPage::kSlots] = {45.f, -5.f, -55.f};
// The slide slows by this much per second, the toggle button moves this fast.
constexpr float kDeceleration = 800.f;
constexpr float kButtonSpeed = 100.f;
constexpr float kButtonHiddenX = -45.f;

CteamUI_MainPage g_strip;

long long heroId()
{
    CPlayer* hero = game::heroPlayer();
    return hero ? hero->getActorID() : 0;
}

using uiparts::part;
void fillSlot(UI* slot, const TeamMemberData& member)
{
    slot->setVisible(true);
    if (UI* name = part(slot, "name1"))
        name->setText(MarkupEscape(member.name), 18, 18);
    const bool online = member.online;
    if (UI* offline = part(slot, "TeamOffline1"))
        offline->setVisible(!online);
    if (UI* level = part(slot, "level")) {
        if (online) {
            level->setText(checkedFormat("%d", member.level), 24,
                           eng::Size(float(level->getWidth()), float(level->getHeight())), 17, false);
        } else {
            level->setText("");
        }
    }
    // Integer division rounds down: 50 percent gives a width of 65, 33 percent gives 42. An
    // offline member's bar is empty whatever HP was last known.
    if (UI* hp = part(slot, "TeamHp21"))
        hp->setWidth(online ? member.hpPercent * CteamUI_MainPage::kFullHpWidth / 100 : 0);
}

}  // namespace

CteamUI_MainPage::CteamUI_MainPage() = default;

CteamUI_MainPage* CteamUI_MainPage::Instance() { return &g_strip; }

void CteamUI_MainPage::node()
{
    m_window = UIManager::Instance()->loadUI(kWindow, false, 0);
    if (!m_window) {
        Log::GetInstance()->error_out("Error : load the UIfile:%s  is filed", kWindow);
        return;
    }
    m_window->setVisible(true);
    for (int i = 0; i < kSlots; ++i) {
        m_slots[i] = m_window->loadChild(kSlotLayout);
        if (m_slots[i])
            m_slots[i]->setPosition(kShownX, kSlotY[i]);
    }
    m_hideButton = m_window->findUI("TeamHideButton1");
    if (m_hideButton)
        m_hideButton->setVisible(false);
    updateUI();
    m_open = true;
}

void CteamUI_MainPage::startSlide(float fromX, bool open)
{
    // Starting at 600 and losing 800 per second, the slide can cover 600 * 600 / (2 * 800) = 225
    // units, more than the 195 between kHiddenX and kShownX, so it arrives before the speed turns
    // negative. Keep that margin when changing any of these constants.
    m_speed = kStartSpeed;
    m_posX = fromX;
    m_open = open;
    if (m_window)
        m_window->setUpdateFunc(TeamUIMoveUpdate);
}

void CteamUI_MainPage::updateUI()
{
    if (!m_open || !m_window)
        return;
    const std::vector<TeamMemberData>& members = CTeam_logicCfg::Instance()->getMemberDatas();
    if (members.empty()) {
        m_window->setVisible(false);
        // Cleared so that the next team slides in again.
        m_active = false;
        return;
    }
    const long long self = heroId();
    if (!m_active) {
        startSlide(kHiddenX, true);
        m_active = true;
    }
    m_window->setVisible(true);
    int used = 0;
    // The hero is skipped without using up a slot: with the hero second of four, members 0, 2 and
    // 3 fill slots 0, 1 and 2.
    for (size_t i = 0; i < members.size() && i < 4 && used < kSlots; ++i) {
        if (members[i].playerId == self)
            continue;
        if (UI* slot = m_slots[used])
            fillSlot(slot, members[i]);
        ++used;
    }
    for (int i = used; i < kSlots; ++i)
        if (m_slots[i])
            m_slots[i]->setVisible(false);
}

void CteamUI_MainPage::updataMove(float dt)
{
    if (!m_window)
        return;
    const float buttonX = m_hideButton ? m_hideButton->getPositionX() : 0.f;
    if (m_open) {
        m_posX += m_speed * dt;
        if (m_posX >= kShownX) {
            // Clamped because a step rarely ends exactly on the target and a long frame can
            // overshoot it.
            m_posX = kShownX;
            m_window->setUpdateFunc(nullptr);
        }
        if (m_hideButton)
            m_hideButton->setPositionX(std::min(0.f, buttonX + kButtonSpeed * dt));
    } else {
        m_posX -= m_speed * dt;
        if (m_posX <= kHiddenX) {
            m_posX = kHiddenX;
            m_window->setUpdateFunc(nullptr);
        }
        if (m_hideButton)
            m_hideButton->setPositionX(std::max(kButtonHiddenX, buttonX - kButtonSpeed * dt));
    }
    for (UI* slot : m_slots)
        if (slot)
            slot->setPositionX(m_posX);
    m_speed -= kDeceleration * dt;
}

void CteamUI_MainPage::setUIstateonece()
{
    if (m_open) {
        startSlide(kShownX, false);
    } else {
        // startSlide comes first because it sets m_open, without which updateUI returns at once.
        // The refresh then picks up team changes skipped while closed.
        startSlide(kHiddenX, true);
        updateUI();
    }
}

void CteamUI_MainPage::unInit()
{
    m_window = nullptr;
    m_hideButton = nullptr;
    for (UI*& slot : m_slots)
        slot = nullptr;
    // Lets the next node call fill its slots. m_active is kept, so a strip rebuilt for a team
    // already on display appears in place without sliding.
    m_open = true;
}

bool TeamUIMoveUpdate(UI*, float dt)
{
    CteamUI_MainPage::Instance()->updataMove(dt);
    return false;
}

void on_teammateUIbutton(UI*, void*) { CteamUI_MainPage::Instance()->setUIstateonece(); }
