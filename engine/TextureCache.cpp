/*
 * Maps keys to textures with one counted reference per entry, so a texture under two keys is held
 * twice. Loading goes from file bytes through Image to makeTexture: at once in addImage, or in
 * addImageAsync with reading and decoding on the loader's worker and the GL work left to the
 * completion. The removing methods take an entry out of the map before releasing its reference.
 * Reloading after a context loss works from Texture2D's registry and each texture's own file path,
 * not from the map.
 */
#include "engine/TextureCache.h"

#include "engine/LazyInstance.h"
#include "engine/RenderLog.h"

#include "engine/Console.h"
#include "engine/FileUtils.h"
#include "engine/ResourceLoader.h"

#include <memory>

namespace eng {

namespace {
// Left at exit; tests drop it between cases.
using TheCache = DroppableInstance<TextureCache>;
}  // namespace

TextureCache* TextureCache::getInstance() { return TheCache::get(); }

void TextureCache::destroyInstance() { TheCache::drop(); }

TextureCache::~TextureCache() { removeAllTextures(); }

// Counts per key, so a texture under two keys adds its bytes twice. The total is summed in bytes
// and divided once, and can exceed the sum of the rounded-down KB figures in the lines above it.
size_t TextureCache::dumpCachedTextureInfo() const
{
    size_t total = 0;
    for (const auto& [key, texture] : m_textures) {
        const size_t bytes =
            size_t(texture->getPixelsWide()) * texture->getPixelsHigh() * bitsPerPixel(texture->getPixelFormat()) / 8;
        total += bytes;
        Console::log("TextureCache: \"%s\" rc=%u id=%u %u x %u %s => %zu KB", key.c_str(), texture->getReferenceCount(),
                     texture->getName(), texture->getPixelsWide(), texture->getPixelsHigh(),
                     pixelFormatName(texture->getPixelFormat()), bytes / 1024);
    }
    Console::log("TextureCache: %zu textures, %zu KB in all", m_textures.size(), total / 1024);
    return total;
}

bool TextureCache::readFile(const std::string& path, std::vector<uint8_t>& out)
{
    std::vector<char> bytes;
    if (!FileUtils::getInstance()->getFileData(path, bytes))
        return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

// Returns the texture with its creation reference and does not enter it in the map; callers do
// that and retain once more for whoever receives it. On failure the release frees the half-made
// texture.
Texture2D* TextureCache::makeTexture(const Image& image, const std::string& path)
{
    auto* tex = new Texture2D();
    tex->keepDataForReload(false);  // read again from the file after a context loss
    if (!tex->initWithImage(image)) {
        tex->release();
        return nullptr;
    }
    tex->setFilePath(path);
    return tex;
}

Texture2D* TextureCache::addImage(const std::string& path)
{
    if (path.empty())
        return nullptr;
    auto it = m_textures.find(path);
    if (it != m_textures.end()) {
        it->second->retain();
        return it->second;
    }
    std::vector<uint8_t> bytes;
    if (!readFile(path, bytes)) {
        renderLog("texture cache: file not found: %s", path.c_str());
        return nullptr;
    }
    Image image;
    // Nothing has been entered yet, so a failed load is not remembered and the next call tries the
    // file again.
    if (!image.initWithImageData(bytes.data(), bytes.size(), path))
        return nullptr;
    Texture2D* tex = makeTexture(image, path);
    if (!tex)
        return nullptr;
    m_textures[path] = tex;  // the cache keeps the creation reference
    tex->retain();           // and hands the caller one
    return tex;
}

void TextureCache::addTexture(Texture2D* texture, const std::string& key)
{
    if (!texture || key.empty())
        return;
    // Retained before the old entry is released: if the same texture is already under this key and
    // the cache holds its last reference, releasing first would destroy it.
    texture->retain();
    auto it = m_textures.find(key);
    if (it != m_textures.end()) {
        it->second->release();
        it->second = texture;
    } else {
        m_textures[key] = texture;
    }
}

Texture2D* TextureCache::textureForKey(const std::string& key) const
{
    auto it = m_textures.find(key);
    return it == m_textures.end() ? nullptr : it->second;
}

bool TextureCache::removeTextureForKey(const std::string& key)
{
    auto it = m_textures.find(key);
    if (it == m_textures.end())
        return false;
    Texture2D* t = it->second;
    // The entry goes before the release, which may destroy the texture and run its release
    // callback; the map then no longer holds the pointer.
    m_textures.erase(it);
    t->release();
    return true;
}

void TextureCache::removeTexture(Texture2D* texture)
{
    if (!texture)
        return;
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second == texture) {
            Texture2D* t = it->second;
            it = m_textures.erase(it);
            t->release();
        } else {
            ++it;
        }
    }
}

void TextureCache::removeUnusedTextures()
{
    // A texture kept under several keys is unused when only those keys hold it.
    std::map<Texture2D*, unsigned> keys;
    // Counts the cache's own references for each texture, one per key.
    for (const auto& [k, t] : m_textures)
        ++keys[t];
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        Texture2D* t = it->second;
        // A texture under two keys with a count of 2 passes as 2 <= 2, then as 1 <= 1 once both
        // numbers have dropped by one. With one outside holder the count is 3, and both entries
        // stay.
        if (t->getReferenceCount() <= keys[t]) {
            --keys[t];
            it = m_textures.erase(it);
            t->release();
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures()
{
    // The entries are moved out first, so that a release callback run by the loop finds the cache
    // already empty.
    auto textures = std::move(m_textures);
    m_textures.clear();
    for (auto& [k, t] : textures)
        t->release();
}

void TextureCache::forgetAllGLNames()
{
    for (auto& [k, t] : m_textures)
        t->forgetGLName();
}

bool TextureCache::reloadTexture(Texture2D* tex)
{
    if (!tex)
        return false;
    // With no name, upload neither deletes a GL texture nor takes this one off its atlas page.
    tex->forgetGLName();
    if (!tex->getFilePath().empty()) {
        std::vector<uint8_t> bytes;
        Image image;
        if (readFile(tex->getFilePath(), bytes) &&
            image.initWithImageData(bytes.data(), bytes.size(), tex->getFilePath()) && tex->reloadFromImage(image))
            return true;
        renderLog("texture cache: cannot reload %s", tex->getFilePath().c_str());
        // Keep a texture of the right size so drawing stays valid.
        tex->reloadFromKeptData();
        return false;
    }
    if (!tex->reloadFromKeptData()) {
        renderLog("texture cache: cannot re-make a texture of %ux%u", tex->getPixelsWide(), tex->getPixelsHigh());
        return false;
    }
    return true;
}

bool TextureCache::reloadAllTextures()
{
    // Every live texture, cached or not; those re-made already in this context are kept.
    bool ok = true;
    for (Texture2D* tex : Texture2D::liveTextures()) {
        // Skips textures that never had an upload, and those whose name already belongs to this
        // context.
        if (tex->getPixelsWide() == 0 || (tex->getName() && tex->isCurrentGeneration()))
            continue;
        // The reload stands left of && so that it still runs for the remaining textures after one
        // has failed.
        ok = reloadTexture(tex) && ok;
    }
    return ok;
}

void TextureCache::addImageAsync(const std::string& path, AsyncCallback done)
{
    ResourceLoader* loader = ResourceLoader::getInstance();
    // An entry found here is not retained while the completion waits. It is looked up again by key
    // then, and gives null if it was removed in between.
    if (m_textures.count(path)) {
        // Already loaded: the completion still comes on the main thread, never inline.
        loader->post(
            nullptr, [] {},
            [path, done] {
                Texture2D* tex = TextureCache::getInstance()->textureForKey(path);
                if (tex)
                    tex->retain();
                // The reference taken above goes to the callback; without one it is given back
                // here.
                if (done)
                    done(tex);
                else if (tex)
                    tex->release();
            });
        return;
    }
    // Shared by the worker step and the completion, which outlive this call. The flag stays false
    // unless decoding succeeds.
    auto image = std::make_shared<Image>();
    auto decoded = std::make_shared<bool>(false);
    // Two requests for one path before either has finished both read and decode the file; the
    // later completion finds the first one's texture and drops its own picture.
    loader->post(
        path, nullptr,
        [image, decoded, path](std::vector<char>& bytes) {
            *decoded = image->initWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), path);
        },
        [image, decoded, path, done](bool loaded) {
            if (!loaded)
                renderLog("texture cache: file not found: %s", path.c_str());
            TextureCache* cache = TextureCache::getInstance();
            Texture2D* tex = cache->textureForKey(path);  // loaded meanwhile: reuse it
            if (tex) {
                tex->retain();
            } else if (loaded && *decoded) {
                tex = cache->makeTexture(*image, path);
                if (tex) {
                    // The map takes the creation reference, and the retain below adds the one
                    // handed to the callback.
                    cache->m_textures[path] = tex;
                    tex->retain();
                }
            }
            if (done)
                done(tex);  // the caller owns the handed reference
            else if (tex)
                tex->release();
        });
}

}  // namespace eng
