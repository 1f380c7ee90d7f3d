// Private voice messages received: a sound one is filed under its partner with its clip
// written; one without names, with a name past what a name holds, or without a clip is
// dropped with a log line and changes nothing.
#include "gameui/ChatTestSupport.h"

#include "protocol/pk_player.h"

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
