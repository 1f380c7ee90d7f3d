/*
 * Makes, refills and frees GL textures, and keeps a registry of the live objects. The init methods
 * all end in upload, which replaces the GL texture and records its size and format; after a
 * context loss reloadFromKeptData passes those recorded values through initWithData again. A GL
 * name means something only in the context generation that made it, so deletion tests both. A
 * change of pixels or filter on a live texture also takes it off its shared atlas page. Methods
 * that upload or set parameters need a current GL context.
 */
#include "engine/Texture2D.h"

#include "engine/GLStateCache.h"
#include "engine/PNGCodec.h"
#include "engine/QuadBatch.h"
#include "engine/RenderLog.h"
#include "engine/SheetAtlas.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>

namespace eng {

namespace {

Texture2D::ReleaseCallback g_releaseCallback = nullptr;
std::atomic<unsigned> g_live{0};
// Textures are made and destroyed on the main thread only. Kept for the program: static
// owners free their textures at exit, after this function's statics would be gone.
std::vector<Texture2D*>& registry()
{
    static auto* v = new std::vector<Texture2D*>;
    return *v;
}

// The layout and component type passed to glTexImage2D and glTexSubImage2D; upload passes the
// layout as the internal format too.
struct GLFormat {
    GLenum format;
    GLenum type;
};

GLFormat glFormatFor(PixelFormat f)
{
    switch (f) {
    case PixelFormat::RGBA8888: return {GL_RGBA, GL_UNSIGNED_BYTE};
    case PixelFormat::RGB888: return {GL_RGB, GL_UNSIGNED_BYTE};
    case PixelFormat::RGB565: return {GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
    case PixelFormat::RGBA4444: return {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
    case PixelFormat::RGB5A1: return {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1};
    case PixelFormat::A8: return {GL_ALPHA, GL_UNSIGNED_BYTE};
    case PixelFormat::I8: return {GL_LUMINANCE, GL_UNSIGNED_BYTE};
    case PixelFormat::AI88: return {GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE};
    }
    // Reached only by a value that has no case above.
    return {GL_RGBA, GL_UNSIGNED_BYTE};
}

}  // namespace

Texture2D::Texture2D()
{
    ++g_live;
    registry().push_back(this);
}

// The callback runs first, while the name and atlas sheet are still set. A name from an earlier
// context is not deleted, because the same number may belong to another texture in the present
// one.
Texture2D::~Texture2D()
{
    if (g_releaseCallback)
        g_releaseCallback(this);
    leaveAtlasPage();
    if (m_name && isCurrentGeneration())
        glstate::deleteTexture(m_name);
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    --g_live;
}

// Compares generations only and does not tell whether there is a name, so callers test the name as
// well.
bool Texture2D::isCurrentGeneration() const { return m_generation == glstate::contextGeneration(); }

unsigned Texture2D::liveCount() { return g_live.load(); }
// Returns a copy of the registry, so a caller's loop stays valid when the registry changes. The
// pointers carry no reference.
std::vector<Texture2D*> Texture2D::liveTextures() { return registry(); }

void Texture2D::setReleaseCallback(ReleaseCallback callback) { g_releaseCallback = callback; }
Texture2D::ReleaseCallback Texture2D::getReleaseCallback() { return g_releaseCallback; }

bool Texture2D::initWithImage(const Image& image)
{
    // An empty buffer may give a null pointer, which initWithData would take as a request for an
    // uninitialised texture.
    if (image.width() == 0 || image.height() == 0 || image.data().empty()) {
        renderLog("texture: empty picture");
        return false;
    }
    // Pictures are kept top-down; GL's first row is the bottom one. Texture
    // coordinates count v from the top, so the rows are uploaded as they stand
    // and v = 0 addresses the picture's top row.
    return initWithData(image.data().data(), image.format(), image.width(), image.height(),
                        Size(float(image.width()), float(image.height())), image.hasPremultipliedAlpha());
}

bool Texture2D::upload(const void* data, PixelFormat format, unsigned wide, unsigned high, const Size& contentSize,
                       bool premultiplied)
{
    // Both size checks come before any change, so a refused size leaves the old GL texture in
    // place.
    if (wide == 0 || high == 0 || wide > kMaxImageSide || high > kMaxImageSide) {
        renderLog("texture: size %ux%u refused", wide, high);
        return false;
    }
    // Stays 0 when the query fails, and the limit is then not applied.
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (maxSize > 0 && (wide > unsigned(maxSize) || high > unsigned(maxSize))) {
        renderLog("texture: %ux%u exceeds the GL limit %d", wide, high, maxSize);
        return false;
    }
    // Made again after a context loss (no name), it keeps its page: the atlas copies it anew.
    if (m_name)
        leaveAtlasPage();
    // The bare number is dropped either way, but deleted only in the context that made it.
    if (m_name && isCurrentGeneration())
        glstate::deleteTexture(m_name);
    m_name = 0;
    glGenTextures(1, &m_name);
    m_generation = glstate::contextGeneration();
    glstate::bindTexture2D(m_name);
    applyParameters();
    const unsigned bpp = bitsPerPixel(format);
    const size_t rowBytes = size_t(wide) * bpp / 8;
    // Rows are tightly packed, while GL would pad each to 4 bytes by default. An RGB888 row 5
    // pixels wide has 15 bytes and needs alignment 1; an RGB565 row of 5 has 10 bytes and takes 2.
    glPixelStorei(GL_UNPACK_ALIGNMENT, rowBytes % 4 == 0 ? 4 : (rowBytes % 2 == 0 ? 2 : 1));
    const GLFormat gl = glFormatFor(format);
    // Clears errors left by earlier calls, so that the check after the upload reports this one
    // only.
    while (glGetError() != GL_NO_ERROR) {
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(gl.format), GLsizei(wide), GLsizei(high), 0, gl.format, gl.type, data);
    if (data)
        countUpload(rowBytes * high);
    const GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        renderLog("texture: upload of %ux%u %s failed (GL 0x%x)", wide, high, pixelFormatName(format), err);
        glstate::deleteTexture(m_name);
        m_name = 0;
        return false;
    }
    // Recorded only on success. After a failure the name is 0 but the former size and format
    // remain, which lets TextureCache::reloadTexture fall back to a blank texture of the same
    // size.
    m_pixelsWide = wide;
    m_pixelsHigh = high;
    m_contentSize = contentSize;
    m_format = format;
    m_premultiplied = premultiplied;
    return true;
}

bool Texture2D::initWithData(const void* data, PixelFormat format, unsigned wide, unsigned high,
                             const Size& contentSize, bool premultiplied)
{
    if (!upload(data, format, wide, high, contentSize, premultiplied))
        return false;
    if (m_keepData && data) {
        const uint8_t* p = static_cast<const uint8_t*>(data);
        m_keptData.assign(p, p + size_t(wide) * bitsPerPixel(format) / 8 * high);
    } else if (!data) {
        // With no pixels given, an older copy must not come back at the next reload.
        m_keptData.clear();
    }
    return true;
}

bool Texture2D::initWithPixels(std::vector<uint8_t>& pixels, PixelFormat format, unsigned wide, unsigned high,
                               const Size& contentSize, bool premultiplied)
{
    // The size is checked here because GL gets a bare pointer and would read past the end of a
    // short buffer.
    const size_t bytes = size_t(wide) * bitsPerPixel(format) / 8 * high;
    if (pixels.size() < bytes) {
        renderLog("texture: %zu bytes for %ux%u %s refused", pixels.size(), wide, high, pixelFormatName(format));
        return false;
    }
    if (!upload(pixels.data(), format, wide, high, contentSize, premultiplied))
        return false;
    if (m_keepData) {
        // The buffer is taken only after the upload succeeded, and any bytes beyond the picture
        // are cut off first.
        pixels.resize(bytes);
        m_keptData = std::exchange(pixels, {});
    }
    return true;
}

bool Texture2D::updateRegion(const void* data, unsigned x, unsigned y, unsigned wide, unsigned high)
{
    // Written with subtractions so that large unsigned values cannot wrap: in a texture 64 wide, x
    // = 60 leaves 4, so a width of 8 is refused.
    if (!m_name || !data || wide == 0 || high == 0 || x > m_pixelsWide || wide > m_pixelsWide - x || y > m_pixelsHigh ||
        high > m_pixelsHigh - y) {
        renderLog("texture: region %ux%u at %u,%u refused", wide, high, x, y);
        return false;
    }
    // The atlas page holds a copy of the old pixels, so the texture has to draw from itself from
    // here on.
    leaveAtlasPage();
    glstate::bindTexture2D(m_name);
    const size_t rowBytes = size_t(wide) * bitsPerPixel(m_format) / 8;
    glPixelStorei(GL_UNPACK_ALIGNMENT, rowBytes % 4 == 0 ? 4 : (rowBytes % 2 == 0 ? 2 : 1));
    const GLFormat gl = glFormatFor(m_format);
    while (glGetError() != GL_NO_ERROR) {
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, GLint(x), GLint(y), GLsizei(wide), GLsizei(high), gl.format, gl.type, data);
    const GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        renderLog("texture: region upload %ux%u failed (GL 0x%x)", wide, high, err);
        return false;
    }
    countUpload(rowBytes * high);
    return true;
}

bool Texture2D::reloadFromKeptData()
{
    // A width of 0 means no upload has succeeded yet, so there is no size to re-make.
    if (m_pixelsWide == 0)
        return false;
    return initWithData(m_keptData.empty() ? nullptr : m_keptData.data(), m_format, m_pixelsWide, m_pixelsHigh,
                        m_contentSize, m_premultiplied);
}

// Acts on whichever texture is bound, so callers bind first. Neither filter uses mipmaps, as only
// level 0 is uploaded.
void Texture2D::applyParameters()
{
    const GLint filter = m_antiAlias ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void Texture2D::leaveAtlasPage()
{
    // Only a positive value is a sheet number; the offered and refused marks are negative and have
    // nothing to forget.
    if (m_atlasSheet > 0)
        sheetatlas::forget(this);
    m_atlasSheet = kNotOffered;
}

void Texture2D::setAntiAliasTexParameters()
{
    // Only a real change of filter costs the texture its place on the page; a repeated call keeps
    // it.
    if (!m_antiAlias)
        leaveAtlasPage();
    m_antiAlias = true;
    // Without a GL texture the flag alone is set, and upload applies it later.
    if (!m_name)
        return;
    glstate::bindTexture2D(m_name);
    applyParameters();
}

void Texture2D::setAliasTexParameters()
{
    if (m_antiAlias)
        leaveAtlasPage();
    m_antiAlias = false;
    if (!m_name)
        return;
    glstate::bindTexture2D(m_name);
    applyParameters();
}

}  // namespace eng
