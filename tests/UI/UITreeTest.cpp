// The tree widget: layout of open and closed items, selection and its
// marker, clicks through real touches, clearing and the id counter.
#include <gtest/gtest.h>

#include "UI/UITree.h"
#include "UITestSupport.h"

using namespace uitest;

namespace {

// Each test starts with an empty tree at (10, 200) and a 100 x 30 selection marker. The item
// pointers stay null until build() has run, so a test that uses A, B or C has to call it first.
class TreeTest : public WindowSceneTest {
protected:
    void SetUp() override
    {
        WindowSceneTest::SetUp();
        window = element(UIManager::uiRoot(), "TreeWindow", 0, 0, 0, 0);
        UIManager::Instance()->GetUIMap()["TreeWindow"] = window;
        tree = UITree::node();
        tree->setPosition(10, 200);
        window->addChild(tree);
        tree->setSelectUI("sel.png", 100, 30);
    }
    // A plain item of the given size.
    static UITreeItem* item(int w, int h) { return UITreeItem::createItemByImageFullPath("Icon/none/none.png", w, h); }
    // Builds A (with a1, which holds a1x, and a2), B and C; a1 is open.
    void build()
    {
        A = item(100, 30);
        B = item(100, 30);
        C = item(100, 30);
        tree->addChildItem(A);
        tree->addChildItem(B);
        tree->addChildItem(C);
        a1 = A->addItemByImageFullPath("Icon/none/none.png", 80, 20);
        a2 = A->addItemByImageFullPath("Icon/none/none.png", 80, 20);
        a1x = a1->addItemByImageFullPath("Icon/none/none.png", 60, 10);
        // a1 is opened only after A has joined the tree and a1 has joined A: opening an item that
        // has no root tree does nothing, as SpreadSettersAndClearing checks. A itself stays
        // closed.
        a1->setAllSpread(true);
        tree->updateChild();
    }
    UI* window = nullptr;
    UITree* tree = nullptr;
    UITreeItem *A = nullptr, *B = nullptr, *C = nullptr, *a1 = nullptr, *a2 = nullptr, *a1x = nullptr;
};

}  // namespace

TEST_F(TreeTest, ClosedItemsStackFromTheTop)
{
    EXPECT_EQ(9, tree->getType());
    EXPECT_EQ(0, tree->getHeight());
    build();
    EXPECT_EQ(90, tree->getHeight()) << "added heights, then laid out closed";
    // The tree's y axis points up and an item's position is its lower edge, so the first item
    // added gets the highest y: 90 - 30 = 60 for A, then 30 and 0.
    EXPECT_EQ(eng::Point(0, 60), A->getPosition());
    EXPECT_EQ(eng::Point(0, 30), B->getPosition());
    EXPECT_EQ(eng::Point(0, 0), C->getPosition());
    EXPECT_EQ(eng::Point(10, 200), tree->getPosition()) << "the height did not change";
    EXPECT_FALSE(a1->isVisible());
    EXPECT_EQ(tree, A->getRootTree());
    EXPECT_EQ(100, tree->getWidth());
}

TEST_F(TreeTest, OpeningShowsOpenGrandchildrenAndKeepsTheTopEdge)
{
    build();
    A->OnEvent(TE_CLICK, nullptr);
    EXPECT_TRUE(A->getIsSpread());
    EXPECT_EQ(A, tree->getSelect());
    EXPECT_EQ(140, tree->getHeight()) << "30 + a1 20 + a1x 10 + a2 20 + B + C";
    // The position is the tree's lower edge. Growing from 90 to 140 moves it from 200 to 150,
    // which leaves the top edge at 150 + 140 = 290, where it was with 200 + 90.
    EXPECT_EQ(eng::Point(10, 150), tree->getPosition()) << "moved down by the growth";
    EXPECT_EQ(eng::Point(0, 110), A->getPosition());
    EXPECT_TRUE(a1->isVisible());
    EXPECT_TRUE(a1x->isVisible()) << "an open child shows its children at once";
    // Child positions are relative to the parent item and negative, because children hang below
    // it. a2 gets -(20 + 10 + 20) = -50: a1, a1's open child and a2's own height.
    EXPECT_EQ(eng::Point(0, -20), a1->getPosition()) << "hangs below its item";
    EXPECT_EQ(eng::Point(0, -10), a1x->getPosition());
    EXPECT_EQ(eng::Point(0, -50), a2->getPosition()) << "after a1 and its open child";
    // getTreeY gives the same places in the tree's coordinates: 110 - 20 = 90 for a1, 90 - 10 = 80
    // for a1x and 110 - 50 = 60 for a2.
    EXPECT_EQ(90.f, a1->getTreeY());
    EXPECT_EQ(80.f, a1x->getTreeY());
    EXPECT_EQ(60.f, a2->getTreeY());
    EXPECT_EQ(A, a1->getFatherItem());
    EXPECT_EQ(80.f, A->getTotalHeight()) << "30, a1 30 with its child, a2 20";

    UI* marker = tree->getSelectUI();
    ASSERT_NE(nullptr, marker);
    EXPECT_EQ("select", marker->getName());
    EXPECT_TRUE(marker->isVisible());
    EXPECT_EQ(eng::Point(0, 110), marker->getPosition());
    EXPECT_EQ(marker, tree->getChildren().back()) << "the marker is drawn over the items";

    A->OnEvent(TE_CLICK, nullptr);
    EXPECT_FALSE(A->getIsSpread());
    EXPECT_EQ(90, tree->getHeight());
    EXPECT_EQ(eng::Point(10, 200), tree->getPosition());
    EXPECT_FALSE(a1->isVisible());
    EXPECT_TRUE(a1->getIsSpread()) << "closing hides the children and keeps their own state";
    // isVisible tells only the element's own flag: a1x still answers true although its parent a1
    // is now hidden.
    EXPECT_TRUE(a1x->isVisible()) << "only direct children are hidden";
}

TEST_F(TreeTest, ItemsWithoutChildrenOnlySelect)
{
    build();
    const eng::Point before = B->getPosition();
    B->OnEvent(TE_CLICK, nullptr);
    EXPECT_EQ(B, tree->getSelect());
    EXPECT_FALSE(B->getIsSpread());
    EXPECT_EQ(before, B->getPosition());
    EXPECT_EQ(90, tree->getHeight());
    EXPECT_EQ(eng::Point(0, 30), tree->getSelectUI()->getPosition());
    // Null is a valid selection. The marker element stays in the tree and is only hidden.
    tree->setSelect(nullptr);
    EXPECT_FALSE(tree->getSelectUI()->isVisible());
}

TEST_F(TreeTest, TheTreeIsAsWideAsItsLastTopItem)
{
    UITreeItem* wide = item(200, 30);
    UITreeItem* narrow = item(50, 30);
    // The widths are added as 200 and then 50, so the result 50 is neither the largest nor the
    // first one.
    tree->addChildItem(wide);
    tree->addChildItem(narrow);
    tree->updateChild();
    EXPECT_EQ(50, tree->getWidth());
}

TEST_F(TreeTest, SpreadSettersAndClearing)
{
    UITreeItem* loose = item(10, 10);
    // The child matters: an item without children would not open on a click anyway, so this shows
    // that the missing tree is what stops it.
    loose->addChildItem(item(10, 10));
    loose->setIsSpread(true);
    EXPECT_FALSE(loose->getIsSpread()) << "no root tree yet: nothing";

    build();
    a2->setIsSpread(false);  // the value it has: nothing
    tree->setAllSpread(true);
    EXPECT_TRUE(A->getIsSpread());
    // setAllSpread also marks items without children such as a1x, while a click leaves them
    // closed. It selects nothing and lays the tree out itself, since no updateChild stands before
    // the height check.
    EXPECT_TRUE(a1x->getIsSpread());
    EXPECT_EQ(nullptr, tree->getSelect());
    EXPECT_EQ(140, tree->getHeight());

    A->clearChildItem();
    EXPECT_TRUE(A->getChildItems().empty());
    EXPECT_EQ(0u, A->getChildrenCount()) << "they leave the scene graph too";
    tree->updateChild();
    EXPECT_EQ(90, tree->getHeight());

    // Something is selected first, so that the null below shows that clearing drops the selection
    // too.
    tree->setSelect(B);
    tree->clearChildItem();
    EXPECT_TRUE(tree->getAllItemList().empty());
    EXPECT_EQ(nullptr, tree->getSelect());
    EXPECT_EQ(90, tree->getHeight()) << "clearing keeps the height";
    tree->updateChild();
    EXPECT_EQ(90, tree->getHeight()) << "an empty tree is not laid out";
    EXPECT_EQ(1u, tree->getChildrenCount()) << "the marker stays";
}

TEST_F(TreeTest, IdsCountUpAcrossTreesAndNeverComeBack)
{
    EXPECT_EQ(-1, tree->addChildItem(nullptr));
    const int first = tree->addChildItem(item(10, 10));
    UITreeItem* parent = item(10, 10);
    const int second = tree->addChildItem(parent);
    const int third = parent->addChildItem(item(10, 10));
    // A refused null uses up no id: the next item added below still gets third + 1, even after the
    // tree was cleared. Only differences are checked, because the counter runs on across trees.
    EXPECT_EQ(-1, parent->addChildItem(nullptr));
    EXPECT_EQ(first + 1, second);
    EXPECT_EQ(second + 1, third);
    tree->clearChildItem();
    EXPECT_EQ(third + 1, tree->addChildItem(item(10, 10)));
}

TEST_F(TreeTest, TouchesSelectTheRowAndReachOpenChildren)
{
    build();
    UI* cover = element(A, "cover", 0, 0, 100, 30);  // a layout element over A's row
    ASSERT_FALSE(cover->isIgnoreTouch());
    A->setIsSpread(true);
    // Read after A has opened, because opening moves the tree down from y 200 to 150.
    const eng::Point origin = tree->getPosition();  // (10, 150)
    // A's row: tree y 110..140.
    tap(origin.x + 50, origin.y + 125);
    frame();
    EXPECT_EQ(A, tree->getSelect()) << "the row is the item's, whatever lies on it";
    EXPECT_FALSE(A->getIsSpread()) << "and the click closed it";
    // The tap closed A and hid a1's row, so A has to be open again before a1 can be hit. This also
    // puts the tree back at (10, 150), so origin still holds.
    A->setIsSpread(true);
    // a1's row: tree y 90..110.
    tap(origin.x + 40, origin.y + 100);
    frame();
    EXPECT_EQ(a1, tree->getSelect());
    EXPECT_FALSE(a1->getIsSpread());
    EXPECT_FALSE(a1x->isVisible());
    EXPECT_TRUE(A->getIsSpread());
}

TEST_F(TreeTest, ItemKinds)
{
    UITreeItem* button = UITreeItem::createBtnItemByImageFile("btn.png", "确定");
    EXPECT_EQ(UI_TYPE_BUTTON, button->getType());
    EXPECT_EQ("确定", button->getText());
    EXPECT_EQ(UI_EFFECT_SELECT, button->getUIEffectType());
    EXPECT_TRUE(button->isPlayEffect());

    UITreeItem* text = UITreeItem::createItemByString("提示", 20, 18, 120, 30);
    // The item's own align is separate from the text's: it is 4 here, while the 18 passed in comes
    // back as the label's align type.
    EXPECT_EQ(4, text->getAlign());
    EXPECT_EQ(120, text->getWidth());
    ASSERT_NE(nullptr, text->getLabel());
    EXPECT_EQ(18, text->getLabel()->getTextAlignType());

    UITreeItem* fromUi = UITreeItem::createItemByUiFile("MessageBoxUI.ui", 200, 50);
    EXPECT_EQ("MessageBoxUI.ui", fromUi->getName());
    EXPECT_EQ(200, fromUi->getWidth());
    EXPECT_NE(nullptr, fromUi->findUI("YES")) << "the layout's elements sit directly in the item";

    UITreeItem* sized = tree->addBtnItemByImageFile("btn.png", "x", 70, 0);
    EXPECT_EQ(70, sized->getWidth());
    // This is the only item in the tree, so the tree is exactly as tall as the button. Adding it
    // is enough, without a call to updateChild.
    EXPECT_EQ(sized->getHeight(), tree->getHeight());
}
