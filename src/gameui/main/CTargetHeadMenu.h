// The ring menu of actions on a target player's head: eight buttons fly
// out of one point to their places and back.
#pragma once

#include <cstdint>
#include <string>

#include "UI/UIHandle.h"
#include "engine/Geometry.h"

class UI;

// One animated button of the menu.
struct TargetMenuData {
    UI* button = nullptr;
    eng::Point startPos;
    eng::Point targetPos;
    eng::Point direction;
    float distanceSq = 0.f;
    float speed = 0.f;
    int8_t state = -1;  // 0 closed, 1 flying out, 2 open, 3 flying back; -1 (255) none
    float delay = 0.f;

    void update(float dt, float elapsed, bool opening);
    void changeState(int8_t next);
};

class CTargetHeadMenu {
public:
    static constexpr float kSpeed = 500.f;

    // The one CTargetHeadMenu, created on first use; built whenever it is not.
    static CTargetHeadMenu* instance();

    bool isInit() const { return m_isInited; }
    void init();
    // Forgets the state; the window and the player stay remembered.
    void unInit();

    void setPlayerIDAndName(long long id, std::string name);
    long long getPlayerID() const { return m_playerId; }
    const std::string& getPlayerName() const { return m_playerName; }
    void show(bool open);
    bool isOpen() const { return m_isOpen; }
    void update(float dt);
    // Runs action `index` on the player and closes the menu.
    void onIconClick(int index);

    UI* getWindow() const { return m_window; }
    const TargetMenuData& entry(int i) const { return m_entries[i]; }

private:
    UIHandle m_window = nullptr;
    bool m_isOpen = false;
    bool m_isInited = false;
    float m_elapsed = 0.f;
    long long m_playerId = 0;
    std::string m_playerName;
    TargetMenuData m_entries[8];
};

bool HeadMenuUpdate(UI* ui, float dt);
void onHeadMenuIconUP(UI* ui, void* data);
void onHeadMenuClose(UI* ui, void* data);
