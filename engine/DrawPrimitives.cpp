/*
 * Draws points, lines and polygons at once in one uniform colour, reading the vertices straight
 * from client memory. The shape functions flatten their arguments into an x, y list and end in
 * drawArrays, which sets program, uniforms, blending and attributes before its single draw call.
 * Colour, point size and the looked-up program stay in the one State that st() returns, so a
 * setter affects later draws only.
 */
#include "engine/DrawPrimitives.h"

#include "engine/GL.h"
#include "engine/GLProgram.h"
#include "engine/GLStateCache.h"
#include "engine/QuadBatch.h"
#include "engine/ShaderCache.h"

#include <vector>

namespace eng {

namespace {

struct State {
    GLProgram* program = nullptr;
    Color4F color{1, 1, 1, 1};
    float pointSize = 1.f;
};

State& st()
{
    static State s;
    return s;
}

void drawArrays(GLenum mode, const std::vector<float>& xy, const Color4F& color)
{
    flushQueuedQuads();  // queued sprites come first
    State& s = st();
    // Covers drawing before init() has run; a failed look-up is tried again on the next draw.
    if (!s.program)
        s.program = ShaderCache::instance().programForKey(kShaderPositionUColor);
    if (!s.program || !s.program->valid() || xy.empty())
        return;
    // The uniform setters write to the program in use, so use() has to come before them.
    s.program->use();
    s.program->setUniformsForBuiltins();
    s.program->setUniformColor(color.r, color.g, color.b, color.a);
    s.program->setUniformPointSize(s.pointSize);
    glstate::blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glstate::enableVertexAttribs(kVertexAttribFlagPosition);
    // With no buffer bound, GL takes the last argument of glVertexAttribPointer as a memory
    // address, not a buffer offset. glDrawArrays reads it before returning, so xy may be a
    // temporary.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(kAttribPosition, 2, GL_FLOAT, GL_FALSE, 0, xy.data());
    glDrawArrays(mode, 0, GLsizei(xy.size() / 2));
    countDrawCall(xy.size() / 8, xy.size() * sizeof(float));
}

std::vector<float> flatten(const Point* points, size_t count)
{
    std::vector<float> xy;
    xy.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        xy.push_back(points[i].x);
        xy.push_back(points[i].y);
    }
    return xy;
}

}  // namespace

// Called by the context-loss sequence.
void reinitPrimitives() { draw::init(); }

namespace draw {

void init() { st().program = ShaderCache::instance().programForKey(kShaderPositionUColor); }

void setColor(const Color4F& color) { st().color = color; }
void setColor(const Color4B& c) { st().color = Color4F{c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f}; }
void setLineWidth(float width) { glLineWidth(width); }
void setPointSize(float size) { st().pointSize = size; }

void drawPoint(const Point& p) { drawArrays(GL_POINTS, {p.x, p.y}, st().color); }

void drawLine(const Point& a, const Point& b) { drawArrays(GL_LINES, {a.x, a.y, b.x, b.y}, st().color); }

void drawRect(const Point& o, const Point& d)
{
    // The corners go round the outline: (1,2) and (5,4) give (1,2), (5,2), (5,4), (1,4). Another
    // order would cross the edges.
    const Point pts[4] = {o, Point(d.x, o.y), d, Point(o.x, d.y)};
    drawPoly(pts, 4, true);
}

void drawSolidRect(const Point& o, const Point& d, const Color4F& color)
{
    const Point pts[4] = {o, Point(d.x, o.y), d, Point(o.x, d.y)};
    drawSolidPoly(pts, 4, color);
}

void drawPoly(const Point* points, size_t count, bool closed)
{
    if (!points || count < 2)
        return;
    drawArrays(closed ? GL_LINE_LOOP : GL_LINE_STRIP, flatten(points, count), st().color);
}

void drawSolidPoly(const Point* points, size_t count, const Color4F& color)
{
    if (!points || count < 3)
        return;
    drawArrays(GL_TRIANGLE_FAN, flatten(points, count), color);
}

}  // namespace draw
}  // namespace eng
