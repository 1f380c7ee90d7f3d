/*
 * Computes which part of a sprite a percentage uncovers and queues that part as textured quads.
 * The setters only store clamped values; rebuild turns them into vertices afresh for each draw and
 * each getVertices call, so no change needs to be announced. It works in fractions of the sprite's
 * size, with y pointing up, and vertexAt converts these to positions and texture coordinates.
 * Colour, opacity, texture and blend function stay in the retained sprite and are read from there.
 */
#include "engine/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/GLProgram.h"
#include "engine/QuadBatch.h"
#include "engine/ShaderCache.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

namespace eng {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

// Clockwise angle from "up" of the direction (dx, dy), in [0, 2 pi).
float clockAngle(float dx, float dy)
{
    // The swapped arguments make zero point up and angles grow clockwise: (1, 0) gives a quarter
    // turn, and (-1, 0) gives minus a quarter, which becomes three quarters.
    float a = std::atan2(dx, dy);
    if (a < 0.f)
        a += kTwoPi;
    return a;
}

// Where the ray from `m` in direction (dx, dy) leaves the unit square.
Point exitPoint(const Point& m, float dx, float dy)
{
    // Takes the nearest of the edges the ray heads for. From (0.5, 0.5) straight up, only the top
    // edge counts, t is 0.5 and the result is (0.5, 1). The thresholds avoid dividing by a
    // component close to zero.
    float t = 1e30f;
    if (dx > 1e-6f)
        t = std::min(t, (1.f - m.x) / dx);
    if (dx < -1e-6f)
        t = std::min(t, -m.x / dx);
    if (dy > 1e-6f)
        t = std::min(t, (1.f - m.y) / dy);
    if (dy < -1e-6f)
        t = std::min(t, -m.y / dy);
    // No usable direction: the ray ends where it starts.
    if (t > 1e29f)
        t = 0.f;
    return {m.x + dx * t, m.y + dy * t};
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite)
{
    if (!sprite)
        return nullptr;
    auto* timer = new ProgressTimer();
    if (!timer->initWithSprite(sprite)) {
        delete timer;
        return nullptr;
    }
    timer->autorelease();
    return timer;
}

ProgressTimer::ProgressTimer() = default;

ProgressTimer::~ProgressTimer()
{
    if (m_sprite)
        m_sprite->release();
}

bool ProgressTimer::initWithSprite(Sprite* sprite)
{
    if (!Node::init() || !sprite)
        return false;
    setSprite(sprite);
    setAnchorPoint(Point(0.5f, 0.5f));
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite)
{
    if (sprite == m_sprite)
        return;
    // The new sprite is retained before the old one is released, since releasing the old one could
    // otherwise free the new one if it held the last reference.
    if (sprite)
        sprite->retain();
    if (m_sprite)
        m_sprite->release();
    m_sprite = sprite;
    // The size is copied at this moment; setting the same sprite again returns early and does not
    // refresh it.
    setContentSize(m_sprite ? m_sprite->getContentSize() : Size());
}

void ProgressTimer::setType(ProgressTimerType type) { m_type = type; }

void ProgressTimer::setPercentage(float percentage) { m_percentage = std::clamp(percentage, 0.f, 100.f); }

void ProgressTimer::setMidpoint(const Point& midpoint)
{
    m_midpoint = Point(std::clamp(midpoint.x, 0.f, 1.f), std::clamp(midpoint.y, 0.f, 1.f));
}

void ProgressTimer::setBarChangeRate(const Point& rate)
{
    m_barChangeRate = Point(std::clamp(rate.x, 0.f, 1.f), std::clamp(rate.y, 0.f, 1.f));
}

void ProgressTimer::setReverseDirection(bool reverse) { m_reverse = reverse; }

void ProgressTimer::setColor(const Color3B& color)
{
    if (m_sprite)
        m_sprite->setColor(color);
}

const Color3B& ProgressTimer::getColor() const
{
    // Static because the method returns a reference, which must stay valid when there is no
    // sprite.
    static const Color3B white;
    return m_sprite ? m_sprite->getColor() : white;
}

void ProgressTimer::setOpacity(uint8_t opacity)
{
    if (m_sprite)
        m_sprite->setOpacity(opacity);
}

uint8_t ProgressTimer::getOpacity() const { return m_sprite ? m_sprite->getOpacity() : 255; }

// Needs a sprite; rebuild checks for one before calling. s runs left to right and t bottom to top.
Vertex ProgressTimer::vertexAt(float s, float t) const
{
    const Quad& q = m_sprite->getQuad();
    const Size& size = getContentSize();
    // Bilinear over the sprite's corners (its quad may be flipped or mirrored).
    auto lerp = [](float a, float b, float f) { return a + (b - a) * f; };
    const float uB = lerp(q.bl.u, q.br.u, s), uT = lerp(q.tl.u, q.tr.u, s);
    const float vB = lerp(q.bl.v, q.br.v, s), vT = lerp(q.tl.v, q.tr.v, s);
    // Starting from a corner of the sprite's quad brings its colour and opacity along; position
    // and texture coordinates are then replaced.
    Vertex v = q.bl;
    v.x = s * size.width;
    v.y = t * size.height;
    v.z = 0.f;
    v.u = lerp(uB, uT, t);
    v.v = lerp(vB, vT, t);
    return v;
}

void ProgressTimer::rebuild() const
{
    m_vertices.clear();
    if (!m_sprite || m_percentage <= 0.f)
        return;
    const float alpha = m_percentage / 100.f;
    if (m_type == ProgressTimerType::Bar) {
        // Reversing mirrors the midpoint, so a bar growing from 0 grows from 1 instead, while one
        // at 0.5 looks the same.
        const Point m = m_reverse ? Point(1.f - m_midpoint.x, 1.f - m_midpoint.y) : m_midpoint;
        auto extent = [alpha](float mid, float rate, float& lo, float& hi) {
            if (rate <= 0.f) {
                lo = 0.f;
                hi = 1.f;
                return;
            }
            // At 25 % with rate 1, a is 0.25: midpoint 0 shows 0 to 0.25, and midpoint 0.5 shows
            // 0.375 to 0.625. With rate 0.5, a is 0.625, so the bar starts from half its extent.
            const float a = 1.f - rate * (1.f - alpha);  // rate 1: alpha; between: partly shown
            lo = mid - mid * a;
            hi = mid + (1.f - mid) * a;
        };
        float x0, x1, y0, y1;
        extent(m.x, m_barChangeRate.x, x0, x1);
        extent(m.y, m_barChangeRate.y, y0, y1);
        // Strip: top-left, bottom-left, top-right, bottom-right.
        m_vertices = {vertexAt(x0, y1), vertexAt(x0, y0), vertexAt(x1, y1), vertexAt(x1, y0)};
        return;
    }
    const Point& m = m_midpoint;
    const float sign = m_reverse ? -1.f : 1.f;
    const float sweep = alpha * kTwoPi;
    // The fan starts with its centre, then the point at twelve o'clock; the outline follows in
    // sweep order.
    m_vertices.push_back(vertexAt(m.x, m.y));
    const Point start = exitPoint(m, 0.f, 1.f);
    m_vertices.push_back(vertexAt(start.x, start.y));
    struct Corner {
        float angle;
        Point p;
    };
    Corner corners[4];
    size_t count = 0;
    for (const Point& c : {Point(1.f, 1.f), Point(1.f, 0.f), Point(0.f, 0.f), Point(0.f, 1.f)}) {
        const float dx = c.x - m.x, dy = c.y - m.y;
        // A midpoint lying on a corner has no direction to it, and that corner adds nothing to the
        // outline.
        if (std::fabs(dx) < 1e-6f && std::fabs(dy) < 1e-6f)
            continue;
        // Negating dx for the reversed sweep measures angles counter-clockwise, so the steps below
        // serve both directions.
        corners[count++] = {clockAngle(sign * dx, dy), c};
    }
    // A reversed sweep or a midpoint on an edge changes the order in which corners are met, and an
    // unsorted fan would fold over itself. An insertion sort suffices for at most four entries.
    for (size_t i = 1; i < count; ++i)  // by angle
        for (size_t j = i; j > 0 && corners[j].angle < corners[j - 1].angle; --j)
            std::swap(corners[j], corners[j - 1]);
    // Strict bounds leave out corners that coincide with the start or end point. At 25 % around
    // the centre only (1, 1), at an eighth of a turn, is added, and the sweep ends at (1, 0.5).
    for (size_t i = 0; i < count; ++i)
        if (corners[i].angle > 0.f && corners[i].angle < sweep)
            m_vertices.push_back(vertexAt(corners[i].p.x, corners[i].p.y));
    const Point end = exitPoint(m, sign * std::sin(sweep), std::cos(sweep));
    m_vertices.push_back(vertexAt(end.x, end.y));
}

// The reference is to a buffer that the next call or draw overwrites.
const std::vector<Vertex>& ProgressTimer::getVertices() const
{
    rebuild();
    return m_vertices;
}

void ProgressTimer::draw()
{
    Texture2D* texture = m_sprite ? m_sprite->getTexture() : nullptr;
    if (!texture || !texture->getName())
        return;
    rebuild();
    if (m_vertices.size() < 3)
        return;
    GLProgram* program = ShaderCache::instance().textureColorProgram();
    if (!program || !program->valid())
        return;
    // Queued with the sprites, so timers of one texture draw in one call. The
    // bar's strip is one quad; the fan's triangles go two to a quad (sharing
    // the edge from the midpoint), the odd last one with a repeated corner.
    const std::vector<Vertex>& v = m_vertices;
    const BlendFunc& blend = m_sprite->getBlendFunc();
    auto queue = [&](const Vertex& tl, const Vertex& bl, const Vertex& tr, const Vertex& br) {
        queueQuad(program, texture->getName(), blend.src, blend.dst, Quad{tl, bl, tr, br});
    };
    if (m_type == ProgressTimerType::Bar) {
        if (v.size() == 4)
            queue(v[0], v[1], v[2], v[3]);
        return;
    }
    // A full sweep around the centre has seven vertices, hence five triangles: i takes 1, 3 and 5,
    // and the last quad repeats v[6], which makes its second triangle empty.
    for (size_t i = 1; i + 1 < v.size(); i += 2)
        queue(v[i], v[0], v[i + 1], i + 2 < v.size() ? v[i + 2] : v[i + 1]);
}

}  // namespace eng
