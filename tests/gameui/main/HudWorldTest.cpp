// The main HUD over the sample world: entering the world builds it, the
// hero's first data fills the head, a real GL frame shows the head, the
// target frame, the bars, the skill bar with a running cool-down ring and
// the map panel; the menu opens; leaving and entering again leaves no
// dangling window and a HUD whose buttons work.
#include <filesystem>

#include "gameui/HudTestSupport.h"

#include "UI/CProgressBar.h"
#include "UI/UIScrollView.h"
#include "common/tables/PlayerLevelEXPCfg.h"
#include "game/actor/CMonster.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/compound/CompoundUI.h"
#include "gameui/main/CDirectHandleUI.h"
#include "gameui/main/Target.h"
#include "gameui/mount/CHeroMount.h"
#include "gameui/mount/CMountUI.h"
#include "gameui/pet/CHeroPet.h"
#include "gameui/pet/CPetUI.h"
#include "gameui/shortcut/CShortPage.h"
#include "protocol/pk_mount.h"
#include "protocol/pk_player_pets.h"
#include "protocol/pk_player_social.h"
#include "tools/worldplay/WorldPlay.h"

namespace {

using hudtest::HudTest;
using hudtest::Pixel;

bool red(const Pixel& p) { return p.r > 150 && p.g < 90 && p.b < 80; }
bool cyan(const Pixel& p) { return p.b > 180 && p.g > 150 && p.r < 170; }
bool gold(const Pixel& p) { return p.r > 160 && p.g > 120 && p.b < 120 && p.r > p.b + 60; }

using hudtest::outputFile;

class HudWorld : public HudTest {
protected:
    // A monster next to the hero, made the target.
    CMonster* addTargetMonster()
    {
        CMonster* monster = worldplay::showMonster(3001, 1, 640, 400, 60);
        if (monster)
            worldplay::target(3001);
        return monster;
    }
    // Skills 101 and 111 in slots 0 and 1, skill 101 cooling down from 3 s.
    void fillSkillBar(CHero* hero)
    {
        worldplay::fillSkillBar(hero, {101, 111});
        hero->getHeroSkill(101)->cdRemaining = 3.f;
    }
};

}  // namespace

TEST_F(HudWorld, EnteringTheWorldBuildsTheHudAndTheHerosFirstDataFillsTheHead)
{
    CHero* hero = enterWorld(10);
    ASSERT_NE(nullptr, hero);
    for (const char* name :
         {"PlayerHead.ui", "Main_Map.ui", "Main_Exp.ui", "Main_Menu.ui", "Main_mountUI.ui", "MenuUI1.ui",
          "ShortcutsUI1.ui", "TaskShortCutUI.ui", "MessageRevive.ui", "TipsSkill1.ui", "TargetUI.ui", "SkillUI.ui"})
        EXPECT_NE(nullptr, window(name)) << name;
    EXPECT_EQ(hud()->getPlayerHead(), window("PlayerHead.ui"));
    EXPECT_EQ("Hero", part("PlayerHead.ui", "PlayerName")->getText());
    EXPECT_EQ("10", part("PlayerHead.ui", "PlayerLevel")->getText());
    // The hero of level 10 with 50 of the 5500 experience the level needs.
    EXPECT_FLOAT_EQ(50.f / float(PlayerLevelEXPCfg::instance()->getPlayerLevelEXP(10)), hud()->getExpFraction());
    const eng::Rect* expClip = part("Main_Exp.ui", "MainUIExp")->getClip();
    ASSERT_NE(nullptr, expClip);
    EXPECT_NEAR(840.f * hud()->getExpFraction(), expClip->size.width, 0.01f);
    EXPECT_FLOAT_EQ(0.8f, hud()->getHeroHP());
    // Hidden on entry: the chooser, the menu, the hang-up mark, the revive dialog.
    EXPECT_FALSE(window("ShortcutsUI1.ui")->isVisible());
    EXPECT_FALSE(window("MenuUI1.ui")->isVisible());
    EXPECT_FALSE(part("Main_Map.ui", "HangUping1")->isVisible());
    EXPECT_FALSE(window("MessageRevive.ui")->isVisible());
    // Only the slow network mark shows until the first reply time.
    EXPECT_FALSE(part("Main_Map.ui", "NetWork_Fast1")->isVisible());
    EXPECT_TRUE(part("Main_Map.ui", "NetWork_Slow1")->isVisible());
    // The map's name with the line suffix of the initial line 1.
    hud()->onSetMapLineID(1);
    EXPECT_NE(std::string::npos, part("Main_Map.ui", "MapNameText")->getText().find(" - Line 1"));
    // Handle mode 0: the skill bar shows, the pad does not.
    EXPECT_EQ(0, hud()->getHandleMode());
    EXPECT_TRUE(window("SkillUI.ui")->isVisible());
    ASSERT_NE(nullptr, CDirectHandleUI::instance()->getWindow());
    EXPECT_FALSE(CDirectHandleUI::instance()->getWindow()->isVisible());
}

TEST_F(HudWorld, HangUpButtonsSwapAndTheLineNumberFollowsTheServer)
{
    CHero* hero = enterWorld(10);
    ASSERT_NE(nullptr, hero);
    UI* start = part("Main_Map.ui", "BtnHangUp");
    UI* stop = part("Main_Map.ui", "HangUping1");
    ASSERT_TRUE(start && stop);
    hud()->getProgressBar()->setVisible(true);
    tap(centreOf(start));
    frame();
    EXPECT_TRUE(hud()->isHangUping());
    EXPECT_FALSE(start->isVisible());
    EXPECT_TRUE(stop->isVisible());
    EXPECT_FALSE(hud()->getProgressBar()->isVisible()) << "the hang-up button hides the action bar";
    tap(centreOf(stop));
    frame();
    EXPECT_FALSE(hud()->isHangUping());
    EXPECT_TRUE(start->isVisible());

    const std::string base = GameScene::GetMap()->getMapName();
    hud()->onSetMapLineID(0);
    EXPECT_EQ(base, part("Main_Map.ui", "MapNameText")->getText());
    hud()->onSetMapLineID(3);
    EXPECT_EQ(base + " - Line 3", part("Main_Map.ui", "MapNameText")->getText());
}

TEST_F(HudWorld, ATextTableFormatThatDoesNotFitShowsAsItStands)
{
    CText::Instance()->Uninit();
    CText::Instance()->InitFromMemory(hudtest::hudTexts({{823, " - Line %s%n"}, {1183, "Lv %s"}}));
    CHero* hero = enterWorld(1);
    ASSERT_NE(nullptr, hero);
    hud()->onSetMapLineID(2);
    EXPECT_EQ(GameScene::GetMap()->getMapName() + " - Line %s%n", part("Main_Map.ui", "MapNameText")->getText());
    // The locked entries' captions take the level the same checked way.
    hud()->showMenu(true, 0);
    int locks = 0;
    for (const MenuData& entry : hud()->getActiveMenus()) {
        if (entry.activeId != 0)
            continue;
        eng::Node* button = hud()->getMenuList()->getChildByTag(entry.buttonID);
        ASSERT_NE(nullptr, button) << entry.name;
        auto* lock = dynamic_cast<UI*>(button->getChildByTag(entry.buttonID));
        ASSERT_NE(nullptr, lock) << entry.name;
        EXPECT_EQ("Lv %s", lock->getText());
        ++locks;
    }
    EXPECT_GT(locks, 0);
}

TEST_F(HudWorld, AGlFrameShowsTheHudOverTheWorldWithACoolDownRunning)
{
    CHero* hero = enterWorld(10);
    ASSERT_NE(nullptr, hero);
    CMonster* monster = addTargetMonster();
    ASSERT_NE(nullptr, monster);
    fillSkillBar(hero);
    // Loads of the map, the actors and the HUD arrive; the cool-down runs 1.5 s of its 3.
    ASSERT_TRUE(frameUntil([&] {
        return hero->GetSprite() && hero->GetSprite()->IsTextureLoaded() && monster->hasBodyData() &&
               eng::ResourceLoader::getInstance()->pendingCount() == 0;
    })) << (hero->GetSprite() != nullptr)
        << (hero->GetSprite() && hero->GetSprite()->IsTextureLoaded()) << monster->hasBodyData()
        << eng::ResourceLoader::getInstance()->pendingCount();
    // The short-button row unfolded and slid into place.
    if (hud()->isShortBtnFolded())
        hud()->ChangeMainShortBtnShowState();
    frames(90, 1.f / 60.f);
    hero->getHeroSkill(101)->cdRemaining = 1.5f + 1.f / 60.f;
    frame();
    EXPECT_NEAR(50.f, CShortPage::instance()->getMaskPercent(0), 1.f) << "1.5 s of a 3000 ms cool-down left";
    EXPECT_FLOAT_EQ(0.f, CShortPage::instance()->getMaskPercent(1));
    frame();
    const std::vector<uint8_t> px = view.readPixels();
    const std::filesystem::path out = outputFile("hud_world.png");
    ASSERT_TRUE(view.saveScreenshot(out.string())) << out;

    // The hero's HP bar in the head (80 of 100): red in its first 80 %, none past it.
    UI* hp = part("PlayerHead.ui", "PlayerHP");
    const eng::Point hpAt = hp->getRealPos();
    EXPECT_GT(count(px, int(hpAt.x) + 4, int(hpAt.y) + 3, int(hpAt.x) + 148, int(hpAt.y) + 11, red), 800);
    EXPECT_LT(count(px, int(hpAt.x) + 156, int(hpAt.y) + 3, int(hpAt.x) + 188, int(hpAt.y) + 11, red), 10);
    // The target frame: visible, its bar red for the monster's 60 %.
    UI* targetHp = part("TargetUI.ui", "TargetHp");
    ASSERT_TRUE(window("TargetUI.ui")->isVisible());
    const eng::Point tAt = targetHp->getRealPos();
    EXPECT_GT(count(px, int(tAt.x) + 2, int(tAt.y) + 2, int(tAt.x) + 74, int(tAt.y) + 10, red), 400);
    EXPECT_LT(count(px, int(tAt.x) + 82, int(tAt.y) + 2, int(tAt.x) + 128, int(tAt.y) + 10, red), 10);
    // The experience bar: cyan only in its first sliver.
    UI* exp = part("Main_Exp.ui", "MainUIExp");
    const eng::Point eAt = exp->getRealPos();
    EXPECT_LT(count(px, int(eAt.x) + 40, int(eAt.y) + 2, int(eAt.x) + 800, int(eAt.y) + 10, cyan), 10);
    // The skill bar's first cell: its ring half dark, the second cell's icon uncovered.
    UI* cell0 = CShortPage::instance()->getCell(0);
    UI* cell1 = CShortPage::instance()->getCell(1);
    const eng::Point c0 = centreOf(cell0), c1 = centreOf(cell1);
    auto brightness = [&](int x0, int y0, int x1, int y1) { return HudTest::brightness(px, x0, y0, x1, y1); };
    // The icon is the same on both sides of its middle bar; the ring darkens one half.
    const double left = brightness(int(c0.x) - 26, int(c0.y) - 20, int(c0.x) - 6, int(c0.y) + 20);
    const double right = brightness(int(c0.x) + 6, int(c0.y) - 20, int(c0.x) + 26, int(c0.y) + 20);
    EXPECT_GT(std::max(left, right), 1.8 * std::min(left, right)) << left << " " << right;
    const double left1 = brightness(int(c1.x) - 26, int(c1.y) - 4, int(c1.x) - 19, int(c1.y) + 4);
    const double right1 = brightness(int(c1.x) + 19, int(c1.y) - 4, int(c1.x) + 26, int(c1.y) + 4);
    EXPECT_LT(std::abs(left1 - right1), 40.0) << "the second slot is not covered: " << left1 << " " << right1;
    // The short buttons stand at their places: the mail button's white disc.
    UI* mail = hud()->getMainShortBtn(eMainShortBtn_Mail).button;
    ASSERT_NE(nullptr, mail);
    EXPECT_EQ(float(mail->getParent() ? hud()->getMainShortBtn(eMainShortBtn_Mail).shownX : 0), mail->getPositionX());
    const eng::Point m = centreOf(mail);
    auto white = [](const Pixel& p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    EXPECT_GT(count(px, int(m.x) - 20, int(m.y) - 20, int(m.x) + 20, int(m.y) + 20, white), 200);
    // The map panel's gold frame at the top right and the short buttons sliding in.
    EXPECT_GT(count(px, kWidth - 250, kHeight - 8, kWidth - 10, kHeight - 5, gold), 200);

    // The menu, opened by the hero's portrait.
    tap(centreOf(part("PlayerHead.ui", "HeroIcon")));
    ASSERT_TRUE(frameUntil([&] { return hud()->getMainMenuIsShow(); }, 10));
    frames(60, 1.f / 60.f);
    const std::vector<uint8_t> menuPx = view.readPixels();
    ASSERT_TRUE(view.saveScreenshot(outputFile("hud_menu.png").string()));
    UI* role = dynamic_cast<UI*>(hud()->getMenuList()->getChildByTag(1));
    ASSERT_NE(nullptr, role);
    const eng::Point r = centreOf(role);
    auto blue = [](const Pixel& p) { return p.b > 130 && p.r < 80 && p.g < 110; };
    EXPECT_GT(count(menuPx, int(r.x) - 30, int(r.y) - 30, int(r.x) + 30, int(r.y) + 30, blue), 1500)
        << "the role entry's icon";
}

TEST_F(HudWorld, LeavingAndEnteringAgainLeavesAWorkingHud)
{
    ASSERT_NE(nullptr, enterWorld(10));
    connect();
    frame();
    UI* firstHead = hud()->getPlayerHead();
    ASSERT_NE(nullptr, firstHead);
    leaveWorld();
    EXPECT_EQ(nullptr, hud()->getPlayerHead());
    EXPECT_EQ(nullptr, hud()->getShortcutChooser());
    EXPECT_EQ(nullptr, Target::instance()->getWindow());
    EXPECT_EQ(nullptr, CShortPage::instance()->getCell(0));
    for (int i = 0; i < eMainShortBtn_Count; ++i)
        EXPECT_EQ(nullptr, hud()->getMainShortBtn(i).button) << i;
    EXPECT_EQ(nullptr, window("PlayerHead.ui"));
    // These still answer without touching the dropped windows.
    hud()->showHangUping();
    hud()->updateShortBtnPos(1.f);
    Target::instance()->HideTargetInfo();

    // The login state tells that no login server answers here; the boxes it
    // opened are closed before going on, as the player would.
    for (int i = 0; i < 4; ++i) {
        if (UI* box = UIManager::Instance()->getOnlyMessage()) {
            box->setVisible(false);
            frame();
        }
    }
    // The login state closes the game connection; the next world has one again.
    ASSERT_NE(nullptr, enterWorld(10));
    connect();
    frame();
    ASSERT_NE(nullptr, hud()->getPlayerHead());
    EXPECT_EQ(window("PlayerHead.ui"), hud()->getPlayerHead());
    const MainShortBtn& mail = hud()->getMainShortBtn(eMainShortBtn_Mail);
    ASSERT_NE(nullptr, mail.button);
    ASSERT_TRUE(mail.button->isVisible());
    // The row slides in, then the mail button asks for the mail list.
    frames(120, 1.f / 60.f);
    sent();
    const eng::Point at = centreOf(mail.button);
    UI* under = nullptr;
    {
        eng::Touch probe;
        const eng::Point inView(at.x, float(kHeight) - at.y);
        probe.setTouchInfo(0, inView, inView, float(kHeight));
        under = UIManager::Instance()->getTouchUI(&probe);
    }
    EXPECT_EQ(mail.button, under) << at.x << "," << at.y << " " << (under ? under->getName() : "none");
    tap(at);
    frame();
    std::vector<int> ids = worldtest::ids(sent());
    EXPECT_NE(ids.end(), std::find(ids.begin(), ids.end(), pk::MSG_RequestMailList)) << ::testing::PrintToString(ids);
}

TEST_F(HudWorld, ScreensBuiltAgainWithoutTheirLayoutsHoldNothingOfTheWorldLeft)
{
    ASSERT_NE(nullptr, enterWorld(10));
    frame();
    pk::GS2U_QueryMyMountInfoResult mounts;
    mounts.mounts.push_back(pk::mountInfo{3, 1, 1, 0, 0, 0, 0});
    CHeroMount::instance()->OnQueryMyMountInfo(&mounts);
    ASSERT_NE(nullptr, CPetUI::instance()->getMainUI());
    ASSERT_NE(nullptr, CPetUI::instance()->getFuseCell(0));
    ASSERT_NE(nullptr, CMountUI::instance()->getMountTree());
    ASSERT_NE(nullptr, CompoundUI::instance()->getWindow());
    leaveWorld();
    EXPECT_EQ(nullptr, CompoundUI::instance()->getWindow()) << "the compound window went with the world";

    // Without their layouts the builds stop at the main windows.
    eng::FileUtils::getInstance()->setSearchPaths({resources + "/"});
    CPetUI* pets = CPetUI::instance();
    EXPECT_EQ(nullptr, pets->getMainUI());
    EXPECT_EQ(nullptr, pets->getFuseCell(0));
    EXPECT_EQ(nullptr, pets->getFuseSelectUI());
    EXPECT_EQ(nullptr, pets->getAddMaxGrowUI());
    EXPECT_EQ(nullptr, pets->getChangeNameUI());
    EXPECT_EQ(nullptr, pets->getSkillTree(false));
    EXPECT_EQ(nullptr, pets->getHuFaPageUI());
    CMountUI* mountScreen = CMountUI::instance();
    EXPECT_FALSE(mountScreen->isBuilt());
    EXPECT_EQ(nullptr, mountScreen->getWindow());
    EXPECT_EQ(nullptr, mountScreen->getMountTree());
    EXPECT_EQ(nullptr, mountScreen->getPageLayout(0));
    EXPECT_EQ(nullptr, mountScreen->getFuseListWindow());
    ASSERT_FALSE(HasFailure()) << "the screens hold elements of the windows that went";

    // The pets and mounts arriving then fill no rows.
    pk::PlayerPetInfo list;
    pk::PetProperty pet{};
    pet.petId = 11;
    pet.petDataId = 1;
    list.pets = {pet};
    CHeroPet::instance()->onPlayerAllPetInfo(&list);
    EXPECT_EQ(nullptr, pets->getPetHead(0));
    CHeroMount::instance()->OnQueryMyMountInfo(&mounts);
    EXPECT_EQ(1u, CHeroMount::instance()->getMounts().size());
    EXPECT_EQ(nullptr, mountScreen->getMountTree());
    CHeroPet::instance()->reset();
    CHeroMount::instance()->unInit();
}

// The storage page's password windows go with the world: a password answer
// arriving before the next world's bag is built reaches none of them.
TEST_F(HudWorld, TheBagPagesForgetTheirWindowsWhenTheWorldGoes)
{
    ASSERT_NE(nullptr, enterWorld(10));
    frame();
    ItemPage* storage = ItemBag::instance()->getStoragePage();
    ASSERT_NE(nullptr, storage->getWindow());
    for (int w = 0; w < 4; ++w)
        ASSERT_NE(nullptr, storage->getPasswordWindow(w)) << w;
    leaveWorld();
    for (int location = 0; location < 3; ++location)
        EXPECT_EQ(nullptr, ItemBag::instance()->getItemPage(location)->getWindow()) << location;
    for (int w = 0; w < 4; ++w)
        EXPECT_EQ(nullptr, storage->getPasswordWindow(w)) << w;
    for (int result : {0, 1, 10})
        storage->onImportPassWordResult(result);

    // The next world builds them again.
    ASSERT_NE(nullptr, enterWorld(10));
    frame();
    EXPECT_NE(nullptr, storage->getWindow());
    for (int w = 0; w < 4; ++w)
        EXPECT_NE(nullptr, storage->getPasswordWindow(w)) << w;
}
