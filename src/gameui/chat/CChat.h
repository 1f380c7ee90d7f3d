// The chat model and its views.
#pragma once

namespace pk {
struct Chat_Error_Result;
struct GS2U_SuperChat_tips;
}

// Modes of the chat window and chat channels.
enum ChatUIType : int {};
enum ChatChannel : int {};

class CChat {
public:
    // The one CChat, created on first use.
    static CChat* instance();

    // Advances the loudspeaker banner by the frame time.
    void onTrumpetUpdate(float);
    // Drops the chat lines of this stay in the world.
    void unInit();
    // Shows a chat error.
    void onErrorResult(pk::Chat_Error_Result*);
    // Plays a fetched voice clip of a chat line.
    void onGS2U_getChatRecordAudio(pk::GS2U_SuperChat_tips*);
    // Switches the chat window's mode (2 the full window).
    void switchChatUI(ChatUIType type);
    // The channel the input sends on (7 the trumpet).
    void setEditChannel(ChatChannel channel);
};
