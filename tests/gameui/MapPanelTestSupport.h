// Support of the map panel and story book tests: the root scene on a real
// off-screen GL view over the sample world (maps, minimaps, tables) with the
// panel's layouts, pictures and fonts, a hero entered through its base
// record, the game connection on a loopback peer and the floating tips.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "UI/MessageTips.h"
#include "UI/UIText.h"
#include "common/LoopbackPeer.h"
#include "common/UISceneTestSupport.h"
#include "engine/ResourceLoader.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/map/Map.h"
#include "gameui/ItemTestSupport.h"
#include "protocol/MessageDispatch.h"
#include "protocol/pk_player_world.h"

namespace mappanel {

inline std::string fixtureRoot() { return std::string(QV_FIXTURE_DIR) + "/map_panel/"; }
inline std::string runRoot() { return std::string(QV_RUN_RESOURCES) + "/"; }

class MapPanelScene : public uitest::UISceneTest {
protected:
    std::vector<std::string> searchPaths() const override { return {resources + "/", fixtureRoot(), runRoot()}; }
    void SetUp() override
    {
        UISceneTest::SetUp();
        // The atlases the root scene and the quest log hold; the panel's markers
        // are textures it loads by their paths.
        ASSERT_TRUE(loadAtlas("UI/Res/ui_common.bui"));
        ASSERT_TRUE(loadAtlas("UI/Res/ui_quest.bui"));
        // Texts up to 2000, each "t<id>" beyond the core's own.
        std::string texts = testsupport::textTable();
        for (int id = 1501; id <= 2000; ++id)
            texts += "t" + std::to_string(id) + "^";
        CText::Instance()->Uninit();
        CText::Instance()->InitFromMemory(texts);
        MessageTips::setClock(+[]() -> int64_t {
            static int64_t now = 0;
            return now += 1000;
        });
        ASSERT_TRUE(peer.connect());
    }
    void TearDown() override
    {
        eng::ResourceLoader* loader = eng::ResourceLoader::getInstance();
        for (int i = 0; i < 200 && loader->pendingCount() > 0; ++i) {
            loader->waitUntilIdle();
            loader->deliverCompletions();
        }
        MessageTips::instance()->unInit();
        MessageTips::setClock(nullptr);
        UISceneTest::TearDown();
    }

    CHero* enterAsHero(long long id, int level = 10, int faction = 1)
    {
        pk::PlayerBaseInfo info{};
        info.playerId = id;
        info.name = "Hero";
        info.level = static_cast<int16_t>(level);
        pk::OnPlayerBaseInfo(&info);
        CHero* hero = game::hero();
        if (hero)
            hero->setFaction(faction);
        return hero;
    }
    void changeMap(int mapDataId, int x, int y)
    {
        pk::ChangeMap cm{};
        cm.mapDataId = mapDataId;
        cm.mapId = 500 + mapDataId;
        cm.x = static_cast<int16_t>(x);
        cm.y = static_cast<int16_t>(y);
        pk::OnChangeMap(&cm);
    }
    // A player-module message as the dispatcher hands it over.
    template <class T>
    void deliver(int id, const T& msg, std::size_t (*size)(const T&), void (*write)(char*&, const T&))
    {
        std::vector<char> bytes(2 + size(msg));
        char* out = bytes.data();
        pk::Put(out, static_cast<uint16_t>(id));
        write(out, msg);
        ASSERT_TRUE(DoMessage_player(bytes.data(), static_cast<int>(bytes.size()))) << id;
    }
    // The texts of the tips shown and waiting.
    std::vector<std::string> tips() const
    {
        std::vector<std::string> out;
        for (const MSGTips_Data& shown : MessageTips::instance()->getShownTips())
            if (shown.label)
                out.push_back(shown.label->getText());
        for (const MSGTips_AddData& pending : MessageTips::instance()->getPendingTips())
            out.push_back(pending.text);
        return out;
    }
    // Whether that tip is shown or waiting (other features may tip too).
    bool tipped(const std::string& text) const
    {
        for (const std::string& t : tips())
            if (t == text)
                return true;
        return false;
    }
    // Frames the client sent since the last call (heartbeats left out).
    std::vector<itemtest::SentFrame> sent()
    {
        std::vector<itemtest::SentFrame> out;
        for (const itemtest::SentFrame& f : itemtest::splitFrames(peer.received()))
            if (f.id != 1013)
                out.push_back(f);
        return out;
    }
    // A tap in the middle of an element.
    void tapOn(UI* ui)
    {
        ASSERT_NE(nullptr, ui);
        const eng::Point at = ui->getRealPos();
        tap(at.x + float(ui->getWidth()) / 2.f, at.y + float(ui->getHeight()) / 2.f);
        frame();
    }
    // Pixels of an element's rectangle on screen that pass the test.
    template <class Pred>
    int countIn(const std::vector<uint8_t>& px, UI* ui, Pred pred) const
    {
        const eng::Point at = ui->getRealPos();
        const int x0 = std::max(0, int(at.x)), y0 = std::max(0, int(at.y));
        const int x1 = std::min(kWidth, int(at.x) + ui->getWidth());
        const int y1 = std::min(kHeight, int(at.y) + ui->getHeight());
        return count(px, x0, y0, x1, y1, pred);
    }
    std::string savePng(const char* name)
    {
        const std::filesystem::path out = std::filesystem::path(QV_BINARY_DIR) / "test-output" / name;
        std::filesystem::create_directories(out.parent_path());
        EXPECT_TRUE(view->saveScreenshot(out.string())) << out;
        return out.string();
    }

    testsupport::LoopbackPeer peer;
};

}  // namespace mappanel
