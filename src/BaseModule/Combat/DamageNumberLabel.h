// The floating damage text over a target: appears at double size, shrinks
// to normal, holds, then rises and fades out and removes itself. It moves
// only while its parent actor updates its children.
#pragma once

#include "engine/LabelBMFont.h"

class DamageNumberLabel : public eng::LabelBMFont {
public:
    static constexpr float sStartDecreSpeed = 20.f;
    static constexpr float sRaiseFadeSpeed = 1000.f;
    static constexpr float sRaiseDecreSpeed = 4.f;

    // A new autoreleased label 150 units above `position`, or null when the
    // font cannot be built. The float is not read.
    static DamageNumberLabel* Create(const eng::Point& position, const char* text, const char* font, float);

    void update(float dt) override;

    int getAnimPhase() const { return animPhase; }
    float getCurScale() const { return curScale; }
    float getHoldTime() const { return holdTime; }
    float getFadeTime() const { return fadeTime; }

private:
    // 0 not started, 1 start, 2 shrinking, 3 holding, 4 rising and fading.
    int animPhase = 0;
    float curScale = 1.f;
    float holdTime = 0.4f;
    float fadeTime = 0.09f;
};
