// The composed input: the pieces (typed text, links, the private-chat
// marker) kept in step with the edit string while the player types,
// deletes and inserts, and the markup that is sent.
#include <cstdio>

#include "UI/UIEditNew.h"
#include "common/tables/CText.h"
#include "common/tables/ColorCfg.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "game/item/ItemCfg.h"
#include "game/map/Map.h"
#include "game/map/MapSettingCfg.h"
#include "gameui/chat/CChat.h"
#include "gameui/chat/ChatSupport.h"
#include "gameui/friend/FriendAudioTalkUI.h"

namespace {

FriendAudioTalkUI* talk() { return FriendAudioTalkUI::getInstance(); }

bool talkShown() { return talk()->isVisible(); }

// Kinds the scan treats as typed text.
bool textLike(int kind)
{
    // Items, places and the private marker are left out: reparse_input removes those whole when
    // their text is damaged, while these kinds take over whatever text is there now.
    return kind == ChatNode::kText || kind == ChatNode::kName || kind == ChatNode::kLink3 ||
           kind == ChatNode::kEmoticon;
}

ChatNode textPiece(const std::string& text)
{
    ChatNode node;
    node.m_kind = ChatNode::kText;
    node.m_text = text;
    return node;
}

}  // namespace

bool CChat::isInputActive() const
{
    // The talk window counts as an input too, so the pieces can be in use while neither chat edit
    // box is.
    return m_chatUIType == ChatUI_Middle || m_chatUIType == ChatUI_Large || talkShown();
}

UIEditNew* CChat::currentEdit() const
{
    if (m_chatUIType == ChatUI_Middle)
        return m_pEditMiddle;
    if (m_chatUIType == ChatUI_Large)
        return m_pEditLarge;
    // Other window kinds have no edit box of their own. getCharCount then answers 0 and
    // setEditString does nothing, unless the talk window takes the text.
    return nullptr;
}

int CChat::getCharCount() const
{
    const UIEditNew* edit = currentEdit();
    return edit ? edit->getCharCount() : 0;
}

std::string CChat::getEditString() const
{
    // The talk window has priority over the edit boxes. Its box holds the body alone, so the
    // address head is put in front, in the same form the quick replies and the history write it.
    if (talkShown())
        return text(227) + talk()->getCurrentTarget() + ":" + talk()->getInputBoxText();
    const UIEditNew* edit = currentEdit();
    return edit ? edit->getText() : std::string();
}

void CChat::setEditString(const std::string& text)
{
    if (talkShown()) {
        talk()->insert(text);
        return;
    }
    if (UIEditNew* edit = currentEdit())
        edit->setText(text);
}

void CChat::setRealString(const std::string& text)
{
    // Stricter than isInputActive: a visible talk window is not enough, and the pieces then stay
    // unchanged.
    if (m_chatUIType != ChatUI_Middle && m_chatUIType != ChatUI_Large)
        return;
    m_realChat.clear();
    if (!text.empty())
        m_realChat.push_back(textPiece(text));
}

// The caller gets the live list, not a copy, and changes to it change the input. Every caller has
// to expect null.
std::vector<ChatNode>* CChat::getRealChat() { return isInputActive() ? &m_realChat : nullptr; }

void CChat::addRealChat(const std::vector<ChatNode>* nodes)
{
    if (!isInputActive() || !nodes)
        return;
    // The list passed in must not be m_realChat itself, since a vector cannot insert its own
    // range; setRealChat copies for that reason.
    m_realChat.insert(m_realChat.end(), nodes->begin(), nodes->end());
}

void CChat::setRealChat(const std::vector<ChatNode>* nodes)
{
    if (!isInputActive() || !nodes)
        return;
    const std::vector<ChatNode> copy = *nodes;  // the list may be our own
    m_realChat = copy;
}

// Walks the pieces in order and looks each one up in the edit string from the end of the previous
// match. The walk stops at the first piece that is not found, so one call repairs one damaged
// piece. The result is true only if an item, a place or the private marker was removed, which
// tells EditDelCallBack to rebuild the edit string.
bool CChat::reparse_input()
{
    if (!isInputActive())
        return false;
    const std::string edit = getEditString();
    size_t scan = 0;
    int previous = -1;
    bool removed = false;
    for (size_t i = 0; i < m_realChat.size();) {
        const std::string d = m_realChat[i].description(true);
        const size_t at = edit.find(d, scan);
        if (at == std::string::npos) {
            const int kind = m_realChat[i].m_kind;
            if (textLike(kind)) {
                // A changed text piece takes all text up to the next piece, or to the end if that
                // one is not found. If "hello" became "help" before a piece described as
                // "[Sword]", that piece is found at 4 and the text becomes "help".
                size_t end = edit.size();
                if (i + 1 < m_realChat.size()) {
                    const size_t next = edit.find(m_realChat[i + 1].description(true), scan);
                    if (next != std::string::npos)
                        end = next;
                }
                m_realChat[i].m_text = edit.substr(scan, end - scan);
                if (m_realChat[i].m_text.empty())
                    m_realChat.erase(m_realChat.begin() + long(i));
            } else if (kind == ChatNode::kItem || kind == ChatNode::kPrivateMarker || kind == ChatNode::kPlace) {
                m_realChat.erase(m_realChat.begin() + long(i));
                removed = true;
                // Losing the marker ends the private chat: the captions and the channel go back to
                // the world channel, and the edit box of the other window is emptied.
                if (kind == ChatNode::kPrivateMarker) {
                    setChannelCaptions(91);
                    m_editChannel = CHAT_CHANNEL_WORLD;
                    UIEditNew* other = m_chatUIType == ChatUI_Middle  ? m_pEditLarge
                                       : m_chatUIType == ChatUI_Large ? m_pEditMiddle
                                                                      : nullptr;
                    if (other)
                        other->setText("");
                }
            }
            break;
        }
        // Text between two matches was typed there and needs an owner: this piece if it is text,
        // else the text piece before it, else a new one. With "hi" and "[Sword]" in "hi
        // yo[Sword]", the gap " yo" runs from 2 to 5 and "hi" becomes "hi yo".
        if (at > scan) {
            const std::string gap = edit.substr(scan, at - scan);
            if (textLike(m_realChat[i].m_kind)) {
                m_realChat[i].m_text = gap + m_realChat[i].m_text;
            } else if (previous >= 0 && textLike(m_realChat[size_t(previous)].m_kind)) {
                m_realChat[size_t(previous)].m_text += gap;
            } else {
                m_realChat.insert(m_realChat.begin() + long(i), textPiece(gap));
                // The new piece pushed the matched one back by one, so i must follow it for
                // previous to be right.
                ++i;
            }
        }
        // d is the description from before the gap was added, so this is the true end of the match
        // in the edit string.
        scan = at + d.size();
        previous = int(i);
        ++i;
    }
    return removed;
}

std::string CChat::getRealString()
{
    if (!isInputActive())
        return std::string();
    // Because of this step the call can change the pieces and even the channel, so it is more than
    // a plain getter.
    reparse_input();
    std::string out;
    for (const ChatNode& node : m_realChat)
        out += node.sentMarkup();
    return out;
}

void CChat::insertExpression(int number)
{
    reparse_input();
    char token[16];
    // At least two digits, so 7 gives "@07". That makes three characters, the 3 in the limit
    // below, which still lets the input reach exactly kMaxInputChars.
    std::snprintf(token, sizeof token, "@%.2d", number);
    const std::string s = getEditString() + token;
    if (getCharCount() + 3 >= kMaxInputChars + 1)
        return;
    setEditString(s);
    // Joined to a text piece at the end where there is one, so that typed text and emoticons in a
    // row stay one piece.
    if (!m_realChat.empty() && m_realChat.back().m_kind == ChatNode::kText)
        m_realChat.back().m_text += token;
    else
        m_realChat.push_back(textPiece(token));
    if (talkShown())
        talk()->insert(s);
}

void CChat::insertItem(const ItemData* data)
{
    if (!data)
        return;
    reparse_input();
    const std::string s = getEditString() + "[" + data->name + "]";
    // The name is counted as a third of its bytes: 12 bytes count as 4 characters. The test comes
    // before the first change, so a refused item leaves no trace in the edit string.
    if (getCharCount() + int(data->name.size() / 3) >= kMaxInputChars + 1)
        return;
    setEditString(s);
    ChatNode node;
    node.m_kind = ChatNode::kItem;
    // The piece keeps the bare name, while the edit string shows it in brackets.
    node.m_text = data->name;
    node.m_params[4] = data->id;
    // If the quality has no colour entry, the piece keeps its default colour.
    if (const ColorData* colour = ColorCfg::instance()->getQualityColorCfgData(data->quality))
        node.m_color = eng::Color3B{colour->red, colour->green, colour->blue};
    m_realChat.push_back(node);
    if (talkShown())
        talk()->insert(s);
}

void CChat::insertAddress()
{
    reparse_input();
    CPlayer* h = game::heroPlayer();
    Map* map = h ? h->GetMap() : nullptr;
    const MapSettingData* setting = map ? map->getMapSettingData() : nullptr;
    // Without a hero, a map or its settings there is no place to name, and nothing is inserted.
    if (!setting)
        return;
    const int x = int(h->getPositionX());
    const int y = int(h->getPositionY());
    char place[320];
    // The coordinates were cut to whole numbers above, so 12.7 and 40.2 in Town give "Town,12,40".
    // A text too long for the buffer is cut off by snprintf.
    std::snprintf(place, sizeof place, "%s,%d,%d", setting->name.c_str(), x, y);
    const std::string link = std::string("[") + place + "]";
    const std::string s = getEditString() + link;
    if (getCharCount() + int(link.size() / 3) >= kMaxInputChars + 1)
        return;
    setEditString(s);
    ChatNode node;
    node.m_kind = ChatNode::kPlace;
    node.m_text = place;
    // Map id, x and y, in the order ChatTransToPos takes them.
    node.m_params[0] = setting->id;
    node.m_params[1] = x;
    node.m_params[2] = y;
    m_realChat.push_back(node);
    if (talkShown())
        talk()->insert(s);
}

// The name is taken by value, so clearing the pieces cannot destroy a name that lives in one of
// them. An empty name drops the pieces but leaves the target, the channel and the talk window as
// they were.
void CChat::setChatToPlayer(std::string name)
{
    m_realChat.clear();
    if (name.empty())
        return;
    ChatNode marker;
    marker.m_kind = ChatNode::kPrivateMarker;
    marker.m_text = "/" + name + " ";
    m_realChat.push_back(marker);
    m_privateTarget = name;
    talk()->setCurrentTarget(name, -1);
    talk()->show(true);
    m_editChannel = CHAT_CHANNEL_PRIVATE;
}

// Sets the marker alone: unlike setChatToPlayer it touches neither the target nor the channel nor
// the talk window, and it accepts an empty name.
void CChat::setPrivateMarker(const std::string& name)
{
    m_realChat.clear();
    ChatNode marker;
    marker.m_kind = ChatNode::kPrivateMarker;
    marker.m_text = "/" + name + " ";
    m_realChat.push_back(marker);
}

bool CChat::EditInsertCallBack(eng::TextInputField* field, const char* text, int length)
{
    CChat* c = instance();
    const std::string typed = text && length > 0 ? std::string(text, size_t(length)) : std::string();
    // A null text or a length of 0 or less counts as nothing typed.
    if (typed == "\n") {
        if (talkShown())
            talk()->onSend();
        else
            onSendBtnUp(nullptr, nullptr);
        if (field)
            field->detachWithIME();
        return true;
    }
    if (!c->isInputActive())
        return false;
    std::vector<ChatNode>& nodes = c->m_realChat;
    // Typed text needs a text piece at the end to go into, for instance after a link.
    if (nodes.empty() || nodes.back().m_kind != ChatNode::kText)
        nodes.push_back(textPiece(""));
    // A blank typed after "/Ann" starts a private chat with Ann. It applies only when that text is
    // the whole input, and a bare "/" or a name with a blank inside stays ordinary text.
    if (typed == " " && nodes.size() == 1 && nodes[0].m_kind == ChatNode::kText && nodes[0].m_text.rfind("/", 0) == 0) {
        const std::string name = nodes[0].m_text.substr(1);
        if (!name.empty() && name.find(' ') == std::string::npos) {
            c->setChatToPlayer(name);
            if (!nodes.empty())
                nodes.back().m_kind = ChatNode::kPrivateMarker;
            c->setChannelCaptions(93);
            c->m_editChannel = CHAT_CHANNEL_PRIVATE;
        }
    }
    // The field has not taken the typed text yet, so it is added by hand.
    const std::string s = c->getEditString() + typed;
    if (!nodes.empty() && textLike(nodes.back().m_kind)) {
        // Only what follows the last link belongs to this piece: "[Sword]hi" gives "hi". A marker
        // set just above is not text-like and is left alone.
        const size_t bracket = s.rfind(']');
        nodes.back().m_text = bracket == std::string::npos ? s : s.substr(bracket + 1);
    }
    return false;
}

bool CChat::EditDelCallBack(eng::TextInputField* field, const char*, int length)
{
    CChat* c = instance();
    if (!field || c->m_realChat.empty())
        return false;
    // The field asks before it deletes: the deletion is made here, so that
    // the pieces are compared with the text as it is afterwards. A deletion
    // that empties the box is the field's own.
    const std::string& before = field->getText();
    if (length <= 0 || size_t(length) >= before.size())
        return false;
    // The length counts bytes from the end: "abc" with length 1 leaves "ab".
    field->setText(before.substr(0, before.size() - size_t(length)));
    if (c->reparse_input()) {
        // Deleting one character of a link removes its piece, but the rest of its text is still in
        // the box. Building the text anew from the remaining pieces clears it: "a[Sword" becomes
        // "a".
        std::string rebuilt;
        for (const ChatNode& node : c->m_realChat)
            rebuilt += node.description(true);
        c->setEditString(rebuilt);
    }
    // True tells the field that the deletion is done, or it would delete a second time.
    return true;
}
