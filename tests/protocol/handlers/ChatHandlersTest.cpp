// Chat lines, system messages in their five presentations, duels and the
// view of another player, from frames sent by a loopback peer. Server and
// player text reaches markup escaped; names in formats go through the
// checked formatter into bounded buffers.
#include "UI/UIMarkup.h"
#include "UI/UITextEx.h"
#include "game/actor/CHero.h"
#include "protocol/handlers/HandlerGlobals.h"
#include "protocol/handlers/HandlerTestSupport.h"
#include "protocol/pk_player_social.h"

namespace {

// Feeds chat, system and duel messages to the handlers and checks where their text ends up: the
// chat list, the speaker's bubble, tips, message boxes or the banner. The helpers chat() and sys()
// build the frames; bubbleText() reads a bubble's markup source and bubbleShown() what that markup
// turns into, so a test can check the escaping and its effect apart. Tips, chat lines and boxes
// pile up within a test, which is why many checks clear the tips first or compare with an earlier
// count.
class ChatHandlers : public handlertest::HandlerWorld {
protected:
    std::string chat(int channel, long long sender, const std::string& text, int voice = 0)
    {
        pk::Chat2Player msg;
        msg.channel = int8_t(channel);
        msg.senderId = sender;
        msg.senderName = "P" + std::to_string(sender);
        msg.text = text;
        msg.voice = int8_t(voice);
        // A voice line carries an id, here 77, and a text line -1.
        msg.voiceId = voice ? 77 : -1;
        return QV_FRAME(Chat2Player, msg);
    }
    std::string sys(int kind, const std::string& text)
    {
        pk::SysMessage msg;
        msg.kind = kind;
        msg.text = text;
        return QV_FRAME(SysMessage, msg);
    }
    static std::string bubbleText(Charactor* speaker)
    {
        UI* bubble = speaker->GetBubble();
        // No bubble and a hidden bubble both read as an empty text, which is what the cases
        // without a bubble expect.
        if (!bubble || !bubble->isVisible())
            return "";
        for (eng::Node* child : bubble->getChildren())
            if (auto* label = dynamic_cast<UITextEx*>(child))
                return label->getText();
        // A visible bubble without a label gives a text of its own, so that it is not taken for a
        // missing bubble.
        return "?";
    }
    // What the bubble shows: its runs' texts, an icon as {name}, and whether
    // every run is white.
    static std::string bubbleShown(Charactor* speaker, bool& white)
    {
        std::string out;
        white = true;
        UI* bubble = speaker->GetBubble();
        // Without a bubble the loop runs over an empty list, so the result is empty and white
        // stays true. Callers have to compare the text as well as the colour.
        for (eng::Node* child : bubble ? bubble->getChildren() : std::vector<eng::Node*>()) {
            if (auto* label = dynamic_cast<UITextEx*>(child)) {
                for (TextLineEx& line : label->getTextLines()) {
                    for (TextLineEx::TextNode& node : line.nodes) {
                        out += node.type == NODE_ICON ? "{" + node.text + "}" : node.text;
                        // One run in another colour makes this false for good. Icons are left out,
                        // as only the colour of text matters here.
                        white = white && (node.type == NODE_ICON ||
                                          (node.color.r == 255 && node.color.g == 255 && node.color.b == 255));
                    }
                }
            }
        }
        return out;
    }
};

}  // namespace

TEST_F(ChatHandlers, ChatLinesAreKeptAndOnlyPublicTextLinesOfSpeakersInViewMakeABubble)
{
    struct Case {
        int channel;
        long long sender;
        int voice;
        bool bubble;
    };
    // A bubble needs a text line, one of the channels 1, 3, 4 or 7, and a sender in view. Each row
    // that places a speaker uses a new id, so no bubble is left over from an earlier row.
    const Case cases[] = {
        {1, 20, 0, true},   {3, 21, 0, true}, {4, 22, 0, true}, {7, 23, 0, true}, {2, 24, 0, false},  // private
        {1, 25, 1, false},                                                                            // a voice message
        {5, 26, 0, false},                                                                            // system channel
        {1, 0, 0, false},    // a system sender is never looked for
        {1, 999, 0, false},  // not in view: the line only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "channel " << c.channel << " sender " << c.sender);
        // Senders 0 and 999 get no actor on purpose; their lines still have to reach the list.
        CPlayer* speaker = c.sender != 0 && c.sender != 999 ? player(c.sender, 200, 200) : nullptr;
        const std::string text = "hi <C=255,0,0>red</C> @12 from " + std::to_string(c.sender);
        const size_t before = CChat::instance()->getChatTexts().size();
        deliver(chat(c.channel, c.sender, text, c.voice));
        // A private line must leave the public list as long as it was. The checks below read the
        // newest public line, so they are skipped for it.
        if (c.channel == 2) {
            EXPECT_EQ(before, CChat::instance()->getChatTexts().size()) << "a private line goes to the talk window";
            continue;
        }
        ASSERT_EQ(before + 1, CChat::instance()->getChatTexts().size());
        // The newest line stands at the front of the list.
        const ChatText& line = CChat::instance()->getChatTexts().front();
        EXPECT_EQ(text, line.m_content) << "the list keeps the line as sent";
        EXPECT_EQ(c.channel, line.m_type);
        EXPECT_EQ(c.voice, line.m_isVoice);
        if (speaker) {
            // The list keeps the raw text while the bubble gets the escaped one, so the two places
            // are compared with different strings.
            EXPECT_EQ(c.bubble ? MarkupEscapeChat(text) : "", bubbleText(speaker))
                << "escaped as in the chat line, emoticons kept";
            if (c.bubble) {
                bool white = false;
                // The text holds a red colour tag. Shown letter for letter and in white, it proves
                // that the tag was not applied.
                EXPECT_EQ(text, bubbleShown(speaker, white)) << "the player's tags show as typed";
                EXPECT_TRUE(white);
            }
        }
    }
    // Sender 999 leaves one line in the log after the whole table.
    EXPECT_EQ(1, logCount("OnChat2Player actor[999] not in view"));
}

TEST_F(ChatHandlers, TheBubbleComesBackInFrontOfWhatTheSpeakerShowsAfterIt)
{
    CPlayer* speaker = player(40, 200, 200);
    ASSERT_NE(nullptr, speaker);
    deliver(chat(1, 40, "hello"));
    UI* bubble = speaker->GetBubble();
    ASSERT_NE(nullptr, bubble);
    // The last child is the one in front among children of equal order.
    const auto front = [&] { return speaker->getChildren().back() == bubble; };
    // The bubble comes forward in its update, so frames are run until it has. The limit of 200
    // turns a bubble that never gets there into a failed check instead of an endless loop, and
    // steps of 0 seconds let no time pass for it.
    for (int i = 0; i < 200 && !front(); ++i)
        frame(0.f);
    ASSERT_TRUE(front());
    // The PK icon comes up after the bubble, at its order.
    speaker->SetPKProctIcon(true);
    eng::Node* icon = speaker->getChildByTag(kTagPkIcon);
    ASSERT_NE(nullptr, icon);
    // With equal orders, the place in the child list decides which one is in front. The next check
    // makes sure that the icon really covers the bubble before the second wait starts.
    ASSERT_EQ(bubble->getZOrder(), icon->getZOrder());
    ASSERT_FALSE(front());
    for (int i = 0; i < 200 && !front(); ++i)
        frame(0.f);
    EXPECT_TRUE(front()) << "the bubble's update brings it over the icon";
    // The bubble has to get in front by moving, not by pushing the icon out of the speaker's
    // children.
    const std::vector<eng::Node*>& children = speaker->getChildren();
    EXPECT_NE(children.end(), std::find(children.begin(), children.end(), icon)) << "the icon stays, behind";
    EXPECT_EQ("hello", bubbleText(speaker));
}

TEST_F(ChatHandlers, SystemMessagesTakeTheirFivePresentations)
{
    // The text holds a colour tag and an @ code, so each presentation shows whether it escapes the
    // server's text.
    const std::string text = "<C=1,2,3>Server</C> @V1 notice";
    const std::string escaped = MarkupEscape(text);
    deliver(sys(1, text));
    ASSERT_EQ(1u, tips().size());
    // Kind 1 puts its own tag around the escaped text; kind 5 below shows the same text without
    // one.
    EXPECT_EQ("<O=8>" + escaped + "</O>", tips()[0]);
    clearTips();

    deliver(sys(2, text));
    ASSERT_EQ(1u, CChat::instance()->getChatTexts().size());
    EXPECT_EQ(5, CChat::instance()->getChatTexts().front().m_type);
    EXPECT_EQ(escaped, CChat::instance()->getChatTexts().front().m_content) << "the server's text shows as it stands";

    deliver(sys(3, text));
    ASSERT_EQ(1u, MessageBoxUI::getBoxes().size());
    MessageBoxUI* box = MessageBoxUI::getBoxes().front();
    ASSERT_NE(nullptr, box->getTextLabel());
    // The box may add to the text and the title, so both are searched and not compared whole.
    EXPECT_NE(std::string::npos, box->getTextLabel()->getText().find(escaped));
    EXPECT_NE(std::string::npos, box->getTitleLabel()->getText().find("Notice")) << "text 36 as the title";

    deliver(sys(4, text));
    CSystemMessageUI* banner = CSystemMessageUI::instance();
    // The banner may already have taken the line from its queue to scroll it, so either place
    // counts. The test for an empty queue has to come before back().
    const bool queued = !banner->getQueue().empty() && banner->getQueue().back() == escaped;
    const bool running = banner->getRunningLabel() && banner->getRunningLabel()->getText() == escaped;
    EXPECT_TRUE(queued || running) << "the banner holds the escaped text";

    deliver(sys(5, text));
    // The tips were last cleared after kind 1, so a count of one also shows that kinds 2, 3 and 4
    // added no tip.
    ASSERT_EQ(1u, tips().size());
    EXPECT_EQ(escaped, tips()[0]);

    clearTips();
    // 0 and 6 lie just outside the five kinds. Each is dropped with its own line, and the box
    // counted below is still the one from kind 3.
    deliver(sys(6, text) + sys(0, text));
    EXPECT_TRUE(tips().empty());
    EXPECT_EQ(1, logCount("OnSysMessage presentation[6] dropped"));
    EXPECT_EQ(1, logCount("OnSysMessage presentation[0] dropped"));
    EXPECT_EQ(1u, MessageBoxUI::getBoxes().size()) << "no second box";
}

TEST_F(ChatHandlers, ALongSystemTipIsCutToItsBufferWithoutSplittingACharacter)
{
    std::string text;
    // The loop ends at 3000 bytes, which is 1000 characters and well past the limit of 2048.
    while (text.size() < 3000)
        text += "\xE4\xBD\xA0";  // a three-byte character
    deliver(sys(1, text));
    ASSERT_EQ(1u, tips().size());
    const std::string tip = tips()[0];
    // The opening tag takes 5 bytes, so the rest must divide by 3. A closing tag of 4 bytes would
    // leave a remainder of 1, so the check further down also shows that the cut took it.
    EXPECT_LT(tip.size(), 2048u);
    EXPECT_EQ(0u, tip.find("<O=8>"));
    // Whole characters only after the opening tag.
    EXPECT_EQ(0u, (tip.size() - 5) % 3) << tip.size();
}

TEST_F(ChatHandlers, DuelInvitationsReplaceTheStoredOneAndResultsShowTheirTexts)
{
    pk::GS2U_QieCuoInviteQuery first;
    first.playerId = 31;
    first.name = "First";
    pk::GS2U_QieCuoInviteQuery second;
    second.playerId = 32;
    second.name = "Second";
    // Both invitations come in one delivery; one is stored at a time, and the later one wins.
    deliver(QV_FRAME(GS2U_QieCuoInviteQuery, first) + QV_FRAME(GS2U_QieCuoInviteQuery, second));
    EXPECT_EQ(32, g_GS2U_QieCuoInviteQuery.playerId);
    EXPECT_EQ("Second", g_GS2U_QieCuoInviteQuery.name);

    struct Case {
        int result;
        const char* tip;  // null: none
    };
    // Results -1 to -7 lead to text 512 plus the number without its sign, so -4 gives t516. -8 and
    // -9 have texts further on, and -10 and 3 show nothing.
    const Case cases[] = {{-1, "t513"}, {-4, "t516"},   {-7, "t519"}, {-8, "t786"},
                          {-9, "t787"}, {-10, nullptr}, {3, nullptr}};
    for (const Case& c : cases) {
        clearTips();
        pk::GS2U_QieCuoInviteResult msg{};
        msg.playerId = 40;
        msg.result = int8_t(c.result);
        deliver(QV_FRAME(GS2U_QieCuoInviteResult, msg));
        EXPECT_EQ(c.tip ? std::vector<std::string>{c.tip} : std::vector<std::string>{}, tips()) << c.result;
    }
    // The result stays 0, which means accepted, and the opponent's id is stored with the hero. The
    // refusals above used 40, so 41 can only come from this message.
    pk::GS2U_QieCuoInviteResult accepted{};
    accepted.playerId = 41;
    deliver(QV_FRAME(GS2U_QieCuoInviteResult, accepted));
    EXPECT_EQ(41, hero->getQieCuoPlayerID());
}

TEST_F(ChatHandlers, TheDuelResultNamesTheWinnerFirstEscapedAndBounded)
{
    CText::Instance()->Uninit();
    std::string texts = testsupport::textTable();
    // Each placeholder is replaced where it stands, so the entries after it keep their numbers. If
    // it were not in the table, find() would give npos and replace() would throw.
    texts.replace(texts.find("t520^"), 5, "%s beat %s^");
    texts.replace(texts.find("t521^"), 5, "%s won over %s^");
    CText::Instance()->InitFromMemory(texts);
    struct Case {
        int outcome;
        std::string first, second, tip;
    };
    const std::string longName(1500, 'x');
    // Outcome 0 means that the first name won and uses text 520. Outcome 1 uses text 521 and swaps
    // the names, so the winner still comes first.
    const Case cases[] = {
        {0, "Ann", "Bob", "Ann beat Bob"},
        {1, "Ann", "Bob", "Bob won over Ann"},
        {0, "<b>", "@12", MarkupEscape("<b>") + " beat " + MarkupEscape("@12")},
    };
    for (const Case& c : cases) {
        clearTips();
        // An opponent is set before each result, so that the 0 checked below shows that the
        // handler cleared it.
        hero->setQieCuoPlayerID(9);
        pk::GS2U_QieCuoResult msg;
        msg.firstName = c.first;
        msg.secondName = c.second;
        msg.outcome = int8_t(c.outcome);
        deliver(QV_FRAME(GS2U_QieCuoResult, msg));
        EXPECT_EQ(std::vector<std::string>{c.tip}, tips());
        EXPECT_EQ(0, hero->getQieCuoPlayerID());
    }
    clearTips();
    pk::GS2U_QieCuoResult huge;
    huge.firstName = longName;
    huge.secondName = longName;
    deliver(QV_FRAME(GS2U_QieCuoResult, huge));
    ASSERT_EQ(1u, tips().size());
    // The first name alone, at 1500 bytes, is longer than the buffer. 1023 bytes of text and the
    // closing zero fill it exactly.
    EXPECT_EQ(1023u, tips()[0].size()) << "cut to the 1024-byte buffer";
}

TEST_F(ChatHandlers, AViewRefusedShowsTheTextOfItsCode)
{
    struct Case {
        int code;
        const char* tip;
    };
    // Codes -1 to -3 give text 735 plus the number without its sign, so -2 gives t737. 0 and -4,
    // on either side of that range, show nothing.
    for (const Case& c : {Case{-1, "t736"}, Case{-2, "t737"}, Case{-3, "t738"}, Case{0, nullptr}, Case{-4, nullptr}}) {
        clearTips();
        pk::RequestLookPlayerFailed_Result msg{};
        msg.result = int8_t(c.code);
        deliver(QV_FRAME(RequestLookPlayerFailed_Result, msg));
        EXPECT_EQ(c.tip ? std::vector<std::string>{c.tip} : std::vector<std::string>{}, tips()) << c.code;
    }
}
