// Textures by file name or key. The cache holds one reference on every
// texture it keeps.
//
//  - addImage(path): the texture of the file, loaded once; hands the caller
//    one counted reference (release it when done), null when the file is
//    missing or not a picture the decoders read.
//  - textureForKey(key): the kept texture, borrowed (no reference), or null.
//  - addImageAsync(path, done): decodes on a worker thread; `done` runs on the
//    main thread (when the completions are pumped) with the texture, again
//    handing one reference, or with null.
#pragma once

#include "engine/Texture2D.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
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
    // Runs the completions of finished decodes (main thread). Returns how many ran.
    unsigned pumpAsyncCompletions();
    // Waits until no decode is queued or running (tests, shutdown).
    void waitForAsyncIdle();
    size_t pendingAsync() const;

    // Reads a whole file; false when missing.
    using FileReader = std::function<bool(const std::string& path, std::vector<uint8_t>& out)>;
    // Replaces how files are read (null restores the engine's file access).
    static void setFileReader(FileReader reader);
    static bool readFile(const std::string& path, std::vector<uint8_t>& out);

    ~TextureCache();

private:
    TextureCache() = default;
    struct AsyncJob {
        std::string path;
        AsyncCallback done;
        std::unique_ptr<Image> image;   // decoded, or null on failure
    };
    void workerLoop();
    Texture2D* makeTexture(const Image& image, const std::string& path);

    std::map<std::string, Texture2D*> m_textures;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::unique_ptr<AsyncJob>> m_queue;
    std::deque<std::unique_ptr<AsyncJob>> m_done;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_worker;
};

} // namespace eng
