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

void CShortPage::setShortKey(int slot, signed char kind, int id, bool)
{
    // TODO: filled in with the skill shortcut page: redraw the slot and, when asked, send the setting.
    if (slot >= 0 && slot < kSlots)
        m_slots[slot] = Slot{kind, id};
}

int CShortPage::getShortKey(signed char kind, int id) const
{
    for (int i = 0; i < kSlots; ++i)
        if (m_slots[i].kind == kind && m_slots[i].id == id)
            return i;
    return -1;
}

void CShortPage::FocusShortCutItem(int slot)
{
    // TODO: filled in with the skill shortcut page: the focus frame's animation on the slot.
    m_focused = slot >= 0 && slot < kSlots ? slot : -1;
}
