// The teammates strip of the main screen: up to three other members of the
// hero's team with name, level, HP bar and offline mark. It slides in from
// the left when a team's first data arrive and hides when the team is gone.
#pragma once

#include "UI/UIHandle.h"

class UI;

class CteamUI_MainPage {
public:
    static constexpr int kSlots = 3;
    static constexpr float kShownX = 10.f;
    static constexpr float kHiddenX = -185.f;
    static constexpr float kStartSpeed = 600.f;
    static constexpr int kFullHpWidth = 130;

    CteamUI_MainPage();
    // The one strip; it lives from library load.
    static CteamUI_MainPage* Instance();

    // Builds the window and its slots and fills them.
    void node();
    // Refreshes the slots from the hero's team.
    void updateUI();
    // One step of the slide.
    void updataMove(float dt);
    // Toggles between sliding out and sliding in.
    void setUIstateonece();
    // Forgets the window and the slots.
    void unInit();

    bool isOpen() const { return m_open; }
    bool isActive() const { return m_active; }
    float getPosX() const { return m_posX; }
    float getSpeed() const { return m_speed; }
    UI* getWindow() const { return m_window; }
    UI* getSlot(int i) const { return i >= 0 && i < kSlots ? m_slots[i] : nullptr; }

private:
    void startSlide(float fromX, bool open);

    bool m_open = true;
    bool m_active = false;
    float m_posX = kHiddenX;
    float m_speed = 0.f;
    UIHandle m_window = nullptr;
    UI* m_hideButton = nullptr;
    UI* m_slots[kSlots] = {};
};

bool TeamUIMoveUpdate(UI* ui, float dt);
void on_teammateUIbutton(UI* ui, void* data);
