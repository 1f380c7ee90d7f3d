// The HUD's highlight animations: UI effect sprites scaled to their host.
#pragma once

class QVUIAnimation;
class UI;

// Scales the animation so that the frame rectangle of animation `anim`
// covers the host's width and height and centres it on the host (whole
// halves). False, with nothing changed, when the animation has no such
// rectangle (its sprite not loaded, or no such animation).
bool fitHudAnimation(QVUIAnimation* animation, int anim, const UI* host);
