// Voice messages: private ones received (a sound one is filed under its partner with its
// clip written; one without names, with a name past what a name holds, or without a clip
// is dropped with a log line and changes nothing), and the chat's voice button held, on
// frames of a fixed length.
#include "gameui/ChatTestSupport.h"

#include "protocol/pk_player_social.h"

namespace {

using ChatVoice = chattest::ChatTest;

size_t messagesOf(const std::string& partner)
{
    for (const TalkNode& node : FriendAudioTalkUI::getInstance()->getTalkNodes())
        if (node.m_strName == partner)
            return node.m_msgs.size();
    return 0;
}

TEST_F(ChatVoice, BadPrivateVoiceMessagesAreDropped)
{
    const std::string clip = "voice-clip";
    auto message = [&](const std::string& sender, const std::string& receiver, bool withClip) {
        pk::GS2U_superChatMsg m{};
        m.kind = 0;
        m.senderId = 77;
        m.senderName = sender;
        m.receiverName = receiver;
        m.seconds = 3;
        if (withClip) {
            m.voiceData.data = clip.data();
            m.voiceData.size = static_cast<int32_t>(clip.size());
        }
        return m;
    };
    const std::string me = hero->GetName();
    const std::string longName(CChat::kMaxNameBytes + 1, 'x');
    struct Case {
        const char* what;
        pk::GS2U_superChatMsg msg;
    } bad[] = {
        {"no sender", message("", me, true)},
        {"no receiver", message("Ann", "", true)},
        {"sender past a name", message(longName, me, true)},
        {"receiver past a name", message("Ann", longName, true)},
        {"no clip", message("Ann", me, false)},
    };
    for (Case& c : bad) {
        pk::OnGS2U_superChatMsg(&c.msg);
        EXPECT_EQ(0u, messagesOf("Ann")) << c.what;
        EXPECT_EQ(0u, messagesOf(longName)) << c.what;
    }
    pk::GS2U_superChatMsg good = message("Ann", me, true);
    pk::OnGS2U_superChatMsg(&good);
    ASSERT_EQ(1u, messagesOf("Ann")) << "a sound one after them";
    int id = -1;
    for (const TalkNode& node : talk()->getTalkNodes())
        if (node.m_strName == "Ann")
            id = node.m_msgs.back().m_nID;
    EXPECT_EQ(clip, testsupport::readFile(talk()->getAudioPath() + std::to_string(id))) << "its clip";
}

}  // namespace

namespace {

// A voice message held on the chat's voice button, stepped by frames of a fixed length: a
// hold shorter than two seconds is refused, one moved more than 50 units off is cancelled,
// one held to the 15 seconds goes out by itself.
TEST_F(ChatVoice, HoldingTheVoiceButtonRecordsUntilReleaseSlideOffOrTheLimit)
{
    struct Case {
        const char* what;
        float held;    // seconds before the release (none past the limit)
        float slideY;  // where the finger is let go, from where it went down
        bool sent;
        const char* seconds;
        int tip;  // 0: none
    } cases[] = {
        {"three seconds", 3.2f, 0.f, true, "3", 0},           {"under the minimum", 1.5f, 0.f, false, "", 1743},
        {"slid off up", 3.2f, 51.f, false, "", 1742},         {"slid off down", 3.2f, -60.f, false, "", 1742},
        {"a small slide keeps it", 3.2f, 40.f, true, "3", 0}, {"held past the limit", 16.f, 0.f, true, "15", 0},
    };
    constexpr float kStep = 0.1f;
    for (const Case& c : cases) {
        clearTips();
        chats();
        voice.calls.clear();
        const eng::Point down(600.f, 100.f);
        chat()->startChatRecord(down);
        EXPECT_EQ(1, chat()->getRecordState()) << c.what;
        EXPECT_EQ(1, voice.count("startRecord")) << c.what;
        for (float t = 0.f; t + kStep / 2.f < c.held; t += kStep)
            chat()->onTrumpetUpdate(kStep);
        if (chat()->getRecordState() == 1)
            chat()->stopChatRecord(eng::Point(down.x, down.y + c.slideY));
        const std::vector<pk::Chat2Server> out = chats();
        ASSERT_EQ(c.sent ? 1u : 0u, out.size()) << c.what;
        if (c.sent) {
            EXPECT_EQ(1, out[0].voice) << c.what;
            EXPECT_EQ(c.seconds, out[0].text) << c.what;
            EXPECT_EQ(int(voice.clip.size()), out[0].voiceData.size) << c.what;
        }
        if (c.tip) {
            EXPECT_TRUE(tipped("t" + std::to_string(c.tip))) << c.what;
        }
        EXPECT_EQ(c.tip == 1742 ? 1 : 0, voice.count("cancelAudio")) << c.what;
        // The countdown starts again for the next hold.
        chat()->onTrumpetUpdate(kStep);
        EXPECT_FLOAT_EQ(CChat::kRecordSeconds, chat()->getRecordTimeLeft()) << c.what;
    }
}

}  // namespace
