// Support of the shop screen tests: the root scene on a real off-screen GL
// view with a 960 x 640 design area over the sample resource set of
// `make run` (the shops' layouts, pictures, texts, item rows and tables), a
// hero with gold and points, the bag built as the HUD builds it, messages
// through the player module's dispatcher, the requests read back from a
// loopback peer, and the shops' clock held by the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/CWaitingUI.h"
#include "UI/MessageBoxUI.h"
#include "UI/MessageTips.h"
#include "UI/UIText.h"
#include "app/Variant.h"
#include "common/LoopbackPeer.h"
#include "common/UISceneTestSupport.h"
#include "common/tables/CText.h"
#include "common/tables/GlobalSetup.h"
#include "common/tables/TableReader.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "game/item/ItemCfg.h"
#include "game/item/ItemMgr.h"
#include "gameui/ItemTestSupport.h"
#include "gameui/SideBagTestSupport.h"
#include "gameui/bag/ItemBag.h"
#include "gameui/bag/ItemPage.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/bag/SmallBag.h"
#include "gameui/mall/ShopUI.h"
#include "gameui/shop/NpcStore.h"
#include "protocol/pk_player_items.h"
#include "support/ElementEvents.h"

namespace shoptest {

// The shops' clock, in milliseconds, moved by the tests.
inline int64_t& clockMs()
{
    static int64_t now = 1000000000;
    return now;
}
inline int64_t testClock() { return clockMs(); }

class ShopScreenTest : public uitest::UISceneTest {
protected:
    std::vector<std::string> searchPaths() const override
    {
        return {resources + "/", std::string(QV_RUN_RESOURCES) + "/"};
    }
    void SetUp() override
    {
        UISceneTest::SetUp();
        if (HasFatalFailure())
            return;
        view->setDesignResolutionSize(960, 640, eng::ResolutionPolicy::ShowAll);
        for (const char* atlas : {"UI/Res/ui_common.bui", "UI/Res/ui_widgets.bui", "UI/Res/ui_items.bui",
                                  "UI/Res/ui_shops.bui", "Icon/ItemIcon/item_icons.bui"})
            ASSERT_TRUE(loadAtlas(atlas)) << atlas;
        shopui::setClock(testClock);
        Variant::instance().Uninitialize();
        forgetLoadedCfgs();
        CText::Instance()->Uninit();
        ASSERT_TRUE(CText::Instance()->Init()) << "the sample texts";
        ASSERT_TRUE(GlobalSetup::instance()->init("globalSetup"));
        ItemCfg::instance()->init("item");
        ASSERT_NE(ItemCfg::instance()->findItemDataByID(511, ""), nullptr) << "the shops' sample item rows";
        ItemMgr::instance()->Uninitialize();
        ItemTipsUI::instance()->unInit();
        MessageTips::setClock(+[]() -> int64_t {
            static int64_t now = 0;
            return now += 1000;
        });
        hero = new CHero();
        hero->SetName("Hero");
        hero->setLevel(30);
        hero->setmaxEnabledBagCells(40);
        hero->setmaxEnabledStorageBagCells(30);
        hero->setmoney(1000);
        hero->setmoneyBinded(250);
        hero->setgold(500);
        hero->setgoldBinded(100);
        hero->setcredit(250);
        hero->sethonor(500);
        hero->setshopPoint(300);
        GameScene::GetActorManager()->SetHero(hero);
        hero->release();
        SmallBag::instance()->init();
        ItemBag::instance()->init();
        NpcStore::instance()->init();
        ItemBag::instance()->onHeroCreated();
        ASSERT_TRUE(peer.connect());
    }
    void TearDown() override
    {
        ItemMgr::instance()->Uninitialize();
        ItemBag::instance()->release();
        sidebagtest::release();
        GameScene::GetActorManager()->SetHero(nullptr);
        CWaitingUI::instance()->unInit();
        MessageTips::instance()->unInit();
        MessageTips::setClock(nullptr);
        shopui::setClock(nullptr);
        Variant::instance().Uninitialize();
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
    // The body of the last request of that id, read with its reader.
    template <class T>
    T lastSent(int id, bool (*read)(pk::Reader&, T&))
    {
        const auto frames = sent(id);
        EXPECT_FALSE(frames.empty()) << "no request " << id;
        return frames.empty() ? T{} : frames.back().as(read);
    }
    // Runs the element's callback of an event kind, as the UI manager does after a touch.
    static void press(UI* element, TEventType kind = TE_CLICK)
    {
        ASSERT_NE(element, nullptr);
        ASSERT_TRUE(testsupport::runEvent(element, kind)) << element->getName();
    }
    static UI* in(UI* window, const std::string& name) { return window ? window->findUI(name) : nullptr; }
    // The text an element shows: a text element's own, else its label's.
    static std::string textOf(UI* element)
    {
        if (auto* label = dynamic_cast<UIText*>(element))
            return label->getText();
        return element && element->getLabel() ? element->getLabel()->getText() : std::string();
    }
    // The newest floating tip, "" without one.
    static std::string lastTip()
    {
        const auto& shown = MessageTips::instance()->getShownTips();
        std::string t = shown.empty() || !shown.back().label ? std::string() : shown.back().label->getText();
        const size_t open = t.find('>');
        if (t.rfind("<C=", 0) == 0 && open != std::string::npos && t.size() >= open + 5)
            t = t.substr(open + 1, t.size() - open - 5);
        return t;
    }
    static size_t tipCount() { return MessageTips::instance()->getShownTips().size(); }
    static std::string boxText()
    {
        const auto& boxes = MessageBoxUI::getBoxes();
        return boxes.empty() || !boxes.back()->getTextLabel() ? std::string() : boxes.back()->getTextLabel()->getText();
    }
    static void answerBox(bool yes)
    {
        const auto& boxes = MessageBoxUI::getBoxes();
        ASSERT_FALSE(boxes.empty());
        UI* window = boxes.back()->getWindow();
        if (yes)
            MessageBoxUI::OnBtnYes(window->findUI("YES"), nullptr);
        else
            MessageBoxUI::OnBtnNo(window->findUI("NO"), nullptr);
    }
    static bool waiting()
    {
        UI* w = CWaitingUI::instance()->getWindow();
        return w && w->isVisible();
    }
    static bool opened(UI* window)
    {
        const UIHandleData* d = window ? CMainUIOpenCloseHandle::instance()->getUIHandleData(window) : nullptr;
        return d && d->m_bOpen;
    }
    static std::string picture(UI* element)
    {
        const RenderBatchData* normal = element ? element->getImage().m_pNormal : nullptr;
        return normal ? normal->name : std::string();
    }
    void settle()
    {
        for (int i = 0; i < 40; ++i)
            frame();
    }

    CHero* hero = nullptr;
    testsupport::LoopbackPeer peer;
    std::string received;
};

}  // namespace shoptest
