#include "gameui/chat/CChat.h"

#include "common/util/Singleton.h"

CChat* CChat::instance() { return &Singleton<CChat>::instance(); }

void CChat::onTrumpetUpdate(float)
{
    // TODO: filled in with the chat screens.
}

void CChat::AddChat(ChatText& line)
{
    // TODO: filled in with the chat screens: the black list, private talks and the chat windows.
    if (m_log.size() >= 40)
        m_log.pop_back();
    m_log.push_front(line);
}

void CChat::unInit()
{
    // TODO: filled in with the chat screens.
    m_log.clear();
}

void CChat::onErrorResult(pk::Chat_Error_Result*)
{
    // TODO: filled in with the chat screens.
}

void CChat::onGS2U_getChatRecordAudio(pk::GS2U_SuperChat_tips*)
{
    // TODO: filled in with the chat screens.
}

void CChat::switchChatUI(ChatUIType)
{
    // TODO: filled in with the chat window: switch its mode.
}

ChatUIType CChat::getChatUIType() const
{
    // TODO: filled in with the chat window: the view it shows.
    return ChatUIType(0);
}

void CChat::setEditChannel(ChatChannel)
{
    // TODO: filled in with the chat window: the input channel and its buttons.
}

void CChat::setChatToPlayer(std::string name)
{
    // TODO: filled in with the chat screens: the composed input's private marker.
    m_privateTarget = std::move(name);
}
