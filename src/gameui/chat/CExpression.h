// A chat emoticon: an element of 32 by 32 units showing one looping
// animation of an emoticon sprite, the animation 28 units up.
#pragma once

#include "UI/UI.h"

class CExpression : public UI {
public:
    // Animation `number` of emoticon sprite 8; null when the sprite has
    // `number` or fewer animations. Autoreleased.
    static CExpression* intExpressionAnimation(int number);
    // Animation `animation` of sprite 10, stamped with the server time; null
    // when the sprite has `index` or fewer animations. Autoreleased.
    static CExpression* intExpressionGame(int animation, int index);

    // Only the alpha is kept: it becomes the animation's opacity.
    void setColor(const eng::Color4B& color) override;
};
