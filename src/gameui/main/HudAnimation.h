// The HUD's highlight animations: UI effect sprites scaled to their host.
#pragma once

#include <string>

class QVUIAnimation;
class UI;

// An animation element of that name at (0, 0) and of no size, playing
// animation `anim` of the shared UI effect sprite (sprite 0 of kind 6) at
// scale 1 for ever; handed over autoreleased.
QVUIAnimation* createEffectAnimation(const std::string& name, int anim);

// Adds to the host an animation element "FocusRectAnimation" made from a plain layout
// record (alignment code 0), playing animation `anim` of the UI effect sprite for ever
// and fitted to the host (QVUIAnimation::fitToHost); the element, or null.
QVUIAnimation* addFittedFocusAnimation(UI* host, int anim);
