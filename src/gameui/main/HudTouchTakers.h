// The HUD's share of the touches, as the UI manager asks for it: in the
// world the direction pad and then the skill wheel take a touch before the
// windows, and two fingers slide the HUD's panels (CMainUIMove). The root
// scene registers it (UIManager::setTouchTakers).
#pragma once

#include "UI/UIManager.h"

class HudTouchTakers final : public UIManager::TouchTakers {
public:
    static HudTouchTakers& instance();

    bool take(Phase phase, eng::Touch* touch, eng::Event* event, bool& byPad) override;
    void pinchBegan(float distance) override;
    void pinchMoved(float distance) override;
    bool isSliding() override;
    void endSlide() override;
};
