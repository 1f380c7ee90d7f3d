// The shared item tooltip on a real off-screen GL view: the cell, rune,
// item-id and buy-back forms filled from the sample rows, its placement
// beside the touched cell or rectangle, the resolve button and its request,
// the texts it builds, and a frame of it over the bag read back
// (build/test-output/tooltip.png).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <cmath>

#include "engine/Director.h"
#include "game/item/ItemCfg.h"
#include "gameui/ItemWindowTestSupport.h"
#include "gameui/bag/ItemResolve.h"
#include "gameui/mount/MountCfg.h"
#include "gameui/pet/PetCfg.h"
#include "protocol/pk_player_items.h"

namespace {

// Shared set-up for the tests of the one tooltip instance. Each call that shows an item refills
// the same window, so within a test the order of calls matters: what one form leaves behind is
// what the next has to overwrite or clear. The helpers look parts up by name on each use, and find
// the icon's unnamed children by their width.
class TooltipWindow : public itemui::ItemWindowTest {
protected:
    ItemTipsUI* tips() { return ItemTipsUI::instance(); }
    UI* window() { return tips()->getWindow(); }
    UI* part(const char* name) { return window() ? window()->findUI(name) : nullptr; }
    // The marker keeps an absent element apart from one with empty text, which is a valid result
    // for "ItemLock" in the item-id form.
    std::string textOf(const char* name) { return part(name) ? part(name)->getText() : std::string("<missing>"); }
    ItemPage* bag() { return ItemBag::instance()->getBagPage(); }
    UI* icon() { return part("HeadUI11") ? part("HeadUI11")->findUI("tips_icon") : nullptr; }
    // The bind mark: the icon's 24 x 24 child.
    UI* bindMark()
    {
        // Width is the only key here, so another child 24 wide placed earlier under the icon would
        // be taken for the bind mark.
        for (eng::Node* n : icon()->getChildren())
            if (UI* ui = dynamic_cast<UI*>(n); ui && ui->getWidth() == 24)
                return ui;
        return nullptr;
    }
    // The mark exists for unbound items as well, so its presence says nothing. The texture it
    // currently carries decides.
    bool locked() { return has(bindMark()->getImage().m_strTexturePath, "PlayerTrade_Lock"); }
    // Found by its width of 64, and returned even while hidden, so callers must test its
    // visibility for themselves.
    UI* qualityFrame()
    {
        for (eng::Node* n : icon()->getChildren())
            if (UI* ui = dynamic_cast<UI*>(n); ui && ui->getWidth() == 64)
                return ui;
        return nullptr;
    }
    static bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
    float screenWidth() const { return eng::Director::getInstance()->getWinSize().width; }
    float screenHeight() const { return eng::Director::getInstance()->getWinSize().height; }
};

TEST_F(TooltipWindow, LoadsHiddenWithItsParts)
{
    ASSERT_TRUE(tips()->isLoaded());
    ASSERT_NE(window(), nullptr);
    EXPECT_FALSE(window()->isVisible());
    EXPECT_FALSE(part("UseItem")->isVisible());
    EXPECT_FALSE(part("Sure")->isVisible()) << "only the rune form shows it";
    ASSERT_NE(icon(), nullptr);
    EXPECT_EQ(icon()->getWidth(), 65);
    // The icon is centred in its holder: half of what remains beside its 65 units. A holder 85
    // wide, for example, would put it at 10.
    EXPECT_FLOAT_EQ(icon()->getPositionX(), (part("HeadUI11")->getWidth() - 65) / 2.f);
    EXPECT_NE(bindMark(), nullptr);
    EXPECT_NE(qualityFrame(), nullptr);
    // Loading again (a new world entry) builds the icon once.
    tips()->unInit();
    ItemTipsUI::instance();
    // Exactly one child means that the second load neither added another icon nor lost the first.
    EXPECT_EQ(part("HeadUI11")->getChildren().size(), 1u);
}

TEST_F(TooltipWindow, CellFormFillsFromTheCellsItem)
{
    sampleBag();
    ItemCell* cell = bag()->getCell(1);  // blue potion, not bound, quality 0
    tips()->setSelectedCell(cell, true);
    ASSERT_TRUE(window()->isVisible());
    EXPECT_EQ(tips()->getSelectedItemIdentifier(), cell->getIdentifier());
    EXPECT_EQ(tips()->getSelectedCell(), cell);
    EXPECT_TRUE(has(textOf("ItemName"), "Blue potion")) << textOf("ItemName");
    EXPECT_EQ(textOf("ItemLock"), "<C=255,255,255>[Not bound]</C>");
    EXPECT_EQ(textOf("UseLevel"), "<C=255,255,255>Level 1</C>");
    // The outer colour wraps the whole block and the type line has its own inside it. The empty
    // line between them is the slot for attributes, which this potion lacks.
    EXPECT_EQ(textOf("ItemDesc"),
              "<C=255,255,255><C=255,255,255>Consumable</C>\n\nDrink it to heal\nFrom the shop</C>");
    EXPECT_EQ(textOf("SellMoney"), "12");
    EXPECT_FALSE(qualityFrame()->isVisible()) << "quality 0 has no frame";
    EXPECT_FALSE(part("resolve")->isVisible()) << "the blue potion has no resolve recipe";

    // The bound guild badge: lock mark and text 574; quality 1 shows its frame.
    tips()->setSelectedCell(bag()->getCell(11), false);
    EXPECT_EQ(textOf("ItemLock"), "<C=255,255,255>[Bound]</C>");
    EXPECT_TRUE(locked());
    EXPECT_TRUE(qualityFrame()->isVisible());
    // The badge was selected with false as the second argument, which keeps the button hidden
    // whether or not a recipe exists.
    EXPECT_FALSE(part("resolve")->isVisible());

    // A null cell hides the window and forgets the item.
    tips()->setSelectedCell(nullptr, false);
    EXPECT_FALSE(window()->isVisible());
    EXPECT_EQ(tips()->getSelectedItemIdentifier(), 0);
    EXPECT_EQ(tips()->getSelectedCell(), nullptr);
}

TEST_F(TooltipWindow, ResolveIsOfferedOnlyWithARecipeAndSendsTheChosenCount)
{
    connectPeer();
    sampleBag();
    ItemCell* elixir = bag()->getCell(2);  // 3 elixirs, which break down into potions
    tips()->setSelectedCell(elixir, false);
    EXPECT_FALSE(part("resolve")->isVisible()) << "not asked for";
    tips()->setSelectedCell(elixir, true);
    ASSERT_TRUE(part("resolve")->isVisible());
    // The button carries its cell as user data, and this is where the touch handler gets the item
    // from. It has to be set anew whenever another cell is shown.
    EXPECT_EQ(part("resolve")->getUserData(), elixir);

    ResolveItem(elixir->getClientItem(), 0, nullptr);
    ResolveItem(elixir->getClientItem(), -2, nullptr);
    EXPECT_TRUE(sent(pk::MSG_U2GS_RequestResvole).empty()) << "a count below 1 sends nothing";
    ResolveItem(elixir->getClientItem(), 2, nullptr);
    const auto frames = sent(pk::MSG_U2GS_RequestResvole);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].as(pk::ReadU2GS_RequestResvole).cell, 2);
    EXPECT_EQ(frames[0].as(pk::ReadU2GS_RequestResvole).count, 2);

    // A button without a cell opens nothing and sends nothing.
    part("resolve")->setUserData(nullptr);
    onResolveBtnUP(part("resolve"), nullptr);
    EXPECT_EQ(sent(pk::MSG_U2GS_RequestResvole).size(), 1u);

    // The item-id form hides the button and forgets its cell.
    tips()->setSelectedCell(elixir, true);
    // The elixir shown just before put the button and its cell back, so this call has both to
    // clear.
    tips()->setSelectedCell(1003, eng::Rect(400, 200, 72, 72));
    EXPECT_FALSE(part("resolve")->isVisible());
    EXPECT_EQ(part("resolve")->getUserData(), nullptr);
}

TEST_F(TooltipWindow, PlacementBesideTheCellOrTheRectangle)
{
    sampleBag();
    // Half the panel's width. The window is positioned by its centre, so this is the distance from
    // that point to either side edge of the panel.
    const int w = part("Tips11")->getWidth() / 2;
    ItemCell* cell = bag()->getCell(0);
    tips()->setSelectedCell(cell, false);
    const eng::Point p = cell->getCellPos();
    const float back = float(cell->getUIBack()->getWidth());
    const float right = p.x + w + back;
    // The cell form prefers the right side: the centre goes at cell x plus cell width plus half
    // the panel, so the panel touches the cell. If its right edge would pass the screen, it goes
    // to the left of the cell instead.
    EXPECT_FLOAT_EQ(window()->getPositionX(), right + w > screenWidth() ? p.x - w : right);
    EXPECT_FLOAT_EQ(window()->getPositionY(), 330.f);

    struct Case {
        float x;
        float expectedX;
    };
    const float width = screenWidth();
    // The rectangle form prefers the left side when the whole panel fits there. At x = 2w the
    // panel spans 0 to 2w exactly, so its centre is w. One unit less no longer fits, and the panel
    // moves right, past the 72-wide rectangle.
    for (const Case& c : {Case{10, 10 + 72 + float(w)}, Case{width - 80, width - 80 - w}, Case{float(2 * w), float(w)},
                          Case{float(2 * w) - 1, float(2 * w) - 1 + 72 + w}}) {
        tips()->setSelectedCell(1001, eng::Rect(c.x, 77, 72, 72));
        EXPECT_FLOAT_EQ(window()->getPositionX(), c.expectedX) << c.x;
        EXPECT_FLOAT_EQ(window()->getPositionY(), screenHeight() / 2) << "never by the rectangle";
    }
}

TEST_F(TooltipWindow, ItemIdAndBuyBackForms)
{
    tips()->setSelectedCell(1004, eng::Rect(600, 100, 72, 72));
    ASSERT_TRUE(window()->isVisible());
    EXPECT_TRUE(has(textOf("ItemName"), "Great elixir"));
    EXPECT_EQ(textOf("ItemLock"), "") << "the item-id form empties the bind state";
    EXPECT_FALSE(locked());
    EXPECT_EQ(textOf("UseLevel"), "<C=255,255,255>Level 20</C>");
    EXPECT_EQ(textOf("SellMoney"), "300");
    // An item id names a table row and not an owned item, so there is no identifier to report.
    EXPECT_EQ(tips()->getSelectedItemIdentifier(), 0);

    // An id whose row has not arrived leaves the tooltip as it was.
    tips()->setSelectedCell(987654, eng::Rect(10, 10, 72, 72));
    EXPECT_TRUE(window()->isVisible());
    EXPECT_TRUE(has(textOf("ItemName"), "Great elixir"));
    // Id 0 means no item and hides the window, unlike the unknown id above, which leaves the last
    // item on show.
    tips()->setSelectedCell(0, eng::Rect(10, 10, 72, 72));
    EXPECT_FALSE(window()->isVisible());

    // The buy-back list: always the lock mark and text 574.
    tips()->showIteminfoBackBuyList(1001, eng::Rect(600, 100, 72, 72));
    ASSERT_TRUE(window()->isVisible());
    EXPECT_EQ(textOf("ItemLock"), "<C=255,255,255>[Bound]</C>");
    EXPECT_TRUE(locked());
    EXPECT_TRUE(has(textOf("ItemName"), "Red potion"));
    tips()->showIteminfoBackBuyList(0, eng::Rect(600, 100, 72, 72));
    EXPECT_FALSE(window()->isVisible());
}

TEST_F(TooltipWindow, RuneFormLabelsSureAndGradesTheValue)
{
    sampleBag();
    ClientItem* rune = ItemMgr::instance()->findClientItemByDBID(506);
    ASSERT_NE(rune, nullptr);
    // The item's own record is edited in place, since the rune form reads the attribute kind and
    // value from the owned item and not from its table row.
    rune->getServerItem().param1 = 0;  // attribute kind 0
    rune->getServerItem().param2 = 90;
    // After the rectangle come the range 100, the minimum 10 and the action 2. The value 90 then
    // grades as (90 - 10) / 100 = 0.8, which just reaches the top colour expected below.
    tips()->setSelectedCell(12203, 506, eng::Rect(600, 100, 72, 72), 100, 10, 2);
    ASSERT_TRUE(window()->isVisible());
    ASSERT_TRUE(part("Sure")->isVisible());
    EXPECT_EQ(part("Sure")->getTag(), 2);
    EXPECT_EQ(part("Sure")->getText(), "Inlay");
    EXPECT_TRUE(has(textOf("ItemDesc"), "<C=230,10,10>Attack:" + std::string(37, ' ') + "90</C>"))
        << textOf("ItemDesc");
    EXPECT_EQ(textOf("ItemLock"), "<C=255,255,255>[Not bound]</C>");

    // A value of 0: "Sure" becomes text 1913 with tag 1 whatever the action.
    rune->getServerItem().param2 = 0;
    tips()->setSelectedCell(12203, 506, eng::Rect(600, 100, 72, 72), 100, 10, 3);
    // Action 3 was passed, yet the tag is 1: a rune still to be identified overrides what the
    // caller asked for. Code that reads the tag must not expect the passed action back.
    EXPECT_EQ(part("Sure")->getTag(), 1);
    EXPECT_EQ(part("Sure")->getText(), "Identify");
    EXPECT_TRUE(has(textOf("ItemDesc"), "<C=200,20,200>Not identified</C>"));

    // Hiding hides "Sure" too.
    onTipsColse(nullptr, nullptr);
    EXPECT_FALSE(window()->isVisible());
    EXPECT_FALSE(part("Sure")->isVisible());
    // An unknown id hides the tooltip.
    tips()->setSelectedCell(1001, eng::Rect(600, 100, 72, 72));
    // The rune form hides the window for an unknown id, where the plain item-id form keeps its old
    // content. A known item is shown first so that hiding is a visible change.
    tips()->setSelectedCell(987654, 1, eng::Rect(600, 100, 72, 72), 100, 10, 2);
    EXPECT_FALSE(window()->isVisible());
}

TEST(TooltipTexts, TypeLineTextIds)
{
    struct Case {
        int type;
        int text;
    } const cases[] = {{0, 27},   {1, 15},    {8, 26},    {9, 23},    {10, 22}, {12, 24},
                       {13, 821}, {14, 1087}, {15, 1914}, {18, 1917}, {19, 0},  {-1, 0}};
    // The ids follow no formula (type 9 gives 23, type 10 gives 22), so the pairs are listed one
    // by one. Types 19 and -1 fall outside the known ones and give 0.
    for (const Case& c : cases)
        EXPECT_EQ(itemTipsTypeTextId(c.type), c.text) << c.type;
}

// The grade comes from (value - minimum) / range, with steps at 0.8, 0.6, 0.4 and 0.2 that belong
// to the higher grade. With range 0, 11 over 10 divides to infinity and passes the top step, while
// 10 over 10 is 0 / 0, which fails every comparison and ends in the lowest grade. Turning the
// comparisons round, or dividing as integers, would change these rows.
TEST(TooltipTexts, RuneGrades)
{
    struct Case {
        int value, minimum, range;
        const char* grade;
    } const cases[] = {
        {90, 10, 100, "<C=230,10,10>%s</C>"},                                         // exactly 0.8
        {89, 10, 100, "<C=255,140,20>%s</C>"},                                        // 0.79
        {70, 10, 100, "<C=255,140,20>%s</C>"},                                        // 0.6
        {50, 10, 100, "<C=200,20,200>%s</C>"},                                        // 0.4
        {30, 10, 100, "<C=20,60,240>%s</C>"},                                         // 0.2
        {29, 10, 100, "<C=100,240,20>%s</C>"}, {5, 10, 100, "<C=100,240,20>%s</C>"},  // below the minimum
        {11, 10, 0, "<C=230,10,10>%s</C>"},   // range 0, above the minimum: infinite
        {10, 10, 0, "<C=100,240,20>%s</C>"},  // range 0, at the minimum: undefined
        {9, 10, 0, "<C=100,240,20>%s</C>"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(itemTipsGrade(c.value, c.minimum, c.range), c.grade)
            << c.value << " " << c.minimum << " " << c.range;
}

TEST(TooltipTexts, DescriptionBlocks)
{
    ItemData data;
    data.itemType = 13;
    data.unility = "Use";
    data.product = "Made";
    data.id = 10000;
    // No texts loaded: every text id gives the table's stand-in.
    const std::string none = CText::Instance()->GetText(821);
    // The second argument picks the block: 1 for an owned item, 2 for a rune, 0 for the plain one.
    // For type 13 the owned form fills the middle line with the two parameters as "3/7"; the plain
    // form leaves that line empty.
    EXPECT_EQ(itemTipsDescription(data, 1, 3, 7, 0, 0),
              "<C=255,255,255><C=255,255,255>" + none + "</C>\n<C=255,255,255>3/7</C>\nUse\nMade</C>");
    EXPECT_EQ(itemTipsDescription(data, 0, 3, 7, 0, 0),
              "<C=255,255,255><C=255,255,255>" + none + "</C>\n\nUse\nMade</C>")
        << "the plain block for the item-id and buy-back forms";
    data.id = 12214;
    // The attribute name is the stand-in too; the layout is what counts.
    const std::string percent = itemTipsDescription(data, 1, 46, 1234, 0, 0);
    // Attribute kind 46 is shown as a percentage with the value in hundredths, so 1234 reads
    // 12.34%. In this form the colour is fixed and does not depend on a grade.
    EXPECT_NE(
        percent.find("<C=235,20,200>" + CText::Instance()->GetText(493) + ":" + std::string(37, ' ') + "12.34%</C>"),
        std::string::npos)
        << percent;
    // The same value in the rune form takes its colour from the grade: 1234 in a range of 10000
    // from 0 is about 0.12, below the 0.2 step, so the lowest colour. The padding here is 35
    // spaces, not 37.
    const std::string runePercent = itemTipsDescription(data, 2, 46, 1234, 10000, 0);
    EXPECT_NE(runePercent.find("<C=100,240,20>" + CText::Instance()->GetText(493) + ":" + std::string(35, ' ') +
                               "12.34%</C>"),
              std::string::npos)
        << runePercent;
    const std::string unknownKind = itemTipsDescription(data, 1, 7, 55, 0, 0);
    // A kind with no name of its own still shows its value, but without label, padding or percent
    // sign.
    EXPECT_NE(unknownKind.find("<C=235,20,200>55</C>"), std::string::npos) << unknownKind;
    data.id = 12215;
    EXPECT_EQ(itemTipsDescription(data, 1, 46, 1234, 0, 0).find("12.34"), std::string::npos) << "not a rune id";
}

TEST_F(TooltipWindow, FrameShowsTheTooltipOverTheBag)
{
    sampleBag();
    bag()->show(true);
    settle();
    tips()->setSelectedCell(bag()->getCell(0), true);  // the red potion
    settle();
    const std::vector<uint8_t> px = drawFrame();
    keep(px, "tooltip.png");
    ASSERT_TRUE(window()->isVisible());
    // The red potion's icon in the tooltip's holder.
    const eng::Point head = centreOf(icon());
    const uitest::Pixel potion = atDesign(px, head.x, head.y - 8);
    EXPECT_GT(potion.r, potion.g + 80) << potion;
    // The panel's frame colour around the description; some light text pixels in the name.
    UI* name = part("ItemName");
    const eng::Point at = name->getRealPos();
    // Light pixels are counted over the whole name box, because where a glyph falls depends on the
    // font. Requiring all three channels above 180 keeps strongly coloured pixels out of the
    // count.
    int light = 0;
    for (float x = at.x; x < at.x + name->getWidth(); x += 1.f) {
        for (float y = at.y; y < at.y + name->getHeight(); y += 1.f) {
            const uitest::Pixel p = atDesign(px, x, y);
            if (p.r > 180 && p.g > 180 && p.b > 180)
                ++light;
        }
    }
    EXPECT_GT(light, 10) << "the item's name is drawn";
}

// The preview of a pet, mount or fashion item: one container under the
// preview tag beside the tooltip, holding the preview layout and the model.
TEST_F(TooltipWindow, PreviewOfPetsMountsAndFashions)
{
    // The sample tables decide the cases below: pet 7 and mount 4 have records, pet 8 and mount 5
    // have none.
    ASSERT_TRUE(PetCfg::instance()->init("preview_pet"));
    ASSERT_TRUE(MountCfg::instance()->init("preview_mount"));
    auto itemOf = [](int useType, int param) {
        ItemData data;
        data.id = 9000 + useType;
        data.name = "Preview";
        data.useType = useType;
        data.useParam1 = param;
        return data;
    };
    auto preview = [&]() { return dynamic_cast<UI*>(window()->getChildByTag(1234567)); };
    struct Case {
        int useType;
        int param;
        const char* model;  // null: no preview
    };
    // Each row without a preview follows one that has it, so a null result also proves that the
    // previous container was removed. The element names differ between pets and the other two
    // kinds and must match the layout exactly as spelled.
    for (const Case& c : std::vector<Case>{{5, 7, "FocusRnimation"},
                                           {5, 8, nullptr},  // no pet record
                                           {7, 4, "FocusRnition"},
                                           {7, 5, nullptr},          // no mount record
                                           {29, 3, "FocusRnition"},  // no fashion record: body 1
                                           {0, 7, nullptr}}) {
        const ItemData data = itemOf(c.useType, c.param);
        tips()->setupPreview(&data);
        UI* container = preview();
        if (!c.model) {
            EXPECT_EQ(container, nullptr) << c.useType << "/" << c.param;
            continue;
        }
        ASSERT_NE(container, nullptr) << c.useType << "/" << c.param;
        UI* model = container->findUI(c.model);
        ASSERT_NE(model, nullptr) << c.model;
        EXPECT_EQ(model->getType(), int(UI_TYPE_ANIMATION));
        EXPECT_FLOAT_EQ(model->getPositionY(), -60);
        EXPECT_NE(container->findUI("PreviewBack"), nullptr) << "the preview layout";
        // The container sits 275 to either side of the window, so the distance is checked without
        // its sign and the side is checked separately below.
        EXPECT_FLOAT_EQ(std::abs(container->getPositionX()), 275);
        EXPECT_FLOAT_EQ(container->getPositionY(), 66);
        // On the right unless that runs past the screen's edge.
        if (container->getPositionX() > 0)
            EXPECT_LE(container->getRealPos().x + 105, screenWidth());
        else
            EXPECT_GT(container->getRealPos().x + 550 + 105, screenWidth());
        // A lookup by tag returns a single node and would not reveal a second container, so the
        // children are counted.
        int previews = 0;
        for (eng::Node* n : window()->getChildren())
            previews += n->getTag() == 1234567;
        EXPECT_EQ(previews, 1) << "at most one";
    }
    // Without a hero a fashion gives none; hiding the tooltip removes the preview.
    const ItemData pet = itemOf(5, 7);
    // The last row of the table left no preview, so one is built again for the hiding below to
    // remove.
    tips()->setupPreview(&pet);
    ASSERT_NE(preview(), nullptr);
    tips()->show(false);
    EXPECT_EQ(preview(), nullptr);
    // The hero is taken away last, since the fashion row above needed one: the same item, type 29
    // with parameter 3, gave a preview there and must give none now.
    GameScene::GetActorManager()->SetHero(nullptr);
    const ItemData fashion = itemOf(29, 3);
    tips()->setupPreview(&fashion);
    EXPECT_EQ(preview(), nullptr);
}

}  // namespace
