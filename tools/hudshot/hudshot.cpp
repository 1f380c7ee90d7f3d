// hudshot: starts the game as the desktop host does (off-screen GL view, the
// renderer's initialisation, a few frames), then plays what the game server
// sends on entering the world: the hero's base record (which enters the
// in-game state and builds the HUD), the map, a monster in view, the hero's
// skills and the shortcut table. The monster becomes the target, a tap on a
// skill slot casts at it and the answer starts the cool-down; the frame is
// kept as a PNG. Then the hero's portrait is touched
// and the frame with the menu open is kept as the second PNG. With a third
// name, the server's settings arrive, the menu closes and the settings
// window opens: that frame is the third PNG.
//
//   hudshot --resources DIR --sdcard DIR WORLD.png MENU.png [SETTINGS.png]
#include <cstdio>
#include <filesystem>
#include <string>

#include "UI/TouchGuard.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/TouchDispatcher.h"
#include "game/actor/CHero.h"
#include "gameui/main/CGameMainUI.h"
#include "gameui/main/Target.h"
#include "gameui/setting/CSystemSetUI.h"
#include "gameui/shortcut/CShortPage.h"
#include "host/EngineDriver.h"
#include "host/HostJava.h"
#include "protocol/pk_player_combat.h"
#include "protocol/pk_player_hud.h"
#include "tools/worldplay/ShotFrames.h"
#include "tools/worldplay/WorldPlay.h"

namespace fs = std::filesystem;

namespace {

int usage()
{
    std::fprintf(stderr, "usage: hudshot --resources DIR --sdcard DIR WORLD.png MENU.png [SETTINGS.png]\n");
    return 2;
}

using shotframes::frames;
using shotframes::frameUntil;
using shotframes::settle;

// A touch on the point of the design area (y up), as the Java part reports it, once one
// would not be ignored as too soon after the last (the guard is of the wall clock).
void tap(host::EngineDriver& engine, const eng::Point& at)
{
    while (uitouch::touchStartGuarded())
        engine.frame();
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const eng::Size frame = eng::Director::getInstance()->getOpenGLView()->getFrameSize();
    const int ids[1] = {0};
    const float xs[1] = {at.x * frame.width / win.width};
    const float ys[1] = {(win.height - at.y) * frame.height / win.height};
    eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
    touches->touchesBegan(1, ids, xs, ys);
    touches->touchesEnded(1, ids, xs, ys);
}

// Writes the frame as a PNG; false (said on stderr) when it cannot.
bool keep(host::EngineDriver& engine, const std::string& file)
{
    if (!engine.saveScreenshot(file)) {
        std::fprintf(stderr, "hudshot: cannot write %s\n", file.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string resources, sdcard, world, menu, settings;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--resources" && i + 1 < argc)
            resources = argv[++i];
        else if (a == "--sdcard" && i + 1 < argc)
            sdcard = argv[++i];
        else if (!a.empty() && a[0] != '-' && world.empty())
            world = a;
        else if (!a.empty() && a[0] != '-' && menu.empty())
            menu = a;
        else if (!a.empty() && a[0] != '-' && settings.empty())
            settings = a;
        else
            return usage();
    }
    if (resources.empty() || sdcard.empty() || world.empty() || menu.empty())
        return usage();
    std::error_code ec;
    fs::create_directories(host::EngineDriver::writableFolder(sdcard), ec);

    host::HostJava java(host::HostJavaSettings{0, "02:00:00:00:00:01", sdcard + "/dump", "hudshot", "", "", "", ""});
    java.install();
    host::EngineDriver engine;
    if (!engine.start(1280, 720, sdcard, resources)) {
        std::fprintf(stderr, "hudshot: the game did not start\n");
        return 1;
    }
    frames(engine, 5);
    worldplay::loadStartupResources();
    worldplay::HeroRecord record;
    record.exp = 2000;
    CHero* hero = worldplay::enterAsHero(record);
    if (!hero || !UIManager::Instance()->findUI("PlayerHead.ui")) {
        std::fprintf(stderr, "hudshot: the world or its HUD did not load from %s\n", resources.c_str());
        return 1;
    }
    worldplay::changeMap(1, 560, 400);
    worldplay::showMonster(3001, 1, 660, 400, 60);
    worldplay::fillSkillBar(hero, {101, 111, 121});
    worldplay::target(3001);
    // As the quest manager does when the quest lists arrive.
    CGameMainUI::instance()->UpdateTaskShortCut();

    // The loads arrive and the short buttons slide in; then the second slot is
    // tapped: the hero casts at the monster, and the game server's answer to
    // the skill request starts the cool-down.
    frames(engine, 120);
    UI* slot = CShortPage::instance()->getCell(1);
    if (!slot) {
        std::fprintf(stderr, "hudshot: no skill bar\n");
        return 1;
    }
    const eng::Point slotAt = slot->getRealPos();
    tap(engine, eng::Point(slotAt.x + float(slot->getWidth()) / 2.f, slotAt.y + float(slot->getHeight()) / 2.f));
    frames(engine, 30);
    pk::GS2U_UseSkillToObject use{};
    use.attackerId = hero->getActorID();
    use.skillId = 111;
    use.targetIds = {3001};
    use.cooldownMs = 6000;
    pk::OnGS2U_UseSkillToObject(&use);
    frames(engine, 60);
    if (!keep(engine, world))
        return 1;
    std::fprintf(stderr, "hudshot: %s (cool-down at %.0f %%)\n", world.c_str(),
                 CShortPage::instance()->getMaskPercent(1));

    UI* portrait = UIManager::Instance()->findUsingUI("PlayerHead.ui", "HeroIcon");
    if (!portrait) {
        std::fprintf(stderr, "hudshot: no hero portrait\n");
        return 1;
    }
    const eng::Point at = portrait->getRealPos();
    tap(engine, eng::Point(at.x + float(portrait->getWidth()) / 2.f, at.y + float(portrait->getHeight()) / 2.f));
    if (!frameUntil(engine, [] { return CGameMainUI::instance()->getMainMenuIsShow(); }) ||
        !settle(engine, "MenuUI1.ui", "Role")) {
        std::fprintf(stderr, "hudshot: the portrait did not open the menu\n");
        return 1;
    }
    if (!keep(engine, menu))
        return 1;
    std::fprintf(stderr, "hudshot: %s\n", menu.c_str());
    if (settings.empty())
        return 0;

    // The account's settings as the server sends them on entering the world.
    pk::GSWithU_GameSetMenu_3 stored{};
    stored.function0 = 1;
    stored.function2 = 1;
    stored.function6 = 1;
    stored.musicVolume = 60;
    stored.soundVolume = 80;
    stored.shield3 = 1;
    stored.shield7 = 40;
    stored.function3 = 1;
    pk::OnGSWithU_GameSetMenu_3(&stored);
    CGameMainUI::instance()->mainMenuShow(false);
    CSystemSetUI::instance()->show(true);
    if (!settle(engine, CSystemSetUI::kWindow, "BtnQuit")) {
        std::fprintf(stderr, "hudshot: the settings window did not open\n");
        return 1;
    }
    if (!keep(engine, settings))
        return 1;
    std::fprintf(stderr, "hudshot: %s\n", settings.c_str());
    return 0;
}
