// The shortcut guide over the HUD in a real GL frame: the bar turns to its
// first page, slot 1 is emptied (and the server told), the screen is
// darkened around that slot while the slot itself stays as bright as it was,
// and the focus frame is drawn around it.
#include <filesystem>

#include "gameui/HudTestSupport.h"

#include "BaseModule/Guide/GuideCondition.h"
#include "BaseModule/Guide/GuideItem.h"
#include "BaseModule/Guide/GuideModule.h"
#include "gameui/shortcut/CShortPage.h"
#include "protocol/pk_player_hud.h"

namespace {

using hudtest::HudTest;

class HudGuide : public HudTest {
protected:
    void TearDown() override
    {
        if (GuideItem* item = GuideModule::instance().GetCurGuideItem())
            item->ExitGuide();
        GuideModule::instance().ReleaseGuideItem(GuideKey(GuideTrigger_LevelUp, kLevel));
        HudTest::TearDown();
    }

    static constexpr int kLevel = 77;

    // A shortcut guide of the level-up trigger whose rectangle is the cell's
    // (side 13: no shift on any window), finished by a click.
    static void addGuideOver(UI* cell)
    {
        GuideModule& module = GuideModule::instance();
        GuideItem* item = module.CreateGuideItem(GuideType_ShortCutItem, GuideTrigger_LevelUp, GuideFinish_Click);
        ASSERT_NE(nullptr, dynamic_cast<ShortCutItemGuideItem*>(item));
        const eng::Point at = cell->getRealPos();
        std::vector<TypeData> guide(eGuideParam_Num);
        guide[eGuideParam_ID].setInt(900);
        guide[eGuideParam_X].setInt(int(at.x));
        guide[eGuideParam_Y].setInt(int(at.y));
        guide[eGuideParam_Width].setInt(cell->getWidth());
        guide[eGuideParam_Height].setInt(cell->getHeight());
        guide[eGuideParam_Side].setInt(13);
        guide[eGuideParam_Text].setText("Drag a skill here");
        item->Initialize(guide);
        std::vector<TypeData> trigger(eTriggerParam_Num);
        trigger[eTriggerParam_Level].setInt(kLevel);
        item->GetTriggerCondition()->Initialize(trigger);
        std::vector<TypeData> finish(2);
        item->GetFinishCondition()->Initialize(finish);
        module.AddGuideItem(item);
    }
};

}  // namespace

TEST_F(HudGuide, TheShortcutGuideMasksTheScreenAroundSlotOneOnTheFirstPage)
{
    connect();
    CHero* hero = enterWorld(10);
    ASSERT_NE(nullptr, hero);
    hero->addHeroSkill(101, 0, 0, 0, 0, 0);
    hero->addHeroSkill(111, 0, 0, 0, 0, 0);
    pk::PlayerAllShortcut all{};
    all.slot[3] = packShortData(1, 101);
    all.slot[1] = packShortData(1, 111);
    pk::OnPlayerAllShortcut(&all);
    ASSERT_TRUE(frameUntil([&] {
        return hero->GetSprite() && hero->GetSprite()->IsTextureLoaded() &&
               eng::ResourceLoader::getInstance()->pendingCount() == 0;
    }));
    CShortPage* bar = CShortPage::instance();
    UI* cell = bar->getCell(1);
    ASSERT_NE(nullptr, cell);
    // The guide's rectangle is the cell's at rest, before the pages slide.
    addGuideOver(cell);
    bar->switchPage();
    ASSERT_EQ(1, bar->getCurPage());
    frames(60, 1.f / 60.f);
    frame(0.f);
    const std::vector<uint8_t> before = view.readPixels();
    sent();

    std::vector<TypeData> level(1);
    level[0].setInt(kLevel);
    GuideModule::instance().HandleTriggerEvent(GuideTrigger_LevelUp, level);
    ASSERT_NE(nullptr, dynamic_cast<ShortCutItemGuideItem*>(GuideModule::instance().GetCurGuideItem()));
    EXPECT_EQ(0, bar->getCurPage()) << "the first page is in front";
    EXPECT_TRUE(cell->isVisible());
    EXPECT_EQ(0, bar->getSetting()[1].type);
    EXPECT_EQ(0, bar->getSetting()[1].id);
    EXPECT_EQ(101, bar->getSetting()[3].id) << "slot 3 keeps its skill";
    frame(0.f);
    bool told = false;
    for (const worldtest::Sent& s : sent())
        if (s.id == pk::MSG_ShortcutSet)
            told = told || (s.field<int8_t>(0) == 2 && s.field<int32_t>(1) == 0);
    EXPECT_TRUE(told) << "the server hears slot 1 (wire slot 2) emptied";
    // The first page slides up into its place.
    for (int i = 0; i < 60 && bar->isPageMoving(); ++i)
        frame(1.f / 60.f);
    EXPECT_FALSE(bar->isPageMoving());
    frame(0.f);
    const std::vector<uint8_t> after = view.readPixels();
    const std::filesystem::path out = std::filesystem::path(QV_BINARY_DIR) / "test-output" / "guide_shortcut.png";
    std::filesystem::create_directories(out.parent_path());
    ASSERT_TRUE(view.saveScreenshot(out.string())) << out;

    // The focus frame (the effect sprite's square outline, an eighth of its
    // side thick) is scaled to the rectangle and drawn around it.
    const eng::Point at = cell->getRealPos();
    const int x0 = int(at.x), y0 = int(at.y), x1 = x0 + cell->getWidth(), y1 = y0 + cell->getHeight();
    auto focusCyan = [](const rendertest::Pixel& p) { return p.r > 130 && p.r < 190 && p.g > 220 && p.b > 235; };
    const int band = cell->getWidth() / 8;
    EXPECT_EQ(0, count(before, x0, y0, x1, y1, focusCyan)) << "no frame before the guide";
    const int ring = count(after, x0, y1 - band, x1, y1, focusCyan) + count(after, x0, y0, x1, y0 + band, focusCyan);
    EXPECT_GT(ring, cell->getWidth()) << "the frame's top and bottom edges lie on the rectangle's";
    EXPECT_GT(count(after, x0, y0, x0 + band, y1, focusCyan), cell->getHeight() / 2) << "its left edge";
    EXPECT_GT(count(after, x1 - band, y0, x1, y1, focusCyan), cell->getHeight() / 2) << "its right edge";
    // Inside the frame the slot is as bright as before: page 1's empty cell
    // stood where the emptied slot 1 stands now.
    const int inset = band + 4;
    const double inBefore = brightness(before, x0 + inset, y0 + inset, x1 - inset, y1 - inset);
    const double inAfter = brightness(after, x0 + inset, y0 + inset, x1 - inset, y1 - inset);
    EXPECT_GT(inBefore, 30.0) << "the cell is drawn";
    EXPECT_NEAR(inBefore, inAfter, 0.15 * inBefore) << "the slot is not masked";
    // Around it, the half-black mask halves what was drawn: above, below,
    // left and right of the rectangle, and far off in the world.
    struct Area {
        const char* where;
        int x0, y0, x1, y1;
    } const areas[] = {
        {"above", x0, y1 + 6, x1, y1 + 30},
        {"below", x0, std::max(0, y0 - 20), x1, std::max(1, y0 - 4)},
        {"left", std::max(0, x0 - 40), y0, std::max(1, x0 - 6), y1},
        {"right", x1 + 6, y0, x1 + 40, y1},
        {"the world", kWidth / 2 - 300, kHeight / 2 + 40, kWidth / 2 - 200, kHeight / 2 + 120},
    };
    for (const Area& a : areas) {
        const double was = brightness(before, a.x0, a.y0, a.x1, a.y1);
        const double is = brightness(after, a.x0, a.y0, a.x1, a.y1);
        ASSERT_GT(was, 20.0) << a.where << ": something is drawn there";
        EXPECT_NEAR(0.5, is / was, 0.12) << a.where << " " << was << " -> " << is;
    }
}
