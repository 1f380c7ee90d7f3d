/*
 * Loads a layout and prepares it as a panel window, passing on whether it monopolizes input;
 * callers must handle null when loading fails.
 */
#include "gameui/marriage/MarriageWindows.h"

#include "UI/PanelWindow.h"
#include "UI/UIManager.h"
#include "common/tables/CText.h"
#include "common/util/Log.h"

namespace marriage {

UI* loadWindow(const char* layout, bool monopolize)
{
    UI* root = UIManager::Instance()->loadUI(layout, true, 0);
    if (!root) {
        Log::GetInstance()->error_out("marriage: the layout %s did not load", layout);
        return nullptr;
    }
    return preparePanelWindow(root, {.monopolize = monopolize});
}

}  // namespace marriage
