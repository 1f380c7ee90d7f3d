// The scene effect layers: where each layer's effects are placed and when
// they draw.

#include <gtest/gtest.h>

#include <vector>

#include "app/SceneInstance.h"
#include "game/map/Map.h"
#include "game/sfx/ISFX.h"
#include "game/sfx/SFXModule.h"

namespace {

// An effect that records its draws and its frame updates.
class RecordingSfx : public ISFX {
public:
    // The effect does not own the list in drawn. Several effects may share one, which then shows
    // the order of draws across them, and it has to outlive their last draw. Without a list only
    // the counter is kept.
    RecordingSfx(SFXLocation location, bool follow, eng::Point origin, std::vector<RecordingSfx*>* drawn = nullptr)
        : m_drawn(drawn)
    {
        SetSFXLocation(location);
        SetFollowCamera(follow);
        SetOriginPosition(origin);
    }
    void draw() override
    {
        ++draws;
        if (m_drawn)
            m_drawn->push_back(this);
    }
    void Update(float dt) override { updated += dt; }

    int draws = 0;
    float updated = 0.f;

private:
    std::vector<RecordingSfx*>* m_drawn;
};

// SceneInstance is one object shared by all tests, so it is taken down before each test as well as
// after it. The camera is put back to the origin too, as a position left by one test would move
// the effects of the next.
class SceneInstanceTest : public ::testing::Test {
protected:
    void SetUp() override { scene().UnInitialize(); }
    void TearDown() override
    {
        scene().UnInitialize();
        scene().SetCameraPosition(eng::Point());
    }
    static SceneInstance& scene() { return SceneInstance::instance(); }
};

TEST_F(SceneInstanceTest, PlacesWorldEffectsByTheCameraAndScreenEffectsAtTheirOrigin)
{
    scene().Initialize();
    std::vector<RecordingSfx*> drawn;
    auto* world = new RecordingSfx(eSFXLocation_SceneFrontMap, false, {10.7f, 20.2f}, &drawn);
    auto* screen = new RecordingSfx(eSFXLocation_SceneFrontUI, true, {3.9f, -4.9f}, &drawn);
    auto* negative = new RecordingSfx(eSFXLocation_SceneFrontMap, false, {-10.7f, -0.5f}, &drawn);
    scene().getSFXModule()->AddSFX(world);
    scene().getSFXModule()->AddSFX(screen);
    scene().getSFXModule()->AddSFX(negative);

    scene().SetCameraPosition({100.f, 50.f});
    scene().RenderFrontMap();
    // The camera is added to the origin before the fraction is dropped: 100 + 10.7 gives 110 and
    // 50 + 20.2 gives 70. For the negative effect, 100 - 10.7 is 89.3 and becomes 89; cutting
    // -10.7 to -10 first would give 90.
    EXPECT_EQ(eng::Point(110.f, 70.f), world->getPosition());
    // The sum is truncated toward zero, not each part.
    EXPECT_EQ(eng::Point(89.f, 49.f), negative->getPosition());
    EXPECT_EQ((std::vector<RecordingSfx*>{world, negative}), drawn) << "front-map pass draws only its layer, in order";

    // Emptied so that the next comparison sees the draws of the front-UI pass alone.
    drawn.clear();
    scene().SetCameraPosition({-300.f, 999.f});
    scene().RenderFrontUI();
    EXPECT_EQ(eng::Point(3.f, -4.f), screen->getPosition()) << "follows the camera: its origin whatever the camera";
    EXPECT_EQ((std::vector<RecordingSfx*>{screen}), drawn);
    EXPECT_EQ(eng::Point(110.f, 70.f), world->getPosition()) << "other layers are not moved";
}

TEST_F(SceneInstanceTest, GroundEffectsJoinTheMapForOneDrawOnly)
{
    scene().Initialize();
    auto* ground = new RecordingSfx(eSFXLocation_Ground, false, {5.f, 6.f});
    auto* front = new RecordingSfx(eSFXLocation_SceneFrontMap, false, {0.f, 0.f});
    scene().getSFXModule()->AddSFX(ground);
    scene().getSFXModule()->AddSFX(front);
    scene().SetCameraPosition({100.f, 100.f});

    Map* map = new Map();
    map->init();
    // Two frames are needed to see that the ground effect is detached in between. Each visit has
    // to add exactly one draw, so the counter equals the frame number.
    for (int frame = 1; frame <= 2; ++frame) {
        map->visit();
        EXPECT_EQ(frame, ground->draws) << "drawn inside the map once a frame";
        EXPECT_EQ(eng::Point(5.f, 6.f), ground->getPosition()) << "ground effects stand at their origin";
        EXPECT_EQ(nullptr, ground->getParent()) << "taken off the ground node after drawing";
        EXPECT_EQ(frame, front->draws) << "front-map layer after the map";
        EXPECT_EQ(eng::Point(100.f, 100.f), front->getPosition());
    }
    map->release();
}

TEST_F(SceneInstanceTest, NothingHappensOutsideTheWorld)
{
    auto* orphan = new RecordingSfx(eSFXLocation_SceneFrontUI, true, {1.f, 1.f});
    eng::Node* node = new eng::Node();
    // Before entering the world.
    EXPECT_EQ(nullptr, scene().getSFXModule());
    // Without a module these calls must simply return. The node passed as ground node stays
    // without children.
    scene().Update(1.f);
    scene().RenderFrontUI();
    scene().RenderFrontMap();
    scene().PushSFXToGroundNode(node);
    EXPECT_EQ(0u, node->getChildrenCount());

    // In the world the module updates its effects; leaving deletes it.
    scene().Initialize();
    SFXModule* module = scene().getSFXModule();
    ASSERT_NE(nullptr, module);
    EXPECT_EQ(-1, module->GetOwner());
    // This extra reference keeps the effect alive once the module is gone, so that its counters
    // can still be read. It is the one reference left after UnInitialize and is released at the
    // end.
    orphan->retain();
    module->AddSFX(orphan);
    scene().Update(0.25f);
    EXPECT_FLOAT_EQ(0.25f, orphan->updated);
    scene().UnInitialize();
    EXPECT_EQ(nullptr, scene().getSFXModule());
    EXPECT_EQ(1u, orphan->getReferenceCount()) << "the module gave its reference back";
    // After leaving, the scene has to behave as it did before entering: the calls return and the
    // effect is not drawn.
    scene().Update(1.f);
    scene().RenderFrontUI();
    EXPECT_EQ(0, orphan->draws);
    orphan->release();
    node->release();
}

}  // namespace
