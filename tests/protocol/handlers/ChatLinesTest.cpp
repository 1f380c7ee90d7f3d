// Chat lines from a loopback peer: their markup per channel with hostile names and
// content shown as written, black-listed senders dropped, private lines filed under
// the partner they belong to, the list kept to 40 lines, and lines of no channel or
// with oversize names dropped with a log line while the connection stays.
#include <map>

#include "UI/UIMarkup.h"
#include "common/tables/CText.h"
#include "gameui/friend/CFriend.h"
#include "gameui/friend/FriendAudioTalkUI.h"
#include "protocol/handlers/HandlerTestSupport.h"
#include "protocol/pk_friend.h"
#include "protocol/pk_player_social.h"

namespace {

// Fixture for chat tests on top of the handler world. The text table, the friend model and the
// talk window are singletons that outlive a test, so it resets the model and the window before and
// after each one; otherwise a black list or a conversation of one test would change what the next
// one sees.
class ChatLines : public handlertest::HandlerWorld {
protected:
    void SetUp() override
    {
        HandlerWorld::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this check the
        // set-up would go on in a half-built world.
        if (HasFatalFailure())
            return;
        const std::map<int, std::string> texts = {
            {62, "[World]"}, {64, "[Team]"}, {65, "[Guild]"}, {66, "[System]"}, {796, "[Horn]"}};
        std::string table;
        // The table carries no ids: a text's position between the ^ marks is its id. Every id from
        // 0 up therefore needs an entry, as one gap would shift all later texts. Ids without a
        // wording of their own get "t" and the number.
        for (int id = 0; id <= 2000; ++id) {
            const auto it = texts.find(id);
            table += (it != texts.end() ? it->second : "t" + std::to_string(id)) + "^";
        }
        CText::Instance()->Uninit();
        CText::Instance()->InitFromMemory(table);
        CFriend::Instance()->unInit();
        FriendAudioTalkUI::getInstance()->destory();
    }
    void TearDown() override
    {
        FriendAudioTalkUI::getInstance()->destory();
        CFriend::Instance()->unInit();
        HandlerWorld::TearDown();
    }
    // Builds one chat frame. The result is a plain string, so tests join several with + and
    // deliver them in that order. The channel is cast to int8_t, which lets -1 travel as a
    // negative value.
    std::string line(int channel, long long sender, const std::string& name, const std::string& text,
                     const std::string& receiver = "")
    {
        pk::Chat2Player m;
        m.channel = int8_t(channel);
        m.senderId = sender;
        m.senderName = name;
        m.targetName = receiver;
        m.text = text;
        m.voiceId = -1;
        return QV_FRAME(Chat2Player, m);
    }
    // Finds a conversation by the partner's exact name, or gives null. The pointer leads into the
    // talk window's own list, so fetch it after the last delivery that could change that list.
    static const TalkNode* conversation(const std::string& partner)
    {
        for (const TalkNode& node : FriendAudioTalkUI::getInstance()->getTalkNodes())
            if (node.m_strName == partner)
                return &node;
        return nullptr;
    }
};

// Calls ChatToString directly on lines built by hand, without frames, so each expectation depends
// on the line's fields alone.
TEST_F(ChatLines, EachChannelHasItsMarkupAndPeerTextShowsAsWritten)
{
    struct Case {
        int channel, vip, voice;
        const char* name;
        const char* content;
        std::string markup;
    };
    const std::string hostileName = "<#3C>N=1<#3E>Eve<#40>V5";  // MarkupEscape of "<N=1>Eve@V5"
    // The rows differ in who may use markup. Horn content and the nameless lines of channels 5 and
    // 8 keep their tags, while team, guild and private content is escaped. Voice text goes inside
    // a voice tag, and a world voice line loses its label and colour. Channel 6 gives an empty
    // string.
    const Case cases[] = {
        {1, 2, 0, "Ann", "hi @01", "<O=30>[World]@V2[<N=7>Ann</N>] : </O>hi @01"},
        {1, 0, 0, "<N=1>Eve@V5", "x", "<O=30>[World]@V0[<N=7>" + hostileName + "</N>] : </O>x"},
        {3, 1, 0, "Ann", "<voice=9>a</voice>",
         "<O=32>[Team]@V1[<N=7>Ann</N>] : </O>" + MarkupEscapeChat("<voice=9>a</voice>")},
        {4, 0, 0, "Ann", "@V5 vip", "<O=33>[Guild]@V0[<N=7>Ann</N>] : </O>" + MarkupEscapeChat("@V5 vip")},
        {7, 3, 0, "Ann", "<C=1,2,3><I=7>[Sword]</I></C>",
         "<O=7>[Horn]@V3[<N=7>Ann</N>] : </O><C=1,2,3><I=7>[Sword]</I></C>"},
        {2, 0, 0, "Ann", "<N=3>x</N>", MarkupEscapeChat("<N=3>x</N>")},
        {5, 0, 0, "", "Server <O=4>notice</O>", "<O=34>[System]: </O>Server <O=4>notice</O>"},
        {8, 0, 0, "", "Own notice", "<O=34>Own notice</O>"},
        {9, 0, 0, "Elder<N=1>", "Welcome", "<C=204,254,5>[Elder<#3C>N=1<#3E>]:Welcome</C>"},
        {3, 0, 1, "Ann", "4<x>", "<O=32>[Team]@V0[<N=7>Ann</N>] : <voice=12>4<#3C>x<#3E></voice></O>"},
        {1, 0, 1, "Ann", "3", "@V0[<N=7>Ann</N>] : <voice=12>3</voice>"},
        {6, 0, 0, "Ann", "x", ""},
    };
    for (const Case& c : cases) {
        ChatText l;
        l.m_type = ChatChannel(c.channel);
        l.m_senderId = 7;
        l.m_senderName = c.name;
        l.m_content = c.content;
        l.m_vipLevel = c.vip;
        l.m_isVoice = c.voice;
        // The 12 is the number expected in the voice tags above; lines without voice carry -1.
        l.m_voiceId = c.voice ? 12 : -1;
        EXPECT_EQ(c.markup, CChat::instance()->ChatToString(l)) << "channel " << c.channel << " " << c.content;
    }
    // A forged name run in content is no run: the line's only name run is the sender's.
    ChatText forged;
    forged.m_type = CHAT_CHANNEL_WORLD;
    forged.m_senderId = 7;
    forged.m_senderName = "Ann";
    forged.m_content = "<N=99>Admin</N>@V5";
    MarkupLines lines;
    ASSERT_TRUE(ParseMarkup(CChat::instance()->ChatToString(forged), MarkupLevel::Extended, "UIText,1",
                            MarkupGameData(), lines));
    // Counts name runs after parsing, as the display would meet them. If the forged tag got
    // through unescaped, the count would be 2.
    int nameRuns = 0;
    for (const auto& l : lines)
        for (const MarkupRun& run : l)
            nameRuns += run.type == NODE_PLAYER ? 1 : 0;
    EXPECT_EQ(1, nameRuns);
}

TEST_F(ChatLines, BlackListedSendersAreDroppedAndTheListKeepsFortyLines)
{
    pk::GS2U_LoadBlack black;
    pk::FriendInfo e;
    // List 3 is the black list, and sender id 66 is matched against this entry.
    e.list = 3;
    e.playerId = 66;
    e.name = "Spam";
    black.entries.push_back(e);
    deliver(QV_FRAME(GS2U_LoadBlack, black));
    // Both lines travel in one delivery, so Ann's arrival shows that only the listed sender is
    // dropped.
    deliver(line(1, 66, "Spam", "buy gold") + line(1, 7, "Ann", "hello"));
    EXPECT_EQ(std::vector<std::string>{"hello"}, chatTexts());

    std::string many;
    // With "hello" already there, 46 lines arrive in total. The newest 40 stay, which are n5 to
    // n44, so "hello" and n0 to n4 fall out.
    for (int i = 0; i < 45; ++i)
        many += line(1, 7, "Ann", "n" + std::to_string(i));
    deliver(many);
    ASSERT_EQ(CChat::kMaxLines, chatTexts().size());
    EXPECT_EQ("n44", chatTexts().front());
    EXPECT_EQ("n5", chatTexts().back());
}

// The partner is the sender of a line the hero receives, but the receiver of a line the hero sent.
TEST_F(ChatLines, PrivateLinesAreFiledUnderThePartnerTheyBelongTo)
{
    deliver(line(2, 7, "Ann", "hi Hero", "Hero") + line(2, 8, "Bo", "hey", "Hero"));
    // The hero's own line comes back from the server, sent to Ann while Bo is shown.
    deliver(line(2, kHeroId, "Hero", "hi <N=1>Ann", "Ann"));
    EXPECT_TRUE(chatTexts().empty()) << "private lines live in the talk window";
    const TalkNode* ann = conversation("Ann");
    const TalkNode* bo = conversation("Bo");
    ASSERT_NE(nullptr, ann);
    ASSERT_NE(nullptr, bo);
    ASSERT_EQ(2u, ann->m_msgs.size());
    EXPECT_EQ("hi Hero", ann->m_msgs.front().m_strMsg);
    EXPECT_TRUE(ann->m_msgs.front().m_bNotRead);
    // The talk window stores text already escaped, so the comparison is with the escaped form.
    EXPECT_EQ(MarkupEscapeChat("hi <N=1>Ann"), ann->m_msgs.back().m_strMsg);
    EXPECT_FALSE(ann->m_msgs.back().m_bNotRead) << "the hero's own line is read";
    // Bo's count stays at 1, which shows that the hero's line to Ann went by its receiver and not
    // by the latest conversation.
    EXPECT_EQ(1u, bo->m_msgs.size());
}

TEST_F(ChatLines, LinesOfNoChannelOrWithOversizeNamesAreDroppedAndTheConnectionStays)
{
    // One byte over the limit, which is the 65 in the expected log lines.
    const std::string longName(CChat::kMaxNameBytes + 1, 'n');
    deliver(line(0, 7, "Ann", "zero") + line(10, 7, "Ann", "ten") + line(-1, 7, "Ann", "minus") +
            line(1, 7, longName, "long") + line(2, 7, "Ann", "to a long one", longName));
    EXPECT_EQ(1, logCount("OnChat2Player channel[0] dropped"));
    EXPECT_EQ(1, logCount("OnChat2Player channel[10] dropped"));
    EXPECT_EQ(1, logCount("OnChat2Player channel[-1] dropped"));
    // Two drops: one frame has the long name as its sender, the other as its receiver.
    EXPECT_EQ(2, logCount("OnChat2Player name bytes[65] dropped"));
    EXPECT_TRUE(chatTexts().empty());
    deliver(line(1, 7, "Ann", "still here"));
    EXPECT_EQ(std::vector<std::string>{"still here"}, chatTexts());
    EXPECT_TRUE(g_Net.IsConnected());
}

}  // namespace
