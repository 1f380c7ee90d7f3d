#include "gameui/friend/FriendAudioTalkUI.h"

#include "common/util/Singleton.h"

FriendAudioTalkUI* FriendAudioTalkUI::getInstance() { return &Singleton<FriendAudioTalkUI>::instance(); }

void FriendAudioTalkUI::onUpdate(float)
{
    // TODO: filled in with the friend screens.
}

void FriendAudioTalkUI::destroy()
{
    // TODO: filled in with the friend screens.
}

void FriendAudioTalkUI::onGS2U_AudioSuccessResult(pk::GS2U_superChatMsg*)
{
    // TODO: filled in with the friend screens.
}

void FriendAudioTalkUI::onGS2U_AudioErrorResult(pk::SuperChat_Error_Result*)
{
    // TODO: filled in with the friend screens.
}

void FriendAudioTalkUI::onGS2U_returnPlayerID(pk::GS2U_returnPlayerID*)
{
    // TODO: filled in with the friend screens.
}

void FriendAudioTalkUI::removeAllSavedAudio()
{
    // TODO: filled in with the voice messages of the chat screens; none is saved before them.
}

void FriendAudioTalkUI::show(bool on)
{
    // TODO: filled in with the friend screens: the window itself.
    m_shown = on;
}
