// Run state 5: the game-server list.
//
// Shows the login server's game servers in "ServerSelectUI.ui" as a grid of
// buttons, three to a row, highest id first, with three quick buttons for the
// best-ranked, recommended or new servers. The login button sends the
// selected server to the login server; its answer moves the game socket to
// that game server, which the game-server login then speaks to.
#pragma once

#include <vector>

#include "UI/MessageBoxUI.h"
#include "app/CRunState.h"
#include "protocol/pk_login.h"

class UI;
using GameServerInfo = pk::GameServerInfo;

class CGameServerListState : public CRunState {
public:
    static constexpr const char* kLayout = "ServerSelectUI.ui";
    static constexpr int kFrameTag = 2312312;
    static constexpr int kCellWidth = 200;
    static constexpr int kCellHeight = 48;

    CGameServerListState();
    ~CGameServerListState() override;

    void EnterState() override;
    void OnDraw() override;
    void OnDestroy() override;

    void onRecvGameServerInfo(const std::vector<GameServerInfo>& servers);
    void reset_server_list();
    void clear_server_list();
    void set_server_state(UI* button, GameServerInfo& server);
    void on_select_server(UI* button, void* data);
    void onLoginGameServerBtn();
    static void ConnectAndLoginGS(const pk::LS2U_SelGameServerResult& result);

    const std::vector<GameServerInfo>& getServers() const { return m_servers; }
    const std::vector<UI*>& getCells() const { return m_cells; }
    UI* getSelected() const { return m_pSelected; }

private:
    std::vector<GameServerInfo> m_servers;
    std::vector<UI*> m_cells;
    UI* m_pSelected = nullptr;
};

// The sort order of the list: the greater decimal server id first.
bool compare_sid(const GameServerInfo& a, const GameServerInfo& b);
void showIndicateArrow(bool up, bool down);

void onSelectServer(UI* sender, void* data);
void onGameListLoginClick(UI* sender, void* data);
void onGameListScrollViewMoveTouch(UI* sender, void* data);
void onGameListGoBackToLoginStateClick(UI* sender, void* data);
// The failed game-server connection box: back to the login state.
void ConnectGSFailedMsfBox(enMSG result, void* userData, void* extra);
