#include "engine/Sprite.h"

#include "engine/ShaderCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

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
    if (m_blendSet)
        return;
    m_blend = (!m_texture || m_texture->hasPremultipliedAlpha()) ? kBlendPremultiplied : kBlendStraight;
}

void Sprite::setTextureRect(const Rect& rect)
{
    m_rect = rect;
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
    m_blend = blend;
    m_blendSet = true;
}

void Sprite::updateQuad() const
{
    if (!m_dirty)
        return;
    m_dirty = false;
    const Size& cs = getContentSize();
    float uL = 0, uR = 0, vT = 0, vB = 0;
    if (m_texture && m_texture->getPixelsWide() && m_texture->getPixelsHigh()) {
        const float tw = float(m_texture->getPixelsWide()), th = float(m_texture->getPixelsHigh());
        // A negative width runs from x leftwards: the texels [x + w, x] mirrored.
        uL = m_rect.origin.x / tw;
        uR = (m_rect.origin.x + m_rect.size.width) / tw;
        vT = m_rect.origin.y / th;
        vB = (m_rect.origin.y + m_rect.size.height) / th;
    }
    if (m_flipX)
        std::swap(uL, uR);
    if (m_flipY)
        std::swap(vT, vB);
    // Premultiplied textures take premultiplied vertex colours.
    uint8_t r = m_color.r, g = m_color.g, b = m_color.b;
    if (!m_texture || m_texture->hasPremultipliedAlpha()) {
        r = uint8_t(r * m_opacity / 255);
        g = uint8_t(g * m_opacity / 255);
        b = uint8_t(b * m_opacity / 255);
    }
    auto vtx = [&](float x, float y, float u, float v) { return Vertex{x, y, 0.f, r, g, b, m_opacity, u, v}; };
    m_quad.tl = vtx(0, cs.height, uL, vT);
    m_quad.bl = vtx(0, 0, uL, vB);
    m_quad.tr = vtx(cs.width, cs.height, uR, vT);
    m_quad.br = vtx(cs.width, 0, uR, vB);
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
