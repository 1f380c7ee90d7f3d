#include "gameui/main/CIconRemindPage.h"

CIconRemindPage* CIconRemindPage::instance()
{
    static CIconRemindPage object;
    return &object;
}

void CIconRemindPage::unInit()
{
    // TODO: filled in with the main screen: the icons' elements.
    m_icons.clear();
}

void CIconRemindPage::addQieCuo()
{
    // TODO: filled in with the main screen.
}

int CIconRemindPage::addIcon(int type, void*)
{
    // TODO: filled in with the main screen: the icon's picture and the stack's layout.
    m_icons.emplace_back(++m_lastIconId, type);
    return m_lastIconId;
}

void CIconRemindPage::delIconbyType(int type)
{
    std::erase_if(m_icons, [type](const std::pair<int, int>& icon) { return icon.second == type; });
}

bool CIconRemindPage::hasIconOfType(int type) const
{
    for (const auto& icon : m_icons)
        if (icon.second == type)
            return true;
    return false;
}
