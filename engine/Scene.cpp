/*
 * Centres a scene's anchor and sizes it to the director's window when init runs.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace eng {

Scene::Scene()
{
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
}

bool Scene::init()
{
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace eng
