// The scene's own effects: one effect module for the world, whose effects
// lie on three layers drawn at fixed moments of the frame:
//  - front UI (2), over every window: RenderFrontUI at the end of the root
//    scene's visit;
//  - ground (3), under the actors: PushSFXToGroundNode before the map draws;
//  - front map (4), over the map: RenderFrontMap after the map draws.
// The module exists only while the player is in the world; without it every
// operation does nothing.
#pragma once

#include "common/util/Singleton.h"
#include "engine/Geometry.h"

namespace eng {
class Node;
}
class ISFX;
class SFXModule;

class SceneInstance : public Singleton<SceneInstance, Tag_Singleton_Auto> {
public:
    SceneInstance();
    ~SceneInstance();

    // Creates the effect module (entering the world).
    void Initialize();
    // Deletes the effect module (leaving the world).
    void UnInitialize();
    void Update(float dt);

    SFXModule* getSFXModule() const { return m_pSFXModule; }

    // Written by the map's camera update every frame.
    void SetCameraPosition(const eng::Point& position) { m_cameraPosition = position; }
    const eng::Point& GetCameraPosition() const { return m_cameraPosition; }

    void RenderFrontUI();
    void RenderFrontMap();
    // Adds the ground effects to the map's ground node; the map takes them
    // off again after drawing, so this runs every frame.
    void PushSFXToGroundNode(eng::Node* groundNode);

private:
    void renderLayer(int location);
    void place(ISFX* sfx) const;

    SFXModule* m_pSFXModule = nullptr;
    eng::Point m_cameraPosition;
};
