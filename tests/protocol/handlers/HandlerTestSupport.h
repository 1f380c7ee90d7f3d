// Support of the general handlers' tests: the root scene with a hero on a
// map, messages sent as frames by a loopback peer, and what the player sees
// of their effect (tips, chat lines, boxes, the banner).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "UI/CSystemMessageUI.h"
#include "UI/CWaitingUI.h"
#include "UI/MessageBoxUI.h"
#include "UI/MessageTips.h"
#include "UI/UIText.h"
#include "engine/Director.h"
#include "engine/NullGLView.h"
#include "game/MapTestSupport.h"
#include "game/WorldTestSupport.h"
#include "game/actor/CPlayer.h"
#include "game/map/MapSettingCfg.h"
#include "gameui/chat/CChat.h"
#include "gameui/main/CIconRemindPage.h"
#include "platform/bridge/JavaBridge.h"
#include "protocol/Codec.h"
#include "protocol/MessageDispatch.h"
#include "protocol/handlers/HandlerGlobals.h"
#include "protocol/pk_player_social.h"
#include "support/PlayerSpawn.h"

namespace handlertest {

using worldtest::frameOf;

// A frame of that id around raw body bytes, for frames the writer cannot make.
inline std::string rawFrame(int id, const std::string& body)
{
    std::string frame(6, '\0');
    const uint32_t length = uint32_t(body.size() + 6);
    const uint16_t word = uint16_t(id);
    std::memcpy(frame.data(), &length, 4);
    std::memcpy(frame.data() + 4, &word, 2);
    return frame + body;
}

// A frame of a message built with the generated writer.
#define QV_FRAME(Name, record) worldtest::frameOf(pk::MSG_##Name, record, pk::Write##Name, pk::SizeOf##Name)

// One result code and the tip it shows (null: no tip).
struct Code {
    int code;
    const char* tip;
};

// The frames of a message filled by a code, for tables of codes.
template <class T, class F>
std::function<std::string(int)> framer(int id, void (*write)(char*&, const T&), size_t (*size)(const T&), F fill)
{
    return [=](int code) {
        T msg{};
        fill(msg, code);
        return frameOf(id, msg, write, size);
    };
}

// Name is a message's name, pasted and used as a type: no parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define QV_FRAMER(Name, body)                                                                                          \
    handlertest::framer<pk::Name>(pk::MSG_##Name, pk::Write##Name, pk::SizeOf##Name, [](pk::Name & m, int code) body)
// NOLINTEND(bugprone-macro-parentheses)

// Maps 1 (a plain map) and 146 (the hot spring), the handlers' tables, the
// sample windows, a hero of id 5 on map 1 and a loopback peer.
class HandlerWorld : public worldtest::WorldFixture {
protected:
    static constexpr long long kHeroId = 5;

    void SetUp() override
    {
        WorldFixture::SetUp();
        view.setDesignResolutionSize(800.f, 480.f, eng::ResolutionPolicy::ShowAll);
        eng::Director::getInstance()->setOpenGLView(&view);
        const std::string maps = testsupport::freshDir("maps");
        eng::FileUtils::getInstance()->setSearchPaths(
            {maps + "/", std::string(QV_FIXTURE_DIR) + "/handler_tables/", std::string(QV_SAMPLE_UI_DIR) + "/"});
        const std::vector<std::string> rows(16, std::string(40, '.'));
        maptest::loadMaps(maps, {{maptest::setting(1), maptest::sceneBytes(40, 16, maptest::gridFromRows(rows))},
                                 {maptest::setting(146), maptest::sceneBytes(40, 16, maptest::gridFromRows(rows))}});
        ASSERT_TRUE(MapSettingCfg::instance()->init("mapsetting"));
        CChat::instance()->unInit();
        CIconRemindPage::instance()->unInit();
        CSystemMessageUI::instance()->unInit();
        bridge::clearHandlers();
        // Each test sees the unknown ids it sends logged, and starts from the
        // page addresses the one before it started from.
        ForgetLoggedUnknownIds();
        pageAddresses = {g_WebGiftURL, g_CommunityURL, g_WebEggURL, g_helperURL};
        beforeWorld();
        connect();
        hero = enterAsHero(kHeroId);
        ASSERT_NE(nullptr, hero);
        changeMap(1, 100, 100);
        // In full health: the hero's automatic potion rule stays quiet.
        hero->setLifeMax(1000);
        hero->setLife(1000);
        hero->setperlife(1.f);
        sent();
        clearTips();
        // The sample windows here have no main HUD: the box telling so is
        // not one of the handlers'.
        MessageBoxUI::deleteAllBox();
    }
    void TearDown() override
    {
        bridge::clearHandlers();
        CChat::instance()->unInit();
        CIconRemindPage::instance()->unInit();
        CSystemMessageUI::instance()->unInit();
        g_WebGiftURL = pageAddresses[0];
        g_CommunityURL = pageAddresses[1];
        g_WebEggURL = pageAddresses[2];
        g_helperURL = pageAddresses[3];
        WorldFixture::TearDown();
        eng::Director::getInstance()->setOpenGLView(nullptr);
    }

    // What a fixture adds to the resources before the hero enters the world.
    virtual void beforeWorld() {}

    // Sends the frames from the peer and runs frames until the log holds the
    // line (a marker message sent last), at most 200 frames.
    // Sends the frames and a marker after them, and runs frames until the
    // marker has been handled: everything before it has been too.
    void deliver(const std::string& frames)
    {
        pk::SysMessage marker;
        marker.kind = 99;
        ++markers;
        const std::string line = "OnSysMessage presentation[99] dropped";
        const int before = logCount(line);
        ASSERT_TRUE(server.sendAll(frames + QV_FRAME(SysMessage, marker)));
        // Frames of no time until the marker is handled (the bytes may take a
        // moment on loopback): the world's timers stand still meanwhile.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (logCount(line) == before && std::chrono::steady_clock::now() < deadline)
            frame(0.f);
        if (logCount(line) == before) {
            const std::vector<std::string> all = lines();
            std::string tail;
            for (size_t i = all.size() > 30 ? all.size() - 30 : 0; i < all.size(); ++i)
                tail += all[i] + "\n";
            FAIL() << "the frames did not arrive; connected " << g_Net.IsConnected() << "\n" << tail;
        }
    }

    // The texts of the tips shown and pending, in order, without their colour.
    std::vector<std::string> tips() const
    {
        std::vector<std::string> out;
        for (const MSGTips_Data& tip : MessageTips::instance()->getShownTips()) {
            std::string text = tip.label ? tip.label->getText() : "";
            const size_t open = text.find('>');
            if (text.rfind("<C=", 0) == 0 && open != std::string::npos && text.size() >= open + 5)
                text = text.substr(open + 1, text.size() - open - 5);
            out.push_back(text);
        }
        for (const MSGTips_AddData& tip : MessageTips::instance()->getPendingTips())
            out.push_back(tip.text);
        return out;
    }
    void clearTips() { MessageTips::instance()->unInit(); }

    // Sends the message of each code and checks the tip it shows.
    void expectTips(const char* family, std::initializer_list<Code> codes,
                    const std::function<std::string(int)>& frameOf)
    {
        for (const Code& c : codes) {
            SCOPED_TRACE(testing::Message() << family << " code " << c.code);
            clearTips();
            deliver(frameOf(c.code));
            EXPECT_EQ(c.tip ? std::vector<std::string>{c.tip} : std::vector<std::string>{}, tips());
        }
    }

    // Texts of the chat history, newest first.
    std::vector<std::string> chatTexts() const
    {
        std::vector<std::string> out;
        for (const ChatText& line : CChat::instance()->getChatTexts())
            out.push_back(line.m_content);
        return out;
    }

    CPlayer* player(long long id, int x, int y) { return playerspawn::spawn(playerspawn::look(id, x, y)); }

    eng::NullGLView view{800.f, 480.f};
    CHero* hero = nullptr;
    int markers = 0;
    std::array<std::string, 4> pageAddresses;
};

}  // namespace handlertest
