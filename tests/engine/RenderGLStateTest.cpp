/*
 * Checks the GL state cache, the shader programs, the quad queue and the offscreen context by
 * comparing what the engine believes with what GL itself answers or what the frame's pixels show.
 * The cache, the program store and the queue live outside the tests and outlast a context, so
 * setup makes the cache forget its state and resets the matrix stack. Tests that replace the
 * context go through the same order: destroy, create, invalidate the cache, then build programs or
 * load them again. Skipping the invalidation would leave the cache believing in bindings the new
 * context does not have.
 */
#include "RenderTestSupport.h"

#include "engine/GLStateCache.h"
#include "engine/Matrix.h"
#include "engine/QuadBatch.h"
#include "engine/ShaderCache.h"

#include <gtest/gtest.h>

namespace {

namespace glstate = eng::glstate;

class RenderGLState : public rendertest::GLContextTest {
protected:
    void SetUp() override
    {
        GLContextTest::SetUp();
        // Beliefs left by an earlier test would let the cache skip calls this context needs and
        // would upset the call counts.
        glstate::invalidate();
        eng::MatrixStack::instance().reset();  // quads are given in clip space
    }
    // A white quad over the whole frame, for the colour program.
    static eng::Quad wholeFrameWhite()
    {
        // All four corners start at the bottom left (-1, -1). Raising the two top ones and moving
        // the two right ones gives (-1, 1), (1, 1), (-1, -1) and (1, -1), the full clip-space
        // square, so no matrix is needed.
        const eng::Vertex white{-1, -1, 0, 255, 255, 255, 255, 0, 0};
        eng::Quad q{white, white, white, white};
        q.tl.y = q.tr.y = 1;
        q.tr.x = q.br.x = 1;
        return q;
    }
    // Asks GL and not the cache, so a test can see where the two disagree.
    static GLint boundTexture()
    {
        GLint t = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &t);
        return t;
    }
};

TEST_F(RenderGLState, RepeatedCallsReachGLOnceAndInvalidateForgets)
{
    GLuint tex[2];
    glGenTextures(2, tex);
    const auto before = glstate::issuedCalls();
    glstate::bindTexture2D(tex[0]);
    const auto afterFirst = glstate::issuedCalls();
    // An increase is enough here: the first bind may cost more than one GL call. The repeated bind
    // below must add none.
    EXPECT_GT(afterFirst, before);
    glstate::bindTexture2D(tex[0]);
    EXPECT_EQ(glstate::issuedCalls(), afterFirst);
    EXPECT_EQ(boundTexture(), GLint(tex[0]));

    // Foreign code binds behind the cache's back; after invalidate the cache re-binds.
    glBindTexture(GL_TEXTURE_2D, tex[1]);
    // Skipped by the cache, which still holds tex[0] as bound, so GL keeps tex[1]. This is why
    // code that binds directly must be followed by invalidate.
    glstate::bindTexture2D(tex[0]);
    EXPECT_EQ(boundTexture(), GLint(tex[1]));  // cache still believes tex[0] is bound
    glstate::invalidate();
    glstate::bindTexture2D(tex[0]);
    EXPECT_EQ(boundTexture(), GLint(tex[0]));

    // Deleting through the cache also clears its record. Otherwise a later texture given the same
    // name would be taken as already bound. tex[1] was not bound through the cache, so plain GL
    // may delete it.
    glstate::deleteTexture(tex[0]);
    EXPECT_EQ(glstate::boundTexture2D(), 0u);
    glDeleteTextures(1, &tex[1]);
}

TEST_F(RenderGLState, BlendFunctionSwitchesBlendingOnAndOff)
{
    glstate::blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    GLint src = 0, dst = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &src);
    glGetIntegerv(GL_BLEND_DST_RGB, &dst);
    EXPECT_EQ(src, GL_SRC_ALPHA);
    EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
    // One times the source plus zero times the destination is the source itself, so this pair
    // stands for no blending and GL_BLEND is switched off.
    glstate::blendFunc(GL_ONE, GL_ZERO);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    glstate::blendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    // The cache must report the pair set last, not the one from before blending was off.
    EXPECT_EQ(glstate::blendSrc(), GLenum(GL_ONE));
}

TEST_F(RenderGLState, EnabledAttributesAreExactlyTheFlags)
{
    auto enabled = [](GLuint i) {
        GLint on = 0;
        glGetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &on);
        return on != 0;
    };
    glstate::enableVertexAttribs(eng::kVertexAttribFlagPosColorTex);
    EXPECT_TRUE(enabled(eng::kAttribPosition));
    EXPECT_TRUE(enabled(eng::kAttribColor));
    EXPECT_TRUE(enabled(eng::kAttribTexCoords));
    // The flags are the full set wanted, not an addition: the colour and texture attributes
    // enabled above have to be disabled again.
    glstate::enableVertexAttribs(eng::kVertexAttribFlagPosition);
    EXPECT_TRUE(enabled(eng::kAttribPosition));
    EXPECT_FALSE(enabled(eng::kAttribColor));
    EXPECT_FALSE(enabled(eng::kAttribTexCoords));
    EXPECT_EQ(glstate::enabledVertexAttribs(), unsigned(eng::kVertexAttribFlagPosition));
}

TEST_F(RenderGLState, BuiltInProgramsBuildAndRebuildInANewContext)
{
    auto& cache = eng::ShaderCache::instance();
    ASSERT_TRUE(cache.loadDefaultShaders());
    for (const char* name : {eng::kShaderPositionTextureColor, eng::kShaderPositionColor, eng::kShaderPositionTexture,
                             eng::kShaderPositionTextureUColor, eng::kShaderPositionTextureA8Color,
                             eng::kShaderPositionTextureColorAlphaTest, eng::kShaderPositionUColor}) {
        eng::GLProgram* p = cache.programForKey(name);
        ASSERT_NE(p, nullptr) << name;
        EXPECT_TRUE(glIsProgram(p->id())) << name;
    }
    // An unknown key gives null and no fallback program, so callers have to check.
    EXPECT_EQ(cache.programForKey("NoSuchProgram"), nullptr);
    eng::GLProgram* ptc = cache.programForKey(eng::kShaderPositionTextureColor);
    ptc->use();
    EXPECT_EQ(glstate::currentProgram(), ptc->id());

    // Context loss: the same objects get working programs in the new context.
    context.destroy();
    ASSERT_TRUE(context.create(32, 32));
    glstate::invalidate();
    // Has to be asked before the reload: afterwards the object may hold the very same number as a
    // valid name of the new context.
    EXPECT_FALSE(glIsProgram(ptc->id()));
    ASSERT_TRUE(cache.reloadDefaultShaders());
    // The reload refills the existing object, so pointers to a program that were taken before the
    // loss stay usable.
    EXPECT_EQ(cache.programForKey(eng::kShaderPositionTextureColor), ptc);
    EXPECT_TRUE(glIsProgram(ptc->id()));
    GLint linked = 0;
    glGetProgramiv(ptc->id(), GL_LINK_STATUS, &linked);
    EXPECT_TRUE(linked);
}

TEST_F(RenderGLState, DefaultShadersOfAnEarlierContextAreRebuiltOnLoad)
{
    auto& cache = eng::ShaderCache::instance();
    ASSERT_TRUE(cache.loadDefaultShaders());
    context.destroy();
    ASSERT_TRUE(context.create(32, 32));
    glstate::invalidate();
    // Here the plain load is called, not the reload. It must notice that its programs belong to a
    // context that is gone, instead of returning early because they were loaded once.
    ASSERT_TRUE(cache.loadDefaultShaders());
    for (const char* name : {eng::kShaderPositionTextureColor, eng::kShaderPositionUColor}) {
        eng::GLProgram* p = cache.programForKey(name);
        ASSERT_NE(p, nullptr) << name;
        GLint linked = 0;
        glGetProgramiv(p->id(), GL_LINK_STATUS, &linked);
        EXPECT_TRUE(glIsProgram(p->id()) && linked) << name;
    }
}

TEST_F(RenderGLState, ReleasingAProgramOfALostContextLeavesTheNewContextsAlone)
{
    const char* vs = "attribute vec4 a_position; void main() { gl_Position = a_position; }";
    const char* fs = "void main() { gl_FragColor = vec4(1.0); }";
    eng::GLProgram old;
    ASSERT_TRUE(old.initWithSources(vs, fs));
    context.destroy();
    ASSERT_TRUE(context.create(32, 32));
    glstate::invalidate();
    eng::GLProgram fresh;
    ASSERT_TRUE(fresh.initWithSources(vs, fs));
    // Names restart in a new context: the old one may well be the fresh one's.
    old.releaseGL();
    EXPECT_FALSE(old.valid());
    // If releasing the old program deleted its stored number in the current context, a fresh
    // program with the same number would go with it.
    EXPECT_TRUE(glIsProgram(fresh.id()));
}

TEST_F(RenderGLState, QuadsQueuedWithoutTheNextContextAreNotDrawnInIt)
{
    auto& cache = eng::ShaderCache::instance();
    ASSERT_TRUE(cache.loadDefaultShaders());
    eng::GLProgram* program = cache.programForKey(eng::kShaderPositionColor);
    ASSERT_NE(program, nullptr);
    const eng::Quad q = wholeFrameWhite();
    // Queued in the context then destroyed, or while no context was current
    // (nodes visited before the first view is made).
    for (const bool beforeDestroy : {true, false}) {
        SCOPED_TRACE(beforeDestroy ? "queued in the destroyed context" : "queued with no context current");
        if (beforeDestroy)
            eng::queuePlacedQuads(program, 0, GL_ONE, GL_ZERO, &q, 1);
        context.destroy();
        if (!beforeDestroy)
            eng::queuePlacedQuads(program, 0, GL_ONE, GL_ZERO, &q, 1);
        // Same size as the pixel lookup below assumes.
        ASSERT_TRUE(context.create(64, 64));
        glstate::invalidate();
        // With working programs, a quad kept by mistake would turn the frame white instead of
        // failing to draw unnoticed.
        ASSERT_TRUE(cache.reloadDefaultShaders());
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // Taken before the read, because the read flushes the queue and would raise the count if
        // the quad were still there.
        const auto calls = eng::drawCallCount();
        const auto px = context.readPixels();  // draws the queue first
        EXPECT_EQ(eng::drawCallCount(), calls);
        EXPECT_EQ(rendertest::pixelAt(px, 64, 64, 32, 32), (rendertest::Pixel{0, 0, 0, 255}));
    }
}

TEST_F(RenderGLState, QuadsQueuedInAContextAreDrawnThereBeforeTheNextIsMade)
{
    ASSERT_TRUE(eng::ShaderCache::instance().loadDefaultShaders());
    eng::GLProgram* program = eng::ShaderCache::instance().programForKey(eng::kShaderPositionColor);
    ASSERT_NE(program, nullptr);
    const eng::Quad q = wholeFrameWhite();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    eng::queuePlacedQuads(program, 0, GL_ONE, GL_ZERO, &q, 1);
    eng::EGLOffscreenContext other;
    ASSERT_TRUE(other.create(16, 16));
    // Taken after create, so the draw that empties the first context's queue during the switch is
    // not counted against the new one.
    const auto calls = eng::drawCallCount();
    other.readPixels();
    EXPECT_EQ(eng::drawCallCount(), calls) << "the new context draws nothing of the first's";
    other.destroy();
    ASSERT_TRUE(context.makeCurrent());
    // The cache now describes the other context, so it is reset once the first one is current
    // again.
    glstate::invalidate();
    EXPECT_EQ(rendertest::pixelAt(context.readPixels(), 64, 64, 32, 32), (rendertest::Pixel{255, 255, 255, 255}))
        << "the first context got its quad";
}

TEST_F(RenderGLState, BadShaderSourceFailsWithTheCompilerLog)
{
    // The capture must exist before the build that is meant to log. The vertex source uses an
    // undeclared name, so it is the compile step that fails, not the link.
    rendertest::LogCapture log;
    eng::GLProgram p;
    EXPECT_FALSE(p.initWithSources("void main() { gl_Position = nope; }", "void main() {}"));
    EXPECT_FALSE(p.valid());
    EXPECT_TRUE(log.contains("does not compile"));
}

TEST_F(RenderGLState, ContextReadsBackWhatWasCleared)
{
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const auto px = context.readPixels();
    ASSERT_EQ(px.size(), size_t(64 * 64 * 4));
    EXPECT_EQ(rendertest::pixelAt(px, 64, 64, 5, 5), (rendertest::Pixel{255, 0, 0, 255}));
    EXPECT_FALSE(context.renderer().empty());
    // The generation tells contexts apart. A resize must leave it as it was, since the context and
    // its objects live on and just the frame changes to 20 x 10.
    const unsigned gen = eng::EGLOffscreenContext::generation();
    ASSERT_TRUE(context.resize(20, 10));
    EXPECT_EQ(context.width(), 20);
    EXPECT_EQ(context.readPixels().size(), size_t(20 * 10 * 4));
    EXPECT_EQ(eng::EGLOffscreenContext::generation(), gen);
    eng::EGLOffscreenContext bad;
    rendertest::LogCapture log;
    EXPECT_FALSE(bad.create(0, 10));
    EXPECT_TRUE(log.contains("bad frame size"));
    // After a failed create of another context the fixture's own one can still be made current.
    ASSERT_TRUE(context.makeCurrent());
}

}  // namespace
