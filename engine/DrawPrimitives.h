// Immediate drawing of points, lines, rectangles and polygons in the current
// node space, in one colour (the uniform-colour program).
#pragma once

#include "engine/Geometry.h"

#include <cstddef>

namespace eng::draw {

// Looks the program up again (start-up and after a context loss).
void init();

void setColor(const Color4F& color);
void setColor(const Color4B& color);
void setLineWidth(float width);
void setPointSize(float size);

void drawPoint(const Point& p);
void drawLine(const Point& from, const Point& to);
// The outline of the rectangle with corners origin and destination.
void drawRect(const Point& origin, const Point& destination);
void drawSolidRect(const Point& origin, const Point& destination, const Color4F& color);
// An outline through the points; `closed` joins the last to the first.
void drawPoly(const Point* points, size_t count, bool closed);
// A filled convex polygon (a fan from the first point).
void drawSolidPoly(const Point* points, size_t count, const Color4F& color);

}  // namespace eng::draw
