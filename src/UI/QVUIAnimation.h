// The animation view, element type 7 of the layout files: an element that
// plays an actor animation.
#pragma once

#include "UI/UI.h"

class QVUIAnimation : public UI {
public:
    QVUIAnimation();
    // Flushes the UI batch first: the animation draws outside it.
    void draw() override;
};
