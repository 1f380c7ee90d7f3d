// A sprite: one ".bsprite" data file of image parts (modules), frames built
// from them and animations of frames, plus one or more ".pvr.ccz" texture
// pages with the pixels.
//
// The two halves load independently: the data is parsed on the engine's
// resource-loading worker, each texture page through the texture cache's
// asynchronous loader; both completions arrive on the main thread. Under a
// memory emergency only must-load or forced sprites ask for their textures at
// once; the others retry every 2 seconds (tick) or wait for a forced load.
//
// The data file is outside input: every count is checked against the bytes
// left and every index against the table it names while parsing; a bad file
// is refused with a log line and the sprite stays without data (it never
// draws). Queries answer 0 (or nothing) for an index outside its table.
//
// Painting: positions are in the current node space (y up); a module is drawn
// with its bottom-left corner at the computed position. Paint flags: bit 0
// mirrors horizontally, bit 1 vertically; frame-module and animation-frame
// flags are xor-ed in (their low four bits).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace eng {
class Texture2D;
}

// What a sprite is loaded from: sprite kind (ACTORTYPE), id, sex flag
// (non-zero: female) and variant.
struct SpriteInfo {
    int type = 0;
    int id = 0;
    int sex = 0;
    int variant = 1;
};

// Answer of the marker query: the first marker module (kind 253) of a frame.
struct mark_info {
    bool found = false;
    int frame = 0;
    int fmodule = 0;
};

// One texture file of a sprite and the texture it gave.
struct TextureWrap {
    TextureWrap() = default;
    explicit TextureWrap(std::string name) : fileName(std::move(name)) {}
    ~TextureWrap();
    TextureWrap(const TextureWrap&) = delete;
    TextureWrap& operator=(const TextureWrap&) = delete;

    std::string fileName;
    eng::Texture2D* texture = nullptr;  // one owned reference, or none
    int atlasSheet = 0;                 // its copy in the shared sheets' pages, or 0
    bool requested = false;

    // Sets the texture (taking the reference given) or lets it go (null).
    void setTexture(eng::Texture2D* t);
};

class ASprite;

// Who hears of a sprite's life beyond its users: the sprite cache and the
// registry of actors waiting for sprite data register as they are made
// (game/sprite/AspriteManager.h); the asset tools have none.
class ASpriteListener {
public:
    // The sprite is being destroyed.
    virtual void onSpriteDestroyed(ASprite* sprite) = 0;
    // Its data was parsed, or will not come (loaded false).
    virtual void onSpriteDataLoaded(ASprite* sprite, bool loaded) = 0;
    // Every texture it asked for arrived; the sprite is held during the call.
    virtual void onSpriteTexturesLoaded(ASprite* sprite) = 0;

protected:
    ~ASpriteListener() = default;
};

class ASprite : public eng::Ref {
public:
    static constexpr int kMarkerModule = 253;
    // At most this many listeners (the cache and the waiting actors).
    static constexpr int kMaxListeners = 4;

    // Main thread; a listener added twice is kept once.
    static void addListener(ASpriteListener* listener);
    static void removeListener(ASpriteListener* listener);
    // Seconds between texture retries while memory is short.
    static constexpr float kRetrySeconds = 2.f;

    ASprite();
    ~ASprite() override;

    // Starts loading the sprite at `path` (relative, without extension): the
    // data file on the worker and every texture page. True when the data file
    // and at least one texture file exist. `actorType` is not used; `info`
    // is kept as the sprite's description.
    bool Load(const std::string& path, int actorType, bool force, const SpriteInfo& info);

    // Parses a whole data file; false (tables left empty, a log line) when
    // the bytes are not a valid sprite. Runs on the worker; tests call it
    // directly.
    bool LoadData(const char* bytes, size_t size);
    // Main thread, when the worker is done (loaded: the file could be read).
    void onLoadData(bool loaded);
    // Main thread, once per requested texture page (null when it failed).
    void onAsyncLoadedTexture(int page, eng::Texture2D* texture);

    // Texture retry clock; the cache calls it while textures are missing.
    void tick(float dt);
    void ForceLoadTexture();
    // Gives the textures up; the data stays, so they load again on the next
    // retry, force or request.
    void ReleaseTextureToDelayLoad();
    bool IsTextureDelayLoad() const;
    bool IsTextureLoaded() const { return m_textureLoaded; }
    bool IsDataLoaded() const { return m_dataLoaded; }
    // The data file was read and refused.
    bool IsDataBroken() const { return m_dataBroken; }
    // Changes whenever the tables do; no two sprites' tables share one (0: never parsed).
    unsigned long long dataStamp() const { return m_dataStamp; }

    void setSpriteName(const std::string& name) { m_spriteName = name; }
    const std::string& getSpriteName() const { return m_spriteName; }
    const SpriteInfo& getSpriteInfo() const { return m_info; }
    // Bounding box of frame 0 (y up): x = left, y = -bottom, width, height.
    const eng::Rect& getRectSelect() const { return m_rectSelect; }

    // ---- queries --------------------------------------------------------------------
    int GetModuleNumber() const { return static_cast<int>(m_modules.size()); }
    int GetFrameNumber() const { return static_cast<int>(m_frames.size()); }
    int GetAnimNumber() const { return static_cast<int>(m_anims.size()); }
    // Inline: every animation clock asks these once a frame.
    int GetAFrames(int anim) const
    {
        return anim >= 0 && size_t(anim) < m_anims.size() ? m_anims[size_t(anim)].count : 0;
    }
    int GetAnimFrame(int anim, int aframe) const;
    int GetAFrameTime(int anim, int aframe) const
    {
        const AFrame* a = aframeAt(anim, aframe);
        return a ? a->duration : 0;
    }
    int GetFModules(int frame) const
    {
        return frame >= 0 && size_t(frame) < m_frames.size() ? m_frames[size_t(frame)].count : 0;
    }
    int GetModuleWidth(int module) const;
    // The module height's low 8 bits (0-255).
    int GetModuleHeight(int module) const;
    int GetModuleKind(int module) const;
    // Top-left of the module in the texture (0, 0 for a marker).
    int GetModuleX(int module) const;
    int GetModuleY(int module) const;
    int GetFrameModuleIndex(int frame, int i) const;
    int GetFrameModuleFlags(int frame, int i) const;
    int GetAFrameX(int anim, int aframe) const;
    int GetAFrameY(int anim, int aframe) const;
    int GetAFrameFlags(int anim, int aframe) const;
    int GetFrameModuleX(int frame, int i) const;
    int GetFrameModuleY(int frame, int i) const;
    int GetFrameModuleWidth(int frame, int i) const;
    int GetFrameModuleHeight(int frame, int i) const;
    // left, top, right, bottom (file coordinates, y down).
    void GetFModuleRect(int out[4], int frame, int i) const;
    void GetModuleRect(int out[4], int module, int x, int y) const;
    void GetFrameRect(int out[4], int frame, int x, int y, int flags, int ox, int oy) const;
    mark_info CheckMarkExs(int anim, int aframe) const;

    // ---- painting (alpha 0-255) -------------------------------------------------------
    void PaintAFrame(int anim, int aframe, float x, float y, int flags, int ox, int oy, int alpha, bool dark);
    // A frame painted again with the same arguments while the sprite's data and textures
    // (and the GL context) stay is drawn from the node-space quads it made the first time,
    // placed anew.
    void PaintFrame(int frame, float x, float y, int flags, int ox, int oy, int alpha, bool dark);
    void PaintFModule(int frame, int i, float x, float y, int flags, int ox, int oy, int alpha, bool dark);
    void PaintModule(int module, float x, float y, int flags, int alpha, bool dark);
    void DrawRegion(int page, int srcX, int srcY, int srcW, int srcH, int flags, float dstX, float dstY, float dstW,
                    float dstH, int alpha, bool dark);
    // Scissors all painting to a rectangle in window pixels.
    void SetClip(const eng::Rect& rect) { m_clip = rect; }
    void ResetClip() { m_clip.reset(); }

    // Texture pages (0 for a single texture); the page size in pixels.
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    bool HasSingleTexture() const { return m_single != nullptr; }
    int GetPageSize() const { return m_pageSize; }
    const TextureWrap* GetPage(int page) const;
    // Quads drawn since start (tests).
    static unsigned long long quadsDrawn();

private:
    struct Module {
        uint8_t kind = 0;
        int16_t x = 0;
        int16_t y = 0;
        uint16_t width = 0;
        uint16_t height = 0;
    };
    struct Frame {
        uint8_t count = 0;
        int16_t first = 0;
    };
    struct AFrame {
        uint8_t frame = 0;
        uint8_t duration = 0;
        int16_t ox = 0;
        int16_t oy = 0;
        uint8_t flags = 0;
    };
    struct Anim {
        uint8_t count = 0;
        int16_t first = 0;
    };
    static constexpr size_t kFModuleBytes = 6;
    struct PaintCache;
    struct Painted;

    const AFrame* aframeAt(int anim, int aframe) const
    {
        if (anim < 0 || size_t(anim) >= m_anims.size())
            return nullptr;
        const Anim& a = m_anims[size_t(anim)];
        if (aframe < 0 || aframe >= a.count)
            return nullptr;
        return &m_aframes[size_t(a.first) + size_t(aframe)];
    }
    const uint8_t* fmoduleAt(int frame, int i) const;
    const Module* moduleAt(int module) const;
    // The region's quad in node space and the texture it draws from; false when the
    // sprite has no texture to draw it from.
    bool paintedRegion(int page, int srcX, int srcY, int srcW, int srcH, int flags, float dstX, float dstY, float dstW,
                       float dstH, int alpha, bool dark, Painted& out) const;
    void paintModules(int frame, float x, float y, int flags, int ox, int oy, int alpha, bool dark);
    // PaintFrame once the data and every texture have come.
    void paintLoadedFrame(int frame, float x, float y, int flags, int ox, int oy, int alpha, bool dark);
    // A frame not found last: from the frames kept, else painted module by module (and kept
    // when it was painted with these arguments before).
    void paintKeptOrAfresh(int frame, float x, float y, int flags, int ox, int oy, int alpha, bool dark);
    // Places painted quads with the current model-view matrix and queues those that show.
    void queuePainted(const Painted* painted, size_t count);
    // The frames painted, forgotten whenever the data or a texture changes.
    PaintCache& paintCache();
    void forgetPainted();
    void requestTexture(TextureWrap& wrap, int page);
    void requestAll(bool force);
    void clearTables();

    std::string m_spriteName;
    SpriteInfo m_info;
    std::vector<Module> m_modules;
    std::vector<uint8_t> m_frameModules;  // 6-byte records as in the file
    std::vector<Frame> m_frames;
    std::vector<AFrame> m_aframes;
    std::vector<Anim> m_anims;
    eng::Rect m_rectSelect;
    std::vector<std::unique_ptr<TextureWrap>> m_pages;
    std::unique_ptr<TextureWrap> m_single;
    int m_pageSize = 0;
    unsigned long long m_dataStamp = 0;
    bool m_dataLoaded = false;
    bool m_dataBroken = false;
    bool m_textureLoaded = false;
    float m_elapsed = 0.f;
    float m_lastRetry = 0.f;
    std::optional<eng::Rect> m_clip;
    std::unique_ptr<PaintCache> m_paintCache;
};
