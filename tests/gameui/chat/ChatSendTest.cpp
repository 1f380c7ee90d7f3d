// The chat window in the world: what its send button sends for typed input (channel
// lines, refusals without a team, direct private lines written with two slashes), and
// the loudspeaker banner's times on a fake clock.
#include "gameui/ChatTestSupport.h"

#include <string>
#include <vector>

#include "UI/MarkupMarker.h"
#include "game/item/ItemCfg.h"
#include "gameui/ItemTestSupport.h"
#include "gameui/chat/CExpression.h"
#include "gameui/friend/FriendCfg.h"
#include "protocol/pk_player_social.h"

namespace {

class ChatSend : public chattest::ChatTest {
protected:
    // The middle pane open, its edit box holding the input.
    UIEditNew* openMiddle()
    {
        chat()->switchChatUI(ChatUI_Middle);
        settle();
        UIEditNew* edit = chat()->getEditMiddle();
        EXPECT_NE(nullptr, edit);
        return edit;
    }
    // Types the text one character at a time, as a keyboard does, into the private
    // talk window's box once that window has opened.
    void typeKeys(UIEditNew* edit, const std::string& text)
    {
        for (char c : text)
            typeInto(talk()->isVisible() && talk()->getInput() ? talk()->getInput() : edit, std::string(1, c));
    }
    void pressSend()
    {
        UI* send =
            chat()->getMiddleChatUI() ? chat()->getMiddleChatUI()->findUI("Chat_MainUI_SendMassage_Button1") : nullptr;
        ASSERT_NE(nullptr, send);
        // Its callback: a blank after "/name" has opened the private talk window over the pane.
        onSendBtnUp(send, nullptr);
        settle(2);
    }
};

TEST_F(ChatSend, TheSendButtonSendsWhatTheInputHolds)
{
    struct Case {
        const char* what;
        ChatChannel channel;
        long long guildAtChoice, guildAtSend;  // the hero's guild as the channel is chosen, as it is sent
        std::string typed;
        bool sends;
        int sentChannel;
        long long targetId;
        std::string target, text;
        std::string left;     // the input afterwards
        std::string history;  // the newest history entry afterwards ("" none new)
        std::string tip;
    };
    const Case cases[] = {
        {"an empty input", CHAT_CHANNEL_WORLD, 0, 0, "", false, 0, 0, "", "", "", "", ""},
        {"a world line", CHAT_CHANNEL_WORLD, 0, 0, "hello all", true, 1, 0, "", "hello all", "", "hello all", ""},
        {"a guild line", CHAT_CHANNEL_GUILD, 9, 9, "hi guild", true, 4, 9, "", "hi guild", "", "hi guild", ""},
        {"the guild left before sending", CHAT_CHANNEL_GUILD, 9, 0, "bye guild", false, 0, 0, "", "", "bye guild", "",
         "t226"},
        {"two slashes, a name and a blank", CHAT_CHANNEL_WORLD, 0, 0, "//abc word", true, 2, 0, "/abc", "word", "",
         "word", ""},
        {"two slashes and no blank", CHAT_CHANNEL_WORLD, 0, 0, "//abc", true, 1, 0, "", "//abc", "", "//abc", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIEditNew* edit = openMiddle();
        ASSERT_NE(nullptr, edit);
        chat()->setEditString("");
        chat()->setRealString("");
        hero->setGuildID(c.guildAtChoice);
        chat()->setEditChannel(c.channel);
        ASSERT_EQ(c.channel, chat()->getEditChannel());
        hero->setGuildID(c.guildAtSend);
        clearTips();
        chats();
        const std::string historyBefore =
            chat()->getHistoryTexts().empty() ? "" : chat()->getHistoryTexts().front().m_editString;
        typeKeys(edit, c.typed);
        pressSend();
        const std::vector<pk::Chat2Server> out = chats();
        ASSERT_EQ(c.sends ? 1u : 0u, out.size());
        if (c.sends) {
            EXPECT_EQ(c.sentChannel, out[0].channel);
            EXPECT_EQ(c.target, out[0].targetName);
            EXPECT_EQ(c.text, out[0].text);
            EXPECT_EQ(0, out[0].voice);
            EXPECT_EQ(c.targetId, out[0].targetId);
            EXPECT_EQ(hero->getActorID(), out[0].senderId);
        }
        if (c.sentChannel == 1 || c.sentChannel == 4 || !c.sends) {
            EXPECT_EQ(c.left, chat()->getEditString()) << "a sent line empties the input, a refused one stays";
        }
        const std::string historyNow =
            chat()->getHistoryTexts().empty() ? "" : chat()->getHistoryTexts().front().m_editString;
        EXPECT_EQ(c.history.empty() ? historyBefore : c.history, historyNow);
        if (!c.tip.empty()) {
            EXPECT_TRUE(tipped(c.tip));
        }
        if (c.sentChannel == 2) {
            EXPECT_EQ(c.target, chat()->getPrivateTarget()) << "the chat turns to that partner";
            EXPECT_TRUE(talk()->isVisible());
        }
        talk()->show(false);
    }
}

// An item put into the line as the server named it: the line sends its link with the name as
// it is, and the history keeps the link with the name shown as the characters it holds.
TEST_F(ChatSend, AnInsertedItemsNameShowsAsItsCharactersInTheHistory)
{
    constexpr int kItem = 930455;
    const std::string name = uitest::markedName(25);
    itemtest::serverItem(kItem, name);
    ASSERT_NE(nullptr, openMiddle());
    chat()->setEditString("");
    chat()->setRealString("");
    chat()->setEditChannel(CHAT_CHANNEL_WORLD);
    chats();
    chat()->insertItem(ItemCfg::instance()->findItemDataByID(kItem, ""));
    uitest::MarkerWatch watch;
    pressSend();
    const std::vector<pk::Chat2Server> out = chats();
    ASSERT_EQ(1u, out.size());
    EXPECT_NE(std::string::npos, out[0].text.find("<I=" + std::to_string(kItem) + ">[" + name + "]</I>"))
        << out[0].text;
    ASSERT_FALSE(chat()->getHistoryTexts().empty());
    const ChatHistoryText& entry = chat()->getHistoryTexts().front();
    UITextEx* label = entry.m_pHistoryText ? entry.m_pHistoryText : entry.m_pInsertText;
    ASSERT_NE(nullptr, label) << "a history label";
    const TextLineEx::TextNode* link = runOf(label, NODE_ITEM);
    ASSERT_NE(nullptr, link) << "the item stays a link";
    EXPECT_EQ(kItem, link->id);
    EXPECT_EQ("[" + name + "]", link->text);
    uitest::expectNoneParsed(watch);
}

TEST_F(ChatSend, TheTeamChannelCannotBeChosenWithoutATeam)
{
    openMiddle();
    chat()->setEditChannel(CHAT_CHANNEL_WORLD);
    clearTips();
    chat()->setEditChannel(CHAT_CHANNEL_TEAM);
    EXPECT_EQ(CHAT_CHANNEL_WORLD, chat()->getEditChannel());
    EXPECT_TRUE(tipped("t225"));
}

TEST_F(ChatSend, TheLoudspeakerBannerShowsALineFifteenSecondsAloneAndOneWhenOthersWait)
{
    auto horn = [&](const std::string& text) {
        ChatText l = line(CHAT_CHANNEL_TRUMPET, 7, "Ann", text);
        chat()->AddChat(l);
    };
    auto step = [&](int64_t ms) {
        clockMs() += ms;
        chat()->onTrumpetUpdate(float(ms) / 1000.f);
    };
    auto front = [&]() -> std::string {
        return chat()->getTrumpetTexts().empty() ? "" : chat()->getTrumpetTexts().front().m_content;
    };
    horn("one");
    step(0);
    EXPECT_EQ("one", front());
    step(14999);
    EXPECT_EQ("one", front()) << "15 seconds are not over";
    step(1);
    EXPECT_EQ("", front()) << "alone it goes after 15 seconds";

    horn("a");
    horn("b");
    horn("c");
    step(0);
    EXPECT_EQ("a", front());
    step(999);
    EXPECT_EQ("a", front());
    step(1);
    EXPECT_EQ("b", front()) << "others wait: a second each";
    step(0);
    step(1000);
    EXPECT_EQ("c", front());
    step(0);
    step(14000);
    EXPECT_EQ("c", front()) << "the last one alone stays";
    // A line arriving while one has been up for 10 seconds cuts it short.
    horn("d");
    step(0);
    EXPECT_EQ("d", front());
    ASSERT_EQ(1u, chat()->getTrumpetTexts().size());
    EXPECT_EQ(0, chat()->getTrumpetTexts().front().m_shownAt) << "it goes up on the next frame";
    step(0);
    EXPECT_NE(0, chat()->getTrumpetTexts().front().m_shownAt);
}

}  // namespace

namespace {

TEST_F(ChatSend, TheHeroOwnPrivateLineComesBackIntoTheOpenTalkWindow)
{
    openMiddle();
    chat()->setChatToPlayer("Ann");
    settle();
    ASSERT_TRUE(talk()->isVisible());
    typeKeys(chat()->getEditMiddle(), "Psst");
    UI* send = talk()->getRoot() ? talk()->getRoot()->findUI("Button21") : nullptr;
    tapOn(send);
    settle(2);
    const std::vector<pk::Chat2Server> out = chats();
    ASSERT_EQ(1u, out.size());
    EXPECT_EQ("Ann", out[0].targetName);
    EXPECT_EQ("Psst", out[0].text);
    pk::Chat2Player echo;
    echo.channel = CHAT_CHANNEL_PRIVATE;
    echo.senderId = hero->getActorID();
    echo.senderName = hero->GetName();
    echo.targetId = 77;
    echo.targetName = "Ann";
    echo.text = "Psst";
    echo.voiceId = -1;
    pk::OnChat2Player(&echo);
    settle(10);
    tapOn(send);
    settle(60);
    ASSERT_FALSE(talk()->getTalkNodes().empty());
    EXPECT_EQ("Ann", talk()->getTalkNodes().front().m_strName);
    EXPECT_EQ("Psst", talk()->getTalkNodes().front().m_msgs.back().m_strMsg);
}

}  // namespace

namespace {

TEST_F(ChatSend, BlessingStarsFollowTheFriendshipTable)
{
    FriendCfg::Instance()->init();
    ASSERT_EQ(400, FriendCfg::Instance()->getFriendValueMax4()) << "the sample friendship table";
    struct Case {
        int value, star;
        float percent;
    };
    const Case cases[] = {{50, 0, 0.5f}, {100, 1, 0.5f}, {199, 1, 0.995f}, {350, 3, 0.875f},
                          {400, 4, 1.f}, {900, 4, 1.f},  {-20, 0, -0.2f}};
    for (const Case& c : cases) {
        Friend_Info entry;
        entry.friendValue = c.value;
        int star = -1;
        float percent = -1.f;
        CFriend::Instance()->getStarAndPercent(&entry, &star, &percent);
        EXPECT_EQ(c.star, star) << c.value;
        EXPECT_FLOAT_EQ(c.percent, percent) << c.value;
    }
    int star = -1;
    float percent = -1.f;
    CFriend::Instance()->getStarAndPercent(nullptr, &star, &percent);
    EXPECT_EQ(-1, star) << "nothing is written without an entry";
}

}  // namespace

namespace {

// The insert window's emoticon page, reached by taps from the small pane: every
// face stands whole inside its list, seven a row, and a tap on each face that
// is no game puts its code into the input, the last face's too.
TEST_F(ChatSend, EveryFaceOfTheEmoticonPageStandsInsideItsListAndTakesATap)
{
    const auto tapNamed = [this](UI* window, const char* name) {
        ASSERT_NE(nullptr, window);
        tapOn(window->findUI(name));
        settle();
    };
    tapNamed(chat()->getSmallChatUI(), "Chat_MainUI_ScalingY1");
    tapNamed(chat()->getMiddleChatUI(), "Chat_MainUI_Fullscreen1");
    ASSERT_EQ(ChatUI_Large, chat()->getChatUIType());
    ASSERT_TRUE(frameUntil([] { return CExpression::spritesLoaded(); }));
    tapNamed(chat()->getLargeChatUI(), "ChatUI_Button2");
    UIScrollView* list = chat()->getExpressionList();
    ASSERT_NE(nullptr, list);
    ASSERT_TRUE(list->isVisible()) << "the insert window opens on its emoticon page";

    std::map<int, CExpression*> faces;
    for (eng::Node* child : list->getChildren())
        if (auto* face = dynamic_cast<CExpression*>(child))
            faces[face->getExpressionId()] = face;
    ASSERT_EQ(12u, faces.size()) << "one face for each of the sprite's twelve animations";

    // Where each face stands in the list (lower-left corner, y up).
    const struct {
        int id;
        float x, y;
    } places[] = {
        {0, 10, 236},  {1, 95, 236}, {2, 180, 236}, {3, 265, 236}, {4, 350, 236},  {5, 435, 236},
        {6, 520, 236}, {7, 10, 156}, {8, 95, 156},  {9, 180, 156}, {10, 265, 156}, {11, 350, 156},
    };
    for (const auto& p : places) {
        SCOPED_TRACE("face " + std::to_string(p.id));
        ASSERT_EQ(1u, faces.count(p.id));
        CExpression* face = faces[p.id];
        EXPECT_EQ(p.x, face->getPositionX());
        EXPECT_EQ(p.y, face->getPositionY());
        EXPECT_GE(face->getPositionX(), 0.f);
        EXPECT_GE(face->getPositionY(), 0.f);
        EXPECT_LE(face->getPositionX() + float(face->getWidth()), float(list->getWidth()));
        EXPECT_LE(face->getPositionY() + float(face->getHeight()), float(list->getHeight()));
    }

    // Faces 0 to 2 are games and go out at once; the others go into the input.
    chat()->setEditString("");
    chat()->setRealString("");
    chats();
    std::string codes;
    for (int id = 3; id < 12; ++id) {
        SCOPED_TRACE("face " + std::to_string(id));
        tapOn(faces[id]);
        codes += (id < 10 ? "@0" : "@") + std::to_string(id);
        EXPECT_EQ(codes, chat()->getEditString());
    }
    EXPECT_EQ(codes, chat()->getRealString());
    EXPECT_TRUE(chats().empty()) << "an inserted face is not sent";
}

}  // namespace
