// The panel open/close registry: registered panels open by sliding 100
// points into place from one side while they fade in and grow, and close by
// sliding away, fading out and shrinking, then hiding. An exclusive panel
// closes the other open exclusive panels when it opens.
#pragma once

#include <vector>

#include "engine/Geometry.h"

class UI;

// Where a panel hides: the first set bit of these wins.
enum UIHandleDirection {
    UI_HANDLE_UP = 1,
    UI_HANDLE_DOWN = 2,
    UI_HANDLE_LEFT = 4,
    UI_HANDLE_RIGHT = 8,
};

// One registered panel.
struct UIHandleData {
    int m_directionFlags = 0;
    UI* m_pPanel = nullptr;
    eng::Point m_restPos;
    eng::Point m_hiddenPos;
    eng::Point m_direction;  // unit vector from the rest toward the hidden position
    int m_fade = 0;          // alpha of the panel, 0 to 254
    float m_moveDis = 100.f;
    float m_startSpeed = 800.f;
    float m_addSpeed = -200.f;
    float m_speed = 800.f;
    bool m_bOpen = false;
    bool m_bExclusive = false;
    float m_scale = 1.f;
};

class CMainUIOpenCloseHandle {
public:
    // Alpha per second and scale per second of the animation.
    static constexpr float kFadeRate = 1500.f;
    static constexpr float kScaleRate = 5.f;
    static constexpr int kMaxFade = 254;

    // The one CMainUIOpenCloseHandle, created on first use.
    static CMainUIOpenCloseHandle* instance();
    virtual ~CMainUIOpenCloseHandle() = default;

    // A panel registered while shown counts as open. Nothing for null.
    void AddHandleUI(UI* panel, int directionFlags, bool exclusive);
    // Removes the first record of the panel.
    void DelHandleUI(UI* panel);
    // Removes every record of a panel that is going away.
    void forgetPanel(UI* panel);
    void OpenUI(UI* panel);
    void CloseUI(UI* panel);
    // Advances every shown panel's animation.
    void Update(float dt);
    // The first record of the panel (valid until the next registration or removal), or null.
    UIHandleData* getUIHandleData(UI* panel);
    // Whether the panel is shown and opened but not yet grown and faded in to its full
    // size (a touch misses its shrunken elements meanwhile).
    bool isOpening(const UI* panel) const;
    void SetHanleState(UI* panel, int directionFlags);
    void SetMoveDis(UI* panel, float distance);
    void SetMoveSpeed(UI* panel, float speed);
    void SetMoveAddSpeed(UI* panel, float acceleration);
    void _UpdateMoveData(UIHandleData* data);
    // Forgets every record.
    void UnInit();

    size_t size() const { return m_handles.size(); }

private:
    std::vector<UIHandleData> m_handles;
};
