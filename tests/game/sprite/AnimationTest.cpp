// The layered animation's clock, loops, marker events, costume mapping and
// the delayed-data callbacks of its host, with sprites built in memory.
#include <gtest/gtest.h>

#include "common/AppCoreTestSupport.h"
#include "common/sprite/ASprite.h"
#include "game/SpriteTestSupport.h"
#include "game/actor/Actor.h"
#include "game/actor/ActorManager.h"
#include "game/sprite/Animation.h"
#include "game/sprite/AspriteManager.h"

using spritetest::SpriteBytes;

namespace {

// Records the animation events and delayed-data callbacks it gets.
class HostActor : public Actor {
public:
    std::vector<std::pair<int, int>> markers;
    int dataCallbacks = 0;
    void ProcessAnimaEvent(AnimaEvent* event) override
    {
        // Only type 1 events with exactly two parameters are kept, so the size of markers is the
        // number of points reported.
        if (event->type == 1 && event->params.size() == 2)
            markers.emplace_back(event->params[0].value, event->params[1].value);
    }
    void DelayASpriteLoadCallBack() override { ++dataCallbacks; }
};

// Animations of the given frame durations, one frame each; the last frame
// of animation 0 carries a marker at (250, 7) when `marked`.
std::vector<char> spriteBytes(const std::vector<std::vector<int>>& durations, int animations = 0, bool marked = true)
{
    SpriteBytes s;
    s.modules = {{0, 0, 0, 8, 8}, {253, 0, 0, 2, 2}};
    s.fmodules = {{0, 0, -8, 0}, {0, 0, -8, 0}, {1, 250, 7, 0}};
    // Each frame is a count and a start in fmodules: frame 0 is entry 0 alone, frame 1 is entries
    // 1 and 2, the same picture plus the marker.
    s.frames = {{1, 0}, {2, 1}};
    for (const auto& anim : durations) {
        // The start is the size of aframes before this animation's frames are added, so the order
        // matters: durations {1, 1, 1} and {1, 1} give {3, 0} and {2, 3}.
        s.anims.push_back({int(anim.size()), int(s.aframes.size())});
        for (size_t i = 0; i < anim.size(); ++i)
            s.aframes.push_back({(marked && &anim == &durations[0] && i + 1 == anim.size()) ? 1 : 0, anim[i], 0, 0, 0});
    }
    // The padding animations all play the first animation frame again, which lets a test ask for
    // many animations while describing one.
    while (int(s.anims.size()) < animations)
        s.anims.push_back({1, 0});
    return s.bytes();
}

// Returns a sprite with one reference, which AddASprite takes over. With loaded false the bytes
// are parsed but onLoadData is not called, so animations treat the data as still on its way.
ASprite* spriteWith(const std::vector<std::vector<int>>& durations, int animations = 0, bool loaded = true)
{
    auto* sprite = new ASprite();
    const std::vector<char> bytes = spriteBytes(durations, animations);
    EXPECT_TRUE(sprite->LoadData(bytes.data(), bytes.size()));
    if (loaded)
        sprite->onLoadData(true);
    return sprite;
}

class AnimationClock : public testsupport::CoreFixture {
protected:
    // The returned pointer is borrowed: it dies when the actor is deleted or another one registers
    // under the same id.
    HostActor* addHost(long long id)
    {
        auto* host = new HostActor();
        // The id is set before AddActor because the registry finds actors by it.
        host->setActorID(id);
        host->init();
        GameScene::GetActorManager()->AddActor(host);
        host->release();  // the map's actor layer holds it
        return host;
    }
};

}  // namespace

TEST_F(AnimationClock, LoopsCountDownAndStopOnTheLastFrame)
{
    Animation a;
    a.AddASprite(spriteWith({{1, 1, 1}, {1, 1}}), 3);
    a.setAnim(0, 0, 2, 0);
    std::vector<int> frames;
    // A duration of 1 lasts 0.1 s, so each step of 0.11 s passes one frame. The first play ends on
    // the third update, which wraps to 0; the second ends on frame 2 and the remaining updates
    // change nothing.
    for (int i = 0; i < 8; ++i) {
        a.update(0.11f);
        frames.push_back(a.getFrame());
    }
    EXPECT_EQ((std::vector<int>{1, 2, 0, 1, 2, 2, 2, 2}), frames) << "two plays, then the last frame stays";
    EXPECT_TRUE(a.isEnd());
    a.setAnim(0, 0, -1, 0);
    EXPECT_EQ(2, a.getFrame()) << "looping the animation already set keeps its frame";
    EXPECT_FALSE(a.isEnd());
    // A different animation starts from frame 0 and takes the new flags.
    a.setAnim(1, 1, 2, 0);
    EXPECT_EQ(0, a.getFrame());
    EXPECT_EQ(1, a.getFlags());
    // The body has animations 0 and 1 only, so the request is refused and the current animation
    // stays.
    a.setAnim(5, 0, -1, 0);
    EXPECT_EQ(1, a.getAnim()) << "an animation the body lacks is not started";
}

TEST_F(AnimationClock, ZeroDurationsStepEveryUpdateAndLongPausesStepOnce)
{
    Animation a;
    a.AddASprite(spriteWith({{0, 0, 0, 0}, {2, 2, 2}}), 3);
    a.setAnim(0, 0, -1, 0);
    a.update(0.001f);
    a.update(0.001f);
    EXPECT_EQ(2, a.getFrame());
    a.setAnim(1, 0, -1, 0);
    // Frames of animation 1 last 0.2 s. The 5 s update steps once and keeps no remainder: 0.19 s
    // more is still too short, and 0.19 + 0.02 = 0.21 s is enough.
    a.update(5.f);
    EXPECT_EQ(1, a.getFrame()) << "one frame per update, however long it was";
    a.update(0.19f);
    EXPECT_EQ(1, a.getFrame()) << "the rest of the pause was dropped";
    a.update(0.02f);
    EXPECT_EQ(2, a.getFrame());
}

TEST_F(AnimationClock, AMarkerFrameSendsItsPointToTheHost)
{
    HostActor* host = addHost(41);
    Animation a;
    a.SetHostEventHandler(host);
    a.AddASprite(spriteWith({{1, 1}}), 3);
    a.setAnim(0, 1, -1, 0);  // mirrored
    a.update(0.11f);         // now on the marker frame
    a.draw();                // finds its marker
    // Only x is mirrored: 250 - 230 = 20 becomes -20, while y is 7 - 230 = -223 either way.
    EXPECT_EQ(eng::Point(-20.f, -223.f), a.GetMarkLOC()) << "250 - 230, negated for paint flags 1";
    // The report comes from the update that leaves the frame, and only because draw found the
    // marker before it.
    a.update(0.11f);
    ASSERT_EQ(1u, host->markers.size()) << "the marker is reported when its frame has been shown";
    EXPECT_EQ(std::make_pair(-20, -223), host->markers[0]);
    // This update moves from frame 0 back onto the marker frame, but nothing has been drawn since
    // the report, so there is nothing to send.
    a.update(0.11f);
    EXPECT_EQ(1u, host->markers.size()) << "and only once";
}

// The marker reported is the one of the frame last drawn as the body's data has it then:
// the frame, the body or its data may change between two draws of one frame index.
TEST_F(AnimationClock, AMarkerIsTheDrawnFramesAsTheBodyHasItNow)
{
    enum class Change { None, ReloadUnmarked, ReloadMarked, ReplaceUnmarked, ReplaceMarked };
    const struct {
        const char* what;
        bool startMarked;
        Change change;
        // Reports expected after the second draw and one update; it follows what the body holds at
        // that draw, not what it held at the first.
        size_t reports;
    } cases[] = {
        {"a marker frame drawn again", true, Change::None, 1},
        {"its data parsed again without the marker", true, Change::ReloadUnmarked, 0},
        {"its data parsed again with a marker it lacked", false, Change::ReloadMarked, 1},
        {"a body without the marker put in", true, Change::ReplaceUnmarked, 0},
        {"a body with a marker put in", false, Change::ReplaceMarked, 1},
    };
    long long id = 60;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HostActor* host = addHost(id++);
        Animation a;
        a.SetHostEventHandler(host);
        ASprite* body = new ASprite();
        const std::vector<char> first = spriteBytes({{1, 1}}, 0, c.startMarked);
        ASSERT_TRUE(body->LoadData(first.data(), first.size()));
        body->onLoadData(true);
        // The animation owns the body from here on. The local pointer is used again only in the
        // reload cases, where the body is not replaced.
        a.AddASprite(body, 3);
        a.setAnim(0, 0, -1, 0);
        a.update(0.11f);  // on frame 1, marked or not
        // The first draw settles whether frame 1 has a marker under the old data; a result kept
        // from here without checking would be wrong in the four changed cases.
        a.draw();
        const bool marked = c.change == Change::ReloadMarked || c.change == Change::ReplaceMarked;
        // A reload keeps both the sprite pointer and the frame index, so neither of them shows
        // that the data is new.
        if (c.change == Change::ReloadUnmarked || c.change == Change::ReloadMarked) {
            const std::vector<char> again = spriteBytes({{1, 1}}, 0, marked);
            ASSERT_TRUE(body->LoadData(again.data(), again.size()));
        } else if (c.change != Change::None) {
            ASprite* other = new ASprite();
            const std::vector<char> bytes = spriteBytes({{1, 1}}, 0, marked);
            ASSERT_TRUE(other->LoadData(bytes.data(), bytes.size()));
            other->onLoadData(true);
            // A second sprite of the same kind takes the body's layer while the clock stays where
            // it is.
            a.AddASprite(other, 3);
        }
        // Makes sure the frame index did not move, so that the data is the only difference between
        // the two draws.
        ASSERT_EQ(1, a.getFrame());
        a.draw();
        a.update(0.11f);
        EXPECT_EQ(c.reports, host->markers.size());
    }
}

TEST_F(AnimationClock, AOneFrameMarkerLoopReportsEachTimeItIsShown)
{
    HostActor* host = addHost(70);
    Animation a;
    a.SetHostEventHandler(host);
    a.AddASprite(spriteWith({{1}}), 3);
    a.setAnim(0, 0, -1, 0);
    // The frame index never changes in this loop, so each report must come from the pair of a draw
    // and the update after it, not from a change of index.
    for (size_t shown = 1; shown <= 3; ++shown) {
        a.draw();
        a.update(0.11f);
        ASSERT_EQ(0, a.getFrame()) << "the loop stays on its only frame";
        EXPECT_EQ(shown, host->markers.size());
    }
    a.update(0.11f);
    EXPECT_EQ(3u, host->markers.size()) << "not shown since";
}

TEST_F(AnimationClock, ACostumeMapsPlayerAnimationsToItsTwelve)
{
    HostActor* host = addHost(42);
    Animation a;
    a.SetHostEventHandler(host);
    // Twelve animations, so that the costume indices 0 to 11 all exist on the body.
    a.AddASprite(spriteWith({{1}}, 12), 1);
    EXPECT_EQ(18, a.getRealAnimID(AnimPart_Body, 18)) << "without a costume the body plays the index itself";
    // The animation is not told about the costume; it asks its host on each call, so the mapping
    // changes at once.
    host->setItemFashionFlag(true);
    EXPECT_EQ(9, a.getRealAnimID(AnimPart_Body, 18)) << "move_down is costume animation 9";
    EXPECT_EQ(0, a.getRealAnimID(AnimPart_Body, 3)) << "cast shows the attack pose";
    EXPECT_EQ(-1, a.getRealAnimID(AnimPart_Body, 12)) << "no mount pose in costume";
    EXPECT_EQ(12, a.getRealAnimID(AnimPart_Weapon, 18));
    EXPECT_EQ(-1, a.getRealAnimID(AnimPart_WeaponSFX, 9));
    EXPECT_EQ(5, a.getRealAnimID(AnimPart_Mount, 17));
    EXPECT_EQ(2, a.getRealAnimID(AnimPart_Wing, 20));
    EXPECT_EQ(7, a.getRealAnimID(9, 7)) << "a part outside 0-4 keeps the index";
    // The mapped index 9 is what is checked against the body's twelve, while getAnim keeps the
    // index the caller gave. getAnimTime maps as well: one frame of duration 1 is 0.1 s.
    a.setAnim(18, 0, -1, 0);
    EXPECT_EQ(18, a.getAnim()) << "animation 18 plays costume animation 9, which the body has";
    EXPECT_FLOAT_EQ(0.1f, a.getAnimTime(18));
}

TEST_F(AnimationClock, HostsWaitingForDataAreCalledBackWhileRegistered)
{
    HostActor* stays = addHost(7);
    HostActor* leaves = addHost(8);
    ASprite* sprite = spriteWith({{1, 1}}, 0, false);
    Animation a, b;
    a.SetHostEventHandler(stays);
    b.SetHostEventHandler(leaves);
    // Each AddASprite takes over one reference, so two animations sharing the sprite need a second
    // one.
    sprite->retain();
    a.AddASprite(sprite, 3);
    b.AddASprite(sprite, 3);
    EXPECT_FLOAT_EQ(0.6f, a.getAnimTime(0)) << "0.6 s while the body's data is on its way";
    EXPECT_EQ(2u, DelayASpriteLoadManager::instance().waitingCount(sprite));
    // Host 8 goes while it is still on the waiting list, so the pointer must not be used after
    // this; the callback has to cope with a waiter that is no longer registered.
    GameScene::GetActorManager()->DelActor(8);
    sprite->onLoadData(true);
    EXPECT_EQ(1, stays->dataCallbacks);
    EXPECT_EQ(0u, DelayASpriteLoadManager::instance().waitingCount(sprite));
    // The real time replaces the placeholder: two frames of 0.1 s.
    EXPECT_FLOAT_EQ(0.2f, a.getAnimTime(0));
}

TEST_F(AnimationClock, ABrokenDataFileForgetsItsWaiters)
{
    HostActor* host = addHost(9);
    auto* sprite = new ASprite();
    Animation a;
    a.SetHostEventHandler(host);
    // The sprite has no data yet, so adding it puts the host on the waiting list.
    a.AddASprite(sprite, 3);
    EXPECT_EQ(1u, DelayASpriteLoadManager::instance().waitingCount(sprite));
    const char junk[] = {1, 0, 0, 0, 0, 0, 9};
    EXPECT_FALSE(sprite->LoadData(junk, sizeof junk));
    // The notice that loading is over cannot make up for the failed parse: the sprite stays
    // unloaded, and the list is cleared without calling the host.
    sprite->onLoadData(true);
    EXPECT_FALSE(sprite->IsDataLoaded());
    EXPECT_EQ(0, host->dataCallbacks);
    EXPECT_EQ(0u, DelayASpriteLoadManager::instance().waitingCount(sprite));
}

// The host is found by its id each time the registry changes: a replaced or deleted host is
// never reached through an animation that was drawn for it before.
TEST_F(AnimationClock, ADrawnAnimationFollowsItsHostsRegistration)
{
    HostActor* first = addHost(51);
    Animation a;
    a.SetHostEventHandler(first);
    a.AddASprite(spriteWith({{1, 1}}), 3);
    a.draw();
    EXPECT_EQ(first, a.getHost());
    // The registry changes, which makes the next draw look the host up again and find the same
    // actor.
    addHost(52);
    a.draw();
    EXPECT_EQ(first, a.getHost()) << "another actor's arrival leaves the host";

    // From here the pointer to the first host is dead and only the id 51 links the animation to an
    // actor.
    HostActor* second = addHost(51);  // takes the id over; the first one goes
    a.draw();
    EXPECT_EQ(second, a.getHost());
    GameScene::GetActorManager()->DelActor(51);
    a.draw();
    EXPECT_EQ(nullptr, a.getHost());
    // SetHostEventHandler is not called again: the animation kept the id while it had no host, so
    // a newcomer under that id is picked up by the next draw.
    HostActor* third = addHost(51);
    a.draw();
    EXPECT_EQ(third, a.getHost());
}
