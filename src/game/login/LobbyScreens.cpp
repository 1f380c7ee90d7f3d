#include "game/login/LobbyScreens.h"

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/UI.h"
#include "UI/UIMarkup.h"
#include "engine/Director.h"

namespace lobbyscreens {

namespace {

// Atlas and a picture it holds, to tell whether it is loaded.
struct Atlas {
    const char* path;
    const char* probe;
};
constexpr Atlas kAtlases[] = {
    {"UI/Res/ui_common.bui", "btn_blue"},
    // The shared widgets: the waiting indicator, the keypad, tips and sliders.
    {"UI/Res/ui_widgets.bui", "wait_back"},
    {"UI/Res/ui_lobby.bui", "LoginPlayerSelect"},
};

}  // namespace

void loadPictures()
{
    for (const Atlas& atlas : kAtlases)
        ImageCenter::instance().LoadResourceHolding(atlas.path, atlas.probe);
}

void centre(UI* window)
{
    if (!window)
        return;
    const eng::Size screen = eng::Director::getInstance()->getWinSize();
    window->setPosition(float(int(screen.width / 2)), float(int(screen.height / 2)));
}

std::string escapeMarkup(const std::string& name) { return MarkupEscape(name); }

}  // namespace lobbyscreens
