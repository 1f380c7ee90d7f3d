// The firework layer: a user-interface element at the centre of the window
// that plays one of eight firework animations when any player uses one.
#pragma once

#include "UI/UI.h"
#include "engine/LazyInstance.h"

class SFXModule;

class CFirework : public UI {
public:
    // The one layer, created on first use and added to the scene's UI root.
    static CFirework* instance();
    ~CFirework() override;

    // Types 1 to 8; others do nothing.
    void fire(int type);
    void update(float dt) override;
    void draw() override;
    SFXModule* getEffects() const { return m_fireworkEffects; }

private:
    CFirework();
    friend class eng::LazyInstance<CFirework>;
    // Back on the UI root when the layer lost its parent.
    void attach();

    SFXModule* m_fireworkEffects;
};
