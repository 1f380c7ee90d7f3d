#include "gameui/specialskill/CSpecialSkillUI.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "UI/UI.h"
#include "UI/UIManager.h"
#include "common/tables/SkillCfg.h"
#include "common/util/Singleton.h"

namespace {

constexpr const char* kWindow = "SpecialSkillUI.ui";

const SkillInfo* skill(int id) { return id > 0 ? SkillCfg::instance()->getSkillCfgData(id) : nullptr; }

}  // namespace

CSpecialSkillUI* CSpecialSkillUI::instance() { return &Singleton<CSpecialSkillUI>::instance(); }

void CSpecialSkillUI::init()
{
    UI* window = UIManager::Instance()->findUI(kWindow);
    if (!window)
        window = UIManager::Instance()->loadUI(kWindow, true, 0);
    m_window = window;
    if (m_window)
        m_window->setVisible(false);
}

void CSpecialSkillUI::unInit() { *this = CSpecialSkillUI(); }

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
    if (!m_window)
        return;
    int slot = 0;
    for (; slot < kSlots && m_skillId[slot] != 0; ++slot) {
        const SkillInfo* info = skill(m_skillId[slot]);
        if (!info)
            return;  // a skill without record ends the redraw
        char name[16];
        std::snprintf(name, sizeof name, "SkillGridNull%d", slot + 1);
        if (UI* frame = m_window->findUI(name)) {
            frame->setVisible(true);
            frame->setImageByFullPath(info->SkillIcon, false);
        }
        std::snprintf(name, sizeof name, "count%d", slot + 1);
        if (UI* count = m_window->findUI(name)) {
            if (info->aggressiveTime != -1)
                m_left[slot] = m_gained[slot] - m_spent[slot];
            // A max_count of -1 limits nothing: the uses left show as they are.
            const int shown = info->max_count == -1 ? m_left[slot] : std::min(m_left[slot], info->max_count);
            count->setText(std::to_string(shown));
            count->setVisible(true);
        }
    }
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
        if (m_left[slot] == 0)
            m_spent[slot] = m_gained[slot] = 0;
        if (info->aggressiveTime != -1 && m_timer[slot] >= static_cast<float>(info->aggressiveTime)) {
            m_timer[slot] = 0.f;
            if (m_left[slot] < info->max_count) {
                ++m_gained[slot];
                Update();
            }
        }
        // TODO: filled in with the bar's cool-down covers and casting (the hero's skill entries).
    }
}
