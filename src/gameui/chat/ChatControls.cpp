// The callbacks of the chat window's buttons, pages and lists, the sending
// of a composed message, the emoticon games that go out at once and the
// quick replies.
#include <cstdio>
#include <cstdlib>

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/UIManager.h"
#include "common/tables/CText.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/chat/CChat.h"
#include "gameui/chat/CExpression.h"
#include "gameui/chat/ChatSupport.h"
#include "gameui/chat/FastReplyCfg.h"
#include "gameui/friend/FriendAudioTalkUI.h"
#include "gameui/team/CTeam_logicCfg.h"
#include "protocol/pk_player_social.h"

namespace {

// While this is null, randomNumber falls back to lrand48.
long (*g_random)() = nullptr;

long randomNumber() { return g_random ? g_random() : lrand48(); }

FriendAudioTalkUI* talk() { return FriendAudioTalkUI::getInstance(); }

// "//name rest": the blank ending the name in the first piece's text, when
// the name is there (npos otherwise). `allowFirst` lets a blank at 1 count.
size_t privateBlank(const std::vector<ChatNode>* nodes, bool allowFirst)
{
    // A null list is normal here: getRealChat returns null while no input is active. It counts as
    // no private prefix, just like an empty list.
    if (!nodes || nodes->empty())
        return std::string::npos;
    const std::string& first = nodes->front().m_text;
    if (first.rfind("//", 0) != 0)
        return std::string::npos;
    // The position returned counts from the start of the first piece, slashes included: in "//ab
    // c" the blank is at 4. Callers use it as an offset into the composed string as well.
    const size_t blank = first.find(' ');
    if (blank == std::string::npos || blank == 0 || (blank == 1 && !allowFirst))
        return std::string::npos;
    return blank;
}

void fillSender(pk::Chat2Server& msg)
{
    const CPlayer* h = game::heroPlayer();
    // Without a hero the message carries sender 0 and an empty name instead of failing.
    msg.senderId = h ? h->getActorID() : 0;
    msg.senderName = h ? h->GetName() : std::string();
}

// The channel part of a send: false, with the tip, on the team or guild
// channel without a team or a guild.
bool fillChannel(pk::Chat2Server& msg, ChatChannel channel)
{
    msg.channel = int8_t(channel);
    // 0 stands for no target. Channels other than team and guild keep it and pass, while for those
    // two a 0 from the lookup means the player has no team or guild and stops the send.
    msg.targetId = 0;
    if (channel == CHAT_CHANNEL_TEAM) {
        msg.targetId = CTeam_logicCfg::Instance()->GetTeamID();
        if (msg.targetId == 0) {
            game::showTextTip(225);
            return false;
        }
    } else if (channel == CHAT_CHANNEL_GUILD) {
        const CPlayer* h = game::heroPlayer();
        msg.targetId = h ? h->getGuildID() : 0;
        if (msg.targetId == 0) {
            game::showTextTip(226);
            return false;
        }
    }
    return true;
}

// Sends a channel message and moves the input into the history.
void sendOnChannel(CChat* c, pk::Chat2Server& msg)
{
    // Refused before anything is changed, so the composed message stays in the input and can be
    // sent on another channel.
    if (!fillChannel(msg, c->getEditChannel()))
        return;
    // Masking is applied to the outgoing text alone; the history below gets the edit string as the
    // player typed it.
    chat::maskForbidden(msg.text);
    fillSender(msg);
    msg.targetName.clear();
    msg.Send();
    // The history must copy the edit string and the pieces before the two calls below empty them.
    c->AddHistoryChat(c->getEditString(), c->getRealChat());
    c->setEditString("");
    c->setRealString("");
}

void closePanel(UI* window)
{
    if (window)
        CMainUIOpenCloseHandle::instance()->CloseUI(window);
}

}  // namespace

// Passing null returns to lrand48.
void setChatRandom(long (*random)()) { g_random = random; }

void onSendBtnUp(UI*, void*)
{
    CChat* c = CChat::instance();
    pk::Chat2Server msg{};
    // getRealString first brings the pieces in step with the edit string, so the list fetched
    // below is up to date. It is also empty when no input is active.
    const std::string composed = c->getRealString();
    if (composed.empty()) {
        // Edit string and pieces are cleared together, since reparse_input later compares one with
        // the other.
        c->setEditString("");
        c->setRealString("");
        return;
    }
    msg.text = composed;
    // This points at the input's own pieces, not at a copy, so the erase further down changes the
    // input itself.
    std::vector<ChatNode>* nodes = c->getRealChat();
    const size_t blank = privateBlank(nodes, false);
    if (blank != std::string::npos) {
        const std::string name = composed.substr(1, blank - 1);
        const std::string body = blank + 1 <= composed.size() ? composed.substr(blank + 1) : std::string();
        msg.targetName = name;
        msg.text = body;
        chat::maskForbidden(msg.text);
        // A private message with no body is not sent. The input, target and history then stay as
        // they are.
        if (!msg.text.empty()) {
            msg.channel = CHAT_CHANNEL_PRIVATE;
            fillSender(msg);
            msg.targetId = 0;
            msg.Send();
            c->setPrivateTarget(name);
            // The marker is taken out first so that the history keeps the body's pieces alone. The
            // history copies them before setChatToPlayer clears the list and puts in a fresh
            // marker, which leaves the next message addressed to the same player.
            nodes->erase(nodes->begin());
            c->AddHistoryChat(body, nodes);
            c->setChatToPlayer(name);
        }
        return;
    }
    sendOnChannel(c, msg);
}

void onSwitchChatUIBtnUp(UI* ui, void* value)
{
    if (ui)
        CChat::instance()->switchChatUI(ChatUIType(chat::valueOf(value)));
}

void onHistoryBtnUp(UI* ui, void*)
{
    if (!ui)
        return;
    CChat* c = CChat::instance();
    if (UI* history = c->getHistoryUI()) {
        UIManager::Instance()->setOnlyMessage(history);
        history->setVisible(true);
        history->Top();
    }
    // This runs even when there is no history window, because it also places the labels on the
    // insert window's page.
    c->UpdateHistoryUI();
    c->changeVoiceStatus(false);
}

void onHistoryBackUp(UI*, void*)
{
    UIManager::Instance()->setOnlyMessage(nullptr);
    chat::show(CChat::instance()->getHistoryUI(), false);
}

void onHistoryChatClick(UI* ui, void* value)
{
    if (ui)
        CChat::instance()->insertHistory(chat::valueOf(value));
}

void onChannelSwitchBtnUp(UI*, void*)
{
    CChat* c = CChat::instance();
    // Only the middle and the large window have a channel selector; with another window kind the
    // press does nothing.
    UI* selector = c->getChatUIType() == ChatUI_Middle  ? c->getMiddleChannelSelect()
                   : c->getChatUIType() == ChatUI_Large ? c->getLargeChannelSelect()
                                                        : nullptr;
    if (!selector)
        return;
    // The button toggles: a second press hides the selector again. UIManager is told about it only
    // when it has just opened.
    selector->setVisible(!selector->isVisible());
    if (selector->isVisible())
        UIManager::Instance()->setOnlyMessage(selector);
}

void onChannelBtnUp(UI*, void* value)
{
    CChat* c = CChat::instance();
    c->setEditChannel(ChatChannel(chat::valueOf(value)));
    // Both selectors are hidden whichever window the press came from, and chat::show is given
    // whatever the getters return, so no window kind has to be checked.
    chat::show(c->getMiddleChannelSelect(), false);
    chat::show(c->getLargeChannelSelect(), false);
    UIManager::Instance()->setOnlyMessage(nullptr);
    c->changeVoiceStatus(false);
}

void onChatSwitchPage(UI*, void*)
{
    UIManager::Instance()->setOnlyMessage(nullptr);
    chat::show(CChat::instance()->getMiddleChannelSelect(), false);
}

void onChatSwitchPageLarge(UI*, void*)
{
    UIManager::Instance()->setOnlyMessage(nullptr);
    chat::show(CChat::instance()->getLargeChannelSelect(), false);
}

void onSwitchChannelPageDown(UI*, void* value)
{
    CChat::instance()->switchChannelPage(ChatChannel(chat::valueOf(value)));
}

void onPrivateChatBtnUp(UI* ui, void*)
{
    talk()->show(true);
    // The target is read from the talk window after it is shown. If it is empty, setChatToPlayer
    // just clears the pieces and leaves the channel alone.
    CChat::instance()->setChatToPlayer(talk()->getCurrentTarget());
    if (ui)
        ui->setSelected(false);
}

void onChatPrivateAinmationUP(UI*, void*)
{
    CChat* c = CChat::instance();
    c->switchChannelPage(CHAT_CHANNEL_PRIVATE);
    talk()->show(true);
    // The marks that announce private messages go off here, since the player is now on the private
    // page.
    c->showPrivateMarks(false);
    c->setChatToPlayer(talk()->getCurrentTarget());
}

void onInsertBtnUp(UI*, void*)
{
    CChat* c = CChat::instance();
    if (UI* insert = c->getInsertUI())
        CMainUIOpenCloseHandle::instance()->OpenUI(insert);
    // The window opens on the emoticon page each time, whatever page was used last, and voice
    // input is switched back to the keyboard.
    c->switchInsertUIPage(InsertUI_Expression);
    c->changeVoiceStatus(false);
    talk()->onKeyPadBtnClickUp();
}

void onSwitchInsertUIBtnDown(UI*, void* value)
{
    CChat::instance()->switchInsertUIPage(InsertUIType(chat::valueOf(value)));
}

void onInsertUICloseBtnUp(UI*, void*)
{
    closePanel(CChat::instance()->getInsertUI());
    // An item tip opened from this window would otherwise stay behind after the window closes.
    ItemTipsUI::instance()->setSelectedCell(nullptr, false);
}

void onInsertItemCellUp(UI*, void* value) { CChat::instance()->onInsertItemCellSelect(chat::valueOf(value)); }

void onExpressionSpriteUp(UI*, void* value)
{
    CChat* c = CChat::instance();
    const int index = chat::valueOf(value);
    // Asked only whether the emoticon exists: the element goes at once.
    CExpression* emoticon = CExpression::intExpressionAnimation(index);
    const bool exists = emoticon != nullptr;
    if (emoticon) {
        emoticon->retain();
        emoticon->release();
    }
    // Only emoticons 0 to 2 that exist are games, drawn and sent at once. The others are inserted
    // into the input and wait for the send button.
    if (!exists || index < 0 || index > 2) {
        c->insertExpression(index);
        return;
    }
    const long r = randomNumber();
    // Games 0 and 1 draw 0 to 5, game 2 draws 0 to 2. With r = 17, index 1 gives 17 % 6 = 5 and
    // the code "@S15", while index 2 gives 17 % 3 = 2 and "@S22".
    const long result = index < 2 ? r % 6 : r % 3;
    char code[16];
    std::snprintf(code, sizeof code, "@S%d%ld", index, result);
    // Closed through its own handler, so that the item tip goes too; that handler ignores both
    // arguments.
    onInsertUICloseBtnUp(nullptr, nullptr);
    pk::Chat2Server msg{};
    msg.text = code;
    const size_t blank = privateBlank(c->getRealChat(), false);
    if (blank != std::string::npos) {
        const std::string composed = c->getRealString();
        const std::string name = composed.substr(1, blank - 1);
        msg.targetName = name;
        chat::maskForbidden(msg.text);
        msg.channel = CHAT_CHANNEL_PRIVATE;
        fillSender(msg);
        msg.targetId = 0;
        msg.Send();
        c->setPrivateTarget(name);
        // This replaces the pieces with a new marker for the same player. Unlike onSendBtnUp, this
        // branch adds nothing to the history.
        c->setChatToPlayer(name);
        return;
    }
    sendOnChannel(c, msg);
}

void onFastReplyItemChick(UI*, void* value)
{
    const FastReplyData* reply = FastReplyCfg::instance()->getFastReplyCfgData(chat::valueOf(value));
    if (!reply)
        return;
    CChat* c = CChat::instance();
    closePanel(c->getInsertUI());
    const std::string composed = c->getRealString();
    const size_t blank = composed.find(' ');
    // When the input is addressed to a player, the reply must keep that address, so the name is
    // cut out before the input is overwritten.
    if (composed.rfind("//", 0) == 0 && blank != std::string::npos && blank != 0) {
        const std::string name = composed.substr(1, blank - 1);
        c->setEditString(text(227) + name + ":" + reply->text);
        ChatNode marker;
        marker.m_kind = ChatNode::kPrivateMarker;
        marker.m_text = "/" + name + " ";
        ChatNode body;
        body.m_text = reply->text;
        // The marker has to come first, since reparse_input looks the pieces up in the order in
        // which they stand in the edit string.
        const std::vector<ChatNode> nodes{marker, body};
        c->setRealChat(&nodes);
        return;
    }
    // Without an address the reply replaces the whole input; it is not appended. setRealString
    // turns it into a single text piece.
    c->setEditString(reply->text);
    c->setRealString(reply->text);
}

void onInsertAddressBtnUP(UI*, void*) { CChat::instance()->insertAddress(); }

void onChatSettingBtnUP(UI*, void*) { CChat::instance()->showShowChatChannel(true); }

void onShowChatChannelColse(UI*, void*) { CChat::instance()->showShowChatChannel(false); }

void onSelectShowChatUP(UI*, void* value) { CChat::instance()->changeChowChatChannel(chat::valueOf(value)); }

void onVoiceBtnMiddleDown(UI* ui, void*)
{
    // The press and the release handlers form a pair: what is set here, the indicator and the
    // recording, is undone in onVoiceBtnMiddleUp.
    UIManager::Instance()->setOnlyMessage(ui);
    CChat* c = CChat::instance();
    c->showVoiceIndicator(true, true);
    c->startChatRecord(ui ? ui->getCurPos() : eng::Point());
}

void onVoiceBtnMiddleUp(UI* ui, void*)
{
    UIManager::Instance()->setOnlyMessage(nullptr);
    CChat* c = CChat::instance();
    c->showVoiceIndicator(false, true);
    // The touch position is passed on at both ends of the recording; without a button it is the
    // default point.
    c->stopChatRecord(ui ? ui->getCurPos() : eng::Point());
}

void onVoiceIconClickUp(UI*, void*) { CChat::instance()->changeVoiceStatus(true); }

void onKeyPadIconMiddleClickUp(UI*, void*) { CChat::instance()->changeVoiceStatus(false); }
