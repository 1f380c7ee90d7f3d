#include "gameui/shortcut/CShortcut.h"

void CShortcut::updateSetting(bool)
{
    // TODO: filled in with the skill shortcut page.
}
