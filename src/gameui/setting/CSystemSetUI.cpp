#include "gameui/setting/CSystemSetUI.h"

#include "engine/AudioEngine.h"
#include "protocol/pk_player.h"

CSystemSetUI* CSystemSetUI::instance()
{
    static CSystemSetUI object;
    return &object;
}

CSystemSetUI::CSystemSetUI() { m_shields[eShield_DisplayLimit] = kNoDisplayLimit; }

int CSystemSetUI::getSetValueByIndex(int index) const
{
    return index >= 0 && index < kValues ? m_functions[index] : 0;
}

int CSystemSetUI::getShieldValueByIndex(int index) const
{
    return index >= 0 && index < kValues ? m_shields[index] : 0;
}

void CSystemSetUI::onRecvSetting(const pk::GSWithU_GameSetMenu* r)
{
    if (!r)
        return;
    m_functions[0] = r->function0;
    m_functions[1] = r->function1;
    m_functions[2] = r->function2;
    m_functions[6] = r->function6;
    m_functions[7] = r->musicVolume;
    m_functions[8] = r->soundVolume;
    m_shields[0] = r->shield0;
    m_shields[1] = r->shield1;
    m_shields[2] = r->shield2;
    m_shields[3] = r->shield3;
    m_shields[4] = r->shield4;
    m_shields[7] = r->shield7;
    m_functions[3] = 1;
    m_shields[5] = m_shields[6] = 0;
    // TODO: filled in with the system settings screen: keep as the last saved values, refresh the screen.
    applyVolumes();
}

void CSystemSetUI::onRecvSetting(const pk::GSWithU_GameSetMenu_3* r)
{
    if (!r)
        return;
    m_functions[0] = r->function0;
    m_functions[1] = r->function1;
    m_functions[2] = r->function2;
    m_functions[6] = r->function6;
    m_functions[7] = r->musicVolume;
    m_functions[8] = r->soundVolume;
    m_shields[0] = r->shield0;
    m_shields[1] = r->shield1;
    m_shields[2] = r->shield2;
    m_shields[3] = r->shield3;
    m_shields[4] = r->shield4;
    m_shields[7] = r->shield7;
    m_shields[5] = r->shield5;
    m_functions[3] = r->function3;
    m_functions[4] = r->function4;
    m_shields[6] = r->shield6;
    // TODO: filled in with the system settings screen: keep as the last saved values, refresh the screen.
    applyVolumes();
}

void CSystemSetUI::applyVolumes()
{
    auto* audio = eng::AudioEngine::getInstance();
    audio->setBackgroundMusicVolume(float(m_functions[7]) / 100.f);
    audio->setEffectsVolume(float(m_functions[8]) / 100.f);
}

void CSystemSetUI::load()
{
    // TODO: filled in with the system settings screen.
}

void CSystemSetUI::unInit()
{
    // TODO: filled in with the system settings screen.
}
