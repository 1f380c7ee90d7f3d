// The sprite cache and the registry of actors waiting for sprite data.
//
// AspriteManager turns a sprite description into a folder and a file name,
// shares one loaded ASprite among every user of the same file (the cache
// holds no reference: a sprite leaves it when its last reference goes),
// remembers the files it found missing until files arrive or the folders
// change (eng::FileUtils::filesVersion), keeps
// seven always-needed sprites, picks replacements when a file is missing or
// memory is short, drives the texture retries and hands a sprite to each
// animation that waits for its textures (one hand-over per waiting animation
// layer, each owning one reference).
//
// DelayASpriteLoadManager remembers, by actor id, which actors wait for a
// sprite's data and calls them back when it has been parsed.
//
// Main thread only.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/sprite/ASprite.h"
#include "common/util/Singleton.h"

class Animation;

// A hand-over of a sprite whose textures are still loading.
struct DelayAnimInfo {
    Animation* animation = nullptr;
    int type = 0;      // sprite kind, which names the animation's layer
    int grayPart = 0;  // GrayPart cleared on the host actor at hand-over
};

// Both listen to every sprite (ASprite::addListener) from when they are made.
class AspriteManager : public Singleton<AspriteManager, Tag_Singleton_Auto>, private ASpriteListener {
public:
    static constexpr int kSpriteKinds = 22;
    static constexpr int kSharedSprites = 7;
    static constexpr int kOtherResNames = 11;

    AspriteManager();
    ~AspriteManager();

    // The shared sprite of the description with one new reference for the
    // caller; on a missing file the replacement of its kind (unless
    // noReplace), else null. A description outside the tables gives null.
    ASprite* LoadSprite(const SpriteInfo& info, bool force, bool noReplace);
    bool IsSpriteLoaded(const SpriteInfo& info) const;
    // Borrowed (no reference), or null.
    ASprite* GetSprite(const std::string& name) const;
    // The cache key and file name of a description; empty when its kind or
    // common-resource id lies outside the tables.
    std::string GetSpriteName(const SpriteInfo& info) const;
    // The folder of a sprite kind ("" outside 0-21).
    std::string GetSpritePath(int type) const;
    static bool isMustLoad(int type);
    void RemoveSprite(ASprite* sprite);

    void initilize();
    void uninitilize();
    void tick(float dt);

    // A stand-by sprite while memory is short: borrowed for players (the
    // hero's own body, weapon or mount when cached), a new reference for pets.
    ASprite* FindReplaceSpriteWhenMemoryLack(const SpriteInfo& info);
    // A stand-by sprite for a missing file, with one new reference.
    ASprite* FindReplaceSpriteWhenResourceMiss(const SpriteInfo& info);

    // Registers the hand-over of `sprite` to the animation's layer of `type`;
    // the registration takes over one reference of the caller. An earlier
    // hand-over to the same animation layer is dropped (and its reference
    // released), so a late sprite never covers a newer one.
    void AddAnimationDelayLoad(Animation* animation, ASprite* sprite, int type, int grayPart);
    // Drops every hand-over of the animation, releasing each entry's sprite.
    void RemoveAnimationDelayLoad(Animation* animation);
    // Drops the hand-overs of the animation's layer of `type`.
    void RemoveAnimationDelayLoad(Animation* animation, int type);
    // Drops every hand-over of the sprite, releasing each entry's reference.
    void RemoveAnimationDelayLoad(ASprite* sprite);
    // The sprite's textures have arrived: every animation waiting for it
    // gets it (with the entry's reference) and its host's grey part cleared.
    void AnimationDelayLoadCall(ASprite* sprite);

    // Inspection (tests).
    size_t cacheSize() const { return m_cache.size(); }
    size_t delayAnimCount() const { return m_delayAnims.size(); }
    ASprite* getSharedSprite(int slot) const;

private:
    void onSpriteDestroyed(ASprite* sprite) override { RemoveSprite(sprite); }
    void onSpriteDataLoaded(ASprite*, bool) override {}
    void onSpriteTexturesLoaded(ASprite* sprite) override { AnimationDelayLoadCall(sprite); }

    // The layer a sprite kind goes to in an animation.
    static int layerOfType(int type);
    ASprite* loadNullSprite(const SpriteInfo& info, const char* name, const char* file);
    // Whether the files of `name` were missing at the last look, while no file arrived since.
    bool knownMissing(std::string_view name);
    // A sprite of `type` found no files; kinds whose folder follows the language are not remembered.
    void noteMissing(int type, std::string_view name);
    // Drops the hand-overs the predicate picks, releasing each one's reference.
    template <class Match>
    void dropHandOvers(Match match);

    std::map<std::string, ASprite*> m_cache;
    std::string m_paths[kSpriteKinds];
    std::string m_prefixes[kSpriteKinds];
    ASprite* m_shared[kSharedSprites] = {};
    std::multimap<ASprite*, DelayAnimInfo> m_delayAnims;
    std::set<std::string, std::less<>> m_missing;
    unsigned long long m_missingVersion = 0;  // the files' version m_missing holds for
};

class DelayASpriteLoadManager : public Singleton<DelayASpriteLoadManager, Tag_Singleton_Auto>, private ASpriteListener {
public:
    DelayASpriteLoadManager() { ASprite::addListener(this); }
    virtual ~DelayASpriteLoadManager() { ASprite::removeListener(this); }

    void AddDelayASpriteAndCallBack(ASprite* sprite, long long actorId);
    void RemoveDelayASprite(ASprite* sprite);
    // Calls DelayASpriteLoadCallBack() on every waiting actor still
    // registered, in ascending id order, then forgets the sprite.
    void DelayASpriteLoadedCallBack(ASprite* sprite);

    size_t waitingCount(ASprite* sprite) const;

private:
    void onSpriteDestroyed(ASprite* sprite) override { RemoveDelayASprite(sprite); }
    void onSpriteDataLoaded(ASprite* sprite, bool loaded) override
    {
        if (loaded)
            DelayASpriteLoadedCallBack(sprite);
        else
            RemoveDelayASprite(sprite);
    }
    void onSpriteTexturesLoaded(ASprite*) override {}

    std::map<ASprite*, std::set<long long>> m_waiting;
};

// Names of the common resources of sprite kind 0, by id.
extern const char* const OtherResName[AspriteManager::kOtherResNames];
