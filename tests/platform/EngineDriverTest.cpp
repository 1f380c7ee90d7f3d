// The host's stand-in for the Java renderer: surface, frames, back key, end.

#include "host/EngineDriver.h"

#include "common/LogTestSupport.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/KeypadDelegate.h"
#include "engine/KeypadDispatcher.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

namespace {

using testsupport::freshDir;

// Drives host::EngineDriver through a surface start, a few frames and back-key presses, and reads
// the effects from the shared Director and GLView. The Director outlives the driver, so a test can
// check after the driver's scope ends that scene and view are gone, and the fixture resets it
// after each test. BackCounter is a keypad delegate that counts the presses the dispatcher hands
// it.
struct BackCounter : eng::KeypadDelegate {
    int backs = 0;
    void keyBackClicked() override { ++backs; }
};

class EngineDriverTest : public ::testing::Test {
protected:
    // The driver is a local of the test body, so it is already destroyed when the Director is
    // reset here.
    void TearDown() override { eng::Director::getInstance()->reset(); }
};

TEST_F(EngineDriverTest, RunsFramesOfARunningSceneOnTheSurfaceSize)
{
    eng::Director* director = eng::Director::getInstance();
    {
        host::EngineDriver engine;
        ASSERT_TRUE(engine.start(1280, 720, freshDir("sdcard"), freshDir("res")));
        ASSERT_NE(eng::GLView::getShared(), nullptr);
        EXPECT_EQ(director->getOpenGLView(), eng::GLView::getShared());
        EXPECT_EQ(eng::GLView::getShared()->getFrameSize().width, 1280.f);
        EXPECT_EQ(eng::GLView::getShared()->getFrameSize().height, 720.f);
        EXPECT_DOUBLE_EQ(engine.animationInterval(), 1.0 / 60.0);

        for (int i = 0; i < 3; ++i)
            engine.frame();
        EXPECT_EQ(engine.framesRun(), 3u);
        ASSERT_NE(director->getRunningScene(), nullptr);
        EXPECT_TRUE(director->getRunningScene()->isRunning());
    }
    // Gone with the driver: the scene has exited and the view is released.
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(eng::GLView::getShared(), nullptr);
    EXPECT_EQ(director->getOpenGLView(), nullptr);
}

TEST_F(EngineDriverTest, BackKeyReachesTheGameOrReportsNobody)
{
    host::EngineDriver engine;
    ASSERT_TRUE(engine.start(800, 480, freshDir("sdcard"), freshDir("res")));
    engine.frame();
    EXPECT_TRUE(engine.backKey()) << "the game's root scene takes it";
    // Emptying the dispatcher drops the root scene's delegate too, so the same call that returned
    // true now finds no taker.
    eng::Director::getInstance()->getKeypadDispatcher()->removeAllDelegates();
    EXPECT_FALSE(engine.backKey()) << "nobody left to take it";

    BackCounter delegate;
    eng::Director::getInstance()->getKeypadDispatcher()->addDelegate(&delegate);
    EXPECT_TRUE(engine.backKey());
    EXPECT_EQ(delegate.backs, 1);
    // The delegate dies before the engine, being declared later, so it must leave the dispatcher
    // while both still exist.
    eng::Director::getInstance()->getKeypadDispatcher()->removeDelegate(&delegate);
}

}  // namespace
