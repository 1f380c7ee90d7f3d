// Support of the main HUD tests: the root scene in a real off-screen GL
// view on the sample resource set of `make run` (the HUD's layouts, pictures,
// fonts and tables, the sample maps and sprites) plus the test quests, a
// hero entered through its base record (which enters the in-game state and
// so builds the HUD), touches through the engine's dispatcher, and the
// frames the client sent to a loopback peer.
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/UI.h"
#include "UI/UIData.h"
#include "UI/UIManager.h"
#include "app/RootScene.h"
#include "common/tables/CText.h"
#include "common/tables/base.h"
#include "common/util/CCMemoryMonitor.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLRenderer.h"
#include "engine/LabelBMFont.h"
#include "engine/OffscreenGLView.h"
#include "engine/RenderTestSupport.h"
#include "engine/TextureCache.h"
#include "engine/TouchDispatcher.h"
#include "game/SpriteTestSupport.h"
#include "game/WorldTestSupport.h"
#include "game/actor/CPlayer.h"
#include "game/sprite/AspriteManager.h"
#include "game/task/CTaskMgr.h"
#include "gameui/main/CGameMainUI.h"
#include "gameui/main/CMainUIMove.h"
#include "protocol/pk_player_world.h"
#include "support/PlayerSpawn.h"
#include "tools/worldplay/WorldPlay.h"

namespace hudtest {

using rendertest::Pixel;

// Text entries the HUD shows, over the core test texts.
inline std::string hudTexts(const std::map<int, std::string>& over = {})
{
    std::map<int, std::string> mine = {{36, "Notice"},          {580, "Leave?"},  {598, "Quit?"},
                                       {823, " - Line %d"},     {855, "Fast"},    {856, "Normal"},
                                       {857, "Slow"},           {923, "Locked"},  {983, "No head"},
                                       {1183, "Lv %d"},         {1184, "Locked"}, {716, "Died %d:%d:%d"},
                                       {717, "%d:%d:%d by %s"}, {718, "In %d"},   {744, "By %s"},
                                       {522, "PK off"},         {523, "PK on"},   {524, "PK?"},
                                       {525, "PK is on"},       {745, "Here"},    {890, "Not here"}};
    for (const auto& [id, text] : over)
        mine[id] = text;
    std::string out;
    for (int id = 0; id <= 2000; ++id) {
        auto it = mine.find(id);
        out += it != mine.end() ? it->second : "t" + std::to_string(id);
        out += '^';
    }
    return out;
}

// A file of build/test-output, its folder made.
inline std::filesystem::path outputFile(const char* name)
{
    const std::filesystem::path out = std::filesystem::path(QV_BINARY_DIR) / "test-output" / name;
    std::filesystem::create_directories(out.parent_path());
    return out;
}

class HudTest : public worldtest::WorldFixture {
protected:
    static constexpr int kWidth = 1136;
    static constexpr int kHeight = 640;

    void SetUp() override
    {
        WorldFixture::SetUp();
        // The HUD's own power bar answers the slide check.
        CGameMainUI::instance()->clearCanSlideMove();
        // The HUD shown, whatever two-finger slide an earlier test left: the
        // mover keeps its state from one world to the next.
        CMainUIMove::instance()->setState(eUIHideState_Shown);
        ASSERT_TRUE(view.init(kWidth, kHeight));
        view.setDesignResolutionSize(float(kWidth), float(kHeight), eng::ResolutionPolicy::ShowAll);
        eng::GLView::setShared(&view);
        ASSERT_TRUE(eng::GLRenderer::install(&view));
        Map::m_cunRectInWindow = eng::Rect(-256.f, -256.f, kWidth + 512.f, kHeight + 512.f);
        eng::FileUtils::getInstance()->setSearchPaths(
            {std::string(QV_RUN_RESOURCES) + "/", std::string(QV_FIXTURE_DIR) + "/quests_gameui/"});
        _ReloadLocaledUI();
        UI::m_sRect9Datatable.clear();
        CText::Instance()->Uninit();
        CText::Instance()->InitFromMemory(hudTexts());
        CCMemoryMonitor::sharedMemoryMonitor()->setAvailableMemory(100);
        ASSERT_TRUE(ImageCenter::instance().LoadResource("UI/Res/ui_common.bui"));
        ASSERT_TRUE(ImageCenter::instance().LoadResource("UI/Res/ui_hud.bui"));
        tasks()->unLoad();
        tasks()->Uninit();
        ASSERT_TRUE(tasks()->Init());
        eng::Director::getInstance()->setProjection(eng::Projection::TwoD);
        UIManager::setClock(+[]() -> uint64_t { return now(); });
    }
    void TearDown() override
    {
        UIManager::setClock(nullptr);
        // Loads still under way (map tiles, sprites) land while the world is there.
        eng::ResourceLoader* loader = eng::ResourceLoader::getInstance();
        for (int i = 0; i < 200 && loader->pendingCount() > 0; ++i) {
            loader->waitUntilIdle();
            frame();
        }
        frame();
        if (GameScene* s = RootScene::GetScene())
            s->ChangeState(GAME_STATE_LOGIN);
        tasks()->unLoad();
        eng::Director::getInstance()->reset();
        spritetest::settle();
        MessageBoxUI::deleteAllBox();
        UIManager::Instance()->clear();
        CMainUIOpenCloseHandle::instance()->UnInit();
        AspriteManager::instance().uninitilize();
        ImageCenter::instance().UnInitialize();
        UI::m_sRect9Datatable.clear();
        eng::BMFontCache::purge();
        eng::TextureCache::destroyInstance();
        eng::GLRenderer::uninstall();
        eng::GLView::setShared(nullptr);
        CCMemoryMonitor::sharedMemoryMonitor()->setAvailableMemory(0);
        eng::FileUtils::getInstance()->setSearchPaths({});
        _ReloadLocaledUI();
        WorldFixture::TearDown();
    }

    // Back to the login: the world's teardown runs, then a few frames pass.
    void leaveWorld()
    {
        RootScene::GetScene()->ChangeState(GAME_STATE_LOGIN);
        frames(10, 1.f / 60.f);
    }
    static CTaskMgr* tasks() { return CTaskMgr::Instance(); }
    static CGameMainUI* hud() { return CGameMainUI::instance(); }
    static UI* window(const char* name) { return UIManager::Instance()->findUI(name); }
    static UI* part(const char* win, const char* name)
    {
        UI* w = window(win);
        return w ? w->findUI(name) : nullptr;
    }

    // Enters the world as a hero of that level on the sample town.
    CHero* enterWorld(int level = 10)
    {
        serverClockTodayAt(12);
        worldplay::HeroRecord record;
        record.level = level;
        record.exp = 50;
        CHero* hero = worldplay::enterAsHero(record);
        if (hero)
            worldplay::changeMap(1, 560, 400);
        return hero;
    }

    // The server clock at that whole hour of today (local time), whatever the
    // time of the run. Worlds enter at noon: the sample tables' timed events
    // (the evening boss, the camp battle) stay out of a world whose test did
    // not set a time for them.
    static void serverClockTodayAt(int hour)
    {
        GameScene* scene = RootScene::GetScene();
        if (!scene)
            return;
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        local.tm_hour = hour;
        local.tm_min = 0;
        local.tm_sec = 0;
        local.tm_isdst = -1;
        scene->setServerTimeStamp(static_cast<int>(std::mktime(&local)));
    }

    // Another player of level 12 with full life, brought into view by a look list.
    CPlayer* addPlayer(long long id, const char* name, int x = 520)
    {
        pk::LookInfoPlayer p = playerspawn::look(id, x, 420);
        p.name = name;
        p.level = 12;
        p.hpPercent = 100;
        return playerspawn::spawn(p);
    }

    // A registered panel slid into place, whole and opaque.
    static bool atRest(UI* panel)
    {
        const UIHandleData* h = panel ? CMainUIOpenCloseHandle::instance()->getUIHandleData(panel) : nullptr;
        return h && h->m_bOpen && panel->isVisible() && panel->getPosition() == h->m_restPos &&
               panel->getScale() == 1.f && h->m_fade == CMainUIOpenCloseHandle::kMaxFade;
    }

    // The centre of an element on the screen, in points with y up.
    static eng::Point centreOf(UI* ui)
    {
        const eng::Point at = ui->getRealPos();
        return eng::Point(at.x + float(ui->getWidth()) / 2.f, at.y + float(ui->getHeight()) / 2.f);
    }

    // Touches through the engine's dispatcher (y up); each start a second after the last.
    static uint64_t& now()
    {
        static uint64_t clock = 1000000;
        return clock;
    }
    void touchDown(float x, float y, int id = 0)
    {
        now() += 1000;
        report(&eng::TouchDispatcher::touchesBegan, x, y, id);
    }
    void touchMove(float x, float y, int id = 0) { report(&eng::TouchDispatcher::touchesMoved, x, y, id); }
    void touchUp(float x, float y, int id = 0) { report(&eng::TouchDispatcher::touchesEnded, x, y, id); }
    void tap(const eng::Point& at)
    {
        touchDown(at.x, at.y);
        touchUp(at.x, at.y);
        frame();
    }
    void report(void (eng::TouchDispatcher::*phase)(int, const int[], const float[], const float[]), float x, float y,
                int id)
    {
        const int ids[1] = {id};
        const float xs[1] = {x};
        const float ys[1] = {float(kHeight) - y};
        (eng::Director::getInstance()->getTouchDispatcher()->*phase)(1, ids, xs, ys);
    }

    // Pixels of a rectangle (points, y up) that pass the test.
    template <class Pred>
    static int count(const std::vector<uint8_t>& px, int x0, int y0, int x1, int y1, Pred pred)
    {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x)
                if (x >= 0 && y >= 0 && x < kWidth && y < kHeight)
                    n += pred(rendertest::pixelAt(px, kWidth, kHeight, x, y)) ? 1 : 0;
        }
        return n;
    }

    // Mean brightness (r + g + b) of a rectangle (points, y up).
    static double brightness(const std::vector<uint8_t>& px, int x0, int y0, int x1, int y1)
    {
        long sum = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const Pixel p = rendertest::pixelAt(px, kWidth, kHeight, x, y);
                sum += p.r + p.g + p.b;
            }
        }
        return double(sum) / double((x1 - x0) * (y1 - y0));
    }

    // A settled frame: frames run until the loads under way have landed and two
    // frames in a row draw the rectangle (points, y up; the whole view by default)
    // alike; the last one's pixels. A test fails when none settles in many frames.
    std::vector<uint8_t> settledPixels(int x0 = 0, int y0 = 0, int x1 = kWidth, int y1 = kHeight)
    {
        eng::ResourceLoader* loader = eng::ResourceLoader::getInstance();
        std::vector<uint8_t> last;
        for (int i = 0; i < 600; ++i) {
            loader->waitUntilIdle();
            frame();
            std::vector<uint8_t> px = view.readPixels();
            if (!last.empty() && loader->pendingCount() == 0 && sameIn(last, px, x0, y0, x1, y1))
                return px;
            last = std::move(px);
        }
        ADD_FAILURE() << "no two frames in a row drew " << x0 << "," << y0 << " - " << x1 << "," << y1 << " alike";
        return last;
    }
    static bool sameIn(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int x0, int y0, int x1, int y1)
    {
        for (int y = std::max(0, y0); y < std::min(int(kHeight), y1); ++y) {
            for (int x = std::max(0, x0); x < std::min(int(kWidth), x1); ++x) {
                if (!(rendertest::pixelAt(a, kWidth, kHeight, x, y) == rendertest::pixelAt(b, kWidth, kHeight, x, y)))
                    return false;
            }
        }
        return true;
    }

    eng::OffscreenGLView view;
};

}  // namespace hudtest
