// Cache of the GL state the drawing code switches most: the bound 2D
// texture of each unit, the blend function, the enabled vertex attributes
// and the current program. Calls that would not change the state issue no
// GL call. After a context loss `invalidate` forgets everything, so the next
// call of each kind reaches GL again.
#pragma once

#include "engine/GL.h"

namespace eng {

// Vertex attribute locations every built-in program binds.
enum VertexAttrib : GLuint {
    kAttribPosition = 0,
    kAttribColor = 1,
    kAttribTexCoords = 2,
    kAttribCount = 3,
};

// Flags for enableVertexAttribs.
enum VertexAttribFlag : unsigned {
    kVertexAttribFlagNone = 0,
    kVertexAttribFlagPosition = 1u << kAttribPosition,
    kVertexAttribFlagColor = 1u << kAttribColor,
    kVertexAttribFlagTexCoords = 1u << kAttribTexCoords,
    kVertexAttribFlagPosColorTex = kVertexAttribFlagPosition | kVertexAttribFlagColor | kVertexAttribFlagTexCoords,
};

namespace glstate {

constexpr int kMaxTextureUnits = 8;

// Forgets every cached value. Also starts a new context generation: GL
// names made before belong to a lost context and are never deleted. `context`
// is the view's number for the context current now (GLView::contextSerial),
// 0 when not known.
void invalidate(unsigned context = 0);
// The renderer starts drawing with the context numbered `context`: forgets every
// cached value, and starts a new generation unless the current one is of that
// very context (its names are still good).
void enterContext(unsigned context);
// Read at every kept sprite frame drawn, so inline.
extern unsigned g_generation;
inline unsigned contextGeneration() { return g_generation; }
void useProgram(GLuint program);
GLuint currentProgram();
void deleteProgram(GLuint program);

void bindTexture2D(GLuint texture);  // unit 0
void bindTexture2DN(int unit, GLuint texture);
GLuint boundTexture2D(int unit = 0);
// Deletes the texture and forgets it where it was bound.
void deleteTexture(GLuint texture);

// GL_ONE, GL_ZERO switches blending off; anything else switches it on.
void blendFunc(GLenum src, GLenum dst);
GLenum blendSrc();
GLenum blendDst();
void blendResetToCache();  // re-issues the cached function (after foreign GL code)

// Exactly the attributes in `flags` are enabled afterwards.
void enableVertexAttribs(unsigned flags);
unsigned enabledVertexAttribs();

// Number of GL calls the cache let through since start (tests and benchmarks).
unsigned long long issuedCalls();

}  // namespace glstate
}  // namespace eng
