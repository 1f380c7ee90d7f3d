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
#include "common/tables/DataFile.h"
#include "common/tables/TTable.h"
#include "common/util/CheckedFormat.h"
#include "game/item/ItemCfg.h"
#include "game/task/CTask.h"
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

// The widest name of a sample table's column; a failure when it has none.
std::string widestName(const char* group, const char* table)
{
    const std::string name = samplefit::widest(samplefit::columnTexts(group, table, "name"));
    EXPECT_FALSE(name.empty()) << "the sample table " << table;
    return name;
}

// The names of the sample quests the quest log lists: main quests (category 0),
// side quests (1) and the repeatable ones of the side section (4).
std::vector<std::string> listedQuestNames()
{
    std::vector<char> bytes;
    EXPECT_TRUE(datafile::ReadAll("Data/task.bin", bytes)) << "the sample quest file";
    taskfile::Reader reader(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    std::vector<std::string> names;
    while (!reader.atEnd()) {
        CTask task;
        std::string error;
        if (!reader.next(task, error)) {
            ADD_FAILURE() << "the sample quest file: " << error;
            break;
        }
        if (task.category == 0 || task.category == 1 || task.category == 4)
            names.push_back(task.name);
    }
    return names;
}

// The quest log's captions, its rows and its condition lines, built as the log
// builds them from the sample text table at their longest: the widest names of
// the sample tables, counts of three digits. A text the table lacks (read as a
// blank) or a format text whose conversions do not take the line's values fails.
TEST_F(SampleRunTimeTexts, TheQuestLogsTextsAreThereAndFitAtTheirLongest)
{
    const auto textOf = [](int id) {
        const std::string text = CText::Instance()->GetText(id);
        EXPECT_NE(text.find_first_not_of(" \t\n"), std::string::npos) << "the sample text table has no text " << id;
        return text;
    };
    const auto formatted = [](const std::string& format, std::initializer_list<checkedformat::Arg> args) {
        std::string out;
        EXPECT_TRUE(checkedformat::format(out, format.c_str(), args)) << "\"" << format << "\" takes other values";
        return out;
    };
    const std::string npc = widestName("npc", "npc");
    const std::string monster = widestName("monster", "monster");
    const std::string object = widestName("object", "object");
    const std::string item = widestName("item", "item");
    const std::string map = widestName("mapsetting", "mapsetting");
    const int count = 999;
    struct Case {
        const char *layout, *element;
        std::string text;
    };
    const std::vector<Case> cases = {
        // The panel's captions and the actions.
        {"MissionUI.ui", "taskDescLabel", textOf(31)},
        {"MissionUI.ui", "completeLabel", textOf(32)},
        {"MissionUI.ui", "taskBonusLabel", textOf(3)},
        {"MissionUI.ui", "taskOpGiveUp", textOf(33)},
        {"MissionUI.ui", "taskOpFindPath", textOf(34)},
        {"MissionUI.ui", "taskOpDeliver", textOf(35)},
        // One line of each kind of aim.
        {"MissionUI.ui", "completeDesc", textOf(59) + npc + textOf(60)},
        {"MissionUI.ui", "completeDesc", formatted("%s%s  (%d/%d)", {"", monster, count, count})},
        {"MissionUI.ui", "completeDesc", formatted("%s%s (%d/%d)", {"", object, count, count})},
        {"MissionUI.ui", "completeDesc", formatted(textOf(397) + "  (%d/%d)", {monster, item, count, count, count})},
        {"MissionUI.ui", "completeDesc", formatted(textOf(37) + "<C=255,0,0>%s</C>  (%d/%d)", {item, count, count})},
        {"MissionUI.ui", "completeDesc", formatted(textOf(739) + ": <C=255,0,0>%s</C>  (%d/%d)", {item, count, count})},
        // A map to reach under its heading; a random daily quest's count after its kill line.
        {"MissionUI.ui", "completeDesc", textOf(1524) + "\n<C=0,255,0>" + map + "</C>"},
        {"MissionUI.ui", "completeDesc",
         formatted("%s%s  (%d/%d)", {"", monster, count, count}) + formatted("\n\n%s(%d/10)", {textOf(740), 10})},
        // The floating tip of a special quest the available tab cannot take the hero to.
        {"MessageTipsUI.ui", "Massagetips1", textOf(1990)},
    };
    for (const Case& c : cases)
        expectFitsIn(c.layout, c.element, c.text);

    // The section headers, in the text type the log gives them.
    UIData header;
    ASSERT_TRUE(samplefit::recordOf("MissionListBtn.ui", "BtnTaskTypeBase", header));
    header.m_textType = TEXT_TYPE_PROPERTY;
    for (int id : {895, 896, 897}) {
        header.m_strText = textOf(id);
        samplefit::expectFits(header, "MissionListBtn.ui BtnTaskTypeBase \"" + header.m_strText + "\"");
    }
    // A row of the list: a button 8 narrower than the list and 64 high, the
    // quest's name with its state on the accepted tab.
    UIData row;
    ASSERT_TRUE(samplefit::recordOf("MissionUI.ui", "taskListPanel", row));
    row.m_type = UI_TYPE_BUTTON;
    row.m_width -= 8;
    row.m_height = 64;
    const std::string quest = samplefit::widest(listedQuestNames());
    ASSERT_FALSE(quest.empty()) << "the sample quests the log lists";
    row.m_strText = formatted("%s[%s]", {quest, samplefit::widest({textOf(48), textOf(49)})});
    samplefit::expectFits(row, "a quest log row \"" + row.m_strText + "\"");
}

}  // namespace
