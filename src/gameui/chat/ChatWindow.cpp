// The chat window: its layouts and every element the code looks up, the
// mode, page and channel switches and the choice of shown channels.
#include <cstdio>

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/PanelWindow.h"
#include "UI/UIData.h"
#include "UI/UIEditNew.h"
#include "UI/UIManager.h"
#include "UI/UIParts.h"
#include "UI/UIScrollView.h"
#include "common/sprite/ASprite.h"
#include "common/tables/CText.h"
#include "common/util/Log.h"
#include "engine/Director.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "game/sprite/Animation.h"
#include "game/sprite/AspriteManager.h"
#include "game/sprite/QVUIAnimation.h"
#include "gameui/chat/CChat.h"
#include "gameui/chat/CExpression.h"
#include "gameui/chat/ChatSupport.h"
#include "gameui/chat/FastReplyCfg.h"
#include "gameui/main/CMainUIMove.h"
#include "gameui/team/CTeam_logicCfg.h"

using chat::bind;
using chat::part;
using chat::show;

namespace {

// Builds the chat's windows from their layouts, wires the elements to callbacks and switches
// between modes, pages and channels. init clears the stored pointers, loads the windows, looks up
// the voice elements inside them and ends in the small mode on the world channel. The switch
// methods then show and hide what was loaded and ask the update methods to redraw the lines. An
// element that a layout lacks stays a null pointer, so code that uses one directly checks it
// first. unInit drops the labels while their windows still exist and then forgets the pointers.
constexpr const char* kInit = "CChat::init";

// For elements the layouts are expected to have: a missing one is logged under the name of init.
// Optional ones go through part, which stays silent.
UI* need(UI* parent, const char* name) { return chat::part(parent, name, kInit); }

// Null passes through without a second log line, as need has already reported it. An element of
// another type is logged and also gives null, so callers must check the result.
UIScrollView* scrollOf(UI* element, bool ignoreTouch = false)
{
    auto* scroll = dynamic_cast<UIScrollView*>(element);
    if (element && !scroll)
        Log::GetInstance()->error_out("%s: %s is no scroll view", kInit, element->getName().c_str());
    if (scroll) {
        scroll->SetScrollType(UIScrollView::SCROLL_VERTICAL);
        scroll->setIgnoreTouch(ignoreTouch);
    }
    return scroll;
}

// Both inputs share the same insert and delete callbacks and the same length limit. An element of
// another type gives null without a log line.
UIEditNew* editOf(UI* element)
{
    auto* edit = dynamic_cast<UIEditNew*>(element);
    if (!edit)
        return nullptr;
    edit->setInsertTextCallBack(CChat::EditInsertCallBack);
    edit->setDelTextCallBack(CChat::EditDelCallBack);
    edit->setMaxCharCount(CChat::kMaxInputChars);
    return edit;
}

// The animated notice that a private line came: animation 15 of the other
// effects, set 2.
void setUpPrivateMark(UI* pane)
{
    auto* mark = uiparts::find<QVUIAnimation>(pane, "privateChat");
    if (!mark)
        return;
    mark->setAnimationInfo(0, 19, 15, 1.f, -1, 0, 1);
    mark->setEvent(TE_CLICK, onChatPrivateAinmationUP, nullptr);
    if (Animation* anim = mark->getAnimation())
        anim->setPosition(50.f, 0.f);
    // Hidden until showPrivateMarks turns it on.
    mark->setVisible(false);
}

// The channel travels as the callback's user value, so one handler serves all the selector
// buttons. With optional set, a missing button is not logged.
void channelButton(UI* selector, const char* name, int channel, bool optional = false)
{
    UI* button = optional ? part(selector, name) : need(selector, name);
    bind(button, TE_CLICK, onChannelBtnUp, channel);
}

using uiparts::closePanel;
using uiparts::openPanel;

}  // namespace

// Only clears pointers and frees nothing, since the windows belong to the UI manager. Labels held
// by chat lines must be dropped before this, while their panes still exist. A new element pointer
// kept by the class needs its reset here too, or it would dangle after the windows go.
void CChat::forgetWindows()
{
    m_pSmallChatUI = m_pMiddleChatUI = m_pLargeChatUI = m_pHistoryUI = nullptr;
    m_pSmallScroll = m_pMiddleScroll = m_pLargeScroll = nullptr;
    m_pMiddleChannelSelect = m_pLargeChannelSelect = m_pInsertUI = nullptr;
    m_pItemList = m_pExpressionList = m_pFastReplyList = m_pHistoryList = nullptr;
    // The filled list goes with its window. Were the flag left true, fillExpressionList would
    // return early and the next window's list would stay empty.
    m_expressionListFilled = false;
    for (UI*& button : m_pInsertPageButtons)
        button = nullptr;
    for (UI*& cell : m_pItemCells)
        cell = nullptr;
    m_pItemSelectFrame = nullptr;
    m_pEditMiddle = m_pEditLarge = nullptr;
    m_pSmallTrumpetIcon = m_pMiddleTrumpetIcon = m_pSmallTrumpetBack = m_pMiddleTrumpetBack = nullptr;
    m_pMiddleVoiceButton = m_pMiddleVoiceSwitch = m_pMiddleKeyPadSwitch = nullptr;
    m_pVoiceIndicatorUI = m_pRecordingAnim = m_pBroadcastAnim = m_pVoiceTimeLabel = nullptr;
    m_pLargeVoiceButton = m_pLargeVoiceSwitch = m_pLargeKeyPadSwitch = nullptr;
    m_pShowChannelUI = nullptr;
    for (UI*& mark : m_pShowChannelMarks)
        mark = nullptr;
    for (UI*& button : m_pChannelPageButtons)
        button = nullptr;
}

void CChat::loadSmallPane()
{
    UI* pane = UIManager::Instance()->loadUI("Chat_MainUISmall.ui", true, 0);
    m_pSmallChatUI = pane;
    if (!pane) {
        Log::GetInstance()->error_out("%s: Chat_MainUISmall.ui does not load", kInit);
        return;
    }
    // The second position is derived from where the pane stands now, 445 lower: a pane at y 100
    // gets -345. It therefore has to be computed before anything moves the pane.
    CMainUIMove::instance()->setUI(eMoveUI_SmallChat, pane,
                                   eng::Point(pane->getPositionX(), pane->getPositionY() - 445.f));
    // This scroll view ignores touches, unlike the middle and large ones, which can be scrolled by
    // hand.
    m_pSmallScroll = scrollOf(need(pane, "scroll"), true);
    bind(need(pane, "Chat_MainUI_ScalingY1"), TE_CLICK, onSwitchChatUIBtnUp, ChatUI_Middle);
    if (UI* cover = need(pane, "NPCCover21")) {
        cover->setIgnoreTouch(true);
        cover->setColor(eng::Color4B{255, 255, 255, 128});
    }
    m_pSmallTrumpetIcon = need(pane, "VoiceIcon1");
    // Icon and background start hidden; onTrumpetUpdate shows them when a loudspeaker line reaches
    // the front and hides them when none is left.
    if (m_pSmallTrumpetIcon) {
        m_pSmallTrumpetIcon->setVisible(false);
        m_pSmallTrumpetIcon->setIgnoreTouch(true);
    }
    m_pSmallTrumpetBack = need(pane, "NPCCover22");
    if (m_pSmallTrumpetBack) {
        m_pSmallTrumpetBack->setVisible(false);
        m_pSmallTrumpetBack->setIgnoreTouch(true);
        m_pSmallTrumpetBack->setColor(eng::Color4B{255, 255, 255, 128});
    }
    if (UI* banner = need(pane, "LabaBack"))
        banner->setIgnoreTouch(true);
    setUpPrivateMark(pane);
}

void CChat::loadMiddlePane()
{
    UI* pane = UIManager::Instance()->loadUI("Chat_MainUI.ui", true, 0);
    m_pMiddleChatUI = pane;
    if (!pane) {
        Log::GetInstance()->error_out("%s: Chat_MainUI.ui does not load", kInit);
        return;
    }
    CMainUIMove::instance()->setUI(eMoveUI_MiddleChat, pane,
                                   eng::Point(pane->getPositionX(), pane->getPositionY() - 485.f));
    bind(need(pane, "Chat_MainUI_ScalingY1"), TE_CLICK, onSwitchChatUIBtnUp, ChatUI_Small);
    m_pEditMiddle = editOf(need(pane, "Chat_MainUI_InputBox1"));
    bind(need(pane, "Chat_MainUI_SendMassage_Button1"), TE_CLICK, onSendBtnUp);
    bind(need(pane, "Chat_MainUI_History1"), TE_CLICK, onHistoryBtnUp);
    bind(need(pane, "Chat_MainUI_Fullscreen1"), TE_CLICK, onSwitchChatUIBtnUp, ChatUI_Large);
    bind(need(pane, "Chat_MainUI_Channel_Button1"), TE_CLICK, onChannelSwitchBtnUp);
    m_pMiddleScroll = scrollOf(need(pane, "scroll"));
    m_pMiddleTrumpetIcon = need(pane, "VoiceIcon1");
    m_pMiddleTrumpetBack = need(pane, "FrameType11");
    setUpPrivateMark(pane);

    // Loaded as a child of the pane, so its position is relative to the pane and it disappears
    // along with it.
    m_pMiddleChannelSelect = pane->loadChild("Chat_MainUI_Channel.ui");
    if (UI* selector = m_pMiddleChannelSelect) {
        selector->setEvent(TE_TOUCH_DOWN, onChatSwitchPage, nullptr);
        selector->setPosition(-450.f, 50.f);
        selector->setVisible(false);
        channelButton(selector, "Chat_MainUI_SelectChannel_Button3", CHAT_CHANNEL_WORLD);
        channelButton(selector, "Chat_MainUI_SelectChannel_Button2", CHAT_CHANNEL_TEAM);
        channelButton(selector, "Chat_MainUI_SelectChannel_Button1", CHAT_CHANNEL_GUILD);
        channelButton(selector, "Chat_MainUI_SelectChannel_Button4", CHAT_CHANNEL_PRIVATE, true);
        channelButton(selector, "Chat_MainUI_SelectChannel_Button5", CHAT_CHANNEL_TRUMPET);
    }
}

void CChat::loadHistoryWindow()
{
    UI* window = UIManager::Instance()->loadUI("Chat_MainUI_History.ui", true, 0);
    m_pHistoryUI = window;
    if (!window)
        return;
    window->setEvent(TE_CLICK, onHistoryBackUp, nullptr);
    window->setVisible(false);
    // The window, its frame and its text share one click handler, so a click on any of them has
    // the same effect.
    bind(need(window, "Chat_MainUI_History_Frame1"), TE_CLICK, onHistoryBackUp);
    UI* text = need(window, "textScroll");
    bind(text, TE_CLICK, onHistoryBackUp);
    // The result is not needed: the call is made to set vertical scrolling and let the view take
    // touches.
    scrollOf(text);
}

void CChat::loadLargeWindow()
{
    UI* window = UIManager::Instance()->loadUI("ChatUI.ui", true, 0);
    m_pLargeChatUI = window;
    if (!window) {
        Log::GetInstance()->error_out("%s: ChatUI.ui does not load", kInit);
        return;
    }
    preparePanelWindow(window);
    m_pLargeChannelSelect = window->loadChild("Chat_MainUI_Channel3.ui");
    if (UI* selector = m_pLargeChannelSelect) {
        selector->setVisible(false);
        selector->setPosition(-340.f, -65.f);
        selector->setEvent(TE_TOUCH_DOWN, onChatSwitchPageLarge, nullptr);
        channelButton(selector, "ChatUI_SelectChannel_Button3", CHAT_CHANNEL_GUILD);
        channelButton(selector, "ChatUI_SelectChannel_Button4", CHAT_CHANNEL_TEAM);
        channelButton(selector, "ChatUI_SelectChannel_Button2", CHAT_CHANNEL_WORLD);
        channelButton(selector, "ChatUI_SelectChannel_Button1", CHAT_CHANNEL_PRIVATE, true);
        channelButton(selector, "ChatUI_SelectChannel_Button5", CHAT_CHANNEL_TRUMPET);
    }
    bind(need(window, "Button21"), TE_CLICK, onInsertAddressBtnUP);
    bind(need(window, "ChatUI_Button1"), TE_CLICK, onChannelSwitchBtnUp);
    // Maps each button to the page it opens; -1 marks the third, which may be missing and calls
    // onPrivateChatBtnUp on click instead of switching pages on touch. For example i = 3 is
    // ChatUI_PageButton4 and opens page 3.
    static const int kPressed[] = {0, 1, -1, 3, 4, 5};
    for (int i = 0; i < 6; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "ChatUI_PageButton%d", i + 1);
        UI* button = i == 2 ? part(window, name) : need(window, name);
        m_pChannelPageButtons[i] = button;
        if (kPressed[i] >= 0)
            bind(button, TE_TOUCH_DOWN, onSwitchChannelPageDown, kPressed[i]);
        else
            bind(button, TE_CLICK, onPrivateChatBtnUp);
    }
    bind(need(window, "ChatUI_SendMassage_Button1"), TE_CLICK, onSendBtnUp);
    m_pEditLarge = editOf(need(window, "ChatUI_InputBox1"));
    if (UI* close = need(window, "PlayerClose")) {
        // Closing the large window leads back to the middle pane; it does not close the chat.
        close->setEvent(TE_CLICK, onSwitchChatUIBtnUp, chat::userValue(ChatUI_Middle));
        close->setUIEffectType(UI_EFFECT_CLOSE);
    }
    m_pLargeScroll = scrollOf(need(window, "scroll"));
    bind(need(window, "ChatUI_Button2"), TE_CLICK, onInsertBtnUp);
    bind(need(window, "Button22"), TE_CLICK, onChatSettingBtnUP);
}

void CChat::loadInsertWindow()
{
    UI* window = UIManager::Instance()->loadUI("ChatUI_InsertUI.ui", false, 0);
    m_pInsertUI = window;
    if (!window)
        return;
    // 50 above half the screen height: on a screen 720 high this gives 410.
    window->setPositionY(eng::Director::getInstance()->getWinSize().height / 2.f + 50.f);
    preparePanelWindow(window, {.monopolize = false});
    if (UI* close = need(window, "CloseButton1")) {
        close->setEvent(TE_CLICK, onInsertUICloseBtnUp, nullptr);
        close->setUIEffectType(UI_EFFECT_CLOSE);
    }
    // Items: the sheet of 90 cells in a scroll view.
    m_pItemList = scrollOf(need(window, "ItemList"));
    if (m_pItemList) {
        m_pItemList->loadChild("ChatUI_InsertUI_ItemCell.ui");
        if (UI* sheet = need(m_pItemList, "ChatUI_InsertUI_ItemCell.ui")) {
            sheet->setContentSize(eng::Size(620.f, 1500.f));
            sheet->setSize(620, 1500);
            sheet->setAlign(0);
            sheet->setPosition(0.f, -1015.f);
            // Layout names count from 1 and cells from 0, so FrameBase1 reports 0 when clicked. A
            // missing cell leaves a null slot and the others keep their numbers.
            for (int i = 0; i < kItemCells; ++i) {
                char name[32];
                std::snprintf(name, sizeof name, "FrameBase%d", i + 1);
                UI* cell = need(sheet, name);
                m_pItemCells[i] = cell;
                if (!cell)
                    continue;
                cell->setEvent(TE_CLICK, onInsertItemCellUp, chat::userValue(i));
                cell->setPlayEffect(true);
                cell->setUIEffectType(UI_EFFECT_SELECT);
            }
            // One selection frame serves all the cells. As a child of the sheet it scrolls with
            // them, and it ignores touches so that it does not take the clicks meant for the cell
            // beneath.
            UIData frame;
            frame.m_strName = "itemicon";
            frame.m_type = UI_TYPE_DRAWABLE;
            frame.m_width = 79;
            frame.m_height = 79;
            frame.m_strImage = "ItemSelect.png";
            m_pItemSelectFrame = frame.createUI();
            m_pItemSelectFrame->setVisible(false);
            m_pItemSelectFrame->setIgnoreTouch(true);
            sheet->addChild(m_pItemSelectFrame);
        }
        m_pItemList->setVisible(false);
    }
    m_pInsertPageButtons[InsertUI_Item] = need(window, "ChatUI_InsertUI_PageButton2");
    bind(m_pInsertPageButtons[InsertUI_Item], TE_TOUCH_DOWN, onSwitchInsertUIBtnDown, InsertUI_Item);

    // Emoticons: one element per animation of the emoticon sprite.
    m_pExpressionList = scrollOf(need(window, "ExpressionList"));
    show(m_pExpressionList, false);
    m_pInsertPageButtons[InsertUI_Expression] = need(window, "ChatUI_InsertUI_PageButton1");
    bind(m_pInsertPageButtons[InsertUI_Expression], TE_TOUCH_DOWN, onSwitchInsertUIBtnDown, InsertUI_Expression);
    // Does nothing if the emoticon sprites have not arrived yet; switchInsertUIPage tries again
    // when the page is opened.
    fillExpressionList();

    // Quick replies, top-down in id order.
    m_pFastReplyList = scrollOf(need(window, "PetList"));
    show(m_pFastReplyList, false);
    m_pInsertPageButtons[InsertUI_FastReply] = need(window, "ChatUI_InsertUI_PageButton3");
    bind(m_pInsertPageButtons[InsertUI_FastReply], TE_TOUCH_DOWN, onSwitchInsertUIBtnDown, InsertUI_FastReply);
    if (m_pFastReplyList) {
        // Rows stand 60 apart from the top down: in a list 400 high y starts at 395, so the rows
        // go to 335, 275 and so on. A row that fails to load takes no space, as y moves only after
        // the check.
        float y = float(m_pFastReplyList->getHeight()) - 5.f;
        for (const auto& [id, reply] : FastReplyCfg::instance()->getFastReplyCfgTable()) {
            UI* row = m_pFastReplyList->loadChild("ChatUI_InsertUI_Fastreply.ui");
            if (!row)
                continue;
            row->setPosition(5.f, y - 60.f);
            y -= 60.f;
            if (UI* text = need(row, "Text")) {
                text->setIgnoreTouch(true);
                text->setText(reply.text, 0, eng::Size(float(text->getWidth()), float(text->getHeight())), 18, true);
            }
            // The reply's id, not its row number, goes to the callback, so skipped rows do not
            // shift the choice.
            bind(need(row, "ListPanel1"), TE_CLICK, onFastReplyItemChick, id);
        }
    }

    // History.
    m_pHistoryList = scrollOf(need(window, "HistoryList"));
    show(m_pHistoryList, false);
    m_pInsertPageButtons[InsertUI_History] = need(window, "ChatUI_InsertUI_PageButton4");
    bind(m_pInsertPageButtons[InsertUI_History], TE_CLICK, onSwitchInsertUIBtnDown, InsertUI_History);
}

void CChat::loadSettingsWindow()
{
    UI* window = loadPanelWindow("ChatUI_Opi.ui", {.monopolize = false});
    m_pShowChannelUI = window;
    if (!window)
        return;
    static const char* const kMarks[] = {"ChooseUI11", "ChooseUI112", "ChooseUI113", "ChooseUI114", "ChooseUI115"};
    // Marks are stored under channel numbers 1 to 5, the same index as m_showChannel, while the
    // name table starts at 0.
    for (int i = 1; i <= 5; ++i) {
        m_pShowChannelMarks[i] = part(window, kMarks[i - 1]);
        if (m_pShowChannelMarks[i])
            m_pShowChannelMarks[i]->setIgnoreTouch(true);
    }
    bind(need(window, "CloseButton1"), TE_CLICK, onShowChatChannelColse);
    // The layout counts these from 0 and the channels from 1: select0 reports channel 1 and
    // select4 reports channel 5.
    for (int i = 1; i <= 5; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "select%d", i - 1);
        bind(part(window, name), TE_CLICK, onSelectShowChatUP, i);
    }
}

// Must run after the middle and large panes are loaded, as it looks inside them. The visibility
// set here matches changeVoiceStatus(false): the switches to voice are shown, the record buttons
// and the switches back to the keyboard are hidden.
void CChat::loadVoiceElements()
{
    m_pMiddleVoiceButton = part(m_pMiddleChatUI, "VoiceButton");
    if (m_pMiddleVoiceButton) {
        m_pMiddleVoiceButton->setVisible(false);
        m_pMiddleVoiceButton->setEvent(TE_TOUCH_DOWN, onVoiceBtnMiddleDown, nullptr);
        m_pMiddleVoiceButton->setEvent(TE_CLICK, onVoiceBtnMiddleUp, nullptr);
        m_pMiddleVoiceButton->Top();
    }
    m_pMiddleVoiceSwitch = part(m_pMiddleChatUI, "Voice1");
    if (m_pMiddleVoiceSwitch) {
        m_pMiddleVoiceSwitch->setVisible(true);
        m_pMiddleVoiceSwitch->setEvent(TE_CLICK, onVoiceIconClickUp, nullptr);
    }
    m_pMiddleKeyPadSwitch = part(m_pMiddleChatUI, "word1");
    if (m_pMiddleKeyPadSwitch) {
        m_pMiddleKeyPadSwitch->setVisible(false);
        m_pMiddleKeyPadSwitch->setEvent(TE_CLICK, onKeyPadIconMiddleClickUp, nullptr);
    }

    m_pVoiceIndicatorUI = UIManager::Instance()->loadUI("Voice.ui", false, 10000);
    if (UI* indicator = m_pVoiceIndicatorUI) {
        // Gives null when the layout has no such animation; that element is then left out while
        // the rest of the indicator still works.
        auto animate = [&](const char* name, int anim) -> UI* {
            auto* element = uiparts::find<QVUIAnimation>(indicator, name);
            if (element)
                element->setAnimationInfo(0, 21, anim, 0.5f, -1, 0, 1);
            return element;
        };
        m_pRecordingAnim = animate("Recording", 10);
        m_pBroadcastAnim = animate("Broadcast", 9);
        m_pVoiceTimeLabel = part(indicator, "time");
        indicator->setVisible(false);
        // The indicator lies above the other windows while shown, so it ignores touches to leave
        // them to what is underneath.
        indicator->setIgnoreTouch(true);
    }

    m_pLargeVoiceSwitch = part(m_pLargeChatUI, "Voice541");
    if (m_pLargeVoiceSwitch) {
        m_pLargeVoiceSwitch->setVisible(true);
        m_pLargeVoiceSwitch->setEvent(TE_CLICK, onVoiceIconClickUp, nullptr);
    }
    m_pLargeKeyPadSwitch = part(m_pLargeChatUI, "word541");
    if (m_pLargeKeyPadSwitch) {
        m_pLargeKeyPadSwitch->setVisible(false);
        m_pLargeKeyPadSwitch->setEvent(TE_CLICK, onKeyPadIconMiddleClickUp, nullptr);
    }
    m_pLargeVoiceButton = part(m_pLargeChatUI, "VoiceButton");
    if (m_pLargeVoiceButton) {
        m_pLargeVoiceButton->setVisible(false);
        m_pLargeVoiceButton->setEvent(TE_TOUCH_DOWN, onVoiceBtnMiddleDown, nullptr);
        m_pLargeVoiceButton->setEvent(TE_CLICK, onVoiceBtnMiddleUp, nullptr);
    }
}

// One element per animation of the emoticon sprite, once its data is there
// (the insert window may be built before it arrives).
void CChat::fillExpressionList()
{
    // Called when the window is built and whenever the emoticon page opens, so it has to be
    // harmless when repeated. Each early return leaves the flag unset, which lets a later call try
    // again.
    if (!m_pExpressionList || m_expressionListFilled || !CExpression::spritesLoaded())
        return;
    ASprite* sprite = AspriteManager::instance().LoadSprite(SpriteInfo{0, 8, 0, 1}, false, true);
    if (!sprite)
        return;
    // Set only once the sprite is there, so that a failed load is not taken for a filled list.
    m_expressionListFilled = true;
    float x = 10.f;
    float y = float(m_pExpressionList->getHeight()) - 60.f;
    for (int j = 0; j < sprite->GetAnimNumber(); ++j) {
        // An emoticon that cannot be made is skipped without leaving a gap in the grid, and the
        // others still report their own animation number j.
        CExpression* emoticon = CExpression::intExpressionAnimation(j);
        if (!emoticon)
            continue;
        emoticon->setSize(50, 50);
        emoticon->setContentSize(eng::Size(50.f, 50.f));
        emoticon->setPosition(x, y);
        emoticon->setEvent(TE_CLICK, onExpressionSpriteUp, chat::userValue(j));
        emoticon->setPlayEffect(true);
        emoticon->setUIEffectType(UI_EFFECT_SELECT);
        if (Animation* anim = emoticon->getAnimation()) {
            anim->setScale(2.f);
            anim->setPositionY(60.f);
        }
        m_pExpressionList->addChild(emoticon);
        // Tests the position just used, so the element past the limit is the last of its row. In a
        // list 600 wide the limit is 500: x runs 10, 95 and on to 520, which makes seven in a row
        // before y drops by 80.
        if (float(m_pExpressionList->getWidth()) - 100.f < x) {
            x = 10.f;
            y -= 80.f;
        } else {
            x += 85.f;
        }
    }
    // The sprite was loaded here only to count its animations, so this reference is given back.
    sprite->release();
}

void CChat::init()
{
    // The lines, history and banner of an earlier stay went with unInit;
    // their windows went with the UI manager's.
    forgetWindows();
    // Has to come before loadInsertWindow, whose emoticon list depends on the sprites. unInit
    // makes the matching dropSprites call.
    CExpression::holdSprites();
    loadSmallPane();
    loadMiddlePane();
    loadHistoryWindow();
    loadLargeWindow();
    loadInsertWindow();
    loadSettingsWindow();
    loadVoiceElements();
    show(m_pEditLarge, true);
    // Needs the panes loaded, because it writes the channel's caption on their buttons.
    setEditChannel(CHAT_CHANNEL_WORLD);
    switchChatUI(ChatUI_Small);
}

// The labels sit in the panes, so each is dropped before its entry goes; clearing the list alone
// would lose the pointers and leave the labels on screen.
void CChat::clearLines()
{
    for (ChatText& line : m_chatTexts) {
        dropLabel(line.m_pSmallText);
        dropLabel(line.m_pMiddleText);
        dropLabel(line.m_pLargeText);
    }
    m_chatTexts.clear();
}

void CChat::clearHistory()
{
    // Always takes the first entry, so the loop ends only because dropHistoryEntry is expected to
    // remove the one it is given.
    while (!m_historyTexts.empty())
        dropHistoryEntry(m_historyTexts.begin());
    m_historyCount = 0;
}

void CChat::clearTrumpets()
{
    for (TrumpetChatText& entry : m_trumpetTexts) {
        dropLabel(entry.m_pSmallText);
        dropLabel(entry.m_pMiddleText);
    }
    m_trumpetTexts.clear();
}

// The order matters: labels are dropped first, while their panes exist, and the window pointers
// are cleared last. Channel filter, recording state and countdown go back to their starting
// values, so the next stay inherits nothing.
void CChat::unInit()
{
    clearLines();
    clearHistory();
    clearTrumpets();
    m_realChat.clear();
    for (bool& shown : m_showChannel)
        shown = true;
    m_recordState = 0;
    m_recordTimeLeft = kRecordSeconds;
    // With the pending ids gone, a clip that arrives late is dropped by onGS2U_getChatRecordAudio
    // instead of being played.
    m_voiceFetches.clear();
    CExpression::dropSprites();
    // The UI manager forgets the windows next: nothing here points into them.
    forgetWindows();
}

void CChat::UpdateUI()
{
    if (m_chatUIType == ChatUI_Middle)
        UpdateMiddleChatUI();
    else if (m_chatUIType == ChatUI_Large)
        UpdateLargeChatUI();
    // The small pane is refreshed in every mode, and this call is also what serves the small mode
    // itself.
    UpdateLittleChatUI();
}

void CChat::showPrivateMarks(bool shown)
{
    show(uiparts::find<QVUIAnimation>(m_pSmallChatUI, "privateChat"), shown);
    show(uiparts::find<QVUIAnimation>(m_pMiddleChatUI, "privateChat"), shown);
}

void CChat::setChannelCaptions(int textId)
{
    const std::string caption = text(textId);
    if (UI* middle = part(m_pMiddleChatUI, "Chat_MainUI_Channel_Button1"))
        middle->setText(caption);
    if (UI* large = part(m_pLargeChatUI, "ChatUI_Button1"))
        large->setText(caption);
}

void CChat::switchChatUI(ChatUIType type)
{
    UIManager* ui = UIManager::Instance();
    switch (type) {
    case ChatUI_Middle:
        m_chatUIType = ChatUI_Middle;
        // The unsent text moves between the two inputs. Text typed in the middle pane is copied to
        // the large input when going small, and comes back from there when the middle pane opens
        // again.
        if (m_pEditMiddle && m_pEditLarge)
            m_pEditMiddle->setText(m_pEditLarge->getText());
        show(m_pSmallChatUI, false);
        show(m_pMiddleChatUI, true);
        closePanel(m_pInsertUI);
        closePanel(m_pLargeChatUI);
        ui->setOnlyMessage(nullptr);
        UpdateMiddleChatUI();
        showShowChatChannel(false);
        break;
    case ChatUI_Large:
        m_chatUIType = ChatUI_Large;
        if (m_pEditMiddle && m_pEditLarge)
            m_pEditLarge->setText(m_pEditMiddle->getText());
        show(m_pSmallChatUI, false);
        openPanel(m_pLargeChatUI);
        if (m_pLargeChatUI)
            m_pLargeChatUI->Top();
        show(m_pMiddleChatUI, false);
        UpdateLargeChatUI();
        // The private page is already the current one, so the notice of a new private line is no
        // longer needed.
        if (m_curChannelPage == CHAT_CHANNEL_PRIVATE)
            showPrivateMarks(false);
        break;
    case ChatUI_Small:
        m_chatUIType = ChatUI_Small;
        if (m_pEditMiddle && m_pEditLarge)
            m_pEditLarge->setText(m_pEditMiddle->getText());
        show(m_pSmallChatUI, true);
        show(m_pMiddleChatUI, false);
        closePanel(m_pLargeChatUI);
        closePanel(m_pInsertUI);
        ui->setOnlyMessage(nullptr);
        UpdateLittleChatUI();
        showShowChatChannel(false);
        break;
    default: break;
    }
}

void CChat::switchChannelPage(ChatChannel page)
{
    // Choosing the current page again does nothing, except in the large window, where the buttons
    // and lines are refreshed anyway.
    if (page == m_curChannelPage && m_chatUIType != ChatUI_Large)
        return;
    m_curChannelPage = page;
    // The private button is never shown as selected, even when its page is the current one.
    for (int i = 0; i < 6; ++i)
        if (m_pChannelPageButtons[i])
            m_pChannelPageButtons[i]->setSelected(i == page && i != CHAT_CHANNEL_PRIVATE);
    // The page is recorded as current, but the lines are not redrawn here; only the notices are
    // hidden.
    if (page == CHAT_CHANNEL_PRIVATE) {
        showPrivateMarks(false);
        return;
    }
    UpdateUI();
}

// Acts only while the private channel is still the current one, so it must be called before
// m_editChannel changes. Text meant for one player is cleared from both inputs and does not slip
// into the next channel.
void CChat::leavePrivate()
{
    if (m_editChannel != CHAT_CHANNEL_PRIVATE)
        return;
    if (m_pEditMiddle)
        m_pEditMiddle->setText("");
    if (m_pEditLarge)
        m_pEditLarge->setText("");
    m_realChat.clear();
}

// A refused channel returns before anything changes: without a team or guild the old caption,
// channel and typed text all stay, and the hero gets a tip.
void CChat::setEditChannel(ChatChannel channel)
{
    int caption = 0;
    switch (channel) {
    case CHAT_CHANNEL_WORLD: caption = 91; break;
    case CHAT_CHANNEL_TEAM:
        if (CTeam_logicCfg::Instance()->GetTeamID() == 0) {
            game::showTextTip(225);
            return;
        }
        caption = 92;
        break;
    case CHAT_CHANNEL_GUILD: {
        const CPlayer* h = game::heroPlayer();
        if (!h || h->getGuildID() == 0) {
            game::showTextTip(226);
            return;
        }
        caption = 94;
        break;
    }
    case CHAT_CHANNEL_TRUMPET: caption = 795; break;
    default: return;  // the private channel comes through setChatToPlayer
    }
    setChannelCaptions(caption);
    // Has to come before the assignment below, as it compares the old channel with the private
    // one.
    leavePrivate();
    m_editChannel = channel;
}

void CChat::switchInsertUIPage(InsertUIType page)
{
    for (int i = 0; i < 4; ++i)
        if (m_pInsertPageButtons[i])
            m_pInsertPageButtons[i]->setSelected(i == page);
    // Relies on InsertUI_Expression being the lowest value and InsertUI_History the highest. For a
    // page outside them the button selection has already changed, but the lists and the stored
    // page stay as they were.
    if (page < InsertUI_Expression || page > InsertUI_History)
        return;
    m_insertUIType = page;
    // Content is prepared before its list is shown. The emoticons are filled once, items and
    // history are updated on every opening, and the quick replies need nothing as their rows were
    // built at load.
    if (page == InsertUI_Expression)
        fillExpressionList();
    if (page == InsertUI_Item)
        UpdateInsertItemUI();
    if (page == InsertUI_History)
        UpdateHistoryUI();
    show(m_pExpressionList, page == InsertUI_Expression);
    show(m_pItemList, page == InsertUI_Item);
    show(m_pFastReplyList, page == InsertUI_FastReply);
    show(m_pHistoryList, page == InsertUI_History);
}

void CChat::changeChowChatChannel(int channel)
{
    if (channel < 1 || channel > 5)
        return;
    m_showChannel[channel] = !m_showChannel[channel];
    // All five marks are set from the flags, not just the toggled one, so they also come to match
    // flags that unInit has reset.
    for (int i = 1; i <= 5; ++i)
        show(m_pShowChannelMarks[i], m_showChannel[i]);
    // Only the pane of the current mode is redrawn; switchChatUI updates the others when they are
    // opened, so they pick up the new filter then.
    if (m_chatUIType == ChatUI_Small)
        UpdateLittleChatUI();
    else if (m_chatUIType == ChatUI_Middle)
        UpdateMiddleChatUI();
    else
        UpdateLargeChatUI();
}

void CChat::showShowChatChannel(bool open)
{
    if (open)
        openPanel(m_pShowChannelUI);
    else
        closePanel(m_pShowChannelUI);
}
