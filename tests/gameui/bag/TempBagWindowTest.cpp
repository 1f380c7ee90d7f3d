// The temporary bag on a real off-screen GL view: its window beside the bag,
// its three buttons and their requests on the wire, and a frame of it read
// back (build/test-output/tempbag.png).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/MessageBoxUI.h"
#include "gameui/ItemWindowTestSupport.h"
#include "protocol/pk_player_items.h"

namespace {

// Shared set-up for the temporary bag's tests. They call the button handlers directly with the
// real buttons, then read the requests that reached the connected peer, so a refusal shows up as
// no frame at all.
class TempBagWindow : public itemui::ItemWindowTest {
protected:
    void SetUp() override
    {
        ItemWindowTest::SetUp();
        connectPeer();
    }
    ItemPage* temp() { return ItemBag::instance()->getTempBagPage(); }
    UI* window() { return temp()->getWindow(); }
    // Gives null when the window is not there, so a failed load ends in a failed assertion and not
    // in a crash.
    UI* part(const char* name) { return window() ? window()->findUI(name) : nullptr; }
    // Goes straight to the page's selection handler, without a simulated touch.
    void select(int cell) { temp()->onSelectedChange(temp()->getCell(cell)); }
    // Null unless exactly one box is open, so the caller's null check also catches a question
    // asked twice.
    MessageBoxUI* onlyBox()
    {
        const auto& boxes = MessageBoxUI::getBoxes();
        return boxes.size() == 1 ? boxes[0] : nullptr;
    }
};

TEST_F(TempBagWindow, BuiltHiddenWithItsButtons)
{
    ASSERT_NE(window(), nullptr);
    EXPECT_FALSE(window()->isVisible());
    EXPECT_EQ(window()->getTag(), 2);
    for (const char* name : {"CloseButton1", "Clear", "AllPutInBag", "PutInBag"})
        ASSERT_NE(part(name), nullptr) << name;
    // The tests below call these two functions by name. Comparing the pointers here ties them to
    // what the buttons really run.
    EXPECT_EQ(part("Clear")->getEvent(TEventType(1)).fun, OnBtnPlayerTempBagClear);
    EXPECT_EQ(part("PutInBag")->getEvent(TEventType(1)).fun, OnBtnPlayerTempBagPutInBag);
}

TEST_F(TempBagWindow, PutInBagSendsTheSelectedItemOnly)
{
    // Both items sit in cell 3, the first in the temporary bag (location 2), the second in the bag
    // itself (location 0). The cell number alone therefore cannot tell which page's selection was
    // used.
    bagInit({itemtest::itemInfo(601, 1001, 2, 3, 5), itemtest::itemInfo(602, 2001, 0, 3, 5)});
    // No selection, then an empty cell: nothing.
    OnBtnPlayerTempBagPutInBag(part("PutInBag"), nullptr);
    select(7);
    OnBtnPlayerTempBagPutInBag(part("PutInBag"), nullptr);
    EXPECT_TRUE(sent(pk::MSG_RequestMoveTempBagItem).empty());
    // The bag's own selection is not the temporary bag's.
    ItemBag::instance()->getBagPage()->onSelectedChange(ItemBag::instance()->getBagPage()->getCell(3));
    // The temporary page was last given its empty cell 7, so a request here could come only from
    // the bag's selected cell 3.
    OnBtnPlayerTempBagPutInBag(part("PutInBag"), nullptr);
    EXPECT_TRUE(sent(pk::MSG_RequestMoveTempBagItem).empty());
    select(3);
    OnBtnPlayerTempBagPutInBag(part("PutInBag"), nullptr);
    const auto frames = sent(pk::MSG_RequestMoveTempBagItem);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].as(pk::ReadRequestMoveTempBagItem).cell, 3);
    // A button without a window does nothing.
    OnBtnPlayerTempBagPutInBag(nullptr, nullptr);
    // The frames read back are all those sent so far, so the 1 is the earlier request and means
    // that nothing was added.
    EXPECT_EQ(sent(pk::MSG_RequestMoveTempBagItem).size(), 1u);
}

TEST_F(TempBagWindow, ClearAsksFirst)
{
    bagInit({itemtest::itemInfo(601, 1001, 2, 0, 5)});
    // The second field is a running total over both rounds, not a count per round: 0 after No,
    // then 1 after Yes. Swapping the rows would break the totals.
    struct Case {
        bool yes;
        size_t sentAfter;
    };
    for (const Case& c : std::vector<Case>{{false, 0}, {true, 1}}) {
        const size_t before = sent(pk::MSG_RequestClearTempBag).size();
        OnBtnPlayerTempBagClear(part("Clear"), nullptr);
        EXPECT_EQ(sent(pk::MSG_RequestClearTempBag).size(), before) << "nothing before the answer";
        MessageBoxUI* box = onlyBox();
        ASSERT_NE(box, nullptr);
        UI* boxWindow = box->getWindow();
        if (c.yes)
            MessageBoxUI::OnBtnYes(boxWindow->findUI("YES"), nullptr);
        else
            MessageBoxUI::OnBtnNo(boxWindow->findUI("NO"), nullptr);
        EXPECT_EQ(sent(pk::MSG_RequestClearTempBag).size(), c.sentAfter) << c.yes;
        // Without this the first round's box could still be listed in the second, and the
        // single-box helper would return null.
        MessageBoxUI::deleteAllBox();
    }
    EXPECT_EQ(sent(pk::MSG_RequestClearTempBag)[0].as(pk::ReadRequestClearTempBag).unused, 0);
}

TEST_F(TempBagWindow, AllPutInBagSendsAtOnceEvenWhenEmpty)
{
    // No item is placed beforehand, so the request goes out without the client looking for
    // something to move.
    OnBtnPlayerTempBagAllPutInBag(part("AllPutInBag"), nullptr);
    EXPECT_TRUE(MessageBoxUI::getBoxes().empty()) << "no question";
    const auto frames = sent(pk::MSG_RequestMoveAllTempBagItem);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].as(pk::ReadRequestMoveAllTempBagItem).unused, 0);
}

TEST_F(TempBagWindow, OpensBesideTheBagAndClosesWithIt)
{
    ItemPage* bag = ItemBag::instance()->getBagPage();
    bag->show(true);
    settle();
    OnBtnPlayerOpenTempBag(bag->getWindow()->findUI("TempBag"), nullptr);
    settle();
    EXPECT_TRUE(window()->isVisible());
    EXPECT_TRUE(bag->getWindow()->isVisible()) << "the bag stays open";
    // Its own close button closes only itself.
    OnBtnPlayerBagClose(part("CloseButton1"), nullptr);
    settle();
    EXPECT_FALSE(window()->isVisible());
    EXPECT_TRUE(bag->getWindow()->isVisible());
    // Opens the window again with no button passed, so this handler does not depend on the element
    // that was touched.
    OnBtnPlayerOpenTempBag(nullptr, nullptr);
    settle();
    bag->show(false);
    settle();
    EXPECT_FALSE(window()->isVisible()) << "closing the bag closes the temporary bag";
}

TEST_F(TempBagWindow, FrameShowsTheTemporaryBag)
{
    // Cells 0, 1 and 7 hold items whose icons are red, blue and green, one dominant colour for
    // each sample below.
    bagInit({itemtest::itemInfo(601, 1001, 2, 0, 5), itemtest::itemInfo(602, 1002, 2, 1, 2),
             itemtest::itemInfo(603, 2001, 2, 7, 9)});
    temp()->show(true);
    select(1);
    settle();
    const std::vector<uint8_t> px = drawFrame();
    keep(px, "tempbag.png");
    auto iconAt = [&](int cell) {
        const eng::Point c = centreOf(temp()->getCell(cell)->getUIBack());
        return atDesign(px, c.x, c.y - 6);
    };
    const uitest::Pixel red = iconAt(0);
    // A margin between two channels is compared, not an exact colour, which leaves room for
    // scaling and blending in the drawn frame.
    EXPECT_GT(red.r, red.g + 80) << red;
    const uitest::Pixel blue = iconAt(1);
    EXPECT_GT(blue.b, blue.r + 80) << blue;
    const eng::Point herb = centreOf(temp()->getCell(7)->getUIBack());
    const uitest::Pixel green = atDesign(px, herb.x + 12, herb.y);
    EXPECT_GT(green.g, green.r + 60) << green;
    // The three buttons: blue "To bag" and "All to bag", red "Clear".
    const uitest::Pixel put = atDesign(px, centreOf(part("PutInBag")).x - 60, centreOf(part("PutInBag")).y);
    EXPECT_GT(put.b, put.r + 40) << put;
    const uitest::Pixel clear = atDesign(px, centreOf(part("Clear")).x - 60, centreOf(part("Clear")).y);
    EXPECT_GT(clear.r, clear.b + 40) << clear;
}

}  // namespace
