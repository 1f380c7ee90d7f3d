#include "engine/TextureCache.h"

#include "engine/RenderLog.h"

#include <fstream>
#include <iterator>

namespace eng {

namespace {

TextureCache* g_cache = nullptr;
std::mutex g_readerMutex;
TextureCache::FileReader g_reader;

bool defaultReader(const std::string& path, std::vector<uint8_t>& out) {
    // TODO: the engine's file access (search paths, package entries) reads here.
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return true;
}

} // namespace

TextureCache* TextureCache::getInstance() {
    if (!g_cache) g_cache = new TextureCache();
    return g_cache;
}

void TextureCache::destroyInstance() {
    delete g_cache;
    g_cache = nullptr;
}

TextureCache::~TextureCache() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable()) m_worker.join();
    m_queue.clear();
    m_done.clear();
    removeAllTextures();
}

void TextureCache::setFileReader(FileReader reader) {
    std::lock_guard<std::mutex> lock(g_readerMutex);
    g_reader = std::move(reader);
}

bool TextureCache::readFile(const std::string& path, std::vector<uint8_t>& out) {
    FileReader reader;
    {
        std::lock_guard<std::mutex> lock(g_readerMutex);
        reader = g_reader;
    }
    return reader ? reader(path, out) : defaultReader(path, out);
}

Texture2D* TextureCache::makeTexture(const Image& image, const std::string& path) {
    auto* tex = new Texture2D();
    tex->keepDataForReload(false);   // read again from the file after a context loss
    if (!tex->initWithImage(image)) {
        tex->release();
        return nullptr;
    }
    tex->setFilePath(path);
    return tex;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) return nullptr;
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
    if (!image.initWithImageData(bytes.data(), bytes.size(), path)) return nullptr;
    Texture2D* tex = makeTexture(image, path);
    if (!tex) return nullptr;
    m_textures[path] = tex;   // the cache keeps the creation reference
    tex->retain();            // and hands the caller one
    return tex;
}

void TextureCache::addTexture(Texture2D* texture, const std::string& key) {
    if (!texture || key.empty()) return;
    texture->retain();
    auto it = m_textures.find(key);
    if (it != m_textures.end()) {
        it->second->release();
        it->second = texture;
    } else {
        m_textures[key] = texture;
    }
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
    auto it = m_textures.find(key);
    return it == m_textures.end() ? nullptr : it->second;
}

bool TextureCache::removeTextureForKey(const std::string& key) {
    auto it = m_textures.find(key);
    if (it == m_textures.end()) return false;
    Texture2D* t = it->second;
    m_textures.erase(it);
    t->release();
    return true;
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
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

void TextureCache::removeUnusedTextures() {
    // A texture kept under several keys is unused when only those keys hold it.
    std::map<Texture2D*, unsigned> keys;
    for (const auto& [k, t] : m_textures) ++keys[t];
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        Texture2D* t = it->second;
        if (t->getReferenceCount() <= keys[t]) {
            --keys[t];
            it = m_textures.erase(it);
            t->release();
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    auto textures = std::move(m_textures);
    m_textures.clear();
    for (auto& [k, t] : textures) t->release();
}

void TextureCache::forgetAllGLNames() {
    for (auto& [k, t] : m_textures) t->forgetGLName();
}

bool TextureCache::reloadTexture(Texture2D* tex) {
    if (!tex) return false;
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

bool TextureCache::reloadAllTextures() {
    // Every live texture, cached or not; those re-made already in this context are kept.
    bool ok = true;
    for (Texture2D* tex : Texture2D::liveTextures()) {
        if (tex->getPixelsWide() == 0 || (tex->getName() && tex->isCurrentGeneration())) continue;
        ok = reloadTexture(tex) && ok;
    }
    return ok;
}

void TextureCache::addImageAsync(const std::string& path, AsyncCallback done) {
    auto job = std::make_unique<AsyncJob>();
    job->path = path;
    job->done = std::move(done);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_textures.count(path)) {
        // Already loaded: the completion still comes from the pump, never inline.
        m_done.push_back(std::move(job));
        return;
    }
    m_queue.push_back(std::move(job));
    if (!m_worker.joinable()) m_worker = std::thread([this] { workerLoop(); });
    m_wake.notify_one();
}

void TextureCache::workerLoop() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        if (m_stop) return;
        std::unique_ptr<AsyncJob> job = std::move(m_queue.front());
        m_queue.pop_front();
        m_busy = true;
        lock.unlock();
        std::vector<uint8_t> bytes;
        if (readFile(job->path, bytes)) {
            auto image = std::make_unique<Image>();
            if (image->initWithImageData(bytes.data(), bytes.size(), job->path)) job->image = std::move(image);
        } else {
            renderLog("texture cache: file not found: %s", job->path.c_str());
        }
        lock.lock();
        m_busy = false;
        m_done.push_back(std::move(job));
        if (m_queue.empty()) m_idle.notify_all();
    }
}

void TextureCache::waitForAsyncIdle() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return m_queue.empty() && !m_busy; });
}

size_t TextureCache::pendingAsync() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_queue.size() + m_done.size() + (m_busy ? 1 : 0);
}

unsigned TextureCache::pumpAsyncCompletions() {
    std::deque<std::unique_ptr<AsyncJob>> done;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        done.swap(m_done);
    }
    unsigned ran = 0;
    for (auto& job : done) {
        Texture2D* tex = nullptr;
        auto it = m_textures.find(job->path);
        if (it != m_textures.end()) {
            tex = it->second;   // loaded meanwhile (or before): reuse it
            tex->retain();
        } else if (job->image) {
            tex = makeTexture(*job->image, job->path);
            if (tex) {
                m_textures[job->path] = tex;
                tex->retain();
            }
        }
        if (job->done) job->done(tex);   // the caller owns the handed reference
        else if (tex) tex->release();
        ++ran;
    }
    return ran;
}

} // namespace eng
