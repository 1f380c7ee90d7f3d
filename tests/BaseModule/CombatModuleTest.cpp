// The combat module in the root scene: the hero's attack starts at once and
// is sent, the server's results and deaths are reconciled with the hit frame
// in every order they may arrive, records expire, combat ids wrap in their
// block, area attacks gather their targets, other characters' skill uses are
// played, and the dash and shake rules hold.
#include <gtest/gtest.h>

#include <cmath>

#include "BaseModule/CombatTestSupport.h"
#include "game/actor/CShake.h"
#include "game/sfx/SFXModule.h"
#include "protocol/pk_player_combat.h"

using namespace combattest;

namespace {

// ---- reconciliation as scripted message orders ----------------------------------------------

enum class Op {
    Attack,    // the hero attacks the monster with skill 1 (attack n)
    Idle,      // the hero leaves its attack state (interrupted)
    Damage,    // the server's damage for attack n
    Death,     // the server's death of the monster in attack n
    HitFrame,  // the hero's attack animation reaches its hit event
    Tick,      // the combat module's timers run for `seconds`
    Labels,    // expect n damage labels on the monster
    Dead,      // expect the monster in the death state (n = 1) or not (0)
    Records,   // expect records standing for exactly the attacks of mask n
};

// One step of a script. What n means depends on the operation: an attack's index, a number of
// labels, a yes or no, or a bit mask of attacks. The defaults let steps such as HitFrame be
// written without arguments.
struct Step {
    Op op;
    int n = 0;
    float seconds = 0.f;
};

// A named script. The name appears in failure messages and, reduced to letters and digits, in the
// test's name.
struct Order {
    const char* name;
    std::vector<Step> steps;
};

// Two times run through these scripts: a stored result lands after 1 second without a hit frame,
// and a record expires after 10. Hence 0.9 s shows nothing and 0.2 s more shows the label, while
// 10.5 s clears the table. With two attacks the hit frame belongs to the current one, so the first
// attack's result waits for its second. Landing does not remove a record: both still stand after
// that second, and 9.5 s more clears them.
const Order kOrders[] = {
    {"result before the hit frame",
     {{Op::Attack, 0},
      {Op::Damage, 0},
      {Op::Labels, 0},
      {Op::Records, 1},
      {Op::HitFrame},
      {Op::Labels, 1},
      {Op::Tick, 0, 10.5f},
      {Op::Records, 0}}},
    {"result after the hit frame",
     {{Op::Attack, 0},
      {Op::HitFrame},
      {Op::Labels, 0},
      {Op::Damage, 0},
      {Op::Labels, 1},
      {Op::Tick, 0, 10.5f},
      {Op::Records, 0},
      {Op::Labels, 1}}},
    {"a death between the result and the hit frame",
     {{Op::Attack, 0},
      {Op::Damage, 0},
      {Op::Death, 0},
      {Op::Dead, 0},
      {Op::Labels, 0},
      {Op::HitFrame},
      {Op::Labels, 1},
      {Op::Dead, 1},
      {Op::Tick, 0, 10.5f},
      {Op::Records, 0}}},
    {"a death after the hit frame plays at once",
     {{Op::Attack, 0},
      {Op::HitFrame},
      {Op::Dead, 0},
      {Op::Death, 0},
      {Op::Dead, 1},
      {Op::Damage, 0},
      {Op::Labels, 1},
      {Op::Tick, 0, 10.5f},
      {Op::Records, 0}}},
    {"a second attack before the first resolves",
     {{Op::Attack, 0},
      {Op::Idle},
      {Op::Attack, 1},
      {Op::Damage, 0},
      {Op::Damage, 1},
      {Op::Records, 3},
      {Op::HitFrame},
      {Op::Labels, 1},
      {Op::Tick, 0, 1.0f},
      {Op::Labels, 2},
      {Op::Records, 3},
      {Op::Tick, 0, 9.5f},
      {Op::Records, 0}}},
    {"no hit frame at all: the results land after a second",
     {{Op::Attack, 0},
      {Op::Damage, 0},
      {Op::Tick, 0, 0.9f},
      {Op::Labels, 0},
      {Op::Tick, 0, 0.2f},
      {Op::Labels, 1},
      {Op::Tick, 0, 9.5f},
      {Op::Records, 0}}},
    {"a result after the record expired shows at once",
     {{Op::Attack, 0}, {Op::Tick, 0, 10.5f}, {Op::Records, 0}, {Op::Damage, 0}, {Op::Labels, 1}, {Op::Records, 0}}},
    {"a death after the record expired is ignored",
     {{Op::Attack, 0}, {Op::Tick, 0, 10.5f}, {Op::Death, 0}, {Op::Dead, 0}, {Op::Records, 0}}},
};

class CombatOrders : public CombatWorld, public ::testing::WithParamInterface<Order> {};

// googletest finds this through the namespace of Order, so it has to stay beside that type. It
// prints the name in place of the object's raw bytes.
void PrintTo(const Order& order, std::ostream* out) { *out << order.name; }

}  // namespace

// Plays one script against a single monster in a fresh world. Expectations are steps of the script
// too, so each holds at its exact place in the message order.
TEST_P(CombatOrders, EndsWithTheRightTextsDeathsAndRecords)
{
    CMonster* slime = monster(3001, 480, 400);
    ASSERT_NE(nullptr, slime);
    // The combat id of each attack by its index, filled when the attack starts. Later steps name
    // an attack by that index, and the array bounds a script to two attacks.
    int ids[2] = {0, 0};
    int step = 0;
    for (const Step& s : GetParam().steps) {
        SCOPED_TRACE(::testing::Message() << GetParam().name << ", step " << step++);
        switch (s.op) {
        case Op::Attack:
            ASSERT_TRUE(combat().HandleAttackStart(hero, 1, slime));
            // Read straight after the start, because the state machine keeps only the current
            // attack's id and a later attack replaces it.
            ids[s.n] = hero->GetStateMachine()->getCurrentParam();
            break;
        case Op::Idle: heroIdle(); break;
        case Op::Damage: damage(ids[s.n], slime->getActorID(), 100 + s.n); break;
        case Op::Death: death(ids[s.n], slime->getActorID(), hero->getActorID()); break;
        case Op::HitFrame: hitFrame(hero); break;
        case Op::Tick: tick(s.seconds); break;
        case Op::Labels: EXPECT_EQ(size_t(s.n), labelsOn(slime).size()); break;
        // Checks both directions: with n = 0 the step fails if the monster is already in the death
        // state.
        case Op::Dead: EXPECT_EQ(s.n == 1, slime->GetStateMachine()->getCurrentState() == eCharactorState_Death); break;
        case Op::Records: {
            // Turns the mask into ids in attack order: mask 1 expects the first attack's id, mask
            // 3 both, and mask 0 an empty table. Comparing whole lists also catches a record that
            // should be gone.
            std::vector<int> expected;
            for (int a = 0; a < 2; ++a)
                if (s.n & (1 << a))
                    expected.push_back(ids[a]);
            EXPECT_EQ(expected, recordIDs());
            break;
        }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(MessageOrders, CombatOrders, ::testing::ValuesIn(kOrders),
                         [](const ::testing::TestParamInfo<Order>& info) {
                             std::string name;
                             // Test names may not contain spaces or punctuation, so those are
                             // dropped and the names must still differ afterwards. The cast
                             // matters because isalnum is undefined for negative character values.
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

// ---- attack start ---------------------------------------------------------------------------

TEST_F(CombatWorld, TheAttackIsSentAndEntersTheAttackStateWithItsCombatID)
{
    CMonster* slime = monster(3001, 480, 400);
    ASSERT_TRUE(combat().HandleAttackStart(hero, 1, slime));
    // Reading the sent messages also empties the list, so a later call returns only what was sent
    // since.
    const auto out = sent();
    ASSERT_EQ(1u, out.size());
    EXPECT_EQ(pk::MSG_U2GS_UseSkillRequest, out[0].id);
    // The fields are read by byte offset: the skill takes bytes 0 to 3, the target count 4 and 5,
    // and each target id 8 bytes from 6 on. With one target the combat id therefore starts at 6 +
    // 8 = 14.
    EXPECT_EQ(1, out[0].field<int32_t>(0)) << "skill id";
    EXPECT_EQ(1, out[0].field<int16_t>(4)) << "one target";
    EXPECT_EQ(3001, out[0].field<int64_t>(6));
    EXPECT_EQ(501, out[0].field<int32_t>(14)) << "the first id of the block";
    EXPECT_EQ(eCharactorState_Attack, hero->GetStateMachine()->getCurrentState());
    EXPECT_EQ(501, hero->GetStateMachine()->getCurrentParam());
    // The record exists as soon as the attack is sent, before any answer, so that a result
    // arriving early has a place to wait.
    const CombatData* data = combat().GetCombatData(501);
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(hero->getActorID(), data->attackerID);
    EXPECT_EQ(3001, data->targetID);
    EXPECT_EQ(0, data->isArea);
    EXPECT_EQ(std::vector<std::string>{"Music/se11.spd"}, sounds()) << "the attack-start sound";
    // No damage has arrived, yet the hit sound plays. It belongs to the hit frame and does not
    // wait for the server's result.
    hitFrame(hero);
    EXPECT_EQ((std::vector<std::string>{"Music/se12.spd", "Music/se13.spd"}), sounds())
        << "hit-frame sound, then the hit sound";
}

TEST_F(CombatWorld, RefusedAttacksSendNothingAndKeepNoRecord)
{
    // An attack tried at a given distance from the hero, who stands at x 400, and whether it may
    // start.
    struct Case {
        const char* what;
        int skill;
        float distance;
        bool started;
    };
    // The reach is 100 plus half the skill's range in whole numbers: for range 5 that is 100 + 2 =
    // 102, so 102 passes and 103 does not. The limit itself is still within reach.
    const Case cases[] = {
        {"exactly at reach", 1, 100.f, true},        {"one unit beyond reach", 1, 101.f, false},
        {"odd SkillRange 5 adds 2", 6, 102.f, true}, {"beyond 100 + 5 / 2", 6, 103.f, false},
        {"a skill without a row", 77, 10.f, false},
    };
    long long id = 3100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An attack that started leaves the hero in the attack state, which would refuse the next
        // case for the wrong reason.
        heroIdle();
        CMonster* slime = monster(++id, int(400 + c.distance), 400);
        ASSERT_NE(nullptr, slime);
        const size_t before = combat().getCombatTable().size();
        EXPECT_EQ(c.started, combat().HandleAttackStart(hero, c.skill, slime));
        // Only a started attack adds a record. One left by a refused attack would wait for a
        // result that cannot come.
        EXPECT_EQ(c.started ? before + 1 : before, combat().getCombatTable().size());
        EXPECT_EQ(c.started ? 1u : 0u, sent().size());
    }
    heroIdle();
    EXPECT_FALSE(combat().HandleAttackStart(hero, 1, nullptr));
    EXPECT_FALSE(combat().HandleAttackStart(nullptr, 1, monster(3200, 420, 400)));
    CMonster* dead = monster(3201, 420, 400);
    dead->addStateFlag(Actor::kStateDead);
    EXPECT_FALSE(combat().HandleAttackStart(hero, 1, dead)) << "a dead target cannot be attacked";
    // This monster is in reach and alive, so the state flag is the only reason for the refusal.
    // The same attack succeeds once the flag is removed.
    CMonster* near = monster(3202, 420, 400);
    hero->addStateFlag(0x100000);
    EXPECT_FALSE(combat().HandleAttackStart(hero, 1, near)) << "a disabling state flag";
    hero->removeStateFlag(0x100000);
    ASSERT_TRUE(combat().HandleAttackStart(hero, 1, near));
    // Drops the request of the attack that was accepted, so the final check concerns the refused
    // one alone.
    sent();
    EXPECT_FALSE(combat().HandleAttackStart(hero, 1, near)) << "the attack state refuses a new attack";
    EXPECT_TRUE(sent().empty());
}

TEST_F(CombatWorld, AreaAttacksGatherTheNearestTargets)
{
    // Around the target at (600, 400): itself at 0, then 50, 100, 150 and 190 units east.
    CMonster* target = monster(3001, 440, 400);
    monster(3002, 490, 400);
    monster(3003, 540, 400);
    monster(3004, 590, 400);
    monster(3005, 630, 400);
    monster(3006, 440, 450);  // 50 units north of the target: replaces 3002 at the same distance
    ASSERT_TRUE(hero->canAttackTarget(target));
    // Attacks with the given skill and returns the target ids in the order they were sent. It
    // first idles the hero and empties the sent list, so that each call stands alone. If the
    // attack did not send exactly one message, the result is empty and the comparison fails.
    auto targetsOf = [&](int skill) {
        heroIdle();
        sent();
        EXPECT_TRUE(combat().HandleAttackStart(hero, skill, target));
        std::vector<long long> ids;
        const auto out = sent();
        if (out.size() != 1)
            return ids;
        // The count at byte 4 tells how many 8-byte ids follow from byte 6, so the third id is
        // read at 6 + 16 = 22.
        const int count = out[0].field<int16_t>(4);
        for (int i = 0; i < count; ++i)
            ids.push_back(out[0].field<int64_t>(6 + 8 * size_t(i)));
        return ids;
    };
    // The distances from the target at x 440 are 0 for 3001, 50 for 3002 and 3006, 100 for 3003,
    // 150 for 3004 and 190 for 3005. At equal distance the later monster takes the earlier one's
    // place, so 3002 drops out, and the limit of three cuts off the rest.
    EXPECT_EQ((std::vector<long long>{3001, 3006, 3003}), targetsOf(3)) << "three nearest, the later at 50 kept";
    // The hero is still in the attack just made, so the current parameter leads to its record.
    EXPECT_EQ(1, combat().GetCombatData(hero->GetStateMachine()->getCurrentParam())->isArea);
    EXPECT_EQ((std::vector<long long>{3001}), targetsOf(4)) << "CreateAOE sends only the clicked target";
    EXPECT_EQ(0, combat().GetCombatData(hero->GetStateMachine()->getCurrentParam())->isArea);
    // Id 5 is the hero. The list keeps its length of three: the hero takes the first place and the
    // clicked target is not sent.
    EXPECT_EQ((std::vector<long long>{5, 3006, 3003}), targetsOf(5))
        << "use target type 2: the hero first, the target at 0 dropped";
}

TEST_F(CombatWorld, CombatIDsWrapInTheirBlockAndAStandingRecordIsReplaced)
{
    CMonster* slime = monster(3001, 480, 400);
    std::vector<int> ids;
    // The block holds 100 ids, so the 101st attack is the first to meet an id already in use. No
    // timers run in this loop, so the old records have not expired and must be replaced.
    for (int i = 0; i < 101; ++i) {
        heroIdle();
        ASSERT_TRUE(combat().HandleAttackStart(hero, 1, slime));
        ids.push_back(hero->GetStateMachine()->getCurrentParam());
        if (i == 0)
            damage(501, 3001, 7);  // stored on the first record under 501
    }
    EXPECT_EQ(501, ids[0]);
    // Index 98 is the 99th attack, 500 + 99 = 599. The next one wraps to 500, the one id the first
    // round had not used.
    EXPECT_EQ(599, ids[98]);
    EXPECT_EQ(500, ids[99]) << "the 100th attack uses the base again";
    EXPECT_EQ(501, ids[100]);
    const CombatData* again = combat().GetCombatData(501);
    ASSERT_NE(nullptr, again);
    // A result waiting for its hit would show here as 2. If the old record were reused, the first
    // attack's damage would appear on this new one.
    EXPECT_EQ(0, again->findTarget(3001)->landState) << "a fresh record, the old stored result gone";
    // 101 attacks leave 100 records, as the repeated id replaced its old record instead of adding
    // a second.
    EXPECT_EQ(100u, combat().getCombatTable().size());
    hero->setCombatIDBegin(0);
    ActorManager* saved = actors();
    ASSERT_NE(nullptr, saved);
}

TEST_F(CombatWorld, OtherCharactersSkillUsesArePlayedButNotTheHerosOwn)
{
    CPlayer* other = player(2001, 500, 400);
    CMonster* slime = monster(3001, 540, 400);
    ASSERT_TRUE(other && slime);
    // The server also reports the hero's own skill use. That attack was recorded when it started
    // locally, so recording it here as well would play it twice.
    pk::GS2U_UseSkillToObject own{};
    own.attackerId = hero->getActorID();
    own.skillId = 1;
    own.targetIds = {3001};
    own.combatId = 42;
    own.cooldownMs = 800;
    pk::OnGS2U_UseSkillToObject(&own);
    EXPECT_EQ(nullptr, combat().GetCombatData(42)) << "the hero's own skill use changes nothing here";

    // A skill aimed at a point. The first listed target becomes the record's main target, and the
    // point itself is kept for the area effect. The list includes the hero, id 5.
    pk::GS2U_UseSkillToPos pos{};
    pos.attackerId = 2001;
    pos.skillId = 3;
    pos.x = 530;
    pos.y = 410;
    pos.combatId = 77;
    pos.targetIds = {3001, 5};
    pk::OnGS2U_UseSkillToPos(&pos);
    const CombatData* data = combat().GetCombatData(77);
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(2001, data->attackerID);
    EXPECT_EQ(3001, data->targetID);
    EXPECT_EQ(1, data->isArea);
    EXPECT_EQ(eng::Point(530.f, 410.f), data->aoePoint);
    EXPECT_EQ(2u, data->targetInfos.size());
    EXPECT_EQ(eCharactorState_Attack, other->GetStateMachine()->getCurrentState());
    EXPECT_EQ(77, other->GetStateMachine()->getCurrentParam());
    // Its damage to the hero waits for the hit, which lands after a second.
    damage(77, 5, 12);
    EXPECT_TRUE(labelsOn(hero).empty());
    // No hit frame is played for the other player, so the stored damage lands through the timer
    // once its second has passed.
    tick(1.1f);
    EXPECT_EQ(1u, labelsOn(hero).size());
    EXPECT_FLOAT_EQ(0.5f, hero->getperlife());
}

TEST_F(CombatWorld, APetsDeathPlaysAtOnce)
{
    // The pet's owner has to be in view as a player. The pet stands 70 units from the hero, within
    // reach of skill 1.
    player(2001, 700, 400);
    CPet* p = pet(4001, 2001, 470, 400);
    ASSERT_NE(nullptr, p);
    ASSERT_TRUE(combat().HandleAttackStart(hero, 1, p));
    const int id = hero->GetStateMachine()->getCurrentParam();
    // No hit frame has been played yet. A monster's death at this point would wait for the hit,
    // but a pet's does not.
    death(id, 4001, hero->getActorID());
    EXPECT_EQ(eCharactorState_Death, p->GetStateMachine()->getCurrentState()) << "a pet dies at once";
    // The pet's entry is marked as landed, where a waiting result would show 2.
    EXPECT_EQ(1, combat().GetCombatData(id)->findTarget(4001)->landState);
}

// ---- dash and shake -------------------------------------------------------------------------

TEST_F(CombatWorld, TheDashStopsShortOfTheTargetAndADashOnTheSpotIsFinite)
{
    CMonster* far = monster(3001, 700, 400);
    ASSERT_TRUE(combat().HandleAttackStart(hero, 8, far));
    ASSERT_NE(nullptr, hero->GetSFXModule());
    const auto& effects = hero->GetSFXModule()->GetSFXContainer();
    ASSERT_FALSE(effects.empty());
    // Only the effect module is stepped, as the dash is one of its effects and moves the hero from
    // there. 120 steps give it time to finish.
    for (int i = 0; i < 120; ++i)
        hero->GetSFXModule()->Update(kFrame);
    // The dash covers 300 units less 30, from 400 to 670. The tolerance of 20 leaves room for the
    // last step.
    EXPECT_NEAR(670.f, hero->getPositionX(), 20.f) << "30 units short of the target";
    EXPECT_TRUE(std::isfinite(hero->getPositionX()));

    // Attacker and target on the same spot: no dash (no division by a zero distance).
    heroIdle();
    hero->SetNewPos(eng::Point(600.f, 400.f));
    CMonster* onSpot = monster(3002, 600, 400);
    const size_t before = hero->GetSFXModule()->GetSFXContainer().size();
    ASSERT_TRUE(combat().HandleAttackStart(hero, 8, onSpot));
    // The attack itself still starts and is accepted. Only the dash effect is left out, so the
    // count does not change and the hero's position stays a finite number.
    EXPECT_EQ(before, hero->GetSFXModule()->GetSFXContainer().size());
    EXPECT_TRUE(std::isfinite(hero->getPositionX()) && std::isfinite(hero->getPositionY()));
}

TEST_F(CombatWorld, ShakeChoiceFollowsTheRateAndTheHerosHitShakes)
{
    // The choice depends on a rate, so a single call could give the right answer by chance. Fifty
    // calls show that these two skills leave nothing to it.
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(2, combat().CheckShake(9)) << "a rate above 100 always shakes";
        EXPECT_EQ(0, combat().CheckShake(1)) << "ShakeType -1 never";
    }
    // A skill without a row gives no shake.
    EXPECT_EQ(0, combat().CheckShake(77));
    // The shake object is shared by the whole process. Stopping it first means a running shake can
    // come only from the hit below, and stopping it again at the end keeps it out of later tests.
    CShake::instance()->StopShake();
    CMonster* slime = monster(3001, 480, 400);
    ASSERT_TRUE(combat().HandleAttackStart(hero, 9, slime));
    hitFrame(hero);
    EXPECT_TRUE(CShake::instance()->IsShake()) << "the hero's hit with a shake";
    CShake::instance()->StopShake();
}

// ---- over the loopback connection -----------------------------------------------------------

TEST_F(CombatWorld, ResultsFromTheServerReachTheCombatModuleThroughTheConnection)
{
    CMonster* slime = monster(3001, 480, 400);
    ASSERT_TRUE(combat().HandleAttackStart(hero, 1, slime));
    const int id = hero->GetStateMachine()->getCurrentParam();
    ASSERT_EQ(1u, sentOf(pk::MSG_U2GS_UseSkillRequest).size());
    pk::GS2U_AttackDamage hit{};
    hit.targetId = 3001;
    hit.combatId = id;
    hit.damage = 321;
    hit.hpPercent = 0;
    pk::GS2U_CharactorDead dead{};
    dead.deadId = 3001;
    dead.killerId = hero->getActorID();
    dead.combatId = id;
    // Sent last and aimed at a target that is not in view, so it leaves a log line and changes no
    // result. Messages are handled in the order they arrive, so once that line appears the damage
    // and the death have been handled too.
    pk::GS2U_AttackMiss stray{};
    stray.attackerId = hero->getActorID();
    stray.targetId = 424242;
    stray.combatId = id;
    // All three messages go out in one piece, so the receiving side has to split them at their
    // frame boundaries.
    ASSERT_TRUE(server.sendAll(
        worldtest::frameOf(pk::MSG_GS2U_AttackDamage, hit, pk::WriteGS2U_AttackDamage, pk::SizeOfGS2U_AttackDamage) +
        worldtest::frameOf(pk::MSG_GS2U_CharactorDead, dead, pk::WriteGS2U_CharactorDead,
                           pk::SizeOfGS2U_CharactorDead) +
        worldtest::frameOf(pk::MSG_GS2U_AttackMiss, stray, pk::WriteGS2U_AttackMiss, pk::SizeOfGS2U_AttackMiss)));
    // Points into the record, so it is valid only while the record stands. The assertion after the
    // loop checks that before it is read again.
    const TargetInfo* info = combat().GetCombatData(id)->findTarget(3001);
    // Ends at the log line, or after 200 frames if nothing arrives, so a broken connection fails
    // the test instead of hanging it.
    for (int i = 0; i < 200 && logCount("OnGS2U_AttackMiss target[424242] not in view") == 0; ++i)
        frame(kFrame);
    EXPECT_EQ(1, logCount("OnGS2U_AttackMiss target[424242] not in view"));
    ASSERT_NE(nullptr, combat().GetCombatData(id)) << "within its second the record waits for the hit";
    // State 2 is a result that is stored but not yet shown. The text, with its minus sign, and the
    // death are kept beside it until the hit.
    EXPECT_EQ(2, info->landState);
    EXPECT_EQ("-321", info->damageText);
    EXPECT_TRUE(info->isDead);
    EXPECT_TRUE(labelsOn(slime).empty());
    // One hit frame releases everything stored: the label, the health at 0 percent and the death.
    hitFrame(hero);
    ASSERT_EQ(1u, labelsOn(slime).size());
    EXPECT_EQ("-321", labelsOn(slime)[0]->getString());
    EXPECT_EQ(GetLanguageFontPath("Font/7.fnt"), labelsOn(slime)[0]->getFntFile()) << "the hero's damage";
    EXPECT_EQ(eCharactorState_Death, slime->GetStateMachine()->getCurrentState());
    EXPECT_FLOAT_EQ(0.f, slime->getperlife());
}
