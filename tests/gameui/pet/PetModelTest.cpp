// The pets and mounts models as the server's messages drive them: the full
// list and one pet, deleting, calling out and resting, the skill and store
// edits, the result codes' tips, the AI state cycle, the fighting pet's values,
// the mount updates; and messages about pets or mounts the hero lacks, which
// are dropped with a log line.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "common/tables/GlobalSetup.h"
#include "common/tables/SkillCfg.h"
#include "game/WorldTestSupport.h"
#include "game/actor/CHero.h"
#include "gameui/mount/CHeroMount.h"
#include "gameui/mount/MountCfg.h"
#include "gameui/pet/CHeroPet.h"
#include "gameui/pet/PetCfg.h"
#include "netsupport/ChildProcess.h"
#include "protocol/pk_mount.h"
#include "protocol/pk_player_pets.h"
#include "protocol/pk_player_world.h"
#include "tools/wire/Wire.h"

namespace {

// The pair every test starts from when it calls twoPets. The ids 503, 600, 700 and 999 used
// further down are outside the pair, so each of them is a pet the model has no record of when it
// first appears.
constexpr long long kA = 501, kB = 502;

// Builds a pet as the server would describe it. The kind selects the table row, and every skill
// gets the parameter 9, so a test can tell that the parameter travelled along with the skill id.
// The growth values are fixed, which keeps the expected powers constant: kind 1 at level 10 gives
// 315 before skills.
pk::PetProperty property(long long id, int kind = 1, int level = 10, std::vector<int64_t> skills = {})
{
    pk::PetProperty p{};
    p.petId = id;
    p.petDataId = kind;
    p.level = level;
    p.soulLevel = 1;
    p.growth1 = 1500;
    p.growth2 = 1001;
    p.growth3 = 1000;
    for (int64_t s : skills)
        p.skills.push_back(pk::PetSkill{s, 9});
    return p;
}

class PetModel : public worldtest::WorldFixture {
protected:
    // The tables are loaded before any pet or mount arrives, because the models compute powers
    // from them on arrival. A failed assertion here is fatal, so GoogleTest skips the test body
    // but still runs TearDown.
    void SetUp() override
    {
        WorldFixture::SetUp();
        // The table names passed to init below are bare, so the root has to point at the fixture
        // directory first.
        useRoot(std::string(QV_FIXTURE_DIR) + "/petmath_tables");
        ASSERT_TRUE(PetCfg::instance()->init("mathPet"));
        ASSERT_TRUE(PetLevelPropetryCfg::instance()->init("mathPetLevel"));
        ASSERT_TRUE(PetSoulCfg::instance()->init("mathPetSoul"));
        ASSERT_TRUE(SkillCfg::instance()->init("mathSkill", "mathSkillEffect"));
        ASSERT_TRUE(MountCfg::instance()->init("mathMount"));
        ASSERT_TRUE(MountLevelPropertyCfg::instance()->init("mathMountLevel"));
        // Both models are singletons that outlive a fixture. They are emptied here and again in
        // TearDown, so neither an earlier test's pets nor its pending take-off request can reach
        // this one.
        pets()->reset();
        CHeroMount::instance()->unInit();
        CHeroMount::instance()->setCancelEquipPending(false);
        hero = enterAsHero(1001);
        ASSERT_NE(nullptr, hero);
    }
    void TearDown() override
    {
        pets()->reset();
        CHeroMount::instance()->unInit();
        WorldFixture::TearDown();
    }
    static CHeroPet* pets() { return CHeroPet::instance(); }
    // The pets A (skills 801, 802) and B.
    void twoPets(std::vector<int32_t> store = {})
    {
        // The message replaces the whole list, so calling this again in the middle of a test puts
        // A's skills and the store back to a known start. The ids of the pet that is out are not
        // part of it and stay as they were.
        pk::PlayerPetInfo all;
        all.storeSkills = store;
        all.pets = {property(kA, 1, 10, {801, 802}), property(kB, 2, 7)};
        pets()->onPlayerAllPetInfo(&all);
    }
    // The server's answer that the pet went out.
    static void calledOut(long long id)
    {
        // Code 1 is the success answer: it moves both the out id and the front id to this pet,
        // whether or not the list holds it.
        pk::PetOutFight_Result out{};
        out.result = 1;
        out.petId = id;
        pets()->onPetOutFight_Result(&out);
    }
    std::vector<long long> ids()
    {
        // Keeps the model's own order, so comparing against it also checks that a replaced pet
        // stays in its place and a new one goes last.
        std::vector<long long> out;
        for (const PlayerPetData& p : pets()->getPetList())
            out.push_back(p.petId);
        return out;
    }
    std::vector<int32_t> skillsOf(long long id)
    {
        // An unknown pet and a pet without skills both give an empty vector; a test that has to
        // tell them apart looks the pet up itself.
        std::vector<int32_t> out;
        if (const PlayerPetData* p = pets()->FindPlayerPetData(id))
            for (const PetSkillData& s : p->skills)
                out.push_back(s.skillId);
        return out;
    }
    // Floating tips: without a screen here, each one's text goes to the log.
    int tipLines(const std::string& text = std::string()) const { return logCount("does not load: " + text); }
    // Runs the step; true when it showed exactly the one tip of that text (none for null).
    bool showsTip(const std::function<void()>& step, const char* text) const
    {
        // Two counts are taken before the step: all tips, and those with the expected text.
        // Requiring both to rise by exactly one rules out a wrong text as well as a second tip
        // beside the right one. With a null text only the total matters, and it must not move.
        const int all = tipLines(), mine = text ? tipLines(text) : 0;
        step();
        if (!text)
            return tipLines() == all;
        return tipLines() == all + 1 && tipLines(text) == mine + 1;
    }
    CHero* hero = nullptr;
};

template <class T>
std::string body(const T& msg, std::size_t (*size)(const T&), void (*write)(char*&, const T&))
{
    // The writer gets no length, so the buffer must already have the exact size the message
    // reports. The writer also moves the pointer it is given, which is why a separate variable is
    // passed and the string itself is returned.
    std::string bytes(size(msg), '\0');
    char* out = bytes.data();
    write(out, msg);
    return bytes;
}

}  // namespace

TEST_F(PetModel, TheFullListReplacesThePetsAndTheStoreAndOnePetReplacesOrAppends)
{
    pk::PetOutFight_Result out{};
    out.result = 1;
    out.petId = kA;
    twoPets({3, 4});
    pets()->onPetOutFight_Result(&out);
    ASSERT_EQ((std::vector<long long>{kA, kB}), ids());
    EXPECT_EQ((std::vector<int32_t>{3, 4}), pets()->getPetStoreInfo());
    // Skill 801 adds 40 and skill 802 adds 25 to the 315 of the pet itself, 380 in all. When A
    // comes back below with 802 alone, the same sum gives 340, which shows that the power is
    // recomputed for a single pet too.
    EXPECT_EQ(315 + 40 + 25, pets()->FindPlayerPetData(kA)->fightingPower) << "computed on arrival";
    EXPECT_EQ((std::vector<int32_t>{801, 802}), skillsOf(kA));
    EXPECT_EQ(9, pets()->FindPlayerPetData(kA)->skills[0].skillParam);

    // One pet: a known one is replaced whole, skills too; an unknown one goes last.
    pk::UpdatePetProerty one;
    one.pet = property(kA, 1, 10, {802});
    // Set after property(), which returns a fresh record with no name. Pet 600, built next into
    // the same message, therefore carries neither this name nor A's skills.
    one.pet.name = "Rex";
    pets()->onPlayerPetInfo(&one);
    one.pet = property(600, 3, 20);
    pets()->onPlayerPetInfo(&one);
    EXPECT_EQ((std::vector<long long>{kA, kB, 600}), ids());
    EXPECT_EQ("Rex", pets()->FindPlayerPetData(kA)->name);
    EXPECT_EQ((std::vector<int32_t>{802}), skillsOf(kA));
    EXPECT_EQ(315 + 25, pets()->FindPlayerPetData(kA)->fightingPower);
    EXPECT_EQ(5250, pets()->FindPlayerPetData(600)->fightingPower);

    // An empty list empties the pets, takes the store and keeps both ids.
    pk::PlayerPetInfo none;
    // The pets are left empty while the store has one entry, so the two halves of the message are
    // seen to be applied independently.
    none.storeSkills = {7};
    pets()->onPlayerAllPetInfo(&none);
    EXPECT_TRUE(pets()->getPetList().empty());
    EXPECT_EQ((std::vector<int32_t>{7}), pets()->getPetStoreInfo());
    // The ids come from the calling-out answer and not from the list, so a list without the pet
    // does not clear them. Only reset or a later answer is expected to change them.
    EXPECT_EQ(kA, pets()->getOutFightPetId());
    EXPECT_EQ(kA, pets()->getFrontFightPetId());
}

TEST_F(PetModel, CallingOutAndRestingMoveTheIdsAndTheHerosPowerFlag)
{
    twoPets();
    struct Step {
        const char* what;
        bool out;  // PetOutFight_Result, else PetTakeRest_Result
        int8_t code;
        long long petId;
        bool fromScreen;  // the rest was asked on the pet screen
        long long outId, frontId;
        bool flag;  // the hero's show-power-change flag afterwards
        const char* tip;
    };
    // The rows run in order on one model, and each starts from the ids the row before left. For
    // example, after B goes out both ids are 502; the refusal for A keeps them; the rest then sets
    // the out id to 0 while the front id stays 502, so the last fighter is still known.
    const Step steps[] = {
        {"A out", true, 1, kA, false, kA, kA, true, "t300"},
        {"B out", true, 1, kB, false, kB, kB, true, "t300"},
        {"a refusal changes no id but sets the flag", true, -2, kA, false, kB, kB, true, "t302"},
        {"code 0 shows nothing", true, 0, kA, false, kB, kB, true, nullptr},
        {"a rest asked elsewhere shows no power change", false, 1, kB, false, 0, kB, false, "t297"},
        {"B out again", true, 1, kB, false, kB, kB, true, "t300"},
        {"a rest from the screen shows it", false, 1, kB, true, 0, kB, true, "t297"},
        {"a refused rest", false, -1, kB, false, 0, kB, false, "t298"},
        // The ids, the tip and the refresh need no record of the pet.
        {"a pet not in the list goes out all the same", true, 1, 999, false, 999, 999, true, "t300"},
        {"and rests all the same", false, 1, 999, false, 0, 999, false, "t297"},
    };
    for (const Step& s : steps) {
        // Set before every step, so a mark left by an earlier row cannot decide this one. In the
        // rest rows the hero's flag ends equal to this mark, whether the rest was granted or
        // refused.
        pets()->setRestFromPetScreen(s.fromScreen);
        EXPECT_TRUE(showsTip(
            [&] {
                if (s.out) {
                    pk::PetOutFight_Result m{};
                    m.result = s.code;
                    m.petId = s.petId;
                    pets()->onPetOutFight_Result(&m);
                } else {
                    pk::PetTakeRest_Result m{};
                    m.result = s.code;
                    m.petId = s.petId;
                    pets()->onPetTakeRest_Result(&m);
                }
            },
            s.tip))
            << s.what;
        // The mark serves a single rest answer. If it stayed set, a later rest asked from
        // elsewhere would show a power change too.
        if (!s.out) {
            EXPECT_FALSE(pets()->isRestFromPetScreen()) << s.what << ": consumed";
        }
        EXPECT_EQ(s.outId, pets()->getOutFightPetId()) << s.what;
        EXPECT_EQ(s.frontId, pets()->getFrontFightPetId()) << s.what;
        EXPECT_EQ(s.flag, hero->getFightChangeFlag()) << s.what;
    }
    // Pet 999 was called out and rested without a record, and neither answer may be treated as a
    // message about an unknown pet.
    EXPECT_EQ(0, logCount("dropped"));
}

// A calling-out answer that comes before the pet list leaves no stale ids: the
// revival calls out the pet of the answer.
TEST_F(PetModel, AnAnswerBeforeThePetListSetsTheIdsTheRevivalCallsOut)
{
    // The revival sends a request to the server, so this test needs a live connection to see the
    // frame.
    connect();
    twoPets();
    // Gives the model an older id first, so that the later answer for 700 has something stale to
    // replace.
    calledOut(kA);
    pets()->unInit();  // a new session: no list yet
    ASSERT_TRUE(pets()->getPetList().empty());
    calledOut(700);
    EXPECT_EQ(700, pets()->getOutFightPetId());
    EXPECT_EQ(700, pets()->getFrontFightPetId());
    // Takes away the frames sent so far, so the single frame expected below can only come from the
    // revival.
    sent();
    pk::GS2U_CharactorRevived revived{};
    // The revival message names an actor; giving it the hero's id makes this the hero's own
    // revival, which is what calls the pet out again.
    revived.actorId = hero->getActorID();
    revived.life = 80;
    revived.maxLife = 100;
    pk::OnGS2U_CharactorRevived(&revived);
    const std::vector<worldtest::Sent> frames = sent();
    ASSERT_EQ(1u, frames.size());
    EXPECT_EQ(pk::MSG_PetOutFight, frames[0].id);
    EXPECT_EQ(700, frames[0].field<int64_t>(0)) << "the pet of the last answer";
}

TEST_F(PetModel, SkillResultsEditTheSkillsAndTheStore)
{
    using Edit = std::function<void()>;
    // Each case holds a closure and the complete state expected after it. The message is built
    // when the closure runs, not when the table is set up, so the table can be filled before any
    // pet exists.
    struct Case {
        const char* what;
        Edit edit;
        std::vector<int32_t> skills;  // of A afterwards, from 801, 802
        std::vector<int32_t> store;   // from 801, 5, 801
        const char* tip;
    };
    // The two ids choose the edit for code 1: equal ids append the skill, while different ids
    // rename each old one in place, so 801, 802 with 802 to 805 becomes 801, 805. Code 2 erases
    // the old skill and puts the new one at the end.
    auto learn = [](int8_t code, int32_t oldId, int32_t newId, long long pet = kA) {
        return [=] {
            pk::PetLearnSkill_Result m{};
            m.result = code;
            m.petId = pet;
            m.oldSkillId = oldId;
            m.skillId = newId;
            CHeroPet::instance()->onPetLearnSkill_Result(&m);
        };
    };
    auto forget = [](int8_t code, int32_t id) {
        return [=] {
            pk::PetDelSkill_Result m{};
            m.result = code;
            m.petId = kA;
            m.skillId = id;
            CHeroPet::instance()->onPetDelSkill_Result(&m);
        };
    };
    // A skill taken from the store uses up one entry only. Learning 801 over 802 turns 801, 5, 801
    // into 5, 801, so the first match goes and the duplicate stays. With an old id the pet lacks,
    // the new skill is appended instead.
    auto fromStore = [](int8_t code, int32_t oldId, int32_t newId) {
        return [=] {
            pk::PetlearnSealAhsSkill_Result m{};
            m.result = code;
            m.petId = kA;
            m.replacedSkillId = oldId;
            m.skillId = newId;
            CHeroPet::instance()->onPetlearnSealAhsSkill_Result(&m);
        };
    };
    // Sealing copies the skill to the end of the store and does not take it from the pet: after
    // sealing 802 the store ends in 802 and A still has 801 and 802.
    auto seal = [](int8_t code, int32_t id) {
        return [=] {
            pk::PetSkillSealAhs_Result m{};
            m.result = code;
            m.petId = kA;
            m.skillId = id;
            CHeroPet::instance()->onPetSkillSealAhs_Result(&m);
        };
    };
    const Case cases[] = {
        {"learn, equal ids: appended", learn(1, 803, 803), {801, 802, 803}, {801, 5, 801}, "t334"},
        {"learn, other ids: every old one renamed", learn(1, 802, 805), {801, 805}, {801, 5, 801}, "t334"},
        {"learn an id the pet lacks: nothing, still the tip", learn(1, 700, 805), {801, 802}, {801, 5, 801}, "t334"},
        {"replace: the old one erased, the new one last", learn(2, 801, 806), {802, 806}, {801, 5, 801}, "t335"},
        {"a refusal", learn(-3, 801, 806), {801, 802}, {801, 5, 801}, "t338"},
        {"learn for a pet the hero lacks", learn(1, 1, 1, 999), {801, 802}, {801, 5, 801}, nullptr},
        {"forget", forget(1, 801), {802}, {801, 5, 801}, "t345"},
        {"forget refused", forget(-3, 801), {801, 802}, {801, 5, 801}, "t775"},
        {"from the store onto a skill: replaced, one store entry gone",
         fromStore(1, 802, 801),
         {801, 801},
         {5, 801},
         "t358"},
        {"from the store, nothing to replace: appended", fromStore(1, 700, 5), {801, 802, 5}, {801, 801}, "t358"},
        {"sealed: the store grows, the pet's skills stay", seal(1, 802), {801, 802}, {801, 5, 801, 802}, "t353"},
        {"sealing short of scrolls", seal(-4, 801), {801, 802}, {801, 5, 801}, "t357"},
    };
    for (const Case& c : cases) {
        // Starts every case from the same skills and store, so the rows are independent and may be
        // reordered. The store holds 801 twice on purpose, to tell removing one entry from
        // removing all equal ones.
        twoPets({801, 5, 801});
        EXPECT_TRUE(showsTip(c.edit, c.tip)) << c.what;
        EXPECT_EQ(c.skills, skillsOf(kA)) << c.what;
        EXPECT_EQ(c.store, pets()->getPetStoreInfo()) << c.what;
    }
}

TEST_F(PetModel, ResultCodesShowTheirTextsAndChangeTheirFields)
{
    twoPets();
    struct Case {
        const char* what;
        std::function<void()> send;
        const char* tip;  // null: none
    };
    // The same three growth values go with every code, so what ends up in the pet depends on how
    // the code is handled and not on the message.
    auto wash = [](int8_t code) {
        return [=] {
            pk::PetWashGrowUpValue_Result m{};
            m.result = code;
            m.petId = kA;
            m.growth1 = 1600;
            m.growth2 = 900;
            m.growth3 = 1000;
            CHeroPet::instance()->onPetWashGrowUpValue_Result(&m);
        };
    };
    auto soul = [](int8_t code) {
        return [=] {
            pk::PetIntensifySoul_Result m{};
            m.result = code;
            m.petId = kA;
            m.soulLevel = 3;
            m.soulStep = 2;
            m.soulBless = 40;
            CHeroPet::instance()->onPetIntensifySoul_Result(&m);
        };
    };
    auto fuse = [](int8_t code) {
        return [=] {
            pk::PetFuse_Result m{};
            m.result = code;
            CHeroPet::instance()->onPetFuse_Result(&m);
        };
    };
    auto cells = [](int8_t code) {
        return [=] {
            pk::PetUnLoctSkillCell_Result m{};
            m.result = code;
            m.petId = kA;
            m.cells = 5;
            CHeroPet::instance()->onPetUnLoctSkillCell_Result(&m);
        };
    };
    // These rows share one pet and their order matters at the end. The wash with code 0 leaves
    // 1600 in the pending value, then code 1 writes the growth itself and the pending mark is 0.
    // In the other order the checks below would see the state after an ordinary wash.
    const Case cases[] = {
        {"wash -3 offers the stones", wash(-3), "t283"},
        {"wash -9 has no text", wash(-9), nullptr},
        {"soul -4", soul(-4), "t289"},
        {"soul 2", soul(2), "t742"},
        {"fuse -5", fuse(-5), "t1387"},
        {"fuse 0", fuse(0), "t293"},
        {"cells -5", cells(-5), "t670"},
        {"cells 1", cells(1), "t348"},
        {"wash 0", wash(0), "t280"},
        {"super wash", wash(1), "t280"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(showsTip(c.send, c.tip)) << c.what;
    // Looked up after all the messages, so it reads the sum of their effects: the growth, soul and
    // cell fields each come from a different kind of result.
    const PlayerPetData* a = pets()->FindPlayerPetData(kA);
    EXPECT_EQ(0, a->hasPendingGrowUp) << "the super wash took the values";
    EXPECT_EQ(1600, a->atkGrowUp);
    EXPECT_EQ(900, a->defGrowUp);
    EXPECT_EQ(1600, a->pendingAtkGrowUp) << "from the wash before";
    EXPECT_EQ(3, a->soulLevel);
    EXPECT_EQ(2, a->soulStep);
    EXPECT_EQ(40, a->soulBenison);
    EXPECT_EQ(5, a->openSkillCells);
    // Still the 380 computed on arrival from growth 1500 and soul level 1, although the pet now
    // has 1600 and 3. A new power needs a new pet message.
    EXPECT_EQ(315 + 40 + 25, a->fightingPower) << "results do not recompute the power";
}

TEST_F(PetModel, TheAiStateCyclesThroughTheServersEcho)
{
    connect();
    twoPets();
    calledOut(kA);
    // Pairs of the current state and the one asked for. States 1, 2 and 3 form the ring 1, 2, 3,
    // 1; the values 0 and 4 outside it both lead to 2, so an unexpected state still finds its way
    // back in.
    const std::pair<int8_t, int8_t> cycle[] = {{1, 2}, {2, 3}, {3, 1}, {0, 2}, {4, 2}};
    for (const auto& [now, next] : cycle) {
        pets()->FindPlayerPetData(kA)->aiState = now;
        // Empties the record of sent frames before each change, so exactly one frame belongs to
        // it.
        sent();
        pets()->onChangePetState();
        const std::vector<worldtest::Sent> frames = sent();
        ASSERT_EQ(1u, frames.size()) << int(now);
        EXPECT_EQ(pk::MSG_ChangePetAIState, frames[0].id);
        EXPECT_EQ(next, frames[0].field<int8_t>(0)) << int(now);
        EXPECT_EQ(now, pets()->FindPlayerPetData(kA)->aiState) << "unchanged until the echo";
    }
    // The echo is given a state and no pet; it is applied to the pet that is out, here A. This is
    // the only step that changes the stored state, since asking merely sends the wish.
    pk::ChangePetAIState echo{};
    echo.state = 3;
    pk::OnChangePetAIState(&echo);
    EXPECT_EQ(3, pets()->FindPlayerPetData(kA)->aiState);
    // With the out id at 0 there is no pet whose state could be advanced, so nothing may be sent
    // even though both pets are still in the list.
    pets()->setOutFightPetId(0);
    sent();
    pets()->onChangePetState();
    EXPECT_TRUE(sent().empty()) << "no pet out";
}

TEST_F(PetModel, TheFightingPetsValuesArriveInTheirOwnOrder)
{
    twoPets();
    const int power = pets()->FindPlayerPetData(kB)->fightingPower;
    pk::GS2U_RequestOutFightPetPropetryResult values{};
    values.petId = kB;
    // Gives every slot its own number, 101 to 120, so that any two swapped values are noticed.
    for (int n = 0; n < 20; ++n)
        values.property[n] = 100 + n + 1;  // value n + 1 of the message
    pets()->onGS2U_RequestOutFightPetPropetryResult(&values);
    // Entry i is the one-based position in the message of the value that belongs in attribute i.
    // Attribute 0 takes value 20 and must read 120; attribute 3 takes value 7 and must read 107.
    const int fromValue[20] = {20, 1, 2, 7, 5, 3, 4, 6, 10, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    const PlayerPetData* b = pets()->FindPlayerPetData(kB);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(100 + fromValue[i], b->attributes[i]) << i;
    EXPECT_EQ(power, b->fightingPower) << "not recomputed";
}

TEST_F(PetModel, MessagesAboutPetsTheHeroLacksAreDroppedWithALogLine)
{
    twoPets();
    const int tipsBefore = tipLines();
    // A copy and not a pointer: a pointer would follow any change made by the messages and the
    // comparison would always hold.
    const PlayerPetData before = *pets()->FindPlayerPetData(kA);
    pk::DelPet del{};
    del.petId = 999;
    pets()->onPlayerDelPet(&del);
    pk::PetExpChanged exp{};
    exp.petId = 999;
    exp.exp = 5;
    pets()->onPetExpChanged(&exp);
    pk::GS2U_RequestOutFightPetPropetryResult values{};
    values.petId = 999;
    pets()->onGS2U_RequestOutFightPetPropetryResult(&values);
    pk::PetChangeName_Result named{};
    // Even a success code must not show a tip or touch a pet when the id is unknown.
    named.result = 1;
    named.petId = 999;
    named.name = "Nobody";
    pets()->onPetChangeName_Result(&named);
    pk::PetFreeCaptiveAnimals_Result freed{};
    freed.petId = 999;
    pets()->onPetFreeCaptiveAnimals_Result(&freed);
    EXPECT_EQ((std::vector<long long>{kA, kB}), ids());
    EXPECT_EQ(before.exp, pets()->FindPlayerPetData(kA)->exp);
    EXPECT_EQ(before.attributes[0], pets()->FindPlayerPetData(kA)->attributes[0]);
    // Each handler logs its own name with the pet's id, and exactly once, so the count also
    // catches a message handled twice.
    for (const char* handler : {"onPlayerDelPet", "onPetExpChanged", "onGS2U_RequestOutFightPetPropetryResult",
                                "onPetChangeName_Result", "onPetFreeCaptiveAnimals_Result"})
        EXPECT_EQ(1, logCount(std::string(handler) + " pet[999] dropped")) << handler;
    EXPECT_EQ(tipsBefore, tipLines()) << "no tip";

    // A mount update naming no mount (id 0) changes nothing.
    pk::GS2U_MountInfoUpdate zero;
    // The first three values are the mount id, the level and whether it is equipped. Only the id
    // is 0 here, so it alone is the reason for dropping an otherwise ordinary update.
    zero.mount = pk::mountInfo{0, 1, 1, 0, 0, 0, 0};
    CHeroMount::instance()->OnMountInfoUpdate(&zero);
    EXPECT_TRUE(CHeroMount::instance()->getMounts().empty());
    EXPECT_EQ(1, logCount("CHeroMount::OnMountInfoUpdate mount[0]"));
}

TEST_F(PetModel, BadPetAndMountMessagesFromTheServerAreDroppedAndTheConnectionKept)
{
    twoPets();
    const PlayerPetData before = *pets()->FindPlayerPetData(kA);
    connect();
    std::string bytes;
    int seq = 0;
    // Frames are numbered in the order they are added, and the number wraps from 31 to 0. The six
    // added here get 0 to 5, and all are collected into one string and sent together.
    auto add = [&](int id, const std::string& b) { bytes += wire::frame(id, seq++ % 32, b); };
    pk::DelPet del{};
    del.petId = 999;
    add(pk::MSG_DelPet, body(del, pk::SizeOfDelPet, pk::WriteDelPet));
    pk::GS2U_RequestOutFightPetPropetryResult values{};
    values.petId = 999;
    // A value that would show up in attribute 0 of a pet if the message were applied to the wrong
    // one.
    values.property[0] = 77;
    add(pk::MSG_GS2U_RequestOutFightPetPropetryResult,
        body(values, pk::SizeOfGS2U_RequestOutFightPetPropetryResult, pk::WriteGS2U_RequestOutFightPetPropetryResult));
    pk::GS2U_QueryMyMountInfoResult mounts;
    // One entry without an id beside a good one: the bad entry alone is dropped, and mount 1 must
    // still arrive.
    mounts.mounts = {pk::mountInfo{0, 1, 1, 0, 0, 0, 0}, pk::mountInfo{1, 1, 0, 0, 0, 0, 0}};
    add(pk::MSG_GS2U_QueryMyMountInfoResult,
        body(mounts, pk::SizeOfGS2U_QueryMyMountInfoResult, pk::WriteGS2U_QueryMyMountInfoResult));
    pk::GS2U_MountInfoUpdate noMount;
    noMount.mount = pk::mountInfo{0, 2, 1, 0, 0, 0, 0};
    add(pk::MSG_GS2U_MountInfoUpdate, body(noMount, pk::SizeOfGS2U_MountInfoUpdate, pk::WriteGS2U_MountInfoUpdate));
    // A body cut short does not decode at all.
    add(pk::MSG_UpdatePetProerty, std::string(5, '\0'));
    // A good message placed last. Frames are handled in order, so once pet 503 is in the list all
    // the bad ones before it have been dealt with, and the connection has survived them.
    pk::UpdatePetProerty another;
    another.pet = property(503, 3, 4);
    add(pk::MSG_UpdatePetProerty, body(another, pk::SizeOfUpdatePetProerty, pk::WriteUpdatePetProerty));
    ASSERT_TRUE(server.sendAll(bytes));

    // Runs the network until the third pet appears instead of for a fixed time; a failure here
    // means the last frame was never applied.
    ASSERT_TRUE(netsupport::pumpUntil([] { g_Net.update(); }, [&] { return ids().size() == 3; }));
    EXPECT_TRUE(g_Net.IsConnected());
    EXPECT_EQ((std::vector<long long>{kA, kB, 503}), ids());
    EXPECT_EQ(before.attributes[0], pets()->FindPlayerPetData(kA)->attributes[0]);
    ASSERT_EQ(1u, CHeroMount::instance()->getMounts().size());
    EXPECT_EQ(1, CHeroMount::instance()->getMounts()[0].mountId);
    for (const char* line :
         {"onPlayerDelPet pet[999] dropped", "onGS2U_RequestOutFightPetPropetryResult pet[999] dropped",
          "CHeroMount::OnQueryMyMountInfo mount[0]", "CHeroMount::OnMountInfoUpdate mount[0]"})
        EXPECT_EQ(1, logCount(line)) << line;
}

// Mount ids 128 to 255 of the int8 field arrive negative: each is kept as a mount the
// tables do not know, with its fields and no properties; only 0 names no mount.
TEST_F(PetModel, MountIdsPast127AreKeptAsUnknownMounts)
{
    pk::GS2U_QueryMyMountInfoResult all;
    // As a signed byte, 255 reads as -1 and 128 as -128, so this list covers both ends of the
    // upper range, with an entry of id 0 between them.
    all.mounts = {pk::mountInfo{1, 1, 0, 0, 0, 0, 0}, pk::mountInfo{-1, 3, 1, 2, 70, 0, 0},
                  pk::mountInfo{0, 1, 0, 0, 0, 0, 0}, pk::mountInfo{-128, 1, 0, 0, 0, 0, 0}};
    CHeroMount::instance()->OnQueryMyMountInfo(&all);
    struct Case {
        int id, level, equipped;
    };
    // The kept mounts in the order they arrived; the entry with id 0 leaves no gap.
    const Case listed[] = {{1, 1, 0}, {-1, 3, 1}, {-128, 1, 0}};
    const std::vector<PlayerMountData>& mounts = CHeroMount::instance()->getMounts();
    ASSERT_EQ(std::size(listed), mounts.size());
    for (size_t i = 0; i < mounts.size(); ++i) {
        EXPECT_EQ(listed[i].id, mounts[i].mountId) << i;
        EXPECT_EQ(listed[i].level, mounts[i].level) << i;
        EXPECT_EQ(listed[i].equipped, mounts[i].equipped) << i;
    }
    const PlayerMountData* unknown = CHeroMount::instance()->getMountData(-1);
    ASSERT_NE(nullptr, unknown);
    EXPECT_EQ(0, unknown->fightPoint) << "no table row: no properties";
    EXPECT_EQ(0, unknown->props[15]);
    // The same address, not just equal values: both lookups must return the record in the list.
    EXPECT_EQ(unknown, CHeroMount::instance()->getEquipMountData()) << "it may be the equipped mount";

    struct Update {
        const char* what;
        pk::mountInfo info;
        size_t count;
    };
    // The counts follow from the three mounts kept above: changing -1 leaves 3, the new -2 makes
    // 4, and id 0 leaves it at 4.
    const Update updates[] = {
        {"an update of a kept one changes it", {-1, 4, 1, 0, 0, 0, 0}, 3},
        {"a new one past 127 is appended", {-2, 1, 0, 0, 0, 0, 0}, 4},
        {"0 is still dropped", {0, 1, 1, 0, 0, 0, 0}, 4},
    };
    for (const Update& u : updates) {
        pk::GS2U_MountInfoUpdate m;
        m.mount = u.info;
        CHeroMount::instance()->OnMountInfoUpdate(&m);
        EXPECT_EQ(u.count, CHeroMount::instance()->getMounts().size()) << u.what;
        if (u.info.mountId != 0) {
            const PlayerMountData* mount = CHeroMount::instance()->getMountData(u.info.mountId);
            ASSERT_NE(nullptr, mount) << u.what;
            EXPECT_EQ(u.info.level, mount->level) << u.what;
        }
    }
    EXPECT_EQ(1, logCount("CHeroMount::OnQueryMyMountInfo mount[0]"));
    EXPECT_EQ(1, logCount("CHeroMount::OnMountInfoUpdate mount[0]"));
}

TEST_F(PetModel, MountUpdatesShowThePowerChangeOnlyWhenTheEquippedMountChanges)
{
    pk::GS2U_QueryMyMountInfoResult all;
    all.mounts = {pk::mountInfo{1, 1, 1, 0, 0, 0, 0}, pk::mountInfo{2, 2, 0, 0, 0, 0, 0}};
    CHeroMount::instance()->OnQueryMyMountInfo(&all);
    ASSERT_NE(nullptr, CHeroMount::instance()->getEquipMountData());
    EXPECT_EQ(499, CHeroMount::instance()->getEquipMountData()->fightPoint);
    struct Step {
        const char* what;
        pk::mountInfo update;
        bool cancel;  // the screen asked to take the mount off first
        bool flag;
        int equippedId;  // 0: none
    };
    // The rows build on one another. Feeding mount 1 keeps it equipped and silent; taking it off
    // leaves none, reported as 0; then mount 2 is equipped and stays so when mount 5 is added.
    const Step steps[] = {
        {"the equipped mount fed: silent", {1, 2, 1, 1, 20, 0, 0}, false, false, 1},
        {"again", {1, 2, 1, 2, 40, 0, 0}, false, false, 1},
        {"taken off after the screen's request", {1, 2, 0, 0, 0, 0, 0}, true, true, 0},
        {"another equipped", {2, 2, 1, 0, 0, 0, 0}, false, true, 2},
        {"a new mount is appended", {5, 1, 0, 0, 0, 0, 0}, false, true, 2},
    };
    for (const Step& s : steps) {
        // Set to the opposite of what is expected, so the check passes only if the update itself
        // writes the flag.
        hero->setFightChangeFlag(!s.flag);
        CHeroMount::instance()->setCancelEquipPending(s.cancel);
        pk::GS2U_MountInfoUpdate m;
        m.mount = s.update;
        CHeroMount::instance()->OnMountInfoUpdate(&m);
        // For the appended mount the flag is left out; that row is about the equipped id and the
        // size of the list.
        if (s.update.mountId != 5) {
            EXPECT_EQ(s.flag, hero->getFightChangeFlag()) << s.what;
        }
        // Holds after every update, whether or not a request was pending before it.
        EXPECT_FALSE(CHeroMount::instance()->isCancelEquipPending()) << s.what;
        const PlayerMountData* equipped = CHeroMount::instance()->getEquipMountData();
        EXPECT_EQ(s.equippedId, equipped ? equipped->mountId : 0) << s.what;
    }
    EXPECT_EQ(3u, CHeroMount::instance()->getMounts().size());
    // Mount 1 reached level 2 in the first step and kept it when it was taken off, so its
    // properties are those of level 2 although mount 2 is the equipped one now.
    EXPECT_EQ(660, CHeroMount::instance()->getMountData(1)->props[15]) << "recomputed at level 2";
}
