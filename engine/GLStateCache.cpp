/*
 * Filters GL state changes by comparing each request with the last value sent. One State record
 * serves all functions, and its unknown markers make the first request of a kind go through after
 * a reset. Deleting a program or texture first flushes the queued quads and then forgets the name,
 * as GL may hand the same number out again. The generation counter moves on when another context
 * comes into use, which lets holders of GL names tell whether theirs still count. GL calls made
 * around these functions leave the record out of date.
 */
#include "engine/GLStateCache.h"

#include "engine/QuadBatch.h"

namespace eng::glstate {

namespace {
// Zero cannot serve as the marker, because 0 is a real request: no program or no texture.
constexpr GLuint kUnknown = ~GLuint(0);
constexpr GLenum kUnknownEnum = ~GLenum(0);

struct State {
    GLuint program = kUnknown;
    GLuint textures[kMaxTextureUnits];
    int activeUnit = -1;
    GLenum src = kUnknownEnum, dst = kUnknownEnum;
    int blendEnabled = -1;  // -1 unknown
    // Only meaningful while attribsKnown is true; until then every location is sent to GL.
    unsigned attribs = 0;
    bool attribsKnown = false;
    unsigned long long calls = 0;
    State()
    {
        for (auto& t : textures)
            t = kUnknown;
    }
};

State& st()
{
    static State s;
    return s;
}

void setBlending(GLenum src, GLenum dst)
{
    State& s = st();
    // One times the source plus zero times the destination is the source itself, so switching
    // blending off gives the same picture and no function needs to be sent.
    if (src == GL_ONE && dst == GL_ZERO) {
        if (s.blendEnabled != 0) {
            glDisable(GL_BLEND);
            s.blendEnabled = 0;
            ++s.calls;
        }
    } else {
        if (s.blendEnabled != 1) {
            glEnable(GL_BLEND);
            s.blendEnabled = 1;
            ++s.calls;
        }
        glBlendFunc(src, dst);
        ++s.calls;
    }
}
}  // namespace

unsigned g_generation = 0;
unsigned g_generationContext = 0;  // the context of the generation, 0 when not known

namespace {
void forgetCachedState()
{
    // The call counter is carried over the reset, since it counts from the start of the program
    // and not per context.
    unsigned long long calls = st().calls;
    st() = State{};
    st().calls = calls;
}
}  // namespace

void invalidate(unsigned context)
{
    forgetCachedState();
    ++g_generation;
    g_generationContext = context;
}

void enterContext(unsigned context)
{
    // A context of 0 never matches, even though g_generationContext may be 0 itself: two unknown
    // contexts cannot be taken for the same one.
    if (context != 0 && context == g_generationContext)
        forgetCachedState();
    else
        invalidate(context);
}

void useProgram(GLuint program)
{
    State& s = st();
    if (program == s.program)
        return;
    s.program = program;
    glUseProgram(program);
    ++s.calls;
}

GLuint currentProgram() { return st().program == kUnknown ? 0 : st().program; }

void deleteProgram(GLuint program)
{
    if (program == 0)
        return;
    flushQueuedQuads();  // a queued run may draw with it
    // If the number stayed cached, a new program given the same name would be skipped by
    // useProgram.
    if (st().program == program)
        st().program = kUnknown;
    glDeleteProgram(program);
}

void bindTexture2D(GLuint texture) { bindTexture2DN(0, texture); }

void bindTexture2DN(int unit, GLuint texture)
{
    if (unit < 0 || unit >= kMaxTextureUnits)
        return;
    State& s = st();
    // A hit returns before the unit is switched, so GL's active unit may be a different one
    // afterwards.
    if (s.textures[unit] == texture)
        return;
    s.textures[unit] = texture;
    if (s.activeUnit != unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        s.activeUnit = unit;
        ++s.calls;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    ++s.calls;
}

GLuint boundTexture2D(int unit)
{
    if (unit < 0 || unit >= kMaxTextureUnits)
        return 0;
    GLuint t = st().textures[unit];
    return t == kUnknown ? 0 : t;
}

void deleteTexture(GLuint texture)
{
    if (texture == 0)
        return;
    flushQueuedQuads();  // a queued run may draw with it
    // The same texture can be bound to several units, so all of them are searched.
    for (auto& t : st().textures)
        if (t == texture)
            t = kUnknown;
    glDeleteTextures(1, &texture);
}

void blendFunc(GLenum src, GLenum dst)
{
    State& s = st();
    if (src == s.src && dst == s.dst && s.blendEnabled != -1)
        return;
    s.src = src;
    s.dst = dst;
    setBlending(src, dst);
}

GLenum blendSrc() { return st().src == kUnknownEnum ? GL_ONE : st().src; }
GLenum blendDst() { return st().dst == kUnknownEnum ? GL_ZERO : st().dst; }

void blendResetToCache()
{
    State& s = st();
    if (s.src == kUnknownEnum)
        return;
    // Marking the switch unknown makes setBlending send glEnable or glDisable again, even if the
    // cached value looks right.
    s.blendEnabled = -1;
    setBlending(s.src, s.dst);
}

void enableVertexAttribs(unsigned flags)
{
    State& s = st();
    for (GLuint i = 0; i < kAttribCount; ++i) {
        // With locations 0 and 1 enabled and flags asking for 0 and 2, location 0 is skipped, 1 is
        // disabled and 2 enabled: two GL calls.
        const unsigned bit = 1u << i;
        const bool want = (flags & bit) != 0;
        const bool have = (s.attribs & bit) != 0;
        if (s.attribsKnown && want == have)
            continue;
        if (want)
            glEnableVertexAttribArray(i);
        else
            glDisableVertexAttribArray(i);
        ++s.calls;
    }
    // Bits beyond the known locations are dropped, as the loop never sent them.
    s.attribs = flags & ((1u << kAttribCount) - 1);
    s.attribsKnown = true;
}

unsigned enabledVertexAttribs() { return st().attribs; }

unsigned long long issuedCalls() { return st().calls; }

}  // namespace eng::glstate
