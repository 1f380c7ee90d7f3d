#include "gameui/playerinfo/HeadPicture.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <fstream>
#include <optional>
#include <utility>
#include <vector>

#include "PelmoFriend/AvatarImage.h"
#include "UI/UI.h"
#include "UI/UIHandle.h"
#include "common/util/CappedFolder.h"
#include "common/util/Log.h"
#include "common/util/MD5_2.h"
#include "common/util/Misc.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/LazyInstance.h"
#include "engine/RegularFile.h"
#include "engine/Scheduler.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "gameui/playerinfo/PlayerInfoRules.h"
#include "protocol/pk_player_playerinfo.h"
#include "update/updateGlobal.h"

void genPath(const std::string& path)
{
    size_t slash = path.find('/');
    if (slash == std::string::npos)
        return;
    while ((slash = path.find('/', slash + 2 > path.size() ? path.size() : slash + 2)) != std::string::npos) {
        if (Misc::isDirectory(path.c_str()))
            return;
        const std::string dir = path.substr(0, slash);
        if (!dir.empty() && !Misc::isDirectory(dir.c_str()))
            eng::FileUtils::getInstance()->createDirectory(dir, 0770);
    }
}

std::string FileToMD5(const std::string& path)
{
    if (path.empty() || Misc::isDirectory(path.c_str()))
        return std::string();
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::string();
    MD5_2 md5;
    char block[1024];
    while (in.read(block, sizeof block) || in.gcount() > 0)
        md5.update(block, static_cast<unsigned>(in.gcount()));
    return md5.toString();
}

namespace headpic {

namespace {

// The cache keys of the pictures loaded here, the latest last.
std::vector<std::string>& loadedKeys()
{
    static std::vector<std::string> keys;
    return keys;
}

// Lets go the pictures no element shows, but for the kKeptUnshown loaded last. A texture
// someone besides the cache holds (an element, a caller) is shown.
void letUnshownGo()
{
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    std::vector<std::string>& keys = loadedKeys();
    size_t unshown = 0;
    for (size_t i = keys.size(); i-- > 0;) {
        const eng::Texture2D* texture = cache->textureForKey(keys[i]);
        if (texture && texture->getReferenceCount() > 1)
            continue;
        if (texture && ++unshown <= kKeptUnshown)
            continue;
        if (texture)
            cache->removeTextureForKey(keys[i]);
        keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void noteLoaded(const std::string& key)
{
    std::vector<std::string>& keys = loadedKeys();
    keys.erase(std::remove(keys.begin(), keys.end(), key), keys.end());
    keys.push_back(key);
    letUnshownGo();
}

struct Asker {
    UIHandle element;  // null once the element is gone
    PictureShown shown;
};

// The picture decoded, or taken from the cache, and handed over to the elements that are
// still there; the ones it replaced on them may be shown no more.
void handOver(const std::string& path, const std::vector<Asker>& askers)
{
    eng::Texture2D* texture = loadTexture(path, false);
    for (const Asker& asker : askers)
        if (UI* element = asker.element.get(); element && asker.shown)
            asker.shown(element, texture);
    if (texture)
        texture->release();
    letUnshownGo();
}

struct Waiting {
    std::string path;
    std::vector<Asker> askers;
};

bool anyLeft(const std::vector<Asker>& askers)
{
    return std::any_of(askers.begin(), askers.end(), [](const Asker& a) { return a.element.get() != nullptr; });
}

// The pictures waiting for their frame, one entry a path; the director's scheduler ticks
// it every frame.
class PictureQueue final : public eng::Ref {
public:
    void add(UI* element, const std::string& path, PictureShown shown)
    {
        forget(element);
        Asker asker{element, std::move(shown)};
        auto same =
            std::find_if(m_waiting.begin(), m_waiting.end(), [&path](const Waiting& w) { return w.path == path; });
        if (same != m_waiting.end())
            same->askers.push_back(std::move(asker));
        else
            m_waiting.push_back({path, {std::move(asker)}});
        eng::Scheduler* scheduler = eng::Director::getInstance()->getScheduler();
        if (scheduler && !scheduler->isUpdateScheduled(this))
            scheduler->scheduleUpdateForTarget(this, 0, false);
    }
    void forget(const UI* element)
    {
        for (Waiting& w : m_waiting)
            std::erase_if(w.askers, [element](const Asker& a) { return a.element.get() == element; });
        std::erase_if(m_waiting, [](const Waiting& w) { return w.askers.empty(); });
    }
    void clear() { m_waiting.clear(); }
    size_t size() const { return m_waiting.size(); }

    // One picture decoded a frame; those the cache holds by their turn cost nothing and
    // go in the same frame, and those whose elements are all gone are not decoded.
    void update(float) override
    {
        eng::TextureCache* cache = eng::TextureCache::getInstance();
        bool decoded = false;
        while (!m_waiting.empty() && !decoded) {
            Waiting next = std::move(m_waiting.front());
            m_waiting.pop_front();
            if (!anyLeft(next.askers))
                continue;
            decoded = !cache->textureForKey(next.path);
            handOver(next.path, next.askers);
        }
    }

private:
    std::deque<Waiting> m_waiting;
};

// Never let go: the scheduler may hold it to the end of the process.
PictureQueue& pictureQueue() { return *eng::leakedInstance<PictureQueue>(); }

// The capped folder of the pictures, whose index of the files lasts while the folder is
// the same.
struct PictureFolder {
    std::optional<CappedFolder> capped;
};

CappedFolder& cappedFolder(const std::string& folder)
{
    std::optional<CappedFolder>& capped = eng::lazyInstance<PictureFolder>().capped;
    if (!capped || capped->folder() != folder)
        capped.emplace(folder, kMaxFolderFiles, kMaxFolderBytes, std::vector<std::string>{kClipFile});
    return *capped;
}

}  // namespace

std::string customFolder()
{
    updateGlobal* global = updateGlobal::getInstance();
    return global->get_sdCardPath_android() + "/quorvel" + global->m_channelSuffix + "/Release_Res/Customize/";
}

bool storePicture(const std::string& folder, const std::string& name, const char* data, std::size_t size)
{
    if (!playerinfo::isDigestPicName(name)) {
        if (!name.empty() && !playerinfo::isStockPicName(name))
            Log::GetInstance()->error_out("head picture: the name of %zu bytes is not a picture name, not written",
                                          name.size());
        return false;
    }
    if (!data || size == 0)
        return false;
    // The name says which bytes it stands for: other bytes under it would replace the
    // picture of whoever has that digest.
    if (MD5_2(data, static_cast<unsigned>(size)).toString() != name || size > kMaxFolderBytes) {
        Log::GetInstance()->error_out("head picture: %zu bytes are not the picture %s, not written", size,
                                      name.c_str());
        return false;
    }
    genPath(folder);
    const std::string path = folder + name;
    std::vector<std::string> removed;
    const bool written = cappedFolder(folder).store(name, data, size, &removed);
    // The pictures the cap removed go from the texture cache with their files (an
    // element showing one keeps it until it shows another).
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    for (const std::string& gone : removed)
        cache->removeTextureForKey(folder + gone);
    if (!written) {
        Log::GetInstance()->error_out("head picture: cannot write %s", path.c_str());
        return false;
    }
    // A picture written anew replaces what the texture cache kept of the old bytes.
    cache->removeTextureForKey(path);
    return true;
}

eng::Texture2D* loadTexture(const std::string& path, bool dropCached)
{
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    if (dropCached)
        cache->removeTextureForKey(path);
    if (!Misc::isFile(path.c_str()))
        return nullptr;
    if (eng::Texture2D* cached = cache->textureForKey(path)) {
        cached->retain();
        return cached;
    }
    // The picture came from a peer: its bytes, sides and work are bounded by the
    // decoder before a pixel is made.
    std::string bytes;
    const std::string why = eng::readRegularFile(path, pelmo::kMaxAvatarBytes, bytes);
    pelmo::AvatarPixels pixels;
    pelmo::AvatarDecodeReport report;
    if (!why.empty() ||
        !pelmo::decodeAvatar(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), pixels, &report)) {
        Log::GetInstance()->error_out("head picture %s refused: %s", path.c_str(),
                                      why.empty() ? pelmo::refusalText(report.refusal) : why.c_str());
        return nullptr;
    }
    eng::Texture2D* texture = pelmo::avatarTexture(std::move(pixels));
    if (texture) {
        cache->addTexture(texture, path);
        noteLoaded(path);
    }
    return texture;
}

void whenDecoded(UI* element, const std::string& path, bool dropCached, PictureShown shown)
{
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    if (dropCached)
        cache->removeTextureForKey(path);
    // Nothing shows it: it is decoded once an element asks for it.
    if (!element)
        return;
    PictureQueue& queue = pictureQueue();
    if (!Misc::isFile(path.c_str()) || cache->textureForKey(path)) {
        queue.forget(element);
        handOver(path, {{element, std::move(shown)}});
        return;
    }
    queue.add(element, path, std::move(shown));
}

std::size_t waitingPictures() { return pictureQueue().size(); }

void dropWaitingPictures() { pictureQueue().clear(); }

void showFile(UI* element, const std::string& path, bool dropCached)
{
    if (!element)
        return;
    whenDecoded(element, path, dropCached, [path](UI* shownOn, eng::Texture2D* texture) {
        if (!shownOn)
            return;
        if (texture)
            shownOn->setIconTex(texture, false);
        else
            shownOn->setImageByFullPath(path, false);
    });
}

void showPath(UI* element, const std::string& path, bool resize)
{
    if (!element)
        return;
    pictureQueue().forget(element);
    element->setImageByFullPath(path, resize);
}

void showStock(UI* element, int number, bool resize)
{
    char path[64];
    std::snprintf(path, sizeof path, "%sp%d.png", kStockFolder, number);
    showPath(element, path, resize);
}

Shown showByName(UI* element, const std::string& name, int defaultNumber, long long askId)
{
    if (playerinfo::isStockPicName(name)) {
        showPath(element, kStockFolder + name, false);
        return Shown::Stock;
    }
    if (!playerinfo::isDigestPicName(name)) {
        if (!name.empty())
            Log::GetInstance()->error_out("head picture: a name of %zu bytes is no picture name", name.size());
        showStock(element, defaultNumber, false);
        return Shown::Default;
    }
    const std::string path = customFolder() + name;
    if (FileToMD5(path) != name) {
        pk::U2GS_lookSpecialData ask{};
        ask.playerId = askId;
        ask.what = 2;
        ask.Send();
        return Shown::Asked;
    }
    showFile(element, path);
    return Shown::Custom;
}

bool uploadable(const std::string& folder, const std::string& path)
{
    if (path.size() <= folder.size() || path.compare(0, folder.size(), folder) != 0)
        return false;
    const std::string name = path.substr(folder.size());
    return name == kClipFile || playerinfo::isDigestPicName(name);
}

}  // namespace headpic
