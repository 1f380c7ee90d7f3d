/*
 * Gives the mail screens their common small steps: finding and making elements, opening and
 * closing windows, building picture paths and reading the clock. The window helpers accept null,
 * so callers can pass a lookup result straight in.
 */
#include "gameui/mail/MailSupport.h"

#include <ctime>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/UI.h"
#include "app/GameScene.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "game/actor/CPlayer.h"
#include "game/item/ItemCfg.h"

namespace mailui {

UI* need(UI* parent, const std::string& name, const char* window)
{
    UI* found = part(parent, name);
    // Logged only when the parent exists; with a null parent the layout itself is absent, and a
    // line for each element would blame the wrong thing.
    if (!found && parent)
        Log::GetInstance()->error_out("mail: %s lacks %s", window, name.c_str());
    return found;
}

void shown(UI* ui, bool on)
{
    if (ui)
        ui->setVisible(on);
}

void openOrClose(UI* window, bool open)
{
    if (!window)
        return;
    if (open)
        CMainUIOpenCloseHandle::instance()->OpenUI(window);
    else
        CMainUIOpenCloseHandle::instance()->CloseUI(window);
}

bool isOpen(UI* window) { return window && window->isVisible(); }

std::string iconPath(const ItemData& data) { return "Icon/ItemIcon/" + data.iconPath; }

// Quality 3 gives "UI/Res/ItemLevel3.png". Quality 0 has no picture, and callers pass the empty
// path on as it is.
std::string qualityPath(int quality)
{
    return quality == 0 ? std::string() : checkedFormat("UI/Res/ItemLevel%d.png", quality);
}

UI* element(int w, int h, int type, const std::string& name)
{
    UI* ui = UI::node();
    ui->setType(type);
    ui->setName(name);
    ui->setAlign(UIAlignFlagsFromCode(4));
    ui->setSize(w, h);
    ui->setContentSize(eng::Size(float(w), float(h)));
    return ui;
}

void loadPictures()
{
    ImageCenter& images = ImageCenter::instance();
    images.LoadResourceHolding("UI/Res/ui_common.bui", "btn_blue");
    images.LoadResourceHolding("UI/Res/ui_hud.bui", "hud_frame");
    images.LoadResourceHolding("UI/Res/ui_items.bui", "bag_cell");
    images.LoadResourceHolding("UI/Res/ui_quest.bui", "Npc_ChooseButton");
    images.LoadResourceHolding("UI/Res/ui_shops.bui", "shop_cell");
    images.LoadResourceHolding("UI/Res/ui_social.bui", "social_frame");
    images.LoadResourceHolding("UI/Res/ui_mail.bui", "mail_frame");
}

long long now()
{
    // Expiry times are compared with this clock, so a device clock that is off affects the
    // remaining time only while there is no scene.
    if (GameScene* scene = GameScene::GetScene())
        return static_cast<long long>(scene->getServerTimeStamp());
    return static_cast<long long>(std::time(nullptr));
}

}  // namespace mailui
