/*
 * Tests the reader that tells in which order the parts of a player figure are drawn. A lookup
 * takes class, sex, animation, slot and layer group and returns a part number, where 0 is the body
 * and 5 means that nothing is drawn. The tests load one fixture table full of irregular rows and
 * compare whole sets of five slots, then try arguments outside the table and loads that fail.
 * Faulty rows are skipped and logged while the rest of the table still loads.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "common/CfgTestSupport.h"
#include "game/actor/PlayerLayerCfg.h"

namespace {

class PlayerLayers : public cfgtest::CfgTest {
protected:
    void SetUp() override
    {
        // The override hides the base set-up, so it has to be called here; the fixture set is then
        // chosen before a test loads anything.
        CfgTest::SetUp();
        cfgtest::UseFixtures("game_cfg");
    }

    // The five slots of a class, sex, animation and layer group.
    static std::vector<int> slots(const PlayerLayerCfg& cfg, int camp, int sex, int anim, int group)
    {
        std::vector<int> out;
        // The index in the result is the slot, so {0, 2, 1, 4, 3} means body in slot 0, part 2 in
        // slot 1, and so on.
        for (int slot = 0; slot < 5; ++slot)
            out.push_back(cfg.GetAnimPartBySequence(camp, sex, static_cast<AnimPlayer>(anim), slot, group));
        return out;
    }
};

using V = std::vector<int>;
// The answer for a missing entry. It differs from five zeros, which is an entry that exists and
// holds the body in each slot.
const V kNone = {5, 5, 5, 5, 5};

}  // namespace

TEST_F(PlayerLayers, DrawOrdersByClassSexAnimationAndGroup)
{
    PlayerLayerCfg cfg;
    ASSERT_TRUE(cfg.init("playerlayer"));
    struct Case {
        const char* what;
        // These are arguments counted from 0, while the case names count from 1: "camp 4 female"
        // passes camp 3, and "group 3" passes group 2.
        int camp, sex, anim, group;
        V parts;
    };
    // Rows of one animation build up a shared entry instead of replacing it. Writing group 2 of
    // cast_down also brings groups 0 and 1 into being, filled with zeros, while group 3 lies past
    // the end and gives 5 in each slot.
    const std::vector<Case> cases = {
        {"weapon takes two slots", 0, 0, AnimPlayer_attack_down, 0, {0, 2, 1, 4, 3}},
        {"female columns", 0, 1, AnimPlayer_attack_down, 0, {0, 0, 0, 0, 0}},
        {"camp 4 female", 3, 1, AnimPlayer_attack_down, 0, {4, 0, 2, 1, 3}},
        {"missing columns read as body", 1, 0, AnimPlayer_attack_down, 0, {0, 0, 0, 0, 0}},
        {"slot 4 of a new entry stays body", 0, 0, AnimPlayer_idle_down, 0, {0, 4, 3, 0, 0}},
        {"upper-case letters, group 3", 0, 0, AnimPlayer_cast_down, 2, {0, 2, 1, 3, 4}},
        {"groups below stay zero", 0, 0, AnimPlayer_cast_down, 0, {0, 0, 0, 0, 0}},
        {"groups below stay zero", 0, 0, AnimPlayer_cast_down, 1, {0, 0, 0, 0, 0}},
        {"no fourth group", 0, 0, AnimPlayer_cast_down, 3, kNone},
        {"empty and unknown letters are body", 0, 0, AnimPlayer_move_up, 0, {0, 0, 4, 2, 1}},
        {"unknown name before a colon is attack_down", 0, 0, AnimPlayer_attack_down, 1, {3, 0, 0, 0, 0}},
        {"group suffix 0 is refused", 0, 0, AnimPlayer_idle_up, 0, kNone},
        {"two weapons are refused", 0, 0, AnimPlayer_dead_up, 0, kNone},
        {"the other sex of that row stays", 0, 1, AnimPlayer_dead_up, 0, {2, 1, 0, 0, 0}},
        {"a later row keeps what it does not write", 0, 0, AnimPlayer_mountidle_down, 0, {4, 4, 4, 4, 1}},
        {"an over-large group is refused", 0, 0, AnimPlayer_cast_left, 0, kNone},
        {"animation without rows", 0, 0, AnimPlayer_move_left, 0, kNone},
        {"negative group", 0, 0, AnimPlayer_attack_down, -1, kNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(slots(cfg, c.camp, c.sex, c.anim, c.group), c.parts) << c.what;

    // The refused rows are logged: "bogus", "idle_up:0", "cast_left:999999",
    // the empty name and the two weapons of dead_up for camp 1 male.
    EXPECT_EQ(countLogged("PlayerLayerCfg::init skip row"), 5);
    EXPECT_EQ(countLogged("Animation[bogus]"), 1);
    // The message counts from 0, so the table's camp 1 male appears as camp 0, sex 0. The refusal
    // covers that sex alone: the female half of the dead_up row still gives 2, 1, 0, 0, 0 above.
    EXPECT_EQ(countLogged("camp[0] sex[0] weapons[2]"), 1);
}

TEST_F(PlayerLayers, ArgumentsOutsideTheTableDrawNothing)
{
    PlayerLayerCfg cfg;
    ASSERT_TRUE(cfg.init("playerlayer"));
    struct Case {
        int camp, sex, anim, slot, group;
    };
    // Each row puts one argument out of range and leaves the others at 0, so a failure points to a
    // single check. INT_MAX and INT_MIN would overflow an index worked out before its range is
    // tested.
    for (Case c : std::vector<Case>{{-1, 0, 0, 0, 0},
                                    {4, 0, 0, 0, 0},
                                    {INT_MAX, 0, 0, 0, 0},
                                    {0, 2, 0, 0, 0},
                                    {0, -1, 0, 0, 0},
                                    {0, 0, -1, 0, 0},
                                    {0, 0, AnimPlayer_Count, 0, 0},
                                    {0, 0, INT_MIN, 0, 0},
                                    {0, 0, 0, -1, 0},
                                    {0, 0, 0, 5, 0},
                                    {0, 0, 0, INT_MAX, 0},
                                    {0, 0, 0, 0, INT_MAX},
                                    {0, 0, 0, 0, INT_MIN}}) {
        EXPECT_EQ(cfg.GetAnimPartBySequence(c.camp, c.sex, static_cast<AnimPlayer>(c.anim), c.slot, c.group), 5)
            << c.camp << " " << c.sex << " " << c.anim << " " << c.slot << " " << c.group;
    }
    EXPECT_STREQ(PlayerLayerCfg::animName(AnimPlayer_mountmove_left), "mountmove_left");
    EXPECT_EQ(PlayerLayerCfg::animName(AnimPlayer_Count), nullptr);
}

TEST_F(PlayerLayers, FailedLoadsDrawNothing)
{
    PlayerLayerCfg cfg;
    EXPECT_FALSE(cfg.init(nullptr));
    EXPECT_FALSE(cfg.init("playerlayer_none"));
    // A reader without a loaded table must answer lookups too, with 5 for each slot.
    EXPECT_EQ(slots(cfg, 0, 0, AnimPlayer_attack_down, 0), kNone);

    // The check wants part 2 in slot 1, as in the first draw-order case. An empty reader would
    // give 5 and a zero-filled entry 0, so neither passes for loaded data.
    cfgtest::ExpectLoadedOnce(
        "game_cfg", [] { return PlayerLayerCfg::instance(); },
        [](PlayerLayerCfg* cfg) { return cfg->GetAnimPartBySequence(0, 0, AnimPlayer_attack_down, 1, 0) == 2; });
}
