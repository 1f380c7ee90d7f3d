// The private talk window: one conversation per partner (a name box each in
// the partner list), the current partner's lines as speech bubbles (text
// and voice, the hero's own on the right), typed lines sent on the private
// channel, voice messages held to record, and the player menu on the
// partner once the server says the partner is online.
#pragma once

#include <cstdint>
#include <list>
#include <optional>
#include <string>

#include "UI/UIHandle.h"
#include "engine/Geometry.h"

class UI;
class UIEditNew;
class UIScrollView;
namespace pk {
struct GS2U_returnPlayerID;
struct GS2U_superChatMsg;
struct SuperChat_Error_Result;
}  // namespace pk

// One line of a conversation.
struct TalkMsg {
    int m_nID = 0;                // a voice message's number (its file's name); 0 for a text line
    std::string m_strMsg;         // a text line in chat markup; a voice message's number
    int16_t m_nType = 1;          // 1 text, 0 voice
    std::string m_strTime = "0";  // a voice message's length in whole seconds
    std::string m_strSender;
    bool m_bNotRead = true;  // a voice message not played yet
};

// One conversation.
struct TalkNode {
    static constexpr size_t kMaxMsgs = 40;
    std::string m_strName;
    std::list<TalkMsg> m_msgs;  // oldest first
};

class FriendAudioTalkUI {
public:
    static constexpr int kMaxBubbles = 40;
    // The player's own recordings in the voice folder: the private one and the chat's.
    static constexpr const char* kPrivateRecording = "tmp";
    static constexpr const char* kChatRecording = "chatTemp";
    // Clips received from other players, at most, in files and in bytes; the oldest go first.
    static constexpr size_t kMaxVoiceFiles = 200;
    static constexpr uint64_t kMaxVoiceBytes = 32 * 1024 * 1024;
    static constexpr const char* kLayout = "FriendTalk.ui";
    static constexpr const char* kNameBoxLayout = "FriendTalkInfo.ui";

    FriendAudioTalkUI();
    ~FriendAudioTalkUI();
    FriendAudioTalkUI(const FriendAudioTalkUI&) = delete;
    FriendAudioTalkUI& operator=(const FriendAudioTalkUI&) = delete;

    // The one FriendAudioTalkUI; builds the window whenever it is not built.
    static FriendAudioTalkUI* getInstance();

    void init();
    bool isInit() const { return m_bInit; }
    // Forgets the window: the next getInstance builds it again.
    void destory();
    void show(bool open);
    bool isVisible();
    std::string getCurrentTarget() const { return m_strCurTarget; }
    long long getCurrentTargetID() const { return m_nCurTargetID; }
    // The voice folder, ending in a slash (empty while the SD-card root is unknown).
    std::string getAudioPath();
    // Writes a received clip as the file `name` of the voice folder, under its cap.
    bool storeClip(const std::string& name, const char* data, size_t size);
    std::string getInputBoxText() const;
    void setCurrentTarget(const std::string& name, long long id);
    void setTalkNode(const std::string& name, TalkMsg& msg);
    std::optional<TalkNode> findTalkNodeByName(const std::string& name) const;
    bool removeTalkNodeByName(const std::string& name);
    void addMsg(TalkNode node);
    void addText(const char* text, bool partner);
    UI* generateTextUI(const std::string& text, bool partner);
    void addTextUI(UI* element, bool partner);
    void addAudio(TalkMsg msg, bool partner);
    void removeFirst(UI* list);
    void restartScrollPos();
    void clickTalkNameBox(const std::string& name);
    void refreshSelectedNameBox(const std::string& name);
    void removeTalkNameBoxByName(const std::string& name);
    void closeAndSwitchChat();
    void onButtonClickUp(UI* element, int tag);
    void onSend();
    void insert(const std::string& text);
    void checkPlayerInfo();
    void checkOffline();
    void onGS2U_returnPlayerID(pk::GS2U_returnPlayerID* msg);
    void onVoiceBtnClickUp();
    void onKeyPadBtnClickUp();
    void onReceive() {}
    void onInsert() {}
    void refreshOfflineTag() {}

    // ---- voice messages ----------------------------------------------------------------
    void onStartAudio();
    void onUpdate(float dt);
    void onSendAudio();
    void onGS2U_AudioSuccessResult(pk::GS2U_superChatMsg* msg);
    void onGS2U_AudioErrorResult(pk::SuperChat_Error_Result*) {}
    void playRecordAudio(int id);
    void changeNotReadAudioStatus(int id, bool notRead);
    // Deletes the voice files (the login state, as it starts); builds no window.
    static void removeAllSavedAudio();

    const std::list<TalkNode>& getTalkNodes() const { return m_talkNodes; }
    bool getShowPlayerMenu() const { return m_bShowPlayerMenu; }
    int getRecordState() const { return m_nRecordState; }
    float getRecordTime() const { return m_fRecordTime; }
    int getAudioCount() const { return m_nAudioCount; }
    int getVoiceMode() const { return m_nVoiceMode; }
    UI* getRoot() const { return m_pRoot; }
    UIScrollView* getMsgScroll() const { return m_pMsgScroll; }
    UIScrollView* getNameScroll() const { return m_pNameScroll; }
    UIEditNew* getInput() const { return m_pInput; }
    UI* getButton(int tag) const { return tag >= 0 && tag < 6 ? m_pButtons[tag] : nullptr; }
    // The name box of a partner in the partner list, or null.
    UI* nameBox(const std::string& name) const;
    // The partner a name box stands for; "" when no talk is theirs.
    std::string partnerOf(const UI* box) const;

private:
    // The y below the last child of a list for an element of that height.
    float nextY(UI* list, float height, float gap) const;
    void clearBubbles();
    void fileNew(const std::string& name, const TalkMsg& msg);

    bool m_bShowPlayerMenu = false;
    bool m_bInit = false;
    bool m_bVisible = false;
    UIHandle m_pRoot = nullptr;
    UI* m_pListenTip = nullptr;
    UIScrollView* m_pMsgScroll = nullptr;
    UIScrollView* m_pNameScroll = nullptr;
    UI* m_pButtons[6] = {};
    UIEditNew* m_pInput = nullptr;
    UI* m_pNameLabel = nullptr;
    std::string m_strCurTarget;
    long long m_nCurTargetID = -1;
    std::list<TalkNode> m_talkNodes;
    int m_nAudioCount = 0;
    std::string m_strAudioPath;
    int m_nRecordState = 0;  // 0 idle, 1 recording, 2 failed, 3 stopped, 4 finished
    float m_fRecordTime = 15.f;
    int m_nVoiceMode = 0;
    UI* m_pVoiceBtn = nullptr;
    UI* m_pKeyPadBtn = nullptr;
};

// Callbacks of the window's elements.
void onBtnClick_audioTalk(UI* ui, void* value);
void onClickTalkNameBox(UI* ui, void* value);
void onInsertAddressUp(UI* ui, void* value);
void onVoiceBtnUp(UI* ui, void* value);
void onKeyPadBtnUp(UI* ui, void* value);
void onNameUIClickUp(UI* ui, void* value);
void audioMainScrollDragEnd(UI* ui, void* value);
// The hold-to-talk button's press and a voice bubble's click.
void onBtnAudioDown(UI* ui, void* value);
void onClickAudioItem(UI* ui, void* value);
