// The last five messages the player sent, each with its edit string and
// pieces, shown in the history window and on the insert window's page.
#include "UI/UIManager.h"
#include "UI/UIScrollView.h"
#include "common/tables/CText.h"
#include "gameui/chat/CChat.h"
#include "gameui/chat/ChatSupport.h"
#include "gameui/friend/FriendAudioTalkUI.h"

// The labels go first, because erasing the entry loses the only pointers the list holds to them.
// The iterator is invalid afterwards, so a caller must stop using it.
void CChat::dropHistoryEntry(std::list<ChatHistoryText>::iterator entry)
{
    dropLabel(entry->m_pHistoryText);
    dropLabel(entry->m_pInsertText);
    m_historyTexts.erase(entry);
}

void CChat::AddHistoryChat(const std::string& editString, const std::vector<ChatNode>* nodes)
{
    if (editString.empty() || !nodes)
        return;
    ChatHistoryText entry;
    entry.m_editString = editString;
    // The number keeps rising and is never reused for another entry, so a label's click still
    // finds its entry after the list order has changed.
    entry.m_seq = m_historyCount++;
    for (auto it = m_historyTexts.begin(); it != m_historyTexts.end(); ++it) {
        // Sending the same text again moves it to the front instead of listing it twice. One match
        // is enough, since each add removes the older twin, and the break is needed because the
        // iterator is gone.
        if (it->m_editString == editString) {
            dropHistoryEntry(it);
            break;
        }
    }
    // Makes room before the insert: with a maximum of 5, a full list drops its last and oldest
    // entry to 4, and the push below brings it back to 5.
    if (m_historyTexts.size() > kMaxHistory - 1)
        dropHistoryEntry(std::prev(m_historyTexts.end()));
    std::string markup;
    for (const ChatNode& node : *nodes) {
        entry.m_nodes.push_back(node);
        markup += node.historyMarkup();
    }
    // Each entry has one label per window. A missing parent gives null, which UpdateHistoryUI
    // skips.
    auto label = [&](UI* parent) -> UITextEx* {
        if (!parent)
            return nullptr;
        UITextEx* l = UITextEx::initUITextWithString(markup, 18.f, eng::Size(0.f, 0.f), 18, 1, 0);
        if (!l)
            return nullptr;
        l->setEvent(TE_CLICK, onHistoryChatClick, chat::userValue(entry.m_seq));
        l->setPlayEffect(true);
        l->setUIEffectType(UI_EFFECT_SELECT);
        parent->addChild(l);
        return l;
    };
    entry.m_pHistoryText = label(chat::part(m_pHistoryUI, "textScroll"));
    entry.m_pInsertText = label(m_pHistoryList);
    m_historyTexts.push_front(entry);
    // The history window needs no layout here, as onHistoryBtnUp does it on opening.
    if (m_pInsertUI && m_pInsertUI->isVisible())
        UpdateHistoryUI();
}

void CChat::UpdateHistoryUI()
{
    // Each label is placed below the one before, with the newest highest. Two history labels of
    // height 20 land at 145 - 25 = 120 and 120 - 25 = 95.
    float historyY = 145.f;
    float insertY = 250.f;
    for (const ChatHistoryText& entry : m_historyTexts) {
        if (entry.m_pHistoryText) {
            historyY -= float(entry.m_pHistoryText->getHeight()) + 5.f;
            entry.m_pHistoryText->setPosition(10.f, historyY);
        }
        if (entry.m_pInsertText) {
            insertY -= float(entry.m_pInsertText->getHeight()) + 10.f;
            entry.m_pInsertText->setPosition(10.f, insertY);
        }
    }
}

void CChat::insertHistory(int number)
{
    reparse_input();
    auto entry = m_historyTexts.begin();
    while (entry != m_historyTexts.end() && entry->m_seq != number)
        ++entry;
    // The entry may have been dropped since its label was made; the click then does nothing.
    if (entry == m_historyTexts.end())
        return;
    const ChatHistoryText chosen = *entry;  // the input's changes may touch the list
    const std::string composed = getRealString();
    const size_t blank = composed.find(' ');
    // An input addressed to a player keeps its address: for "/Ann hi" the blank is at 4 and
    // substr(1, 3) gives "Ann". Only the body is replaced by the chosen message.
    if (composed.rfind("/", 0) == 0 && blank != std::string::npos && blank > 0) {
        const std::string name = composed.substr(1, blank - 1);
        setEditString(text(227) + name + ":" + chosen.m_editString);
        ChatNode marker;
        marker.m_kind = ChatNode::kPrivateMarker;
        marker.m_text = "/" + name + " ";
        const std::vector<ChatNode> head{marker};
        setRealChat(&head);
        // The stored pieces are appended as they are, so links in the old message remain links.
        addRealChat(&chosen.m_nodes);
        chat::show(m_pHistoryUI, false);
        UIManager::Instance()->setOnlyMessage(nullptr);
        return;
    }
    setRealChat(&chosen.m_nodes);
    setEditString(chosen.m_editString);
    chat::show(m_pHistoryUI, false);
    UIManager::Instance()->setOnlyMessage(nullptr);
    if (FriendAudioTalkUI::getInstance()->isVisible())
        FriendAudioTalkUI::getInstance()->insert(chosen.m_editString);
}
