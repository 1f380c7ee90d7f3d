/*
 * Supplies the small copyable types that layout, clipping and drawing share. A Rect is built from
 * a Point and a Size, and its far edges and centre are computed on request, so moving the origin
 * moves the whole rectangle. Nothing validates or normalises the values, and the == operators
 * compare exactly.
 */
#pragma once
// Plain value types of the engine: points, sizes, rectangles and colours.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {

struct Point {
    float x = 0.f;
    float y = 0.f;

    constexpr Point() = default;
    constexpr Point(float px, float py) : x(px), y(py) {}

    constexpr Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    constexpr Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    constexpr Point operator*(float s) const { return {x * s, y * s}; }
    constexpr Point operator-() const { return {-x, -y}; }
    Point& operator+=(const Point& o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    Point& operator-=(const Point& o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Exact float comparison: results that differ by rounding are unequal, and a NaN coordinate is
    // unequal even to itself. Use fuzzyEquals for computed positions.
    constexpr bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Point& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    // From (0, 0) to (3, 4) this gives sqrt(9 + 16) = 5.
    float distance(const Point& o) const { return (*this - o).length(); }
    // Equal within epsilon on both axes.
    bool fuzzyEquals(const Point& o, float epsilon) const
    {
        // Each axis is tested on its own, so the tolerance is a square: (0, 0) and (3, 4) match
        // with an epsilon of 4 although they are 5 apart.
        return std::fabs(x - o.x) <= epsilon && std::fabs(y - o.y) <= epsilon;
    }
};

struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
};

struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Point& o, const Size& s) : origin(o), size(s) {}

    float getMinX() const { return origin.x; }
    // A negative width puts this edge left of getMinX, and containsPoint then finds no point
    // inside.
    float getMaxX() const { return origin.x + size.width; }
    float getMidX() const { return origin.x + size.width / 2.f; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    float getMidY() const { return origin.y + size.height / 2.f; }

    // Edges included.
    bool containsPoint(const Point& p) const
    {
        // Two rectangles sharing an edge both contain the points on it, so a hit test over
        // neighbours can match twice.
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    bool intersectsRect(const Rect& r) const
    {
        // Two rectangles meet unless one lies wholly beyond the other on some axis. Touching
        // counts: x ranges 0 to 10 and 10 to 20 intersect when the y ranges do too.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    constexpr bool operator!=(const Rect& o) const { return !(*this == o); }
};

// Channels run from 0 to 255, and a default-constructed colour is white.
struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// Floating-point channels, where 1 is full intensity as glClearColor takes it; the default is
// opaque white.
struct Color4F {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
};

}  // namespace eng
