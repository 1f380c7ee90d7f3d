/*
 * Drives the program frame by frame and defers disruptive requests: a scene change or end() only
 * records a wish, which mainLoop(float) carries out at a fixed point. A scheduled callback can
 * therefore replace the scene it belongs to. Each scene held as next or running carries one
 * reference, which moves along when the next scene becomes the running one. The view and render
 * back end are borrowed, and the projection is applied again when either is set.
 */
#include "engine/Director.h"

#include <cmath>

#include "engine/ActionManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/Console.h"
#include "engine/GLView.h"
#include "engine/KeypadDispatcher.h"
#include "engine/LazyInstance.h"
#include "engine/ResourceLoader.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/TouchDispatcher.h"

namespace eng {

namespace {
// Never destroyed: nodes and delegates may still go away during exit.
using TheDirector = DroppableInstance<Director>;
}  // namespace

Director* Director::getInstance() { return TheDirector::get(); }

Director* Director::getInstanceIfCreated() { return TheDirector::ifCreated(); }

Director::Director()
    : m_scheduler(new Scheduler()), m_actionManager(new ActionManager()), m_touchDispatcher(new TouchDispatcher()),
      m_keypadDispatcher(new KeypadDispatcher())
{
    // Actions advance through the scheduler, so pausing the director stops them too.
    m_scheduler->scheduleUpdateForTarget(m_actionManager, Scheduler::kPrioritySystem, false);
    m_lastFrame = std::chrono::steady_clock::now();
}

// ---- scenes ----------------------------------------------------------------------

void Director::runWithScene(Scene* scene)
{
    if (!scene || scene == m_nextScene)
        return;
    // Ignored only while nothing is pending. Otherwise asking for the running scene replaces the
    // pending one, and the scene exits and enters again; the extra retain keeps it alive through
    // that exit.
    if (scene == m_runningScene && !m_nextScene)
        return;
    scene->retain();
    if (m_nextScene)
        m_nextScene->release();
    m_nextScene = scene;
}

void Director::replaceScene(Scene* scene) { runWithScene(scene); }

void Director::exitRunningScene()
{
    if (Scene* old = m_runningScene) {
        // Cleared before the callbacks, so code run by onExit() sees no running scene and a nested
        // call does nothing.
        m_runningScene = nullptr;
        old->onExit();
        old->cleanup();
        old->release();
    }
}

void Director::setNextScene()
{
    Scene* next = m_nextScene;
    // Cleared before any callback runs, so a scene requested from onExit() or onEnter() stays
    // pending for the next frame.
    m_nextScene = nullptr;
    exitRunningScene();
    m_runningScene = next;
    if (next) {
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
}

void Director::pause() { m_paused = true; }

void Director::resume()
{
    // Without this check, a stray resume() would zero the next delta of a game that was not
    // paused.
    if (!m_paused)
        return;
    m_paused = false;
    m_nextDeltaTimeZero = true;
}

void Director::end() { m_purgePending = true; }

void Director::releaseScenes()
{
    if (m_nextScene) {
        m_nextScene->release();
        m_nextScene = nullptr;
    }
    exitRunningScene();
    m_scheduler->unscheduleAll();
    m_actionManager->removeAllActions();
    m_touchDispatcher->removeAllDelegates();
    m_keypadDispatcher->removeAllDelegates();
    // Comes last, because the steps above may autorelease objects.
    AutoreleasePool::getInstance()->clear();
}

void Director::purge()
{
    m_purgePending = false;
    releaseScenes();
    if (m_view)
        m_view->end();
    m_ended = true;
}

void Director::reset()
{
    // Runs while the view and back end are still set, so exiting scenes can reach them.
    releaseScenes();
    m_scheduler->setTimeScale(1.f);
    m_touchDispatcher->setDispatchEvents(true);
    m_touchDispatcher->setGLView(nullptr);
    m_view = nullptr;
    m_renderBackend = nullptr;
    m_projection = Projection::ThreeD;
    m_paused = m_ended = m_purgePending = false;
    m_nextDeltaTimeZero = true;
    m_displayStats = false;
    m_animationInterval = 1.0 / 60.0;
    m_deltaTime = 0.f;
    m_totalFrames = 0;
    m_frameRate = m_statsTime = 0.f;
    m_statsFrames = 0;
    m_memoryWarning = nullptr;
    m_isLoading = nullptr;
    m_labelDraw = nullptr;
}

// ---- frame -----------------------------------------------------------------------

void Director::mainLoop()
{
    const auto now = std::chrono::steady_clock::now();
    float dt = std::chrono::duration<float>(now - m_lastFrame).count();
    if (m_nextDeltaTimeZero)
        dt = 0.f;
    mainLoop(dt);
}

void Director::mainLoop(float dt)
{
    // Updated here for both overloads, so a clocked frame after a fixed-step one measures only the
    // time since that frame.
    m_lastFrame = std::chrono::steady_clock::now();
    if (m_purgePending) {
        purge();
        return;
    }
    if (m_ended)
        return;
    // A NaN would otherwise stick in m_statsTime, whose test against 1 would then fail from that
    // frame on.
    if (!std::isfinite(dt) || dt < 0.f)
        dt = 0.f;
    m_nextDeltaTimeZero = false;
    m_deltaTime = dt;

    // Asks for an existing loader only, so that a frame does not create one.
    if (ResourceLoader* loader = ResourceLoader::getInstanceIfCreated())
        loader->deliverCompletions();
    if (!m_paused)
        m_scheduler->update(dt);
    // Placed after the tick, so a scene requested by a scheduled callback is entered and drawn in
    // this same frame.
    if (m_nextScene)
        setNextScene();

    if (m_renderBackend)
        m_renderBackend->beginFrame();
    if (m_runningScene)
        m_runningScene->visit();
    if (m_renderBackend)
        m_renderBackend->endFrame();
    if (m_view)
        m_view->swapBuffers();

    ++m_totalFrames;
    ++m_statsFrames;
    m_statsTime += dt;
    // Divides by the time actually summed, not by one second: four frames of 0.3 s reach 1.2 s and
    // give about 3.33.
    if (m_statsTime >= 1.f) {
        m_frameRate = static_cast<float>(m_statsFrames) / m_statsTime;
        m_statsFrames = 0;
        m_statsTime = 0.f;
    }
    AutoreleasePool::getInstance()->clear();
}

void Director::setAnimationInterval(double seconds)
{
    // Written as a negated comparison so that NaN is refused as well.
    if (!(seconds > 0.0) || !std::isfinite(seconds)) {
        Console::log("Director::setAnimationInterval: invalid interval %g", seconds);
        return;
    }
    m_animationInterval = seconds;
}

// ---- view and projection ----------------------------------------------------------

void Director::setOpenGLView(GLView* view)
{
    m_view = view;
    m_touchDispatcher->setGLView(view);
    if (m_renderBackend)
        m_renderBackend->applyProjection(m_projection);
}

void Director::setProjection(Projection projection)
{
    m_projection = projection;
    if (m_renderBackend)
        m_renderBackend->applyProjection(projection);
}

Size Director::getWinSize() const { return m_view ? m_view->getDesignResolutionSize() : Size(); }

Size Director::getVisibleSize() const { return m_view ? m_view->getVisibleSize() : Size(); }

Point Director::getVisibleOrigin() const { return m_view ? m_view->getVisibleOrigin() : Point(); }

void Director::setGLDefaultValues()
{
    if (m_renderBackend)
        m_renderBackend->setGLDefaultValues();
}

void Director::setRenderBackend(RenderBackend* backend)
{
    m_renderBackend = backend;
    // A new back end gets the stored projection at once, so setProjection() may be called before a
    // back end exists.
    if (backend)
        backend->applyProjection(m_projection);
}

// ---- hooks -----------------------------------------------------------------------------

void Director::didReceiveMemoryWarning()
{
    if (m_memoryWarning)
        m_memoryWarning();
}

bool Director::isLoading() const { return m_isLoading ? m_isLoading() : false; }

void Director::notifyLabelDraw()
{
    if (m_labelDraw)
        m_labelDraw();
}

}  // namespace eng
