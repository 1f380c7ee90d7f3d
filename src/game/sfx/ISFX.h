// A visual effect: an engine node owned by an effect module, never part of
// the node tree (except ground effects, which the scene puts on the map's
// ground node). Effects of an actor are drawn behind it (location 1) or in
// front of it (0); scene effects belong to the front-UI (2), ground (3) or
// front-map (4) pass.
#pragma once

#include "engine/Node.h"
#include "game/sprite/Animation.h"

class Charactor;

enum SFXLocation {
    eSFXLocation_Front = 0,
    eSFXLocation_Back = 1,
    eSFXLocation_SceneFrontUI = 2,
    eSFXLocation_Ground = 3,
    eSFXLocation_SceneFrontMap = 4,
};

enum LifeStyle {
    eLifeStyle_Permanent = 0,  // lives until its owner deletes it
    eLifeStyle_Timed = 1,      // deleted by its module once its life time is 0 or less
};

class ISFX : public eng::Node {
public:
    ISFX();
    ~ISFX() override;

    virtual void Initialize() {}
    virtual void UnInitialize() {}
    // Counts the life time down for a timed effect.
    virtual void Update(float dt);
    // Stores the position and places the node there (the subclasses also
    // place what they draw, which their draw passes use without the node).
    virtual void SetPosition(int x, int y);
    // The virtual form with each coordinate truncated toward zero; the effect's
    // own setter, not the node's setPosition.
    void SetPosition(const eng::Point& position);  // NOLINT(bugprone-virtual-near-miss)
    const eng::Point& GetPosition() const { return m_sfxPosition; }

    int GetSFXIdentify() const { return m_sfxIdentify; }
    void SetSFXIdentify(int id) { m_sfxIdentify = id; }
    int GetSFXLocation() const { return m_location; }
    void SetSFXLocation(SFXLocation location) { m_location = location; }
    LifeStyle GetLifeStyle() const { return m_lifeStyle; }
    void SetLifeStyle(LifeStyle style) { m_lifeStyle = style; }
    float GetLifeTime() const { return m_lifeTime; }
    void SetLifeTime(float seconds) { m_lifeTime = seconds; }
    // Whether a scene effect is placed at its origin as it stands (screen
    // terms) rather than shifted by the camera.
    bool GetFollowCamera() const { return m_followCamera; }
    void SetFollowCamera(bool follow) { m_followCamera = follow; }
    const eng::Point& GetOriginPosition() const { return m_origin; }
    void SetOriginPosition(const eng::Point& origin) { m_origin = origin; }
    void SetOriginPosition(int x, int y) { m_origin = eng::Point(float(x), float(y)); }

private:
    int m_sfxIdentify = -1;
    int m_location = eSFXLocation_Front;
    LifeStyle m_lifeStyle = eLifeStyle_Permanent;
    float m_lifeTime = 0.f;
    bool m_followCamera = false;
    eng::Point m_sfxPosition;
    eng::Point m_origin;
};

// A sprite animation effect. Creators load a sprite into the animation and
// choose an animation; the effect draws the animation node with its own
// position and scale.
class AnimSFX : public ISFX {
public:
    AnimSFX();
    ~AnimSFX() override;
    // A new effect, handed over as made (one reference).
    static AnimSFX* create();

    Animation* GetAnimation() { return &m_animation; }
    const Animation* GetAnimation() const { return &m_animation; }
    void Update(float dt) override;
    void SetPosition(int x, int y) override;
    using ISFX::SetPosition;
    void draw() override;

    // Effect of sprite kind `kind` (number 0, variant 1) playing `anim` for
    // ever, with the life time of that animation.
    static AnimSFX* createLooping(int kind, int anim, float scale, SFXLocation location, LifeStyle style);

    // Scales the animation so that the frame of `anim` is `width` wide when
    // it is narrower, else to 1; left alone when the sprite has no such
    // frame. While the sprite's data is loading this waits and is done at the
    // first update after the data has come.
    void WidenTo(float width, int anim);

private:
    bool applyWiden();

    // Kept inside the effect, whose draw and update read it next.
    Animation m_animation;
    // The widening waiting for the sprite's data.
    bool m_widenPending = false;
    float m_widenWidth = 0.f;
    int m_widenAnim = 0;
};

// Rushes a character to a point at 1000 units a second (a charging attack);
// it draws nothing and ends itself.
class SprintSFX : public ISFX {
public:
    SprintSFX();
    static SprintSFX* create();
    void SetData(Charactor* charactor, const eng::Point& target);
    void Update(float dt) override;

private:
    void end();

    eng::Point m_targetPos;
    Charactor* m_charactor = nullptr;
    eng::Point m_moveDir;
    float m_distance = 0.f;
    eng::Point m_startPos;
};

// Draws a node's own drawing under its node-to-parent transform.
void DrawNodeTransformed(eng::Node* node);
