/*
 * Turns sprite descriptions into shared sprites, cached by a name built from kind, id, variant and
 * sex. LoadSprite answers from the cache, then from disk, then with a replacement, and gives its
 * caller one reference; the cache itself holds none. A second part queues animations whose real
 * sprite still waits for its textures and hands it over when AnimationDelayLoadCall runs.
 * DelayASpriteLoadManager does the like for sprite data, but remembers actors by id and tells them
 * once.
 */
#include "game/sprite/AspriteManager.h"

#include <algorithm>
#include <cstdio>

#include "app/RootScene.h"
#include "common/tables/base.h"
#include "engine/FileUtils.h"
#include "game/HeroAndTips.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CPlayer.h"
#include "game/item/CPlayerEquipment.h"
#include "game/sprite/Animation.h"
#include "gameui/equip/CEquipmentCfg.h"
#include "gameui/mount/CHeroMount.h"
#include "gameui/mount/MountCfg.h"

// The position is the id of a kind 0 sprite, so reordering the names changes what an id loads. The
// shared slots below rely on ids 8, 6 and 2.
const char* const OtherResName[AspriteManager::kOtherResNames] = {
    "NPCmission", "MiniMap",   "click",      "Pick",    "Aoe",   "PlayerShadow1",
    "PlayerHP",   "transport", "expression", "LogoSFX", "phiz1",
};

namespace {

struct KindRow {
    const char* folder;  // null: the other-effects folder of the language
    const char* prefix;
};

// The row number is the sprite's type, which the switches in this code and in Animation use as
// plain numbers. New kinds belong at the end.
const KindRow kKinds[AspriteManager::kSpriteKinds] = {
    {"Sprite/object/", ""},             // 0 common resource by index
    {"Sprite/player/", "p"},            // 1 other player's body
    {"Sprite/npc/", "n"},               // 2 NPC
    {"Sprite/monster/", "m"},           // 3 monster
    {"Sprite/player/", "p"},            // 4 hero's body
    {"", "e"},                          // 5 skill effect (the name holds its folder)
    {nullptr, "otherSFX"},              // 6 other effects, set 1
    {"Sprite/weaponSFX/", "d"},         // 7 weapon effect
    {"Sprite/object/", "transport"},    // 8 transport
    {"Sprite/Collection/", "c"},        // 9 collectable object
    {"Sprite/object/", ""},             // 10 object by number
    {"Sprite/monster/", "m"},           // 11 pet
    {"Sprite/weapon/", "w"},            // 12 weapon
    {"Sprite/mount/", "mot"},           // 13 mount
    {"Sprite/wing/", "wing"},           // 14 wing
    {"Sprite/object/", "tongyong"},     // 15 common sprite
    {"Sprite/SFXObject/", "SFXObj"},    // 16 effect object
    {"Sprite/monster/", "m"},           // 17 escort carriage
    {"Sprite/MagicWeaponSFX/", "fb_"},  // 18 magic-weapon effect
    {nullptr, "otherSFX2"},             // 19 other effects, set 2
    {nullptr, "otherSFX3"},             // 20 other effects, set 3
    {nullptr, "otherSFX4"},             // 21 other effects, set 4
};

// The descriptions of the seven shared sprites, in slot order.
const SpriteInfo kShared[AspriteManager::kSharedSprites] = {
    {0, 8, 0, 1}, {0, 6, 0, 1}, {0, 2, 0, 1}, {6, 0, 0, 1}, {19, 0, 0, 1}, {20, 0, 0, 1}, {21, 0, 0, 1},
};

bool validKind(int type) { return type >= 0 && type < AspriteManager::kSpriteKinds; }

std::string otherEffectsFolder()
{
    const char* tag = GetCurrentLanguageTag();
    std::string folder = "Sprite/otherSFX/";
    if (tag && *tag)
        folder += std::string(tag) + "/";
    return folder;
}

}  // namespace

AspriteManager::AspriteManager()
{
    ASprite::addListener(this);
    for (int i = 0; i < kSpriteKinds; ++i) {
        // Rows without a folder are stored empty; GetSpritePath builds theirs anew on each call.
        m_paths[i] = kKinds[i].folder ? kKinds[i].folder : "";
        m_prefixes[i] = kKinds[i].prefix;
    }
}

AspriteManager::~AspriteManager() { ASprite::removeListener(this); }

std::string AspriteManager::GetSpritePath(int type) const
{
    if (!validKind(type))
        return "";
    if (!kKinds[type].folder)
        return otherEffectsFolder();  // follows the current language
    return m_paths[type];
}

// The result is both the cache key and the file name, and an empty one means there is no such
// sprite. Kinds that build the same name share one cached sprite, such as the hero's body and
// other players' bodies, or monsters and pets with the same id.
std::string AspriteManager::GetSpriteName(const SpriteInfo& info) const
{
    if (!validKind(info.type))
        return "";
    const std::string& prefix = m_prefixes[info.type];
    char name[256];
    switch (info.type) {
    case 0:
        if (info.id < 0 || info.id >= kOtherResNames)
            return "";
        return OtherResName[info.id];
    case 1:
    case 4:
    case 7:
    case 12:
        // File numbers start at 1 while ids start at 0: a weapon with id 0, variant 3 and sex 0 is
        // "w1_3_m", and a body with id 2, variant 1 and sex 1 is "p3_1_f".
        std::snprintf(name, sizeof name, "%s%d_%d_%c", prefix.c_str(), info.id + 1, info.variant, info.sex ? 'f' : 'm');
        return name;
    case 5:
        // The folder is part of the name here because it depends on the id: 6 gives
        // "Sprite/playerSFX/e6" and 5 gives "Sprite/monsterSFX/e5".
        std::snprintf(name, sizeof name, "%s%s%d",
                      (info.id <= 4 || info.id == 6) ? "Sprite/playerSFX/" : "Sprite/monsterSFX/", prefix.c_str(),
                      info.id);
        return name;
    case 6:
    case 8:
    case 15:
    case 19:
    case 20:
    // These kinds have a single sprite each, so the id is ignored.
    case 21: return prefix;
    default: std::snprintf(name, sizeof name, "%s%d", prefix.c_str(), info.id); return name;
    }
}

// These kinds are loaded as if forced, whatever the caller asked for. This counts for the first
// load only, as a cache hit looks at the force flag alone.
bool AspriteManager::isMustLoad(int type) { return type == 2 || type == 6 || type == 8 || type == 9 || type == 19; }

bool AspriteManager::IsSpriteLoaded(const SpriteInfo& info) const
{
    const std::string name = GetSpriteName(info);
    return !name.empty() && m_cache.count(name) != 0;
}

// The sprite is lent without a reference; a caller that keeps it must retain it.
ASprite* AspriteManager::GetSprite(const std::string& name) const
{
    auto it = m_cache.find(name);
    return it == m_cache.end() ? nullptr : it->second;
}

// Only forgets the sprite and releases nothing. Since the cache holds no reference, an entry must
// be removed by the time its sprite ends, or GetSprite would return a dead pointer.
void AspriteManager::RemoveSprite(ASprite* sprite)
{
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it) {
        if (it->second == sprite) {
            m_cache.erase(it);
            return;
        }
    }
}

ASprite* AspriteManager::LoadSprite(const SpriteInfo& info, bool force, bool noReplace)
{
    const std::string name = GetSpriteName(info);
    if (name.empty())
        return nullptr;
    if (ASprite* cached = GetSprite(name)) {
        if (force)
            cached->ForceLoadTexture();
        cached->retain();
        return cached;
    }
    // A name that already failed skips the disk and goes straight to the replacement, which spares
    // a failed file search for each figure that wants it.
    if (!knownMissing(name)) {
        const std::string file = GetSpritePath(info.type) + name;
        ASprite* sprite = new ASprite();
        if (sprite->Load(file, info.type, force || isMustLoad(info.type), info)) {
            sprite->setSpriteName(name);
            m_cache[name] = sprite;
            // The reference from creation goes to the caller, matching the retain on a cache hit,
            // so both ways cost the caller exactly one release.
            return sprite;
        }
        sprite->release();
        noteMissing(info.type, name);
    }
    return noReplace ? nullptr : FindReplaceSpriteWhenResourceMiss(info);
}

// Misses are remembered only for one state of the file system. When its version changes, the list
// is emptied and each name gets a new try. Checking before noting also ties a new entry to the
// current version.
bool AspriteManager::knownMissing(std::string_view name)
{
    const unsigned long long version = eng::FileUtils::getInstance()->filesVersion();
    if (version != m_missingVersion) {
        m_missing.clear();
        m_missingVersion = version;
    }
    return m_missing.find(name) != m_missing.end();
}

void AspriteManager::noteMissing(int type, std::string_view name)
{
    // Kinds in the language folder are not noted: their name is the same in all languages, so a
    // miss in one would block the file of another.
    if (kKinds[type].folder)
        m_missing.emplace(name);
}

// All missing monsters and pets share one sprite under this fixed name, and missing NPCs another.
// It skips GetSpriteName, since the name does not depend on the id. The caller gets a reference,
// as from LoadSprite.
ASprite* AspriteManager::loadNullSprite(const SpriteInfo& info, const char* name, const char* file)
{
    if (ASprite* cached = GetSprite(name)) {
        cached->retain();
        return cached;
    }
    if (knownMissing(name))
        return nullptr;
    ASprite* sprite = new ASprite();
    if (!sprite->Load(file, info.type, isMustLoad(info.type), info)) {
        sprite->release();
        noteMissing(info.type, name);
        return nullptr;
    }
    sprite->setSpriteName(name);
    m_cache[name] = sprite;
    return sprite;
}

ASprite* AspriteManager::FindReplaceSpriteWhenResourceMiss(const SpriteInfo& info)
{
    switch (info.type) {
    case 1:
    case 4:
    case 12: {
        if (!game::hero())
            return nullptr;
        SpriteInfo second = info;
        // Tries the same figure in variant 2. Passing noReplace ends the search there: if variant
        // 2 is missing too the result is null, where a further replacement would ask for variant 2
        // again without end.
        second.variant = 2;
        return LoadSprite(second, false, true);
    }
    case 3:
    case 11: return loadNullSprite(info, "monster_null", "Sprite/monster/monster_null");
    case 2: return loadNullSprite(info, "npc_null", "Sprite/npc/npc_null");
    default: return nullptr;
    }
}

// Looks for something that costs little or no new memory. For players, weapons and mounts it lends
// what the hero wears, and only if that is already cached; the pet is loaded and comes with a
// reference, so callers must treat type 11 differently.
ASprite* AspriteManager::FindReplaceSpriteWhenMemoryLack(const SpriteInfo& info)
{
    switch (info.type) {
    case 1:
    case 4:
    case 12:
    case 13: {
        CPlayer* hero = game::heroPlayer();
        if (!hero)
            return nullptr;
        SpriteInfo mine = info;
        // The hero's camp serves as the sprite id. With camp 1, sex 0 and a weapon whose
        // UseSpriteID is 4, the name looked up is "w2_4_m".
        mine.id = hero->getCamp();
        mine.sex = hero->getSex();
        if (info.type == 13) {
            const PlayerMountData* mount = CHeroMount::instance()->getEquipMountData();
            const MountData* row = mount ? MountCfg::instance()->getMountCfgData(mount->mountId) : nullptr;
            mine.id = row ? row->MountModelID : 1;
        } else {
            const int slot = info.type == 12 ? 1 : 6;
            const int item = CPlayerEquipment::instance()->getEquipedDataID(slot);
            const SEquipmentItem* equip = item ? CEquipmentCfg::GetInstance()->GetById(item) : nullptr;
            // With nothing equipped, or an item without a table row, variant 1 is used.
            mine.variant = equip ? equip->UseSpriteID : 1;
        }
        return GetSprite(GetSpriteName(mine));
    }
    case 11: return LoadSprite(SpriteInfo{11, 68, 0, 1}, true, false);
    default: return nullptr;
    }
}

void AspriteManager::initilize()
{
    // Only empty slots are filled, so a second call adds no references and tries the failed ones
    // again.
    for (int i = 0; i < kSharedSprites; ++i)
        if (!m_shared[i])
            m_shared[i] = LoadSprite(kShared[i], false, false);
}

void AspriteManager::uninitilize()
{
    for (ASprite*& sprite : m_shared) {
        if (sprite) {
            // The slot is cleared before the release, so code reached from the sprite's end cannot
            // get the old pointer from getSharedSprite.
            ASprite* s = sprite;
            sprite = nullptr;
            s->release();
        }
    }
    // The queue is swapped out first because a release may end a sprite and lead back into the
    // removal methods, which would then change the map under the walk.
    std::multimap<ASprite*, DelayAnimInfo> pending;
    pending.swap(m_delayAnims);
    for (auto& entry : pending)
        entry.first->release();
}

ASprite* AspriteManager::getSharedSprite(int slot) const
{
    return slot >= 0 && slot < kSharedSprites ? m_shared[slot] : nullptr;
}

void AspriteManager::tick(float dt)
{
    // A retry only posts requests; the cache does not change under the walk.
    for (auto& entry : m_cache)
        if (!entry.second->IsTextureLoaded())
            entry.second->tick(dt);
}

// ---- hand-overs of sprites whose textures come later -----------------------------------

int AspriteManager::layerOfType(int type)
{
    // Has to group the kinds as Animation::layerOf does, since hand-overs are matched by the layer
    // they will fill.
    switch (type) {
    case 12: return 1;
    case 7: return 2;
    case 13: return 3;
    case 14: return 4;
    default: return 0;
    }
}

// Takes over the caller's reference to the sprite. An animation has at most one hand-over for each
// layer, so a later request replaces the earlier one and an outdated sprite cannot arrive
// afterwards. Several animations may wait for the same sprite, each with its own entry and
// reference.
void AspriteManager::AddAnimationDelayLoad(Animation* animation, ASprite* sprite, int type, int grayPart)
{
    if (!animation || !sprite)
        return;
    RemoveAnimationDelayLoad(animation, type);
    m_delayAnims.emplace(sprite, DelayAnimInfo{animation, type, grayPart});
}

template <class Match>
void AspriteManager::dropHandOvers(Match match)
{
    // Each erased entry held one reference, so a sprite several entries waited for is listed, and
    // released, once for each.
    std::vector<ASprite*> released;
    for (auto it = m_delayAnims.begin(); it != m_delayAnims.end();) {
        if (match(it->first, it->second)) {
            released.push_back(it->first);
            it = m_delayAnims.erase(it);
        } else {
            ++it;
        }
    }
    for (ASprite* sprite : released)  // after the walk: a release may end a sprite
        sprite->release();
}

void AspriteManager::RemoveAnimationDelayLoad(Animation* animation)
{
    dropHandOvers([animation](ASprite*, const DelayAnimInfo& e) { return e.animation == animation; });
}

void AspriteManager::RemoveAnimationDelayLoad(Animation* animation, int type)
{
    // Compares layers instead of types: a pending body of type 1 is also dropped when a body of
    // type 4 is loaded.
    const int layer = layerOfType(type);
    dropHandOvers([animation, layer](ASprite*, const DelayAnimInfo& e) {
        return e.animation == animation && layerOfType(e.type) == layer;
    });
}

void AspriteManager::RemoveAnimationDelayLoad(ASprite* sprite)
{
    dropHandOvers([sprite](ASprite* waiting, const DelayAnimInfo&) { return waiting == sprite; });
}

void AspriteManager::AnimationDelayLoadCall(ASprite* sprite)
{
    auto range = m_delayAnims.equal_range(sprite);
    if (range.first == range.second)
        return;
    // The entries are copied and erased before any animation is called, because AddASprite
    // releases the replacement and that may lead back to this queue. Erasing without a release is
    // right here, as each entry's reference moves on to the layer.
    std::vector<DelayAnimInfo> due;
    for (auto it = range.first; it != range.second; ++it)
        due.push_back(it->second);
    m_delayAnims.erase(range.first, range.second);
    for (const DelayAnimInfo& entry : due) {
        entry.animation->AddASprite(sprite, entry.type);  // takes the entry's reference
        entry.animation->setHostGray(entry.grayPart, false);
    }
}

// ---- actors waiting for sprite data ---------------------------------------------------

void DelayASpriteLoadManager::AddDelayASpriteAndCallBack(ASprite* sprite, long long actorId)
{
    // A set, so an actor that registers on each animation change is still told only once. The
    // sprite is not retained; the pointer is just a key, which RemoveDelayASprite drops.
    if (sprite)
        m_waiting[sprite].insert(actorId);
}

void DelayASpriteLoadManager::RemoveDelayASprite(ASprite* sprite) { m_waiting.erase(sprite); }

size_t DelayASpriteLoadManager::waitingCount(ASprite* sprite) const
{
    auto it = m_waiting.find(sprite);
    return it == m_waiting.end() ? 0 : it->second.size();
}

void DelayASpriteLoadManager::DelayASpriteLoadedCallBack(ASprite* sprite)
{
    auto it = m_waiting.find(sprite);
    if (it == m_waiting.end())
        return;
    // The ids are moved out and the entry erased before the calls, so an actor that registers
    // again during its callback starts a new wait and does not disturb this walk.
    const std::set<long long> ids = std::move(it->second);
    m_waiting.erase(it);
    ActorManager* actors = RootScene::GetActorManager();
    if (!actors)
        return;
    // An actor that left in the meantime is not found and is skipped, which is why ids are kept
    // here and not pointers.
    for (long long id : ids)
        if (Actor* actor = actors->FindActor(id))
            actor->DelayASpriteLoadCallBack();
}
