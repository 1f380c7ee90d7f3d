// Textures by file name or key. The cache holds one reference on every
// texture it keeps.
//
//  - addImage(path): the texture of the file, loaded once; hands the caller
//    one counted reference (release it when done), null when the file is
//    missing or not a picture the decoders read.
//  - textureForKey(key): the kept texture, borrowed (no reference), or null.
//  - addImageAsync(path, done): reads and decodes on the engine's
//    resource-loading worker; `done` runs on the main thread (the director's
//    frame step delivers the loader's completions) with the texture, again
//    handing one reference, or with null.
// Files are read through the engine's file access (FileUtils).
#pragma once

#include "engine/LazyInstance.h"
#include "engine/Texture2D.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace eng {

class TextureCache {
public:
    static TextureCache* getInstance();
    // Drops every texture and stops the worker (end of process, tests).
    static void destroyInstance();

    Texture2D* addImage(const std::string& path);
    // Registers a texture under a key (e.g. a render target's picture); the
    // cache retains it, and a texture under the key before is released.
    void addTexture(Texture2D* texture, const std::string& key);
    Texture2D* textureForKey(const std::string& key) const;
    bool removeTextureForKey(const std::string& key);
    // Removes the texture under every key it is kept.
    void removeTexture(Texture2D* texture);
    // Textures nobody but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t count() const { return m_textures.size(); }
    // Logs (engine console) one line per kept texture: key, references, pixel
    // size and format, bytes; then a total line. Returns the total bytes.
    size_t dumpCachedTextureInfo() const;

    // After a context loss: every live texture (kept here or not) gets a new
    // GL texture with its pixels read again from its file or its kept data.
    // False when any fails.
    bool reloadAllTextures();
    // Forgets the GL names of every kept texture (they died with the context).
    void forgetAllGLNames();
    // Re-makes one texture from its file (or kept data) in the current context.
    static bool reloadTexture(Texture2D* texture);

    using AsyncCallback = std::function<void(Texture2D*)>;
    void addImageAsync(const std::string& path, AsyncCallback done);

    // Reads a whole file through the engine's file access; false when missing.
    static bool readFile(const std::string& path, std::vector<uint8_t>& out);

    ~TextureCache();

private:
    TextureCache() = default;
    friend class LazyInstance<TextureCache>;
    Texture2D* makeTexture(const Image& image, const std::string& path);

    std::map<std::string, Texture2D*> m_textures;
};

}  // namespace eng
