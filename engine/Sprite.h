// A node that draws one textured quad: a texel rectangle of a texture
// (y counted down from the texture's top edge), drawn over its content size
// with the node's transform. A negative rectangle width or height samples
// the texture mirrored along that axis. Flips, colour tint, opacity and the
// blend function apply; the default blend suits the texture's alpha kind.
// Consecutive sprites with the same program, texture and blend are drawn in
// one call (queueQuad).
#pragma once

#include "engine/BlendFunc.h"
#include "engine/Node.h"
#include "engine/QuadBatch.h"
#include "engine/RGBAProtocol.h"

namespace eng {

class GLProgram;
class Texture2D;

class Sprite : public Node, public RGBAProtocol {
public:
    // Whole texture / a texel rectangle of it; null when the texture is null.
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    // The picture file through the texture cache; null when it does not load.
    static Sprite* create(const std::string& file);
    static Sprite* create();

    Sprite();
    ~Sprite() override;
    bool init() override;
    bool initWithTexture(Texture2D* texture, const Rect& rect);

    // Retains the texture; keeps the rectangle (set it afterwards as needed).
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture; }
    // Sets the rectangle and the content size (|width| x |height|).
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return m_rect; }

    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const { return m_flipX; }
    bool isFlipY() const { return m_flipY; }

    void setColor(const Color3B& color) override;
    const Color3B& getColor() const override { return m_color; }
    void setOpacity(uint8_t opacity) override;
    uint8_t getOpacity() const override { return m_opacity; }

    void setBlendFunc(const BlendFunc& blend);
    const BlendFunc& getBlendFunc() const { return m_blend; }
    void setShaderProgram(GLProgram* program) { m_program = program; }

    // The quad in the node's space as it will be drawn (tests, batching).
    const Quad& getQuad() const;

    void draw() override;

private:
    void updateBlendFromTexture();
    void updateQuad() const;

    Texture2D* m_texture = nullptr;
    Rect m_rect;
    bool m_flipX = false;
    bool m_flipY = false;
    Color3B m_color;
    uint8_t m_opacity = 255;
    BlendFunc m_blend;
    bool m_blendSet = false;
    GLProgram* m_program = nullptr;
    mutable Quad m_quad{};
    mutable bool m_dirty = true;
};

}  // namespace eng
