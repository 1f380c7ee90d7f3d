/*
 * Drives the shared director one frame at a time and checks the events that scenes and nodes write
 * into a string journal. The fixture resets the director before and after each test, so no running
 * scene carries over. Requests such as runWithScene and end take effect in the following mainLoop
 * call, which is why the tests look at the state on both sides of a frame. Nearly all deltas are
 * passed in by hand, which keeps the results independent of the clock.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/NullGLView.h"
#include "engine/RenderBackend.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

namespace {

using eng::Director;
using eng::Scene;
using enginetest::JournalNode;

class DirectorFrames : public enginetest::DirectorTest {};

// The journal is borrowed through a raw pointer and is still written to in the destructor, so it
// has to outlive the scene. The fixture's journal does, because the tear-down reset runs before
// the fixture's members are destroyed.
class JournalScene : public Scene {
public:
    JournalScene(std::string n, std::vector<std::string>* j) : name(std::move(n)), journal(j) {}
    ~JournalScene() override { journal->push_back(name + ":destroy"); }
    static JournalScene* make(const std::string& n, std::vector<std::string>* j)
    {
        // autorelease hands the creator's reference to the pool, so the returned pointer is
        // borrowed: without another owner, such as the director, the scene dies when the pool
        // drains.
        auto* s = new JournalScene(n, j);
        s->init();
        s->autorelease();
        return s;
    }
    void onEnter() override
    {
        // Written before the base call, while onExit writes after it, so the scene's own entries
        // enclose whatever the base class does to the children.
        journal->push_back(name + ":enter");
        Scene::onEnter();
    }
    void onExit() override
    {
        Scene::onExit();
        journal->push_back(name + ":exit");
    }
    void draw() override { journal->push_back(name + ":draw"); }
    void update(float dt) override
    {
        journal->push_back(name + ":update");
        lastDt = dt;
    }
    std::string name;
    std::vector<std::string>* journal;
    // Starts at a value that no test passes as a delta, so a scene that was never ticked can't be
    // mistaken for one ticked with zero.
    float lastDt = -1.f;
};

TEST_F(DirectorFrames, RunWithSceneStartsItInTheNextFrame)
{
    JournalScene* a = JournalScene::make("a", &journal);
    director()->runWithScene(a);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->getNextScene(), a);
    director()->mainLoop(0.f);
    EXPECT_EQ(director()->getRunningScene(), a);
    // There is no "a:update" because the scene never called scheduleUpdate: entering and drawing
    // don't depend on it.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:enter", "a:draw"}));
    EXPECT_TRUE(a->isRunning());
}

TEST_F(DirectorFrames, ReplaceSceneExitsAndReleasesTheOldOne)
{
    director()->runWithScene(JournalScene::make("a", &journal));
    // This frame also drains the pool, which leaves the director as the sole owner of "a". That is
    // why "a:destroy" can follow "a:exit" at once in the next frame.
    director()->mainLoop(0.f);
    journal.clear();
    JournalScene* b = JournalScene::make("b", &journal);
    director()->replaceScene(b);
    director()->mainLoop(0.f);
    // The order matters: the old scene is gone before the new one enters, so the two are never
    // both running.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:exit", "a:destroy", "b:enter", "b:draw"}));
    EXPECT_EQ(director()->getRunningScene(), b);
}

TEST_F(DirectorFrames, ObjectsCreatedInAFrameDieWhenItsPoolDrainsUnlessKept)
{
    director()->runWithScene(JournalScene::make("s", &journal));
    director()->mainLoop(0.f);
    Scene* scene = director()->getRunningScene();

    // Added and removed in the same frame: dies at the frame's end.
    JournalNode* quick = JournalNode::make("quick", &journal);
    // The tree adds its own reference here and gives it back on removal. The pool still holds the
    // one from make, so the count of destroy entries stays 0 until mainLoop drains the pool.
    scene->addChild(quick);
    scene->removeChild(quick, true);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "quick:destroy"), 0);
    director()->mainLoop(0.f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "quick:destroy"), 1);

    // Part of the tree for a frame: dies at once on removal.
    JournalNode* settled = JournalNode::make("settled", &journal);
    scene->addChild(settled);
    director()->mainLoop(0.f);
    // The frame before took the pool's reference away, so the tree's was the last one and removal
    // destroys the node without waiting for another frame.
    scene->removeChild(settled, true);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "settled:destroy"), 1);
}

TEST_F(DirectorFrames, PauseStopsTicksButStillDrawsAndResumeStartsWithZeroDelta)
{
    JournalScene* s = JournalScene::make("s", &journal);
    director()->runWithScene(s);
    director()->mainLoop(0.f);
    // From here on the scheduler calls update with the frame's delta. The next frame passes 0.5,
    // which lastDt then shows.
    s->scheduleUpdate();
    director()->mainLoop(0.5f);
    EXPECT_FLOAT_EQ(s->lastDt, 0.5f);

    director()->pause();
    journal.clear();
    director()->mainLoop(0.5f);
    EXPECT_EQ(journal, (std::vector<std::string>{"s:draw"}));

    director()->resume();
    director()->mainLoop();  // measured delta: zero right after resume
    // lastDt still held 0.5 from before the pause, so reading 0 proves that update ran again and
    // that the paused time was not counted.
    EXPECT_FLOAT_EQ(s->lastDt, 0.f);
}

TEST_F(DirectorFrames, EndPurgesAtTheNextFrame)
{
    director()->runWithScene(JournalScene::make("s", &journal));
    director()->mainLoop(0.f);
    eng::NullGLView view(100, 100);
    director()->setOpenGLView(&view);
    director()->end();
    // end leaves the scene and the view alone for now, so code that is still running inside the
    // current frame keeps valid objects. The purge waits for the next mainLoop.
    EXPECT_FALSE(director()->isEnded());
    journal.clear();
    director()->mainLoop(0.f);
    EXPECT_TRUE(director()->isEnded());
    // No "s:draw" appears: the frame that purges doesn't draw the scene first.
    EXPECT_EQ(journal, (std::vector<std::string>{"s:exit", "s:destroy"}));
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_FALSE(view.isOpenGLReady());
    director()->mainLoop(0.f);  // nothing more happens
    EXPECT_EQ(journal.size(), 2u);
}

// Transforms are counted rather than listed, so the call list stays the same whatever the depth of
// the tree. depth has to return to 0 when pushes and pops match, and maxDepth keeps the deepest
// nesting reached.
struct RecordingBackend : eng::RenderBackend {
    std::vector<std::string> calls;
    int depth = 0, maxDepth = 0;
    void beginFrame() override { calls.push_back("begin"); }
    void endFrame() override { calls.push_back("end"); }
    void pushTransform(const eng::AffineTransform&) override { maxDepth = std::max(maxDepth, ++depth); }
    void popTransform() override { --depth; }
    void applyProjection(eng::Projection p) override { calls.push_back(p == eng::Projection::TwoD ? "2d" : "3d"); }
    void setGLDefaultValues() override { calls.push_back("defaults"); }
};

TEST_F(DirectorFrames, FrameDrawsThroughTheBackendAndPresentsTheView)
{
    RecordingBackend backend;
    eng::NullGLView view(320, 240);
    director()->setOpenGLView(&view);
    director()->setRenderBackend(&backend);
    director()->setProjection(eng::Projection::TwoD);
    director()->setGLDefaultValues();
    Scene* scene = Scene::create();
    scene->addChild(eng::Node::create());
    scene->getChildren()[0]->addChild(eng::Node::create());
    director()->runWithScene(scene);
    director()->mainLoop(0.f);
    // The leading "3d" is the director's projection from before the test asks for 2D, applied once
    // a backend is attached. The drawing itself lies between "begin" and "end".
    EXPECT_EQ(backend.calls, (std::vector<std::string>{"3d", "2d", "defaults", "begin", "end"}));
    EXPECT_EQ(backend.depth, 0);
    // One push each for the scene, its child and its grandchild, nested in one another: 1, 2, 3.
    EXPECT_EQ(backend.maxDepth, 3);
    EXPECT_EQ(view.framesPresented(), 1u);
    EXPECT_EQ(director()->getProjection(), eng::Projection::TwoD);
}

TEST_F(DirectorFrames, HooksAndSettings)
{
    EXPECT_FALSE(director()->isLoading());
    director()->didReceiveMemoryWarning();  // no callback: nothing
    int warnings = 0, labels = 0;
    bool loading = true;
    director()->setMemoryWarningCallback([&] { ++warnings; });
    // The query is asked again at each isLoading call rather than stored, so clearing the captured
    // flag below changes the answer. The lambdas hold references to locals and must not be called
    // after this test.
    director()->setIsLoadingQuery([&] { return loading; });
    director()->setLabelDrawCallback([&] { ++labels; });
    director()->didReceiveMemoryWarning();
    director()->notifyLabelDraw();
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(labels, 1);
    EXPECT_TRUE(director()->isLoading());
    loading = false;
    EXPECT_FALSE(director()->isLoading());

    enginetest::ConsoleCapture console;
    director()->setAnimationInterval(1.0 / 30);
    // Zero and negative intervals are refused with a log line, and the last valid value, 1/30,
    // stays in force.
    director()->setAnimationInterval(0.0);
    director()->setAnimationInterval(-1.0);
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 30);
    EXPECT_TRUE(console.contains("invalid interval"));

    director()->setDisplayStats(true);
    EXPECT_TRUE(director()->isDisplayStats());
    // 90 frames of 1/60 s make 1.5 s of simulated time, which is enough for the measured rate to
    // settle near 60. Frames are counted even though no scene is running.
    for (int i = 0; i < 90; ++i)
        director()->mainLoop(1.f / 60);
    EXPECT_NEAR(director()->getFrameRate(), 60.f, 1.f);
    EXPECT_EQ(director()->getTotalFrames(), 90u);
}

TEST_F(DirectorFrames, WinSizeComesFromTheViewsDesignResolution)
{
    // Without a view the size is zero, so a scene created this early would have no extent to take
    // over.
    EXPECT_EQ(director()->getWinSize(), eng::Size());
    eng::NullGLView view(1280, 720);
    view.setDesignResolutionSize(1000, 640, eng::ResolutionPolicy::ShowAll);
    director()->setOpenGLView(&view);
    EXPECT_EQ(director()->getWinSize(), eng::Size(1000, 640));
    // A scene takes the window size as its content size on creation: the design size 1000 x 640,
    // not the 1280 x 720 of the frame.
    EXPECT_EQ(Scene::create()->getContentSize(), eng::Size(1000, 640));
}

}  // namespace
