// The HUD's highlight animations: UI effect sprites scaled to their host.
#pragma once

#include <string>

class QVUIAnimation;
class UI;

// An animation element of that name at (0, 0) and of no size, playing
// animation `anim` of the shared UI effect sprite (sprite 0 of kind 6) at
// scale 1 for ever; handed over autoreleased.
QVUIAnimation* createEffectAnimation(const std::string& name, int anim);

// Scales the animation so that the frame rectangle of animation `anim`
// covers the host's width and height and centres it on the host (whole
// halves): an element of no size goes to the host's centre, a sized one so
// that its animation does. False, with nothing changed, when the animation has no such
// rectangle (its sprite not loaded, or no such animation).
bool fitHudAnimation(QVUIAnimation* animation, int anim, const UI* host);

// Adds to the host an animation element "FocusRectAnimation" made from a plain layout
// record (alignment code 0), playing animation `anim` of the UI effect sprite for ever
// and fitted to the host as fitHudAnimation does when its rectangle is known.
void addFittedFocusAnimation(UI* host, int anim);
