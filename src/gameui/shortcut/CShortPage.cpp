#include "gameui/shortcut/CShortPage.h"
#include "protocol/pk_player.h"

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

void CShortPage::onInitShortData(pk::PlayerAllShortcut*)
{
    // TODO: filled in with the shortcut bar: the twelve slots unpacked and redrawn.
}
