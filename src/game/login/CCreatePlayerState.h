// Run state 7: character creation. The player picks a camp in the camp
// chooser laid over the creation window, then a class and a sex, types a
// name or takes a generated one and asks the game server for the character.
// The lobby's list is kept only to be given back when the player returns.
#pragma once

#include <string>
#include <vector>

#include "app/CRunState.h"
#include "protocol/pk_player_login.h"

class UI;

class CCreatePlayerState : public CRunState {
public:
    static constexpr const char* kLayout = "CreateCharacter.ui";
    static constexpr const char* kCampLayout = "ChooseCamp.ui";
    static constexpr int kStatistics = 9;

    CCreatePlayerState();
    ~CCreatePlayerState() override;

    void EnterState() override;
    void OnUpdate(float dt) override;
    void OnDraw() override;
    void OnDestroy() override;

    void setPlayers(const std::vector<pk::UserPlayerData>& list) { players = list; }
    const std::vector<pk::UserPlayerData>& getPlayers() const { return players; }

    void onSelectCamp(int camp);
    void onSelectClass(int classID);
    void onSelectSex(int sex);
    // Checks the typed name and sends the request.
    void onCreatePlayer();

    int getSelCamp() const { return camp; }
    int getSelClass() const { return classID; }
    int getSelSex() const { return sex; }

    // The name of the character just created; the lobby fills it when that
    // character is in the next list.
    static std::string m_createRoleName;

private:
    std::vector<pk::UserPlayerData> players;
    int camp = 0;
    int classID = 0;
    int sex = 0;
};

// The name last asked for by creation; the lobby reads and clears it.
extern std::string g_strLastCreatePlayerName;

// A generated name into the name box.
void RadomName();

// Button callbacks; each does nothing unless creation is current.
void onBtnCamp(UI* ui, void* data);
void onBtnClass(UI* ui, void* data);
void onBtnSex(UI* ui, void* data);
void onBtnRandom1(UI* ui, void* data);
void onBtnCreatePlayer(UI* ui, void* data);
void onBtnGoBackToLobbyState(UI* ui, void* data);
void MainCallBack_GoBackToLobbyState(int);

// Creation current in the running scene, or null.
CCreatePlayerState* currentCreation();
