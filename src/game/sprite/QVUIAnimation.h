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
    // Does a fit that waits for its sprite's data.
    void update(float dt) override;

    // Loads the sprite and plays animation `anim` at `scale`; an index the
    // loaded sprite lacks plays nothing. A sprite still loading is checked
    // once its data has come (the animation waits for it).
    void setAnimationInfo(int id, int actorType, int anim, float scale, int loops, int sex, int variant);
    Animation* getAnimation() const { return m_animation; }
    void setAnimScaleX(float x);
    void setAnimScaleY(float y);

    // Scales the animation so that the frame rectangle of animation `anim`
    // covers the host's width and height and centres it on the host (whole
    // halves): an element of no size goes to the host's centre, a sized one so
    // that its animation does. While the sprite's data is still loading the
    // fit waits and is done at the element's first update after the data has
    // come, while the element is the host's child; false until then, and
    // false with nothing changed when the sprite has no such rectangle.
    bool fitToHost(const UI* host, int anim);
    // The same wait for a fit of another rule: the frame rectangle of
    // animation `anim` scaled to `size`, the element put at `at` in the
    // host's space.
    bool fitToSize(const UI* host, int anim, eng::Size size, eng::Point at);
    // A fit asked while the sprite's data was loading has not been done yet.
    bool fitPending() const { return m_fitHost != nullptr; }

private:
    bool startFit(const UI* host);
    bool applyFit(const UI* host);
    bool applySize(int anim, eng::Size size, eng::Point at);
    bool waitsForSpriteData() const;

    Animation* m_animation = nullptr;
    // The fit waiting for the sprite's data; compared with the parent only.
    const UI* m_fitHost = nullptr;
    int m_fitAnim = 0;
    // Covers the host as it is then (fitToHost), else the size and place given.
    bool m_fitCovers = false;
    eng::Size m_fitSize;
    eng::Point m_fitAt;
};
