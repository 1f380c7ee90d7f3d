#include "game/map/Map.h"

#include "common/SceneInstance.h"

Map::Map()
{
    m_groundNode = new eng::Node();
    m_groundNode->init();
    addChild(m_groundNode, -1);
    m_groundNode->release();
}

Map::~Map() = default;

bool Map::ccTouchBegan(eng::Touch*, eng::Event*)
{
    // TODO: filled in with the world map: remember where the press started.
    m_holdTime = 0.f;
    m_dashHoldTime = 0.f;
    return true;
}

bool Map::ccTouchMoved(eng::Touch*, eng::Event*)
{
    // TODO: filled in with the world map: follow the press.
    return m_holdTime >= 0.f;
}

bool Map::ccTouchEnd(eng::Touch*, eng::Event*, bool)
{
    // TODO: filled in with the world map: a swipe dashes, a tap picks an actor or walks the hero there.
    return false;
}

void Map::restHoldTime()
{
    m_holdTime = -1.f;
    m_dashHoldTime = -1.f;
}

const MapSettingData* Map::getMapSettingData() const
{
    // TODO: filled in with the world map: the setting record of the map shown.
    return nullptr;
}

void Map::update(float dt)
{
    // TODO: filled in with the world map: stream the tiles around the camera.
    if (m_holdTime >= 0.f)
        m_holdTime += dt;
    if (m_dashHoldTime >= 0.f)
        m_dashHoldTime += dt;
    UpdateCamera(dt);
}

void Map::UpdateCamera(float)
{
    // TODO: filled in with the world map: follow the hero.
    SceneInstance::instance().SetCameraPosition(m_camera.getPosition());
}

void Map::unInitialize()
{
    // TODO: filled in with the world map: drop the tiles and the minimap picture.
    restHoldTime();
}

void Map::visit()
{
    if (!isVisible())
        return;
    SceneInstance::instance().PushSFXToGroundNode(m_groundNode);
    eng::Node::visit();
    m_groundNode->removeAllChildrenWithCleanup(false);
    SceneInstance::instance().RenderFrontMap();
}
