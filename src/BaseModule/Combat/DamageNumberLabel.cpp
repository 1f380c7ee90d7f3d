/*
 * Builds the floating damage text and steps it through its phases, one switch case per update, so
 * a phase change takes effect on the next call.
 */
#include "BaseModule/Combat/DamageNumberLabel.h"

#include <algorithm>

DamageNumberLabel* DamageNumberLabel::Create(const eng::Point& position, const char* text, const char* font, float)
{
    if (!text || !font)
        return nullptr;
    auto* label = new DamageNumberLabel();
    if (!label->initWithString(text, font, 0.f, eng::TextAlignment::Left)) {
        delete label;
        return nullptr;
    }
    label->setVisible(true);
    label->autorelease();
    label->animPhase = 1;
    label->setPosition(eng::Point(position.x, position.y + 150.f));
    return label;
}

void DamageNumberLabel::update(float dt)
{
    switch (animPhase) {
    case 1:
        curScale = 2.f;
        setScale(curScale);
        animPhase = 2;
        break;
    case 2:
        // From scale 2 at 20 per second the shrink lasts 0.05 s; the clamp stops a long frame from
        // going below normal size.
        curScale -= sStartDecreSpeed * dt;
        if (curScale <= 1.f) {
            curScale = 1.f;
            animPhase = 3;
        }
        setScale(curScale);
        break;
    case 3:
        holdTime -= dt;
        if (holdTime <= 0.f)
            animPhase = 4;
        break;
    case 4: {
        setPosition(eng::Point(getPosition().x, getPosition().y + sRaiseFadeSpeed * dt));
        fadeTime -= dt;
        curScale -= sRaiseDecreSpeed * dt;
        setScale(curScale);
        // Clamped at zero because converting a negative float to uint8_t is undefined.
        const float opacity = std::max(0.f, float(getOpacity()) - 5000.f * dt);
        setOpacity(uint8_t(opacity));
        // Removal can free the label, so no member may be touched after it.
        if (fadeTime <= 0.f)
            removeFromParentAndCleanup(true);
        break;
    }
    default: break;
    }
}
