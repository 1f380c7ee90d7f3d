/*
 * Plays bag messages into the item manager and the bag pages and checks which item each cell shows
 * afterwards. The manager keeps the items by database id and the cells refer to them, so the tests
 * look at both sides and at the log lines for refused input. Fixed sequences run from a table,
 * separate tests cover re-entry, opened cells, quest totals and sorting, and a random run checks
 * that cells and items agree after each message. The manager and the bag are singletons, so a
 * sequence starts by emptying the manager and then calling onHeroCreated().
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "gameui/ItemTestSupport.h"
#include "protocol/pk_player_items.h"

using itemtest::itemInfo;

namespace {
using Place = std::pair<int, int>;  // location, cell

// Runs tables of message sequences, each from an empty bag.
class BagMessages : public itemtest::ItemWorld {
protected:
    // One sequence with the complete picture expected after it: a cell missing from the map must
    // be empty, while log lines not listed are not checked.
    struct Case {
        const char* name;
        std::function<void()> messages;
        std::map<Place, int64_t> cells;  // expected database id per cell; others empty
        std::vector<const char*> logLines;
    };

    // Checks every cell of the three pages, not just the listed ones, so an item left behind in
    // its old cell fails the case too.
    void run(const std::vector<Case>& cases)
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Items of the previous case go first; the bag is then set up for the hero again
            // before any message arrives.
            ItemMgr::instance()->Uninitialize();
            ItemBag::instance()->onHeroCreated();
            c.messages();
            for (int location = 0; location < 3; ++location) {
                ItemPage* page = ItemBag::instance()->getItemPage(location);
                for (int i = 0; i < page->getMaxCellCount(); ++i) {
                    auto want = c.cells.find({location, i});
                    // shown() gives the database id, and 0 stands for an empty cell.
                    EXPECT_EQ(shown(location, i), want == c.cells.end() ? 0 : want->second)
                        << "cell " << location << "/" << i;
                }
            }
            // The ids alone do not show that an item's own record agrees with its cell, so that is
            // checked as well.
            expectCellsNameTheirItems(c.name);
            for (const char* line : c.logLines)
                EXPECT_GE(logCount(line), 1) << line;
        }
    }
};
}  // namespace

TEST_F(BagMessages, SequencesOfMessages)
{
    // The leading number of a case name goes with the helper it calls: 766 bagInit, 767 getItem,
    // 768 destroyItem, 769 moveItem, 772 changeAmount, 793 setCells.
    run({
        {"766 places every item in its cell",
         [&] {
             bagInit({itemInfo(10, 1, 0, 0, 5), itemInfo(11, 2, 1, 3, 1), itemInfo(12, 1, 2, 29, 2)});
         },
         {{{0, 0}, 10}, {{1, 3}, 11}, {{2, 29}, 12}},
         {}},
        {"766 refuses what no cell can hold and destroys it",
         [&] {
             // Cell 50 is refused because only the first 40 bag cells are open. In the
             // setClientItem lines item[] holds the data id, here 1, and the last bracket the
             // database id; the location line puts the database id in item[]. Item 25 shows that
             // the rest of the list is still placed.
             bagInit({itemInfo(20, 1, 3, 0, 1), itemInfo(21, 1, 4, 0, 1), itemInfo(22, 1, 7, 0, 1),
                      itemInfo(23, 1, 0, 500, 1), itemInfo(24, 1, 0, 50, 1), itemInfo(25, 1, 0, 1, 1)});
             for (int64_t id : {20, 21, 22, 23, 24})
                 EXPECT_EQ(ItemMgr::instance()->findClientItemByDBID(id), nullptr) << id;
         },
         {{{0, 1}, 25}},
         {"OnPlayerBagInit item[1] error setClientItem[20]", "OnPlayerBagInit item[1] error setClientItem[21]",
          "OnPlayerBagInit item[22] error location[7]", "OnPlayerBagInit item[1] error setClientItem[23]",
          "OnPlayerBagInit item[1] error setClientItem[24]"}},
        {"767 of location 7 is logged and destroyed",
         [&] {
             // The line expected for this single item starts with OnPlayerBagInit, as for the full
             // list.
             getItem(itemInfo(30, 1, 7, 0, 1));
             EXPECT_EQ(ItemMgr::instance()->findClientItemByDBID(30), nullptr);
         },
         {},
         {"OnPlayerBagInit item[30] error location[7]"}},
        {"768 empties the cell; reason 11 keeps it; an unknown id is logged",
         [&] {
             // Both items are destroyed by message, but only 40 goes: reason 11 leaves 41 in cell
             // 5.
             bagInit({itemInfo(40, 1, 0, 4, 1), itemInfo(41, 1, 0, 5, 1)});
             destroyItem(40);
             destroyItem(41, 11);
             destroyItem(999);
             EXPECT_EQ(ItemMgr::instance()->findClientItemByDBID(40), nullptr);
         },
         {{{0, 5}, 41}},
         {"OnPlayerDestroyItem unknown item[999]"}},
        {"769 moves into an empty cell and across pages",
         [&] {
             bagInit({itemInfo(50, 1, 0, 0, 1), itemInfo(51, 1, 0, 1, 1)});
             moveItem(50, 0, 7);
             moveItem(51, 1, 2);
         },
         {{{0, 7}, 50}, {{1, 2}, 51}},
         {}},
        {"769 swap, first item first",
         [&] {
             // A swap arrives as two moves. The second must not clear cell 1, item 61's old place,
             // because item 60 is there by then.
             bagInit({itemInfo(60, 1, 0, 0, 1), itemInfo(61, 2, 0, 1, 1)});
             moveItem(60, 0, 1);
             EXPECT_EQ(shown(0, 0), 0);  // nothing names the moved item's old place meanwhile
             moveItem(61, 0, 0);
         },
         {{{0, 0}, 61}, {{0, 1}, 60}},
         {}},
        {"769 swap, second item first",
         [&] {
             // The same swap in the other order: moving 62 away from cell 0 must leave 63, which
             // has just taken that cell.
             bagInit({itemInfo(62, 1, 0, 0, 1), itemInfo(63, 2, 0, 1, 1)});
             moveItem(63, 0, 0);
             moveItem(62, 0, 1);
         },
         {{{0, 0}, 63}, {{0, 1}, 62}},
         {}},
        {"769 to a place no cell shows (mail, location 4, a closed cell, no such cell or page) takes the item "
         "out of its cell; an unknown id changes nothing",
         [&] {
             // Items 70 to 74 each get one of the moves below; item 75 stays in cell 8 throughout.
             bagInit({itemInfo(70, 1, 0, 3, 1), itemInfo(71, 1, 0, 4, 1), itemInfo(72, 1, 0, 5, 1),
                      itemInfo(73, 1, 0, 6, 1), itemInfo(74, 1, 0, 7, 1), itemInfo(75, 1, 0, 8, 1)});
             const Place moves[] = {{3, 0}, {4, 2}, {0, 60}, {0, 500}, {7, 0}};
             for (int i = 0; i < 5; ++i) {
                 moveItem(70 + i, moves[i].first, moves[i].second);
                 const ClientItem* item = ItemMgr::instance()->findClientItemByDBID(70 + i);
                 ASSERT_NE(item, nullptr) << i;
                 // The item lives on with the place the server gave, although no cell shows it.
                 EXPECT_EQ(item->getServerItem().location, moves[i].first) << "the new place is kept";
                 EXPECT_EQ(item->getServerItem().cell, moves[i].second);
             }
             // Cell 8 holds item 75, which an unknown id must not push out.
             moveItem(998, 0, 8);
             // All six items have data id 1 and amount 1 and are still in the manager, so counting
             // them there would give 6.
             EXPECT_EQ(ItemBag::instance()->getItemCountInBag(1), 1) << "only the item still in a cell counts";
             moveItem(70, 0, 3);
             EXPECT_EQ(shown(0, 3), 70) << "back from the mail into a cell";
             // Out to the mail again, so cell 3 must end up empty.
             moveItem(70, 3, 1);
         },
         {{{0, 8}, 75}},
         {"OnPlayerItemLocationCellChanged item[70] in no cell: location[3] cell[0]",
          "OnPlayerItemLocationCellChanged item[72] in no cell: location[0] cell[60]",
          "OnPlayerItemLocationCellChanged item[73] in no cell: location[0] cell[500]",
          "OnPlayerItemLocationCellChanged unknown item[998]"}},
        {"772 changes the amount; an unknown id is logged",
         [&] {
             // The message carries the new amount, not a difference: 5 becomes 8, not 13.
             bagInit({itemInfo(80, 1, 0, 2, 5)});
             changeAmount(80, 8);
             changeAmount(997, 1);
             EXPECT_EQ(ItemMgr::instance()->findClientItemByDBID(80)->getServerItem().amount, 8);
         },
         {{{0, 2}, 80}},
         {"OnPlayerItemAmountChanged unknown item[997]"}},
        {"793 places, moves and empties cells; bad entries are skipped",
         [&] {
             bagInit({itemInfo(90, 1, 0, 0, 1), itemInfo(91, 1, 0, 1, 1), itemInfo(92, 1, 0, 2, 1)});
             // Entries are location, cell and database id, with id 0 emptying the cell. Item 92 is
             // named in three bad entries and then a good one, which shows that a bad entry
             // neither moves the item nor stops the list.
             setCells({{0, 9, 90}, {0, 1, 0}, {7, 0, 92}, {0, 500, 92}, {0, 70, 92}, {0, 3, 996}, {2, 0, 92}});
         },
         {{{0, 9}, 90}, {{2, 0}, 92}},
         {"OnItemBagCellSet error location[7] cell[0]", "OnItemBagCellSet error location[0] cell[500]",
          "OnItemBagCellSet error location[0] cell[70]", "OnItemBagCellSet unknown item[996]"}},
        {"a database id sent again replaces the item it names",
         [&] {
             // Id 100 comes three times, twice within one message. Each newer item takes over, so
             // cells 0 and 6 end up empty and one item with amount 3 remains.
             bagInit({itemInfo(100, 1, 0, 0, 1), itemInfo(100, 1, 0, 6, 2)});
             getItem(itemInfo(100, 1, 0, 8, 3));
             EXPECT_EQ(ItemMgr::instance()->getClientItemListByIdentifier().size(), 1u);
             EXPECT_EQ(ItemMgr::instance()->findClientItemByDBID(100)->getServerItem().amount, 3);
         },
         {{{0, 8}, 100}},
         {"OnPlayerBagInit item[100] replaces identifier"}},
    });
}

// Identifiers are the client's own numbers, apart from the database ids. They go on after a
// re-entry, so an identifier from the earlier stay does not name a new item.
TEST_F(BagMessages, ReEntryKeepsCountingIdentifiers)
{
    bagInit({itemInfo(1, 1, 0, 0, 1), itemInfo(2, 1, 0, 1, 1)});
    const int last = ItemMgr::instance()->findClientItemByDBID(2)->getIdentifier();
    // Leaving the world empties the manager and the cells; the next entry
    // builds the bag again and gets the items anew.
    ItemMgr::instance()->Uninitialize();
    // Emptying the manager must clear the cells as well, before the bag is built again.
    EXPECT_EQ(shown(0, 0), 0);
    ItemBag::instance()->init();
    ItemBag::instance()->onHeroCreated();
    EXPECT_EQ(ItemBag::instance()->getBagPage()->getMaxCellCount(), kBagCellCount);
    bagInit({itemInfo(1, 1, 0, 0, 1), itemInfo(2, 1, 0, 1, 1)});
    EXPECT_EQ(ItemMgr::instance()->getClientItemListByIdentifier().size(), 2u);
    // The first item after re-entry takes the number after the last one given out, instead of
    // starting over.
    EXPECT_EQ(ItemMgr::instance()->findClientItemByDBID(1)->getIdentifier(), last + 1);
    EXPECT_EQ(shown(0, 1), 2);
}

// Without a hero the whole list is ignored, so no items are created that no page could hold.
TEST_F(BagMessages, NoHeroNoBagContents)
{
    GameScene::GetActorManager()->SetHero(nullptr);
    bagInit({itemInfo(1, 1, 0, 0, 1)});
    EXPECT_TRUE(ItemMgr::instance()->getClientItemListByIdentifier().empty());
}

// A count of n opens cells 0 to n - 1: with 40 bag cells, 39 is the last open one and 40 the first
// closed.
TEST_F(BagMessages, CellsOpenWithTheHerosCounts)
{
    ItemPage* bag = ItemBag::instance()->getBagPage();
    ItemPage* storage = ItemBag::instance()->getStoragePage();
    EXPECT_TRUE(bag->getCell(39)->getEnable());
    EXPECT_FALSE(bag->getCell(40)->getEnable());
    EXPECT_FALSE(storage->getCell(30)->getEnable());
    EXPECT_TRUE(ItemBag::instance()->getTempBagPage()->getCell(29)->getEnable());

    // Kind 0 is the bag and 1 the storage. The number is the new total, so 41 opens just one more
    // cell, number 40.
    auto enable = [&](int cells, int kind) {
        pk::PlayerBagCellEnableChanged msg{};
        msg.cells = cells;
        msg.kind = kind;
        deliver(pk::MSG_PlayerBagCellEnableChanged, msg, pk::SizeOfPlayerBagCellEnableChanged,
                pk::WritePlayerBagCellEnableChanged);
    };
    enable(41, 0);
    EXPECT_EQ(hero->getmaxEnabledBagCells(), 41);
    EXPECT_TRUE(bag->getCell(40)->getEnable());
    EXPECT_FALSE(bag->getCell(41)->getEnable());
    enable(33, 1);
    EXPECT_EQ(hero->getmaxEnabledStorageBagCells(), 33);
    EXPECT_TRUE(storage->getCell(32)->getEnable());
    EXPECT_FALSE(storage->getCell(33)->getEnable());
    enable(60, 2);  // no such kind
    EXPECT_EQ(hero->getmaxEnabledBagCells(), 41);
    EXPECT_FALSE(bag->getCell(41)->getEnable());
}

TEST_F(BagMessages, QuestsHearTheCarriedTotal)
{
    // Item 2 is a quest item: two stacks of it, in the bag and the temporary bag.
    bagInit({itemInfo(1, 2, 0, 0, 5), itemInfo(9, 2, 1, 0, 50)});
    // Now 5 in the bag and 3 in the temporary bag make 8; the 50 in the storage stay out. Later
    // steps give 2 + 3 = 5, then 2.
    getItem(itemInfo(2, 2, 2, 0, 3));
    EXPECT_EQ(logCount("quest item[2] count[8]"), 1) << "the total, not the new stack";
    changeAmount(1, 2);
    EXPECT_EQ(logCount("quest item[2] count[5]"), 1);
    destroyItem(2);
    EXPECT_EQ(logCount("quest item[2] count[2]"), 1);
    // The last stack held 2, so the total becomes 0 and the quest is told -2 instead.
    destroyItem(1);
    EXPECT_EQ(logCount("quest item[2] count[-2]"), 1) << "a total of 0 goes as the change";
    // The storage does not count.
    EXPECT_EQ(ItemBag::instance()->getItemCountInBag(2), 0);
    EXPECT_EQ(ItemBag::instance()->getStoragePage()->getItemCount(2), 50);
}

// orderAllCell() returns true both when it sends the request and while one is still unanswered, so
// the frames sent must be counted to tell the two apart.
TEST_F(BagMessages, SortRequestAndResult)
{
    connectPeer();
    ItemPage* bag = ItemBag::instance()->getBagPage();
    bagInit({itemInfo(1, 1, 0, 3, 1)});
    EXPECT_TRUE(bag->orderAllCell());
    EXPECT_TRUE(bag->orderAllCell());  // a request is out: nothing more is sent
    std::vector<itemtest::SentFrame> frames = sent();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].id, pk::MSG_RequestPlayerBagOrder);
    EXPECT_EQ(frames[0].as(pk::ReadRequestPlayerBagOrder).location, 0);

    // The result ends the wait. The next call is then judged by the cells and not by the open
    // request.
    pk::PlayerBagOrderResult result{};
    result.location = 0;
    deliver(pk::MSG_PlayerBagOrderResult, result, pk::SizeOfPlayerBagOrderResult, pk::WritePlayerBagOrderResult);
    EXPECT_FALSE(bag->isWaitingForServerAckBagOrder());
    // A locked cell keeps the page from being sorted.
    bag->getCell(3)->setLockID(1);
    EXPECT_FALSE(bag->orderAllCell());
    // sent() returns only what came since it was last read, so empty means the refused sort sent
    // nothing.
    EXPECT_TRUE(sent().empty());
}

// Random runs of bag messages over a few ids, pages and cells, valid and
// not: after every message each cell names a live item placed at that cell.
TEST_F(BagMessages, RandomSequencesKeepCellsNamingTheirItems)
{
    // Fixed seeds let a failure be repeated with the same build. Another standard library may draw
    // other values from the same seed.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        ItemMgr::instance()->Uninitialize();
        ItemBag::instance()->onHeroCreated();
        std::mt19937 rng(seed);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        // Eight draws in ten are one of the three real pages; the rest range from -1 to 7 and may
        // still hit one.
        auto location = [&] { return pick(0, 9) < 8 ? pick(0, 2) : pick(-1, 7); };
        // The usual range runs past 39, so closed bag cells come up often too, and the wide one
        // adds negative and far too large numbers.
        auto cell = [&] { return pick(0, 9) < 8 ? pick(0, 45) : pick(-2, 120); };
        // Thirteen ids over 200 steps make repeated ids, replaced items and unknown ids frequent.
        // Id 0 is also what an empty cell reports.
        auto id = [&] { return static_cast<int64_t>(pick(0, 12)); };
        for (int step = 0; step < 200; ++step) {
            const std::string context = "seed " + std::to_string(seed) + " step " + std::to_string(step);
            switch (pick(0, 6)) {
            case 0: {
                std::vector<pk::ItemInfo> items;
                for (int n = pick(0, 4); n > 0; --n)
                    items.push_back(itemInfo(id(), pick(0, 8), location(), cell(), pick(0, 9)));
                bagInit(items);
                break;
            }
            case 1: getItem(itemInfo(id(), pick(0, 8), location(), cell(), pick(0, 9))); break;
            // One destroy in ten has reason 11, which keeps the item.
            case 2: destroyItem(id(), pick(0, 9) == 0 ? 11 : 0); break;
            // Two of the seven draws are moves, the message that most directly parts items from
            // cells.
            case 3:
            case 4: moveItem(id(), location(), cell()); break;
            case 5: changeAmount(id(), pick(-1, 20)); break;
            case 6: {
                std::vector<pk::ItemBagCellSetData> cells;
                // One entry in four empties its cell, and a few more do when id() draws 0.
                for (int n = pick(1, 3); n > 0; --n)
                    cells.push_back({location(), cell(), pick(0, 3) == 0 ? 0 : id()});
                setCells(cells);
                break;
            }
            }
            expectCellsNameTheirItems(context);
            // Stops at the first bad step, since later ones would only repeat the failure and hide
            // the seed and step that caused it.
            if (HasFailure())
                return;
        }
    }
}
