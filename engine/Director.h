#pragma once
// The director: owns the scheduler, action manager and input dispatchers,
// holds the running scene and runs one frame per mainLoop() call:
//   1. resource-loader completions are delivered;
//   2. unless paused, the scheduler ticks with the frame's delta time;
//   3. a scene set by runWithScene/replaceScene becomes the running scene
//      (the old one exits and is cleaned up; the new one enters);
//   4. the running scene is visited (drawn through the render back end, if any)
//      and the view presents the frame;
//   5. the autorelease pool is cleared.
// Main thread only.

#include <chrono>
#include <functional>

#include "engine/Geometry.h"
#include "engine/LazyInstance.h"
#include "engine/RenderBackend.h"

namespace eng {

class ActionManager;
class GLView;
class KeypadDispatcher;
class Scene;
class Scheduler;
class TouchDispatcher;

class Director {
public:
    static Director* getInstance();
    // Null until getInstance() was first called (for destructors at exit).
    static Director* getInstanceIfCreated();

    // ---- scenes ------------------------------------------------------------------
    Scene* getRunningScene() const { return m_runningScene; }
    // The scene that becomes the running scene in the next frame, or null.
    Scene* getNextScene() const { return m_nextScene; }
    // Both retain the scene; it starts running in the next frame step.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);

    // Stops the scheduler's ticks (frames are still drawn); resume() restarts them
    // with a zero delta for the first frame.
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }

    // Ends the director at the next frame step: the running scene exits and is
    // released, every scheduled callback and action is dropped.
    void end();
    bool isEnded() const { return m_ended; }

    // ---- frame -------------------------------------------------------------------
    // One frame with the time since the previous call (0 for the first frame).
    void mainLoop();
    // One frame with the given delta time in seconds (hosts with a fixed step, tests).
    void mainLoop(float dt);
    double getAnimationInterval() const { return m_animationInterval; }
    // Seconds between frames that the host aims for; non-positive values are refused.
    void setAnimationInterval(double seconds);
    unsigned long getTotalFrames() const { return m_totalFrames; }
    float getDeltaTime() const { return m_deltaTime; }

    bool isDisplayStats() const { return m_displayStats; }
    void setDisplayStats(bool on) { m_displayStats = on; }
    // Frames per second over the last second of frames (0 before that).
    float getFrameRate() const { return m_frameRate; }

    // ---- view and projection ---------------------------------------------------
    GLView* getOpenGLView() const { return m_view; }
    // Does not take ownership; also converts touches through it.
    void setOpenGLView(GLView* view);
    Projection getProjection() const { return m_projection; }
    void setProjection(Projection projection);
    // Design resolution size, or (0, 0) without a view.
    Size getWinSize() const;
    Size getVisibleSize() const;
    Point getVisibleOrigin() const;
    // Restores the renderer's default GL state (after a lost context).
    void setGLDefaultValues();

    RenderBackend* getRenderBackend() const { return m_renderBackend; }
    // Does not take ownership; null draws nothing.
    void setRenderBackend(RenderBackend* backend);

    // ---- services ----------------------------------------------------------------
    Scheduler* getScheduler() const { return m_scheduler; }
    ActionManager* getActionManager() const { return m_actionManager; }
    TouchDispatcher* getTouchDispatcher() const { return m_touchDispatcher; }
    KeypadDispatcher* getKeypadDispatcher() const { return m_keypadDispatcher; }

    // ---- hooks of the program ----------------------------------------------------
    // Called by the platform when the system runs short of memory.
    void setMemoryWarningCallback(std::function<void()> callback) { m_memoryWarning = std::move(callback); }
    void didReceiveMemoryWarning();
    // Whether the program is loading (false without a query).
    void setIsLoadingQuery(std::function<bool()> query) { m_isLoading = std::move(query); }
    bool isLoading() const;
    // Called by bitmap-font labels before they draw.
    void setLabelDrawCallback(std::function<void()> callback) { m_labelDraw = std::move(callback); }
    void notifyLabelDraw();

    // Drops the scenes, scheduled callbacks, actions, delegates and hooks and
    // clears the pool: a fresh director (host restart, tests).
    void reset();

private:
    Director();
    friend class LazyInstance<Director>;
    void setNextScene();
    // The running scene exits, is cleaned up and released.
    void exitRunningScene();
    void purge();
    // Drops both scenes, every callback, action and delegate, and clears the pool.
    void releaseScenes();

    Scheduler* m_scheduler;
    ActionManager* m_actionManager;
    TouchDispatcher* m_touchDispatcher;
    KeypadDispatcher* m_keypadDispatcher;

    Scene* m_runningScene = nullptr;
    Scene* m_nextScene = nullptr;
    GLView* m_view = nullptr;
    RenderBackend* m_renderBackend = nullptr;
    Projection m_projection = Projection::ThreeD;

    bool m_paused = false;
    bool m_ended = false;
    bool m_purgePending = false;
    bool m_nextDeltaTimeZero = true;
    bool m_displayStats = false;
    double m_animationInterval = 1.0 / 60.0;
    float m_deltaTime = 0.f;
    unsigned long m_totalFrames = 0;
    float m_frameRate = 0.f;
    float m_statsTime = 0.f;
    unsigned m_statsFrames = 0;
    std::chrono::steady_clock::time_point m_lastFrame;

    std::function<void()> m_memoryWarning;
    std::function<bool()> m_isLoading;
    std::function<void()> m_labelDraw;
};

}  // namespace eng
