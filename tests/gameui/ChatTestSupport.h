// Support of the chat, friend, private talk and player menu tests: the main
// HUD in the world on the sample resource set (which builds the chat window
// as the main screen loads), a loopback peer for what the client sends, the
// Java part's voice calls answered by the bridge's host back end, and the
// texts, tips and markup runs the player sees.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "gameui/HudTestSupport.h"

#include "UI/MessageTips.h"
#include "UI/UIEditNew.h"
#include "UI/UIScrollView.h"
#include "UI/UITextEx.h"
#include "engine/TextInputField.h"
#include "gameui/chat/CChat.h"
#include "gameui/friend/CFriend.h"
#include "gameui/friend/FriendAudioTalkUI.h"
#include "platform/bridge/JavaBridge.h"
#include "protocol/pk_friend.h"
#include "protocol/pk_player_social.h"
#include "support/TestFiles.h"
#include "update/updateGlobal.h"

namespace chattest {

// Texts with the conversions the features fill in; every other id reads "t<id>".
inline std::map<int, std::string> chatTexts()
{
    return {{227, "To "},        {405, "Remove %s?"}, {406, "%s befriends?"},  {412, "Block %s?"},
            {818, "%s online"},  {819, "%s offline"}, {953, "Blessed %s +%d"}, {956, "Needs %d"},
            {1516, "%s friend"}, {1517, "%s black"},  {1518, "%s unfriend"},   {1519, "%s unblack"},
            {990, "Bless"},      {794, "Go"},         {36, "Notice"},          {659, "Yes"},
            {660, "No"}};
}

// The calls of the Java part's voice class, answered here: a recording is a
// file written when it stops.
struct VoiceJava {
    std::vector<std::string> calls;
    std::string recording;
    std::string clip = "clip-bytes";
    int status = 0;
    bool missing = false;  // no voice methods at all

    void install()
    {
        const char* cls = "com/velqomart/quorvel/C2Java2";
        bridge::registerHandler(cls, "startRecord", "(Ljava/lang/String;)V", [this](const auto& args) {
            recording = std::get<std::string>(args[0]);
            calls.push_back("startRecord " + recording);
            return bridge::Value();
        });
        bridge::registerHandler(cls, "endRecord", "()I", [this](const auto&) {
            calls.push_back("endRecord");
            if (!recording.empty())
                std::ofstream(recording, std::ios::binary | std::ios::trunc) << clip;
            return bridge::Value(0);
        });
        bridge::registerHandler(cls, "getRecordStatus", "()I", [this](const auto&) {
            calls.push_back("getRecordStatus");
            return bridge::Value(status);
        });
        bridge::registerHandler(cls, "cancelAudio", "()V", [this](const auto&) {
            calls.push_back("cancelAudio");
            return bridge::Value();
        });
        bridge::registerHandler(cls, "playRecord", "(Ljava/lang/String;)V", [this](const auto& args) {
            calls.push_back("playRecord " + std::get<std::string>(args[0]));
            return bridge::Value();
        });
    }
    int count(const std::string& prefix) const
    {
        int n = 0;
        for (const std::string& c : calls)
            n += c.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
};

class ChatTest : public hudtest::HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        if (HasFatalFailure())
            return;
        sdcard = testsupport::freshDir("chat_sdcard");
        updateGlobal::getInstance()->set_sdCardPath_android(sdcard);
        CText::Instance()->Uninit();
        CText::Instance()->InitFromMemory(hudtest::hudTexts(chatTexts()));
        CChat::setClock(+[]() -> int64_t { return clockMs(); });
        CFriend::setClock(+[]() -> int64_t { return clockMs() / 1000; });
        bridge::clearHandlers();
        voice.install();
        hero = enterWorld(10);
        ASSERT_NE(nullptr, hero);
        frame();
        connect();
        frame();
        sent();
        ASSERT_NE(nullptr, chat()->getSmallChatUI()) << "the main screen built the chat window";
        clearTips();
    }
    void TearDown() override
    {
        CChat::setClock(nullptr);
        CFriend::setClock(nullptr);
        setChatRandom(nullptr);
        bridge::clearHandlers();
        HudTest::TearDown();
    }

    static CChat* chat() { return CChat::instance(); }
    static FriendAudioTalkUI* talk() { return FriendAudioTalkUI::getInstance(); }
    static int64_t& clockMs()
    {
        static int64_t now = 1000000;
        return now;
    }

    static ChatText line(int channel, long long sender, const std::string& name, const std::string& content)
    {
        ChatText l;
        l.m_type = ChatChannel(channel);
        l.m_senderId = sender;
        l.m_senderName = name;
        l.m_content = content;
        return l;
    }

    // The texts of the tips shown and pending, in order, without their colour.
    static std::vector<std::string> tips()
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
    static bool tipped(const std::string& text)
    {
        for (const std::string& t : tips())
            if (t == text)
                return true;
        return false;
    }
    static void clearTips() { MessageTips::instance()->unInit(); }

    // The chat messages the client sent since the last call of sent().
    std::vector<pk::Chat2Server> chats()
    {
        std::vector<pk::Chat2Server> out;
        for (const worldtest::Sent& s : sent()) {
            if (s.id != pk::MSG_Chat2Server)
                continue;
            pk::Reader in(s.body.data(), s.body.data() + s.body.size());
            pk::Chat2Server m;
            if (pk::ReadChat2Server(in, m))
                out.push_back(m);
        }
        return out;
    }

    // Typing and deleting as the input method does, one insertion at a time.
    static void typeInto(UIEditNew* edit, const std::string& text)
    {
        ASSERT_NE(nullptr, edit);
        ASSERT_NE(nullptr, edit->getTextField());
        edit->getTextField()->insertText(text.data(), text.size());
    }
    static void deleteIn(UIEditNew* edit)
    {
        ASSERT_NE(nullptr, edit);
        edit->getTextField()->deleteBackward();
    }

    // A tap at an element's centre, and the frame that runs its callback.
    void tapOn(UI* element)
    {
        ASSERT_NE(nullptr, element);
        tap(centreOf(element));
        frame();
    }
    // Frames for the panel registry to slide a window into place.
    void settle(int frames = 40)
    {
        for (int i = 0; i < frames; ++i)
            frame();
    }

    // The runs of a label, line after line.
    static std::vector<TextLineEx::TextNode*> runs(UITextEx* label)
    {
        std::vector<TextLineEx::TextNode*> out;
        if (!label)
            return out;
        for (TextLineEx& l : label->getTextLines())
            for (TextLineEx::TextNode& n : l.nodes)
                out.push_back(&n);
        return out;
    }
    // The first run of that kind in the label, or null.
    static TextLineEx::TextNode* runOf(UITextEx* label, TextNodeType type)
    {
        for (TextLineEx::TextNode* n : runs(label))
            if (n->type == type)
                return n;
        return nullptr;
    }
    // A tap on a run of a label: the run's centre on the screen.
    void tapRun(UITextEx* label, const TextLineEx::TextNode* node)
    {
        ASSERT_NE(nullptr, label);
        ASSERT_NE(nullptr, node);
        const eng::Point at = label->getRealPos();
        tap(eng::Point(at.x + node->position.x + node->width / 2.f, at.y + node->position.y + node->height / 2.f));
        frame();
    }

    std::string sdcard;
    VoiceJava voice;
    CHero* hero = nullptr;
};

}  // namespace chattest
