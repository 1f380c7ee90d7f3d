// Texts the game writes into the sample layouts' elements at run time, built
// by the game's own functions from every row of the sample tables: each fits
// the lines its element's height holds and breaks inside no word (a text at the
// top of a scroll view also stays inside the view's clip).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/SampleLayoutFitSupport.h"
#include "UI/UIScrollView.h"
#include "UI/UIText.h"
#include "common/tables/CText.h"
#include "common/tables/TTable.h"
#include "game/item/ItemCfg.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/bag/SmallBag.h"
#include "gameui/welfare/MFPrizeDrawCenter.h"

namespace {

class SampleRunTimeTexts : public samplefit::SampleResourcesFixture {
protected:
    void SetUp() override
    {
        SampleResourcesFixture::SetUp();
        if (HasFatalFailure())
            return;
        CText::Instance()->Uninit();
        ASSERT_TRUE(CText::Instance()->Init()) << "the sample text table";
        ASSERT_TRUE(items.init("item")) << "the sample item table";
        ASSERT_FALSE(items.getItemCfgMap().empty());
    }
    void TearDown() override
    {
        CText::Instance()->Uninit();
        SampleResourcesFixture::TearDown();
    }
    // The element's record with the text, checked to fit; a label the code makes
    // narrower than its element, or one that takes the height of its lines, is
    // checked in that box.
    static void expectFitsIn(const char* layout, const char* element, const std::string& text, int narrower = 0,
                             int height = 0)
    {
        UIData record;
        ASSERT_TRUE(samplefit::recordOf(layout, element, record));
        record.m_strText = text;
        record.m_width -= narrower;
        if (height > 0)
            record.m_height = height;
        samplefit::expectFits(record, std::string(layout) + " " + element + " \"" + text + "\"");
    }
    ItemCfg items;
};

// The side bag's line of the chosen item (the shop's and the trade's bag), and
// the mail's item line in the same form.
TEST_F(SampleRunTimeTexts, EveryItemsShortLineFitsTheSideBag)
{
    for (const auto& [id, data] : items.getItemCfgMap()) {
        SCOPED_TRACE(id);
        expectFitsIn("TradeMainBag.ui", "ItemInfo1", itemShortInfo(data));
    }
}

// The item tooltip: the name, the bind state, the level, the description of
// the type and use and the price, for every item.
TEST_F(SampleRunTimeTexts, EveryItemsTooltipFitsItsLines)
{
    for (const auto& [id, data] : items.getItemCfgMap()) {
        SCOPED_TRACE(id);
        expectFitsIn("Tips1.ui", "ItemName", data.name);
        expectFitsIn("Tips1.ui", "UseLevel", CText::Instance()->GetText(13) + std::to_string(data.level));
        expectFitsIn("Tips1.ui", "ItemDesc", itemTipsDescription(data, 1, 0, 0, 0, 0));
        expectFitsIn("Tips1.ui", "SellMoney", std::to_string(data.price));
    }
    for (int bound : {574, 575})
        expectFitsIn("Tips1.ui", "ItemLock", "[" + CText::Instance()->GetText(bound) + "]");
}

// The daily window's description of the chosen activity (a label 8 narrower
// than its view, as high as its lines).
TEST_F(SampleRunTimeTexts, EveryActivitysDescriptionFitsTheDailyWindow)
{
    const std::vector<std::string> descriptions = samplefit::columnTexts("daily", "daily", "briefDesc");
    ASSERT_FALSE(descriptions.empty());
    for (const std::string& description : descriptions)
        expectFitsIn("Daily_Base.ui", "Info", description, 8);
}

// A line of the prize draw's history at its longest: the widest item of the
// sample set, a two-digit count, the own line (text 1606 for the name); in two
// lines of the list, which is 10 wider than its label.
TEST_F(SampleRunTimeTexts, ThePrizeDrawsLinesFitTheHistory)
{
    const ItemData* widest = nullptr;
    float widestWidth = 0.f;
    for (const auto& [id, data] : items.getItemCfgMap()) {
        const float w = calculateBmTextWidth(data.name, UI::m_strTextFontName[0]);
        if (w > widestWidth) {
            widestWidth = w;
            widest = &data;
        }
    }
    ASSERT_NE(nullptr, widest);
    MFPrizeHistory line;
    line.m_itemId = widest->id;
    line.m_amount = 99;
    line.m_time = 1798761599;  // a time of day with two-digit hours
    line.GenerateMsg();
    // The item link shows the item's name in brackets.
    const std::string link = "<X=" + std::to_string(widest->id) + ">";
    std::string shown = line.m_msg;
    ASSERT_NE(std::string::npos, shown.find(link)) << shown;
    shown.replace(shown.find(link), link.size(), "[" + widest->name + "]");
    expectFitsIn("Clifford.ui", "List", shown, 10, 48);
}

// A VIP grade's description at the top of its page's scroll view, where the
// page sets it: every line also fits inside the view's clip, which is smaller
// than the view by its inset.
TEST_F(SampleRunTimeTexts, EveryVIPDescriptionStaysInsideItsViewsClip)
{
    UIData view;
    ASSERT_TRUE(samplefit::recordOf("VIPLIST.ui", "VIPAbout", view));
    const float clipTop = float(view.m_height - UIScrollView::kClipInset);
    const std::vector<std::string> descriptions = samplefit::columnTexts("vipwrite", "viplevel", "write");
    ASSERT_FALSE(descriptions.empty());
    for (const std::string& description : descriptions) {
        SCOPED_TRACE(description);
        UIText* text = UIText::initUITextWithString(description, 0, eng::Size(float(view.m_width), 0), 18, true);
        ASSERT_NE(nullptr, text);
        const float y = float(view.m_height - text->getHeight());
        for (eng::Node* child : text->getChildren()) {
            if (auto* line = dynamic_cast<eng::LabelBMFont*>(child)) {
                EXPECT_LE(y + line->getPositionY() + line->getContentSize().height, clipTop)
                    << "\"" << line->getString() << "\" reaches into the clip";
            }
        }
    }
}

}  // namespace
