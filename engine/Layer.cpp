/*
 * Keeps a layer's registrations with the touch and key dispatchers in step with its settings and
 * with whether it is running. Setters store the value and go to a dispatcher only while the layer
 * runs; onEnter() registers whatever is enabled and onExit() removes it. Mode, priority and
 * swallowing are handed over at registration, so changing one goes through reregister(), which
 * removes the layer and adds it again.
 */
#include "engine/Layer.h"

#include "engine/Director.h"
#include "engine/KeypadDispatcher.h"
#include "engine/TouchDispatcher.h"

namespace eng {

Layer::Layer()
{
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
}

bool Layer::init()
{
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::registerWithTouchDispatcher()
{
    TouchDispatcher* td = Director::getInstance()->getTouchDispatcher();
    if (m_touchMode == TouchMode::AllAtOnce)
        td->addStandardDelegate(this, m_touchPriority);
    else
        td->addTargetedDelegate(this, m_touchPriority, m_swallowsTouches);
}

void Layer::reregister()
{
    // Without a live registration the stored value is enough: the next registration reads it.
    if (!m_touchEnabled || !isRunning())
        return;
    Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    registerWithTouchDispatcher();
}

void Layer::setTouchEnabled(bool enabled)
{
    // Keeps a running layer from being registered twice by a repeated call.
    if (m_touchEnabled == enabled)
        return;
    m_touchEnabled = enabled;
    if (!isRunning())
        return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
}

void Layer::setTouchMode(TouchMode mode)
{
    if (m_touchMode == mode)
        return;
    m_touchMode = mode;
    reregister();
}

void Layer::setTouchPriority(int priority)
{
    if (m_touchPriority == priority)
        return;
    m_touchPriority = priority;
    reregister();
}

void Layer::setSwallowsTouches(bool swallows)
{
    if (m_swallowsTouches == swallows)
        return;
    m_swallowsTouches = swallows;
    reregister();
}

void Layer::setKeypadEnabled(bool enabled)
{
    // As with touches, a repeated call must not add the delegate a second time.
    if (m_keypadEnabled == enabled)
        return;
    m_keypadEnabled = enabled;
    if (!isRunning())
        return;
    KeypadDispatcher* kd = Director::getInstance()->getKeypadDispatcher();
    if (enabled)
        kd->addDelegate(this);
    else
        kd->removeDelegate(this);
}

void Layer::onEnter()
{
    if (m_touchEnabled)
        registerWithTouchDispatcher();
    if (m_keypadEnabled)
        Director::getInstance()->getKeypadDispatcher()->addDelegate(this);
    Node::onEnter();
}

void Layer::onExit()
{
    // The enabled flags stay set, so a layer that enters again is registered again with the same
    // settings.
    Director* d = Director::getInstance();
    if (m_touchEnabled)
        d->getTouchDispatcher()->removeDelegate(this);
    if (m_keypadEnabled)
        d->getKeypadDispatcher()->removeDelegate(this);
    Node::onExit();
}

}  // namespace eng
