// The hero gains money and a level and a system message scrolls in the
// banner, from frames of a loopback peer, drawn with GL off screen; the
// frame is kept as a PNG.
#include <filesystem>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "engine/GLRenderer.h"
#include "engine/LabelBMFont.h"
#include "engine/OffscreenGLView.h"
#include "engine/TextureCache.h"
#include "game/actor/CHero.h"
#include "protocol/handlers/HandlerTestSupport.h"
#include "protocol/pk_player_social.h"
#include "protocol/pk_player_world.h"

namespace {

class BannerShot : public handlertest::HandlerWorld {
protected:
    void SetUp() override
    {
        HandlerWorld::SetUp();
        ASSERT_TRUE(offscreen.init(800, 480));
        offscreen.setDesignResolutionSize(800.f, 480.f, eng::ResolutionPolicy::ShowAll);
        eng::GLView::setShared(&offscreen);
        ASSERT_TRUE(eng::GLRenderer::install(&offscreen));
        eng::Director::getInstance()->setOpenGLView(&offscreen);
        // The sample resources' fonts and window pictures after the test's own files.
        std::vector<std::string> paths = eng::FileUtils::getInstance()->getSearchPaths();
        paths.push_back(std::string(QV_RUN_RESOURCES) + "/");
        eng::FileUtils::getInstance()->setSearchPaths(paths);
    }
    void TearDown() override
    {
        eng::Director::getInstance()->reset();
        ImageCenter::instance().UnInitialize();
        // Labels hold font pages of the texture cache: those go first.
        eng::BMFontCache::purge();
        eng::TextureCache::destroyInstance();
        eng::GLRenderer::uninstall();
        eng::GLView::setShared(nullptr);
        eng::Director::getInstance()->setOpenGLView(&view);
        HandlerWorld::TearDown();
    }
    eng::OffscreenGLView offscreen;
};

}  // namespace

TEST_F(BannerShot, MoneyALevelAndTheBannerFromTheServer)
{
    hero->setgold(100);
    hero->setexp(900);
    pk::PlayerMoneyChanged gold{};
    gold.kind = 2;
    gold.amount = 1600;
    pk::PlayerPropertyChanged level;
    level.values.push_back(pk::PlayerPropertyChangeValue{0, 11});
    pk::SysMessage banner;
    banner.kind = 4;
    banner.text = "Server maintenance at 05:00";
    deliver(QV_FRAME(PlayerMoneyChanged, gold) + QV_FRAME(PlayerPropertyChanged, level) + QV_FRAME(SysMessage, banner));
    EXPECT_EQ(1600, hero->getgold());
    EXPECT_EQ(11, hero->getLevel());
    // The banner scrolls in from the right (its update is the HUD's; driven here).
    for (int i = 0; i < 120; ++i) {
        CSystemMessageUI::instance()->update(1.f / 60.f);
        frame(1.f / 60.f);
    }
    CSystemMessageUI* ui = CSystemMessageUI::instance();
    ASSERT_NE(nullptr, ui->getRunningLabel());
    EXPECT_EQ(banner.text, ui->getRunningLabel()->getText());
    const std::vector<uint8_t> px = offscreen.readPixels();
    std::filesystem::create_directories(QV_TEST_TMP_DIR);
    ASSERT_TRUE(offscreen.saveScreenshot(std::string(QV_TEST_TMP_DIR) + "/handlers_banner.png"));
    // Rows 40 to 70 from the top (the pixels come top row first), across the banner's
    // text box: its letters differ from the black of the empty map.
    int lit = 0;
    for (int y = 40; y < 70; ++y) {
        for (int x = 170; x < 630; ++x) {
            const uint8_t* p = &px[(size_t(y) * 800 + size_t(x)) * 4];
            lit += (p[0] + p[1] + p[2]) > 60 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 100) << "the banner's letters are drawn";
    int litBelow = 0;
    for (int y = 100; y < 300; ++y) {
        for (int x = 170; x < 630; ++x) {
            const uint8_t* p = &px[(size_t(y) * 800 + size_t(x)) * 4];
            litBelow += (p[0] + p[1] + p[2]) > 60 ? 1 : 0;
        }
    }
    EXPECT_LT(litBelow, lit) << "the letters sit in the banner's band";
}
