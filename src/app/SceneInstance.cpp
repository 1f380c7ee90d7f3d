/*
 * Draws one module's effects in separate layers by walking the same container for each layer and
 * passing over effects whose location differs. Initialize and UnInitialize, registered as core
 * steps, create and delete the module, so a null pointer means there is nothing to update or draw.
 * Positions are worked out again from each effect's origin on every pass, so nothing adds up
 * between frames.
 */
#include "app/SceneInstance.h"

#include "app/CoreSteps.h"
#include "game/sfx/ISFX.h"
#include "game/sfx/SFXModule.h"

SceneInstance::SceneInstance() = default;

SceneInstance::~SceneInstance() { UnInitialize(); }

void SceneInstance::Initialize()
{
    if (m_pSFXModule)
        return;
    m_pSFXModule = new SFXModule();
    m_pSFXModule->Initialize(-1);
}

void SceneInstance::UnInitialize()
{
    delete m_pSFXModule;
    m_pSFXModule = nullptr;
}

void SceneInstance::Update(float dt)
{
    if (m_pSFXModule)
        m_pSFXModule->Update(dt);
}

void SceneInstance::place(ISFX* sfx) const
{
    // An effect that follows the camera keeps its origin as its position; the others are shifted
    // by the camera position, so origin (10, 0) with camera (100, 50) gives (110, 50).
    if (sfx->GetFollowCamera())
        sfx->SetPosition(sfx->GetOriginPosition());
    else
        sfx->SetPosition(m_cameraPosition + sfx->GetOriginPosition());
}

void SceneInstance::renderLayer(int location)
{
    if (!m_pSFXModule)
        return;
    for (ISFX* sfx : m_pSFXModule->GetSFXContainer()) {
        if (sfx->GetSFXLocation() != location)
            continue;
        place(sfx);
        sfx->draw();
    }
}

void SceneInstance::RenderFrontUI() { renderLayer(eSFXLocation_SceneFrontUI); }

void SceneInstance::RenderFrontMap() { renderLayer(eSFXLocation_SceneFrontMap); }

void SceneInstance::PushSFXToGroundNode(eng::Node* groundNode)
{
    if (!m_pSFXModule || !groundNode)
        return;
    for (ISFX* sfx : m_pSFXModule->GetSFXContainer()) {
        if (sfx->GetSFXLocation() != eSFXLocation_Ground)
            continue;
        sfx->SetPosition(sfx->GetOriginPosition());
        // A node can have only one parent, so an effect still attached is only repositioned.
        if (!sfx->getParent())
            groundNode->addChild(sfx);
    }
}

namespace {

const core::Steps coreSteps{
    core::step(core::Phase::Entering, "SceneInstance::Initialize", [] { SceneInstance::instance().Initialize(); }),
    core::step(core::Phase::Leaving, "SceneInstance::UnInitialize", [] { SceneInstance::instance().UnInitialize(); }),
};

}  // namespace
