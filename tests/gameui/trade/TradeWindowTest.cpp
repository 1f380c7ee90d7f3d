// The trade window on a real off-screen GL view: built from the sample
// layouts on the first trade, what each trade state shows, a scripted trade
// from the server (the other player's offer, both locks, affirming, the
// end) and a frame of it read back (build/test-output/trade.png).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/MessageTips.h"
#include "UI/UIManager.h"
#include "UI/UIScroll.h"
#include "UI/UIText.h"
#include "common/tables/CText.h"
#include "gameui/ItemWindowTestSupport.h"
#include "gameui/bag/ItemUseUI.h"
#include "protocol/pk_player_items.h"

namespace {

using itemtest::tradeAccepted;
using itemtest::tradeAffirm;
using itemtest::tradeCreate;
using itemtest::tradeLock;
using itemtest::tradeOtherMoney;
using itemtest::tradeOtherPutsIn;

class TradeWindow : public itemui::ItemWindowTest {
protected:
    void SetUp() override
    {
        ItemWindowTest::SetUp();
        hero->setActorID(7);
        connectPeer();
        sampleBag();
        trade()->unInit();  // a new stay in the world
        tradeCreate("Ann<C=1,2,3>", 9);
    }
    void TearDown() override
    {
        trade()->endTrade(0, 99);
        ItemWindowTest::TearDown();
    }
    static CPlayerTrade* trade() { return CPlayerTrade::instance(); }
    UI* window() { return trade()->getWindow(); }
    // An element of the trade panel.
    UI* part(const char* name)
    {
        UI* panel = window() ? window()->findUI("PlayerTradeUI.ui") : nullptr;
        return panel ? panel->findUI(name) : nullptr;
    }
    bool shown(const char* name)
    {
        UI* ui = part(name);
        EXPECT_NE(ui, nullptr) << name;
        return ui && ui->isVisible();
    }
    std::string text(const char* name)
    {
        UI* ui = part(name);
        return ui ? ui->getText() : "<missing>";
    }
    // The window opened through the open/close handler (a closed one fades out first).
    bool opened()
    {
        const UIHandleData* h = CMainUIOpenCloseHandle::instance()->getUIHandleData(window());
        return h && h->m_bOpen;
    }
    // The texts of the floating tips, shown (without their colour) and waiting, in order.
    static std::vector<std::string> tips()
    {
        std::vector<std::string> out;
        for (const MSGTips_Data& tip : MessageTips::instance()->getShownTips()) {
            std::string text = tip.label ? tip.label->getText() : "";
            const size_t open = text.find('>');
            if (text.rfind("<C=", 0) == 0 && open != std::string::npos && text.size() >= open + 5)
                text = text.substr(open + 1, text.size() - open - 5);
            out.push_back(text);
        }
        for (const MSGTips_AddData& tip : MessageTips::instance()->getPendingTips())
            out.push_back(tip.text);
        return out;
    }
    // A tap through the engine's touch dispatcher on the centre of the element.
    void tapOn(const UI* ui)
    {
        const eng::Point at = centreOf(ui);
        tap(at.x / kScale, at.y / kScale);
        frame();
    }
    // The item tooltip that a first tap opens takes every touch while shown:
    // its close button is tapped as a player would.
    void closeTips()
    {
        UI* tips = UIManager::Instance()->findUI("Tips1.ui");
        ASSERT_TRUE(tips && tips->isVisible()) << "the tap showed the tooltip";
        tapOn(tips->findUI("TipsClose1"));
        EXPECT_FALSE(tips->isVisible());
    }
    // The selection frame laid over the trade cells of one side.
    static UI* frameOf(const TradeItemCell& cell)
    {
        UI* layout = cell.m_slot ? dynamic_cast<UI*>(cell.m_slot->getParent()) : nullptr;
        return layout ? layout->findUI("ItemSelect1") : nullptr;
    }
    static bool over(const UI* frame, const UI* slot)
    {
        return frame->getPositionX() == slot->getPositionX() - 4 && frame->getPositionY() == slot->getPositionY() - 4;
    }
};

TEST_F(TradeWindow, StartShowsAnEmptyUnlockedTrade)
{
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(UIManager::Instance()->findUI("TradeMainBag.ui", 1), window()) << "window instance 1";
    EXPECT_FALSE(shown("LockTrade"));
    EXPECT_FALSE(shown("AffirmTrade"));
    EXPECT_EQ(text("LockTrade"), "Lock");
    EXPECT_EQ(text("AffirmTrade"), "Trade");
    EXPECT_FALSE(shown("TradeLock1"));
    EXPECT_FALSE(shown("TradeLock2"));
    EXPECT_EQ(text("TradeLock1"), "");
    EXPECT_EQ(text("TradeLock2"), "");
    EXPECT_TRUE(shown("PlayerTrade_UnLock1"));
    EXPECT_TRUE(shown("PlayerTrade_UnLock2"));
    EXPECT_FALSE(shown("PlayerTrade_Lock1"));
    EXPECT_EQ(text("SelfMoney"), "0");
    EXPECT_EQ(text("OtherMoney"), "0");
    EXPECT_EQ(text("Player1"), "Hero");
    EXPECT_NE(text("Player2").find("Ann"), std::string::npos);
    EXPECT_NE(text("Player2"), "Ann<C=1,2,3>") << "the peer's name reaches the markup escaped";
    UI* putIn = window()->findUI("Button12");
    ASSERT_NE(putIn, nullptr);
    EXPECT_EQ(putIn->getText(), "Put in");
    // The bag view holds the unbound items only: nine of the ten.
    int listed = 0;
    for (int i = 0; i < CPlayerTrade::kBagViewCells; ++i)
        listed += trade()->bagViewCell(i).getClientItem() ? 1 : 0;
    EXPECT_EQ(listed, 9);
    EXPECT_TRUE(trade()->bagViewCell(0).getUIIcon()->isVisible());
}

TEST_F(TradeWindow, TradeCellsDrawTheirItems)
{
    tradeOtherPutsIn(900, 1003, 1);
    tradeOtherPutsIn(901, 9999, 2);  // not in the local table
    tradeOtherPutsIn(902, 1001, 5);
    const TradeItemCell& elixir = trade()->otherCell(0);
    ASSERT_NE(elixir.m_icon, nullptr);
    EXPECT_TRUE(elixir.m_icon->isVisible());
    EXPECT_EQ(elixir.m_icon->getText(), "1 ") << "a count of 1 is drawn like any other";
    EXPECT_NE(elixir.m_icon->getChildByTag(1), nullptr) << "quality 2 gets its frame as sub-image 1";
    EXPECT_FALSE(trade()->otherCell(1).m_icon->isVisible()) << "no definition, no icon";
    const TradeItemCell& potion = trade()->otherCell(2);
    EXPECT_EQ(potion.m_icon->getText(), "5 ");
    UI* sub = dynamic_cast<UI*>(potion.m_icon->getChildByTag(1));
    EXPECT_TRUE(!sub || !sub->isVisible()) << "quality 0 shows no frame";
    EXPECT_TRUE(shown("LockTrade")) << "something is on offer";
}

TEST_F(TradeWindow, ScriptedTradeToLockAffirmAndEnd)
{
    // The hero offers the blue potions; the server accepts them into cell 0.
    trade()->onSelect(1);
    UI* selected = window()->findUI("ItemCellsBack")->findUI("TradeMainBagCell.ui")->findUI("Selected");
    ASSERT_NE(selected, nullptr);
    EXPECT_FLOAT_EQ(selected->getPositionX(), trade()->bagViewCell(1).getUIBack()->getPositionX() - 4);
    tradeAccepted(502, 1002, 1, 7);
    EXPECT_EQ(trade()->selfCell(0).m_dataId, 1002);
    EXPECT_TRUE(trade()->selfCell(0).m_icon->isVisible());
    tradeOtherPutsIn(900, 1004, 1);
    tradeOtherMoney(120);
    EXPECT_EQ(text("OtherMoney"), "120");
    // Both lock: the markers and overlays follow, the affirm button appears.
    tradeLock(0, true);
    EXPECT_TRUE(shown("PlayerTrade_Lock1"));
    EXPECT_FALSE(shown("PlayerTrade_UnLock1"));
    EXPECT_TRUE(shown("TradeLock2"));
    EXPECT_EQ(text("LockTrade"), "Unlock");
    EXPECT_FALSE(shown("AffirmTrade"));
    tradeLock(1, true);
    EXPECT_TRUE(shown("PlayerTrade_Lock2"));
    EXPECT_TRUE(shown("TradeLock1"));
    EXPECT_TRUE(shown("AffirmTrade"));
    // The hero affirms (on the wire), the server reports it, then the other side.
    trade()->onAffirmTradeBtnDown();
    const auto frames = sent(pk::MSG_TradeAffirm_C2S);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].as(pk::ReadTradeAffirm_C2S).confirm, 1);
    tradeAffirm(0, true);
    EXPECT_EQ(text("TradeLock2"), "Ready");
    EXPECT_EQ(text("AffirmTrade"), "Withdraw");
    EXPECT_FALSE(shown("LockTrade"));
    tradeAffirm(1, true);
    EXPECT_EQ(text("TradeLock1"), "Ready");
    for (int i = 0; i < 60; ++i)
        frame();
    EXPECT_TRUE(window()->isVisible());
    // The server ends it: the window closes and every cell empties.
    pk::CancelTrade_S2C end{};
    end.side = 0;
    end.reason = 7;
    deliver(pk::MSG_CancelTrade_S2C, end, pk::SizeOfCancelTrade_S2C, pk::WriteCancelTrade_S2C);
    for (int i = 0; i < 60; ++i)
        frame();
    EXPECT_FALSE(window()->isVisible());
    EXPECT_EQ(trade()->selfCell(0).m_dataId, 0);
    EXPECT_FALSE(trade()->selfCell(0).m_icon->isVisible());
    // The next trade reuses the window and starts empty.
    UI* first = window();
    tradeCreate("Bob", 10);
    EXPECT_EQ(window(), first);
    EXPECT_EQ(trade()->otherCell(0).m_dataId, 0);
    EXPECT_FALSE(shown("TradeLock1"));
    EXPECT_EQ(text("TradeLock1"), "");
}

TEST_F(TradeWindow, TapsOnTheTradeCellsMoveTheFramesAndASecondTapTakesTheItemOut)
{
    tradeAccepted(502, 1002, 1, 7);
    tradeOtherPutsIn(900, 1004, 1);
    for (int i = 0; i < 60; ++i)
        frame();  // the window slides in
    const TradeItemCell& own = trade()->selfCell(0);
    const TradeItemCell& other = trade()->otherCell(0);
    UI* ownFrame = frameOf(own);
    UI* otherFrame = frameOf(other);
    ASSERT_TRUE(ownFrame && otherFrame);

    tapOn(other.m_slot);
    EXPECT_EQ(trade()->getSelectedOtherCell(), 0);
    EXPECT_TRUE(over(otherFrame, other.m_slot)) << "the other side's frame on its cell";
    closeTips();
    // The own cell: its frame comes over it, the other side's goes out of sight.
    tapOn(own.m_slot);
    closeTips();
    EXPECT_EQ(trade()->getSelectedSelfCell(), 0);
    EXPECT_EQ(trade()->getSelectedOtherCell(), -1);
    EXPECT_TRUE(over(ownFrame, own.m_slot));
    EXPECT_FALSE(over(otherFrame, other.m_slot)) << "the other side's frame is hidden";
    EXPECT_GE(otherFrame->getPositionX(), 1000.f);
    EXPECT_TRUE(sent(pk::MSG_TradeTakeOutItem_C2S).empty()) << "the first tap shows the tooltip only";
    // The second tap goes through the frame to the cell: the item is asked out.
    tapOn(own.m_slot);
    const auto asked = sent(pk::MSG_TradeTakeOutItem_C2S);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].as(pk::ReadTradeTakeOutItem_C2S).itemId, 502);
    // Back to the other side: the own frame goes out of sight.
    tapOn(other.m_slot);
    closeTips();
    EXPECT_FALSE(over(ownFrame, own.m_slot));
    EXPECT_TRUE(over(otherFrame, other.m_slot));
}

TEST_F(TradeWindow, PutInLockAndAffirmByTapsOnTheWindow)
{
    for (int i = 0; i < 60; ++i)
        frame();  // the window slides in
    // A bag cell of one piece, then the put-in button.
    int single = -1;
    for (int i = 0; i < CPlayerTrade::kBagViewCells && single < 0; ++i) {
        if (const ClientItem* item = trade()->bagViewCell(i).getClientItem())
            if (item->getServerItem().amount == 1)
                single = i;
    }
    ASSERT_GE(single, 0);
    tapOn(trade()->bagViewCell(single).getUIBack());
    EXPECT_EQ(trade()->getSelectedBagCell(), single);
    tapOn(window()->findUI("Button12"));
    const auto putIn = sent(pk::MSG_TradeInputItem_C2S);
    ASSERT_EQ(putIn.size(), 1u) << "the put-in button takes the tap";
    EXPECT_EQ(putIn[0].as(pk::ReadTradeInputItem_C2S).itemId,
              trade()->bagViewCell(single).getClientItem()->getServerItem().id);
    const int64_t id = trade()->bagViewCell(single).getClientItem()->getServerItem().id;
    tradeAccepted(id, trade()->bagViewCell(single).getClientItem()->getServerItem().item_data_id, 1,
                  trade()->bagViewCell(single).getClientItem()->getServerItem().cell);
    ASSERT_TRUE(shown("LockTrade"));
    tapOn(part("LockTrade"));
    const auto locks = sent(pk::MSG_TradeLock_C2S);
    ASSERT_EQ(locks.size(), 1u);
    EXPECT_EQ(locks[0].as(pk::ReadTradeLock_C2S).lock, 1);
    tradeLock(0, true);
    tradeLock(1, true);
    ASSERT_TRUE(shown("AffirmTrade"));
    tapOn(part("AffirmTrade"));
    const auto affirms = sent(pk::MSG_TradeAffirm_C2S);
    ASSERT_EQ(affirms.size(), 1u) << "the affirm button takes the tap";
    EXPECT_EQ(affirms[0].as(pk::ReadTradeAffirm_C2S).confirm, 1);
}

TEST_F(TradeWindow, TheOtherSidesMoneyKeepsTheOwnLockItsItemsDoNot)
{
    tradeAccepted(502, 1002, 1, 7);
    tradeLock(0, true);
    tradeOtherMoney(250);
    EXPECT_EQ(text("OtherMoney"), "250");
    EXPECT_TRUE(sent(pk::MSG_TradeLock_C2S).empty()) << "a money change asks for no unlock";
    EXPECT_TRUE(trade()->getSelfLock());
    tradeOtherPutsIn(900, 1004, 1);
    const auto unlock = sent(pk::MSG_TradeLock_C2S);
    ASSERT_EQ(unlock.size(), 1u) << "an item change does";
    EXPECT_EQ(unlock[0].as(pk::ReadTradeLock_C2S).lock, 0);
}

TEST_F(TradeWindow, OtherSideWithdrawingShowsTheLockButtonOnAnEmptyTrade)
{
    tradeAffirm(1, true);
    EXPECT_FALSE(shown("LockTrade"));
    tradeAffirm(1, false);
    EXPECT_TRUE(shown("LockTrade")) << "the last setting wins";
    tradeOtherMoney(0);
    EXPECT_FALSE(shown("LockTrade")) << "until the next money change";
}

TEST_F(TradeWindow, TheCreationResultIsTippedAndOnlyAStartedTradeOpensTheWindow)
{
    const std::string refused = CText::Instance()->GetText(1178);
    const std::string started = CText::Instance()->GetText(1179);
    ASSERT_FALSE(refused.empty());
    ASSERT_FALSE(started.empty());
    ASSERT_NE(refused, started);
    trade()->endTrade(0, 99);
    MessageTips::instance()->unInit();
    ASSERT_FALSE(opened());

    tradeCreate("Bob", 10, 0);
    EXPECT_EQ(tips(), std::vector<std::string>{refused});
    EXPECT_FALSE(opened()) << "a refused trade opens nothing";
    EXPECT_NE(trade()->getOtherName(), "Bob");

    MessageTips::instance()->unInit();
    tradeCreate("Bob", 10, 2);
    EXPECT_TRUE(tips().empty()) << "another result shows nothing";
    EXPECT_FALSE(opened());

    tradeCreate("Bob", 10, 1);
    EXPECT_EQ(tips(), std::vector<std::string>{started});
    EXPECT_TRUE(opened());
    EXPECT_EQ(trade()->getOtherName(), "Bob");
}

TEST_F(TradeWindow, AnotherWorldEntryBuildsTheWindowOnce)
{
    UI* first = window();
    const size_t children = window()->getChildren().size();
    trade()->unInit();
    tradeCreate("Bob", 10);
    EXPECT_EQ(window(), first) << "the registered window is reused";
    EXPECT_EQ(window()->getChildren().size(), children) << "nothing is added twice";
}

TEST_F(TradeWindow, FrameShowsBothOffers)
{
    trade()->onSelect(2);
    tradeAccepted(502, 1002, 1, 7);
    tradeAccepted(505, 2001, 4, 12);
    tradeOtherPutsIn(900, 1004, 1);
    tradeOtherPutsIn(901, 12203, 1);
    tradeOtherMoney(300);
    tradeLock(1, true);
    for (int i = 0; i < 60; ++i)
        frame();
    const std::vector<uint8_t> px = drawFrame();
    keep(px, "trade.png");
    // The blue potion in the own first cell, the great elixir's gold in the other's.
    const eng::Point own = centreOf(trade()->selfCell(0).m_slot);
    const uitest::Pixel blue = atDesign(px, own.x, own.y - 6);
    EXPECT_GT(blue.b, blue.r + 80) << blue;
    const eng::Point other = centreOf(trade()->otherCell(0).m_slot);
    const uitest::Pixel gold = atDesign(px, other.x, other.y - 6);
    EXPECT_GT(gold.r, 150) << gold;
    EXPECT_GT(gold.g, 100) << gold;
    EXPECT_LT(gold.b, 120) << gold;
    // The other side is locked: its red overlay tints the empty cells.
    const eng::Point empty = centreOf(trade()->otherCell(5).m_slot);
    const uitest::Pixel tint = atDesign(px, empty.x, empty.y);
    EXPECT_GT(tint.r, tint.b) << tint;
    // The bag view lists the hero's red potion first.
    const eng::Point red = centreOf(trade()->bagViewCell(0).getUIBack());
    const uitest::Pixel potion = atDesign(px, red.x, red.y - 6);
    EXPECT_GT(potion.r, potion.g + 80) << potion;
}

// Putting a stack in asks for the count in the quantity dialog; the count
// chosen is the count offered, and the end of the trade closes the dialog.
TEST_F(TradeWindow, PuttingAStackInAsksForTheCount)
{
    ASSERT_EQ(trade()->bagViewCell(0).getClientItem()->getServerItem().id, 501);
    trade()->onSelect(0);
    trade()->onSelect(0);
    UI* dialog = ItemUseUI::window();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    auto* scroll = dynamic_cast<UIScroll*>(dialog->findUI("DialogBox31"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->getMaxNum(), 19) << "the whole stack of 20";
    EXPECT_TRUE(sent(pk::MSG_TradeInputItem_C2S).empty());
    scroll->setCurrentNum(3);
    OnItemUseUIYes(dialog->findUI("Button12"), nullptr);
    const auto frames = sent(pk::MSG_TradeInputItem_C2S);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].as(pk::ReadTradeInputItem_C2S).itemId, 501);
    EXPECT_EQ(frames[0].as(pk::ReadTradeInputItem_C2S).count, 4);
    // Opened again, then the trade ends under it.
    trade()->onSelect(0);
    ASSERT_TRUE(dialog->isVisible());
    trade()->endTrade(0, 99);
    EXPECT_FALSE(dialog->isVisible());
}

}  // namespace
