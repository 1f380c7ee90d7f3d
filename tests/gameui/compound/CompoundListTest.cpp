// The compound screen's recipe lists on a real off-screen GL view: the
// category column, the flat buttons and the sub-category tree of each
// category, the captions by condition, choosing a recipe, the search by
// product name, and frames of both read back (build/test-output/
// compound_list.png, compound_search.png).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/UIEditNew.h"
#include "UI/UIScrollView.h"
#include "UI/UITree.h"
#include "gameui/ItemWindowTestSupport.h"
#include "gameui/compound/CompoundCfg.h"
#include "gameui/compound/CompoundSystem.h"
#include "gameui/compound/CompoundUI.h"

namespace {

class CompoundList : public itemui::ItemWindowTest {
protected:
    void SetUp() override
    {
        ItemWindowTest::SetUp();
        *CompoundCfg::Instance() = CompoundCfg();
        CompoundCfg::Instance()->loadCompoundCfg("compound_list", "compoundLevel");
        ASSERT_NE(CompoundCfg::Instance()->getBaseCompoundMap(1001), nullptr) << "the list's recipe book";
        CompoundSystem::Instance()->setLevel(1);
        CompoundSystem::Instance()->setExp(0);
        // One moonherb: the red potion's recipe is within reach.
        bagInit({itemtest::itemInfo(501, 2001, 0, 0, 1)});
        screen()->initCompoundUI();
        ASSERT_NE(screen()->getWindow(), nullptr);
    }
    void TearDown() override
    {
        screen()->release();
        *CompoundCfg::Instance() = CompoundCfg();
        ItemWindowTest::TearDown();
    }
    static CompoundUI* screen() { return CompoundUI::instance(); }
    static UI* root() { return screen()->getWindow(); }
    static UI* in(UI* parent, const std::string& name) { return parent ? parent->findUI(name) : nullptr; }
    static UIScrollView* list(int category) { return screen()->getCategoryList(category); }
    static UI* common(int product) { return in(list(2), "CompoundCommonButton" + std::to_string(product)); }
    static UI* commonImage(int product)
    {
        return in(list(2), "CompoundCommonButton" + std::to_string(product) + "Image");
    }
    static UI* hit(int product)
    {
        return in(screen()->getSearchList(), "CompoundSearchButton" + std::to_string(product));
    }
    static std::vector<int> hits()
    {
        std::vector<int> ids;
        for (const ST_COMPOUND_BASE_INFO& r : screen()->getSearchRecords())
            ids.push_back(r.id);
        return ids;
    }
    static size_t searchChildren() { return screen()->getSearchList()->getChildren().size(); }
    static void search(const std::string& text)
    {
        screen()->getCompoundInputWindow()->setText(text);
        OnBtnSearchCompound(in(root(), "CompoundSearchButton"), nullptr);
    }
    static UITree* tree() { return screen()->getTrees().empty() ? nullptr : screen()->getTrees()[0]; }
    static UITreeItem* row(int k) { return tree()->getAllItemList().at(size_t(k)); }
};

TEST_F(CompoundList, TheCategoryColumn)
{
    UI* two = in(root(), "CompoundTypeButton2");
    UI* five = in(root(), "CompoundTypeButton5");
    ASSERT_NE(two, nullptr);
    ASSERT_NE(five, nullptr);
    EXPECT_FLOAT_EQ(two->getPositionY(), 71);
    EXPECT_FLOAT_EQ(five->getPositionY(), 17);
    EXPECT_FLOAT_EQ(two->getPositionX(), -425);
    EXPECT_EQ(two->getWidth(), 79);
    EXPECT_EQ(two->getText(), "Potions");
    EXPECT_EQ(five->getText(), "Pets");
    EXPECT_EQ(screen()->getFirstCategoryID(), 2);
    ASSERT_NE(list(2), nullptr);
    ASSERT_NE(list(5), nullptr);
    EXPECT_TRUE(list(2)->isVisible()) << "the first category's list shows";
    EXPECT_FALSE(list(5)->isVisible());
    EXPECT_FLOAT_EQ(list(2)->getPositionX(), -347);
    EXPECT_FLOAT_EQ(list(2)->getPositionY(), -265);
    EXPECT_EQ(list(2)->getHeight(), 384);
    // The column stands clear of the frame the layout draws round the lists.
    UI* frame = in(root(), "CompoundListBack");
    ASSERT_NE(frame, nullptr);
    for (UI* button : {two, five})
        EXPECT_LE(button->getPositionX() + float(button->getWidth()), frame->getPositionX())
            << button->getText() << " reaches onto the lists' frame";
    ASSERT_NE(screen()->getSearchList(), nullptr);
    EXPECT_FALSE(screen()->getSearchList()->isVisible());
    // The other category.
    onBtnClickButton(five, nullptr);
    EXPECT_TRUE(list(5)->isVisible());
    EXPECT_FALSE(list(2)->isVisible());
    EXPECT_EQ(screen()->getEndSelectButtonWindow(), five);
}

TEST_F(CompoundList, FlatButtonsThenOneTree)
{
    const struct {
        int product;
        float y;
    } flat[] = {{1001, 313}, {1002, 259}, {1003, 205}};
    for (const auto& f : flat) {
        ASSERT_NE(common(f.product), nullptr) << f.product;
        EXPECT_FLOAT_EQ(common(f.product)->getPositionY(), f.y) << f.product;
        EXPECT_FLOAT_EQ(common(f.product)->getPositionX(), 5);
        ASSERT_NE(commonImage(f.product), nullptr);
        EXPECT_FLOAT_EQ(commonImage(f.product)->getPositionX(), 3);
        EXPECT_FALSE(commonImage(f.product)->isVisible());
        EXPECT_TRUE(commonImage(f.product)->isIgnoreTouch());
    }
    ASSERT_EQ(screen()->getTrees().size(), 1u) << "one tree for both sub-categories";
    EXPECT_FLOAT_EQ(tree()->getPositionY(), 241);
    EXPECT_FLOAT_EQ(tree()->getPositionX(), 5);
    ASSERT_EQ(tree()->getAllItemList().size(), 2u);
    EXPECT_EQ(row(0)->getText(), "Great");
    EXPECT_EQ(row(1)->getText(), "Herbs");
    ASSERT_EQ(row(1)->getChildItems().size(), 2u);
    EXPECT_EQ(row(1)->getChildItems()[0]->getText(), "<O=3>Moonherb</O>");
    EXPECT_EQ(row(1)->getChildItems()[1]->getText(), "<O=3>Old ring</O>");
    // Category 5: its one listed recipe; the product without an item row is left out.
    EXPECT_NE(in(list(5), "CompoundCommonButton3001"), nullptr);
    EXPECT_EQ(in(list(5), "CompoundCommonButton9999"), nullptr);
}

TEST_F(CompoundList, CaptionsFollowTheCondition)
{
    struct Case {
        int product;
        const char* caption;
    };
    // Red potion: one moonherb held, level 1; blue potion: level 3; elixir: two red potions missing.
    for (const Case& c :
         std::vector<Case>{{1001, "<O=3>Red potion</O>"}, {1002, "<O=19>Blue potion</O>"}, {1003, "<O=19>Elixir</O>"}})
        EXPECT_EQ(common(c.product)->getText(), c.caption) << c.product;
    // Reaching level 3: the next recaption (choosing the category) turns the blue potion.
    CompoundSystem::Instance()->setLevel(3);
    EXPECT_EQ(common(1002)->getText(), "<O=19>Blue potion</O>") << "only a refresh recaptions";
    onBtnClickButton(in(root(), "CompoundTypeButton2"), nullptr);
    EXPECT_EQ(common(1002)->getText(), "<O=3>Blue potion</O>");
    // The tree's rows are recaptioned when their sub-category is opened or folded.
    destroyItem(501);
    row(1)->setIsSpread(true);
    onBtnTypeBtnUp(row(1), nullptr);
    EXPECT_EQ(row(1)->getChildItems()[0]->getText(), "<O=3>Moonherb</O>") << "no material: within reach";
    onBtnClickButton(in(root(), "CompoundTypeButton2"), nullptr);
    EXPECT_EQ(common(1001)->getText(), "<O=19>Red potion</O>") << "the herb is gone";
}

TEST_F(CompoundList, ChoosingARecipe)
{
    onBtnCommonTypeBtnUp(common(1003), nullptr);
    EXPECT_EQ(screen()->getMakeItemID(), 1003);
    EXPECT_EQ(screen()->getNeedItem1ID(), 1001);
    EXPECT_EQ(in(root(), "CompoundItemName")->getText(), "Elixir");
    EXPECT_TRUE(commonImage(1003)->isVisible());
    onBtnCommonTypeBtnUp(common(1001), nullptr);
    EXPECT_EQ(screen()->getMakeItemID(), 1001);
    EXPECT_FALSE(commonImage(1003)->isVisible()) << "one highlight at a time";
    EXPECT_TRUE(commonImage(1001)->isVisible());
    EXPECT_EQ(screen()->getCompoundImageWindow(), commonImage(1001));
    // A tree row: its product; the sub-category row shows its open mark.
    UITreeItem* herbs = row(1);
    herbs->setIsSpread(true);
    onBtnTypeBtnUp(herbs, nullptr);
    EXPECT_TRUE(in(herbs, "Compound_OpenList1")->isVisible());
    EXPECT_FALSE(in(herbs, "Compound_CloseList1")->isVisible());
    onBtnClientTypeBtnUp(herbs->getChildItems()[1], nullptr);
    EXPECT_EQ(screen()->getMakeItemID(), 4001);
    EXPECT_EQ(in(root(), "CompoundItemName")->getText(), "Old ring");
    // Closing folds the trees, resets the marks and forgets the recipe; opening shows the first list.
    onBtnClickButton(in(root(), "CompoundTypeButton5"), nullptr);
    screen()->Open(true);
    EXPECT_TRUE(list(2)->isVisible());
    EXPECT_FALSE(list(5)->isVisible());
    screen()->Open(false);
    EXPECT_FALSE(herbs->getIsSpread());
    EXPECT_FALSE(in(herbs, "Compound_OpenList1")->isVisible());
    EXPECT_TRUE(in(herbs, "Compound_CloseList1")->isVisible());
    EXPECT_EQ(screen()->getMakeItemID(), 0);
    EXPECT_FALSE(commonImage(1001)->isVisible());
}

// Search rules: a case-sensitive substring of the product's name; products
// without an item row are never found.
TEST_F(CompoundList, SearchMatchRules)
{
    struct Case {
        const char* text;
        std::vector<int> found;
    };
    for (const Case& c : std::vector<Case>{{"potion", {1001, 1002}},
                                           {"Potion", {}},
                                           {"Elixir", {1003}},
                                           {"elixir", {1004}},
                                           {"o", {1001, 1002, 2001}},
                                           {"Old ring", {4001}},
                                           {"Old ring!", {}},
                                           {"Pet", {3001}}}) {
        search(c.text);
        EXPECT_EQ(hits(), c.found) << c.text;
        EXPECT_EQ(searchChildren(), c.found.size() * 2) << c.text << ": a button and a highlight per hit";
    }
    const struct {
        const char* name;
        const char* text;
        bool matches;
    } rules[] = {{"Red potion", "potion", true},
                 {"Red potion", "", false},
                 {"Red potion", "Red potion", true},
                 {"Red", "Red potion", false},
                 {"Red potion", "red", false}};
    for (const auto& r : rules)
        EXPECT_EQ(compoundNameMatches(r.name, r.text), r.matches) << r.name << " / " << r.text;
}

TEST_F(CompoundList, SearchHitsEmptyAndNoResult)
{
    search("potion");
    EXPECT_TRUE(screen()->getSearchList()->isVisible());
    EXPECT_FALSE(list(2)->isVisible()) << "the hits stand in the list's place";
    ASSERT_NE(hit(1001), nullptr);
    ASSERT_NE(hit(1002), nullptr);
    EXPECT_FLOAT_EQ(hit(1001)->getPositionY(), 329);
    EXPECT_FLOAT_EQ(hit(1002)->getPositionY(), 275);
    EXPECT_EQ(hit(1001)->getWidth(), 182);
    EXPECT_EQ(hit(1001)->getText(), "<O=3>Red potion</O>");
    // An empty text changes nothing.
    search("");
    EXPECT_EQ(hits(), (std::vector<int>{1001, 1002}));
    EXPECT_TRUE(screen()->getSearchList()->isVisible());
    // Choosing a hit.
    onBtnCompoundSearch(hit(1002), nullptr);
    EXPECT_EQ(screen()->getMakeItemID(), 1002);
    UI* highlight = in(screen()->getSearchList(), "CompoundSearchButton1002Image");
    ASSERT_NE(highlight, nullptr);
    EXPECT_TRUE(highlight->isVisible());
    // No result: the list emptied, as visible as it was.
    search("Potion");
    EXPECT_EQ(searchChildren(), 0u);
    EXPECT_TRUE(screen()->getSearchList()->isVisible());
    // A category button takes the hits away and shows its list.
    search("Pet");
    onBtnClickButton(in(root(), "CompoundTypeButton2"), nullptr);
    EXPECT_EQ(searchChildren(), 0u);
    EXPECT_TRUE(hits().empty());
    EXPECT_FALSE(screen()->getSearchList()->isVisible());
    EXPECT_TRUE(list(2)->isVisible());
    // Before any search shows, a search without hits leaves the hidden list hidden.
    search("nothing at all");
    EXPECT_FALSE(screen()->getSearchList()->isVisible());
}

TEST_F(CompoundList, BuildingAgainMakesTheListsOnce)
{
    const size_t children = root()->getChildren().size();
    search("potion");
    screen()->initCompoundUI();
    EXPECT_EQ(root()->getChildren().size(), children);
    ASSERT_NE(common(1001), nullptr);
    onBtnCommonTypeBtnUp(common(1001), nullptr);
    EXPECT_EQ(screen()->getMakeItemID(), 1001);
    EXPECT_TRUE(hits().empty());
}

TEST_F(CompoundList, FrameShowsTheListsAndTheHits)
{
    screen()->Open(true);
    onBtnCommonTypeBtnUp(common(1001), nullptr);
    row(1)->setIsSpread(true);
    onBtnTypeBtnUp(row(1), nullptr);
    settle();
    std::vector<uint8_t> px = drawFrame();
    keep(px, "compound_list.png");
    // The category button's face above its caption; the open mark of the open
    // sub-category, the folded mark of the other (a bar only at its sides).
    const eng::Point category = centreOf(in(root(), "CompoundTypeButton2"));
    const uitest::Pixel face = atDesign(px, category.x, category.y + 18);
    EXPECT_GT(face.b, face.r + 30) << face;
    const eng::Point open = centreOf(in(row(1), "Compound_OpenList1"));
    const uitest::Pixel bar = atDesign(px, open.x, open.y);
    EXPECT_GT(bar.r, 180) << bar;
    const eng::Point closed = centreOf(in(row(0), "Compound_CloseList1"));
    const uitest::Pixel cross = atDesign(px, closed.x, closed.y + 8);
    EXPECT_GT(cross.r, 180) << "the folded row's cross: " << cross;
    const uitest::Pixel besideBar = atDesign(px, open.x, open.y + 8);
    EXPECT_LT(besideBar.r, 120) << "the open row shows no cross: " << besideBar;
    // The chosen product on the right (the red potion).
    const eng::Point product = centreOf(in(root(), "CompoundFrameBase1Image"));
    const uitest::Pixel red = atDesign(px, product.x, product.y - 6);
    EXPECT_GT(red.r, red.g + 80) << red;

    search("potion");
    onBtnCompoundSearch(hit(1002), nullptr);
    settle();
    px = drawFrame();
    keep(px, "compound_search.png");
    const eng::Point hitMark = in(screen()->getSearchList(), "CompoundSearchButton1002Image")->getRealPos();
    const uitest::Pixel hitYellow = atDesign(px, hitMark.x + 2, hitMark.y + 26);
    EXPECT_GT(hitYellow.r, 180) << hitYellow;
    EXPECT_LT(hitYellow.b, 120) << hitYellow;
    const uitest::Pixel blue = atDesign(px, product.x, product.y - 6);
    EXPECT_GT(blue.b, blue.r + 80) << "the blue potion chosen: " << blue;
    // The category list no longer shows where the tree stood.
    EXPECT_FALSE(list(2)->isVisible());
}

}  // namespace
