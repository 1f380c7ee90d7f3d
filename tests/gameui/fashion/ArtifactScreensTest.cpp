// The artifact screens, the wardrobe and the follower over the sample resource
// set of `make run`: the artifact state as the pages read it, the card slots
// and list, the upgrade bar and merges, the recast's blessing bar and results,
// the wardrobe's grid, and the follower's motion and facing.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "MagicSystem/CMagicCardConfig.h"
#include "MagicSystem/CMagicCardEquipUI.h"
#include "MagicSystem/CMagicCardRecastUI.h"
#include "MagicSystem/CMagicCardUpgradeUI.h"
#include "MagicSystem/CMagicFashionConfig.h"
#include "MagicSystem/CMagicSystemUI.h"
#include "MagicSystem/CMagicTipsUI.h"
#include "MagicSystem/CMagicWeaponConfig.h"
#include "MagicSystem/CMagicWeaponFollow.h"
#include "MagicSystem/MagicUIParts.h"
#include "UI/CWaitingUI.h"
#include "UI/MarkupMarker.h"
#include "UI/ShownText.h"
#include "UI/UIText.h"
#include "app/Variant.h"
#include "common/sprite/ASprite.h"
#include "common/tables/CText.h"
#include "common/tables/DataFile.h"
#include "game/item/ItemCfg.h"
#include "game/sfx/ISFX.h"
#include "game/sprite/Animation.h"
#include "gameui/HudTestSupport.h"
#include "gameui/ItemTestSupport.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/fashion/CFashionUI.h"
#include "gameui/fashion/FashionCfg.h"
#include "gameui/main/CGameMainUI.h"
#include "gameui/main/CIconRemindPage.h"
#include "protocol/pk_player_artifacts.h"
#include "support/ElementEvents.h"

namespace {

// One row for detail(): `placed` is nonzero for an equipped card, and `progress` is the number as
// the server sends it, which is one above the number the window keeps for positive values.
struct HeldCard {
    int id, placed, progress;
};

// Runs each test with the three artifact tables loaded, no artifact state and a fresh level 40
// hero. Tests feed server messages in through detail(), bag() and deliver(), act through
// openFromMenu() and press(), and read the result from the windows.
class ArtifactScreens : public hudtest::HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        CMagicWeaponConfig::instance()->init();
        CMagicCardConfig::instance()->init();
        CMagicFashionConfig::instance()->init();
        // Tests here share the window singleton. Clearing it makes the first detail() of a test
        // count as the first one received, which the level reminder and the zero-filled state
        // depend on.
        CMagicSystemUI::instance()->unInit();
        // These values outlive a test too. The recast page draws its blessing bar from 31 and
        // takes the stored blessing from 34, so a leftover would shift both.
        for (int v : {31, 32, 33, 34, 48})
            Variant::instance().setPlayerVariant(v, 0);
        hero = enterWorld(40);
        ASSERT_NE(nullptr, hero);
    }
    void TearDown() override
    {
        // The two windows are closed before the base fixture takes down what it set up in its own
        // SetUp, the reverse of the order in which they came up.
        CMagicSystemUI::instance()->unInit();
        CFashionUI::instance()->unInit();
        HudTest::TearDown();
    }

    // Calls the message handler directly, so it needs no connection. The casts narrow to the
    // message's fields: level and placed must fit 8 signed bits, progress 16. Each call replaces
    // the whole card list, so a test passes every card it still wants held.
    void detail(int level, const std::vector<HeldCard>& cards, int exp = 0)
    {
        pk::GS2U_TrumpDetail msg{};
        msg.level = static_cast<int8_t>(level);
        msg.exp = exp;
        for (const HeldCard& c : cards)
            msg.cards.push_back({c.id, static_cast<int8_t>(c.placed), static_cast<int16_t>(c.progress)});
        pk::OnGS2U_TrumpDetail(&msg);
    }
    // Whether the element's sub-image of the tag shows the picture of that bare name.
    static bool shows(UI* ui, int tag, const char* picture)
    {
        // Regions are compared by address: the sub-image must use the very region the image centre
        // holds for that name. A picture that is not loaded fails the test here instead of passing
        // as "not shown".
        auto* sub = ui ? dynamic_cast<UI*>(ui->getChildByTag(tag)) : nullptr;
        RenderBatchData* region = ImageCenter::instance().GetRenderBatch(picture);
        EXPECT_NE(nullptr, region) << picture << " is not loaded";
        return sub && sub->isVisible() && region && sub->getImage().m_pNormal == region;
    }
    // Pages count from 0, so 1 is the card page and 2 the recast page, while the slots below count
    // from 1.
    static UI* page(int n) { return CMagicSystemUI::instance()->getPageRoot(n); }
    static UI* slot(int n) { return page(1)->findUI("FrameBase" + std::to_string(n)); }
    static int cells(UI* list, int tag)
    {
        // Only direct children that carry a sub-element of the tag count, which is how tests tell
        // card cells, covered cells and gold cells apart in one list.
        int n = 0;
        for (eng::Node* child : list->getChildren())
            if (auto* cell = dynamic_cast<UI*>(child); cell && cell->getChildByTag(tag))
                ++n;
        return n;
    }
    // The card rows of a group of the readers' fixture set.
    static void loadCards(const char* cards, const char* recast)
    {
        // The tables are read from the fixture root, then the search paths are set with the run
        // resources first, so windows opened afterwards still find their layouts and pictures.
        // Call it before detail() and before opening a page, since both look cards up.
        datafile::SetRoot(std::string(QV_FIXTURE_DIR) + "/artifact_tables");
        CMagicCardConfig::instance()->init(cards, recast);
        eng::FileUtils::getInstance()->setSearchPaths(
            {std::string(QV_RUN_RESOURCES) + "/", std::string(QV_FIXTURE_DIR) + "/quests_gameui/"});
    }
    // A missing bar or clip gives -1, so a test that expects an empty bar of width 0 cannot pass
    // because the bar is not there.
    static float clipWidth(UI* bar) { return bar && bar->getClip() ? bar->getClip()->size.width : -1.f; }

    // The artifact window from the main menu, opened from the hero's portrait, then the
    // page's button.
    void openFromMenu(int page)
    {
        tap(centreOf(part("PlayerHead.ui", "HeroIcon")));
        // A tap goes to the element's centre at that moment, so the menu must have stopped moving
        // before the next centre is taken.
        ASSERT_TRUE(frameUntil([&] { return hud()->getMainMenuIsShow() && atRest(window("MenuUI1.ui")); }));
        UI* menuList = part("MenuUI1.ui", "FrameType21");
        ASSERT_NE(nullptr, menuList);
        tap(centreOf(dynamic_cast<UI*>(menuList->getChildByTag(kArtifactEntry))));
        ASSERT_TRUE(frameUntil([] { return atRest(CMagicSystemUI::instance()->getRoot()); }));
        // Button names count from 1 and pages from 0: page 1 is opened by PageButton2. These
        // buttons react to the touch going down, not to a click.
        press(CMagicSystemUI::instance()->getRoot()->findUI("PageButton" + std::to_string(page + 1)), TE_TOUCH_DOWN);
        ASSERT_EQ(page, CMagicSystemUI::instance()->getCurrentPage());
    }
    static void press(UI* element, TEventType kind = TE_CLICK)
    {
        // A failed ASSERT leaves only this helper, not the test that called it. The test is marked
        // as failed but its next lines still run.
        ASSERT_NE(nullptr, element);
        ASSERT_TRUE(testsupport::runEvent(element, kind)) << element->getName();
    }
    // The bag of 40 open cells as the server's list fills it.
    void bag(const std::vector<pk::ItemInfo>& items)
    {
        // The cells are opened first and the bag is set up for the hero next, so the item list
        // arrives at a bag that is ready for 40 cells.
        hero->setmaxEnabledBagCells(40);
        ItemBag::instance()->onHeroCreated();
        pk::PlayerBagInit msg;
        msg.items = items;
        itemtest::deliverPlayer(pk::MSG_PlayerBagInit, msg, pk::SizeOfPlayerBagInit, pk::WritePlayerBagInit);
    }
    template <class T>
    static void deliver(int id, const T& msg, std::size_t (*size)(const T&), void (*write)(char*&, const T&))
    {
        // Goes in by message id with the message's own size and write functions, unlike detail(),
        // which calls its handler itself.
        itemtest::deliverPlayer(id, msg, size, write);
    }
    // The newest floating tip's text, shown or waiting.
    static std::string lastTip()
    {
        // Waiting tips are newer than those on screen, so the last waiting one wins and the shown
        // ones count only when none waits.
        const MessageTips* tips = MessageTips::instance();
        if (!tips->getPendingTips().empty())
            return tips->getPendingTips().back().text;
        const auto& shownTips = tips->getShownTips();
        std::string t = shownTips.empty() || !shownTips.back().label ? "" : shownTips.back().label->getText();
        // Takes off one colour tag around the text. For "<C=255,0,0>Hi</C>" the '>' is at 10 and
        // the size is 17, so 17 - 10 - 5 = 2 characters are kept from position 11: "Hi". The 5
        // covers the '>' and the four characters of "</C>"; the size check keeps the unsigned
        // subtraction from wrapping.
        const size_t open = t.find('>');
        if (t.rfind("<C=", 0) == 0 && open != std::string::npos && t.size() >= open + 5)
            t = t.substr(open + 1, t.size() - open - 5);
        return t;
    }
    // Tests use this in pairs: a request brings the waiting window up, and the server's answer,
    // good or bad, must take it down.
    static bool waiting()
    {
        UI* w = CWaitingUI::instance()->getWindow();
        return w && w->isVisible();
    }
    // The item tooltip shown with the item of that name.
    static bool tipsShow(const std::string& name)
    {
        UI* tips = ItemTipsUI::instance()->getWindow();
        UI* label = tips ? tips->findUI("ItemName") : nullptr;
        // The name is searched for inside the label's text, so colour markup around it does not
        // matter.
        return label && tips->isVisible() && label->getText().find(name) != std::string::npos;
    }
    static constexpr int kArtifactEntry = 10;  // the main menu's artifact entry

    CHero* hero = nullptr;
};

// Item names reach the pages from the server's item answers: a name that
// holds markup shows its characters, coloured or not.
TEST_F(ArtifactScreens, ItemNamesShowAsWritten)
{
    // Each name would change if it were read as markup: a marker, an opening sign at the end, a
    // colour tag that is never closed, and an @ with a number.
    const std::string names[] = {uitest::markupMarker(1), "Sword<", "<C=255,0,0>Red", "@12"};
    for (const int quality : {1, 99}) {
        for (const std::string& name : names) {
            SCOPED_TRACE(name + " of quality " + std::to_string(quality));
            ItemData item;
            item.name = name;
            item.quality = quality;
            // The watch must exist before the label is made, because the label's text is laid out
            // during that call.
            uitest::MarkerWatch watch;
            UIText* label = UIText::initUITextWithString(magicui::qualityName(item), 20.f);
            ASSERT_NE(nullptr, label);
            EXPECT_EQ(name, uitest::shownText(label));
            EXPECT_TRUE(watch.parses().empty()) << "the label looked an item up";
        }
    }
}

TEST_F(ArtifactScreens, TheKeptProgressIsOneBelowWhatTheServerSent)
{
    // Only positive numbers lose one: 5 is kept as 4 and 1 as 0, while 0 stays 0 and -3 stays -3.
    // A card sent with 0 or 1 therefore looks the same afterwards, and both are held.
    const struct {
        int sent, kept;
    } cases[] = {{5, 4}, {0, 0}, {1, 0}, {-3, -3}};
    std::vector<HeldCard> cards;
    for (size_t i = 0; i < std::size(cases); ++i)
        cards.push_back({int(i) + 1, 0, cases[i].sent});
    // A fifth row with id 0, equipped and with progress, must leave no trace: four cards remain.
    cards.push_back({0, 1, 9});
    detail(3, cards, 150);
    CMagicSystemUI* window = CMagicSystemUI::instance();
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].kept, window->getProgress(int(i) + 1)) << "sent " << cases[i].sent;
        EXPECT_TRUE(window->isActive(int(i) + 1));
    }
    EXPECT_FALSE(window->isActive(0)) << "a card id 0 is dropped";
    EXPECT_EQ(4u, window->getMagicInfo()->cards.size());
    // An unknown card also reads as progress 0, so progress alone cannot tell a card that is not
    // held from one just received; isActive() can.
    EXPECT_EQ(0, window->getProgress(99));
    EXPECT_FALSE(window->isActive(99));
    EXPECT_EQ(3, window->getMagicWeaponLevel());
    ASSERT_NE(nullptr, hero->getMagicFollow()) << "the hero's follower at the kept level";
    EXPECT_EQ(3, hero->getMagicFollow()->getLevel());

    pk::GS2U_TrumpNewExp exp{};
    // Read as unsigned 16 bits, -2 would come out as 65534.
    exp.exp = -2;
    pk::OnGS2U_TrumpNewExp(&exp);
    EXPECT_EQ(-2, window->getMagicInfo()->exp) << "a signed 16-bit experience";
}

TEST_F(ArtifactScreens, TheArtifactStateStartsZeroFilled)
{
    // The experience message comes before any detail, so it has to create the state itself.
    // Everything it does not carry must read as zero or empty.
    pk::GS2U_TrumpNewExp exp{};
    exp.exp = 77;
    pk::OnGS2U_TrumpNewExp(&exp);
    ASSERT_NE(nullptr, CMagicSystemUI::instance()->getMagicInfo());
    EXPECT_EQ(0, CMagicSystemUI::instance()->getMagicWeaponLevel());
    EXPECT_EQ(77, CMagicSystemUI::instance()->getMagicInfo()->exp);
    EXPECT_TRUE(CMagicSystemUI::instance()->getMagicInfo()->cards.empty());
}

TEST_F(ArtifactScreens, ALevelRiseToAnUnlockLevelRaisesTheCardReminder)
{
    CIconRemindPage* icons = CIconRemindPage::instance();
    // The reminder needs a known level above 0 that then rises to an unlock level. 10 to 15
    // reaches none, 0 to 10 counts as a start and not a rise, 20 to 20 is no change and 30 to 25
    // falls.
    const struct {
        int from, to;
        bool reminder;
    } cases[] = {{9, 10, true}, {10, 15, false}, {0, 10, false}, {19, 20, true}, {20, 20, false}, {30, 25, false}};
    for (const auto& c : cases) {
        // Without this the level of the previous case would be the starting point, and the first
        // detail() below would be a rise of its own.
        CMagicSystemUI::instance()->unInit();
        detail(c.from, {});
        // The first details may have raised the icon, so it is removed and only the second call
        // can bring it back.
        icons->delIconbyType(Icon_MagicCard);
        detail(c.to, {});
        EXPECT_EQ(c.reminder, icons->isHaveIcon(Icon_MagicCard)) << c.from << " to " << c.to;
    }
}

TEST_F(ArtifactScreens, SlotsUnlockByLevelAndTakeTheEquippedCardsByCategory)
{
    // The first six slots are open from the start; slots 7 to 12 open ten levels apart, from level
    // 10 to 60.
    const int unlock[12] = {0, 0, 0, 0, 0, 0, 10, 20, 30, 40, 50, 60};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(unlock[i], CMagicCardEquipUI::instance()->getUnlockLevel(i)) << "slot " << i + 1;
    // Cards 1, 2 and 8 are of category 1; 3 of category 2.
    detail(9, {{1, 1, 0}, {2, 1, 0}, {8, 1, 0}, {3, 1, 4}});
    CMagicSystemUI::instance()->open(1);
    frame();
    ASSERT_NE(nullptr, page(1));
    // Tag 1233 is the lock. At level 9 slots 7 to 12 carry it, yet slot 7 still takes a card, as
    // the next checks show.
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(n >= 7, slot(n)->getChildByTag(1233) != nullptr) << "lock of slot " << n << " at level 9";
    EXPECT_TRUE(shows(slot(1), 123, "i1001")) << "the first card of category 1";
    EXPECT_TRUE(shows(slot(7), 123, "i4002")) << "the third replaces the second in slot 7";
    // The click carries the card's own table row, compared by address, so a slot whose picture
    // changed but whose click did not fails here.
    EXPECT_EQ(CMagicCardConfig::instance()->getDataByID(8), slot(7)->getEvent(TE_CLICK).data);
    EXPECT_TRUE(shows(slot(2), 123, "i1003"));
    EXPECT_TRUE(shows(slot(2), 1234, "gold_card")) << "progress 3 of 3";
    EXPECT_TRUE(shows(slot(3), 123, "PetHead")) << "an empty open slot";

    // The page is open already, so new details must redraw the slots at once, with no reopening
    // and no frame in between.
    detail(10, {{1, 1, 0}});
    EXPECT_EQ(nullptr, slot(7)->getChildByTag(1233)) << "slot 7 opens at level 10";
    EXPECT_NE(nullptr, slot(8)->getChildByTag(1233));
}

TEST_F(ArtifactScreens, EachTabListsItsCardsThenEmptyCellsUpToTwenty)
{
    loadCards("cards_many", "recast_cases");
    detail(5, {{100, 0, 0}, {300, 0, 0}});
    CMagicSystemUI::instance()->open(1);
    frame();
    CMagicCardEquipUI* equip = CMagicCardEquipUI::instance();
    auto* list = page(1)->findUI("list");
    ASSERT_NE(nullptr, list);
    // The total is the larger of the card count and 20: tab 1 has 23 cards and gets no empty cell,
    // tab 2 has 3 and gets 17.
    const struct {
        int tab, cards, total;
    } cases[] = {{1, 23, 23}, {2, 3, 20}, {3, 1, 20}, {4, 0, 20}};
    for (const auto& c : cases) {
        equip->setSubPage(c.tab);
        EXPECT_EQ(c.total, int(list->getChildren().size())) << "tab " << c.tab;
        EXPECT_EQ(c.cards, cells(list, 123321)) << "card cells of tab " << c.tab;
    }
    equip->setSubPage(1);
    // Tab 1 lists 23 cards and only card 100 of them is held, which leaves 22 covers.
    EXPECT_EQ(22, cells(list, 123322)) << "every card not held but one is covered";
    equip->setSubPage(3);
    // Card 300 is held with progress 0, and 0 already reaches a threshold of 0.
    EXPECT_EQ(1, cells(list, 12344321)) << "a card of gold threshold 0 is gold at once";
}

// A card not held carries its note at the cell's bottom right: with the
// sample texts and font the note lies inside the cell, its right edge on the
// cell's, and takes no more lines than the cell's height holds.
TEST_F(ArtifactScreens, TheNoteOfACardNotHeldFitsItsCell)
{
    // The text table is loaded anew from the sample data, because the wrapping being measured
    // depends on the real text of the note.
    CText::Instance()->Uninit();
    ASSERT_TRUE(CText::Instance()->Init()) << "the sample text table";
    ASSERT_FALSE(text(233).empty());
    // With no card held, every listed card must carry the cover and its note.
    detail(5, {});
    CMagicSystemUI::instance()->open(1);
    frame();
    UI* list = page(1)->findUI("list");
    ASSERT_NE(nullptr, list);
    int notes = 0;
    for (eng::Node* child : list->getChildren()) {
        auto* cell = dynamic_cast<UI*>(child);
        // Tag 123322 marks the cover. Empty cells and held cards lack it and have no note to
        // measure.
        if (!cell || !cell->getChildByTag(123322))
            continue;
        for (eng::Node* inner : cell->getChildren()) {
            auto* note = dynamic_cast<UIText*>(inner);
            if (!note)
                continue;
            ++notes;
            const std::string where = cell->getName() + " \"" + note->getText() + "\"";
            EXPECT_EQ(text(233), note->getText()) << where;
            // The left edge at 0 or more, with the right edge exactly on the cell's, keeps the
            // whole note inside the cell's width.
            EXPECT_GE(note->getPosition().x, 0.f) << where << ": " << note->getWidth() << " wide";
            EXPECT_FLOAT_EQ(float(cell->getWidth()), note->getPosition().x + float(note->getWidth())) << where;
            // Counts 24 units of height for each line of the wrapped note.
            EXPECT_LE(float(note->getTextLines().size()) * 24.f, float(cell->getHeight())) << where;
            for (const TextLine& line : note->getTextLines())
                EXPECT_LE(line.width, float(cell->getWidth())) << where;
        }
    }
    // Without this count the loop would pass on a list that has no notes at all.
    EXPECT_GT(notes, 0) << "the first tab lists cards not held";
}

TEST_F(ArtifactScreens, TheUpgradeBarAndTheStackMerge)
{
    connect();
    detail(5, {{1, 1, 4}, {3, 0, 4}});  // kept 3 of 10, and 3 of 3
    CMagicCardUpgradeUI* up = CMagicCardUpgradeUI::instance();
    up->open(1);
    UI* root = up->getRoot();
    ASSERT_NE(nullptr, root);
    // The count is white while the card is short of its threshold and turns green once it is
    // reached, as with card 3 below.
    EXPECT_EQ("<C=255,255,255>3/10</C>", root->findUI("LevelValue")->getText());
    // The bar is cut to progress over threshold: 3 of 10 shows 0.3 of its full width.
    EXPECT_FLOAT_EQ(0.3f * float(up->getBarWidth()), clipWidth(root->findUI("ExpNow1")));
    EXPECT_TRUE(shows(root->findUI("icon2"), 12344321, "gold_card")) << "the gold form beside it";
    ASSERT_EQ(5u, up->getCells().size()) << "no card item in the bag: five empty cells";
    up->on_merge_stack_Click(nullptr, nullptr);
    EXPECT_TRUE(sent().empty()) << "nothing selected, nothing sent";

    up->open(3);
    EXPECT_EQ("<C=0,255,0>3/3</C>", root->findUI("LevelValue")->getText());
    EXPECT_FLOAT_EQ(float(up->getBarWidth()), clipWidth(root->findUI("ExpNow1")));
}

// From the card page's upgrade button: a material chosen in the window's row is merged
// once, then as often as the card still needs; each answer shows its tip and the next
// artifact details redraw the window, the chosen stack selected again.
TEST_F(ArtifactScreens, TheUpgradeMergesTheChosenMaterialOnceOrAsOftenAsTheCardNeeds)
{
    connect();
    detail(5, {{1, 1, 4}});  // the flame card, kept at 3 of 10
    // Two card stacks, the second with 3 pieces. That is fewer than the card needs, which lets the
    // second request show which of the two numbers is sent.
    bag({itemtest::itemInfo(9001, 8101, 0, 0, 5), itemtest::itemInfo(9002, 8102, 0, 1, 3)});
    openFromMenu(1);
    UI* equipPage = page(1);
    ASSERT_NE(nullptr, equipPage);
    press(equipPage->findUI("list")->findUI("CardCell0"));
    press(equipPage->findUI("Button22"));
    CMagicCardUpgradeUI* up = CMagicCardUpgradeUI::instance();
    ASSERT_TRUE(frameUntil([&] { return up->isOpen() && atRest(up->getRoot()); }));
    EXPECT_EQ(1, up->getCardId());
    UI* root = up->getRoot();
    EXPECT_EQ("<C=255,255,255>3/10</C>", root->findUI("LevelValue")->getText());
    ASSERT_EQ(5u, up->getCells().size()) << "the two card stacks, then empty cells";
    // Drops whatever opening the windows has sent, so the checks below see only the merge
    // requests.
    sent();

    // Merging before a material is chosen sends nothing; the second stack chosen, one merge.
    press(root->findUI("Button2"));
    EXPECT_TRUE(sent().empty());
    press(up->getCells()[1]);
    ASSERT_NE(nullptr, up->getSelectedCell());
    EXPECT_EQ(8102, up->getSelectedCell()->getItemData()->id);
    press(root->findUI("Button2"));
    // The request names the material by its item type, 8102, and not by the stack's own id 9002.
    // The recast requests do the opposite.
    const auto one = onlyRequest(pk::MSG_U2GS_RequestGoldCard, pk::ReadU2GS_RequestGoldCard);
    EXPECT_EQ(1, one.cardId);
    EXPECT_EQ(8102, one.itemDataId);
    EXPECT_EQ(1, one.count);
    EXPECT_TRUE(waiting());
    // A merge reports success with 1, while the recast answers use 0. The answer only closes the
    // waiting window and shows a tip; progress moves with the next details.
    pk::GSU2_RequestGoldCard done{};
    done.result = 1;
    deliver(pk::MSG_GSU2_RequestGoldCard, done, pk::SizeOfGSU2_RequestGoldCard, pk::WriteGSU2_RequestGoldCard);
    EXPECT_FALSE(waiting());
    EXPECT_EQ(text(1249), lastTip());

    // The details with the new progress redraw the window; the same stack is chosen again.
    detail(5, {{1, 1, 5}});
    EXPECT_EQ("<C=255,255,255>4/10</C>", root->findUI("LevelValue")->getText());
    EXPECT_FLOAT_EQ(0.4f * float(up->getBarWidth()), clipWidth(root->findUI("ExpNow1")));
    // The redraw may have replaced the cells, so the selection is checked by its item and the cell
    // pointer is fetched again.
    ASSERT_NE(nullptr, up->getSelectedCell());
    EXPECT_EQ(8102, up->getSelectedCell()->getItemData()->id);
    press(root->findUI("Button1"));
    const auto all = onlyRequest(pk::MSG_U2GS_RequestGoldCard, pk::ReadU2GS_RequestGoldCard);
    EXPECT_EQ(1, all.cardId);
    EXPECT_EQ(8102, all.itemDataId);
    // The card is kept at 4 of 10, so 6 are asked for. The client does not lower that to the 3 in
    // the stack; the server answers with a failure.
    EXPECT_EQ(6, all.count) << "what the card still needs, not the stack's 3";
    pk::GSU2_RequestGoldCard short_{};
    short_.result = -2;
    deliver(pk::MSG_GSU2_RequestGoldCard, short_, pk::SizeOfGSU2_RequestGoldCard, pk::WriteGSU2_RequestGoldCard);
    EXPECT_FALSE(waiting());
    EXPECT_EQ(text(1244), lastTip());

    press(root->findUI("TipsClose1"));
    EXPECT_FALSE(up->isOpen());
}

// The recast page: the source card taken from the bag list, a recast and a batch recast
// (with the auto-buy switch), their results in the places, and the transform into a
// chosen result, whose answer empties the page.
TEST_F(ArtifactScreens, RecastResultsFillThePlacesAndATransformEmptiesThePage)
{
    connect();
    detail(5, {});
    // Set before the source is taken, because choosing the source card is what carries this
    // blessing over to variant 31.
    Variant::instance().setPlayerVariant(34, 20);
    // Item 8999 lies in the bag as well but must not be offered as a source, so the list below
    // holds one stack only.
    bag({itemtest::itemInfo(9001, 8101, 0, 0, 5), itemtest::itemInfo(9003, 8999, 0, 1, 4)});
    openFromMenu(2);
    UI* recast = page(2);
    ASSERT_NE(nullptr, recast);
    CMagicCardRecastUI* screen = CMagicCardRecastUI::instance();
    sent();

    press(recast->findUI("recast"));
    EXPECT_TRUE(sent().empty()) << "no source card yet";
    EXPECT_EQ(text(1057), lastTip());

    // The source from the bag list: a first tap shows the card's tips, a second takes it.
    press(recast->findUI("origin_card"));
    UI* list = screen->getBagList();
    // The list slides in, so its cells are used only once it has come to rest.
    ASSERT_TRUE(frameUntil([&] { return atRest(list); }));
    UI* cards = list->findUI("list");
    ASSERT_NE(nullptr, cards);
    ASSERT_EQ(24u, cards->getChildren().size()) << "the one card stack, then empty cells";
    auto* first = dynamic_cast<UI*>(cards->getChildren().front());
    press(first);
    EXPECT_TRUE(tipsShow("Flame scroll"));
    EXPECT_EQ(0, screen->getSourceCardId());
    press(first);
    EXPECT_EQ(9001, screen->getSourceCardId());
    EXPECT_EQ(20, Variant::instance().getPlayerVariant(31)) << "the stored blessing and the card's own";
    ASSERT_TRUE(frameUntil([&] { return !list->isVisible(); })) << "the list closes";

    press(recast->findUI("recast"));
    // The field is called cardId but carries the id of the chosen stack in the bag, 9001, not the
    // item type 8101.
    const auto once = onlyRequest(pk::MSG_U2GS_CardRecast, pk::ReadU2GS_CardRecast);
    EXPECT_EQ(0, once.autoBuy);
    EXPECT_EQ(9001, once.cardId);
    EXPECT_TRUE(waiting());
    pk::GS2U_CardRecastResult made{};
    made.result = 0;
    made.cardId = 8102;
    deliver(pk::MSG_GS2U_CardRecastResult, made, pk::SizeOfGS2U_CardRecastResult, pk::WriteGS2U_CardRecastResult);
    EXPECT_FALSE(waiting());
    EXPECT_EQ(text(1047), lastTip());
    EXPECT_EQ(std::vector<int64_t>{8102}, screen->getResults());
    // A place keeps its card's item type as its tag, and 0 marks an empty place.
    EXPECT_EQ(8102, recast->findUI("card_0")->getTag());
    EXPECT_EQ(0, recast->findUI("card_1")->getTag());

    // The switch only changes what the next request says: the single recast above sent autoBuy 0,
    // the batch below sends 1.
    press(recast->findUI("auto_buy"));
    EXPECT_TRUE(recast->findUI("ChooseUI11")->isVisible());
    press(recast->findUI("bat_recast"));
    const auto batch = onlyRequest(pk::MSG_U2GS_BatchCardRecast, pk::ReadU2GS_BatchCardRecast);
    EXPECT_EQ(1, batch.autoBuy);
    EXPECT_EQ(9001, batch.cardId);
    pk::GS2U_BatchCardRecastResult many;
    many.result = 0;
    // The batch replaces the earlier single result and is not added to it: three results remain,
    // and the places after the third go back to 0.
    many.cards = {{8101}, {8102}, {8101}};
    deliver(pk::MSG_GS2U_BatchCardRecastResult, many, pk::SizeOfGS2U_BatchCardRecastResult,
            pk::WriteGS2U_BatchCardRecastResult);
    EXPECT_EQ(text(1052), lastTip());
    EXPECT_EQ((std::vector<int64_t>{8101, 8102, 8101}), screen->getResults());
    for (int i = 0; i < CMagicCardRecastUI::kResults; ++i)
        EXPECT_EQ(i < 3 ? (i == 1 ? 8102 : 8101) : 0, recast->findUI("card_" + std::to_string(i))->getTag()) << i;
    EXPECT_EQ(9001, screen->getSourceCardId()) << "a recast keeps the source card";

    // The second result chosen, then the transform.
    press(recast->findUI("card_1"));
    EXPECT_EQ(8102, screen->getWantedCardId());
    EXPECT_TRUE(recast->findUI("ItemSelect1")->isVisible());
    press(recast->findUI("exchange_card"));
    const auto change = onlyRequest(pk::MSG_U2GS_Transform, pk::ReadU2GS_Transform);
    // The two ids are of different kinds: the source is a stack in the bag, the wanted card an
    // item type taken from the chosen place.
    EXPECT_EQ(9001, change.sourceCardId);
    EXPECT_EQ(8102, change.cardId);
    pk::GS2U_TransformResult changed{};
    changed.result = 0;
    deliver(pk::MSG_GS2U_TransformResult, changed, pk::SizeOfGS2U_TransformResult, pk::WriteGS2U_TransformResult);
    EXPECT_FALSE(waiting());
    EXPECT_EQ(text(1052), lastTip());
    // A successful transform uses up the source, so source, choice, results and bar must all be
    // reset. A leftover would let the last press below send a request for a stack that has
    // changed.
    EXPECT_EQ(0, screen->getSourceCardId());
    EXPECT_EQ(0, screen->getWantedCardId());
    EXPECT_TRUE(screen->getResults().empty());
    UI* origin = recast->findUI("origin_card");
    EXPECT_EQ(0, origin->getTag());
    EXPECT_EQ(0u, origin->getChildrenCount()) << "the source place emptied";
    for (int i = 0; i < CMagicCardRecastUI::kResults; ++i)
        EXPECT_EQ(0, recast->findUI("card_" + std::to_string(i))->getTag()) << i;
    EXPECT_FALSE(recast->findUI("ItemSelect1")->isVisible());
    EXPECT_FLOAT_EQ(0.f, clipWidth(recast->findUI("progress")));
    press(recast->findUI("exchange_card"));
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(text(1056), lastTip());
}

TEST_F(ArtifactScreens, AZeroGoldThresholdGivesAnEmptyBar)
{
    // Card 300 of this set needs 0 to turn gold, so the share of the bar would be 0 divided by 0.
    // The bar must come out empty, while the text is green because 0 reaches 0.
    loadCards("cards_many", "recast_cases");
    detail(5, {{300, 0, 0}});
    CMagicCardUpgradeUI* up = CMagicCardUpgradeUI::instance();
    up->open(300);
    ASSERT_NE(nullptr, up->getRoot());
    EXPECT_FLOAT_EQ(0.f, clipWidth(up->getRoot()->findUI("ExpNow1")));
    EXPECT_EQ("<C=0,255,0>0/0</C>", up->getRoot()->findUI("LevelValue")->getText());
}

TEST_F(ArtifactScreens, TheBlessingBarIsClampedToTheTopBlessing)
{
    detail(5, {});
    CMagicSystemUI::instance()->open(2);
    frame();
    UI* bar = page(2) ? page(2)->findUI("progress") : nullptr;
    ASSERT_NE(nullptr, bar);
    // The top blessing is 100 here, so 35 fills 0.35 of the bar; 120 is held at the full width and
    // -5 at nothing.
    const struct {
        int blessing;
        float share;
    } cases[] = {{35, 0.35f}, {120, 1.f}, {-5, 0.f}, {100, 1.f}, {0, 0.f}};
    for (const auto& c : cases) {
        Variant::instance().setPlayerVariant(31, c.blessing);
        CMagicCardRecastUI::instance()->updateUI();
        EXPECT_NEAR(c.share * float(bar->getWidth()), clipWidth(bar), 0.01f) << "blessing " << c.blessing;
    }
    // Comes last, since it leaves the card config without recast rows. A blessing of 50 then has
    // no top to be measured against.
    loadCards("cards_many", "no_such_recast");
    Variant::instance().setPlayerVariant(31, 50);
    CMagicCardRecastUI::instance()->updateUI();
    EXPECT_FLOAT_EQ(0.f, clipWidth(bar)) << "no recast table: an empty bar";
}

TEST_F(ArtifactScreens, ABatchOfTwelveResultsShowsAndKeepsTen)
{
    detail(5, {});
    CMagicSystemUI::instance()->open(2);
    frame();
    pk::GS2U_BatchCardRecastResult msg{};
    msg.result = 0;
    // Two kinds of card alternate, so a result that lands in the wrong place shows as a wrong tag.
    for (int i = 0; i < 12; ++i)
        msg.cards.push_back({i % 2 == 0 ? 8101 : 8102});
    pk::OnGS2U_BatchCardRecastResult(&msg);
    EXPECT_EQ(10u, CMagicCardRecastUI::instance()->getResults().size());
    // Two results are too many, but they are reported in one line.
    EXPECT_EQ(1, logCount("OnGS2U_BatchCardRecastResult results beyond ten"));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(i % 2 == 0 ? 8101 : 8102, page(2)->findUI("card_" + std::to_string(i))->getTag()) << i;
}

TEST_F(ArtifactScreens, TheWardrobeGridHasRowsOfThreeAndAnEmptyCell)
{
    // The count is whole rows of three with room for at least one more: five fashions fit in 6
    // cells, while six fill two rows and get a third, 9 cells.
    const struct {
        int fashions, cells;
    } cases[] = {{6, 9}, {5, 6}, {0, 3}, {3, 6}, {2, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(c.cells, CFashionUI::cellCountFor(c.fashions)) << c.fashions << " fashions";
    CFashionUI* wardrobe = CFashionUI::instance();
    ASSERT_TRUE(wardrobe->isInitialised());
    ASSERT_EQ(3u, FashionCfg::instance()->getFashionCfgTable().size()) << "the sample fashions";
    EXPECT_EQ(6, wardrobe->getCellCount());
    EXPECT_EQ(1, wardrobe->getCellFashion(0));
    // The three sample fashions take cells 0 to 2; cell 3 begins the spare row, and 0 means no
    // fashion.
    EXPECT_EQ(0, wardrobe->getCellFashion(3));
}

TEST_F(ArtifactScreens, TheWardrobesDefenceSumRestartsOnEachCall)
{
    CFashionUI* wardrobe = CFashionUI::instance();
    pk::GS2U_AllFashion all;
    all.fashions = {{1, 0, 1}, {2, 0, 0}};
    pk::OnGS2U_AllFashion(&all);
    // Fashions 1 and 2 add 70 together. Removing fashion 1 leaves 40, so its share is 30.
    EXPECT_EQ(70, wardrobe->getAllDefence());
    EXPECT_EQ(70, wardrobe->getAllDefence()) << "not added to the last sum";
    pk::GS2U_DelFashion del{};
    del.fashionId = 1;
    pk::OnGS2U_DelFashion(&del);
    EXPECT_EQ(40, wardrobe->getAllDefence());
}

// The time left of an owned fashion is counted on the device's clock, whatever the
// server's clock says.
TEST_F(ArtifactScreens, TheWardrobesTimeLeftCountsOnTheDeviceClock)
{
    CText::Instance()->Uninit();
    CText::Instance()->InitFromMemory(hudtest::hudTexts({{1558, "%d days %d hours left"}}));
    const std::time_t now = std::time(nullptr);
    // Sets the server's clock ten days back. Counted on that clock, the text would say 12 days and
    // not 2.
    RootScene::GetScene()->setServerTimeStamp(static_cast<int>(now - 10 * 86400));
    pk::GS2U_AllFashion all;
    // The extra 1800 seconds put the end half an hour past the full hour, so the moments that pass
    // before the text is made cannot turn 3 hours into 2.
    all.fashions = {{1, 0, 1}, {2, static_cast<int32_t>(now + 2 * 86400 + 3 * 3600 + 1800), 0}};
    pk::OnGS2U_AllFashion(&all);
    CFashionUI* wardrobe = CFashionUI::instance();
    ASSERT_EQ(2, wardrobe->getCellFashion(1));
    wardrobe->OnSelect(1);
    UI* about = UIManager::Instance()->findUI("Wardrobe.ui")->findUI("Dis");
    ASSERT_NE(nullptr, about);
    EXPECT_NE(std::string::npos, about->getText().find("\n2 days 3 hours left\n")) << about->getText();
}

TEST_F(ArtifactScreens, TheFollowerFollowsJumpsAndNeverOvershoots)
{
    detail(3, {});
    CMagicWeaponFollow* follower = hero->getMagicFollow();
    ASSERT_NE(nullptr, follower);
    const eng::Point start = hero->getPosition();
    follower->setPosition(start + eng::Point(160.f, 160.f));
    // A step of 0 seconds lets the follower decide what to do without moving it along a glide.
    follower->update(0.f);
    const float width = eng::Director::getInstance()->getWinSize().width;
    const struct {
        float away;  // how far the owner steps right of the follower
        bool glides, jumps;
    } cases[] = {{150.f, false, false}, {170.f, true, false}, {width + 10.f, false, true}};
    // One distance on each side of the limits: 150 is near enough to stay, 170 starts a glide, and
    // more than the window's width makes it jump.
    for (const auto& c : cases) {
        follower->move_down();
        follower->setPosition(start);
        hero->setPosition(start + eng::Point(c.away, 0.f));
        follower->update(0.f);
        EXPECT_EQ(c.glides, follower->isMoving()) << c.away;
        if (c.jumps) {
            // A jump is over within the same update and puts the follower at its resting place,
            // 160 right of and 160 above its owner.
            EXPECT_EQ(hero->getPosition() + eng::Point(160.f, 160.f), follower->getPosition());
        }
    }
    // A one-second glide; a frame of two seconds lands on the target, not beyond it.
    follower->move_down();
    // The glide covers 400 in one second, so 0.5 seconds give 200. The next step of 2 seconds goes
    // far past the end and must stop at 400, with the glide over.
    follower->setPosition(start);
    hero->setPosition(start + eng::Point(400.f, 0.f));
    follower->update(0.f);
    ASSERT_TRUE(follower->isMoving());
    follower->update(0.5f);
    EXPECT_NEAR(start.x + 200.f, follower->getPositionX(), 0.01f) << "half the way in half a second";
    follower->update(2.f);
    EXPECT_FALSE(follower->isMoving());
    EXPECT_NEAR(start.x + 400.f, follower->getPositionX(), 0.01f);
}

TEST_F(ArtifactScreens, TheFollowerTurnsWithItsOwner)
{
    detail(3, {});
    CMagicWeaponFollow* follower = hero->getMagicFollow();
    ASSERT_NE(nullptr, follower);
    ASSERT_NE(nullptr, follower->getEffect());
    Animation* anim = follower->getEffect()->GetAnimation();
    // Directions 0 to 3 are mirrored, the others are not. For 0 to 7 the table expects animations
    // 3 to 5 on the ground and 0 to 2 in flight; direction 8 gives 3 either way, and -1 falls back
    // to animation 0.
    const struct {
        int dir;
        bool fly;
        int anim;
        float scaleX;
    } cases[] = {{0, false, 3, -1.f}, {1, true, 0, -1.f}, {3, true, 1, -1.f}, {2, false, 4, -1.f},
                 {4, false, 5, 1.f},  {5, true, 2, 1.f},  {6, false, 4, 1.f}, {7, true, 1, 1.f},
                 {8, true, 3, 1.f},   {8, false, 3, 1.f}, {-1, false, 0, 1.f}};
    for (const auto& c : cases) {
        const unsigned flags = hero->getStateFlag();
        // Bit 32 of the state flags means flying. Only that bit changes, so the hero's other
        // states stay as they were.
        hero->setStateFlag(c.fly ? flags | 32u : flags & ~32u);
        follower->update_dir(c.dir);
        EXPECT_EQ(c.anim, anim->getAnim()) << "direction " << c.dir << (c.fly ? " flying" : "");
        EXPECT_FLOAT_EQ(c.scaleX, anim->getScaleX()) << "direction " << c.dir;
    }
}

TEST_F(ArtifactScreens, TheFollowerWearsAFashionAndKeepsTheLevelBehindIt)
{
    detail(1, {});
    CMagicWeaponFollow* follower = hero->getMagicFollow();
    ASSERT_NE(nullptr, follower);
    EXPECT_EQ(1, follower->getSprite()) << "level 1's icon";
    follower->set_fashion(1);
    EXPECT_EQ(11, follower->getSprite()) << "artifact fashion 1's sprite";
    // The new level is remembered but not drawn, so taking the fashion off below shows level 8's
    // sprite 3 and not level 1's.
    follower->reset_magic_weapon_level(8);
    EXPECT_EQ(11, follower->getSprite()) << "a level change under a fashion shows nothing";
    follower->set_fashion(0);
    EXPECT_EQ(3, follower->getSprite()) << "level 8's look comes back";
    follower->set_fashion(1);
    // An unknown fashion replaces fashion 1 and counts as none, which is why the level change
    // after it is drawn at once.
    follower->set_fashion(42);
    EXPECT_EQ(3, follower->getSprite()) << "an unknown fashion shows the level look";
    follower->reset_magic_weapon_level(5);
    EXPECT_EQ(2, follower->getSprite()) << "and level changes still apply";
}

}  // namespace

namespace {

TEST_F(ArtifactScreens, TheFollowerIsDrawnBesideItsOwner)
{
    // Memory short, as on a small device before the Java part's first report:
    // the follower's sprite has no stand-in, so its textures wait.
    CCMemoryMonitor::sharedMemoryMonitor()->setAvailableMemory(0);
    detail(8, {});
    // A map change after the details, as a world entry brings them: the follower stays on the map.
    worldplay::changeMap(1, 560, 400);
    CMagicWeaponFollow* follower = hero->getMagicFollow();
    ASSERT_NE(nullptr, follower);
    ASSERT_NE(nullptr, follower->getParent()) << "on the map";
    Animation* anim = follower->getEffect()->GetAnimation();
    ASprite* sprite = anim->GetSprite(0);
    ASSERT_NE(nullptr, sprite);
    // First the loader's queue is emptied, then ten more frames give the sprite time to ask again.
    // Without them the check below could pass just because loading had not got that far.
    frameUntil([] { return eng::ResourceLoader::getInstance()->pendingCount() == 0; });
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_FALSE(sprite->IsTextureLoaded()) << "no texture is asked for while memory is short";
    // The Java part reports the free memory: the sprite's retry asks for its textures.
    CCMemoryMonitor::sharedMemoryMonitor()->setAvailableMemory(100);
    EXPECT_TRUE(frameUntil([sprite] { return sprite->IsTextureLoaded(); })) << "the textures arrive";
    // The textures are there now; these frames let the animation and the drawing catch up before
    // pixels are read.
    for (int i = 0; i < 30; ++i)
        frame();
    eng::Rect box;
    // One frame with a rectangle among the five is enough to show that the sprite's data is there.
    EXPECT_TRUE(anim->GetAnimRect(box, 3, 0) || anim->GetAnimRect(box, 3, 1) || anim->GetAnimRect(box, 3, 2) ||
                anim->GetAnimRect(box, 3, 3) || anim->GetAnimRect(box, 3, 4))
        << "the artifact sprite is loaded";
    const std::vector<uint8_t> px = view.readPixels();
    EXPECT_TRUE(view.saveScreenshot(hudtest::outputFile("artifact_follower.png").string()));
    // The jade orb of level 8 (sprite 3) stands above the follower's place.
    const eng::Point at = follower->convertToWorldSpace(eng::Point());
    // Accepts strong green with little red and a middling blue, which keeps white, grey and plain
    // yellow pixels out of the count.
    auto jade = [](const rendertest::Pixel& p) { return p.g > 150 && p.r < 120 && p.b > 80 && p.b < 200; };
    // Looks at an area 80 wide, from 10 below to 100 above the follower's point, and wants more
    // than 100 matching pixels, so a few stray ones do not pass.
    EXPECT_GT(count(px, int(at.x) - 40, int(at.y) - 10, int(at.x) + 40, int(at.y) + 100, jade), 100)
        << "around " << at.x << "," << at.y;
}

}  // namespace

namespace {

TEST_F(ArtifactScreens, AHeroMadeAfterTheDetailsFollowsAtTheirLevel)
{
    // The details of a world entry can come before the hero is made anew.
    detail(6, {});
    // Makes a second hero with no new details sent, so the level can only come from what the
    // artifact window has kept. The checks below use this hero and not the fixture's earlier one.
    CHero* again = enterWorld(40);
    ASSERT_NE(nullptr, again);
    ASSERT_NE(hero, again) << "a new hero";
    ASSERT_NE(nullptr, again->getMagicFollow());
    EXPECT_EQ(6, again->getMagicFollow()->getLevel());
    EXPECT_EQ(2, again->getMagicFollow()->getSprite()) << "level 6's icon";
}

}  // namespace
