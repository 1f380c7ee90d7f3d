#include "gameui/marriage/MarriageWindows.h"

#include "UI/CMainUIOpenCloseHandle.h"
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

UI* child(UI* parent, const char* name) { return parent ? parent->findUI(name) : nullptr; }

void openWindow(UI* root)
{
    if (root)
        CMainUIOpenCloseHandle::instance()->OpenUI(root);
}

void closeWindow(UI* root)
{
    if (root)
        CMainUIOpenCloseHandle::instance()->CloseUI(root);
}
}  // namespace marriage
