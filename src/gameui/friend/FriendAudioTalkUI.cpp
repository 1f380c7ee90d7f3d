/*
 * Runs private conversations, in text and voice, in a window with one list of partners' names and
 * one of the current partner's bubbles. m_talkNodes holds the lines and the bubbles are drawn from
 * it, so setTalkNode() files a line first and show() then redraws. A clip is recorded from
 * touch-down until release or for about 15 seconds and sent by onSendAudio(); a received one is
 * stored as a numbered file whose number its bubble carries. getInstance() loads the window on
 * first use, and destory() drops window and conversations.
 */
#include "gameui/friend/FriendAudioTalkUI.h"

#include <dirent.h>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/PanelWindow.h"
#include "UI/UIData.h"
#include "UI/UIEditNew.h"
#include "UI/UIManager.h"
#include "UI/UIMarkup.h"
#include "UI/UIScrollView.h"
#include "UI/UITextEx.h"
#include "app/CoreSteps.h"
#include "app/Variant.h"
#include "common/tables/CText.h"
#include "common/util/CappedFolder.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "engine/FileUtils.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "game/sprite/Animation.h"
#include "game/sprite/QVUIAnimation.h"
#include "gameui/chat/CChat.h"
#include "gameui/chat/ChatSupport.h"
#include "gameui/friend/VoiceBridge.h"
#include "gameui/playermenu/CPlayerMenu.h"
#include "protocol/pk_player_social.h"
#include "update/updateGlobal.h"

namespace {

constexpr const char* kRecordFile = FriendAudioTalkUI::kPrivateRecording;

// Set at touch-down and read at release: false means that recording was not allowed, so the
// release has nothing to send.
bool g_enableAudio = false;
eng::Point g_startPoint;

std::string heroName()
{
    const CPlayer* h = game::heroPlayer();
    return h ? h->GetName() : std::string();
}

void setShown(UI* element, bool shown)
{
    if (element)
        element->setVisible(shown);
}

void askOnline(const std::string& name)
{
    pk::U2GS_getOnlinePlayerID ask;
    ask.name = name;
    ask.Send();
}

// The voice folder: "<sd card>/quorvel<channel>/Release_Res/audio/rev_audio/";
// empty while the SD-card root is not known.
std::string voiceFolder()
{
    updateGlobal* global = updateGlobal::getInstance();
    const std::string root = global->get_sdCardPath_android();
    if (root.empty())
        return std::string();
    return root + "/quorvel" + global->m_channelSuffix + "/Release_Res/audio/rev_audio/";
}

// Whether the box stands for the partner: its root's text is the name in markup.
bool namesPartner(const UI* box, const std::string& name) { return box->getText() == MarkupEscape(name); }

// Gives a copy of the child list, so callers can move or remove children while they loop over it.
// Children that are not UI elements are left out, and a null parent gives an empty list.
std::vector<UI*> childrenOf(UI* parent)
{
    std::vector<UI*> out;
    if (!parent)
        return out;
    for (eng::Node* node : parent->getChildren())
        if (UI* ui = dynamic_cast<UI*>(node))
            out.push_back(ui);
    return out;
}

}  // namespace

FriendAudioTalkUI::FriendAudioTalkUI()
{
    m_strAudioPath = voiceFolder();
    if (m_strAudioPath.empty())
        return;
    Log::GetInstance()->debug_out("FriendAudioTalk   sdcard path %s", m_strAudioPath.c_str());
    std::error_code ec;
    std::filesystem::create_directories(m_strAudioPath, ec);
}

FriendAudioTalkUI::~FriendAudioTalkUI() = default;

FriendAudioTalkUI* FriendAudioTalkUI::getInstance()
{
    FriendAudioTalkUI& talk = Singleton<FriendAudioTalkUI>::instance();
    if (!talk.m_bInit)
        talk.init();
    return &talk;
}

std::string FriendAudioTalkUI::getAudioPath()
{
    // Built when the SD-card root is known (the first use may come earlier).
    if (m_strAudioPath.empty()) {
        m_strAudioPath = voiceFolder();
        if (!m_strAudioPath.empty()) {
            std::error_code ec;
            std::filesystem::create_directories(m_strAudioPath, ec);
        }
    }
    return m_strAudioPath;
}

bool FriendAudioTalkUI::storeClip(const std::string& name, const char* data, size_t size)
{
    const std::string folder = getAudioPath();
    if (folder.empty())
        return false;
    CappedFolder voices(folder, kMaxVoiceFiles, kMaxVoiceBytes, {kPrivateRecording, kChatRecording});
    return voices.store(name, data, size);
}

void FriendAudioTalkUI::init()
{
    m_bVisible = false;
    m_pRoot = preparePanelWindow(loadUI(kLayout));
    if (!m_pRoot)
        return;  // tried again on the next use, the conversations kept
    UI* root = m_pRoot;
    m_pListenTip = findUI(root, "talk_listen1", -1);
    m_pMsgScroll = dynamic_cast<UIScrollView*>(findUI(root, "scroll1", -1));
    m_pNameScroll = dynamic_cast<UIScrollView*>(findUI(root, "scroll2", -1));
    m_pInput = dynamic_cast<UIEditNew*>(findUI(root, "write", -1));
    static const char* const kButtons[] = {"Button22", "Button23", "Button21", "TipsClose1", "PlayerClose"};
    // The index in kButtons becomes the button's tag, and onButtonClickUp() switches on it: 0
    // talk, 2 send, 3 close the conversation, 4 close the window. Reordering the names changes
    // what the buttons do.
    for (int tag = 0; tag < 5; ++tag)
        m_pButtons[tag] = findUI(root, kButtons[tag], tag);
    m_pNameLabel = findUI(root, "null2", -1);
    for (UI* button : m_pButtons)
        if (button)
            button->setEvent(TE_CLICK, onBtnClick_audioTalk, nullptr);
    // The talk button needs two events: touch-down starts the recording, and the shared click
    // handler ends it. It starts hidden because the window begins in keyboard mode.
    if (UI* talk = m_pButtons[0]) {
        talk->setEvent(TE_TOUCH_DOWN, onBtnAudioDown, nullptr);
        talk->setVisible(false);
    }
    if (UI* insert = m_pButtons[1])
        insert->setEvent(TE_CLICK, onInsertBtnUp, nullptr);
    for (UIScrollView* scroll : {m_pMsgScroll, m_pNameScroll})
        if (scroll)
            scroll->SetScrollType(UIScrollView::SCROLL_VERTICAL);
    if (m_pMsgScroll)
        m_pMsgScroll->setEvent(TE_CLICK, audioMainScrollDragEnd, nullptr);
    if (UI* place = root->findUI("ButtonR1"))
        place->setEvent(TE_CLICK, onInsertAddressUp, nullptr);
    if (m_pNameLabel)
        m_pNameLabel->setEvent(TE_CLICK, onNameUIClickUp, nullptr);
    m_pVoiceBtn = root->findUI("Voice541");
    if (m_pVoiceBtn) {
        m_pVoiceBtn->setEvent(TE_CLICK, onVoiceBtnUp, nullptr);
        m_pVoiceBtn->Top();
    }
    m_pKeyPadBtn = root->findUI("word541");
    if (m_pKeyPadBtn) {
        m_pKeyPadBtn->setEvent(TE_CLICK, onKeyPadBtnUp, nullptr);
        m_pKeyPadBtn->setVisible(false);
    }
    if (m_pInput) {
        m_pInput->setInsertTextCallBack(CChat::EditInsertCallBack);
        m_pInput->setDelTextCallBack(CChat::EditDelCallBack);
    }
    setShown(m_pListenTip, false);
    m_bInit = true;
}

void FriendAudioTalkUI::destory()
{
    // The window pointers are cleared without destroying the window. m_nAudioCount is left alone,
    // so clips received later do not reuse the numbers of earlier ones.
    m_bInit = false;
    m_bVisible = false;
    m_talkNodes.clear();
    m_nVoiceMode = 0;
    m_pRoot = m_pListenTip = m_pNameLabel = m_pVoiceBtn = m_pKeyPadBtn = nullptr;
    m_pMsgScroll = m_pNameScroll = nullptr;
    m_pInput = nullptr;
    for (UI*& button : m_pButtons)
        button = nullptr;
}

bool FriendAudioTalkUI::isVisible()
{
    if (!m_pRoot)
        return false;
    m_bVisible = m_pRoot->isVisible();
    return m_bVisible;
}

std::string FriendAudioTalkUI::getInputBoxText() const
{
    return m_pRoot && m_pInput ? m_pInput->getText() : std::string();
}

void FriendAudioTalkUI::clearBubbles()
{
    if (m_pRoot && m_pMsgScroll)
        m_pMsgScroll->removeAllChildrenWithCleanup(true);
}

void FriendAudioTalkUI::show(bool open)
{
    if (!m_pRoot) {
        Log::GetInstance()->error_out("FriendAudioTalkUI::show: %s is not loaded", kLayout);
        return;
    }
    if (!open) {
        m_bVisible = false;
        CMainUIOpenCloseHandle::instance()->CloseUI(m_pRoot);
        // The small chat comes back only when the large chat window is not open. The bubbles can
        // be cleared below because the next opening draws them again from m_talkNodes.
        UI* large = UIManager::Instance()->findUI("ChatUI.ui");
        if (!large || !large->isVisible())
            CChat::instance()->switchChatUI(ChatUI_Small);
        onChannelBtnUp(nullptr, chat::userValue(CHAT_CHANNEL_WORLD));
        clearBubbles();
        CChat::instance()->clearComposition();
        return;
    }
    m_bVisible = true;
    if (m_strCurTarget.empty() && !m_talkNodes.empty())
        m_strCurTarget = m_talkNodes.front().m_strName;
    // There are three cases. A partner with a conversation is redrawn from its lines. A partner
    // without one gets an empty line filed, which creates the conversation and its name box, while
    // addMsg() draws nothing for it. With no partner at all the window is closed again and a tip
    // is shown.
    if (std::optional<TalkNode> node = findTalkNodeByName(m_strCurTarget)) {
        clearBubbles();
        setCurrentTarget(m_strCurTarget, m_nCurTargetID);
        addMsg(*node);
    } else if (!m_strCurTarget.empty()) {
        TalkMsg empty;
        setTalkNode(m_strCurTarget, empty);
    } else {
        show(false);
        m_talkNodes.clear();
        CChat::instance()->showPrivateMarks(false);
        game::showTextTip(1804);
        return;
    }
    CMainUIOpenCloseHandle::instance()->OpenUI(m_pRoot);
    refreshSelectedNameBox(m_strCurTarget);
}

void FriendAudioTalkUI::setCurrentTarget(const std::string& name, long long id)
{
    const std::string shown = m_pNameLabel ? m_pNameLabel->getText() : std::string();
    // A partner already on show is left alone, so redrawing for a new line does not wipe the text
    // being typed. A label with empty markup counts as showing nobody, and then the name is
    // written again.
    if (name == m_strCurTarget && !shown.empty() && shown != "<C=255,100,0></C>")
        return;
    m_strCurTarget = name;
    m_nCurTargetID = id;
    if (m_pRoot && m_pNameLabel)
        m_pNameLabel->setText("<C=255,100,0>" + MarkupEscape(name) + "</C>");
    if (m_pRoot && m_pInput)
        m_pInput->setText("");
    CChat::instance()->setPrivateMarker(name);
}

std::optional<TalkNode> FriendAudioTalkUI::findTalkNodeByName(const std::string& name) const
{
    // The result is a copy: changing it does not change the stored conversation, and it stays
    // valid when m_talkNodes changes.
    for (const TalkNode& node : m_talkNodes)
        if (!node.m_strName.empty() && node.m_strName == name)
            return node;
    return std::nullopt;
}

bool FriendAudioTalkUI::removeTalkNodeByName(const std::string& name)
{
    for (auto it = m_talkNodes.begin(); it != m_talkNodes.end(); ++it) {
        if (!it->m_strName.empty() && it->m_strName == name) {
            m_talkNodes.erase(it);
            return true;
        }
    }
    return false;
}

std::string FriendAudioTalkUI::partnerOf(const UI* box) const
{
    // The box holds the name in escaped markup, so each stored name is escaped for the comparison
    // and the plain one is returned. A box that matches no conversation gives an empty name.
    for (const TalkNode& node : m_talkNodes)
        if (namesPartner(box, node.m_strName))
            return node.m_strName;
    return std::string();
}

UI* FriendAudioTalkUI::nameBox(const std::string& name) const
{
    for (UI* box : childrenOf(m_pRoot.live(m_pNameScroll)))
        if (namesPartner(box, name))
            return box;
    return nullptr;
}

void FriendAudioTalkUI::fileNew(const std::string& name, const TalkMsg& msg)
{
    // The conversation is stored before any window work, so a line that arrives while there is no
    // name list is not lost.
    TalkNode node;
    node.m_strName = name;
    node.m_msgs.push_back(msg);
    m_talkNodes.push_back(node);
    if (!m_pRoot || !m_pNameScroll)
        return;
    // Taken before the new box is loaded, so that before.back() below is the last older box and
    // not the new one itself.
    const std::vector<UI*> before = childrenOf(m_pRoot.live(m_pNameScroll));
    UI* box = m_pNameScroll->loadChild(kNameBoxLayout);
    if (!box)
        return;
    box->setSize(142, 75);
    box->setContentSize(eng::Size(142.f, 75.f));
    // The root's text names the partner (hidden, but a label all the same); the "name" element shows it.
    box->setText(MarkupEscape(name));
    if (box->getLabel())
        box->getLabel()->setVisible(false);
    setShown(box->findUI("talkNameBox"), false);
    // The panel and the label share a handler that takes the clicked element's parent as the box,
    // so both must stay direct children of the box's root.
    if (UI* panel = box->findUI("ListPanel1"))
        panel->setEvent(TE_CLICK, onClickTalkNameBox, nullptr);
    if (UI* label = box->findUI("name")) {
        label->setText(MarkupEscape(name));
        label->setEvent(TE_CLICK, onClickTalkNameBox, nullptr);
        label->setIgnoreTouch(true);
    }
    setShown(box->findUI("TargetLock1"), false);
    if (auto* mark = box->find<QVUIAnimation>("chat")) {
        mark->setAnimationInfo(0, 19, 15, 1.f, -1, 0, 1);
        if (Animation* anim = mark->getAnimation())
            anim->setPosition(50.f, 0.f);
        if (m_talkNodes.size() <= 1)
            mark->setVisible(false);
    }
    // Boxes are 75 high with a gap of 10 and stack downward: in a list 400 high the first goes to
    // 315 and the next to 230.
    const float y =
        before.empty() ? float(m_pNameScroll->getHeight()) - 85.f : before.back()->getPositionY() - 75.f - 10.f;
    box->setPosition(2.f, y);
}

void FriendAudioTalkUI::setTalkNode(const std::string& name, TalkMsg& msg)
{
    if (name.empty())
        return;
    std::string key = name;
    const std::string self = heroName();
    // A line named after the hero is the hero's own, so it is filed under the current partner,
    // with the sender set so that addMsg() draws it on the hero's side. The change reaches the
    // caller's msg, which is passed by reference. Without a current partner the line is dropped.
    if (!self.empty() && key == self) {
        msg.m_strSender = self;
        key = m_strCurTarget;
        if (key.empty())
            return;
    }
    bool found = false;
    for (TalkNode& node : m_talkNodes) {
        if (node.m_strName.empty() || node.m_strName != key)
            continue;
        node.m_msgs.push_back(msg);
        // The oldest line goes once the new one takes the count above kMaxMsgs.
        if (node.m_msgs.size() > TalkNode::kMaxMsgs)
            node.m_msgs.pop_front();
        // The mark is for conversations other than the current one; onClickTalkNameBox() hides it
        // again.
        if (key != m_strCurTarget)
            if (UI* box = nameBox(key))
                setShown(box->findUI("chat"), true);
        found = true;
        break;
    }
    if (!found)
        fileNew(key, msg);
    // Redraws the conversation through show(), which finds the line just filed; while the window
    // is closed nothing needs drawing. When show() itself came here for a new partner, the
    // conversation exists by now, so the two do not keep calling each other.
    if (isVisible())
        show(true);
}

void FriendAudioTalkUI::addMsg(TalkNode node)
{
    if (node.m_strName.empty())
        return;
    const std::string self = heroName();
    for (TalkMsg line : node.m_msgs) {
        if (line.m_strMsg.empty())
            continue;
        const bool partner = line.m_strSender != self;
        // Type 0 is a voice clip, anything else is text. The hero's own clips lose the unread
        // mark; the loop works on copies, so the stored lines are not altered.
        if (line.m_nType == 0) {
            if (!partner)
                line.m_bNotRead = false;
            addAudio(line, partner);
        } else {
            addText(line.m_strMsg.c_str(), partner);
        }
    }
}

float FriendAudioTalkUI::nextY(UI* list, float height, float gap) const
{
    // Has to be called before the new element is added, because it measures from the last child.
    // Positions count upward: in an empty list 400 high, an element of 40 with a gap of 20 goes to
    // 340, and a following one of 30 goes to 290.
    const std::vector<UI*> children = childrenOf(list);
    if (children.empty())
        return float(list->getHeight()) - height - gap;
    return children.back()->getPositionY() - height - gap;
}

UI* FriendAudioTalkUI::generateTextUI(const std::string& text, bool partner)
{
    const float half = m_pRoot && m_pMsgScroll ? float(m_pMsgScroll->getWidth()) / 2.f : 0.f;
    const int alignment = partner ? 34 : 36;
    // The label is first made at its own width to measure it, and made again at half the list's
    // width if it is wider than that. In a list 400 wide, text of 260 is laid out within 200,
    // while text of 120 keeps its width.
    UITextEx* label = UITextEx::initUITextWithString(text, 20.f, eng::Size(0.f, 0.f), alignment, 0, 5);
    if (label && float(label->getWidth()) > half)
        label = UITextEx::initUITextWithString(text, 20.f, eng::Size(half, 0.f), alignment, 0, 5);
    if (!label)
        return nullptr;
    label->setNodeFunc(onChatNodeUp, label);
    UIData record;
    record.m_type = UI_TYPE_NORMAL;
    record.m_align = 18;
    record.m_width = label->getWidth() + 20;
    record.m_height = label->getHeight() + 20;
    record.m_strImage = partner ? "speak_greenBlack.png" : "speak_myBlack.png";
    record.m_keepSize = 1;
    UI* bubble = record.createUI();
    bubble->setImage(record.m_strImage, false);
    if (partner)
        label->setPosition(10.f, 10.f);
    else
        label->setPosition(float(label->getWidth()) < half ? 5.f : 0.f, 10.f);
    bubble->addChild(label);
    return bubble;
}

void FriendAudioTalkUI::addText(const char* text, bool partner)
{
    if (!text || !*text || !m_pRoot || !m_pMsgScroll)
        return;
    UI* bubble = generateTextUI(text, partner);
    if (!bubble)
        return;
    const float x = partner ? 10.f : float(m_pMsgScroll->getWidth() - bubble->getWidth()) - 10.f;
    bubble->setPosition(x, nextY(m_pMsgScroll, float(bubble->getHeight()), 20.f));
    m_pMsgScroll->addChild(bubble);
    removeFirst(m_pMsgScroll);
    m_pMsgScroll->resetEndPos();
}

void FriendAudioTalkUI::addTextUI(UI* element, bool partner)
{
    if (!element || !m_pRoot || !m_pMsgScroll)
        return;
    const int half = m_pMsgScroll->getWidth() / 2;
    element->setWidth(half);
    element->setVisible(true);
    float x = 0.f;
    if (!partner) {
        element->setAlign(UIAlignFlagsFromCode(4));
        x = float(half);
    }
    element->setPosition(x, nextY(m_pMsgScroll, float(element->getHeight()), 0.f));
    m_pMsgScroll->addChild(element);
    removeFirst(m_pMsgScroll);
    m_pMsgScroll->resetEndPos();
}

void FriendAudioTalkUI::addAudio(TalkMsg msg, bool partner)
{
    if (!m_pRoot || !m_pMsgScroll)
        return;
    UI* bubble = UI::node();
    bubble->setImage("speak_green.png", true);
    // The tag carries the clip's number, from which onClickAudioItem() gets the file to play.
    bubble->setTag(msg.m_nID);
    UI* mark = UI::node();
    mark->setImage("speak_listen.png", true);
    mark->setIgnoreTouch(true);
    float x = 0.f;
    if (partner) {
        mark->setPosition(float(bubble->getWidth() - mark->getWidth() - 5),
                          float((bubble->getHeight() - mark->getHeight()) / 2));
    } else {
        mark->setPosition(5.f, float((bubble->getHeight() - mark->getHeight()) / 2));
        x = float(m_pMsgScroll->getWidth() - bubble->getWidth()) - 10.f;
        bubble->setImage("speak_my.png", false);
    }
    bubble->setPosition(x, nextY(m_pMsgScroll, float(bubble->getHeight()), 20.f));
    bubble->setText(msg.m_strTime + "'");
    bubble->setEvent(TE_CLICK, onClickAudioItem, nullptr);
    mark->setVisible(msg.m_bNotRead);
    // The last argument tags the mark as 1, which is how onClickAudioItem() finds it and hides it.
    bubble->addChild(mark, 1, 1);
    m_pMsgScroll->addChild(bubble);
    removeFirst(m_pMsgScroll);
    m_pMsgScroll->resetEndPos();
}

void FriendAudioTalkUI::removeFirst(UI* list)
{
    const std::vector<UI*> children = childrenOf(list);
    if (int(children.size()) <= kMaxBubbles)
        return;
    // The bubbles that stay move up by the oldest one's height plus 10, so one of 40 moves them by
    // 50. Only one bubble is removed per call, which is enough because the add methods call this
    // after each bubble they add.
    const float up = float(children.front()->getHeight()) + 10.f;
    for (size_t i = 1; i < children.size(); ++i)
        children[i]->setPositionY(children[i]->getPositionY() + up);
    children.front()->removeFromParentAndCleanup(true);
}

void FriendAudioTalkUI::restartScrollPos()
{
    if (m_pRoot && m_pMsgScroll)
        m_pMsgScroll->resetStartPos();
}

void FriendAudioTalkUI::clickTalkNameBox(const std::string& name)
{
    // Tapping the current partner asks for the player menu, while tapping another one only
    // switches to it. The wish is kept in a flag because the menu opens later, when the answer to
    // the online question comes in.
    m_bShowPlayerMenu = true;
    if (name == m_strCurTarget)
        return;
    m_bShowPlayerMenu = false;
    if (std::optional<TalkNode> node = findTalkNodeByName(name)) {
        setCurrentTarget(name, -1);
        clearBubbles();
        addMsg(*node);
    }
}

void FriendAudioTalkUI::refreshSelectedNameBox(const std::string& name)
{
    for (UI* box : childrenOf(m_pRoot.live(m_pNameScroll)))
        setShown(box->findUI("TargetLock1"), namesPartner(box, name));
}

void FriendAudioTalkUI::removeTalkNameBoxByName(const std::string& name)
{
    UI* removed = nullptr;
    float up = 0.f;
    for (UI* box : childrenOf(m_pRoot.live(m_pNameScroll))) {
        // Only the first match is removed. The boxes after it move up by its height plus 10, the
        // same 85 that fileNew() leaves from one box to the next. The removed box is shifted too,
        // which does not matter.
        if (!removed && namesPartner(box, name)) {
            removed = box;
            up = float(box->getHeight()) + 10.f;
        }
        if (removed)
            box->setPositionY(box->getPositionY() + up);
    }
    if (removed)
        removed->removeFromParentAndCleanup(true);
}

void FriendAudioTalkUI::closeAndSwitchChat()
{
    if (m_strCurTarget.empty())
        return;
    // The next partner is set before show(), which then redraws for it. With no conversation left
    // the partner's name is empty, and show() closes the window.
    if (removeTalkNodeByName(m_strCurTarget)) {
        removeTalkNameBoxByName(m_strCurTarget);
        const std::string next = m_talkNodes.empty() ? std::string() : m_talkNodes.front().m_strName;
        setCurrentTarget(next, -1);
    }
    show(true);
}

void FriendAudioTalkUI::onButtonClickUp(UI*, int tag)
{
    switch (tag) {
    case 0: {
        CChat::instance()->showVoiceIndicator(false, true);
        // State 1 means still recording. If the time ran out in onUpdate(), the clip has been
        // dealt with there and the state is no longer 1, so this release does not send it again.
        if (g_enableAudio && m_nRecordState == 1) {
            const float dy = (m_pRoot ? m_pRoot->getCurPos().y : 0.f) - g_startPoint.y;
            // A difference of more than 50 up or down from the touch-down point cancels the clip:
            // going from 100 to 160 cancels, going to 140 sends.
            if (dy > 50.f || dy < -50.f) {
                cancelAudio();
                m_nRecordState = 3;
                game::showTextTip(1742);
            } else {
                onSendAudio();
            }
        } else {
            m_nRecordState = 3;
        }
        break;
    }
    case 2: onSend(); break;
    case 3: closeAndSwitchChat(); break;
    case 4: show(false); break;
    default: break;
    }
}

void FriendAudioTalkUI::onSend()
{
    if (getInputBoxText().empty())
        return;
    CChat* c = CChat::instance();
    pk::Chat2Server msg{};
    std::string real = c->getRealString();
    if (real.empty())
        return;
    msg.text = real;
    std::string receiver;
    std::vector<ChatNode>* nodes = c->getRealChat();
    if (nodes && !nodes->empty()) {
        const size_t blank = nodes->front().m_text.find(' ');
        // The first node starts with one leading character and the receiver's name up to a blank.
        // In "/Ann hello" the blank is at 4, so the receiver is Ann and the text is hello. A blank
        // at 0 or 1 would leave no name, so such a text is not split and goes out with an empty
        // receiver.
        if (blank != std::string::npos && blank != 0 && blank != 1) {
            receiver = real.substr(1, blank - 1);
            msg.text = real.substr(blank + 1);
            chat::maskForbidden(msg.text);
            nodes->erase(nodes->begin());
            c->AddHistoryChat(getInputBoxText(), nodes);
        }
    }
    if (msg.text.empty())
        return;
    const CPlayer* h = game::heroPlayer();
    msg.channel = CHAT_CHANNEL_PRIVATE;
    msg.senderId = h ? h->getActorID() : 0;
    msg.senderName = h ? h->GetName() : std::string();
    msg.targetId = m_nCurTargetID;
    msg.targetName = receiver;
    msg.voice = 0;
    msg.Send();
    c->setPrivateTarget(m_strCurTarget);
    if (nodes && !nodes->empty())
        nodes->erase(nodes->begin());
    c->setChatToPlayer(receiver);
    if (m_pRoot && m_pInput)
        m_pInput->setText("");
}

void FriendAudioTalkUI::insert(const std::string& text)
{
    if (m_strCurTarget.empty() || !m_pRoot || !m_pInput)
        return;
    const std::string prefix = CText::Instance()->GetText(227) + m_strCurTarget + ":";
    std::string rest = text;
    if (rest.find(prefix) != std::string::npos)
        rest = rest.size() >= prefix.size() ? rest.substr(prefix.size()) : std::string();
    m_pInput->setText(rest);
}

void FriendAudioTalkUI::checkPlayerInfo()
{
    if (m_strCurTarget.empty())
        return;
    // Set before asking, so that the answer opens the player menu in onGS2U_returnPlayerID().
    m_bShowPlayerMenu = true;
    askOnline(m_strCurTarget);
}

void FriendAudioTalkUI::checkOffline()
{
    for (const TalkNode& node : m_talkNodes)
        askOnline(node.m_strName);
}

void FriendAudioTalkUI::onGS2U_returnPlayerID(pk::GS2U_returnPlayerID* msg)
{
    if (!msg)
        return;
    if (msg->playerId == 0) {
        // Not online: the tip alone, the wish for the menu stays.
        game::showTextTip(73);
        return;
    }
    if (m_bShowPlayerMenu)
        CPlayerMenu::instance()->Open(msg->playerId, msg->name, 1789);
    // One answer that carries a player uses up the wish, so later ones, such as those to
    // checkOffline(), do not open the menu.
    m_bShowPlayerMenu = false;
}

void FriendAudioTalkUI::onVoiceBtnClickUp()
{
    if (m_pRoot) {
        // Voice mode swaps the input for the talk button and one mode button for the other.
        // onKeyPadBtnClickUp() is the exact reverse, so a change here needs its counterpart there.
        setShown(m_pKeyPadBtn, true);
        setShown(m_pButtons[0], true);
        setShown(m_pVoiceBtn, false);
        setShown(m_pInput, false);
    }
    m_nVoiceMode = 1;
}

void FriendAudioTalkUI::onKeyPadBtnClickUp()
{
    if (m_pRoot) {
        setShown(m_pKeyPadBtn, false);
        setShown(m_pButtons[0], false);
        setShown(m_pVoiceBtn, true);
        setShown(m_pInput, true);
    }
    m_nVoiceMode = 0;
}

// ---- voice messages ------------------------------------------------------------------

void FriendAudioTalkUI::onStartAudio()
{
    Log::GetInstance()->debug_out("onStartAudio +++");
    CChat::instance()->showVoiceIndicator(true, true);
    const std::string path = getAudioPath() + kRecordFile;
    Log::GetInstance()->debug_out("FriendAudioTalk fileName %s", path.c_str());
    startRecord(path);
    m_nRecordState = 1;
    Log::GetInstance()->debug_out("onStartAudio ---");
}

void FriendAudioTalkUI::onUpdate(float dt)
{
    if (m_nRecordState != 1) {
        // The timer is held at 15 while nothing is being recorded, so onStartAudio() can begin a
        // clip without setting it.
        m_fRecordTime = 15.f;
        return;
    }
    m_fRecordTime -= dt;
    if (m_fRecordTime <= 0.f) {
        m_nRecordState = 4;
        // onSendAudio() takes the clip's length from the timer, so it has to run before the timer
        // is set to 0 below.
        onSendAudio();
        CChat::instance()->showVoiceIndicator(false, true);
        m_fRecordTime = 0.f;
    }
    char seconds[48];
    std::snprintf(seconds, sizeof seconds, "<C=255,0,0>%d</C>", int(m_fRecordTime));
    CChat::instance()->setVoiceIndicatorTimer(seconds);
}

void FriendAudioTalkUI::onSendAudio()
{
    Log::GetInstance()->debug_out("onSendAudio+++");
    endRecord();
    // The timer counts down from 15: with 10.8 left, the clip is 4 seconds long, as the cast drops
    // the fraction.
    const int seconds = int(15.f - m_fRecordTime);
    m_nRecordState = 4;
    // A failed recording ends in state 2 and other results leave state 4; only ok goes on to the
    // sending below.
    const RecordCheck check = checkRecording(seconds);
    if (check == RecordCheck::failed)
        m_nRecordState = 2;
    if (check != RecordCheck::ok)
        return;
    const std::string path = getAudioPath() + kRecordFile;
    Log::GetInstance()->debug_out("auido file for send %s", path.c_str());
    std::vector<char> bytes;
    if (!eng::FileUtils::getInstance()->getFileData(path, bytes)) {
        Log::GetInstance()->debug_out("onSendAudio: fail, file not found--%s", path.c_str());
        return;
    }
    const CPlayer* h = game::heroPlayer();
    pk::U2GS_superChatMsg msg{};
    msg.kind = CHAT_CHANNEL_PRIVATE;
    msg.senderId = h ? h->getActorID() : 0;
    msg.receiverId = 0;
    msg.senderName = h ? h->GetName() : std::string();
    msg.receiverName = m_strCurTarget;
    msg.voiceData.size = int32_t(bytes.size());
    // The message points into bytes and holds no copy of its own, so bytes must stay alive and
    // unchanged until Send() has returned.
    msg.voiceData.data = bytes.data();
    msg.seconds = seconds;
    // A clip the message cannot carry (its frame would not fit the send
    // buffer) is refused here, not cut.
    if (bytes.size() > size_t(INT32_MAX) || pk::kFrameHead + pk::SizeOfU2GS_superChatMsg(msg) > pk::kSendBufferSize) {
        Log::GetInstance()->error_out("onSendAudio: a clip of %zu bytes is too long to send", bytes.size());
        game::showTextTip(1744);
        return;
    }
    Log::GetInstance()->debug_out("sending audio");
    msg.Send();
    Log::GetInstance()->debug_out("onSendAudio---");
}

void FriendAudioTalkUI::onGS2U_AudioSuccessResult(pk::GS2U_superChatMsg* msg)
{
    if (!msg)
        return;
    Log::GetInstance()->debug_out("onGS2U_AudioSuccessResult+++");
    const std::string self = heroName();
    const bool own = !self.empty() && msg->senderName == self;
    if (!own)
        CChat::instance()->showPrivateMarks(true);
    // The running number is the clip's identity: it names the file, tags the bubble and fills
    // m_strMsg, which may not be empty because addMsg() skips empty lines.
    const int n = ++m_nAudioCount;
    TalkMsg line;
    line.m_nID = n;
    line.m_strMsg = std::to_string(n);
    line.m_strTime = std::to_string(msg->seconds);
    line.m_nType = 0;
    line.m_strSender = msg->senderName;
    // The hero's own message comes back too: it belongs to its receiver.
    setTalkNode(own ? msg->receiverName : msg->senderName, line);
    const std::string path = getAudioPath() + std::to_string(n);
    Log::GetInstance()->debug_out("receive file %s", path.c_str());
    // Null data or a size of 0 or less goes to storeClip() as an empty clip. The sign is tested
    // before the cast, as a negative size would turn into a huge size_t.
    const bool carried = msg->voiceData.size > 0 && msg->voiceData.data;
    if (!storeClip(std::to_string(n), carried ? msg->voiceData.data : "", carried ? size_t(msg->voiceData.size) : 0))
        Log::GetInstance()->error_out("onGS2U_AudioSuccessResult: cannot write %s", path.c_str());
    removeFirst(m_pRoot.live(m_pMsgScroll));
    Log::GetInstance()->debug_out("onGS2U_AudioSuccessResult---");
}

void FriendAudioTalkUI::playRecordAudio(int id)
{
    playRecord(getAudioPath() + std::to_string(id));
    // The stored line is changed as well, or the unread mark would be back with the next redraw.
    changeNotReadAudioStatus(id, false);
}

void FriendAudioTalkUI::changeNotReadAudioStatus(int id, bool notRead)
{
    for (TalkNode& node : m_talkNodes) {
        // Only the current partner's lines are searched, since theirs are the bubbles on show.
        if (node.m_strName.empty() || node.m_strName != m_strCurTarget)
            continue;
        for (TalkMsg& line : node.m_msgs)
            if (line.m_nType == 0 && line.m_nID == id)
                line.m_bNotRead = notRead;
    }
}

void FriendAudioTalkUI::removeAllSavedAudio()
{
    // Goes to the singleton directly, because getInstance() would load the window just to delete
    // files.
    const std::string folder = Singleton<FriendAudioTalkUI>::instance().getAudioPath();
    if (folder.empty())
        return;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    Log::GetInstance()->debug_out("remove ++++ ");
    // The names are collected first and the files removed after closedir(), so the folder is not
    // changed by this loop while it is being read.
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(dir);
    for (const std::string& name : names) {
        const std::string path = folder + name;
        std::remove(path.c_str());
        Log::GetInstance()->debug_out("%s", path.c_str());
    }
    Log::GetInstance()->debug_out("remove ----");
}

// ---- callbacks -----------------------------------------------------------------------------

void onBtnClick_audioTalk(UI* ui, void*)
{
    // Undoes the setOnlyMessage(ui) of onBtnAudioDown(). It comes before the null test, so it
    // happens even without an element.
    UIManager::Instance()->setOnlyMessage(nullptr);
    if (ui)
        FriendAudioTalkUI::getInstance()->onButtonClickUp(ui, ui->getTag());
}

void onClickTalkNameBox(UI* ui, void*)
{
    UI* box = ui ? dynamic_cast<UI*>(ui->getParent()) : nullptr;
    FriendAudioTalkUI* talk = FriendAudioTalkUI::getInstance();
    const std::string name = box ? talk->partnerOf(box) : std::string();
    // The order matters: clickTalkNameBox() sets or clears the wish for the menu before
    // askOnline() sends the question whose answer uses it.
    talk->clickTalkNameBox(name);
    talk->refreshSelectedNameBox(name);
    if (box)
        setShown(box->findUI("chat"), false);
    askOnline(name);
}

void onInsertAddressUp(UI*, void*) { CChat::instance()->insertAddress(); }

void onVoiceBtnUp(UI*, void*) { FriendAudioTalkUI::getInstance()->onVoiceBtnClickUp(); }

void onKeyPadBtnUp(UI*, void*) { FriendAudioTalkUI::getInstance()->onKeyPadBtnClickUp(); }

void onNameUIClickUp(UI*, void*) { FriendAudioTalkUI::getInstance()->checkPlayerInfo(); }

void audioMainScrollDragEnd(UI*, void*) {}

void onBtnAudioDown(UI* ui, void*)
{
    if (Variant::instance().getWorldVariantFlag(1, 18)) {
        g_enableAudio = false;
        game::showTextTip(570);
        return;
    }
    g_enableAudio = true;
    g_startPoint = ui ? ui->getCurPos() : eng::Point();
    UIManager::Instance()->setOnlyMessage(ui);
    FriendAudioTalkUI::getInstance()->onStartAudio();
}

void onClickAudioItem(UI* ui, void*)
{
    if (!ui)
        return;
    if (eng::Node* mark = ui->getChildByTag(1))
        mark->setVisible(false);
    FriendAudioTalkUI::getInstance()->playRecordAudio(ui->getTag());
}

namespace {

// The frame step goes through getInstance(), so the window is loaded by the first frame at the
// latest, not only when a message arrives or the player opens it.
const core::Steps coreSteps{
    core::step(core::Phase::Frame, "FriendAudioTalkUI::onUpdate",
               [](float dt) { FriendAudioTalkUI::getInstance()->onUpdate(dt); }),
    core::step(core::Phase::Leaving, "FriendAudioTalkUI::destory", [] { FriendAudioTalkUI::getInstance()->destory(); }),
};

}  // namespace
