#include "gameui/chat/CChat.h"

CChat* CChat::instance()
{
    static CChat object;
    return &object;
}

void CChat::onTrumpetUpdate(float)
{
    // TODO: filled in with the chat screens.
}

void CChat::unInit()
{
    // TODO: filled in with the chat screens.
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

void CChat::setEditChannel(ChatChannel)
{
    // TODO: filled in with the chat window: the input channel and its buttons.
}
