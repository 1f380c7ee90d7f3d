// A visual effect: an engine node that an effect module owns. Effects bound
// to an actor sit in front of it (location 0) or behind it (1); scene effects
// belong to the front-UI (2), ground (3) or front-map (4) layer.
#pragma once

#include "engine/Node.h"

enum SFXLocation {
    SFXLocation_Front = 0,
    SFXLocation_Back = 1,
    SFXLocation_FrontUI = 2,
    SFXLocation_Ground = 3,
    SFXLocation_FrontMap = 4,
};

enum LifeStyle {
    LifeStyle_Forever = 0,   // lives until removed
    LifeStyle_LifeTime = 1,  // removed when its life time has run out
};

class ISFX : public eng::Node {
public:
    ISFX();
    ~ISFX() override;

    virtual void Initialize();

    int GetSFXLocation() const { return m_location; }
    void SetSFXLocation(SFXLocation location) { m_location = location; }

    // Whether the effect is placed in screen terms (its origin as it stands)
    // rather than in the world (its origin shifted by the camera).
    bool GetFollowCamera() const { return m_followCamera; }
    void SetFollowCamera(bool follow) { m_followCamera = follow; }

    const eng::Point& GetOriginPosition() const { return m_origin; }
    void SetOriginPosition(const eng::Point& origin) { m_origin = origin; }

    // Places the node at whole numbers: a point is truncated toward zero.
    void SetPosition(const eng::Point& position);
    virtual void SetPosition(int x, int y);

    LifeStyle GetLifeStyle() const { return m_lifeStyle; }
    void SetLifeStyle(LifeStyle style) { m_lifeStyle = style; }
    float GetLifeTime() const { return m_lifeTime; }
    void SetLifeTime(float seconds) { m_lifeTime = seconds; }

private:
    int m_location = SFXLocation_Front;
    bool m_followCamera = false;
    eng::Point m_origin;
    LifeStyle m_lifeStyle = LifeStyle_Forever;
    float m_lifeTime = 0.f;
};
