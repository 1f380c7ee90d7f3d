/*
 * Opens and closes two instruction windows that differ only in layout and source name. open builds
 * the window on first use through init, and showing and hiding go through CMainUIOpenCloseHandle.
 * uninit clears the pointers, which makes the next open call init again.
 */
#include "gameui/spirit/CSpiritInfoUI.h"

#include <cstdio>
#include <string>

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "common/util/Singleton.h"
#include "gameui/acupoint/AcupointParts.h"

CSpiritInfoUI* CSpiritInfoUI::instance() { return &Singleton<CSpiritInfoUI>::instance(); }

CSpiritUpdateInfoUI* CSpiritUpdateInfoUI::instance() { return &Singleton<CSpiritUpdateInfoUI>::instance(); }

void SpiritInstrWindow::init()
{
    if (m_pRoot)
        return;
    m_pRoot = loadPanelWindow(m_layout, {.monopolize = false});
    if (!m_pRoot)
        return;
    m_pBtnQuit = m_pRoot->findUI("btnQuit");
    // A missing element is reported, but init carries on with the rest of the window.
    if (!m_pBtnQuit)
        acupoint::assertBox(m_source, "init", 35);
    acupoint::onClick(m_pBtnQuit, s_onBtn_btnQuit_Click, this);
    m_pFrameType21 = m_pRoot->findUI("FrameType21");
    if (!m_pFrameType21)
        acupoint::assertBox(m_source, "init", 43);
    for (int n = 1; n <= 8; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "Dis%d", n);
        if (UI* line = m_pRoot->findUI(name)) {
            // The text is copied before the element is emptied, as it would otherwise be lost
            // before it is set again.
            const std::string text = line->getText();
            line->setText("");
            line->setText(text, 20, 18);
        }
    }
}

void SpiritInstrWindow::uninit() { m_pRoot = m_pBtnQuit = m_pFrameType21 = nullptr; }

void SpiritInstrWindow::open()
{
    if (!m_pRoot)
        init();
    // A window already visible is not opened a second time.
    if (!m_pRoot || m_pRoot->isVisible())
        return;
    CMainUIOpenCloseHandle::instance()->OpenUI(m_pRoot);
}

void SpiritInstrWindow::close()
{
    if (m_pRoot && m_pRoot->isVisible())
        CMainUIOpenCloseHandle::instance()->CloseUI(m_pRoot);
}

// self is the object init passed to onClick, so one static callback serves both windows.
void SpiritInstrWindow::s_onBtn_btnQuit_Click(UI*, void* self)
{
    if (self)
        static_cast<SpiritInstrWindow*>(self)->onBtn_btnQuit_Click();
}
