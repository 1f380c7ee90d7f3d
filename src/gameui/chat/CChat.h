// The chat: one list of received lines for every channel, shown in three
// panes (the small pane on the main screen, the middle pane and the large
// window), the composed input with its links and private-chat marker, the
// sent history, the loudspeaker banner and the voice messages of the team
// and guild channels. One object, built on first use; its windows are loaded
// by init when the main screen loads and forgotten when the world is left.
#pragma once

#include <cstdint>
#include <list>
#include <set>
#include <string>
#include <vector>

#include "UI/MessageBoxUI.h"
#include "UI/UIHandle.h"
#include "UI/UITextEx.h"
#include "engine/Geometry.h"
#include "protocol/Codec.h"

class UI;
class UIEditNew;
class UIScrollView;
struct ItemData;
namespace eng {
class TextInputField;
}
namespace pk {
struct Chat_Error_Result;
struct GS2U_SuperChat_tips;
}  // namespace pk

// Modes of the chat window.
enum ChatUIType : int {
    ChatUI_Small = 0,
    ChatUI_Middle = 1,
    ChatUI_Large = 2,
};

// Pages of the insert window.
enum InsertUIType : int {
    InsertUI_Expression = 0,
    InsertUI_Item = 1,
    InsertUI_FastReply = 2,
    InsertUI_History = 3,
};

// Chat channels; on the wire a signed byte.
enum ChatChannel : int {
    CHAT_CHANNEL_NONE = 0,  // a fresh line; as a page of the large window every channel
    CHAT_CHANNEL_WORLD = 1,
    CHAT_CHANNEL_PRIVATE = 2,
    CHAT_CHANNEL_TEAM = 3,
    CHAT_CHANNEL_GUILD = 4,
    CHAT_CHANNEL_SYSTEM = 5,
    CHAT_CHANNEL_6 = 6,
    CHAT_CHANNEL_TRUMPET = 7,  // the loudspeaker
    CHAT_CHANNEL_NOTICE = 8,   // the chat's own notices
    CHAT_CHANNEL_NPC = 9,      // speech of a non-player character
};

// One chat line.
struct ChatText {
    ChatChannel m_type = CHAT_CHANNEL_NONE;
    long long m_senderId = 0;
    long long m_receiverId = 0;
    std::string m_senderName;
    std::string m_receiverName;
    std::string m_content;  // chat markup; a voice line's length in seconds
    UITextEx* m_pMiddleText = nullptr;
    UITextEx* m_pSmallText = nullptr;
    UITextEx* m_pLargeText = nullptr;
    int m_vipLevel = 0;
    long long m_voiceId = -1;
    int m_isVoice = 0;
    pk::_Binary m_voiceData;
};

// One piece of the composed input.
struct ChatNode {
    // Piece kinds.
    enum {
        kText = 0,
        kName = 1,
        kItem = 2,
        kLink3 = 3,
        kEmoticon = 4,
        kPrivateMarker = 5,
        kPlace = 6,
    };
    int m_kind = kText;
    eng::Color3B m_color{255, 255, 255};
    std::string m_text;
    int m_params[5] = {0, 0, 0, 0, 0};  // a place: map id, x, y; a link: [4] its id

    // The piece's text in the edit box (true) or as stored (false).
    std::string description(bool forEdit) const;
    // Its markup in a sent message and in a history entry's label.
    std::string sentMarkup() const;
    std::string historyMarkup() const;
};

// One queued loudspeaker line.
struct TrumpetChatText {
    long long m_senderId = 0;
    std::string m_senderName;
    std::string m_content;
    UITextEx* m_pSmallText = nullptr;
    UITextEx* m_pMiddleText = nullptr;
    int m_shownAt = 0;  // wall-clock milliseconds (32 bits) when it went up; 0 while waiting
};

// One remembered sent message.
struct ChatHistoryText {
    UITextEx* m_pHistoryText = nullptr;
    UITextEx* m_pInsertText = nullptr;
    std::string m_editString;
    std::vector<ChatNode> m_nodes;
    int m_seq = 0;
};

class CChat {
public:
    static constexpr size_t kMaxLines = 40;
    static constexpr size_t kMaxHistory = 5;
    static constexpr int kItemCells = 90;
    static constexpr int kMaxInputChars = 64;
    static constexpr float kRecordSeconds = 15.f;
    // The longest player name a message may carry: characters have 2 to 14
    // UTF-8 characters; longer ones come only from a damaged or hostile peer.
    static constexpr size_t kMaxNameBytes = 64;

    // The one CChat, created on first use.
    static CChat* instance();
    CChat();
    virtual ~CChat();
    CChat(const CChat&) = delete;
    CChat& operator=(const CChat&) = delete;

    virtual InsertUIType getInsertUIType() const { return m_insertUIType; }
    virtual void setInsertUIType(InsertUIType type) { m_insertUIType = type; }

    // ---- lines -------------------------------------------------------------------------
    // Adds a line with a sender; non-zero when it was dropped for a black-listed sender.
    int AddChat(ChatText& line);
    // Adds a notice of the chat itself and shows it as a floating tip.
    void AddTextToChannel(const std::string& text, ChatChannel channel);
    int getChatCountByChannel(ChatChannel channel) const;
    void onErrorResult(pk::Chat_Error_Result* result);
    // The line's markup for the panes; names and peer text escaped.
    std::string ChatToString(const ChatText& line) const;
    const std::list<ChatText>& getChatTexts() const { return m_chatTexts; }

    // ---- input -------------------------------------------------------------------------
    int getCharCount() const;
    std::string getEditString() const;
    void setEditString(const std::string& text);
    void setRealString(const std::string& text);
    std::vector<ChatNode>* getRealChat();
    void addRealChat(const std::vector<ChatNode>* nodes);
    void setRealChat(const std::vector<ChatNode>* nodes);
    // Brings the pieces in step with the edit string; true when a link or
    // marker piece went.
    bool reparse_input();
    std::string getRealString();
    void insertExpression(int number);
    void insertItem(const ItemData* data);
    void insertAddress();
    void setChatToPlayer(std::string name);
    static bool EditInsertCallBack(eng::TextInputField* field, const char* text, int length);
    static bool EditDelCallBack(eng::TextInputField* field, const char* text, int length);
    const std::string& getPrivateTarget() const { return m_privateTarget; }
    void setPrivateTarget(const std::string& name) { m_privateTarget = name; }
    // The composed input becomes the private-chat marker of that partner
    // alone (the talk window's partner changed).
    void setPrivateMarker(const std::string& name);
    // Empties the composed input.
    void clearComposition() { m_realChat.clear(); }
    // The private channel without a marker (a name clicked in the middle pane).
    void forcePrivateChannel() { m_editChannel = CHAT_CHANNEL_PRIVATE; }
    // Whether the composition is active: the middle pane or the large
    // window, or the private talk window shown.
    bool isInputActive() const;

    // ---- history -------------------------------------------------------------------------
    void AddHistoryChat(const std::string& editString, const std::vector<ChatNode>* nodes);
    void UpdateHistoryUI();
    void insertHistory(int number);
    const std::list<ChatHistoryText>& getHistoryTexts() const { return m_historyTexts; }

    // ---- panes -------------------------------------------------------------------------
    void UpdateLittleChatUI();
    void UpdateMiddleChatUI();
    void UpdateLargeChatUI();
    void UpdateInsertItemUI();
    void onInsertItemCellSelect(int index);
    int getSelectedItemCell() const { return m_selectedItemCell; }
    UI* getItemCell(int index) const { return index >= 0 && index < kItemCells ? m_pItemCells[index] : nullptr; }

    // ---- loudspeaker banner ----------------------------------------------------------------
    void AddTrumpetChat(const ChatText& line);
    // The banner and the recording countdown, every frame in the world.
    void onTrumpetUpdate(float dt);
    const std::list<TrumpetChatText>& getTrumpetTexts() const { return m_trumpetTexts; }
    // The wall clock of the banner in milliseconds (tests give their own).
    using Clock = int64_t (*)();
    static void setClock(Clock clock);

    // ---- voice -------------------------------------------------------------------------
    void changeVoiceStatus(bool voice);
    void showVoiceIndicator(bool show, bool recording);
    void setVoiceIndicatorTimer(const std::string& text);
    void startChatRecord(const eng::Point& at);
    void stopChatRecord(const eng::Point& at);
    void cancelChatRecord();
    void sendChatAudio();
    void requestChatAudio(const std::string& voiceId);
    void onGS2U_getChatRecordAudio(pk::GS2U_SuperChat_tips* reply);
    void showVoiceNotReadTag(long long voiceId, UI* scroll, bool show);
    int getRecordState() const { return m_recordState; }
    float getRecordTimeLeft() const { return m_recordTimeLeft; }

    // ---- window ------------------------------------------------------------------------
    void init();
    void unInit();
    void UpdateUI();
    void switchChatUI(ChatUIType type);
    void switchChannelPage(ChatChannel page);
    void setEditChannel(ChatChannel channel);
    ChatChannel getEditChannel() const { return m_editChannel; }
    ChatUIType getChatUIType() const { return m_chatUIType; }
    ChatChannel getCurChannelPage() const { return m_curChannelPage; }
    void switchInsertUIPage(InsertUIType page);
    void changeChowChatChannel(int channel);
    void showShowChatChannel(bool open);
    bool isChannelShown(int channel) const { return channel >= 0 && channel < 6 && m_showChannel[channel]; }
    // Both channel captions (the middle pane's and the large window's).
    void setChannelCaptions(int textId);
    // The "privateChat" marks of the small and the middle pane.
    void showPrivateMarks(bool shown);

    UI* getSmallChatUI() const { return m_pSmallChatUI; }
    UI* getMiddleChatUI() const { return m_pMiddleChatUI; }
    UI* getLargeChatUI() const { return m_pLargeChatUI; }
    UI* getHistoryUI() const { return m_pHistoryUI; }
    UI* getInsertUI() const { return m_pInsertUI; }
    UI* getShowChannelUI() const { return m_pShowChannelUI; }
    UI* getMiddleChannelSelect() const { return m_pMiddleChannelSelect; }
    UI* getLargeChannelSelect() const { return m_pLargeChannelSelect; }
    UIScrollView* getSmallScroll() const { return m_pSmallScroll; }
    UIScrollView* getMiddleScroll() const { return m_pMiddleScroll; }
    UIScrollView* getLargeScroll() const { return m_pLargeScroll; }
    UIScrollView* getExpressionList() const { return m_pExpressionList; }
    UIScrollView* getFastReplyList() const { return m_pFastReplyList; }
    UIScrollView* getHistoryList() const { return m_pHistoryList; }
    UIScrollView* getItemList() const { return m_pItemList; }
    UIEditNew* getEditMiddle() const { return m_pEditMiddle; }
    UIEditNew* getEditLarge() const { return m_pEditLarge; }
    UI* getVoiceIndicatorUI() const { return m_pVoiceIndicatorUI; }
    UI* getVoiceTimeLabel() const { return m_pVoiceTimeLabel; }
    UI* getInsertPageButton(int page) const { return page >= 0 && page < 4 ? m_pInsertPageButtons[page] : nullptr; }
    UI* getChannelPageButton(int page) const { return page >= 0 && page < 6 ? m_pChannelPageButtons[page] : nullptr; }
    UI* getShowChannelMark(int channel) const
    {
        return channel >= 1 && channel < 6 ? m_pShowChannelMarks[channel] : nullptr;
    }
    UI* getMiddleVoiceButton() const { return m_pMiddleVoiceButton; }
    UI* getMiddleVoiceSwitch() const { return m_pMiddleVoiceSwitch; }
    UI* getMiddleKeyPadSwitch() const { return m_pMiddleKeyPadSwitch; }
    UI* getLargeVoiceButton() const { return m_pLargeVoiceButton; }

private:
    // The pane's labels of a line, built from its markup.
    void buildLineLabels(ChatText& line, const std::string& markup, bool notice);
    // Drops the oldest line (with its labels) while 40 or more are kept.
    void trimLines();
    static void dropLabel(UITextEx*& label);
    void dropHistoryEntry(std::list<ChatHistoryText>::iterator entry);
    void leavePrivate();
    // The edit box of the current mode, or null in mode 0.
    UIEditNew* currentEdit() const;
    void layoutPane(UITextEx* ChatText::*label, float startY, int page);
    void loadSmallPane();
    void loadMiddlePane();
    void loadHistoryWindow();
    void loadLargeWindow();
    void loadInsertWindow();
    void fillExpressionList();
    void loadSettingsWindow();
    void loadVoiceElements();
    void forgetWindows();
    void clearLines();
    void clearHistory();
    void clearTrumpets();

    InsertUIType m_insertUIType = InsertUI_Expression;
    std::list<ChatText> m_chatTexts;
    std::list<TrumpetChatText> m_trumpetTexts;
    std::list<ChatHistoryText> m_historyTexts;
    ChatChannel m_curChannelPage = CHAT_CHANNEL_NONE;
    ChatUIType m_chatUIType = ChatUI_Small;
    ChatChannel m_editChannel = CHAT_CHANNEL_WORLD;
    UIHandle m_pSmallChatUI = nullptr;
    UIScrollView* m_pSmallScroll = nullptr;
    UIHandle m_pMiddleChatUI = nullptr;
    UIScrollView* m_pMiddleScroll = nullptr;
    UIHandle m_pLargeChatUI = nullptr;
    UIScrollView* m_pLargeScroll = nullptr;
    UIHandle m_pHistoryUI = nullptr;
    UI* m_pMiddleChannelSelect = nullptr;
    UI* m_pLargeChannelSelect = nullptr;
    UIHandle m_pInsertUI = nullptr;
    UIScrollView* m_pItemList = nullptr;
    UIScrollView* m_pExpressionList = nullptr;
    bool m_expressionListFilled = false;
    UIScrollView* m_pFastReplyList = nullptr;
    UIScrollView* m_pHistoryList = nullptr;
    UI* m_pInsertPageButtons[4] = {};
    UI* m_pItemCells[kItemCells] = {};
    UI* m_pItemSelectFrame = nullptr;
    int m_selectedItemCell = -1;
    UIEditNew* m_pEditMiddle = nullptr;
    UIEditNew* m_pEditLarge = nullptr;
    std::string m_privateTarget;
    std::vector<ChatNode> m_realChat;
    int m_historyCount = 0;
    UI* m_pSmallTrumpetIcon = nullptr;
    UI* m_pMiddleTrumpetIcon = nullptr;
    UI* m_pSmallTrumpetBack = nullptr;
    UI* m_pMiddleTrumpetBack = nullptr;
    UI* m_pMiddleVoiceButton = nullptr;
    UI* m_pMiddleVoiceSwitch = nullptr;
    UI* m_pMiddleKeyPadSwitch = nullptr;
    UIHandle m_pVoiceIndicatorUI = nullptr;
    UI* m_pRecordingAnim = nullptr;
    UI* m_pBroadcastAnim = nullptr;
    UI* m_pVoiceTimeLabel = nullptr;
    UI* m_pLargeVoiceButton = nullptr;
    UI* m_pLargeVoiceSwitch = nullptr;
    UI* m_pLargeKeyPadSwitch = nullptr;
    int m_recordState = 0;               // 0 idle, 1 recording, 2 failed, 3 cancelled, 4 finished
    std::set<long long> m_voiceFetches;  // voice ids asked for and not answered yet
    float m_recordTimeLeft = kRecordSeconds;
    bool m_showChannel[6] = {true, true, true, true, true, true};
    UIHandle m_pShowChannelUI = nullptr;
    UI* m_pShowChannelMarks[6] = {};
    UI* m_pChannelPageButtons[6] = {};
};

// A message-box result: the item mall opens on yes.
void onMsgBoxBuyChatItem(enMSG result, void* first, void* second);
// Private lines reach the talk window through AddChat; this does nothing.
void AddPrivateChatToChannel(const std::string& text, ChatChannel channel);

// ---- callbacks of the chat window's elements (user value as registered) -------------------
void onSendBtnUp(UI* ui, void* value);
void onSwitchChatUIBtnUp(UI* ui, void* value);
void onHistoryBtnUp(UI* ui, void* value);
void onHistoryBackUp(UI* ui, void* value);
void onHistoryChatClick(UI* ui, void* value);
void onChannelSwitchBtnUp(UI* ui, void* value);
void onChannelBtnUp(UI* ui, void* value);
void onChatSwitchPage(UI* ui, void* value);
void onChatSwitchPageLarge(UI* ui, void* value);
void onSwitchChannelPageDown(UI* ui, void* value);
void onPrivateChatBtnUp(UI* ui, void* value);
void onChatPrivateAinmationUP(UI* ui, void* value);
void onInsertBtnUp(UI* ui, void* value);
void onSwitchInsertUIBtnDown(UI* ui, void* value);
void onInsertUICloseBtnUp(UI* ui, void* value);
void onInsertItemCellUp(UI* ui, void* value);
void onExpressionSpriteUp(UI* ui, void* value);
void onFastReplyItemChick(UI* ui, void* value);
void onInsertAddressBtnUP(UI* ui, void* value);
void onChatSettingBtnUP(UI* ui, void* value);
void onShowChatChannelColse(UI* ui, void* value);
void onSelectShowChatUP(UI* ui, void* value);
void onVoiceBtnMiddleDown(UI* ui, void* value);
void onVoiceBtnMiddleUp(UI* ui, void* value);
void onVoiceIconClickUp(UI* ui, void* value);
void onKeyPadIconMiddleClickUp(UI* ui, void* value);

// ---- clicks on chat lines ----------------------------------------------------------------
void onChatNodeUp(TextLineEx::TextNode* node, void* value);
void onMiddleChatNameUp(TextLineEx::TextNode* node, void* value);
// Offers travel to a place when the hero may go there.
void ChatTransToPos(int mapId, int x, int y);
void onMsgBoxChatTrans(enMSG result, void* first, void* place);
// Plays a chat voice message from its file, or asks the server for it.
void playChatAudio(const std::string& voiceId);

// The emoticon games' random source (lrand48 unless a test gives one).
void setChatRandom(long (*random)());
