// The chat model and its views.
#pragma once

#include <deque>
#include <string>

namespace pk {
struct Chat_Error_Result;
struct GS2U_SuperChat_tips;
}  // namespace pk

// Modes of the chat window and chat channels.
enum ChatUIType : int {};
enum ChatChannel : int {};
// One chat line.
struct ChatText {
    int type = 0;  // 5 the hero's death line, 9 a line said by a monster or an NPC
    long long senderId = 0;
    long long receiverId = 0;
    std::string senderName;
    std::string receiverName;
    std::string text;
    int flag = 0;
    int vipLevel = 0;
    long long voiceId = -1;
    int voice = 0;  // 1: a voice message
};

class CChat {
public:
    // Starts a private chat with the named player.
    void setChatToPlayer(std::string name);
    const std::string& getPrivateTarget() const { return m_privateTarget; }
    // The one CChat, created on first use.
    static CChat* instance();

    // Advances the loudspeaker banner by the frame time.
    void onTrumpetUpdate(float);
    // Adds a line to the chat log.
    void AddChat(ChatText& line);
    const std::deque<ChatText>& getChatLog() const { return m_log; }
    // Drops the chat lines of this stay in the world.
    void unInit();
    // Shows a chat error.
    void onErrorResult(pk::Chat_Error_Result*);
    // Plays a fetched voice clip of a chat line.
    void onGS2U_getChatRecordAudio(pk::GS2U_SuperChat_tips*);
    // Switches the chat window's mode (2 the full window).
    void switchChatUI(ChatUIType type);
    // The chat view shown: 0 small, 1 middle, 2 large.
    ChatUIType getChatUIType() const;
    // The channel the input sends on (7 the trumpet).
    void setEditChannel(ChatChannel channel);

private:
    std::string m_privateTarget;
    std::deque<ChatText> m_log;
};
