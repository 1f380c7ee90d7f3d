/*
 * Turns pieces of chat input and whole chat lines into markup, and keeps a bounded list of lines
 * together with their labels in the small, middle and large panes. A line from a player enters
 * through AddChat, which drops senders on the black list, hands private lines to the friend talk
 * window, and sends the rest through ChatToString and buildLineLabels into m_chatTexts. Texts such
 * as the error notices enter through AddTextToChannel, which skips those checks. Both paths trim
 * the list first and then add at its front, so the back is always the oldest line.
 */
#include "gameui/chat/CChat.h"

#include "UI/UIMarkup.h"
#include "UI/UIScrollView.h"
#include "app/CoreSteps.h"
#include "common/tables/CText.h"
#include "common/tables/ForbiddenCfg.h"
#include "common/tables/GlobalSetup.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "gameui/chat/ChatSupport.h"
#include "gameui/friend/CFriend.h"
#include "gameui/friend/FriendAudioTalkUI.h"
#include "gameui/mall/CBazzar.h"
#include "gameui/mall/CBazzarItem.h"
#include "protocol/pk_player_social.h"

// ---- shared helpers ------------------------------------------------------------------------

namespace chat {

// Gives an empty string while there is no hero, so callers that compare names must allow for that.
std::string heroName()
{
    const CPlayer* h = game::heroPlayer();
    return h ? h->GetName() : std::string();
}

// A null parent gives null silently, so lookups can be chained; only a missing element is logged,
// with the layout's name and needer.
UI* part(UI* parent, const char* name, const char* needer)
{
    if (!parent)
        return nullptr;
    UI* found = parent->findUI(name);
    if (!found)
        Log::GetInstance()->error_out("%s: the layout %s has no element %s", needer, parent->getName().c_str(), name);
    return found;
}

// Filters only the text between tags and copies the tags unchanged, so a forbidden word can't
// break a tag's name or its numbers. For "a<N=5>b</N>" the runs "a" and "b" are filtered, while
// "<N=5>" and "</N>" pass through.
void maskForbidden(std::string& markup)
{
    ForbiddenCfg* words = ForbiddenCfg::instance();
    std::string out;
    out.reserve(markup.size());
    size_t pos = 0;
    while (pos < markup.size()) {
        const size_t open = markup.find('<', pos);
        const size_t close = open == std::string::npos ? std::string::npos : markup.find('>', open);
        // The text up to the next whole tag; a "<" without a ">" is text.
        const size_t end = close == std::string::npos ? markup.size() : open;
        std::string run = markup.substr(pos, end - pos);
        // The empty-map test keeps begin() from being the end iterator when no words are loaded.
        if (!run.empty() && !words->getForbiddenCfgMap().empty())
            words->ModifyForbidden(run, words->getForbiddenCfgMap().begin());
        out += run;
        if (close == std::string::npos)
            break;
        out.append(markup, open, close - open + 1);
        pos = close + 1;
    }
    markup.swap(out);
}

}  // namespace chat

// ---- the input's pieces ------------------------------------------------------------------

namespace {

// The text goes in as given, so escaping is the caller's choice. Colour 255,0,0, tag "I",
// m_params[4] of 7 and text "Sword" give "<C=255,0,0><I=7>[Sword]</I></C>".
std::string colourLink(const ChatNode& node, const char* tag, const std::string& text)
{
    char head[96];
    std::snprintf(head, sizeof head, "<C=%d,%d,%d><%s=%d>[", node.m_color.r, node.m_color.g, node.m_color.b, tag,
                  node.m_params[4]);
    return head + text + "]</" + tag + "></C>";
}

// Reads m_params[0] to m_params[2], unlike the coloured links, which take their number from
// m_params[4].
std::string placeLink(const ChatNode& node, const std::string& text)
{
    char head[96];
    std::snprintf(head, sizeof head, "<O=4><D=%d,%d,%d>[", node.m_params[0], node.m_params[1], node.m_params[2]);
    return head + text + "]</D></O>";
}

// The link of a name, item, third-kind or place piece, with the text given; "" for other pieces.
std::string linkOf(const ChatNode& node, const std::string& text)
{
    switch (node.m_kind) {
    case ChatNode::kName: return colourLink(node, "N", text);
    case ChatNode::kItem: return colourLink(node, "I", text);
    case ChatNode::kLink3: return colourLink(node, "P", text);
    case ChatNode::kPlace: return placeLink(node, text);
    default: return std::string();
    }
}

}  // namespace

// Plain text without tags; forEdit changes the result for the private marker alone.
std::string ChatNode::description(bool forEdit) const
{
    switch (m_kind) {
    case kName:
    case kItem:
    case kLink3:
    case kPlace: return "[" + m_text + "]";
    case kPrivateMarker:
        if (!forEdit)
            return m_text;
        // Swaps the marker's first and last characters for the prefix text and a colon. The size
        // test matters because size() - 2 is unsigned and would wrap for a shorter text.
        return text(227) + (m_text.size() >= 2 ? m_text.substr(1, m_text.size() - 2) : std::string()) + ":";
    default: return m_text;
    }
}

// Link texts go out unescaped here, unlike in historyMarkup, and an emoticon adds nothing.
std::string ChatNode::sentMarkup() const
{
    switch (m_kind) {
    case kName:
    case kItem:
    case kLink3:
    case kPlace: return linkOf(*this, m_text);
    case kEmoticon: return std::string();
    default: return m_text;  // typed text, the private marker
    }
}

std::string ChatNode::historyMarkup() const
{
    switch (m_kind) {
    case kPrivateMarker:
    case kEmoticon: return std::string();
    case kText:
        return MarkupEscapeChat(m_text);  // typed by the player: shown as typed
    // The links stay links; their texts (an item's name, a player's) show as they are written.
    case kName:
    case kItem:
    case kLink3:
    case kPlace: return linkOf(*this, MarkupEscape(m_text));
    default: return sentMarkup();
    }
}

// ---- the chat object -------------------------------------------------------------------------

CChat* CChat::instance() { return &Singleton<CChat>::instance(); }

CChat::CChat() = default;

CChat::~CChat() = default;

// Tests the pane before touching the label, so a label is not dereferenced once its pane is gone.
// The pointer is taken by reference and nulled in either case, leaving no stale one in the line.
void CChat::dropLabel(UITextEx*& label, const UIHandle& pane)
{
    if (pane && label && label->getParent())
        label->removeFromParentAndCleanup(true);
    label = nullptr;
}

// Stops one below kMaxLines, leaving room for the line the caller is about to push.
void CChat::trimLines()
{
    while (m_chatTexts.size() >= kMaxLines) {
        ChatText& oldest = m_chatTexts.back();
        dropLabel(oldest.m_pSmallText, m_pSmallChatUI);
        dropLabel(oldest.m_pMiddleText, m_pMiddleChatUI);
        dropLabel(oldest.m_pLargeText, m_pLargeChatUI);
        m_chatTexts.pop_back();
    }
}

void CChat::buildLineLabels(ChatText& line, const std::string& markup, bool notice)
{
    // A pane that is not loaded gets no label: nothing would hold it.
    const float inset = notice ? 0.f : 5.f;
    // Height 0 goes with a fixed width: a scroll 300 wide gives 295 for a chat line and 300 for a
    // notice.
    auto make = [&](UIScrollView* scroll) -> UITextEx* {
        if (!scroll)
            return nullptr;
        return UITextEx::initUITextWithString(markup, 20.f, eng::Size(float(scroll->getWidth()) - inset, 0.f), 66, 0,
                                              5);
    };
    line.m_pSmallText = make(m_pSmallChatUI.live(m_pSmallScroll));
    if (line.m_pSmallText)
        line.m_pSmallText->setIgnoreTouch(true);
    line.m_pMiddleText = make(m_pMiddleChatUI.live(m_pMiddleScroll));
    if (line.m_pMiddleText) {
        // The label is passed as its own callback data.
        line.m_pMiddleText->setNodeFunc(onMiddleChatNameUp, line.m_pMiddleText);
        if (notice)
            line.m_pMiddleText->setIgnoreTouch(true);
    }
    line.m_pLargeText = make(m_pLargeChatUI.live(m_pLargeScroll));
    if (line.m_pLargeText) {
        line.m_pLargeText->setNodeFunc(onChatNodeUp, line.m_pLargeText);
        line.m_pLargeText->setVisible(false);
    }
    if (!notice) {
        // With no hero the name is empty, so a line from any named sender counts as unread.
        const bool unread = line.m_senderName != chat::heroName();
        int pane = 1;
        for (UITextEx* label : {line.m_pSmallText, line.m_pMiddleText, line.m_pLargeText}) {
            if (label) {
                label->setVoiceKey(line.m_voiceId, unread);
                label->setPaneNumber(pane);
            }
            // Counts missing labels too, so small, middle and large stay 1, 2 and 3 whichever
            // panes are loaded.
            ++pane;
        }
    }
    // A label exists only if make found its scroll, so the scroll needs no second test.
    if (line.m_pSmallText)
        m_pSmallScroll->addChild(line.m_pSmallText);
    if (line.m_pMiddleText)
        m_pMiddleScroll->addChild(line.m_pMiddleText);
    if (line.m_pLargeText)
        m_pLargeScroll->addChild(line.m_pLargeText);
}

// Returns 1 for a line dropped by the black list and 0 otherwise. A trumpet line goes to
// AddTrumpetChat and still joins the list; a private line never does and gets no labels.
int CChat::AddChat(ChatText& line)
{
    if (CFriend::Instance()->GetFriendInfo(line.m_senderId, EFriend_Black))
        return 1;
    if (line.m_type == CHAT_CHANNEL_TRUMPET)
        AddTrumpetChat(line);
    const std::string hero = chat::heroName();
    if (line.m_type == CHAT_CHANNEL_PRIVATE &&
        !(game::heroPlayer() && line.m_senderId == game::heroPlayer()->getActorID()))
        showPrivateMarks(true);
    trimLines();
    if (line.m_type == CHAT_CHANNEL_PRIVATE) {
        TalkMsg msg;
        msg.m_strMsg = MarkupEscapeChat(line.m_content);
        msg.m_nType = 1;
        msg.m_strSender = line.m_senderName;
        // The empty test keeps a nameless sender from passing as the hero when there is none.
        const bool own = !hero.empty() && line.m_senderName == hero;
        msg.m_bNotRead = !own;
        // The hero's own line comes back from the server: it belongs to the
        // conversation with its receiver, whoever is shown now.
        FriendAudioTalkUI::getInstance()->setTalkNode(own ? line.m_receiverName : line.m_senderName, msg);
        return 0;
    }
    // Labels must be built before the push, because the list stores a copy of the line and
    // trimLines later removes the labels through that copy's pointers.
    buildLineLabels(line, ChatToString(line), false);
    m_chatTexts.push_front(line);
    UpdateUI();
    return 0;
}

// The text is used as markup without escaping, so the caller must escape anything a player typed.
// It is also shown as a tip.
void CChat::AddTextToChannel(const std::string& text, ChatChannel channel)
{
    ChatText line;
    line.m_type = channel;
    line.m_content = text;
    trimLines();
    buildLineLabels(line, text, true);
    game::showTip(text);
    m_chatTexts.push_front(line);
    UpdateUI();
}

int CChat::getChatCountByChannel(ChatChannel channel) const
{
    int count = 0;
    for (const ChatText& line : m_chatTexts)
        count += line.m_type == channel ? 1 : 0;
    return count;
}

// Codes 1 and 2 become notice lines, 3 opens the window for the trumpet item set in the global
// table, and other codes are ignored.
void CChat::onErrorResult(pk::Chat_Error_Result* result)
{
    if (!result)
        return;
    switch (result->result) {
    case 1: AddTextToChannel(text(231), CHAT_CHANNEL_NOTICE); break;
    case 2: AddTextToChannel(text(73), CHAT_CHANNEL_NOTICE); break;
    case 3: CBazzarItem::instance()->Open(GlobalSetup::instance()->geGlobalSetupData()->Trumpet_Chat_Item, 0); break;
    default: break;
    }
}

void onMsgBoxBuyChatItem(enMSG result, void*, void*)
{
    if (result == MSG_YES)
        CBazzar::instance()->Show(true);
}

void AddPrivateChatToChannel(const std::string&, ChatChannel) {}

// ---- a line's markup -------------------------------------------------------------------------

namespace {

// "@V<vip>[<N=id>name</N>] : " with the name escaped.
std::string speaker(const ChatText& line)
{
    return "@V" + std::to_string(line.m_vipLevel) + "[<N=" + std::to_string(line.m_senderId) + ">" +
           MarkupEscape(line.m_senderName) + "</N>] : ";
}

}  // namespace

// A voice line keeps its content inside the voice tag, with a channel prefix for team and guild
// only. In typed lines the channel's O tag closes after the speaker, so it doesn't cover the
// content.
std::string CChat::ChatToString(const ChatText& line) const
{
    if (line.m_isVoice == 1) {
        std::string out;
        if (line.m_type == CHAT_CHANNEL_TEAM)
            out = "<O=32>" + text(64);
        else if (line.m_type == CHAT_CHANNEL_GUILD)
            out = "<O=33>" + text(65);
        out += speaker(line) + "<voice=" + std::to_string(line.m_voiceId) + ">" + MarkupEscape(line.m_content) +
               "</voice>";
        if (line.m_type == CHAT_CHANNEL_TEAM || line.m_type == CHAT_CHANNEL_GUILD)
            out += "</O>";
        return out;
    }
    // Used for the channels where players type; system, notice and NPC lines take m_content raw,
    // so markup in them takes effect.
    const std::string content = MarkupEscapeChat(line.m_content);
    switch (line.m_type) {
    case CHAT_CHANNEL_WORLD: return "<O=30>" + text(62) + speaker(line) + "</O>" + content;
    case CHAT_CHANNEL_PRIVATE: return content;
    case CHAT_CHANNEL_TEAM: return "<O=32>" + text(64) + speaker(line) + "</O>" + content;
    case CHAT_CHANNEL_GUILD: return "<O=33>" + text(65) + speaker(line) + "</O>" + content;
    case CHAT_CHANNEL_SYSTEM: return "<O=34>" + text(66) + ": </O>" + line.m_content;
    case CHAT_CHANNEL_TRUMPET: return "<O=7>" + text(796) + speaker(line) + "</O>" + content;
    case CHAT_CHANNEL_NOTICE: return "<O=34>" + line.m_content + "</O>";
    case CHAT_CHANNEL_NPC: return "<C=204,254,5>[" + MarkupEscape(line.m_senderName) + "]:" + line.m_content + "</C>";
    default: return std::string();
    }
}

namespace {

// The lambdas fetch the chat object when a step runs, so registering them during static
// initialisation does not create it.
const core::Steps coreSteps{
    core::step(core::Phase::Frame, "CChat::onTrumpetUpdate", [](float dt) { CChat::instance()->onTrumpetUpdate(dt); }),
    core::step(core::Phase::Leaving, "CChat::unInit", [] { CChat::instance()->unInit(); }),
};

}  // namespace
