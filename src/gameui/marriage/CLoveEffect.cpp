/*
 * Keeps one looping animation in a private effect module and moves it with the followed player.
 * setLoveMode() picks the animation through setup_anim(), which builds it on the first call, while
 * update() advances the module and copies the player's position each frame.
 */
#include "gameui/marriage/CLoveEffect.h"

#include "game/actor/CPlayer.h"
#include "game/sfx/ISFX.h"
#include "game/sfx/SFXModule.h"
#include "game/sprite/Animation.h"

CLoveEffect::CLoveEffect() : effectModule(new SFXModule()) {}

CLoveEffect::~CLoveEffect()
{
    // The animation was handed to the module in setup_anim(), so its pointer is only cleared here.
    delete effectModule;
    effectModule = nullptr;
    animEffect = nullptr;
}

CLoveEffect* CLoveEffect::create(CPlayer* player)
{
    auto* effect = new CLoveEffect();
    effect->Actor::init();
    effect->autorelease();
    effect->init(player);
    return effect;
}

void CLoveEffect::init(CPlayer* followed)
{
    effectModule->Initialize(0);
    player = followed;
    if (player)
        setPosition(player->getPosition());
}

void CLoveEffect::setLoveMode(int mode)
{
    // loveMode starts at -1, so the first real mode, even 0, gets past this test and builds the
    // animation.
    if (mode == loveMode)
        return;
    loveMode = mode;
    setup_anim();
}

void CLoveEffect::setup_anim()
{
    if (!animEffect) {
        animEffect = AnimSFX::create();
        animEffect->Initialize();
        animEffect->GetAnimation()->LoadASprite(0, kSpriteKind, 0, 1, false, false);
        animEffect->SetSFXLocation(eSFXLocation_Front);
        animEffect->SetLifeStyle(eLifeStyle_Permanent);
        effectModule->AddSFX(animEffect);
        animEffect->SetPosition(0, 0);
    }
    Animation* anim = animEffect->GetAnimation();
    // Mode 2 plays animation 16 at normal size; mode 3 plays animation 24 at 1.5 times the size.
    const bool high = loveMode >= 3;
    anim->setAnim(high ? kHighAnim : kPlainAnim, 0, -1, 0);
    anim->setScale(high ? 1.5f : 1.f);
}

void CLoveEffect::update(float dt)
{
    // Returning before the module update freezes the animation and the position until the shield
    // is lifted.
    if (player && player->isSheild())
        return;
    effectModule->Update(dt);
    if (!player)
        return;
    if (const int flag = static_cast<int>(player->getStateFlag()); flag != lastStateFlag) {
        update_state(flag);
        lastStateFlag = flag;
    }
    if (const int dir = player->getDir(); dir != lastDir) {
        update_dir(dir);
        lastDir = dir;
    }
    setPosition(player->getPosition());
}

void CLoveEffect::draw()
{
    if (player && player->isSheild())
        return;
    effectModule->RenderBack();
    Actor::draw();
    effectModule->RenderFront();
}

void CLoveEffect::update_state(int) { update_dir(lastDir); }

void CLoveEffect::update_dir(int) {}

void CLoveEffect::update_position(float) {}
