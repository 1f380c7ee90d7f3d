// A render target: a texture with its own framebuffer. Between begin() and
// end() drawing goes into the texture, with a projection of the target's
// pixel size (node coordinates are texture pixels, origin bottom-left) and
// an identity model-view matrix. The texture's first row is the bottom of
// what was drawn, so a picture meant to be read upright from the texture is
// drawn flipped. After a context loss the target is re-made empty.
#pragma once

#include "engine/GL.h"
#include "engine/Matrix.h"
#include "engine/Node.h"

#include <string>
#include <vector>

namespace eng {

class Texture2D;

class RenderTexture : public Node {
public:
    // Null (with a log line) when the size is not positive or GL refuses it.
    static RenderTexture* create(int width, int height);
    RenderTexture();
    ~RenderTexture() override;
    bool initWithSize(int width, int height);

    void begin();
    // begin() after clearing to the colour.
    void beginWithClear(float r, float g, float b, float a);
    void end();
    // Clears the target (outside begin/end as well).
    void clear(float r, float g, float b, float a);

    // Owned by the target; retain it to keep it beyond the target's life
    // (e.g. TextureCache::addTexture).
    Texture2D* getTexture() const { return m_texture; }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }

    // The target's pixels, RGBA rows top-down as the drawing appears.
    std::vector<uint8_t> readPixels();
    bool saveToFile(const std::string& path);

    // Re-makes the framebuffer and texture of every live target (context loss).
    static bool reloadAll();

private:
    bool makeGL();

    Texture2D* m_texture = nullptr;
    GLuint m_fbo = 0;
    unsigned m_fboGeneration = 0;  // context generation of m_fbo
    GLint m_oldFbo = 0;
    GLint m_oldViewport[4] = {0, 0, 0, 0};
    bool m_scissorWasOn = false;
    int m_width = 0;
    int m_height = 0;
    bool m_active = false;
};

}  // namespace eng
