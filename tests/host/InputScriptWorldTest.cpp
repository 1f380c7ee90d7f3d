// The host's input script in the world: its waits for the actors a tap would find and for
// what the hero does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UITestSupport.h"
#include "app/GameScene.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/NullGLView.h"
#include "game/HeroAndTips.h"
#include "game/MapTestSupport.h"
#include "game/SpriteTestSupport.h"
#include "game/WorldTestSupport.h"
#include "game/actor/CHero.h"
#include "game/actor/MotionManager.h"
#include "gameui/main/Target.h"
#include "host/InputScript.h"
#include "platform/services/HostDriver.h"
#include "protocol/pk_mount.h"
#include "protocol/pk_player_world.h"
#include "support/TestFiles.h"
#include "update/UpdateMessage.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// The hero on a map of open ground, with the sample world's monsters.
class InputScriptInTheWorld : public worldtest::WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        eng::Director::getInstance()->setOpenGLView(&view);
        const std::string maps = testsupport::freshDir("maps");
        eng::FileUtils::getInstance()->setSearchPaths({maps + "/", std::string(QV_RUN_RESOURCES) + "/"});
        const std::vector<std::string> rows(16, std::string(40, '.'));
        maptest::loadMaps(maps, {{maptest::setting(1), maptest::sceneBytes(40, 16, maptest::gridFromRows(rows))}});
        // A second between any two looks at the clock: no tap waits for the touch guard.
        UIManager::setClock(+[]() -> uint64_t {
            static uint64_t now = 0;
            return now += 1000;
        });
        connect();
        ASSERT_NE(nullptr, enterAsHero(5));
        changeMap(1, 100, 100);
    }
    void TearDown() override
    {
        WorldFixture::TearDown();
        UIManager::setClock(nullptr);
        eng::Director::getInstance()->setOpenGLView(nullptr);
    }
    // A slime at 300, 200 with its body loaded.
    CMonster* slime(long long id)
    {
        CMonster* slime = monster(id, 300, 200);
        spritetest::settle();
        frame(kFrame);
        return slime && slime->hasBodyData() ? slime : nullptr;
    }
    // The middle of the actor's select rectangle in pixels from the top left, as a script writes
    // it (the view's frame as large as the design: a pixel is a unit).
    static std::string pointOf(const Actor& actor)
    {
        const eng::Rect r = actor.getSelectRect();
        const eng::Point at = actor.convertToWorldSpace(r.origin + eng::Point(r.size.width / 2, r.size.height / 2));
        const float height = eng::Director::getInstance()->getWinSize().height;
        return std::to_string(static_cast<int>(at.x)) + " " + std::to_string(static_cast<int>(height - at.y));
    }
    // The line of the step the script waits at after this frame's turn, 0 once it is done.
    static int waitingAt(host::InputScript& script)
    {
        script.afterFrame();
        return script.waiting() ? script.waiting()->line : 0;
    }
    static host::InputScript scriptOf(const std::string& text)
    {
        std::vector<host::InputStep> steps;
        std::string error;
        EXPECT_TRUE(host::parseInputScript(text, steps, error)) << error;
        return host::InputScript(std::move(steps));
    }

    eng::NullGLView view{800.f, 480.f};
};

}  // namespace

// A slime felled at a blow: the server has sent its death and the next one, which the client
// has not had yet. A wait for a new actor is not met by the one still living in the client,
// whether the wait names the point a tap would find it at or its name.
TEST_F(InputScriptInTheWorld, AWaitForANewActorPassesOverTheOneAnEarlierWaitFound)
{
    UpdateMessage::instance()->show(false);  // the map's prompt would keep taps from the world
    CMonster* felled = slime(300);
    ASSERT_NE(nullptr, felled);
    ASSERT_TRUE(frameUntil([] {
        const UI* prompt = UIManager::Instance()->findUI(UpdateMessage::kLayout);
        return !(prompt && prompt->isVisible());
    }));
    const std::string at = pointOf(*felled);
    for (const std::string& where : {at, std::string("Slime")}) {
        host::InputScript plain = scriptOf("wait actor " + where + "\nwait actor " + where + "\nstop\n");
        EXPECT_TRUE(plain.afterFrame().stop) << "without the word, the same slime meets both waits: " << where;
    }
    host::InputScript byPoint = scriptOf("wait actor " + at + "\nwait actor " + at + " new\nstop\n");
    host::InputScript byName = scriptOf("wait actor Slime\nwait actor Slime new\nstop\n");
    for (host::InputScript* script : {&byPoint, &byName}) {
        EXPECT_FALSE(script->afterFrame().stop);
        ASSERT_NE(nullptr, script->waiting());
        EXPECT_EQ(2, script->waiting()->line) << "the first wait found the slime, the second waits for another";
    }
    frame(kFrame);
    for (host::InputScript* script : {&byPoint, &byName})
        EXPECT_FALSE(script->afterFrame().stop) << "the slime still lives in the client";

    felled->addStateFlag(Actor::kStateDead);  // its death has come, played by the blow that felled it
    for (host::InputScript* script : {&byPoint, &byName})
        EXPECT_FALSE(script->afterFrame().stop) << "a felled slime is nothing to fight";

    pk::ActorDisapearList gone;
    gone.actorIds.push_back(300);
    pk::OnActorDisapearList(&gone);
    CMonster* next = slime(301);
    ASSERT_NE(nullptr, next);
    EXPECT_TRUE(frameUntil([&] { return byPoint.afterFrame().stop; })) << "the next slime meets the wait";
    EXPECT_TRUE(frameUntil([&] { return byName.afterFrame().stop; })) << "the next slime meets the wait by name";
}

// The hero walked off and the camera with it: the slime is drawn elsewhere on screen, and a
// tap on the point where it stood misses it. A tap on it by name finds it where it is now.
TEST_F(InputScriptInTheWorld, ATapOnAnActorByNameFindsItWhereverTheCameraWentWithTheHero)
{
    host::InputScript script = scriptOf("tap actor Slime\nstop\n");
    frame(kFrame);
    EXPECT_EQ(1, waitingAt(script)) << "no slime in view yet";
    CMonster* found = slime(300);
    ASSERT_NE(nullptr, found);
    ASSERT_EQ("Slime", found->GetName());

    // The map's data-update prompt, open since the map was entered, keeps every touch from
    // the world until it has gone.
    const UI* prompt = UIManager::Instance()->findUI(UpdateMessage::kLayout);
    ASSERT_TRUE(prompt && prompt->isVisible());
    EXPECT_EQ(1, waitingAt(script)) << "the prompt is open";
    UpdateMessage::instance()->show(false);
    ASSERT_TRUE(frameUntil([&] { return !prompt->isVisible(); }));

    const std::string before = pointOf(*found);
    game::hero()->SetNewPos(eng::Point(640.f, 112.f));
    std::string last;
    ASSERT_TRUE(frameUntil([&] {
        const std::string now = pointOf(*found);
        const bool settled = now == last && now != before;
        last = now;
        return settled;
    })) << "the camera follows the hero";
    const size_t space = before.find(' ');
    EXPECT_EQ("", hostdriver::actorAt(std::stof(before.substr(0, space)), std::stof(before.substr(space + 1))))
        << "where it was drawn before, nothing is to be tapped";

    float x = 0, y = 0;
    std::string why;
    EXPECT_EQ("3 300", hostdriver::actorNamed("Slime", {}, x, y, why)) << why;
    EXPECT_EQ("3 300", hostdriver::actorAt(x, y));
    EXPECT_EQ("", hostdriver::actorNamed("Slime", {"3 300"}, x, y, why)) << "passed over";

    // An element of a window over the slime's middle and below: the tap goes to its upper
    // part, which is left free; covered whole, the tap waits and names the element.
    const eng::Rect rect = found->getSelectRect();
    const eng::Point corner = found->convertToWorldSpace(rect.origin);
    UI* window = uitest::window("Cover");
    UI* cover = uitest::button(window, "Part", corner.x - 10.f, corner.y - 10.f);
    const auto coverSize = [&](float height) {
        cover->setSize(int(rect.size.width) + 20, int(height) + 10);
        cover->setContentSize(eng::Size(rect.size.width + 20.f, height + 10.f));
    };
    coverSize(rect.size.height * 0.6f);
    EXPECT_EQ("3 300", hostdriver::actorNamed("Slime", {}, x, y, why)) << why;
    EXPECT_EQ("3 300", hostdriver::actorAt(x, y));
    const float freeAbove = eng::Director::getInstance()->getWinSize().height - (corner.y + rect.size.height * 0.6f);
    EXPECT_LT(y, freeAbove) << "a point above the element";
    coverSize(rect.size.height + 10.f);
    EXPECT_EQ("", hostdriver::actorNamed("Slime", {}, x, y, why));
    EXPECT_NE(std::string::npos, why.find("Cover")) << why;
    UIManager::Instance()->GetUIMap().erase("Cover");
    window->removeFromParent();
    EXPECT_EQ("3 300", hostdriver::actorNamed("Slime", {}, x, y, why)) << why;

    EXPECT_EQ(2, waitingAt(script)) << "the touch went down";
    EXPECT_EQ(2, waitingAt(script)) << "and is let go";
    EXPECT_EQ(300, Target::instance()->getTargetID()) << "the tap reached the slime";
}

// Two slimes in view: the tap goes to the one nearest the hero; one that an earlier tap
// found (felled, its death not yet come) is passed over by a tap for a new one.
TEST_F(InputScriptInTheWorld, ATapOnAnActorByNameTakesTheNearestAndANewOnePassesOverTheOneFound)
{
    UpdateMessage::instance()->show(false);
    CMonster* far = slime(300);
    ASSERT_NE(nullptr, far);
    CMonster* near = monster(301, 150, 150);
    spritetest::settle();
    ASSERT_TRUE(frameUntil([&] {
        const UI* prompt = UIManager::Instance()->findUI(UpdateMessage::kLayout);
        return near && near->hasBodyData() && !(prompt && prompt->isVisible());
    }));
    host::InputScript script = scriptOf("tap actor Slime\ntap actor Slime\ntap actor Slime new\nstop\n");
    EXPECT_EQ(2, waitingAt(script)) << "the touch went down";
    EXPECT_EQ(2, waitingAt(script)) << "and is let go";
    EXPECT_EQ(301, Target::instance()->getTargetID()) << "the nearer slime";
    EXPECT_EQ(3, waitingAt(script));
    EXPECT_EQ(3, waitingAt(script));
    EXPECT_EQ(301, Target::instance()->getTargetID()) << "the same slime again";
    EXPECT_EQ(4, waitingAt(script));
    EXPECT_EQ(4, waitingAt(script));
    EXPECT_EQ(300, Target::instance()->getTargetID()) << "a new one: the other slime";
}

// A tap on a place of the ground walks the hero there wherever the camera went, once no actor
// stands over the place (a tap there would pick the actor, not walk).
TEST_F(InputScriptInTheWorld, ATapOnAPlaceOfTheGroundWaitsForItToBeClearAndWalksTheHeroThere)
{
    UpdateMessage::instance()->show(false);             // the map's prompt would keep taps from the world
    game::hero()->SetNewPos(eng::Point(640.f, 112.f));  // the camera moves
    CMonster* over = slime(300);
    ASSERT_NE(nullptr, over);
    ASSERT_TRUE(frameUntil([] {
        const UI* prompt = UIManager::Instance()->findUI(UpdateMessage::kLayout);
        return !(prompt && prompt->isVisible());
    }));
    const eng::Point place(304.f, 208.f);  // a cell's middle (the cells are 32 units), under the slime
    host::InputScript script = scriptOf("tap place 304 208\nwait hero walking\nwait hero standing\nstop\n");
    for (int i = 0; i < 3; ++i) {
        frame(kFrame);
        EXPECT_EQ(1, waitingAt(script)) << "the slime stands over the place";
    }
    pk::ActorDisapearList gone;
    gone.actorIds.push_back(300);
    pk::OnActorDisapearList(&gone);
    EXPECT_EQ(2, waitingAt(script)) << "the place is clear: the touch goes down";
    EXPECT_TRUE(frameUntil([&] { return script.afterFrame().stop; })) << "the hero walked there and stands";
    EXPECT_LT((game::hero()->getPosition() - place).length(), 24.f)
        << "it stands at the place tapped, not where the point would be with the camera unmoved";
}

// The ride button is the same button to mount and to dismount: a tap on it means the other
// only once the server's word has come, which the wait for the hero's ride waits for.
TEST_F(InputScriptInTheWorld, AWaitForTheHeroRidingWaitsForTheServersWordAndOnFootForItsEnd)
{
    host::InputScript script = scriptOf("wait hero riding\nwait hero afoot\nstop\n");
    for (int i = 0; i < 3; ++i) {
        frame(kFrame);
        EXPECT_EQ(1, waitingAt(script)) << "on foot, the hero rides nothing yet";
    }
    pk::GS2U_MountUp up{5, 1};
    pk::OnGS2U_MountUp(&up);
    EXPECT_EQ(2, waitingAt(script)) << "the hero rides: the wait for it on foot waits";
    frame(kFrame);
    EXPECT_EQ(2, waitingAt(script));

    pk::GS2U_MountDown down{5};
    pk::OnGS2U_MountDown(&down);
    EXPECT_TRUE(script.afterFrame().stop) << "dismounted";
}

// A walk the hero was sent on: the wait for it standing is met where the walk ends, not
// before the walk has begun or while it goes on.
TEST_F(InputScriptInTheWorld, AWaitForTheHeroStandingIsMetWhereItsWalkEnds)
{
    host::InputScript script = scriptOf("wait hero walking\nwait hero standing\nstop\n");
    for (int i = 0; i < 3; ++i) {
        frame(kFrame);
        EXPECT_EQ(1, waitingAt(script)) << "the hero stands where it entered the map";
    }
    ASSERT_NE(nullptr, heroRouting());
    const eng::Point to(400.f, 112.f);  // a cell's middle (the cells are 32 units)
    heroRouting()->SetTargetPos(to);
    EXPECT_EQ(2, waitingAt(script)) << "sent off: it walks, its path not yet planned";
    frame(kFrame);
    EXPECT_EQ(2, waitingAt(script)) << "on its way";

    EXPECT_TRUE(frameUntil([&] { return script.afterFrame().stop; }));
    EXPECT_LT((game::hero()->getPosition() - to).length(), 16.f) << "it stands in the cell it was sent to";
}
