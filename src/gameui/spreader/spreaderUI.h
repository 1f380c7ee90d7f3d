// The invitation window.
#pragma once

#include <vector>

namespace pk {
struct inviteList;
}

class spreaderUI {
public:
    // The one spreaderUI, created on first use.
    static spreaderUI* Instance();

    // Drops the window.
    void uninit();
    // How many players the hero invited.
    int getInviteedCount();
    // Stores and shows how many players the hero invited.
    void setInviteedCount(int);
    // Redraws the invitee page.
    void loadSpreaderInviteFriendList();
    // Refreshes every award row.
    void setSpreaderInviteNoGetAwardState();
    // Shows or hides the invite-list window.
    void openSpreaderInviteListMainWindow(bool);
    // Sets the state of the invitee with the id.
    void setSpreaderInviteState(int, long long);
    // Marks an inviter award as claimed.
    void setSpreaderInviteAwardSucc(int);
    // Marks an invitee award as claimed.
    void setSpreaderInviteedAwardSucc(int);
    // Records an inviter award as claimed.
    void insertInviteAward(int);
    // Redraws one award row with its progress.
    void refreshInviteUI(int, int);
    // Shows the inviter's code and hides the confirm button.
    void hideOKButton(long long);
    // Stores and shows the hero's own invitation code.
    void setInviteCode(long long);
    void insertInvitePlayer(pk::inviteList);
};
