#include "gameui/shortcut/CShortcut.h"

void CShortcut::updateSetting(bool)
{
    // TODO: filled in with the skill shortcut page.
}

bool CShortcut::isCanBegin(eng::Touch*)
{
    // TODO: filled in with the skill shortcut page: no UI element under the
    // touch (UIManager::getTouchUI) and inside the wheel's ring.
    return false;
}

bool CShortcut::ccTouchBegan(eng::Touch*, eng::Event*)
{
    // TODO: filled in with the skill shortcut page: start turning the wheel.
    m_bBegin = true;
    return true;
}

void CShortcut::ccTouchMoved(eng::Touch*, eng::Event*)
{
    // TODO: filled in with the skill shortcut page: turn the wheel.
}

void CShortcut::ccTouchEnded(eng::Touch*, eng::Event*)
{
    // TODO: filled in with the skill shortcut page: settle the wheel.
    m_bBegin = false;
}
