/*
 * Plays firework animations on one shared layer. fire() builds a timed animation effect and hands
 * it to the effect module, the frame step advances that module, and draw() renders its back and
 * front passes around the layer's own drawing. The frame step goes through instance(), so the
 * layer comes into being on the first frame even if nothing was fired.
 */
#include "game/sfx/CFirework.h"

#include "app/CoreSteps.h"
#include "app/RootScene.h"
#include "engine/Director.h"
#include "engine/LazyInstance.h"
#include "game/sfx/ISFX.h"
#include "game/sfx/SFXModule.h"
#include "game/sprite/Animation.h"

CFirework* CFirework::instance()
{
    // Kept until the process ends (one reference of its own).
    return eng::leakedInstance<CFirework>([](CFirework& layer) {
        layer.init();
        layer.attach();
    });
}

CFirework::CFirework() : m_fireworkEffects(new SFXModule())
{
    m_fireworkEffects->Initialize(0);
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    setPosition(window.width / 2.f, window.height / 2.f);
}

CFirework::~CFirework() { delete m_fireworkEffects; }

void CFirework::attach()
{
    if (getParent())
        return;
    if (eng::Node* root = RootScene::GetScene() ? RootScene::GetUI() : nullptr)
        root->addChild(this, 1000);
}

void CFirework::fire(int type)
{
    // The UI root may have been absent when the layer was made, so each call tries again.
    attach();
    if (type < 1 || type > 8)
        return;
    AnimSFX* sfx = AnimSFX::create();
    sfx->Initialize();
    Animation* animation = sfx->GetAnimation();
    // Types count from 1 but sprites and animations from 0: type 8 loads sprite 7 and plays its
    // animation 7.
    animation->LoadASprite(type - 1, 20, 0, 1, false, false);
    animation->setAnim(type - 1, 0, -1, 0);
    animation->setScale(2.f);
    sfx->SetSFXLocation(eSFXLocation_Front);
    sfx->SetLifeStyle(eLifeStyle_Timed);
    sfx->SetLifeTime(animation->getAnimTime(type - 1));
    m_fireworkEffects->AddSFX(sfx);
}

void CFirework::update(float dt) { m_fireworkEffects->Update(dt); }

void CFirework::draw()
{
    m_fireworkEffects->RenderBack();
    UI::draw();
    m_fireworkEffects->RenderFront();
}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Frame, "CFirework::update", [](float dt) { CFirework::instance()->update(dt); }),
};

}  // namespace
