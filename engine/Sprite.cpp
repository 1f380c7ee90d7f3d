/*
 * Turns a texture rectangle, tint, opacity and flips into one quad and queues it for drawing. The
 * factories construct, initialise and autorelease, and delete the object when initialisation
 * fails. Setters whose values shape the quad store them and raise m_dirty; the quad is rebuilt
 * when getQuad or draw next needs it, so several changes between two draws cost one rebuild.
 */
#include "engine/Sprite.h"

#include "engine/ShaderCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/TexturedQuad.h"

namespace eng {

Sprite* Sprite::create()
{
    auto* s = new Sprite();
    if (!s->init()) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    if (!texture)
        return nullptr;
    const Size& cs = texture->getContentSize();
    return createWithTexture(texture, Rect(0, 0, cs.width, cs.height));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect)
{
    if (!texture)
        return nullptr;
    auto* s = new Sprite();
    if (!s->initWithTexture(texture, rect)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

Sprite* Sprite::create(const std::string& file)
{
    Texture2D* tex = TextureCache::getInstance()->addImage(file);
    if (!tex)
        return nullptr;
    Sprite* s = createWithTexture(tex);
    tex->release();  // the sprite holds its own reference
    return s;
}

Sprite::Sprite() = default;

Sprite::~Sprite()
{
    if (m_texture)
        m_texture->release();
}

bool Sprite::init()
{
    if (!Node::init())
        return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect)
{
    // init is virtual, so a subclass's override runs here, before the texture and rectangle are
    // set.
    if (!init())
        return false;
    setTexture(texture);
    setTextureRect(rect);
    return true;
}

void Sprite::setTexture(Texture2D* texture)
{
    if (texture == m_texture)
        return;
    // The new texture is retained before the old one is released, so that destroying the old one
    // cannot take the new one with it.
    if (texture)
        texture->retain();
    if (m_texture)
        m_texture->release();
    m_texture = texture;
    updateBlendFromTexture();
    m_dirty = true;
}

void Sprite::updateBlendFromTexture()
{
    // Once setBlendFunc has run, a change of texture no longer alters the blend.
    if (m_blendSet)
        return;
    m_blend = blendForTexture(m_texture);
}

void Sprite::setTextureRect(const Rect& rect)
{
    m_rect = rect;
    // A rectangle of -32 by 16 gives a content size of 32 by 16, while m_rect keeps the sign for
    // texturedQuad.
    setContentSize(Size(std::fabs(rect.size.width), std::fabs(rect.size.height)));
    m_dirty = true;
}

void Sprite::setFlipX(bool flip)
{
    m_flipX = flip;
    m_dirty = true;
}

void Sprite::setFlipY(bool flip)
{
    m_flipY = flip;
    m_dirty = true;
}

void Sprite::setColor(const Color3B& color)
{
    m_color = color;
    m_dirty = true;
}

void Sprite::setOpacity(uint8_t opacity)
{
    m_opacity = opacity;
    m_dirty = true;
}

void Sprite::setBlendFunc(const BlendFunc& blend)
{
    // m_dirty stays as it is: the blend is no part of the quad, and draw reads it afresh.
    m_blend = blend;
    m_blendSet = true;
}

void Sprite::updateQuad() const
{
    if (!m_dirty)
        return;
    // The flag and the quad are mutable so that the const getQuad can refresh them.
    m_dirty = false;
    const Size& cs = getContentSize();
    m_quad = texturedQuad(m_texture, m_rect, Rect(0, 0, cs.width, cs.height), m_color, m_opacity, m_flipX, m_flipY);
}

const Quad& Sprite::getQuad() const
{
    updateQuad();
    return m_quad;
}

void Sprite::draw()
{
    if (!m_texture || !m_texture->getName())
        return;
    updateQuad();
    GLProgram* program = m_program ? m_program : ShaderCache::instance().textureColorProgram();
    // Joins the run of sprites before it when they share program, texture and blend.
    queueQuad(program, m_texture->getName(), m_blend.src, m_blend.dst, m_quad);
}

}  // namespace eng
