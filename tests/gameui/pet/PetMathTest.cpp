// What the pets' and mounts' models and pages compute, from the rows of
// fixtures/petmath.tbl: a pet's fighting power in the tables' float order, a
// mount's properties and fighting point, the property page's rate texts, the
// grow-up texts and bars, the soul page's next values and the guardians' bonus.
#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <string>
#include <vector>

#include "common/CfgTestSupport.h"
#include "common/tables/CText.h"
#include "common/tables/GlobalSetup.h"
#include "common/tables/SkillCfg.h"
#include "game/actor/PropertyKinds.h"
#include "gameui/mount/CHeroMount.h"
#include "gameui/mount/CMountUI.h"
#include "gameui/mount/MountCfg.h"
#include "gameui/pet/CHeroPet.h"
#include "gameui/pet/CPetUI.h"
#include "gameui/pet/PetCfg.h"
#include "protocol/pk_player_pets.h"

namespace {

// Checks the arithmetic behind the pet and mount pages against small fixture tables. The fixture
// loads the tables into the shared configuration objects, and the tests then pass records or plain
// numbers to the calculation functions and compare results that show where fractions are cut, what
// a missing row does and how values are put into text. Most inputs are self-contained, but the
// guardian sums read the pet list held by CHeroPet, which is why it is reset before and after a
// test. The property kind test at the end needs no tables.
class PetMath : public cfgtest::CfgTest {
protected:
    void SetUp() override
    {
        CfgTest::SetUp();
        // Has to come before the init calls, which name tables that belong to this fixture set.
        cfgtest::UseFixtures("petmath_tables");
        ASSERT_TRUE(PetCfg::instance()->init("mathPet"));
        ASSERT_TRUE(PetLevelPropetryCfg::instance()->init("mathPetLevel"));
        ASSERT_TRUE(PetSoulCfg::instance()->init("mathPetSoul"));
        ASSERT_TRUE(PetHuFaCfg::instance()->init("mathPetAssist"));
        ASSERT_TRUE(MountCfg::instance()->init("mathMount"));
        ASSERT_TRUE(MountLevelPropertyCfg::instance()->init("mathMountLevel"));
        ASSERT_TRUE(SkillCfg::instance()->init("mathSkill", "mathSkillEffect"));
        ASSERT_TRUE(GlobalSetup::instance()->init("mathGlobal"));
        CHeroPet::instance()->reset();
    }
    void TearDown() override
    {
        CHeroPet::instance()->reset();
        CfgTest::TearDown();
    }
};

// The growth values go in as attack, defence, life. Each skill id is stored with 0 as its second
// field, and the fighting power is left for the calculation to fill.
PlayerPetData pet(int kind, int level, int soul, int atk, int def, int hp, std::vector<int32_t> skills = {})
{
    PlayerPetData p;
    p.petCfgId = kind;
    p.level = level;
    p.soulLevel = soul;
    p.atkGrowUp = atk;
    p.defGrowUp = def;
    p.hpGrowUp = hp;
    for (int32_t s : skills)
        p.skills.push_back(PetSkillData{s, 0});
    return p;
}

}  // namespace

TEST_F(PetMath, FightingPowerFollowsTheTablesInTheirFloatOrder)
{
    // The rows isolate single steps. Skill 801 adds 40 (315 to 355), and 801 with 802 adds 65, so
    // 802 adds 25; 156.2 is cut to 156 before they are added, giving 221. A missing pet, level or
    // soul row makes the whole power 0, while a missing skill row only drops that skill.
    struct Case {
        const char* what;
        PlayerPetData pet;
        int power;
    };
    const Case cases[] = {
        {"the worked example", pet(1, 10, 1, 1500, 1001, 1000), 315},
        {"with a skill", pet(1, 10, 1, 1500, 1001, 1000, {801}), 355},
        {"a little above 156.2, truncated", pet(2, 7, 0, 1234, 999, 1002, {801, 802}), 156 + 65},
        {"an odd half is truncated before the product", pet(3, 20, 0, 1000, 1001, 1000), 4000},
        {"a skill missing from the skill table adds nothing", pet(3, 20, 0, 1000, 1000, 1000, {999}), 4000},
        {"no level row: nothing, skills neither", pet(1, 11, 1, 1500, 1001, 1000, {801}), 0},
        {"no soul row", pet(1, 10, 9, 1500, 1001, 1000, {801}), 0},
        {"no pet row", pet(7, 10, 1, 1500, 1001, 1000, {801}), 0},
    };
    for (const Case& c : cases) {
        PlayerPetData p = c.pet;
        // A power of -1 can't be mistaken for a result, so the cases expecting 0 prove that 0 is
        // written and not just left over.
        p.fightingPower = -1;
        CHeroPet::computationPetFighting(&p);
        EXPECT_EQ(c.power, p.fightingPower) << c.what;
    }
}

TEST_F(PetMath, MountPropertiesAndFightPointFromTheMountAndItsLevel)
{
    // Rates count in ten-thousandths: 500 x 12000 / 10000 = 600 attack. The next values of level 1
    // (660, 210, 5200) are the present ones of level 2. An attack of 3000000 means a product of
    // 30000000000 before the division, which needs more than 32 bits.
    struct Case {
        const char* what;
        int mount, level;
        int fightPoint;
        int attack, crit, speed;              // props 15, 5, 23
        int nextAttack, nextCrit, nextSpeed;  // nextProps
    };
    const Case cases[] = {
        {"level 1: 500 x 12000 and 150 + 50; 499.5 truncated", 1, 1, 499, 600, 200, 5100, 660, 210, 5200},
        {"the top level: the next values are the present ones", 1, 2, 600, 660, 210, 5200, 660, 210, 5200},
        {"a product beyond 32 bits", 2, 5, 1, 3000000, 0, 0, 3000000, 0, 0},
    };
    for (const Case& c : cases) {
        PlayerMountData m;
        m.mountId = static_cast<int8_t>(c.mount);
        m.level = static_cast<int8_t>(c.level);
        CHeroMount::calculateMountPropetry(&m);
        EXPECT_EQ(c.fightPoint, m.fightPoint) << c.what;
        EXPECT_EQ(c.attack, m.props[15]) << c.what;
        EXPECT_EQ(c.crit, m.props[5]) << c.what;
        EXPECT_EQ(c.speed, m.props[PlayerMountData::kMoveSpeed]) << c.what;
        EXPECT_EQ(c.nextAttack, m.nextProps[15]) << c.what;
        EXPECT_EQ(c.nextCrit, m.nextProps[5]) << c.what;
        EXPECT_EQ(c.nextSpeed, m.nextProps[PlayerMountData::kMoveSpeed]) << c.what;
    }
    // Without a mount or a level row the record keeps what it had.
    for (const auto& [mount, level] : {std::pair{9, 1}, std::pair{1, 9}}) {
        PlayerMountData m;
        m.mountId = static_cast<int8_t>(mount);
        m.level = static_cast<int8_t>(level);
        // Marker values show that a failed lookup returns before writing anything, unlike the pet
        // calculation, which stores 0.
        m.fightPoint = 7;
        m.props[15] = 8;
        CHeroMount::calculateMountPropetry(&m);
        EXPECT_EQ(7, m.fightPoint) << mount << "/" << level;
        EXPECT_EQ(8, m.props[15]) << mount << "/" << level;
    }
}

TEST_F(PetMath, ThePropertyPageShowsRatesAsPercentagesAndFlatValuesWhole)
{
    // Rates are in hundredths of a percent: 1550 gives 15.50%, while 1600 drops its empty decimals
    // and gives 16%. Only the present value gets a plus sign, and a negative one keeps just its
    // minus. Kind 5 is a rate here and 22 is whole, the reverse of isPropertyShowRate, so the two
    // rules can't be swapped.
    struct Case {
        int index, now, next;
        const char* line;
    };
    const Case cases[] = {
        {5, 1550, 1600, "<O=3>+15.50%</O>-><O=4>16%</O>\n"}, {5, 1500, 1555, "<O=3>+15%</O>-><O=4>15.55%</O>\n"},
        {30, -250, -200, "<O=3>-2.50%</O>-><O=4>-2%</O>\n"}, {23, 0, 100, "<O=3>+0%</O>-><O=4>1%</O>\n"},
        {15, 600, 660, "<O=3>+600</O>-><O=4>660</O>\n"},     {22, 12, 12, "<O=3>+12</O>-><O=4>12</O>\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.line, CMountUI::propertyValueLine(c.index, c.now, c.next)) << c.index << " " << c.now;
}

TEST_F(PetMath, GrowUpTextsBarsAndSoulValues)
{
    // Both numbers are divided by ten and cut towards zero: 1234 gives 123 and -15 gives -1, where
    // rounding down would give -2.
    EXPECT_EQ("123 / 200", CPetUI::growUpText(1234, 2000));
    EXPECT_EQ("0 / 0", CPetUI::growUpText(5, 0));
    EXPECT_EQ("-1 / 200", CPetUI::growUpText(-15, 2000));
    struct Bar {
        int width, value, ceiling;
        float clipped;
    };
    // The width is the bar's share of the ceiling: 100 x 1234 / 2000 = 61.7. A ceiling of 0 must
    // give width 0, since a float division would yield infinity for 5 / 0 and NaN for 0 / 0.
    const Bar bars[] = {
        {100, 1234, 2000, 61.7f}, {100, 2000, 2000, 100.f}, {100, 0, 2000, 0.f}, {100, 5, 0, 0.f}, {240, 0, 0, 0.f}};
    for (const Bar& b : bars) {
        const float w = CPetUI::barWidth(b.width, b.value, b.ceiling);
        EXPECT_FALSE(std::isnan(w)) << b.value << "/" << b.ceiling;
        EXPECT_NEAR(b.clipped, w, 0.001f) << b.value << "/" << b.ceiling;
    }
    // The value is rescaled from the present soul rate to the next: 999 x 12000 / 10400 = 1152.69,
    // cut to 1152. A present rate of 0 can't be divided by, so the value comes back unchanged.
    struct Soul {
        int value, current, next, after;
    };
    const Soul souls[] = {
        {1000, 10000, 12000, 1200}, {999, 10400, 12000, 1152}, {1000, 0, 12000, 1000}, {5000, 10600, 10600, 5000}};
    for (const Soul& s : souls)
        EXPECT_EQ(s.after, CPetUI::soulNextValue(s.value, s.current, s.next)) << s.value << " " << s.current;
}

TEST_F(PetMath, GuardiansShareTheirValuesAndTheTableOfTheirSoulsLessOne)
{
    auto guardian = [](long long id, int life, int attack, int defence, int soul) {
        pk::PetProperty p{};
        p.petId = id;
        p.petDataId = 1;
        p.maxLife = life;
        p.attack = attack;
        p.defence = defence;
        p.soulLevel = soul;
        return p;
    };
    pk::PlayerPetInfo list;
    list.pets = {guardian(11, 5000, 1000, 333, 1), guardian(12, 100, 100, 100, 3), guardian(13, 200, 200, 200, 4)};
    // The calculation below gets ids only and finds the guardians in this list, so it must be
    // filled first.
    CHeroPet::instance()->onPlayerAllPetInfo(&list);
    using Line = CPetUI::HuFaProperty;
    struct Case {
        const char* what;
        std::vector<long long> ids;
        std::vector<Line> lines;  // type, fix, value in order
    };
    // For guardians 12 and 13, 15 % of life 100 + 200 is 45. Attack gives 45 too, and the record
    // adds 20 to make 65. The souls sum to 7, and less one that selects record 6.
    const Case cases[] = {
        {"one guardian of soul 1: 15 % of 5000, 1000 and 333 (49.95 truncated), record 0",
         {11},
         {{7, 0, 750}, {0, 0, 150}, {1, 0, 49}, {24, 0, 100}}},
        {"souls 3 and 4 read record 6; its attack adds to the attack line, a line of 0 and 0 is dropped",
         {12, 13},
         {{7, 0, 45}, {0, 0, 65}, {1, 0, 45}, {30, 150, 250}}},
        {"a guardian that left adds nothing and no soul",
         {99, 11},
         {{7, 0, 750}, {0, 0, 150}, {1, 0, 49}, {24, 0, 100}}},
        {"none: soul sum -1 has no record", {}, {}},
    };
    for (const Case& c : cases) {
        // Starts with a stale line to prove that the list is replaced, even when there are no
        // guardians and the result is empty.
        std::list<Line> out = {Line(5, 5, 5)};
        CPetUI::calculateHuFaPropetry(c.ids, out);
        std::vector<std::vector<int>> got, want;
        for (const Line& l : out)
            got.push_back({l.type, l.fix, l.value});
        for (const Line& l : c.lines)
            want.push_back({l.type, l.fix, l.value});
        EXPECT_EQ(want, got) << c.what;
    }
}

TEST_F(PetMath, TheBonusTextShowsRatesWithTwoDecimalsAndAmountsWhole)
{
    std::string texts;
    // Text number 447 + kind becomes the name of that kind, so text 477 reads k30 and the expected
    // lines show which text was looked up.
    for (int id = 0; id <= 500; ++id)
        texts += "k" + std::to_string(id - 447) + "^";
    CText::Instance()->Uninit();
    CText::Instance()->InitFromMemory(texts);
    // A value follows its kind's rate rule, but a fix is a percentage even for kind 1, which is no
    // rate: 150 gives 1.50%. Kind 52 has both and yields two lines, value first; 0 and 0 yields
    // none.
    const std::list<CPetUI::HuFaProperty> lines = {{30, 0, 250}, {5, 0, 250}, {1, 150, 0}, {0, 0, 0}, {52, 1, 7}};
    EXPECT_EQ("\n<C=255,255,0>k30 +2.50%</C>"
              "\n<C=255,255,0>k5 +250</C>"
              "\n<C=255,255,0>k1 +1.50%</C>"
              "\n<C=255,255,0>k52 +0.07%</C>"
              "\n<C=255,255,0>k52 +0.01%</C>",
              CPetUI::huFaPropertyText(lines));
    CText::Instance()->Uninit();
}

TEST(PropertyKinds, RatesAreTheKinds22To48And51To53)
{
    // The range runs past both ends of the rate kinds and across the gap at 49 and 50, so a bound
    // that is off by one fails.
    for (int kind = -1; kind <= 60; ++kind) {
        const bool rate = (kind >= 22 && kind <= 48) || (kind >= 51 && kind <= 53);
        EXPECT_EQ(rate, isPropertyShowRate(kind)) << kind;
    }
}
