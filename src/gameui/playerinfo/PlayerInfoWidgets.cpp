/*
 * Free functions that load layouts and pictures, fill named children, ask for a profile, dress a
 * hero model and start screen particles. They keep no state of their own and work on the elements
 * or animations passed in, or on shared singletons. A missing parent or a failed layout ends a
 * call early with null, so whoever loads a page or window must test the result. Body with weapon
 * and wing are separate layers of one animation, so either can be redressed without the other.
 */
#include "gameui/playerinfo/PlayerInfoWidgets.h"

#include <cstdio>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/CWaitingUI.h"
#include "UI/PanelWindow.h"
#include "app/SceneInstance.h"
#include "common/tables/CText.h"
#include "engine/MessageBox.h"
#include "game/sfx/ParticleSFX.h"
#include "game/sfx/SFXModule.h"
#include "game/sprite/Animation.h"
#include "game/sprite/QVUIAnimation.h"
#include "protocol/pk_player_playerinfo.h"

namespace playerinfo {

void loadPictures()
{
    ImageCenter& images = ImageCenter::instance();
    images.LoadResourceHolding("UI/Res/ui_common.bui", "btn_blue");
    images.LoadResourceHolding("UI/Res/ui_hud.bui", "hud_frame");
    images.LoadResourceHolding("UI/Res/ui_playerinfo.bui", "pi_panel");
    images.LoadResourceHolding("Head/PlayerHead/heads.bui", "p1");
    images.LoadResourceHolding("Icon/PlayerIcon/player_icons.bui", "ph3");
    images.LoadResourceHolding("Icon/EquipmentIcon/equip_icons.bui", "eq1");
    // The pets' heads of the view of another player.
    images.LoadResourceHolding("Icon/PetIcon/pet_icons.bui", "peh1");
}

void assertBox(const char* function, int line)
{
    char message[512];
    std::snprintf(message, sizeof message, "%s function:%s line:%d", "gameui/playerinfo", function, line);
    eng::MessageBox::show(message, "Assert error");
}

eng::Rect screenRect(UI* ui)
{
    if (!ui)
        return eng::Rect();
    return eng::Rect(ui->getRealPos(), eng::Size(float(ui->getWidth()), float(ui->getHeight())));
}

void setSub(UI* parent, const char* name, const std::string& text)
{
    if (parent)
        parent->SetSubValue(name, text);
}

void setSubNumber(UI* parent, const char* name, int number) { setSub(parent, name, std::to_string(number)); }

UI* loadPage(UI* area, const char* layout)
{
    if (!area)
        return nullptr;
    UI* page = area->loadChild(layout);
    if (!page)
        return nullptr;
    // The halves are whole-number divisions before the cast, so an area 401 wide puts the page at
    // x 200, not 200.5.
    page->setPosition(float(area->getWidth() / 2), float(area->getHeight() / 2));
    page->setVisible(false);
    return page;
}

UI* loadProfileWindow(const char* layout, bool exclusive)
{
    UI* root = loadPanelWindow(layout, {.exclusive = exclusive, .monopolize = false});
    if (root)
        loadPictures();
    return root;
}

void askProfile(long long playerId)
{
    pk::U2GS_lookSpecialData ask{};
    ask.playerId = playerId;
    ask.what = 1;
    ask.Send();
    // Only opened here, after the request has gone out; closing it is left to other code.
    CWaitingUI::instance()->Open();
}

QVUIAnimation* modelView(const char* name)
{
    QVUIAnimation* view = hud::animation(name, 0, 0);
    view->setAlign(0);
    return view;
}

void dressBody(Animation* animation, const Dress& d, bool clearGlow)
{
    if (!animation)
        return;
    // A fashion body replaces the camp's look completely: the early return keeps the camp's body
    // and weapon from being loaded over it.
    if (d.fashionBody > 0) {
        animation->LoadASprite(0, 1, d.sex, d.fashionBody, true, false);
        animation->LoadASprite(0, 12, -1, -1, false, true);
        if (clearGlow)
            animation->LoadASprite(0, 7, -1, -1, false, true);
        return;
    }
    animation->LoadASprite(d.camp, 1, d.sex, d.body, true, false);
    animation->LoadASprite(d.camp, 12, d.sex, d.weapon, true, false);
}

void dressWing(Animation* animation, int wingModel, int sex)
{
    if (!animation)
        return;
    // The else branch matters when an animation is dressed again: without the null sprite on layer
    // 14 the previous wing would stay on.
    if (wingModel > 0)
        animation->LoadASprite(wingModel, 14, sex, 0, true, false);
    else
        animation->AddASprite(nullptr, 14);
}

void screenParticles(const char* file, int x, int y)
{
    SFXModule* effects = SceneInstance::instance().getSFXModule();
    if (!effects)
        return;
    ParticleSFX* sfx = ParticleSFX::create(file);
    // An effect without a particle system is never handed to the scene, so it has to be released
    // here.
    if (!sfx->getParticleSystem()) {
        sfx->release();
        return;
    }
    sfx->SetSFXLocation(eSFXLocation_SceneFrontUI);
    sfx->SetParticleSystemPosition(x, y);
    effects->AddSFX(sfx);
}
}  // namespace playerinfo
