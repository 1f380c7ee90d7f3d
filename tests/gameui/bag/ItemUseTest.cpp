/*
 * Tests using an item from the bag: the request it sends, the server's result, the cooldowns that
 * block it and the screens some items open instead. The fixture fills the bag, calls the page or
 * the button handler and reads the outgoing messages with sent(). Each read yields just the
 * messages since the previous one, so the order of calls and reads matters. Server messages come
 * in through deliver. The plain tests call the text, jump and percent functions and the cooldown
 * manager directly. CItemCD is a singleton, so the plain tests that fill it empty it again at
 * their end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "UI/UI.h"
#include "gameui/ItemTestSupport.h"
#include "protocol/pk_player_items.h"

using itemtest::itemInfo;
using itemtest::SentFrame;

namespace {
// Database ids name the items in these tests: itemInfo takes the id, the item's definition, then
// location, cell and stack size. Location 0 is the bag page, 1 the storage and 2 the temporary
// page.
class ItemUse : public itemtest::ItemWorld {
protected:
    void SetUp() override
    {
        ItemWorld::SetUp();
        connectPeer();
    }
    ClientItem* item(int64_t id) { return ItemMgr::instance()->findClientItemByDBID(id); }
    ItemPage* bag() { return ItemBag::instance()->getBagPage(); }
    // The group travels as a signed byte, so a number above 127 would arrive negative;
    // GroupsByLowByte checks how that is read back. left and total count in the same unit as the
    // time given to updateCD.
    void cooldown(int group, int left, int total)
    {
        pk::GS2U_PlayerItemCDUpdate msg{};
        msg.cooldown = {static_cast<int8_t>(group), left, total};
        deliver(pk::MSG_GS2U_PlayerItemCDUpdate, msg, pk::SizeOfGS2U_PlayerItemCDUpdate,
                pk::WriteGS2U_PlayerItemCDUpdate);
    }
    // Plays the server's answer to a use request. It names a cell and not an item, so a test can
    // also aim it at a place that does not exist.
    void useResult(int location, int cell, int result)
    {
        pk::PlayerUseItemResult msg{};
        msg.location = static_cast<int16_t>(location);
        msg.cell = static_cast<int16_t>(cell);
        msg.result = result;
        deliver(pk::MSG_PlayerUseItemResult, msg, pk::SizeOfPlayerUseItemResult, pk::WritePlayerUseItemResult);
    }
};
}  // namespace

TEST_F(ItemUse, UseRequests)
{
    // The stack of 20 is larger than the counts asked for, so the count of 5 below is turned down
    // by useMaxCount and not by a short stack. Items 2 and 3 are for the refusals: one lies in
    // storage, the other is a rune.
    bagInit({itemInfo(1, 1, 0, 2, 20), itemInfo(2, 1, 1, 0, 5), itemInfo(3, 3, 0, 4, 1)});
    struct Case {
        int count;
        bool fromDialog;
        int sentCount;
    };
    // The potion's useMaxCount is 3: more than that, or less than 1, goes as 1.
    for (const Case& c : std::vector<Case>{{2, false, 2}, {3, true, 3}, {5, false, 1}, {0, false, 1}}) {
        bag()->useItem(item(1), c.count, c.fromDialog);
        std::vector<SentFrame> frames = sent();
        // Fatal on purpose: with no message sent, frames[0] below would read past the end of the
        // vector.
        ASSERT_EQ(frames.size(), 1u) << c.count;
        ASSERT_EQ(frames[0].id, pk::MSG_PlayerRequestUseItem);
        const auto use = frames[0].as(pk::ReadPlayerRequestUseItem);
        EXPECT_EQ(use.flag, c.fromDialog ? 1 : 0);
        EXPECT_EQ(use.location, 0);
        EXPECT_EQ(use.cell, 2);
        EXPECT_EQ(use.count, c.sentCount) << c.count;
        EXPECT_EQ(use.targetId, 0);
    }
    // Storage items, runes and items without a definition send nothing.
    bag()->useItem(item(2), 1, false);
    bag()->useItem(item(3), 1, false);
    bag()->useItem(nullptr, 1, false);
    EXPECT_TRUE(sent().empty());
    // By item id: the first cell holding it.
    bag()->useItem(1, 2);
    // No cell holds an item 99, so the two calls together send one message. Item 1 also lies in
    // storage cell 0, and the answer of cell 2 shows that the search keeps to the bag.
    bag()->useItem(99, 1);
    std::vector<SentFrame> frames = sent();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].as(pk::ReadPlayerRequestUseItem).cell, 2);
}

TEST_F(ItemUse, CellOpeningItems)
{
    bagInit({itemInfo(1, 101, 0, 0, 3), itemInfo(2, 102, 0, 1, 3)});
    // While cells are still closed, both items send a cell opening request in place of a use
    // request: item 101 with kind 0, item 102 with kind 1. The cells value, 41 or 31, has nothing
    // to do with the stack of 3. The four messages are read together at the end, so their index
    // follows the order of the calls.
    bag()->useItem(item(1), 1, false);
    bag()->useItem(item(2), 1, false);
    hero->setmaxEnabledBagCells(108);
    hero->setmaxEnabledStorageBagCells(90);
    // With every cell open they are used like any item.
    bag()->useItem(item(1), 1, false);
    bag()->useItem(item(2), 1, false);
    std::vector<SentFrame> frames = sent();
    ASSERT_EQ(frames.size(), 4u);
    ASSERT_EQ(frames[0].id, pk::MSG_RequestPlayerBagCellOpen);
    EXPECT_EQ(frames[0].as(pk::ReadRequestPlayerBagCellOpen).cells, 41);
    EXPECT_EQ(frames[0].as(pk::ReadRequestPlayerBagCellOpen).kind, 0);
    ASSERT_EQ(frames[1].id, pk::MSG_RequestPlayerBagCellOpen);
    EXPECT_EQ(frames[1].as(pk::ReadRequestPlayerBagCellOpen).cells, 31);
    EXPECT_EQ(frames[1].as(pk::ReadRequestPlayerBagCellOpen).kind, 1);
    EXPECT_EQ(frames[2].id, pk::MSG_PlayerRequestUseItem);
    EXPECT_EQ(frames[3].id, pk::MSG_PlayerRequestUseItem);
}

TEST_F(ItemUse, CoolDownBlocksTheGroupUntilItsTimeRunsOut)
{
    bagInit({itemInfo(1, 1, 0, 0, 5), itemInfo(2, 8, 0, 1, 5)});
    // One second is left of ten. Both items are blocked by this one entry, because 300 is 256 + 44
    // and its low byte is therefore 44.
    cooldown(44, 1, 10);
    bag()->useItem(item(1), 1, false);
    bag()->useItem(item(2), 1, false);  // cdTypeID 300: group 44 by its low byte
    EXPECT_TRUE(sent().empty());
    CItemCD::instance()->updateCD(1.f);
    // Blocking goes by the time left and not by the entry being there: at 0 the entry still
    // exists, yet the use below is sent. The next updateCD removes it.
    ASSERT_NE(CItemCD::instance()->getItemCDData(44), nullptr);  // run out, not yet removed
    bag()->useItem(item(1), 1, false);
    EXPECT_EQ(sent().size(), 1u);
    CItemCD::instance()->updateCD(1.f);
    EXPECT_EQ(CItemCD::instance()->getItemCDData(44), nullptr);
}

TEST_F(ItemUse, UseButtonAndDialogCounts)
{
    // A stack of one, or an item of one piece per request, goes at once;
    // a larger stack opens the dialog and sends nothing yet.
    bagInit({itemInfo(1, 1, 0, 0, 1), itemInfo(2, 8, 0, 1, 6), itemInfo(3, 1, 0, 2, 6)});
    struct Case {
        int cell;
        size_t frames;
    };
    // Cell 0 sends because its stack is one, cell 1 because item 8 goes one piece at a time
    // although its stack is six. Cell 2 holds six potions, which may be used three at once, so the
    // player is asked first.
    for (const Case& c : std::vector<Case>{{0, 1}, {1, 1}, {2, 0}}) {
        ItemPageTestAccess::select(bag(), c.cell);
        OnBtnPlayerBagUseItem(nullptr, nullptr);
        EXPECT_EQ(sent().size(), c.frames) << c.cell;
    }
    // The dialog's answer: the count chosen within useMaxCount is what is sent.
    UseItem(item(3), 3, nullptr);
    std::vector<SentFrame> frames = sent();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].as(pk::ReadPlayerRequestUseItem).count, 3);
    // An answer for an item destroyed meanwhile does nothing.
    const ClientItem* gone = item(3);
    // The pointer is taken before the item is destroyed, so that UseItem is handed the address of
    // an item that is gone and not a null pointer.
    destroyItem(3);
    UseItem(gone, 1, reinterpret_cast<void*>(1));
    EXPECT_TRUE(sent().empty());
}

TEST_F(ItemUse, UseResultUnlocksTheCell)
{
    bagInit({itemInfo(1, 1, 0, 3, 2)});
    // The cell starts locked, as if a request were waiting for its answer. The result used is a
    // failure, -4, which shows that a refused use frees the cell too.
    bag()->getCell(3)->setLockID(1);
    useResult(0, 3, -4);
    EXPECT_FALSE(bag()->getCell(3)->isLocked());
    EXPECT_EQ(logCount("OnPlayerUseItemResult [{ Item[Potion 1]"), 1);
    // Neither place exists: the bag has no cell 500 and there is no location 7. Each answer is
    // logged as an error with its own numbers and changes no cell.
    useResult(0, 500, 1);
    useResult(7, 0, 1);
    EXPECT_EQ(logCount("OnPlayerUseItemResult error location[0] cell[500] result[1]"), 1);
    EXPECT_EQ(logCount("OnPlayerUseItemResult error location[7] cell[0] result[1]"), 1);
}

TEST(ItemUseTexts, ResultTexts)
{
    struct Case {
        int result, text;
    };
    // Results -1 to -9 run in sequence, text = 531 - result, so -4 gives 535. From -10 to -14
    // there is no such pattern, which is why each pair is listed. The rows 0, -15 and 2 give 0, as
    // results without a text do.
    for (const Case& c : std::vector<Case>{{1, 1124},
                                           {0, 0},
                                           {-1, 532},
                                           {-2, 533},
                                           {-3, 534},
                                           {-4, 535},
                                           {-5, 536},
                                           {-6, 537},
                                           {-7, 538},
                                           {-8, 539},
                                           {-9, 540},
                                           {-10, 772},
                                           {-11, 555},
                                           {-12, 573},
                                           {-13, 638},
                                           {-14, 1125},
                                           {-15, 0},
                                           {2, 0}})
        EXPECT_EQ(useItemResultText(c.result), c.text) << c.result;
    // Opening cells has its own, shorter table: the same result 1 gives 612 here and 1124 above,
    // so the two functions cannot stand in for each other.
    for (const Case& c : std::vector<Case>{{1, 612}, {-1, 613}, {-2, 614}, {0, 0}, {2, 0}, {-3, 0}})
        EXPECT_EQ(cellOpenResultText(c.result), c.text) << c.result;
}

TEST(ItemUseJumps, ScreensByCodeAndCondition)
{
    auto data = [](int jump, int useType = 0, int classes = 0) {
        ItemData d;
        d.id = 1;
        d.itemjump = jump;
        d.useType = useType;
        d.usePlayerClass = classes;
        return d;
    };
    ItemJumpHero plain;  // camp 0, level 0, nothing owned
    ItemJumpHero rich;
    // 41 is the lowest level that passes all three thresholds tested further down: 35, 40 and 41.
    rich.level = 41;
    rich.hasPet = true;
    rich.hasMount = true;
    rich.guildId = 5;
    struct Case {
        int jump;
        ItemJumpScreen plain, rich;
    };
    // A row whose two columns differ has a condition that the plain hero fails. The rich hero
    // meets all the conditions at once, so a row does not tell which of them its code needs. Codes
    // 23 and 99 open nothing even for him.
    const std::vector<Case> cases = {
        {0, kJumpNone, kJumpNone},
        {1, kJumpHeroInfo, kJumpHeroInfo},
        {2, kJumpNone, kJumpPetPage},
        {5, kJumpNone, kJumpPetPage},
        {6, kJumpNone, kJumpPetGrowLimit},
        {7, kJumpNone, kJumpMount},
        {8, kJumpEquipForge, kJumpEquipForge},
        {10, kJumpEquipForge, kJumpEquipForge},
        {11, kJumpNone, kJumpGuild},
        {12, kJumpNone, kJumpArtifact},
        {13, kJumpNone, kJumpArtifact},
        {21, kJumpNone, kJumpArtifact},
        {14, kJumpNone, kJumpAcupoint},
        {15, kJumpMiniMap, kJumpMiniMap},
        {16, kJumpTrumpetChat, kJumpTrumpetChat},
        {17, kJumpDaily, kJumpDaily},
        {18, kJumpRename, kJumpRename},
        {19, kJumpFriend, kJumpFriend},
        {20, kJumpWardrobe, kJumpWardrobe},
        {22, kJumpNone, kJumpWing},
        {23, kJumpNone, kJumpNone},
        {99, kJumpNone, kJumpNone},
    };
    for (const Case& c : cases) {
        const ItemData d = data(c.jump);
        EXPECT_EQ(itemJumpScreen(&d, plain), c.plain) << c.jump;
        EXPECT_EQ(itemJumpScreen(&d, rich), c.rich) << c.jump;
    }
    // Level thresholds.
    struct Level {
        int jump, level;
        bool opens;
    };
    for (const Level& l : std::vector<Level>{
             {12, 34, false}, {12, 35, true}, {14, 40, false}, {14, 41, true}, {22, 39, false}, {22, 40, true}}) {
        // Only the level is set, so these rows also show that codes 12, 14 and 22 need no pet,
        // mount or guild.
        ItemJumpHero h;
        h.level = l.level;
        const ItemData d = data(l.jump);
        EXPECT_EQ(itemJumpScreen(&d, h) != kJumpNone, l.opens) << l.jump << " " << l.level;
    }
    // A use type never jumps; usePlayerClass 2 is camp 1 only.
    const ItemData typed = data(1, 3);
    EXPECT_EQ(itemJumpScreen(&typed, rich), kJumpNone);
    const ItemData campOne = data(1, 0, 2);
    // The value works as a bit mask by camp: 2 is 1 << 1, which leaves camp 1 alone. The list
    // includes -1, a camp that has no bit at all.
    for (int camp : {0, 1, 2, 3, 4, -1}) {
        ItemJumpHero h;
        h.camp = camp;
        EXPECT_EQ(itemJumpScreen(&campOne, h), camp == 1 ? kJumpHeroInfo : kJumpNone) << camp;
    }
    EXPECT_EQ(itemJumpScreen(nullptr, rich), kJumpNone);
}

TEST_F(ItemUse, AJumpItemOpensItsScreenInsteadOfBeingUsed)
{
    // Item 4 jumps to the pet window, which the hero without pets cannot
    // open: it is used. Item 5 opens the hero window for camp 1 only.
    bagInit({itemInfo(1, 4, 0, 0, 1), itemInfo(2, 5, 0, 1, 1)});
    ItemPageTestAccess::select(bag(), 0);
    OnBtnPlayerBagUseItem(nullptr, nullptr);
    EXPECT_EQ(sent().size(), 1u);
    ItemPageTestAccess::select(bag(), 1);
    OnBtnPlayerBagUseItem(nullptr, nullptr);
    // With camp 0 the jump does not apply, so the item is used and one message goes out. The
    // selection stays on cell 1 for the next press, where only the camp has changed.
    EXPECT_EQ(sent().size(), 1u);
    hero->setCamp(1);
    OnBtnPlayerBagUseItem(nullptr, nullptr);
    EXPECT_TRUE(sent().empty());
}

TEST(ItemCoolDowns, CountDownRemovesOneRunOutGroupPerFrame)
{
    CItemCD* cd = CItemCD::instance();
    pk::GS2U_PlayerItemCDInit init;
    // Each record is group, time left, total. Groups 1 and 2 both have 2 left so that they run out
    // together, and group 3 comes twice to show which record wins.
    init.cooldowns = {{1, 2, 2}, {2, 2, 4}, {3, 1, 4}, {3, 9, 9}};
    cd->onPlayerItemCDInit(&init);
    ASSERT_NE(cd->getItemCDData(3), nullptr);
    EXPECT_EQ(cd->getItemCDData(3)->timeLeft, 9.f) << "the later record of a group";
    std::vector<float> left;
    for (int frame = 0; frame < 4; ++frame) {
        // Steps of 0.5 are exact in a float, so the times can be compared for equality. Four steps
        // bring group 1 from 2 to 0 and group 3 from 9 to 7.
        cd->updateCD(0.5f);
        left.push_back(cd->getItemCDData(1)->timeLeft);
    }
    EXPECT_EQ(left, (std::vector<float>{1.5f, 1.f, 0.5f, 0.f}));
    // Groups 1 and 2 ran out in the same frame: they go in two frames, and
    // in each of them group 3 behind is not counted down.
    EXPECT_EQ(cd->getItemCDData(3)->timeLeft, 7.f);
    // An update that finds a run-out group removes it and stops there, so group 2 stays for
    // another frame and group 3 keeps its 7.
    cd->updateCD(0.5f);
    EXPECT_EQ(cd->getItemCDData(1), nullptr);
    EXPECT_NE(cd->getItemCDData(2), nullptr);
    EXPECT_EQ(cd->getItemCDData(3)->timeLeft, 7.f);
    cd->updateCD(0.5f);
    EXPECT_EQ(cd->getItemCDData(2), nullptr);
    EXPECT_EQ(cd->getItemCDData(3)->timeLeft, 7.f);
    // Nothing is left to remove, so the countdown reaches group 3 again: 7 - 0.5 = 6.5.
    cd->updateCD(0.5f);
    EXPECT_EQ(cd->getItemCDData(3)->timeLeft, 6.5f);
    // A fresh list replaces every group.
    init.cooldowns = {{4, 1, 1}};
    cd->onPlayerItemCDInit(&init);
    EXPECT_EQ(cd->getItemCDData(3), nullptr);
    EXPECT_NE(cd->getItemCDData(4), nullptr);
    cd->unInit();
    EXPECT_EQ(cd->getItemCDData(4), nullptr);
}

TEST(ItemCoolDowns, GroupsByLowByte)
{
    CItemCD* cd = CItemCD::instance();
    pk::GS2U_PlayerItemCDUpdate one{};
    one.cooldown = {44, 5, 10};
    cd->onPlayerItemCDUpdate(&one);
    EXPECT_EQ(cd->getItemCDData(300), cd->getItemCDData(44));
    EXPECT_NE(cd->getItemCDData(300), nullptr);
    one.cooldown = {-56, 5, 10};  // 200 as a byte
    cd->onPlayerItemCDUpdate(&one);
    EXPECT_NE(cd->getItemCDData(200), nullptr);
    // The singleton outlives this test, so its groups are cleared for the tests that follow.
    cd->unInit();
}

TEST(ItemCoolDowns, SweepPercent)
{
    struct Case {
        float left, total, percent;
    };
    // The percent is left / total * 100, held between 0 and 100: 5 of 10 gives 50, 20 of 10 stays
    // at 100 and -0.5 gives 0. A total of 0 gives 0 instead of a division. The cast to a const
    // reference allows taking the address of the temporary, which lives until the call is over.
    for (const Case& c :
         std::vector<Case>{{10, 10, 100}, {5, 10, 50}, {0, 10, 0}, {-0.5f, 10, 0}, {5, 0, 0}, {20, 10, 100}})
        EXPECT_EQ(itemCDPercent(&(const ItemCDData&)ItemCDData{1, c.left, c.total}), c.percent)
            << c.left << "/" << c.total;
    EXPECT_EQ(itemCDPercent(nullptr), 0.f);
}

TEST_F(ItemUse, CellSweepFollowsItsGroup)
{
    bagInit({itemInfo(1, 1, 0, 5, 1), itemInfo(2, 2, 2, 3, 1)});
    cooldown(44, 3, 12);
    UI* frame = UI::node();
    // The node's user data packs the cell it stands for: location in the upper bits, cell in the
    // lower 16. Here that is bag cell 5, whose potion belongs to group 44, so 3 of 12 seconds
    // gives 25 percent.
    frame->setUserData(reinterpret_cast<void*>(static_cast<uintptr_t>(0 << 16 | 5)));
    EXPECT_FALSE(ItemCDUpdateFun(frame, 0.f));
    EXPECT_EQ(bag()->getCell(5)->getCDPercent(), 25.f);
    // A cell whose group has no entry shows no sweep.
    frame->setUserData(reinterpret_cast<void*>(static_cast<uintptr_t>(2 << 16 | 3)));
    // A sweep of 40 is set beforehand so that the 0 expected below proves a reset and not just an
    // untouched cell.
    ItemBag::instance()->getTempBagPage()->getCell(3)->setCDPercent(40);
    EXPECT_FALSE(ItemCDUpdateFun(frame, 0.f));
    EXPECT_EQ(ItemBag::instance()->getTempBagPage()->getCell(3)->getCDPercent(), 0.f);
    // A location or cell without a cell does nothing.
    frame->setUserData(reinterpret_cast<void*>(static_cast<uintptr_t>(7 << 16 | 0)));
    EXPECT_FALSE(ItemCDUpdateFun(frame, 0.f));
}
