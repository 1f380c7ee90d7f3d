/*
 * Plays the server's part in a trade between two players and checks what the client does in
 * answer. The tests push in server messages or call the trade object the way its buttons would,
 * then read back the frames the client sent and the state it holds. The trade object is one shared
 * instance, so the fixture opens a trade before each test and ends it afterwards. The rule running
 * through the tests is that a button only sends a request: cells, locks, affirmations and money
 * change when the server's answer arrives.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/tables/CText.h"
#include "gameui/ItemTestSupport.h"
#include "gameui/trade/CPlayerTrade.h"
#include "protocol/pk_player_items.h"

using itemtest::itemInfo;
using itemtest::SentFrame;

namespace {
// Each test starts inside an open trade with "Other" (id 9). The hero has id 7 and 500 money,
// numbers that the invitation and money tests rely on.
class PlayerTrade : public itemtest::ItemWorld {
protected:
    void SetUp() override
    {
        ItemWorld::SetUp();
        hero->SetName("Hero");
        hero->setActorID(7);
        hero->setmoney(500);
        connectPeer();
        // Bag: a single potion, a stack of potions, a bound potion, a stack
        // that may not be traded, and potions 6 and 7 for a full offer.
        bagInit({itemInfo(1, 1, 0, 0, 1), itemInfo(2, 1, 0, 1, 5), itemInfo(3, 1, 0, 2, 1, true),
                 itemInfo(4, 7, 0, 4, 1), itemInfo(5, 1, 0, 6, 1), itemInfo(6, 1, 0, 7, 1), itemInfo(7, 1, 0, 9, 1)});
        create("Other", 9);
    }
    void TearDown() override
    {
        // The trade object outlives the fixture, so the trade is ended here, before the base class
        // takes its world down.
        trade()->endTrade(0, 99);
        ItemWorld::TearDown();
    }
    static CPlayerTrade* trade() { return CPlayerTrade::instance(); }
    void create(const std::string& name, int64_t id) { itemtest::tradeCreate(name, id); }
    void lock(int side, bool locked) { itemtest::tradeLock(side, locked); }
    void affirm(int side, bool affirmed) { itemtest::tradeAffirm(side, affirmed); }
    // Result 4 is the only one these tests use as an acceptance; PuttingItemsIn shows that 0, 1,
    // 2, 3 and 9 leave the cells alone. The item is always reported with data id 1.
    void accepted(int64_t id, int cell, int count, int result = 4)
    {
        itemtest::tradeAccepted(id, 1, cell, count, result);
    }
    void otherPutsIn(int64_t id, int dataId = 1) { itemtest::tradeOtherPutsIn(id, dataId, 2); }
    void otherMoney(int money) { itemtest::tradeOtherMoney(money); }
    // The bag-view index that shows the item of that database id, or -1.
    int viewOf(int64_t id)
    {
        // The view index is not the bag cell, because the view closes gaps. Item 4 lies in bag
        // cell 4 but is found at view index 2, so tests look items up by database id instead of
        // hard-coding an index.
        for (int i = 0; i < CPlayerTrade::kBagViewCells; ++i) {
            const ClientItem* item = trade()->bagViewCell(i).getClientItem();
            if (item && item->getServerItem().id == id)
                return i;
        }
        return -1;
    }
    // The first select only marks the cell; the second one on the same cell is what tries to put
    // the item in.
    void tap(int64_t id)
    {
        trade()->onSelect(viewOf(id));
        trade()->onSelect(viewOf(id));
    }
    std::vector<int> ids(const std::vector<SentFrame>& frames)
    {
        std::vector<int> out;
        for (const SentFrame& f : frames)
            out.push_back(f.id);
        return out;
    }
};
}  // namespace

TEST_F(PlayerTrade, Inviting)
{
    // This call and the next each break one condition, first the id and then the name, so each
    // check is tested on its own.
    CPlayerTrade::InviteTrade(0, "Someone");
    CPlayerTrade::InviteTrade(5, "");
    CPlayerTrade::InviteTrade(7, "Hero");  // oneself: a tip, nothing sent
    CPlayerTrade::InviteTrade(5, "Someone");
    std::vector<SentFrame> frames = sent();
    // An assertion that stops the test, since the lines below read frames[0].
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_EQ(frames[0].id, pk::MSG_TradeAsk);
    const pk::TradeAsk ask = frames[0].as(pk::ReadTradeAsk);
    EXPECT_EQ(ask.playerId, 5);
    EXPECT_EQ(ask.name, "Someone");
}

TEST_F(PlayerTrade, TheBagViewListsTheUnboundItemsWithoutGaps)
{
    EXPECT_EQ(trade()->getOtherName(), "Other");
    EXPECT_EQ(trade()->getOtherId(), 9);
    // The position in this list is the expected view index. Bound item 3 and the empty bag cells
    // take up no index, so item 4 follows item 2 directly.
    const std::vector<int64_t> want = {1, 2, 4, 5, 6, 7};
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(viewOf(want[i]), static_cast<int>(i)) << want[i];
    EXPECT_EQ(viewOf(3), -1) << "a bound item is never listed";
    // Six items fill indexes 0 to 5, so 6 is the first empty cell; an identifier of 0 marks it as
    // empty.
    EXPECT_EQ(trade()->bagViewCell(6).getIdentifier(), 0);
}

TEST_F(PlayerTrade, PuttingItemsIn)
{
    tap(1);  // one piece: at once
    tap(2);  // a stack: the quantity dialog, nothing sent yet
    // Calls the dialog's confirm function directly with 3 of the 5 pieces, so no window is needed.
    itemUseUIFunc(ItemMgr::instance()->findClientItemByDBID(2), 3, nullptr);
    // The view does list this item, as only bound ones are left out; the refusal comes when it is
    // put in.
    tap(4);  // may not be traded
    // Reading the sent frames also clears them, so each later check sees only what was sent since
    // the previous read.
    std::vector<SentFrame> frames = sent();
    ASSERT_EQ(frames.size(), 2u);
    const auto first = frames[0].as(pk::ReadTradeInputItem_C2S);
    EXPECT_EQ(first.cell, 0);
    EXPECT_EQ(first.itemId, 1);
    EXPECT_EQ(first.count, 1);
    const auto second = frames[1].as(pk::ReadTradeInputItem_C2S);
    EXPECT_EQ(second.itemId, 2);
    EXPECT_EQ(second.count, 3);
    // More than the stack holds is not sent.
    itemUseUIFunc(ItemMgr::instance()->findClientItemByDBID(2), 6, nullptr);
    EXPECT_TRUE(sent().empty());

    // Accepted: the bag-view cell is locked and the own cell shows it; an
    // item in the trade is not sent again by either path.
    accepted(1, 0, 1);
    // An offered item stays listed in the bag view and is marked as locked, which is why viewOf
    // still finds it.
    EXPECT_TRUE(trade()->bagViewCell(viewOf(1)).isLocked());
    EXPECT_EQ(trade()->selfCell(0).m_dbId, 1);
    EXPECT_TRUE(trade()->isLockTradeShown());
    tap(1);
    // The button acts on the selected cell, which is still item 1 after the tap, so this is the
    // second path to the same refusal.
    trade()->onInputBtnDown();
    EXPECT_TRUE(sent().empty());
    // Refusals change nothing.
    for (int result : {0, 1, 2, 3, 9})
        accepted(2, 1, 3, result);
    // A data id of 0 means an empty cell. Cell 1 is the one the next accepted item would have
    // filled.
    EXPECT_EQ(trade()->selfCell(1).m_dataId, 0);
}

TEST_F(PlayerTrade, ItemInfoShowsTheSelectedItem)
{
    onItemAboutBtnDown(nullptr, nullptr);  // nothing selected
    EXPECT_EQ(ItemTipsUI::instance()->getSelectedItemIdentifier(), 0);
    // One select is enough for the tooltip; a second would open the quantity dialog for this
    // stack.
    trade()->onSelect(viewOf(2));
    onItemAboutBtnDown(nullptr, nullptr);
    EXPECT_EQ(ItemTipsUI::instance()->getSelectedItemIdentifier(),
              ItemMgr::instance()->findClientItemByDBID(2)->getIdentifier());
    trade()->endTrade(0, 0);
    EXPECT_EQ(ItemTipsUI::instance()->getSelectedItemIdentifier(), 0) << "the end hides the tooltip";
}

TEST_F(PlayerTrade, NoPutInWhileLockedOrFull)
{
    lock(0, true);
    tap(1);
    trade()->onInputBtnDown();
    EXPECT_TRUE(sent().empty()) << "own side locked";
    lock(0, false);
    // Six accepted items fill the own cells; a seventh is not asked for.
    for (int64_t id = 101; id <= 106; ++id)
        accepted(id, 20, 1);
    // Ids 101 to 106 are not in the bag, so item 5 is itself still unlocked and only the full
    // cells can stop it.
    tap(5);
    EXPECT_TRUE(sent().empty()) << "six cells full";
    // Should the server accept one more, its bag-view cell is locked but no cell shows it.
    accepted(5, 6, 1);
    EXPECT_TRUE(trade()->bagViewCell(viewOf(5)).isLocked());
    for (int i = 0; i < CPlayerTrade::kTradeCells; ++i)
        EXPECT_NE(trade()->selfCell(i).m_dbId, 5);
}

TEST_F(PlayerTrade, TheOtherSidesItemChangesUnlockTheOwnSideItsMoneyDoesNot)
{
    lock(0, true);
    // This sends the request to unlock, but the own side stays locked until the server's message
    // below. The two money changes therefore arrive while locked, which is the case they have to
    // prove.
    otherPutsIn(50);
    otherMoney(30);  // money asks for no unlock
    otherMoney(45);
    lock(0, false);
    otherPutsIn(51);  // not locked: nothing to ask
    std::vector<SentFrame> frames = sent();
    // Exactly one frame comes out of all these messages, the one caused by item 50.
    ASSERT_EQ(ids(frames), (std::vector<int>{pk::MSG_TradeLock_C2S}));
    for (const SentFrame& f : frames)
        EXPECT_EQ(f.as(pk::ReadTradeLock_C2S).lock, 0);
    EXPECT_EQ(trade()->otherCell(0).m_dbId, 50);
    EXPECT_EQ(trade()->otherCell(1).m_dbId, 51);
    // A money message carries the new total, so 45 replaces 30 and is not added to it.
    EXPECT_EQ(trade()->getOtherMoney(), 45);

    // Locked again, because a change by the other side asks for an unlock only while the own side
    // is locked.
    lock(0, true);
    pk::TradeTakeOutItem_S2C out{};
    out.itemId = 50;
    deliver(pk::MSG_TradeTakeOutItem_S2C, out, pk::SizeOfTradeTakeOutItem_S2C, pk::WriteTradeTakeOutItem_S2C);
    out.itemId = 77;  // not in the trade: nothing
    deliver(pk::MSG_TradeTakeOutItem_S2C, out, pk::SizeOfTradeTakeOutItem_S2C, pk::WriteTradeTakeOutItem_S2C);
    // Two take-outs were delivered but only one request went out: item 50 caused it, and unknown
    // item 77 did not.
    EXPECT_EQ(ids(sent()), (std::vector<int>{pk::MSG_TradeLock_C2S}));
    EXPECT_EQ(trade()->otherCell(0).m_dataId, 0);
}

TEST_F(PlayerTrade, TakingOut)
{
    accepted(1, 0, 1);
    trade()->onSelfSelect(0);  // first tap: the tooltip
    EXPECT_TRUE(sent().empty());
    lock(0, true);
    trade()->onSelfSelect(0);  // locked: still the tooltip
    EXPECT_TRUE(sent().empty());
    lock(0, false);
    // Cell 0 is still selected from the earlier taps, so once the lock is gone a single tap asks
    // for the item back.
    trade()->onSelfSelect(0);
    std::vector<SentFrame> frames = sent();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].as(pk::ReadTradeTakeOutItem_C2S).itemId, 1);
    trade()->onSelfSelect(6);  // not a cell
    trade()->onSelfSelect(-1);
    // Valid cells are 0 to 5; an index outside them leaves the earlier selection in place.
    EXPECT_EQ(trade()->getSelectedSelfCell(), 0);

    pk::TradeTakeOutItemResult_S2C result{};
    result.itemId = 1;
    result.success = 0;
    deliver(pk::MSG_TradeTakeOutItemResult_S2C, result, pk::SizeOfTradeTakeOutItemResult_S2C,
            pk::WriteTradeTakeOutItemResult_S2C);
    EXPECT_EQ(trade()->selfCell(0).m_dbId, 1) << "a failed take-out changes nothing";
    result.success = 1;
    deliver(pk::MSG_TradeTakeOutItemResult_S2C, result, pk::SizeOfTradeTakeOutItemResult_S2C,
            pk::WriteTradeTakeOutItemResult_S2C);
    EXPECT_EQ(trade()->selfCell(0).m_dbId, 0);
    // A successful take-out undoes both effects of the acceptance: the own cell empties and the
    // bag-view cell is unlocked. With nothing left on offer, the lock button goes as well.
    EXPECT_FALSE(trade()->bagViewCell(viewOf(1)).isLocked());
    EXPECT_FALSE(trade()->isLockTradeShown());
}

TEST_F(PlayerTrade, LockAndAffirmDisplay)
{
    struct Step {
        const char* what;
        std::function<void()> message;
        bool lockShown, affirmShown;
    };
    // The steps build on each other, so their order matters. The lock button shows while something
    // is on offer and neither side has affirmed; the affirm button shows while both sides are
    // locked. The last step is the exception: a withdrawn affirmation brings the lock button back
    // although the offer is empty.
    const std::vector<Step> steps = {
        {"the other side offers money", [&] { otherMoney(10); }, true, false},
        {"own side locks", [&] { lock(0, true); }, true, false},
        {"both locked: affirm shows", [&] { lock(1, true); }, true, true},
        {"own affirmation hides the lock button", [&] { affirm(0, true); }, false, true},
        {"withdrawn: the lock button follows the offer", [&] { affirm(0, false); }, true, true},
        {"the other side affirms", [&] { affirm(1, true); }, false, true},
        {"and withdraws", [&] { affirm(1, false); }, true, true},
        {"the other side unlocks", [&] { lock(1, false); }, true, false},
        {"a side other than 0 or 1 is ignored", [&] { lock(2, true); }, true, false},
        {"the money goes back to 0", [&] { trade()->setOtherMoney(0); }, false, false},
        {"withdrawing an affirmation shows it even when empty", [&] { affirm(1, false); }, true, false},
    };
    for (const Step& s : steps) {
        s.message();
        EXPECT_EQ(trade()->isLockTradeShown(), s.lockShown) << s.what;
        EXPECT_EQ(trade()->isAffirmTradeShown(), s.affirmShown) << s.what;
    }
    // The buttons ask for the opposite of the stored state; only the server changes it.
    trade()->onLockTradeBtnDown();
    // The affirm button is hidden at this point because the other side is unlocked, yet its
    // handler still sends the request.
    trade()->onAffirmTradeBtnDown();
    std::vector<SentFrame> frames = sent();
    ASSERT_EQ(ids(frames), (std::vector<int>{pk::MSG_TradeLock_C2S, pk::MSG_TradeAffirm_C2S}));
    EXPECT_EQ(frames[0].as(pk::ReadTradeLock_C2S).lock, 0);  // own side is locked
    EXPECT_EQ(frames[1].as(pk::ReadTradeAffirm_C2S).confirm, 1);
    // No server answer was delivered after the button press, so the own lock still stands.
    EXPECT_TRUE(trade()->getSelfLock());
}

TEST_F(PlayerTrade, Money)
{
    trade()->onMoneyInput(501);  // more than the hero has
    trade()->onMoneyInput(-1);
    // Exactly what the hero owns is still allowed; 501 and -1 above fall just outside the range
    // and send nothing.
    trade()->onMoneyInput(500);
    std::vector<SentFrame> frames = sent();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].as(pk::ReadTradeChangeMoney_C2S).money, 500);
    pk::TradeChangeMoneyResult_S2C answer{};
    answer.money = 200;
    answer.accepted = 0;
    deliver(pk::MSG_TradeChangeMoneyResult_S2C, answer, pk::SizeOfTradeChangeMoneyResult_S2C,
            pk::WriteTradeChangeMoneyResult_S2C);
    // Neither the 500 asked for nor the 200 in the refusal is taken over.
    EXPECT_EQ(trade()->getSelfMoney(), 0);
    answer.accepted = 1;
    deliver(pk::MSG_TradeChangeMoneyResult_S2C, answer, pk::SizeOfTradeChangeMoneyResult_S2C,
            pk::WriteTradeChangeMoneyResult_S2C);
    // The amount comes from the server's answer, not from the 500 the player typed.
    EXPECT_EQ(trade()->getSelfMoney(), 200);
    EXPECT_TRUE(trade()->isLockTradeShown());
}

TEST_F(PlayerTrade, EndingAndTheNextTrade)
{
    accepted(1, 0, 1);
    otherPutsIn(50);
    lock(0, true);
    otherMoney(40);
    pk::CancelTrade_S2C end{};
    end.side = 1;
    end.reason = 0;
    deliver(pk::MSG_CancelTrade_S2C, end, pk::SizeOfCancelTrade_S2C, pk::WriteCancelTrade_S2C);
    EXPECT_EQ(trade()->selfCell(0).m_dataId, 0);
    EXPECT_EQ(trade()->otherCell(0).m_dataId, 0);
    EXPECT_EQ(trade()->bagViewCell(0).getIdentifier(), 0);
    EXPECT_FALSE(trade()->bagViewCell(0).isLocked());

    // A trade cut short by the end of the world: the next one starts empty anyway.
    create("Other", 9);
    accepted(1, 0, 1);
    // No end message arrives here, so the offer made above has to be cleared without one.
    trade()->unInit();
    create("Third", 11);
    EXPECT_FALSE(trade()->getSelfLock());
    EXPECT_FALSE(trade()->getOtherLock());
    EXPECT_FALSE(trade()->getSelfAffirm());
    EXPECT_EQ(trade()->getSelfMoney(), 0);
    EXPECT_EQ(trade()->getOtherMoney(), 0);
    EXPECT_FALSE(trade()->isHaveItem());
    EXPECT_FALSE(trade()->isLockTradeShown());
    EXPECT_FALSE(trade()->isAffirmTradeShown());
    EXPECT_FALSE(trade()->bagViewCell(viewOf(1)).isLocked());
    EXPECT_EQ(trade()->getOtherName(), "Third");

    onTradeCloseBtnDown(nullptr, nullptr);
    std::vector<SentFrame> frames = sent();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back().id, pk::MSG_CancelTrade_C2S);
    EXPECT_EQ(frames.back().as(pk::ReadCancelTrade_C2S).reason, 0);
}

TEST_F(PlayerTrade, LeavingTheWorldForgetsTheTradeItCutShort)
{
    trade()->onSelect(viewOf(2));
    accepted(1, 0, 1);
    otherPutsIn(50);
    otherMoney(40);
    lock(0, true);
    lock(1, true);
    affirm(1, true);
    // Makes sure there is state to forget; otherwise the checks after unInit could pass on a trade
    // that was never filled.
    ASSERT_TRUE(trade()->isAffirmTradeShown());

    trade()->unInit();
    // Checked straight after unInit with no new trade opened, so the clearing cannot be the work
    // of the next trade's start.
    EXPECT_FALSE(trade()->isHaveItem()) << "no offer of either side";
    EXPECT_EQ(trade()->selfCell(0).m_dataId, 0);
    EXPECT_EQ(trade()->otherCell(0).m_dataId, 0);
    EXPECT_EQ(trade()->getOtherMoney(), 0);
    EXPECT_FALSE(trade()->getSelfLock());
    EXPECT_FALSE(trade()->getOtherLock());
    EXPECT_FALSE(trade()->getOtherAffirm());
    EXPECT_FALSE(trade()->isLockTradeShown());
    EXPECT_FALSE(trade()->isAffirmTradeShown());
    EXPECT_EQ(trade()->getSelectedBagCell(), -1);
    EXPECT_EQ(trade()->getOtherName(), "");
    EXPECT_EQ(trade()->getOtherId(), 0);
}

TEST_F(PlayerTrade, EndTexts)
{
    std::string table;
    // A text's id is its position in the table, so every id from 0 needs an entry, each closed by
    // '^'. Ids the test does not name get a filler such as "t149", which shows in a failure which
    // text was picked.
    for (int id = 0; id <= 160; ++id) {
        switch (id) {
        case 138: table += "You"; break;
        case 145: table += "%s was too far"; break;
        case 146: table += "%s cancelled"; break;
        case 147: table += "Trade done"; break;
        case 148: table += "%s has no room"; break;
        // The doubled percent sign must come out as one, which shows that the text goes through
        // formatting.
        case 152: table += "100%% %s"; break;
        default: table += "t" + std::to_string(id);
        }
        table += '^';
    }
    CText::Instance()->Uninit();
    CText::Instance()->InitFromMemory(table);
    struct Case {
        int reason, code;
        const char* text;
    };
    // The first number picks the name: 0 gives text 138, 1 the name passed in, 2 an empty one. The
    // second picks the sentence: 0 is text 146, 1 is 147, 2 is 148, 6 is 152 and 7 is 145, while 8
    // and -1 give an empty result. The name itself holds "%d" and colour markup to prove that it
    // is inserted as it stands and never read as a format.
    for (const Case& c : std::vector<Case>{{0, 0, "You cancelled"},
                                           {1, 0, "%d<C=255,0,0> cancelled"},
                                           {1, 1, "Trade done"},
                                           {1, 2, "%d<C=255,0,0> has no room"},
                                           {1, 6, "100% %d<C=255,0,0>"},
                                           {1, 7, "%d<C=255,0,0> was too far"},
                                           {2, 0, " cancelled"},
                                           {0, 8, ""},
                                           {0, -1, ""}})
        EXPECT_EQ(tradeEndText(c.reason, c.code, "%d<C=255,0,0>"), c.text) << c.reason << " " << c.code;
    // A text whose conversions do not fit one name is shown as it stands.
    EXPECT_EQ(tradeEndText(0, 3, "x"), "t149");
}
