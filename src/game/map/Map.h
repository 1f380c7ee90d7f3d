// The world map node: tiles streamed around the camera, the actors' layer
// and the ground node of the scene effects. A child of the root scene.
#pragma once

#include "engine/Node.h"
#include "game/map/CCamera.h"

namespace eng {
class Event;
class Touch;
}
class ActorManager;
struct MapSettingData;

class Map : public eng::Node {
public:
    Map();
    ~Map() override;

    // Press and move on the map; whether the map took the touch. A press
    // starts the hold timers.
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event);
    bool ccTouchMoved(eng::Touch* touch, eng::Event* event);
    // Ends a press: a swipe makes the hero dash, a tap goes to the actors or
    // walks the hero there.
    bool ccTouchEnd(eng::Touch* touch, eng::Event* event, bool walk);

    // Seconds the current press has been held, -1 without a press.
    float getHoldTime() const { return m_holdTime; }
    // Sets both hold timers to -1.
    void restHoldTime();

    CCamera* GetCamera() { return &m_camera; }
    // The current map's setting record, or null.
    const MapSettingData* getMapSettingData() const;
    void setActorManager(ActorManager* actors) { m_actorManager = actors; }
    ActorManager* getActorManager() const { return m_actorManager; }

    // Advances the map (camera, tiles, hold timers) by the frame time.
    void update(float dt) override;
    // Hands the camera position to the scene effects.
    void UpdateCamera(float dt);
    // Removes the tiles and the minimap picture of this stay in the world.
    void unInitialize();

    void visit() override;
    eng::Node* getGroundNode() const { return m_groundNode; }

private:
    CCamera m_camera;
    ActorManager* m_actorManager = nullptr;
    eng::Node* m_groundNode = nullptr;
    float m_holdTime = -1.f;
    float m_dashHoldTime = -1.f;
};
