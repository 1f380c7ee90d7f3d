#include "gameui/shortcut/CShortPage.h"

CShortPage* CShortPage::instance()
{
    static CShortPage object;
    if (!object.isInit())
        object.init();
    return &object;
}

void CShortPage::init()
{
    // TODO: filled in with the skill shortcut page: build the window.
    m_bInit = true;
}

CShortcut* CShortPage::getShortCut()
{
    // TODO: filled in with the skill shortcut page.
    return nullptr;
}

void CShortPage::udpateSevenStartSeting()
{
    // TODO: filled in with the skill shortcut page.
}

void CShortPage::unInit()
{
    // TODO: filled in with the skill shortcut page.
}

void CShortPage::ShowSpaUI(bool show)
{
    // TODO: filled in with the shortcut page: the two panels, the handle mode and the mount window.
    m_spaShown = show;
}

void CShortPage::updateShortPage()
{
    // TODO: filled in with the skill shortcut page: redraw the slots from the slot table.
}

int CShortPage::getShortKey(signed char, int)
{
    // TODO: filled in with the skill shortcut page: the slot of the entry.
    return -1;
}

int CShortPage::GetSelectedSkillShutCut() const
{
    // TODO: filled in with the skill shortcut page: the selected skill slot.
    return -1;
}

void CShortPage::FocusShortCutItem(int slot)
{
    // TODO: filled in with the skill shortcut page: the focus frame.
    m_focus = slot >= 0 && slot < 12 ? slot : -1;
}
