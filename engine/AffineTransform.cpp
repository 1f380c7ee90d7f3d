/*
 * Builds 2-D affine transforms, chains and inverts them, and finds the bounds of transformed
 * rectangles; results are returned as new values.
 */
#include "engine/AffineTransform.h"

#include <cmath>

namespace eng {

AffineTransform AffineTransform::translation(float x, float y)
{
    AffineTransform t;
    t.tx = x;
    t.ty = y;
    return t;
}

AffineTransform AffineTransform::scaling(float sx, float sy)
{
    AffineTransform t;
    t.a = sx;
    t.d = sy;
    return t;
}

AffineTransform AffineTransform::rotation(float radians)
{
    AffineTransform t;
    const float s = std::sin(radians), co = std::cos(radians);
    t.a = co;
    t.b = s;
    t.c = -s;
    t.d = co;
    return t;
}

Rect AffineTransform::applyToRect(const Rect& r) const
{
    // All four corners are needed, because a rotation or negative scale can make any of them the
    // outermost.
    const Point p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                        apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Point& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Order matters: a translation by (1, 0) followed by a scaling by 2 gives tx = 2, while the
// reverse order gives 1.
AffineTransform AffineTransform::then(const AffineTransform& o) const
{
    AffineTransform r;
    r.a = o.a * a + o.c * b;
    r.b = o.b * a + o.d * b;
    r.c = o.a * c + o.c * d;
    r.d = o.b * c + o.d * d;
    r.tx = o.a * tx + o.c * ty + o.tx;
    r.ty = o.b * tx + o.d * ty + o.ty;
    return r;
}

AffineTransform AffineTransform::inverted() const
{
    const float det = a * d - b * c;
    // A zero or non-finite determinant cannot be divided by. Otherwise, scaling by (2, 4) with tx
    // = 6 has determinant 8 and inverts to a = 0.5, d = 0.25 and tx = -3.
    if (det == 0.f || !std::isfinite(det))
        return identity();
    const float inv = 1.f / det;
    AffineTransform r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

}  // namespace eng
