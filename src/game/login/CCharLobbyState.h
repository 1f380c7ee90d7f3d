// Run state 6: the character lobby. It shows the account's characters as the
// game server lists them; a tap selects a row, a second tap on the selected
// row (or the enter button) enters the game, an empty row opens character
// creation, and the selected character can be deleted after its name is
// typed, or renamed when the server allows it.
#pragma once

#include <string>
#include <vector>

#include "UI/MessageBoxUI.h"
#include "app/CRunState.h"
#include "protocol/pk_player_login.h"

class UI;

class CCharLobbyState : public CRunState {
public:
    static constexpr const char* kLayout = "LoginPlayerSelect.ui";
    static constexpr const char* kRowLayout = "LoginPlayerSelectPlayerInfo.ui";
    static constexpr const char* kDeleteLayout = "DeleteRole.ui";
    // Rows shown: at least 3, at most 12; each row is 122 points high.
    static constexpr int kMinRows = 3;
    static constexpr int kMaxRows = 12;
    static constexpr int kRowStep = 122;

    CCharLobbyState();
    ~CCharLobbyState() override;

    void EnterState() override;
    void OnUpdate(float dt) override;
    void OnDraw() override;
    void OnDestroy() override;

    // Copies the list and rebuilds the rows, then picks the first selection.
    void setUserPlayerData(const std::vector<pk::UserPlayerData>& players);
    // Selects the character at a 1-based index; an index without a character
    // opens character creation. A second tap on the selected row enters.
    void setSelectPlayer(int index, bool fromTap);
    void onSelPlayerToEnterGame();
    void onDeletePlayer();
    void doDeletePlayer();
    void onDeletePlayerResult(long long playerID, int result);
    void onChangePlayerName();

    const std::vector<pk::UserPlayerData>& getUserPlaysers() const { return players; }
    UI* getConfimDeleteActor() const { return confirmDeleteWindow; }
    const std::string& getToDeleteActorStr() const { return toDeleteActorText; }
    int getSelectedIndex() const { return selectedIndex; }
    const std::vector<UI*>& getRowWindows() const { return rowWindows; }
    const std::string& getDeleteName() const { return deleteName; }

    // Rows shown for a list of this many characters.
    static int rowCount(size_t characters);

private:
    // The selected character, or null without a valid selection.
    const pk::UserPlayerData* selected() const;
    void freeRows();

    UI* confirmDeleteWindow = nullptr;
    std::string deleteName;
    std::vector<pk::UserPlayerData> players;
    int selectedIndex = -1;
    UI* renameButton = nullptr;
    std::string toDeleteActorText;
    std::vector<UI*> rowWindows;  // one reference each
};

// Button callbacks of the lobby; each does nothing unless the lobby is current.
void onBtnEnterGame(UI* ui, void* data);
void onBtnSelPlayer(UI* ui, void* data);
void onBtnDeletePlayer(UI* ui, void* data);
void onBtnChangePlayerName(UI* ui, void* data);
void onBtnGoBackToGameServerListState(UI* ui, void* data);
void OnMsgBoxConfimDel(UI* ui, void* data);
void OnMsgBoxCancelDel(UI* ui, void* data);
void OnMsgBoxIsDelPlayer();

// Main-loop callbacks.
void MainCallBack_ChangeToLoginState(int);
void MainCallBack_ChangeToCreatePlayerState(int);

// Message-box callbacks.
void LoginResultAsk(enMSG result, void* userData, void* extra);
void onMsgBoxConvertRMB(enMSG result, void* userData, void* extra);

// The lobby current in the running scene, or null.
CCharLobbyState* currentLobby();
