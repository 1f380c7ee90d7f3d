// Support of the item window tests: the root scene on a real off-screen GL
// view with a 960 x 640 design area, the item windows' layouts, atlases,
// icons and fonts, the sample item rows, global constants and the test
// texts; a hero with money, the bag built as the HUD builds it, bag and
// trade messages through the player module's dispatcher and the requests
// read back from a loopback peer.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/LoopbackPeer.h"
#include "common/UISceneTestSupport.h"
#include "common/tables/CText.h"
#include "common/tables/GlobalSetup.h"
#include "engine/PNGCodec.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "game/item/ItemMgr.h"
#include "gameui/ItemTestSupport.h"
#include "gameui/SideBagTestSupport.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/bag/SmallBag.h"
#include "gameui/shop/NpcStore.h"
#include "gameui/trade/CPlayerTrade.h"
#include "protocol/MessageDispatch.h"
#include "protocol/pk_player_items.h"

namespace itemui {

inline std::string fixtures(const char* set) { return std::string(QV_FIXTURE_DIR) + "/" + set + "/"; }

// Where the screenshots go (build/test-output/).
inline std::string shotPath(const char* name) { return std::string(QV_BINARY_DIR) + "/test-output/" + name; }

class ItemWindowTest : public uitest::UISceneTest {
protected:
    static constexpr int kDesignWidth = 960;
    static constexpr int kDesignHeight = 640;
    // Design points per frame pixel.
    static constexpr float kScale = float(kDesignWidth) / kWidth;

    std::vector<std::string> searchPaths() const override
    {
        return {resources + "/", fixtures("item_windows"), fixtures("item_samples")};
    }
    void SetUp() override
    {
        UISceneTest::SetUp();
        view->setDesignResolutionSize(kDesignWidth, kDesignHeight, eng::ResolutionPolicy::ShowAll);
        ASSERT_TRUE(loadAtlas("UI/Res/ui_common.bui"));
        ASSERT_TRUE(loadAtlas("UI/Res/ui_widgets.bui"));
        ASSERT_TRUE(loadAtlas("UI/Res/ui_items.bui"));
        ASSERT_TRUE(loadAtlas("Icon/ItemIcon/item_icons.bui"));
        CText::Instance()->Uninit();
        ASSERT_TRUE(CText::Instance()->Init()) << "the test texts";
        ASSERT_TRUE(GlobalSetup::instance()->init("globalSetup"));
        // The sample rows, also when an earlier test of this process loaded another item table.
        if (!ItemCfg::instance()->getItemCfgMap().count(1001))
            ItemCfg::instance()->init("item");
        ASSERT_NE(ItemCfg::instance()->findItemDataByID(1001, ""), nullptr) << "the sample item rows";
        ItemMgr::instance()->Uninitialize();
        ItemTipsUI::instance()->unInit();
        hero = new CHero();
        hero->SetName("Hero");
        hero->setmaxEnabledBagCells(40);
        hero->setmaxEnabledStorageBagCells(30);
        hero->setmoney(1000);
        hero->setmoneyBinded(250);
        hero->setgold(77);
        hero->setgoldBinded(5);
        GameScene::GetActorManager()->SetHero(hero);
        hero->release();
        // As the HUD sets them up: the side bag first, then the bag, then the shop.
        SmallBag::instance()->init();
        ItemBag::instance()->init();
        NpcStore::instance()->init();
        ItemBag::instance()->onHeroCreated();
    }
    void TearDown() override
    {
        ItemMgr::instance()->Uninitialize();
        ItemBag::instance()->release();
        sidebagtest::release();
        CPlayerTrade::instance()->unInit();
        GameScene::GetActorManager()->SetHero(nullptr);
        CText::Instance()->Uninit();
        UISceneTest::TearDown();
    }

    template <class T>
    void deliver(int id, const T& msg, std::size_t (*size)(const T&), void (*write)(char*&, const T&))
    {
        itemtest::deliverPlayer(id, msg, size, write);
    }
    void bagInit(const std::vector<pk::ItemInfo>& items)
    {
        pk::PlayerBagInit msg;
        msg.items = items;
        deliver(pk::MSG_PlayerBagInit, msg, pk::SizeOfPlayerBagInit, pk::WritePlayerBagInit);
    }
    void destroyItem(int64_t id)
    {
        pk::PlayerDestroyItem msg{};
        msg.itemId = id;
        deliver(pk::MSG_PlayerDestroyItem, msg, pk::SizeOfPlayerDestroyItem, pk::WritePlayerDestroyItem);
    }
    // A mixed bag of the sample rows: potions, herbs, a rune, an heirloom,
    // the bag key, a bound guild badge.
    void sampleBag()
    {
        bagInit({itemtest::itemInfo(501, 1001, 0, 0, 20), itemtest::itemInfo(502, 1002, 0, 1, 7),
                 itemtest::itemInfo(503, 1003, 0, 2, 3), itemtest::itemInfo(504, 1004, 0, 3, 1),
                 itemtest::itemInfo(505, 2001, 0, 4, 12), itemtest::itemInfo(506, 12203, 0, 5, 1),
                 itemtest::itemInfo(507, 4001, 0, 9, 1), itemtest::itemInfo(508, 101, 0, 10, 2),
                 itemtest::itemInfo(509, 4002, 0, 11, 1, true), itemtest::itemInfo(510, 3001, 0, 18, 4)});
    }

    // Runs frames until the panel registry has slid the windows in.
    void settle()
    {
        for (int i = 0; i < 60; ++i)
            frame();
    }
    // The pixel under a design point (y up).
    uitest::Pixel atDesign(const std::vector<uint8_t>& px, float x, float y) const
    {
        return at(px, static_cast<int>(x / kScale), static_cast<int>(y / kScale));
    }
    // The centre of an element on screen, in design points.
    static eng::Point centreOf(const UI* ui)
    {
        const eng::Point p = ui->getRealPos();
        return {p.x + ui->getWidth() / 2.f, p.y + ui->getHeight() / 2.f};
    }
    // Keeps the frame as a PNG in build/test-output/.
    void keep(const std::vector<uint8_t>& px, const char* name)
    {
        const std::string path = shotPath(name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        EXPECT_TRUE(eng::writePNGFile(path, px.data(), kWidth, kHeight)) << path;
    }

    void connectPeer() { ASSERT_TRUE(peer.connect()); }
    // Every request of that id sent so far.
    std::vector<itemtest::SentFrame> sent(int id)
    {
        received += peer.received();
        std::vector<itemtest::SentFrame> out;
        for (const itemtest::SentFrame& f : itemtest::splitFrames(received))
            if (f.id == id)
                out.push_back(f);
        return out;
    }

    CHero* hero = nullptr;
    testsupport::LoopbackPeer peer;
    std::string received;
};

}  // namespace itemui
