/*
 * Reads a sprite's tables from "<path>.bsprite", its sheet from numbered pages or one single file,
 * and turns frames into textured quads. Load posts both kinds of request; LoadData fills the
 * tables, then onLoadData and onAsyncLoadedTexture set the two ready flags and tell the shared
 * listeners. Painting walks from animation frame to frame, frame module, module and page region,
 * where a quad is built and queued. Frames painted repeatedly with equal arguments come from a
 * cache of quads, which has to be forgotten whenever tables or textures change. Page textures may
 * be dropped and asked for again, by tick() or by force.
 */
#include "common/sprite/ASprite.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdio>
#include <unordered_map>

#include "common/tables/base.h"
#include "common/util/CCMemoryMonitor.h"
#include "common/util/Log.h"
#include "engine/FileUtils.h"
#include "engine/GLRenderer.h"
#include "engine/GLStateCache.h"
#include "engine/Matrix.h"
#include "engine/QuadBatch.h"
#include "engine/ResourceLoader.h"
#include "engine/ShaderCache.h"
#include "engine/SheetAtlas.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/TexturedQuad.h"
#include "protocol/Codec.h"

namespace {

// Written by the GL thread alone, so a plain increment; readable from any thread.
std::atomic<unsigned long long> s_quadsDrawn{0};
// Parsing runs on the loader's worker.
std::atomic<unsigned long long> s_dataStamps{0};

// Shared by all sprites and not locked, so registering and telling belong on one thread. The first
// s_listenerCount slots are filled without gaps, in order of registration.
ASpriteListener* s_listeners[ASprite::kMaxListeners] = {};
int s_listenerCount = 0;

// Calls `tell` on every listener registered when the call starts (a listener
// may register another meanwhile).
template <class Tell>
void tellListeners(Tell tell)
{
    // Iterating over a copy keeps the loop steady when a listener removes itself and the array
    // closes up. A listener removed by another during the call is still told, so it must outlive
    // the call.
    ASpriteListener* listeners[ASprite::kMaxListeners];
    const int count = s_listenerCount;
    std::copy(s_listeners, s_listeners + count, listeners);
    for (int i = 0; i < count; ++i)
        tell(*listeners[i]);
}

bool memoryShort() { return CCMemoryMonitor::sharedMemoryMonitor()->isMemoryLackEmergence(); }

}  // namespace

// A quad of a frame in the space of the node it is painted in, and the texture it draws from.
struct ASprite::Painted {
    // Not retained: the pointer holds good only while the sheet or shared page does, which is why
    // the cache is cleared when either changes.
    eng::Texture2D* texture = nullptr;
    eng::Quad quad{};
};

// The frames painted, by the arguments that decide their quads.
struct ASprite::PaintCache {
    // The frame offsets ox and oy are absent because PaintFModule ignores them; whatever moves a
    // quad is already in x and y. Comparing the position's bits makes equality exact and
    // consistent with the hash: 0.0 and -0.0 are different keys.
    struct Key {
        int frame = 0;
        int flags = 0;
        int alpha = 0;
        bool dark = false;
        uint32_t x = 0, y = 0;  // the position's bits
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const
        {
            // Flags, dark and alpha are packed side by side: flags 1, dark, alpha 255 give 3 +
            // 65280 = 65283. The closing shift folds the high half down; without it x, which sits
            // in the upper 32 bits, could not affect the low six bits that choose a seen slot.
            uint64_t h = uint64_t(uint32_t(k.frame)) * 0x9E3779B97F4A7C15ull;
            h ^= (uint64_t(uint32_t(k.flags)) << 1 | uint64_t(k.dark)) + (uint64_t(uint32_t(k.alpha)) << 8);
            h = (h ^ (uint64_t(k.x) << 32 | k.y)) * 0xBF58476D1CE4E5B9ull;
            return size_t(h ^ (h >> 31));
        }
    };
    // Past this many, the frames kept are forgotten.
    static constexpr size_t kMaxFrames = 512;
    // A frame is kept the second time it is painted with the same arguments, so that one
    // painted once (each alpha of a fade, each step of a glide) costs no allocation: the
    // arguments last painted afresh, one slot for each of their hashes.
    static constexpr size_t kSeenSlots = 64;

    // Whether the frame was painted afresh with these arguments before (and was not kept):
    // noted for the next time otherwise.
    bool seenBefore(const Key& key)
    {
        // One slot holds one key, so two keys that share a slot and alternate push each other out
        // and are painted afresh each time, which costs speed but not correctness. clear() leaves
        // the slots alone, so a key still noted is recorded at its next paint.
        const size_t slot = KeyHash{}(key) % kSeenSlots;
        if (seenValid[slot] && seen[slot] == key)
            return true;
        seen[slot] = key;
        seenValid[slot] = true;
        return false;
    }

    // Forgets every frame kept.
    void clear()
    {
        // The pointer aims into the map and must go with it. lastKey may stay stale, since it is
        // compared only when the pointer is set.
        frames.clear();
        last = nullptr;
    }

    // Kept quads are used only while this and the layout stamp match the current ones;
    // paintKeptOrAfresh clears the cache and adopts both on a mismatch.
    unsigned contextGeneration = 0;
    unsigned pagesLayout = 0;  // the shared pages' layout stamp the frames were kept in
    std::unordered_map<Key, std::vector<Painted>, KeyHash> frames;
    // The frame found last and its arguments: many figures of one sprite show the same frame.
    Key lastKey{};
    // Points at a value inside the map. Insertions and rehashing leave an unordered_map's elements
    // where they are, so only clear() invalidates it.
    const std::vector<Painted>* last = nullptr;
    std::array<Key, kSeenSlots> seen{};
    // Tells an empty slot from a real key of frame 0, alpha 0 at the origin, which equals a
    // default Key.
    std::array<bool, kSeenSlots> seenValid{};
    // While a frame is painted for the first time: its quads, and whether one had no texture.
    std::vector<Painted>* recording = nullptr;
    bool recordingFailed = false;
};

TextureWrap::~TextureWrap() { setTexture(nullptr); }

// Takes over the caller's reference without retaining. The old sheet leaves the atlas before its
// texture is released, and atlasSheet 0 means no atlas entry. Null just empties the wrap.
void TextureWrap::setTexture(eng::Texture2D* t)
{
    if (atlasSheet)
        eng::sheetatlas::remove(atlasSheet);
    atlasSheet = 0;
    if (texture)
        texture->release();
    texture = t;
    // Sheets drawn from one page batch with each other.
    if (texture)
        atlasSheet = eng::sheetatlas::add(texture);
}

void ASprite::addListener(ASpriteListener* listener)
{
    // Adding a listener twice has no effect, so it is told once per event and one removal is
    // enough.
    if (std::find(s_listeners, s_listeners + s_listenerCount, listener) != s_listeners + s_listenerCount)
        return;
    // A full table refuses the listener with a log line; the caller gets no other sign of it.
    if (s_listenerCount == kMaxListeners) {
        Log::GetInstance()->error_out("ASprite::addListener: more than %d listeners", kMaxListeners);
        return;
    }
    s_listeners[s_listenerCount++] = listener;
}

void ASprite::removeListener(ASpriteListener* listener)
{
    // std::remove closes the gap and keeps the order of the rest; an unknown pointer leaves the
    // count as it was.
    ASpriteListener** end = std::remove(s_listeners, s_listeners + s_listenerCount, listener);
    s_listenerCount = static_cast<int>(end - s_listeners);
}

ASprite::ASprite() = default;

// Created by the first paint that gets past the fast path, so a sprite that is never painted
// carries no cache.
ASprite::PaintCache& ASprite::paintCache()
{
    if (!m_paintCache)
        m_paintCache = std::make_unique<PaintCache>();
    return *m_paintCache;
}

// Needed at each change of tables or textures, because kept quads hold unretained textures and
// coordinates worked out from the old tables. The noted keys survive.
void ASprite::forgetPainted()
{
    if (m_paintCache)
        m_paintCache->clear();
}

// Members are destroyed after this body, so listeners still find them intact, but they must drop
// their pointers to the sprite here.
ASprite::~ASprite()
{
    tellListeners([this](ASpriteListener& l) { l.onSpriteDestroyed(this); });
}

unsigned long long ASprite::quadsDrawn() { return s_quadsDrawn.load(std::memory_order_relaxed); }

// ---- loading ---------------------------------------------------------------------------

bool ASprite::Load(const std::string& path, int, bool force, const SpriteInfo& info)
{
    // Cleared first so that no animation frame is painted while the tables are being replaced. A
    // true result means that the files exist, not that they are loaded; readiness is reported
    // through the listeners.
    m_dataLoaded = false;
    forgetPainted();
    m_info = info;
    eng::FileUtils* files = eng::FileUtils::getInstance();
    const std::string dataFile = path + ".bsprite";
    if (!files->isFileExist(files->fullPathForFilename(dataFile)))
        return false;

    // The lambda drops LoadData's result; onLoadData learns of a malformed file from m_dataBroken
    // instead.
    eng::ResourceLoader::getInstance()->post(
        dataFile, this, [this](std::vector<char>& bytes) { LoadData(bytes.data(), bytes.size()); },
        [this](bool loaded) { onLoadData(loaded); });

    // When memory is short the wraps are still created but nothing is asked for; requestAll picks
    // them up later through tick() or ForceLoadTexture.
    const bool requestNow = force || !memoryShort();
    // Pages count up from 0 to the first missing number: with _0, _1 and _3 present, two pages are
    // taken. The missing name that ends the run is logged even when the set is complete.
    for (int n = 0;; ++n) {
        char name[1024];
        std::snprintf(name, sizeof name, "%s_%d.pvr.ccz", path.c_str(), n);
        if (!files->isFileExist(files->fullPathForFilename(name))) {
            char line[1100];
            std::snprintf(line, sizeof line, "File not found: %s", name);
            Log::PrintAndroidErrorLog(line, "File not found");
            break;
        }
        m_pages.push_back(std::make_unique<TextureWrap>(name));
        if (requestNow)
            requestTexture(*m_pages.back(), n);
    }
    if (!m_pages.empty())
        return true;
    // The single sheet is looked for only when there is no page 0, so a sprite has either pages or
    // one sheet. The painting code relies on that.
    const std::string single = path + ".pvr.ccz";
    if (!files->isFileExist(files->fullPathForFilename(single)))
        return false;
    m_single = std::make_unique<TextureWrap>(single);
    if (requestNow)
        requestTexture(*m_single, 0);
    return true;
}

// The completion captures the page number, not the wrap, so onAsyncLoadedTexture looks the wrap up
// again when the answer comes. The requested mark keeps requestAll from asking twice until
// ReleaseTextureToDelayLoad clears it.
void ASprite::requestTexture(TextureWrap& wrap, int page)
{
    wrap.requested = true;
    // The sprite lives until the texture completion has run.
    retain();
    eng::TextureCache::getInstance()->addImageAsync(wrap.fileName, [this, page](eng::Texture2D* texture) {
        onAsyncLoadedTexture(page, texture);
        release();
    });
}

// Force overrides the memory check but not the requested marks, so repeated calls add no second
// request for a page.
void ASprite::requestAll(bool force)
{
    if (m_textureLoaded || (!force && memoryShort()))
        return;
    if (m_single && !m_single->requested)
        requestTexture(*m_single, 0);
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (!m_pages[i]->requested)
            requestTexture(*m_pages[i], static_cast<int>(i));
}

// Each emptying takes a fresh stamp, unique across all sprites and starting at 1, so anything
// derived from the old tables can be recognised as outdated.
void ASprite::clearTables()
{
    m_modules.clear();
    m_frameModules.clear();
    m_frames.clear();
    m_aframes.clear();
    m_anims.clear();
    m_rectSelect = eng::Rect();
    m_dataStamp = s_dataStamps.fetch_add(1, std::memory_order_relaxed) + 1;
}

// The layout is a version and flags, then five counted tables: modules, frame modules, frames,
// animation frames, animations. Each table that refers to an earlier one is checked against it
// while reading, so the order matters. On any fault all tables end up empty and m_dataBroken is
// set.
bool ASprite::LoadData(const char* bytes, size_t size)
{
    clearTables();
    m_dataBroken = false;
    pk::Reader in(bytes, bytes + size);
    const char* fault = nullptr;
    // Notes which part was bad for the log line and returns false, so a check can fail in one
    // statement.
    auto failAt = [&](const char* what) {
        fault = what;
        return false;
    };
    auto parse = [&]() -> bool {
        uint16_t version = 0, count = 0;
        uint32_t flags = 0;
        if (!in.get(version) || !in.get(flags))
            return failAt("header");
        // Five bytes is the smallest module, a marker without a position. Testing the count
        // against the bytes left comes before the resize, so a count of 1000 with fewer than 5000
        // bytes left fails without allocating.
        if (!in.get(count) || in.remaining() < size_t(count) * 5)
            return failAt("module count");
        m_modules.resize(count);
        for (Module& m : m_modules) {
            int16_t w = 0, h = 0;
            if (!in.get(m.kind))
                return failAt("module");
            // Markers store no sheet position, so reading x and y for them would shift everything
            // that follows.
            if (m.kind != kMarkerModule && (!in.get(m.x) || !in.get(m.y)))
                return failAt("module");
            if (!in.get(w) || !in.get(h))
                return failAt("module");
            m.width = static_cast<uint16_t>(w);
            m.height = static_cast<uint16_t>(h);
        }
        if (!in.get(count) || in.remaining() < size_t(count) * kFModuleBytes)
            return failAt("frame-module count");
        // Kept as raw records and decoded on demand: byte 0 is the module index, bytes 1-2 x,
        // bytes 3-4 y, byte 5 the flags.
        m_frameModules.assign(in.pos(), in.pos() + size_t(count) * kFModuleBytes);
        for (size_t i = 0; i < count; ++i)
            if (m_frameModules[i * kFModuleBytes] >= m_modules.size())
                return failAt("frame-module index");
        in = pk::Reader(in.pos() + size_t(count) * kFModuleBytes, in.end());
        if (!in.get(count) || in.remaining() < size_t(count) * 4)
            return failAt("frame count");
        m_frames.resize(count);
        for (Frame& f : m_frames) {
            uint8_t skipped = 0;
            if (!in.get(f.count) || !in.get(skipped) || !in.get(f.first))
                return failAt("frame");
            // A negative start is refused before the cast to size_t could make it huge. With 10
            // frame modules, first 8 and count 2 pass, while count 3 reaches 11 and fails.
            if (f.first < 0 || size_t(f.first) + f.count > m_frameModules.size() / kFModuleBytes)
                return failAt("frame's modules");
        }
        if (!in.get(count) || in.remaining() < size_t(count) * 7)
            return failAt("animation-frame count");
        m_aframes.resize(count);
        for (AFrame& a : m_aframes) {
            if (!in.get(a.frame) || !in.get(a.duration) || !in.get(a.ox) || !in.get(a.oy) || !in.get(a.flags))
                return failAt("animation frame");
            // Checked here because painting passes this index straight on as a frame number.
            if (a.frame >= m_frames.size())
                return failAt("animation frame's frame");
        }
        if (!in.get(count) || in.remaining() < size_t(count) * 4)
            return failAt("animation count");
        m_anims.resize(count);
        for (Anim& a : m_anims) {
            uint8_t skipped = 0;
            if (!in.get(a.count) || !in.get(skipped) || !in.get(a.first))
                return failAt("animation");
            // The same range rule as for frames, this time against the animation frames just read.
            if (a.first < 0 || size_t(a.first) + a.count > m_aframes.size())
                return failAt("animation's frames");
        }
        return true;
    };
    if (!parse()) {
        // The reader has already moved past the bad value in some cases, hence "near" in the
        // message.
        const size_t at = static_cast<size_t>(in.pos() - bytes);
        clearTables();
        m_dataBroken = true;
        Log::GetInstance()->error_out("ASprite::LoadData %s: bad sprite file (%s, near byte %zu of %zu)",
                                      m_spriteName.c_str(), fault ? fault : "?", at, size);
        return false;
    }
    // The selection box is frame 0's bounds with the y axis turned upwards: bounds of -10, -40,
    // 20, 5 become origin (-10, -5) and size 30 by 45.
    if (!m_frames.empty()) {
        int r[4];
        GetFrameRect(r, 0, 0, 0, 0, 0, 0);
        m_rectSelect = eng::Rect(float(r[0]), float(-r[3]), float(r[2] - r[0]), float(r[3] - r[1]));
    }
    m_modules.shrink_to_fit();
    m_frameModules.shrink_to_fit();
    m_frames.shrink_to_fit();
    m_aframes.shrink_to_fit();
    m_anims.shrink_to_fit();
    // A second stamp after clearTables' own, so the filled tables differ from the emptied ones
    // too.
    m_dataStamp = s_dataStamps.fetch_add(1, std::memory_order_relaxed) + 1;
    return true;
}

void ASprite::onLoadData(bool loaded)
{
    forgetPainted();
    if (!loaded || m_dataBroken) {
        // Nothing will arrive: the waiting actors are forgotten.
        tellListeners([this](ASpriteListener& l) { l.onSpriteDataLoaded(this, false); });
        return;
    }
    // Set before the listeners run, so they can already query and paint the sprite.
    m_dataLoaded = true;
    tellListeners([this](ASpriteListener& l) { l.onSpriteDataLoaded(this, true); });
}

// Owns one reference to the texture on every path: it is either handed to the wrap or released. A
// null texture leaves the page empty and the sprite incomplete.
void ASprite::onAsyncLoadedTexture(int page, eng::Texture2D* texture)
{
    forgetPainted();
    TextureWrap* wrap = nullptr;
    if (m_single)
        wrap = page == 0 ? m_single.get() : nullptr;
    else if (page >= 0 && size_t(page) < m_pages.size())
        wrap = m_pages[size_t(page)].get();
    if (!wrap || wrap->texture) {
        // A page given up meanwhile and asked for again: the later answer is extra.
        if (texture)
            texture->release();
    } else {
        wrap->setTexture(texture);  // the completion's reference
    }
    if (m_single) {
        m_textureLoaded = m_single->texture != nullptr;
    } else {
        // One missing page keeps the whole sprite unready, since a module may lie on any page or
        // across two.
        bool complete = !m_pages.empty();
        for (const auto& p : m_pages)
            complete = complete && p->texture;
        // Page 0's width also serves as the height of every page when PaintModule divides rows
        // into pages, so pages must be square and equal in size.
        if (!m_pages.empty() && m_pages[0]->texture)
            m_pageSize = static_cast<int>(m_pages[0]->texture->getPixelsWide());
        m_textureLoaded = complete && m_pageSize > 0;
    }
    if (m_textureLoaded) {
        // After the matching release the sprite may be gone, so no member may be touched below it.
        // An extra answer for a complete sprite tells the listeners once more.
        retain();  // the hand-over may release the last other reference
        tellListeners([this](ASpriteListener& l) { l.onSpriteTexturesLoaded(this); });
        release();
    }
}

// Time adds up only while textures are missing. Each retry still goes through the memory check, so
// under shortage it asks for nothing and waits another interval.
void ASprite::tick(float dt)
{
    if (m_textureLoaded)
        return;
    m_elapsed += dt;
    if (m_elapsed - m_lastRetry > kRetrySeconds) {
        m_lastRetry = m_elapsed;
        requestAll(false);
    }
}

void ASprite::ForceLoadTexture() { requestAll(true); }

// True while the textures have yet to be asked for; once requested it is false, even before they
// arrive. Page 0 stands for all pages, and a sprite with no sheet counts as delayed.
bool ASprite::IsTextureDelayLoad() const
{
    if (m_textureLoaded)
        return false;
    if (m_single)
        return !m_single->requested;
    return m_pages.empty() || !m_pages[0]->requested;
}

// Clearing the requested marks lets tick() ask again. A request still under way is not cancelled:
// its answer fills the emptied wrap, and the answer to a later request is then released as extra.
void ASprite::ReleaseTextureToDelayLoad()
{
    forgetPainted();
    m_textureLoaded = false;
    auto drop = [](TextureWrap& wrap) {
        wrap.setTexture(nullptr);
        wrap.requested = false;
    };
    if (m_single)
        drop(*m_single);
    for (auto& p : m_pages)
        drop(*p);
}

// Null for a page that does not exist, which makes DrawRegion skip the region.
const TextureWrap* ASprite::GetPage(int page) const
{
    if (m_single)
        return page == 0 ? m_single.get() : nullptr;
    return page >= 0 && size_t(page) < m_pages.size() ? m_pages[size_t(page)].get() : nullptr;
}

// ---- queries ---------------------------------------------------------------------------

inline const uint8_t* ASprite::fmoduleAt(int frame, int i) const
{
    // Turns a frame's local index into a place in the raw records: with first 8, index 2 is record
    // 10. Null for any index out of range, which the getters below turn into 0.
    if (frame < 0 || size_t(frame) >= m_frames.size())
        return nullptr;
    const Frame& f = m_frames[size_t(frame)];
    if (i < 0 || i >= f.count)
        return nullptr;
    const size_t at = (size_t(f.first) + size_t(i)) * kFModuleBytes;
    return at + kFModuleBytes <= m_frameModules.size() ? &m_frameModules[at] : nullptr;
}

inline const ASprite::Module* ASprite::moduleAt(int module) const
{
    return module >= 0 && size_t(module) < m_modules.size() ? &m_modules[size_t(module)] : nullptr;
}

// A missing animation frame gives 0, which is also a valid frame number, so the result alone does
// not show that the lookup failed.
int ASprite::GetAnimFrame(int anim, int aframe) const
{
    const AFrame* a = aframeAt(anim, aframe);
    return a ? a->frame : 0;
}

int ASprite::GetModuleWidth(int module) const
{
    const Module* m = moduleAt(module);
    return m ? m->width : 0;
}

int ASprite::GetModuleHeight(int module) const
{
    const Module* m = moduleAt(module);
    // Gives the low byte of the height only, so 300 reads as 44; GetFrameModuleHeight returns the
    // full value.
    return m ? (m->height & 0xFF) : 0;
}

int ASprite::GetModuleKind(int module) const
{
    const Module* m = moduleAt(module);
    return m ? m->kind : 0;
}

int ASprite::GetModuleX(int module) const
{
    const Module* m = moduleAt(module);
    return m ? m->x : 0;
}

int ASprite::GetModuleY(int module) const
{
    const Module* m = moduleAt(module);
    return m ? m->y : 0;
}

int ASprite::GetFrameModuleIndex(int frame, int i) const
{
    const uint8_t* r = fmoduleAt(frame, i);
    return r ? r[0] : 0;
}

int ASprite::GetFrameModuleFlags(int frame, int i) const
{
    const uint8_t* r = fmoduleAt(frame, i);
    return r ? r[5] : 0;
}

int ASprite::GetAFrameX(int anim, int aframe) const
{
    const AFrame* a = aframeAt(anim, aframe);
    return a ? a->ox : 0;
}

int ASprite::GetAFrameY(int anim, int aframe) const
{
    const AFrame* a = aframeAt(anim, aframe);
    return a ? a->oy : 0;
}

int ASprite::GetAFrameFlags(int anim, int aframe) const
{
    const AFrame* a = aframeAt(anim, aframe);
    return a ? a->flags : 0;
}

namespace {
// Low byte first, with the sign taken from the high byte: 0xF6, 0xFF gives 246 - 256 = -10.
// Joining single bytes also avoids unaligned reads, as the words start at odd offsets.
int16_t fmoduleWord(const uint8_t* r, int at) { return static_cast<int16_t>(r[at] | (int8_t(r[at + 1]) << 8)); }
}  // namespace

int ASprite::GetFrameModuleX(int frame, int i) const
{
    const uint8_t* r = fmoduleAt(frame, i);
    return r ? fmoduleWord(r, 1) : 0;
}

int ASprite::GetFrameModuleY(int frame, int i) const
{
    const uint8_t* r = fmoduleAt(frame, i);
    return r ? fmoduleWord(r, 3) : 0;
}

int ASprite::GetFrameModuleWidth(int frame, int i) const
{
    const uint8_t* r = fmoduleAt(frame, i);
    const Module* m = r ? moduleAt(r[0]) : nullptr;
    return m ? m->width : 0;
}

int ASprite::GetFrameModuleHeight(int frame, int i) const
{
    const uint8_t* r = fmoduleAt(frame, i);
    const Module* m = r ? moduleAt(r[0]) : nullptr;
    return m ? m->height : 0;
}

// Left, top, right, bottom with y growing downwards. An index out of range gives four zeros.
void ASprite::GetFModuleRect(int out[4], int frame, int i) const
{
    const int x = GetFrameModuleX(frame, i), y = GetFrameModuleY(frame, i);
    out[0] = x;
    out[1] = y;
    out[2] = x + GetFrameModuleWidth(frame, i);
    out[3] = y + GetFrameModuleHeight(frame, i);
}

void ASprite::GetModuleRect(int out[4], int module, int x, int y) const
{
    const Module* m = moduleAt(module);
    out[0] = x;
    out[1] = y;
    out[2] = x + (m ? m->width : 0);
    out[3] = y + (m ? m->height : 0);
}

// Joins the modules' rectangles, starting from an empty one at the origin, so the origin is always
// inside. A lone module spanning x 5 to 15 and y -20 to -2 yields 0, -20, 15, 0.
void ASprite::GetFrameRect(int out[4], int frame, int x, int y, int flags, int ox, int oy) const
{
    int minX = 0, minY = 0, width = 0, height = 0;
    for (int i = 0; i < GetFModules(frame); ++i) {
        int r[4];
        GetFModuleRect(r, frame, i);
        // Moving the left edge out widens the box by the same amount, which keeps the right edge
        // in place.
        if (r[0] < minX) {
            width += minX - r[0];
            minX = r[0];
        }
        if (r[1] < minY) {
            height += minY - r[1];
            minY = r[1];
        }
        if (r[2] > minX + width)
            width = r[2] - minX;
        if (r[3] > minY + height)
            height = r[3] - minY;
    }
    // A mirrored frame is reflected about x. With left -10, width 30, x 100 and no offset, it
    // spans 90 to 120 plain and 80 to 110 mirrored.
    ox = (flags & 1) ? ox + minX + width : ox - minX;
    oy = (flags & 2) ? oy + minY + height : oy - minY;
    out[0] = x - ox;
    out[1] = y - oy;
    out[2] = x - ox + width;
    out[3] = y - oy + height;
}

// Finds the first marker module in the animation frame's frame. A frame with a single module is
// reported as having none, even if that module is a marker.
mark_info ASprite::CheckMarkExs(int anim, int aframe) const
{
    mark_info info;
    const AFrame* a = aframeAt(anim, aframe);
    if (!a)
        return info;
    const int frame = a->frame;
    const int count = GetFModules(frame);
    if (count <= 1)
        return info;
    for (int i = 0; i < count; ++i) {
        const uint8_t* r = fmoduleAt(frame, i);
        const Module* m = r ? moduleAt(r[0]) : nullptr;
        if (m && m->kind == kMarkerModule) {
            info.found = true;
            info.frame = frame;
            info.fmodule = i;
            return info;
        }
    }
    return info;
}

// ---- painting --------------------------------------------------------------------------

[[gnu::always_inline]] inline void ASprite::paintLoadedFrame(int frame, float x, float y, int flags, int ox, int oy,
                                                             int alpha, bool dark)
{
    // Fast path for the same frame shown again, without a map lookup. The key must be built
    // exactly as in paintKeptOrAfresh, and both stamps are checked because either change makes the
    // kept quads stale.
    const PaintCache::Key key{frame, flags, alpha, dark, std::bit_cast<uint32_t>(x), std::bit_cast<uint32_t>(y)};
    const PaintCache* cache = m_paintCache.get();
    if (cache && cache->last && cache->lastKey == key &&
        cache->contextGeneration == eng::glstate::contextGeneration() &&
        cache->pagesLayout == eng::sheetatlas::layoutStamp())
        return queuePainted(cache->last->data(), cache->last->size());
    paintKeptOrAfresh(frame, x, y, flags, ox, oy, alpha, dark);
}

void ASprite::PaintAFrame(int anim, int aframe, float x, float y, int flags, int ox, int oy, int alpha, bool dark)
{
    if (!m_dataLoaded || !m_textureLoaded)
        return;
    const AFrame* a = aframeAt(anim, aframe);
    if (!a)
        return;
    // Table offsets have y downwards while painting has it upwards. With x 100, ox 0 and a table
    // offset of 8, the frame lands at 108, or at 92 when mirrored.
    ox = (flags & 1) ? ox + a->ox : ox - a->ox;
    oy = (flags & 2) ? oy - a->oy : oy + a->oy;
    // Flags combine by exclusive or, so a frame mirrored in the table and again by the caller
    // comes out plain. The offsets are already in the position passed on.
    paintLoadedFrame(a->frame, x - float(ox), y - float(oy), flags ^ (a->flags & 15), ox, oy, alpha, dark);
}

// Unlike PaintAFrame, this does not apply ox and oy: they are handed down, but PaintFModule
// ignores them, so the caller must put any offset into x and y.
void ASprite::PaintFrame(int frame, float x, float y, int flags, int ox, int oy, int alpha, bool dark)
{
    // Frames are kept only once the data and every texture have come.
    if (!m_dataLoaded || !m_textureLoaded) {
        paintModules(frame, x, y, flags, ox, oy, alpha, dark);
        return;
    }
    paintLoadedFrame(frame, x, y, flags, ox, oy, alpha, dark);
}

void ASprite::paintModules(int frame, float x, float y, int flags, int ox, int oy, int alpha, bool dark)
{
    // Modules are queued in stored order, which lets later ones lie over earlier ones.
    for (int i = 0; i < GetFModules(frame); ++i)
        PaintFModule(frame, i, x, y, flags, ox, oy, alpha, dark);
}

void ASprite::paintKeptOrAfresh(int frame, float x, float y, int flags, int ox, int oy, int alpha, bool dark)
{
    const PaintCache::Key key{frame, flags, alpha, dark, std::bit_cast<uint32_t>(x), std::bit_cast<uint32_t>(y)};
    PaintCache& cache = paintCache();
    if (cache.contextGeneration != eng::glstate::contextGeneration() ||
        cache.pagesLayout != eng::sheetatlas::layoutStamp()) {
        cache.clear();
        cache.contextGeneration = eng::glstate::contextGeneration();
        cache.pagesLayout = eng::sheetatlas::layoutStamp();
    }
    if (const auto it = cache.frames.find(key); it != cache.frames.end()) {
        cache.lastKey = key;
        cache.last = &it->second;
        return queuePainted(it->second.data(), it->second.size());
    }
    // The first paint with a key is only noted; the second is recorded while it draws, and later
    // ones reuse the record.
    if (!cache.seenBefore(key))
        return paintModules(frame, x, y, flags, ox, oy, alpha, dark);
    std::vector<Painted> painted;
    // Points at a local vector, so it must be reset before this function returns, or DrawRegion
    // would write through a dangling pointer.
    cache.recording = &painted;
    cache.recordingFailed = false;
    paintModules(frame, x, y, flags, ox, oy, alpha, dark);
    cache.recording = nullptr;
    // A frame with a region that could not be built is not kept, as the gap would then be repeated
    // from the cache.
    if (cache.recordingFailed)
        return;
    // Everything is dropped at once instead of evicting single frames, and this must come before
    // the insertion so that the new frame survives.
    if (cache.frames.size() >= PaintCache::kMaxFrames)
        cache.clear();
    cache.frames.emplace(key, std::move(painted));
}

void ASprite::PaintFModule(int frame, int i, float x, float y, int flags, int, int, int alpha, bool dark)
{
    const uint8_t* r = fmoduleAt(frame, i);
    if (!r)
        return;
    const int m = r[0];
    const int fx = fmoduleWord(r, 1), fy = fmoduleWord(r, 3);
    const Module* mod = moduleAt(m);
    if (!mod)
        return;
    // Works out the lower left corner, with y upwards. For x 100, offset 5 and width 20 the module
    // spans 105 to 125, or 75 to 95 when mirrored. Unmirrored with y 50, offset 10 and height 30,
    // its lower edge is at 10.
    x = (flags & 1) ? x - float(fx) : x + float(fx);
    y = (flags & 2) ? y + float(fy) : y - float(fy);
    y -= float(mod->height);
    if (flags & 1)
        x -= float(mod->width);
    if (flags & 2)
        y -= float(mod->height);
    PaintModule(m, x, y, flags ^ (r[5] & 15), alpha, dark);
}

void ASprite::PaintModule(int module, float x, float y, int flags, int alpha, bool dark)
{
    const Module* m = moduleAt(module);
    if (!m || m->kind == kMarkerModule || m->width == 0 || m->height == 0)
        return;
    const int w = m->width, h = m->height;
    // A single sheet has no page arithmetic: the module's position is used as it stands.
    if (m_single) {
        DrawRegion(0, m->x, m->y, w, h, flags, x, y, float(w), float(h), alpha, dark);
        return;
    }
    const int pageSize = m_pageSize;
    if (pageSize <= 0)
        return;
    // Pages stack as one tall picture; a negative row lies on no page.
    if (m->y < 0)
        return;
    const int page = m->y / pageSize, yin = m->y % pageSize;
    // A module across a page border is drawn in two parts. With page size 1024, row 1000 and
    // height 40, the upper 24 rows come from this page and are placed 16 higher; the lower 16 come
    // from row 0 of the next.
    if (yin + h > pageSize) {
        const int upper = pageSize - yin, lower = yin + h - pageSize;
        DrawRegion(page, m->x, yin, w, upper, flags, x, y + float(lower), float(w), float(upper), alpha, dark);
        DrawRegion(page + 1, m->x, 0, w, lower, flags, x, y, float(w), float(lower), alpha, dark);
    } else {
        DrawRegion(page, m->x, yin, w, h, flags, x, y, float(w), float(h), alpha, dark);
    }
}

void ASprite::DrawRegion(int page, int srcX, int srcY, int srcW, int srcH, int flags, float dstX, float dstY,
                         float dstW, float dstH, int alpha, bool dark)
{
    // Set only while paintKeptOrAfresh is recording; otherwise the quad is queued without being
    // stored.
    PaintCache* cache = m_paintCache && m_paintCache->recording ? m_paintCache.get() : nullptr;
    Painted painted;
    if (!paintedRegion(page, srcX, srcY, srcW, srcH, flags, dstX, dstY, dstW, dstH, alpha, dark, painted)) {
        if (cache)
            cache->recordingFailed = true;
        return;
    }
    if (cache)
        cache->recording->push_back(painted);
    queuePainted(&painted, 1);
}

bool ASprite::paintedRegion(int page, int srcX, int srcY, int srcW, int srcH, int flags, float dstX, float dstY,
                            float dstW, float dstH, int alpha, bool dark, Painted& out) const
{
    if (!m_textureLoaded)
        return false;
    const TextureWrap* wrap = GetPage(page);
    eng::Texture2D* texture = wrap ? wrap->texture : nullptr;
    if (!texture || !texture->getName())
        return false;
    // The sheet's copy in a shared page, where it has one.
    if (const eng::sheetatlas::Place place = eng::sheetatlas::placeOf(wrap->atlasSheet); place.texture) {
        // The region's coordinates are relative to its own sheet, so they shift by the sheet's
        // place in the shared page.
        texture = place.texture;
        srcX += int(place.origin.x);
        srcY += int(place.origin.y);
    }
    // An unmirrored axis is sampled one texel in from each side: start 10, width 20 reads from 11
    // for 18. A mirrored axis starts at the far edge and runs back with a negative size: from 30
    // for -20.
    eng::Rect src(float(srcX + 1), float(srcY + 1), float(srcW - 2), float(srcH - 2));
    if (flags & 1) {
        src.origin.x = float(srcX + srcW);
        src.size.width = float(-srcW);
    }
    if (flags & 2) {
        src.origin.y = float(srcY + srcH);
        src.size.height = float(-srcH);
    }
    // Only the low byte counts, so an alpha of 256 becomes 0. Dark frames are tinted nearly black
    // and capped at opacity 150, while fainter ones keep their own opacity.
    uint8_t opacity = static_cast<uint8_t>(alpha & 0xFF);
    eng::Color3B color{255, 255, 255};
    if (dark) {
        color = eng::Color3B{22, 22, 22};
        opacity = std::min<uint8_t>(opacity, 150);
    }
    out.texture = texture;
    out.quad = eng::texturedQuad(texture, src, eng::Rect(dstX, dstY, dstW, dstH), color, opacity);
    return true;
}

// The quads may belong to the paint cache itself, so nothing called here may clear it. The clip is
// not part of the cache key because it is applied on each call, to kept and fresh quads alike.
void ASprite::queuePainted(const Painted* painted, size_t count)
{
    if (m_clip) {
        myGLEnableScissorTest();
        eng::setScissorInPixels(int(m_clip->origin.x), int(m_clip->origin.y), int(m_clip->size.width),
                                int(m_clip->size.height));
    }
    // Each quad as a sprite would draw it at the region's place in the node; the queue places
    // it and leaves it out where nothing of it shows.
    eng::GLProgram* program = eng::ShaderCache::instance().textureColorProgram();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        const eng::Texture2D* texture = painted[i].texture;
        const eng::BlendFunc blend = eng::blendForTexture(texture);
        // Only quads the queue accepted are counted, so quadsDrawn() leaves out those it found
        // invisible.
        kept += eng::queueQuad(program, texture->getName(), blend.src, blend.dst, painted[i].quad) ? 1 : 0;
    }
    s_quadsDrawn.store(s_quadsDrawn.load(std::memory_order_relaxed) + kept, std::memory_order_relaxed);
    if (m_clip) {
        myGLDisableScissorTest();
    }
}
