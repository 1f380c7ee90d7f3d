#include "gameui/spreader/spreaderUI.h"
#include "common/util/Singleton.h"
#include "protocol/pk_player.h"

spreaderUI* spreaderUI::Instance() { return &Singleton<spreaderUI>::instance(); }

void spreaderUI::uninit()
{
    // TODO: filled in with the invitation screens.
}

int spreaderUI::getInviteedCount()
{
    // TODO: filled in with the invitation screens.
    return 0;
}

void spreaderUI::setInviteedCount(int)
{
    // TODO: filled in with the invitation screens.
}

void spreaderUI::loadSpreaderInviteFriendList()
{
    // TODO: filled in with the invitation screens.
}

void spreaderUI::setSpreaderInviteNoGetAwardState()
{
    // TODO: filled in with the invitation screens.
}

void spreaderUI::openSpreaderInviteListMainWindow(bool)
{
    // TODO: filled in with the invitation screens.
}

void spreaderUI::setSpreaderInviteState(int, long long)
{
    // TODO: filled in with the invitation screens.
}

void spreaderUI::setSpreaderInviteAwardSucc(int)
{
    // TODO: filled in with the invitation screens.
}

void spreaderUI::setSpreaderInviteedAwardSucc(int)
{
    // TODO: filled in with the invitation screens.
}

void spreaderUI::insertInviteAward(int)
{
    // TODO: filled in with the invitation screens.
}

void spreaderUI::refreshInviteUI(int, int)
{
    // TODO: filled in with the invitation screens.
}

void spreaderUI::hideOKButton(long long)
{
    // TODO: filled in with the invitation screens.
}

void spreaderUI::setInviteCode(long long)
{
    // TODO: filled in with the invitation screens.
}

void spreaderUI::insertInvitePlayer(pk::inviteList)
{
    // TODO: filled in with the invitation window: the invitee list.
}
