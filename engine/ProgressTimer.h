// A node that shows its sprite partly, by a percentage from 0 to 100:
//  - Radial: a sweep around the midpoint, clockwise from twelve o'clock
//    (counter-clockwise when reversed);
//  - Bar: a rectangle growing from the midpoint along the axes whose bar
//    change rate is 1 (the other axes show whole); reversed, it grows from
//    the opposite side.
// The midpoint and the change rate are fractions of the sprite's size. The
// node takes the sprite's content size and draws with its texture, colour,
// opacity and blend function.
#pragma once

#include <vector>

#include "engine/Node.h"
#include "engine/QuadBatch.h"
#include "engine/RGBAProtocol.h"

namespace eng {

class Sprite;

enum class ProgressTimerType { Radial = 0, Bar = 1 };

class ProgressTimer : public Node, public RGBAProtocol {
public:
    // Null for a null sprite. The timer retains the sprite.
    static ProgressTimer* create(Sprite* sprite);
    ProgressTimer();
    ~ProgressTimer() override;
    bool initWithSprite(Sprite* sprite);

    Sprite* getSprite() const { return m_sprite; }
    void setSprite(Sprite* sprite);
    ProgressTimerType getType() const { return m_type; }
    void setType(ProgressTimerType type);
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return m_percentage; }
    void setMidpoint(const Point& midpoint);
    const Point& getMidpoint() const { return m_midpoint; }
    void setBarChangeRate(const Point& rate);
    const Point& getBarChangeRate() const { return m_barChangeRate; }
    void setReverseDirection(bool reverse);
    bool isReverseDirection() const { return m_reverse; }

    // The sprite's colour and opacity.
    void setColor(const Color3B& color) override;
    const Color3B& getColor() const override;
    void setOpacity(uint8_t opacity) override;
    uint8_t getOpacity() const override;

    // The shown part as drawn: a triangle fan (radial) or strip (bar) in the
    // node's space; empty at 0 %.
    const std::vector<Vertex>& getVertices() const;

    void draw() override;

private:
    void rebuild() const;
    // A point of the sprite in fractions of its size, as a vertex.
    Vertex vertexAt(float s, float t) const;

    Sprite* m_sprite = nullptr;
    ProgressTimerType m_type = ProgressTimerType::Radial;
    float m_percentage = 0.f;
    Point m_midpoint{0.5f, 0.5f};
    Point m_barChangeRate{1.f, 1.f};
    bool m_reverse = false;
    mutable std::vector<Vertex> m_vertices;
};

}  // namespace eng
