// A GL texture with its pixel size, content size, pixel format and whether
// its colours are premultiplied by alpha. Reference counted; the GL texture
// is deleted with the last reference.
#pragma once

#include "engine/GL.h"
#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/Ref.h"

#include <string>
#include <vector>

namespace eng {

class Texture2D : public Ref {
public:
    Texture2D();
    ~Texture2D() override;

    // Uploads the picture. False with a log line when GL refuses it.
    bool initWithImage(const Image& image);
    // Uploads raw pixels (rows bottom-up as GL takes them, tightly packed);
    // null data makes an uninitialised texture (render targets).
    bool initWithData(const void* data, PixelFormat format, unsigned pixelsWide, unsigned pixelsHigh,
                      const Size& contentSize, bool premultiplied);
    // The same, taking the pixels' buffer (left empty) as the copy kept for a reload
    // rather than making another of its size. False, with the pixels left, when they are
    // fewer than the size takes or GL refuses them.
    bool initWithPixels(std::vector<uint8_t>& pixels, PixelFormat format, unsigned pixelsWide, unsigned pixelsHigh,
                        const Size& contentSize, bool premultiplied);

    GLuint getName() const { return m_name; }
    unsigned getPixelsWide() const { return m_pixelsWide; }
    unsigned getPixelsHigh() const { return m_pixelsHigh; }
    const Size& getContentSize() const { return m_contentSize; }
    PixelFormat getPixelFormat() const { return m_format; }
    bool hasPremultipliedAlpha() const { return m_premultiplied; }
    float getMaxS() const { return m_pixelsWide ? m_contentSize.width / float(m_pixelsWide) : 0.f; }
    float getMaxT() const { return m_pixelsHigh ? m_contentSize.height / float(m_pixelsHigh) : 0.f; }

    // Uploads pixels of the texture's own format (rows as initWithData takes
    // them, tightly packed) over the given rectangle of the texture. False
    // with a log line when the rectangle leaves the texture or GL refuses.
    // Kept data is not updated: a texture drawn into this way re-makes its
    // parts itself after a context loss.
    bool updateRegion(const void* data, unsigned x, unsigned y, unsigned wide, unsigned high);

    // Linear (default) or nearest filtering.
    void setAntiAliasTexParameters();
    void setAliasTexParameters();
    bool isAntiAlias() const { return m_antiAlias; }

    // Where the pixels come from again after a context loss: a file (set by
    // the texture cache), a copy of the uploaded data (kept unless turned off
    // before the upload), or nothing (the texture is re-made empty).
    const std::string& getFilePath() const { return m_filePath; }
    void setFilePath(const std::string& path) { m_filePath = path; }
    void keepDataForReload(bool keep) { m_keepData = keep; }

    // After a context loss: the GL name died with the old context.
    void forgetGLName() { m_name = 0; }
    // True when the GL name was made in the current context generation
    // (glstate::invalidate starts a new one).
    bool isCurrentGeneration() const;
    // Uploads the kept data (or nothing) again in the current context.
    bool reloadFromKeptData();
    bool reloadFromImage(const Image& image) { return initWithImage(image); }

    // Called when a texture is destroyed (before its GL name is deleted), so
    // holders of bare pointers can forget it. One callback for the process.
    using ReleaseCallback = void (*)(Texture2D*);
    static void setReleaseCallback(ReleaseCallback callback);
    static ReleaseCallback getReleaseCallback();

    // Its sheet in the shared pages (engine/SheetAtlas.h): kNotOffered, kOffered (not
    // placed yet), kRefused, or the sheet's number. Pixels, size or filter changed on a
    // live texture take it off its page: it draws from itself after that.
    static constexpr int kNotOffered = 0, kOffered = -1, kRefused = -2;
    int atlasSheet() const { return m_atlasSheet; }
    void setAtlasSheet(int sheet) { m_atlasSheet = sheet; }

    // Live textures (leak checks in tests) and the textures themselves.
    static unsigned liveCount();
    static std::vector<Texture2D*> liveTextures();

private:
    // Makes the GL texture of the pixels (null: uninitialised); the kept copy is the caller's.
    bool upload(const void* data, PixelFormat format, unsigned pixelsWide, unsigned pixelsHigh, const Size& contentSize,
                bool premultiplied);
    void applyParameters();
    void leaveAtlasPage();

    GLuint m_name = 0;
    unsigned m_generation = 0;
    unsigned m_pixelsWide = 0;
    unsigned m_pixelsHigh = 0;
    Size m_contentSize;
    PixelFormat m_format = PixelFormat::RGBA8888;
    bool m_premultiplied = false;
    bool m_antiAlias = true;
    bool m_keepData = true;
    std::vector<uint8_t> m_keptData;
    std::string m_filePath;
    int m_atlasSheet = kNotOffered;
};

}  // namespace eng
