// The animation view, element type 7 of the layout files: a sprite animation
// (an effect, a pet, a mount, a figure) inside a window, centred in the
// element.
#pragma once

#include "UI/UI.h"

class Animation;

class QVUIAnimation : public UI {
public:
    QVUIAnimation();
    ~QVUIAnimation() override;

    // Draws the element's picture, then flushes the UI batch: the animation
    // draws outside it, over the picture.
    void draw() override;
    // Makes the animation node at the element's centre.
    bool init() override;

    // Loads the sprite and plays animation `anim` at `scale`; an index the
    // loaded sprite lacks plays nothing. A sprite still loading is checked
    // once its data has come (the animation waits for it).
    void setAnimationInfo(int id, int actorType, int anim, float scale, int loops, int sex, int variant);
    Animation* getAnimation() const { return m_animation; }
    void setAnimScaleX(float x);
    void setAnimScaleY(float y);

private:
    Animation* m_animation = nullptr;
};
