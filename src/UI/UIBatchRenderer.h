// The one quad batch through which every UI picture is drawn. Quads are
// transformed on the processor by the model-view matrix current when they
// are added, so the draw call uses the projection matrix alone and quads of
// many nodes share one call. The batch is drawn (flushed) when its texture
// or shader changes, when a clipped element begins or ends, before a
// bitmap-font label draws and at the end of the scene's visit. A texture
// with a room on a shared page (engine/SheetAtlas.h) is drawn from there, so
// that pictures of several sheets, and labels, join one draw call.
//
// Quad: four vertices top-left, bottom-left, top-right, bottom-right, each
// position x, y, z (floats), colour r, g, b, a (bytes), u, v (floats).
#pragma once

#include <cstdint>

#include "common/util/Singleton.h"
#include "engine/GL.h"
#include "engine/Geometry.h"
#include "engine/QuadBatch.h"

namespace eng {
class GLProgram;
class Texture2D;
}  // namespace eng

class UIBatchRenderer {
public:
    // 16-bit indices address this many quads; a fuller batch is drawn first.
    static constexpr unsigned kMaxQuads = 16384;

    static UIBatchRenderer* instance();

    // Shader "ShaderPositionTextureColor", capacity 10, buffers zeroed.
    void initilize();
    // Frees the buffers, releases the texture and the shader.
    void unintilize();

    // Null or the current program changes nothing; another flushes first.
    void setShader(eng::GLProgram* program);
    // The current texture changes nothing; another flushes first.
    void setTexture(eng::Texture2D* texture);

    // Appends one quad: the source rectangle (texels, y down from the top) of
    // a texture of tw x th texels, drawn into the destination (x, y, w, h;
    // y up) with the colour premultiplied by its alpha.
    void drawImage(int rx, int ry, int rw, int rh, int tw, int th, int x, int y, int w, int h,
                   const eng::Color4B& color);
    // Draws the waiting quads with one call.
    void flush();

    void resizeCapicity(unsigned capacity);
    void setupIndices();

    // The texture is going away: forget it (without a release) and drop its quads.
    void OnTextrueRelese(eng::Texture2D* texture);

    // State, for tests and benchmarks.
    const eng::Quad* getQuads() const { return m_pQuads; }
    const uint16_t* getIndices() const { return m_pIndices; }
    unsigned getQuadCount() const { return m_uTotalQuads; }
    unsigned getCapacity() const { return m_uCapacity; }
    eng::Texture2D* getTexture() const { return m_pTexture; }
    eng::GLProgram* getShader() const { return m_pShaderProgram; }
    GLenum getBlendSrc() const { return m_blendSrc; }
    GLenum getBlendDst() const { return m_blendDst; }

private:
    UIBatchRenderer();
    friend class Singleton<UIBatchRenderer>;
    ~UIBatchRenderer();

    eng::GLProgram* m_pShaderProgram = nullptr;
    eng::Quad* m_pQuads = nullptr;
    uint16_t* m_pIndices = nullptr;
    unsigned m_uTotalQuads = 0;
    unsigned m_uCapacity = 10;
    eng::Texture2D* m_pTexture = nullptr;
    eng::Texture2D* m_pBatchPage = nullptr;  // the shared page the waiting quads sample, or none
    GLenum m_blendSrc = GL_ONE;
    GLenum m_blendDst = GL_ONE_MINUS_SRC_ALPHA;
};

// The engine's texture-release callback: hands the texture to the renderer.
void UITextureReleseCallback(eng::Texture2D* texture);
