// A progress bar over a sprite: shows the part of the sprite that the
// percentage covers, growing from the midpoint's side along the axes the
// change rate names (rate (1, 0) with midpoint (0, 0.5): left to right).
#pragma once

#include "engine/Geometry.h"
#include "engine/Node.h"

namespace eng {

class Sprite;

class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    // Takes the sprite's texture and rectangle; null without a sprite.
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;

    void setType(Type type) { m_type = type; }
    Type getType() const { return m_type; }
    void setMidpoint(const Point& midpoint);
    const Point& getMidpoint() const { return m_midpoint; }
    void setBarChangeRate(const Point& rate);
    const Point& getBarChangeRate() const { return m_rate; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return m_percentage; }
    Sprite* getSprite() const { return m_sprite; }

private:
    ProgressTimer() = default;
    bool initWithSprite(Sprite* sprite);
    void refresh();

    Sprite* m_sprite = nullptr;  // the shown part, a child
    Rect m_fullRect;
    Type m_type = Type::Bar;
    Point m_midpoint{0.5f, 0.5f};
    Point m_rate{1.f, 1.f};
    float m_percentage = 0.f;
};

} // namespace eng
