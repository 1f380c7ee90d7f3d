// The private-talk window.
#pragma once

namespace pk {
struct GS2U_returnPlayerID;
struct GS2U_superChatMsg;
struct SuperChat_Error_Result;
}  // namespace pk

class FriendAudioTalkUI {
public:
    // Opens or closes the window.
    void show(bool on);
    bool isShown() const { return m_shown; }
    // The one FriendAudioTalkUI, created on first use.
    static FriendAudioTalkUI* getInstance();

    // Advances the window by the frame time.
    void onUpdate(float);
    // Drops the window.
    void destroy();
    // Stores a private voice message and adds it to the sender's thread.
    void onGS2U_AudioSuccessResult(pk::GS2U_superChatMsg*);
    // A failed voice message.
    void onGS2U_AudioErrorResult(pk::SuperChat_Error_Result*);
    // Deletes every file in the voice-message folder.
    void removeAllSavedAudio();
    // Opens the player menu on the player found by name.
    void onGS2U_returnPlayerID(pk::GS2U_returnPlayerID*);

private:
    bool m_shown = false;
};
