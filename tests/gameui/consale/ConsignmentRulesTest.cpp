// The consignment sale's rules and its category set-up file: fees, page counts, the time
// left of a listing, default sub-categories, the file's localized name and its reader on
// good and bad documents, the bytes of a search request, and an item name from the server
// in the player's own listings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/MarkupMarker.h"
#include "UI/ShownText.h"
#include "UI/UITree.h"
#include "gameui/ShopTestSupport.h"
#include "gameui/consale/CConSalesBank.h"
#include "gameui/consale/ConSalesBankSetup.h"
#include "gameui/consale/ConSalesRules.h"
#include "protocol/pk_player_items.h"
#include "protocol/pk_player_shops.h"

TEST(ConsignmentRules, FeesPagesTimeLeftAndDefaultSubCategories)
{
    const struct {
        int32_t price;
        int8_t currency;
        int32_t duration, fee;
    } fees[] = {
        {150, 0, 1, 3},
        {100, 0, 0, 1},
        {1, 0, 0, 1},
        {1, 0, 2, 1},
        {3333, 0, 1, 50},
        {1, 1, 2, 200},
        {9999, 1, 0, 999900},
        {0, 0, 1, 0},
        {-5, 0, 1, 0},
        {100, 0, 3, -1},
        // The gold price times 10,000 passes the int32 range: no overflow.
        {INT32_MAX, 1, 2, INT32_MAX},
    };
    for (const auto& c : fees)
        EXPECT_EQ(consale::fee(c.price, c.currency, c.duration), c.fee)
            << c.price << " currency " << int(c.currency) << " duration " << c.duration;

    const struct {
        int32_t listings;
        int pages;
    } pages[] = {{24, 2}, {25, 3}, {0, 0}, {1, 1}, {12, 1}, {13, 2}, {-3, 0}};
    for (const auto& c : pages)
        EXPECT_EQ(consale::pageCount(c.listings), c.pages) << c.listings;

    const int64_t now = 1700000000;
    const struct {
        int32_t start, duration;
        int64_t left;
        const char* text;
    } times[] = {
        {int32_t(now), 0, 43200, "12h"},
        {int32_t(now - 86400 + 3600), 1, 3600, "60m"},
        {int32_t(now - 86400 + 3601), 1, 3601, "1h"},
        {int32_t(now), 2, 172800, "48h"},
        {int32_t(now), 3, 0, "0m"},
        {int32_t(now - 100), -1, 0, "0m"},
    };
    for (const auto& c : times) {
        const int64_t left = consale::remainingSeconds(c.start, c.duration, now);
        EXPECT_EQ(left, c.left) << c.start << " " << c.duration;
        EXPECT_EQ(consale::remainingText(left, "h", "m"), c.text) << left;
    }

    const struct {
        int32_t type, sub;
    } subs[] = {{2, 3}, {9, 3}, {4, 5}, {5, 5}, {11, 2}, {12, 4}, {14, 7}, {1, 0}, {13, 0}, {19, 0}};
    for (const auto& c : subs)
        EXPECT_EQ(consale::defaultSubType(c.type), c.sub) << c.type;
}

TEST(ConsignmentSetup, NamesTheLanguagesFileAndReadsTheCategories)
{
    EXPECT_EQ(ConSalesBankSetup::localizedName("Data/Config/ConSalesBankSetup.xml", "kor"),
              "Data/Config/ConSalesBankSetup_kor.xml");
    EXPECT_EQ(ConSalesBankSetup::localizedName("Data/Config/ConSalesBankSetup.xml", ""),
              "Data/Config/ConSalesBankSetup.xml");
    EXPECT_EQ(ConSalesBankSetup::localizedName("Data/Config.d/Setup", "tw"), "Data/Config_tw.d/Setup");

    // Three categories, the first with two sub-categories; a duplicated element name
    // keeps the later one.
    const std::string good = "<ConSalesBank><TypeSetup><TypeNum>3</TypeNum>"
                             "<Type_0><TypeId>1</TypeId><TypeName>Potions</TypeName><DetTypeNum>2</DetTypeNum>"
                             "<DetType_0_Name>Life</DetType_0_Name><DetType_0_Id>1</DetType_0_Id>"
                             "<DetType_1_Name>Mana</DetType_1_Name><DetType_1_Id>2</DetType_1_Id></Type_0>"
                             "<Type_1><TypeId>13</TypeId><TypeName>VIP cards</TypeName></Type_1>"
                             "<Type_2><TypeId>3</TypeId><TypeName>Old</TypeName></Type_2>"
                             "<Type_2><TypeId>4</TypeId><TypeName>Gems</TypeName><DetTypeNum>0</DetTypeNum></Type_2>"
                             "</TypeSetup></ConSalesBank>";
    ConSalesBankSetup setup;
    ASSERT_TRUE(setup.parse(good.data(), good.size()));
    ASSERT_EQ(setup.types().size(), 3u);
    EXPECT_EQ(setup.types()[0].id, 1);
    EXPECT_EQ(setup.types()[0].name, "Potions");
    ASSERT_EQ(setup.types()[0].subTypes.size(), 2u);
    EXPECT_EQ(setup.types()[0].subTypes[1].name, "Mana");
    EXPECT_EQ(setup.types()[0].subTypes[1].id, 2);
    EXPECT_EQ(setup.types()[1].id, 13);
    EXPECT_TRUE(setup.types()[1].subTypes.empty()) << "no DetTypeNum reads as 0";
    EXPECT_EQ(setup.types()[2].id, 4);
    EXPECT_EQ(setup.types()[2].name, "Gems");

    // Bad documents: not XML, no TypeSetup, counts that name missing or no elements.
    const struct {
        const char* doc;
        bool parses;
        size_t types;
    } bad[] = {
        {"", false, 0},
        {"<ConSalesBank><TypeSetup>", false, 0},
        {"not xml at all", false, 0},
        {"<ConSalesBank><Other/></ConSalesBank>", false, 0},
        {"<R><TypeSetup/></R>", true, 0},
        {"<R><TypeSetup><TypeNum>0</TypeNum><Type_0><TypeId>1</TypeId></Type_0></TypeSetup></R>", true, 0},
        {"<R><TypeSetup><TypeNum>-4</TypeNum></TypeSetup></R>", true, 0},
        {"<R><TypeSetup><TypeNum>2000000000</TypeNum><Type_0><TypeId>1</TypeId></Type_0></TypeSetup></R>", true, 1},
        {"<R><TypeSetup><TypeNum>x</TypeNum><Type_0/></TypeSetup></R>", true, 0},
        {"<R><TypeSetup><TypeNum>1</TypeNum><Type_0><DetTypeNum>99999</DetTypeNum></Type_0></TypeSetup></R>", true, 1},
    };
    for (const auto& c : bad) {
        ConSalesBankSetup s;
        EXPECT_EQ(s.parse(c.doc, std::string(c.doc).size()), c.parses) << c.doc;
        EXPECT_EQ(s.types().size(), c.types) << c.doc;
        for (const ConSalesType& t : s.types())
            EXPECT_LE(t.subTypes.size(), 1u) << "no more sub-categories than the element has children";
    }

    EXPECT_EQ(ConSalesBankSetup::number(" 42"), 42);
    EXPECT_EQ(ConSalesBankSetup::number(""), 0);
    EXPECT_EQ(ConSalesBankSetup::number("99999999999"), INT32_MAX);
    EXPECT_EQ(ConSalesBankSetup::number("-99999999999"), INT32_MIN);
}

using ConsignmentSearch = shoptest::ShopScreenTest;

TEST_F(ConsignmentSearch, TheRequestsBytesInWireOrder)
{
    CConSalesBank* sale = CConSalesBank::instance();
    // "potion" names the red and the blue potion of the sample items.
    const pk::ConSales_FindItems request = sale->buildFindRequest("potion");
    std::string bytes(pk::SizeOfConSales_FindItems(request), '\0');
    char* out = bytes.data();
    pk::WriteConSales_FindItems(out, request);
    const std::vector<unsigned char> expected = {
        0,    0, 0, 0,  // unused
        0,              // not the default search: a name is typed
        19,   0,        // every category, no sub-category
        0,    0, 0, 0,  // unused
        0,    0, 0, 0,  // unused
        6,    0, 0, 0,  // any quality
        0,    0, 0, 0,  // unused
        1,    0, 0, 0,  // by name
        2,    0,        // two ids
        0xE9, 3, 0, 0,  // 1001
        0xEA, 3, 0, 0,  // 1002
        2,    2,        // unsorted
    };
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.end()), expected);

    // No text: the default search with an empty id list.
    const pk::ConSales_FindItems plain = sale->buildFindRequest("");
    EXPECT_EQ(plain.noFilter, 1);
    EXPECT_EQ(plain.byName, 0);
    EXPECT_TRUE(plain.itemDataIds.empty());
}

// The player's own listings of an item the tables lack: the sale asks the server for the
// item, and the name that comes back (1261) shows as the characters it holds, in the
// listing's row and in the question before taking the listing down; no label reads it as
// markup.
TEST_F(ConsignmentSearch, AnItemNameFromTheServerShowsAsItsCharactersInTheOwnListings)
{
    constexpr int kItem = 987654;
    CConSalesBank* sale = CConSalesBank::instance();
    sale->init("Data/Config/ConSalesBankSetup.xml");
    ASSERT_NE(nullptr, sale->getHistoryTree());
    sale->Open();
    sale->openSelfSellUI();
    settle();
    pk::ConSales_GetSelfSell_Result own;
    pk::ConSalesItem listing{};
    listing.listingId = 71;
    listing.itemDataId = kItem;
    listing.count = 3;
    listing.quality = 2;
    listing.price = 40;
    own.items = {listing};
    deliver(pk::MSG_ConSales_GetSelfSell_Result, own, pk::SizeOfConSales_GetSelfSell_Result,
            pk::WriteConSales_GetSelfSell_Result);
    const pk::U2GS_GetItemCfgInfo asked = lastSent(pk::MSG_U2GS_GetItemCfgInfo, pk::ReadU2GS_GetItemCfgInfo);
    ASSERT_EQ(kItem, asked.itemDataId);

    const std::string name = uitest::markupMarker(1) + "<C=255,0,0>Red@12";
    uitest::MarkerWatch watch;
    pk::GS2U_GetItemInfo info;
    pk::ItemCfgInfo item{};
    item.itemDataId = kItem;
    item.name = name;
    item.quality = 2;
    info.items = {item};
    info.itemDataId = kItem;
    info.tag = asked.tag;
    deliver(pk::MSG_GS2U_GetItemInfo, info, pk::SizeOfGS2U_GetItemInfo, pk::WriteGS2U_GetItemInfo);
    settle();
    ASSERT_EQ(1u, sale->getHistoryTree()->getAllItemList().size());
    UITreeItem* row = sale->getHistoryTree()->getAllItemList().front();
    EXPECT_EQ(name, uitest::shownText(row->findUI("ItemName")));
    sale->getHistoryTree()->setSelect(row);
    sale->askTakeDownSelected();
    settle();
    ASSERT_FALSE(MessageBoxUI::getBoxes().empty());
    const std::string question = uitest::shownText(MessageBoxUI::getBoxes().back()->getTextLabel());
    EXPECT_NE(std::string::npos, question.find(name + "x3")) << question;
    for (const uitest::MarkerWatch::Parse& p : watch.parses())
        ADD_FAILURE() << "marker " << p.marker << " parsed by " << p.request;
    answerBox(false);
}
