/*
 * Combines two textures into one by drawing the shape into an off-screen target and then the
 * picture over it, scaled by the alpha the shape left there. The four overloads that take names or
 * regions build a cache key, return a kept result if there is one, and otherwise pass their
 * textures to the five-argument gen, which does the drawing. Its two sprites are shared by all
 * renderings, so texture, rectangle and position are set anew for each one.
 */
#include "UI/MaskTextureGenerator.h"

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "BaseModule/ImageCenter/ImageResource.h"
#include "UI/UI.h"
#include "common/util/Singleton.h"
#include "engine/BlendFunc.h"
#include "engine/GL.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace {

// The kept result of a key, with one reference for the caller; null when none.
eng::Texture2D* cached(const std::string& key)
{
    eng::Texture2D* texture = eng::TextureCache::getInstance()->textureForKey(key);
    if (texture)
        texture->retain();
    return texture;
}

// Takes the plain file name, as fileKey is applied here. The callers pair a loaded texture with
// release().
eng::Texture2D* load(const char* file)
{
    return file ? eng::TextureCache::getInstance()->addImage(MaskTextureGenerator::fileKey(file)) : nullptr;
}

// Accepts null, so callers can hand back a texture that did not load without checking it first.
void release(eng::Texture2D* texture)
{
    if (texture)
        texture->release();
}

eng::Rect regionRect(const RenderBatchData& region)
{
    return eng::Rect(float(region.sourceX), float(region.sourceY), float(region.width), float(region.height));
}

}  // namespace

MaskTextureGenerator* MaskTextureGenerator::instance() { return &Singleton<MaskTextureGenerator>::instance(); }

MaskTextureGenerator::MaskTextureGenerator()
{
    // Retained because the sprites serve until the destructor, which gives both references back.
    m_shape = eng::Sprite::create();
    m_shape->retain();
    m_picture = eng::Sprite::create();
    m_picture->retain();
    // The result is source times target alpha, plus nothing of the target. Where the shape left
    // alpha 0.5, a picture pixel of red 0.8 and alpha 1 becomes red 0.4 and alpha 0.5; the shape's
    // own colour is multiplied by zero.
    m_picture->setBlendFunc(eng::BlendFunc{GL_DST_ALPHA, GL_ZERO});
}

MaskTextureGenerator::~MaskTextureGenerator()
{
    m_shape->release();
    m_picture->release();
}

// Cuts at the last dot: "a.png" becomes "a.pvr.ccz", and a name without a dot just gets the
// ending. Do not apply it twice, since "a.pvr.ccz" would turn into "a.pvr.pvr.ccz".
std::string MaskTextureGenerator::fileKey(const std::string& file)
{
    const size_t dot = file.rfind('.');
    return (dot == std::string::npos ? file : file.substr(0, dot)) + ".pvr.ccz";
}

eng::Texture2D* MaskTextureGenerator::gen(eng::Texture2D* shape, eng::Texture2D* picture, const std::string& key,
                                          const eng::Rect* shapeRect, const eng::Rect* pictureRect)
{
    if (!shape || !picture)
        return nullptr;
    // The picture is not scaled to this size: both sprites sit at the origin, and what reaches
    // beyond the target is cut off.
    const eng::Size size = shapeRect ? shapeRect->size : shape->getContentSize();
    auto place = [](eng::Sprite* sprite, eng::Texture2D* texture, const eng::Rect* rect) {
        sprite->setTexture(texture);
        sprite->setTextureRect(rect ? *rect : eng::Rect(eng::Point(0.f, 0.f), texture->getContentSize()));
        sprite->setAnchorPoint(eng::Point(0.f, 0.f));
        sprite->setPosition(0.f, 0.f);
    };
    place(m_shape, shape, shapeRect);
    place(m_picture, picture, pictureRect);
    // Set after place(), so that this blend holds for the drawing even if a texture change touches
    // the sprite's blend.
    m_picture->setBlendFunc(eng::BlendFunc{GL_DST_ALPHA, GL_ZERO});
    // Upright in the texture read back: the target's first row is its bottom.
    m_picture->setFlipY(true);

    eng::RenderTexture* target = eng::RenderTexture::create(int(size.width), int(size.height));
    if (!target)
        return nullptr;
    target->retain();
    // The target starts fully transparent, so pixels the shape does not cover have alpha 0 and
    // blank the picture there. The shape has to be drawn first, because the picture's blend reads
    // the alpha it leaves.
    target->beginWithClear(0.f, 0.f, 0.f, 0.f);
    m_shape->visit();
    m_picture->visit();
    target->end();
    eng::Texture2D* result = target->getTexture();
    eng::TextureCache::getInstance()->addTexture(result, key);
    // The caller's reference, taken before the target that owns the texture is released.
    result->retain();
    target->release();
    // The sprites let go of the inputs until the next rendering.
    m_shape->setTexture(nullptr);
    m_picture->setTexture(nullptr);
    return result;
}

eng::Texture2D* MaskTextureGenerator::gen(const char* shape, const char* picture)
{
    if (!shape || !picture)
        return nullptr;
    const std::string key = fileKey(shape) + fileKey(picture);
    if (eng::Texture2D* texture = cached(key))
        return texture;
    eng::Texture2D* shapeTexture = load(shape);
    eng::Texture2D* pictureTexture = load(picture);
    // A file that did not load arrives as null and makes this gen return null before it draws or
    // caches anything.
    eng::Texture2D* result = gen(shapeTexture, pictureTexture, key, nullptr, nullptr);
    release(shapeTexture);
    release(pictureTexture);
    return result;
}

eng::Texture2D* MaskTextureGenerator::gen(const char* shape, RenderBatchData* picture)
{
    if (!picture || !shape)
        return nullptr;
    const std::string key = fileKey(shape) + picture->name;
    if (eng::Texture2D* texture = cached(key))
        return texture;
    eng::Texture2D* shapeTexture = load(shape);
    if (!shapeTexture)
        return nullptr;
    const eng::Rect rect = regionRect(*picture);
    // The region's texture belongs to its atlas and is not released here; just the shape loaded
    // above is.
    eng::Texture2D* result = gen(shapeTexture, picture->texture, key, nullptr, &rect);
    release(shapeTexture);
    return result;
}

eng::Texture2D* MaskTextureGenerator::gen(RenderBatchData* shape, const char* picture)
{
    if (!shape || !picture)
        return nullptr;
    const std::string key = shape->name + fileKey(picture);
    if (eng::Texture2D* texture = cached(key))
        return texture;
    eng::Texture2D* pictureTexture = load(picture);
    const eng::Rect rect = regionRect(*shape);
    // The region's width and height set the output size, not the size of the whole atlas texture.
    eng::Texture2D* result = gen(shape->texture, pictureTexture, key, &rect, nullptr);
    release(pictureTexture);
    return result;
}

eng::Texture2D* MaskTextureGenerator::gen(RenderBatchData* shape, RenderBatchData* picture)
{
    if (!shape || !picture)
        return nullptr;
    const std::string key = shape->name + picture->name;
    if (eng::Texture2D* texture = cached(key))
        return texture;
    const eng::Rect shapeRect = regionRect(*shape);
    const eng::Rect pictureRect = regionRect(*picture);
    return gen(shape->texture, picture->texture, key, &shapeRect, &pictureRect);
}

bool MaskTextureGenerator::setMaskedImage(UI* element, const std::string& mask, const std::string& picture)
{
    if (!element)
        return false;
    const std::string key = fileKey(picture);
    RenderBatchData* region = ImageCenter::instance().GetRenderBatch(key.c_str());
    MaskTextureGenerator* generator = instance();
    // Both calls get the unchanged file names, because gen applies fileKey to them itself.
    eng::Texture2D* masked =
        region ? generator->gen(mask.c_str(), region) : generator->gen(mask.c_str(), picture.c_str());
    if (!masked)
        return false;
    UIImage& image = element->getImage();
    image.m_pNormal = nullptr;
    image.m_pDown = nullptr;
    // The reference that gen handed out goes to the image, so it is not released here.
    image.adoptTexture(masked);
    image.m_strTexturePath = fileKey(mask) + key;
    return true;
}
