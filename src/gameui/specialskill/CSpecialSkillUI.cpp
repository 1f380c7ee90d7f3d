/*
 * Runs a bar of map-granted skills whose state lies in parallel arrays indexed by slot.
 * setNowMapSpecialSkillCfg packs the ids from slot 0, and the loops rely on that: the first 0 ends
 * the list. update runs the timers, counts uses gained and spent and fills the cool-down covers,
 * while Update redraws and is where a regenerating skill's uses left are worked out. A touch goes
 * from OnSpecialSkillKeyDown to touchSlot, which checks cool-down and uses before casting. init
 * has to come first, because without a window Update and Show do nothing.
 */
#include "gameui/specialskill/CSpecialSkillUI.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "BaseModule/Combat/SkillAim.h"
#include "UI/CProgressBar.h"
#include "UI/MaskTextureGenerator.h"
#include "UI/UI.h"
#include "UI/UIData.h"
#include "UI/UIManager.h"
#include "app/CoreSteps.h"
#include "app/GameScene.h"
#include "common/tables/SkillCfg.h"
#include "common/tables/base.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "gameui/main/CGameMainUI.h"

namespace {

constexpr const char* kWindow = "SpecialSkillUI.ui";
constexpr const char* kIconMask = "Origin/mask.png";

// Gives null both for an empty slot and for an id without a record, so callers need only one test.
const SkillInfo* skill(int id) { return id > 0 ? SkillCfg::instance()->getSkillCfgData(id) : nullptr; }

}  // namespace

CSpecialSkillUI* CSpecialSkillUI::instance() { return &Singleton<CSpecialSkillUI>::instance(); }

void CSpecialSkillUI::init()
{
    // A window that is already loaded is taken without buildSlots, which would add a second icon
    // and cover to its frames.
    UI* window = UIManager::Instance()->findUI(kWindow);
    if (!window) {
        window = UIManager::Instance()->loadUI(kWindow, true, 0);
        if (window)
            buildSlots(window);
    }
    m_window = window;
    if (m_window)
        m_window->setVisible(false);
}

void CSpecialSkillUI::buildSlots(UI* window)
{
    // Static because each frame's event holds a pointer to its element, which has to stay valid
    // after this function returns.
    static const int kIndex[kSlots] = {0, 1, 2, 3};
    for (int slot = 0; slot < kSlots; ++slot) {
        char name[16];
        std::snprintf(name, sizeof name, "SkillGridNull%d", slot + 1);
        UI* frame = window->findUI(name);
        m_frame[slot] = frame;
        if (!frame)
            continue;
        UIData data;
        data.m_width = 64;
        data.m_height = 64;
        if (UI* icon = data.createUI()) {
            icon->setPosition(10.f, 10.f);
            icon->setVisible(false);
            icon->setIgnoreTouch(true);
            frame->addChild(icon);
            m_icon[slot] = icon;
        }
        frame->setEvent(TEventType(0), OnSpecialSkillKeyDown, const_cast<int*>(&kIndex[slot]));
        frame->setPlayEffect(true);
        frame->setUIEffectType(UIMusicEffect_Type(0));
        if (CProgressBar* cover = CProgressBar::initPB("Origin/CD1.pvr.ccz", eng::Size(66.f, 66.f), 0, false)) {
            cover->setType(0);
            cover->setPercentage(0.f);
            // The cover spans 9 to 75 and the icon 10 to 74, so the cover reaches one unit past
            // the icon on each side.
            cover->setPosition(9.f, 9.f);
            frame->addChild(cover);
            m_cover[slot] = cover;
        }
    }
}

// Assigning a fresh object resets ids, timers, counters and element pointers in one step; a new
// field is covered too if it has a default initialiser.
void CSpecialSkillUI::unInit() { *this = CSpecialSkillUI(); }  // the window's elements go with the window

// An entry of -1 matches every map. For "3#7,9" the tokens are 3, then 7, then 9, the last one
// running to the end of the text. Without a "#" the whole text is one token, and atoi reads just
// its leading number.
bool CSpecialSkillUI::mapListHolds(const std::string& useMap, int mapSettingId)
{
    size_t from = 0;
    bool first = true;
    while (from <= useMap.size()) {
        const size_t end = useMap.find(first ? '#' : ',', from);
        const std::string token = useMap.substr(from, end == std::string::npos ? std::string::npos : end - from);
        const int id = std::atoi(token.c_str());
        if (id == -1 || id == mapSettingId)
            return true;
        if (end == std::string::npos)
            break;
        from = end + 1;
        first = false;
    }
    return false;
}

void CSpecialSkillUI::setNowMapSpecialSkillCfg(int mapSettingId)
{
    // Cleared first because the loop below writes only as many slots as it finds skills; a
    // leftover id would otherwise pass for a granted skill.
    std::fill(std::begin(m_skillId), std::end(m_skillId), 0);
    int next = 0;
    for (const auto& [id, info] : SkillCfg::instance()->getSpecialSkillCfgTable()) {
        if (next >= kSlots)
            break;
        if (mapListHolds(info.useMap, mapSettingId))
            m_skillId[next++] = id;
    }
}

bool CSpecialSkillUI::specialSkillIsEmpty() const
{
    return std::none_of(std::begin(m_skillId), std::end(m_skillId), [](int id) { return id > 0; });
}

void CSpecialSkillUI::Show()
{
    if (m_window)
        m_window->setVisible(!specialSkillIsEmpty());
}

int CSpecialSkillUI::getUseMaxCount(int skillId)
{
    const SkillInfo* info = skill(skillId);
    return info ? info->max_count : 0;
}

void CSpecialSkillUI::Update()
{
    GameScene* scene = GameScene::GetScene();
    if (!m_window || !scene || scene->getGameState() != GAME_STATE_GAME)
        return;
    const std::string mask = _fixPathByLanguage(kIconMask);
    int slot = 0;
    for (; slot < kSlots && m_skillId[slot] != 0; ++slot) {
        const SkillInfo* info = skill(m_skillId[slot]);
        if (!info)
            return;  // a skill without record ends the redraw
        char name[16];
        std::snprintf(name, sizeof name, "SkillGridNull%d", slot + 1);
        if (UI* frame = m_window->findUI(name)) {
            frame->setVisible(true);
            if (UI* icon = m_icon[slot]) {
                if (!MaskTextureGenerator::setMaskedImage(icon, mask, info->SkillIcon))
                    icon->setImageByFullPath(info->SkillIcon, false);  // no mask picture or no render target
                icon->setSize(64, 64);
                icon->setVisible(true);
            }
        }
        std::snprintf(name, sizeof name, "count%d", slot + 1);
        if (UI* count = m_window->findUI(name)) {
            // A regenerating skill's uses are derived here, so changes to m_gained or m_spent
            // count only after a redraw. With aggressiveTime at -1, m_left keeps what addUseCount
            // stored. The limit applies to the shown number alone: 5 left with a max_count of 3
            // shows 3.
            if (info->aggressiveTime != -1)
                m_left[slot] = m_gained[slot] - m_spent[slot];
            // A max_count of -1 limits nothing: the uses left show as they are.
            const int shown = info->max_count == -1 ? m_left[slot] : std::min(m_left[slot], info->max_count);
            count->setText(std::to_string(shown));
            count->setVisible(true);
        }
    }
    // slot carries on from the first empty one, so the filled slots keep their frames.
    for (; slot < kSlots; ++slot) {
        char name[16];
        std::snprintf(name, sizeof name, "SkillGridNull%d", slot + 1);
        if (UI* frame = m_window->findUI(name))
            frame->setVisible(false);
        std::snprintf(name, sizeof name, "count%d", slot + 1);
        if (UI* count = m_window->findUI(name))
            count->setVisible(false);
    }
}

// Regenerating skills are passed over, since Update would overwrite their m_left with gained minus
// spent.
void CSpecialSkillUI::addUseCount(int skillId, int uses)
{
    for (int slot = 0; slot < kSlots; ++slot) {
        const SkillInfo* info = skill(m_skillId[slot]);
        if (!info)
            break;
        if (m_skillId[slot] == skillId && info->aggressiveTime == -1) {
            m_left[slot] = uses;
            Update();
        }
    }
}

// Takes a slot index, not a count, and books one more use as spent. m_left follows at the next
// Update.
void CSpecialSkillUI::setUseCount(int slot)
{
    if (valid(slot))
        ++m_spent[slot];
}

void CSpecialSkillUI::update(float seconds)
{
    for (int slot = 0; slot < kSlots && m_skillId[slot] != 0; ++slot) {
        const SkillInfo* info = skill(m_skillId[slot]);
        if (!info)
            break;
        m_timer[slot] += seconds;
        // With nothing left the two counters can restart from 0, as their difference stays the
        // same: 4 gained and 4 spent become 0 and 0.
        if (m_left[slot] == 0)
            m_spent[slot] = m_gained[slot] = 0;
        // The timer restarts even when the uses are at their limit, so no gain is saved up. With
        // an aggressiveTime of 30 and a max_count of 3, 2 left becomes 3 after 30 seconds, and the
        // next 30 add nothing.
        if (info->aggressiveTime != -1 && m_timer[slot] >= static_cast<float>(info->aggressiveTime)) {
            m_timer[slot] = 0.f;
            if (m_left[slot] < info->max_count) {
                ++m_gained[slot];
                Update();
            }
        }
        CHero* h = game::hero();
        // Regeneration above goes on without a hero; only the cool-down needs one.
        if (!h) {
            setCover(slot, 0.f);
            continue;
        }
        Skill* entry = h->getHeroSkill(m_skillId[slot]);
        if (!entry)
            continue;
        if (entry->cdRemaining > 0.f) {
            if (!entry->publicCD) {
                // Reads the fill that an earlier pass left on the cover, so this test has to come
                // before setCover writes the new one.
                if (getCoolDownPercent(slot) >= 100.f) {
                    ++m_spent[slot];  // the cool-down has just begun: one use spent
                    Update();
                }
                // A bound branch supplies the cool-down length; if it has no record, the skill's
                // own record is used.
                const SkillInfo* timed = entry->boundBranch ? skill(entry->boundBranch) : info;
                setCover(slot, hudFraction(entry->cdRemaining * 1000.0, (timed ? timed : info)->SkillCoolDown) * 100.f);
            } else {
                // A shared cool-down is measured against the attack speed and spends no use.
                setCover(slot, hudFraction(entry->cdRemaining * 1000.0, h->getAttackSpeed()) * 100.f);
            }
        } else {
            // Outside a cool-down, a full cover marks a slot with no uses left.
            setCover(slot, m_left[slot] == 0 ? 100.f : 0.f);
        }
    }
}

void CSpecialSkillUI::setCover(int slot, float percent)
{
    if (valid(slot) && m_window && m_cover[slot])
        m_cover[slot]->setPercentage(percent);
}

float CSpecialSkillUI::getCoolDownPercent(int slot) const
{
    return valid(slot) && m_window && m_cover[slot] ? m_cover[slot]->getPercentage() : 100.f;
}

void CSpecialSkillUI::touchSlot(int slot)
{
    if (!valid(slot))
        return;
    const SkillInfo* info = skill(m_skillId[slot]);
    if (!info)
        return;
    // A fill of up to 0.1 percent counts as ready. A slot without a cover reports 100 and so ends
    // here as well.
    if (getCoolDownPercent(slot) > 0.1f) {
        game::showTip(info->SkillDesc);
        return;
    }
    // A max_count of -1 means no limit, so the uses left are not asked for.
    if (m_left[slot] <= 0 && info->max_count != -1) {
        game::showTextTip(759);
        return;
    }
    CHero* h = game::hero();
    if (!h)
        return;
    Skill* entry = h->getHeroSkill(m_skillId[slot]);
    // The bound branch decides only what kind of target is chosen; the cast below still uses the
    // slot's own skill id.
    const SkillInfo* decides = entry && entry->boundBranch ? skill(entry->boundBranch) : info;
    if (!decides)
        return;
    UseSpecialSkillToTarget(slot, m_skillId[slot], combat::skillTarget(h, decides->SkillUseTargetType));
}

// Casting does not touch the counters; update books the use when it sees the cool-down.
void CSpecialSkillUI::UseSpecialSkillToTarget(int, int skillId, Actor* actor) { combat::useSkillAt(skillId, actor); }

void OnSpecialSkillKeyDown(UI*, void* slot)
{
    // The pointer leads to an element of kIndex in buildSlots, so it is read as an int and not
    // converted to one.
    if (slot)
        CSpecialSkillUI::instance()->touchSlot(*static_cast<const int*>(slot));
}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CSpecialSkillUI::unInit", [] { CSpecialSkillUI::instance()->unInit(); }),
};

}  // namespace

namespace {

// Update masks and sets the icons anew each time it runs, so one call brings back both pictures
// and counts.
const core::Steps restoredSteps{
    core::step(core::Phase::Restored, "CSpecialSkillUI::Update", [] { CSpecialSkillUI::instance()->Update(); }),
};

}  // namespace
