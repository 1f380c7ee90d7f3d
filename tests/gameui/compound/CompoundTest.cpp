/*
 * Tests the compounding rules without any window: the recipe book and its indexes, the check
 * whether a recipe can be made, the requests sent to the server, and the level, experience and
 * result texts that come back. The fixture loads a recipe book of its own for each test, while the
 * level and experience live in the shared CompoundSystem and are reset first. The condition test
 * reads the hero and bag that the item world provides, and the request test needs a connected peer
 * before it sends. The last test loads the shared book as well, because the percentage function
 * takes no book as an argument.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gameui/ItemTestSupport.h"
#include "gameui/compound/CompoundCfg.h"
#include "gameui/compound/CompoundSystem.h"
#include "protocol/pk_player_items.h"

using itemtest::itemInfo;

namespace {
// Keeps a separate book per test, so a test that loads more tables into it does not alter the
// shared CompoundCfg.
class Compound : public itemtest::ItemWorld {
protected:
    void SetUp() override
    {
        ItemWorld::SetUp();
        book.loadCompoundCfg();
        // CompoundSystem outlives a single test, so the level and experience an earlier test left
        // behind must be put back here.
        CompoundSystem::Instance()->setLevel(1);
        CompoundSystem::Instance()->setExp(0);
    }
    CompoundCfg book;
};

// Product ids in the map's own iteration order, which the tests compare exactly. A null map gives
// an empty list, so checks that a category is absent compare the pointer itself with nullptr.
std::vector<int> keys(const CompoundCfg::RecipeMap* map)
{
    std::vector<int> out;
    if (map)
        for (const auto& [id, recipe] : *map)
            out.push_back(id);
    return out;
}
}  // namespace

TEST_F(Compound, TheBookIsIndexedByCategory)
{
    EXPECT_EQ(book.getMixMap().at(1), "Potions") << "the first row names the category";
    EXPECT_EQ(book.getMixMap().size(), 3u);
    ASSERT_NE(book.getDetailMap(1), nullptr);
    EXPECT_EQ(book.getDetailMap(1)->size(), 1u);
    // Recipes without a sub-category are filed under sub-category 0. Products 100 and 101 are
    // therefore reachable both through getCommonMap(1) and through getDetailItemMap(1, 0).
    EXPECT_EQ(book.getDetailMap(1)->count(0), 1u);
    EXPECT_EQ(keys(book.getCommonMap(1)), (std::vector<int>{100, 101}));
    EXPECT_EQ(book.getCommonMap(2), nullptr) << "every recipe of category 2 has a sub-category";
    EXPECT_EQ(book.getDetailMap(2)->at(6), "Belts and straps") << "the last row names the sub-category";
    EXPECT_EQ(keys(book.getDetailItemMap(2, 6)), (std::vector<int>{201, 202}));
    EXPECT_EQ(keys(book.getDetailItemMap(1, 0)), (std::vector<int>{100, 101}));
    EXPECT_EQ(book.getDetailItemMap(2, 7), nullptr);
    EXPECT_EQ(book.getDetailItemMap(9, 0), nullptr);
    EXPECT_EQ(book.getDetailMap(9), nullptr);

    const ST_COMPOUND_BASE_INFO* potion = book.getBaseCompoundMap(100);
    ASSERT_NE(potion, nullptr);
    EXPECT_EQ(potion->mixMaterial1ID, 1);
    EXPECT_EQ(potion->material1Amount, 3);
    EXPECT_EQ(potion->material2Amount, 5);
    EXPECT_EQ(potion->mixExp, 10);
    EXPECT_EQ(potion->mixMoney, 50);
    EXPECT_EQ(potion->mixLevel, 2);
    EXPECT_EQ(book.getRuleIDByMakeItemID(300), 9);
    // A product that is not in the book gives rule 0, not an error.
    EXPECT_EQ(book.getRuleIDByMakeItemID(999), 0);
    EXPECT_EQ(book.getExpByLevel(3)->compoundExp, 400);
    EXPECT_EQ(book.getExpByLevel(4), nullptr);

    // A second load merges: new recipes join, a product met again is replaced.
    const ST_COMPOUND_BASE_INFO* held = book.getBaseCompoundMap(100);
    // The second table name yields no levels, and the check on level 1 below shows that the levels
    // loaded earlier survive such a load.
    book.loadCompoundCfg("compound_more", "compound_none");
    EXPECT_NE(book.getBaseCompoundMap(400), nullptr);
    EXPECT_NE(book.getBaseCompoundMap(201), nullptr);
    EXPECT_EQ(book.getBaseCompoundMap(100), held) << "pointers into the book stay valid";
    // The same pointer now reads level 9 where it read 2 before, so a repeated product is
    // overwritten in place.
    EXPECT_EQ(held->mixLevel, 9);
    EXPECT_NE(book.getExpByLevel(1), nullptr);

    CompoundCfg empty;
    empty.loadCompoundCfg("compound_none", "compound_none");
    EXPECT_TRUE(empty.getMixMap().empty());
    EXPECT_EQ(empty.getExpByLevel(1), nullptr);
}

// The cases run in order on one hero and one bag, and each keeps what the earlier ones set. Moving
// or removing a case changes the expected result of those after it.
TEST_F(Compound, Conditions)
{
    // Recipe 100: level 2, money 50, three potions (material 2 has id 0 and
    // an amount: skipped). Recipe 101: honour 10, two scrolls (item 8).
    // Recipe 200: credit 7, one herb.
    ST_COMPOUND_BASE_INFO potion = *book.getBaseCompoundMap(100);
    ST_COMPOUND_BASE_INFO elixir = *book.getBaseCompoundMap(101);
    ST_COMPOUND_BASE_INFO ring = *book.getBaseCompoundMap(200);
    CompoundSystem* system = CompoundSystem::Instance();
    struct Case {
        const char* what;
        std::function<void()> setUp;
        ST_COMPOUND_BASE_INFO* recipe;
        int condition;
    };
    // In the first case the money and potions are missing too, yet the answer is the level one:
    // the level shortfall takes precedence over lacking materials.
    const std::vector<Case> cases = {
        {"level below", [] {}, &potion, kCompoundLevelTooLow},
        {"level reached, no money", [&] { system->setLevel(2); }, &potion, kCompoundLacking},
        {"money 30 and bound 20 make 50, no potions",
         [&] {
             hero->setmoney(30);
             hero->setmoneyBinded(20);
         },
         &potion, kCompoundLacking},
        {"two potions, bound and not",
         [&] {
             bagInit({itemInfo(1, 1, 0, 0, 1), itemInfo(2, 1, 0, 1, 1, true)});
         },
         &potion, kCompoundLacking},
        {"three", [&] { bagInit({itemInfo(3, 1, 0, 2, 1)}); }, &potion, kCompoundReady},
        {"49 money", [&] { hero->setmoneyBinded(19); }, &potion, kCompoundLacking},
        {"money to spare", [&] { hero->setmoney(2147483647); }, &potion, kCompoundReady},
        {"no honour", [] {}, &elixir, kCompoundLacking},
        {"honour, scrolls in the temporary bag do not count",
         [&] {
             hero->sethonor(10);
             bagInit({itemInfo(4, 8, 2, 0, 5)});
         },
         &elixir, kCompoundLacking},
        {"scrolls in the bag", [&] { bagInit({itemInfo(5, 8, 0, 5, 2)}); }, &elixir, kCompoundReady},
        {"credit short", [&] { hero->setcredit(6); }, &ring, kCompoundLacking},
        {"credit and a herb",
         [&] {
             hero->setcredit(7);
             bagInit({itemInfo(6, 2, 0, 6, 1)});
         },
         &ring, kCompoundReady},
        {"no hero", [&] { GameScene::GetActorManager()->SetHero(nullptr); }, &ring, kCompoundLacking},
    };
    for (const Case& c : cases) {
        c.setUp();
        EXPECT_EQ(system->getCompoundCondition(*c.recipe), c.condition) << c.what;
    }
}

TEST_F(Compound, Requests)
{
    connectPeer();
    CompoundSystem* system = CompoundSystem::Instance();
    // The flags differ from each other here and are swapped in the next call, so an exchange of
    // bound and ruleItem on the way would show.
    system->startCompound(100, true, false);
    system->startOneKeyCompound(101, false, true, 4);
    system->startOneKeyCompound(101, true, true, 0);
    std::vector<itemtest::SentFrame> frames = sent();
    ASSERT_EQ(frames.size(), 3u);
    ASSERT_EQ(frames[0].id, pk::MSG_StartCompound);
    EXPECT_EQ(frames[0].body.size(), 6u);
    const auto one = frames[0].as(pk::ReadStartCompound);
    EXPECT_EQ(one.itemDataId, 100);
    EXPECT_EQ(one.bound, 1);
    EXPECT_EQ(one.ruleItem, 0);
    ASSERT_EQ(frames[1].id, pk::MSG_StartCompoundOneKey);
    // The count is the last argument of the call but leads the body, low byte first. The explicit
    // length 4 is needed because the literal contains zero bytes, at which a plain string would
    // end.
    EXPECT_EQ(frames[1].body.substr(0, 4), std::string("\x04\x00\x00\x00", 4)) << "the count comes first";
    const auto many = frames[1].as(pk::ReadStartCompoundOneKey);
    EXPECT_EQ(many.count, 4);
    EXPECT_EQ(many.itemDataId, 101);
    EXPECT_EQ(many.bound, 0);
    EXPECT_EQ(many.ruleItem, 1);
    EXPECT_EQ(frames[2].as(pk::ReadStartCompoundOneKey).count, 0) << "a count of 0 is sent too";
}

TEST_F(Compound, LevelExperienceAndResults)
{
    pk::CompoundBaseInfo info{};
    info.exp = 250;
    info.level = 3;
    info.compoundId = 100;
    deliver(pk::MSG_CompoundBaseInfo, info, pk::SizeOfCompoundBaseInfo, pk::WriteCompoundBaseInfo);
    EXPECT_EQ(CompoundSystem::Instance()->getExp(), 250);
    EXPECT_EQ(CompoundSystem::Instance()->getLevel(), 3);

    CompoundCfg::Instance()->loadCompoundCfg();
    struct Case {
        int exp, level;
        float percent;
    };
    // The share of the level's required experience, held between 0 and 100: 250 of the 400 for
    // level 3 is 62.5, 500 at level 1 stops at 100 and -5 at 0. Level 7 gives 0.
    for (const Case& c :
         std::vector<Case>{{50, 1, 50}, {250, 3, 62.5f}, {500, 1, 100}, {-5, 1, 0}, {10, 2, 0}, {10, 7, 0}})
        EXPECT_EQ(compoundExpPercent(c.exp, c.level), c.percent) << c.exp << " at level " << c.level;

    struct Text {
        int result, text;
    };
    // The texts do not run in step with the results: 7 maps to 834, between those of 4 and 5.
    // Results outside 1 to 8 give 0.
    for (const Text& t : std::vector<Text>{
             {1, 830}, {2, 831}, {3, 832}, {4, 833}, {5, 835}, {6, 836}, {7, 834}, {8, 1987}, {0, 0}, {9, 0}, {-1, 0}})
        EXPECT_EQ(compoundResultText(t.result), t.text) << t.result;
}
