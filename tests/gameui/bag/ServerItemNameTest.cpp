// An item the server names (its item answer, 1261) with markup in the name: the bag's
// screens and the texts made of item names show the characters it holds, and no label
// reads the name as markup, so none asks the server for the item a link in it names.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "UI/MarkupMarker.h"
#include "UI/MessageBoxUI.h"
#include "UI/ShownText.h"
#include "UI/UIText.h"
#include "game/task/CTask.h"
#include "game/task/TaskAimText.h"
#include "gameui/ItemWindowTestSupport.h"
#include "gameui/acupoint/AcupointParts.h"
#include "gameui/bag/CItemGetUI.h"
#include "gameui/bag/ItemUseUI.h"
#include "gameui/compound/CompoundCfg.h"
#include "gameui/compound/CompoundUI.h"
#include "gameui/shop/NpcStore.h"
#include "protocol/pk_player_items.h"
#include "protocol/pk_player_shops.h"

namespace {

// Not in the sample rows: the server defines it.
constexpr int kItem = 930441;
// The item a link in the name names; asking for it would go to the server.
constexpr int kLinked = 901261001;
// Database id of the single stack put in the bag; item() looks it up anew at each call.
constexpr int64_t kHeld = 7001;

// Puts one stack of the server-named item in the bag and offers helpers that read back what a box
// or a label shows. The rows of the test share this one stack, so none of them may really destroy,
// sell or use it.
class ServerItemName : public itemui::ItemWindowTest {
protected:
    void SetUp() override
    {
        ItemWindowTest::SetUp();
        connectPeer();
        // Quality 3: the side bag asks before selling from quality 2 on; stacks of 20, so
        // the shop asks how many.
        itemtest::serverItem(kItem, name, 3, 4, 20);
        // Checked before the bag is filled, so that a missing definition fails here and not later
        // as a wrong name. A fatal failure in SetUp also keeps the test body from running.
        ASSERT_NE(nullptr, ItemCfg::instance()->findItemDataByID(kItem, ""));
        bagInit({itemtest::itemInfo(kHeld, kItem, 0, 0, 3)});
        ASSERT_NE(nullptr, item());
    }
    void TearDown() override
    {
        ItemUseUI::instance()->Close();
        CItemGetUI::instance()->unInit();
        // Boxes are answered with No until none is left, so each answer has to take its box off
        // the list or the loop would not end.
        while (!MessageBoxUI::getBoxes().empty())
            MessageBoxUI::OnBtnNo(MessageBoxUI::getBoxes().back()->getWindow()->findUI("NO"), nullptr);
        ItemWindowTest::TearDown();
    }

    static const ClientItem* item() { return ItemMgr::instance()->findClientItemByDBID(kHeld); }
    static ItemPage* bag() { return ItemBag::instance()->getBagPage(); }
    static std::string boxText()
    {
        // The last box is the one read. Without a box the placeholder makes the comparison fail
        // with a readable text, where back() on an empty list would be undefined.
        const auto& boxes = MessageBoxUI::getBoxes();
        return boxes.empty() ? "<no box>" : uitest::shownText(boxes.back()->getTextLabel());
    }
    // Store 5 sells the item at 10.
    void shopGoods()
    {
        // The list has a single row, which is why the shop cases can address the item as cell 0.
        // Each of them calls this itself and does not rely on the other.
        pk::GetNpcStoreItemListAck goods;
        goods.storeId = 5;
        pk::NpcStoreItemData row{};
        row.itemDataId = kItem;
        row.price = 10;
        goods.items = {row};
        deliver(pk::MSG_GetNpcStoreItemListAck, goods, pk::SizeOfGetNpcStoreItemListAck,
                pk::WriteGetNpcStoreItemListAck);
    }
    // What a label shows of a text made here.
    static std::string labelled(const std::string& text)
    {
        UIText* label = UIText::initUITextWithString(text, 20.f);
        return label ? uitest::shownText(label) : "<no label>";
    }

    // One string with a colour tag, a marker and a link to kLinked. A label that read it as markup
    // would lose the tags from its text, and the link could make it ask for kLinked.
    const std::string name = "Eve<C=255,0,0>R</C>" + uitest::markupMarker(1) + "<X=" + std::to_string(kLinked) + ">";
};

TEST_F(ServerItemName, ShowsAsItsCharactersAndAsksForNothing)
{
    struct Case {
        const char* where;
        // A function and not a ready string, so that the screen is opened inside the loop below,
        // while the MarkerWatch of that row is in place.
        std::function<std::string()> shown;
        std::string expected;  // what the text shows around the name, "%" standing for it
    };
    // The cell opening offer's 30 gold fits the three cells that its two items do not cover, at 10
    // each: (5 - 2) * 10.
    const Case cases[] = {
        {"the bag's name line",
         [&] {
             bag()->onSelectedChange(bag()->getCell(0));
             return uitest::shownText(bag()->getWindow()->findUI("ItemName"));
         },
         "%"},
        {"the bag's destroy question",
         [&] {
             bag()->onSelectedChange(bag()->getCell(0));
             // This only opens the question. The loop answers it with No, so the stack is still
             // there for the later rows.
             OnBtnPlayerBagDestroyItem(bag()->getWindow()->findUI("DestroyItem"), nullptr);
             return boxText();
         },
         "Destroy this item?%"},
        {"the side bag's sell question",
         [&] {
             SmallBag* side = SmallBag::instance();
             side->showSamllBag_State(1);
             side->SmallonSelectedChange(side->getCell(0));
             side->sellSelected();
             return boxText();
         },
         "Sell this item?%"},
        {"the side bag's short line", [&] { return labelled(itemShortInfo(*item()->getItemData())); }, "%    Lv4    "},
        {"the quantity dialog",
         [&] {
             // No callback is needed, since the dialog is read but not confirmed.
             ItemUseUI::instance()->show(item(), 3, nullptr, nullptr, "", "");
             return uitest::shownText(ItemUseUI::window()->findUI("ItemName"));
         },
         "%"},
        {"the tooltip",
         [&] {
             ItemTipsUI::instance()->setSelectedCell(bag()->getCell(0), true);
             return uitest::shownText(ItemTipsUI::instance()->getWindow()->findUI("ItemName"));
         },
         "%"},
        {"the gain popup",
         [&] {
             // The popup's last line is the one just added, and its count of 2 is the x2 expected
             // after the name.
             CItemGetUI::instance()->addItem(kItem, 2);
             return uitest::shownText(CItemGetUI::instance()->getLines().back().element->findUI("null2"));
         },
         "[%]x2"},
        {"the cell opening offer", [&] { return labelled(cellOpeningText(5, 2, nullptr, name, 10)); },
         "Open 5 cells with 2 % and 30 gold?"},
        {"the acupoint pages' item name", [&] { return labelled(acupoint::colouredName(item())); }, "%"},
        {"a quest aim",
         [&] {
             // A use-item aim of two pieces with no progress set, hence the (0/2) after the name.
             CTask task;
             CTaskAim aim;
             aim.kind = AIM_USE_ITEM;
             aim.targetId = kItem;
             aim.requiredCount = 2;
             task.aims = {aim};
             return labelled(taskAimsText(task, false));
         },
         "%  (0/2)"},
        {"the shop's row",
         [&] {
             shopGoods();
             NpcStoreItemCell* row = NpcStore::instance()->getStoreCell(0);
             return row ? uitest::shownText(row->m_root->findUI("item_name")) : "<no row>";
         },
         " %"},
        {"the shop's quantity dialog",
         [&] {
             shopGoods();
             // The buy dialog works on the selected row, so the selection has to come first. It is
             // the shop's own dialog, not the ItemUseUI one tested above.
             NpcStore::instance()->selectCell(0);
             OnBtnShowM_buyNumberUI(nullptr, nullptr);
             return uitest::shownText(NpcStore::instance()->getNumberDialog()->findUI("ItemName"));
         },
         " %"},
        {"a recipe caption",
         [&] {
             ST_COMPOUND_BASE_INFO recipe;
             recipe.id = kItem;
             return labelled(CompoundUI::recipeCaption(recipe));
         },
         "%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Made anew for each row and before the screen is opened, so that a parse it records
        // belongs to this row.
        uitest::MarkerWatch watch;
        std::string expected = c.expected;
        // Puts the real name in place of the first '%': "[%]x2" becomes the name in brackets
        // followed by x2. A row without a '%' would make replace throw, as find then returns npos.
        expected.replace(expected.find('%'), 1, name);
        const std::string shown = c.shown();
        // A search and not an equality, because a screen may show more around the expected text.
        EXPECT_NE(std::string::npos, shown.find(expected)) << shown;
        for (const uitest::MarkerWatch::Parse& p : watch.parses())
            ADD_FAILURE() << "the name read as markup by " << p.request;
        // boxText reads the last box, so a question left open could be taken for that of a later
        // row.
        while (!MessageBoxUI::getBoxes().empty())
            MessageBoxUI::OnBtnNo(MessageBoxUI::getBoxes().back()->getWindow()->findUI("NO"), nullptr);
    }
    // Checked once after all rows, so it covers the requests of every screen. Asking for other
    // items is allowed; only the linked one counts as a failure.
    for (const itemtest::SentFrame& f : sent(pk::MSG_U2GS_GetItemCfgInfo))
        EXPECT_NE(kLinked, f.as(pk::ReadU2GS_GetItemCfgInfo).itemDataId) << "asked the server for the linked item";
}

}  // namespace
