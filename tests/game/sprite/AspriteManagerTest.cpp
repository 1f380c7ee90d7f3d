// The sprite cache: names and folders of the 22 sprite kinds, one shared
// sprite per file, replacements for missing files and short memory, and the
// hand-over of sprites whose textures come later.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/tables/base.h"
#include "common/util/CCMemoryMonitor.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/RenderTestSupport.h"
#include "engine/ResourceLoader.h"
#include "game/SpriteTestSupport.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CPlayer.h"
#include "game/sprite/Animation.h"
#include "game/sprite/AspriteManager.h"
#include "support/TestFiles.h"

namespace {

TEST(SpriteNames, EveryKindHasItsFolderAndNameRule)
{
    struct Case {
        // The first two values are the kind and the id; in the player and weapon names the third
        // chooses m (0) or f (1) and the fourth is the middle number.
        SpriteInfo info;
        const char* folder;
        const char* name;
    };
    // Kinds 1, 4, 7 and 12 count from one in their names: id 2 of kind 1 gives p3_1_m. Kind 5 has
    // no folder of its own because the folder depends on the id, which GetSpritePath does not get;
    // the name carries it instead. Kinds outside 0 to 21 give empty strings.
    const Case cases[] = {
        {{0, 8, 0, 1}, "Sprite/object/", "expression"},
        {{0, 10, 0, 1}, "Sprite/object/", "phiz1"},
        {{0, 11, 0, 1}, "Sprite/object/", ""},  // outside the common-resource table
        {{1, 2, 0, 1}, "Sprite/player/", "p3_1_m"},
        {{4, 0, 1, 2}, "Sprite/player/", "p1_2_f"},
        {{2, 5, 0, 1}, "Sprite/npc/", "n5"},
        {{3, 7, 0, 1}, "Sprite/monster/", "m7"},
        {{11, 7, 0, 1}, "Sprite/monster/", "m7"},
        {{17, 7, 0, 1}, "Sprite/monster/", "m7"},
        {{5, 4, 0, 1}, "", "Sprite/playerSFX/e4"},
        {{5, 5, 0, 1}, "", "Sprite/monsterSFX/e5"},
        {{5, 6, 0, 1}, "", "Sprite/playerSFX/e6"},
        {{6, 3, 0, 1}, "Sprite/otherSFX/", "otherSFX"},
        {{7, 1, 1, 3}, "Sprite/weaponSFX/", "d2_3_f"},
        {{8, 0, 0, 1}, "Sprite/object/", "transport"},
        {{9, 12, 0, 1}, "Sprite/Collection/", "c12"},
        {{10, 42, 0, 1}, "Sprite/object/", "42"},
        {{12, 0, 0, 1}, "Sprite/weapon/", "w1_1_m"},
        {{13, 3, 0, 1}, "Sprite/mount/", "mot3"},
        {{14, 2, 0, 1}, "Sprite/wing/", "wing2"},
        {{15, 0, 0, 1}, "Sprite/object/", "tongyong"},
        {{16, 4, 0, 1}, "Sprite/SFXObject/", "SFXObj4"},
        {{18, 2, 0, 1}, "Sprite/MagicWeaponSFX/", "fb_2"},
        {{19, 0, 0, 1}, "Sprite/otherSFX/", "otherSFX2"},
        {{20, 0, 0, 1}, "Sprite/otherSFX/", "otherSFX3"},
        {{21, 0, 0, 1}, "Sprite/otherSFX/", "otherSFX4"},
        {{22, 0, 0, 1}, "", ""},
        {{-1, 0, 0, 1}, "", ""},
    };
    // The folder of kind 19 depends on the current language, so it is fixed before the table is
    // checked.
    _SetCurrentLanguage(LT_CHS);
    AspriteManager& cache = AspriteManager::instance();
    for (const Case& c : cases) {
        EXPECT_EQ(c.folder, cache.GetSpritePath(c.info.type)) << c.name;
        EXPECT_EQ(c.name, cache.GetSpriteName(c.info)) << "kind " << c.info.type << " id " << c.info.id;
    }
    _SetCurrentLanguage(LT_CHT);
    EXPECT_EQ("Sprite/otherSFX/cht/", cache.GetSpritePath(19)) << "other effects follow the language";
    EXPECT_EQ("Sprite/monster/", cache.GetSpritePath(3));
    // The language is global and is put back for the tests that follow.
    _SetCurrentLanguage(LT_CHS);
    // Walks all 22 kinds, so a kind wrongly added to the must-load set fails as surely as one left
    // out.
    for (int kind = 0; kind < 22; ++kind)
        EXPECT_EQ(kind == 2 || kind == 6 || kind == 8 || kind == 9 || kind == 19, AspriteManager::isMustLoad(kind));
}

// An actor that counts the delayed-data callbacks it gets.
class CountingActor : public Actor {
public:
    int callbacks = 0;
    void DelayASpriteLoadCallBack() override { ++callbacks; }
};

// Gives each test an empty cache over the sample resources with plenty of memory reported; tests
// about waiting textures lower that figure themselves.
class SpriteCache : public rendertest::SceneRenderTest {
protected:
    void SetUp() override
    {
        SceneRenderTest::SetUp();
        eng::FileUtils::getInstance()->setSearchPaths({std::string(QV_RUN_RESOURCES) + "/"});
        CCMemoryMonitor::sharedMemoryMonitor()->setAvailableMemory(100);
        _SetCurrentLanguage(LT_CHS);
    }
    void TearDown() override
    {
        // Loads still running are finished before the cache is emptied, and whatever the emptying
        // leaves behind is finished after it.
        settle();
        AspriteManager::instance().uninitilize();
        settle();
        CCMemoryMonitor::sharedMemoryMonitor()->setAvailableMemory(0);
        SceneRenderTest::TearDown();
    }
    static void settle() { spritetest::settle(); }
    AspriteManager& cache = AspriteManager::instance();
};

}  // namespace

TEST_F(SpriteCache, OneSpritePerFileLeavesTheCacheWithItsLastReference)
{
    const SpriteInfo slime{3, 1, 0, 1};
    // Each successful LoadSprite gives the caller a reference to release, even when the sprite was
    // already in the cache.
    ASprite* a = cache.LoadSprite(slime, false, false);
    ASprite* b = cache.LoadSprite(slime, false, false);
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(a, b);
    EXPECT_TRUE(cache.IsSpriteLoaded(slime));
    EXPECT_EQ(a, cache.GetSprite("m1"));
    // Kinds 3 and 11 both name this file m1, and the cache goes by the name, so no second sprite
    // is made.
    ASprite* pet = cache.LoadSprite(SpriteInfo{11, 1, 0, 1}, false, false);
    EXPECT_EQ(a, pet) << "a monster and a pet of one id share the file";
    settle();
    EXPECT_TRUE(a->IsDataLoaded());
    EXPECT_TRUE(a->IsTextureLoaded());
    EXPECT_EQ(3u, a->getReferenceCount()) << "one reference per caller, none for the cache";
    // All three pointers are the same sprite, so each release takes one of its three references.
    // It may be touched until the last of them, and afterwards only the cache is asked.
    a->release();
    pet->release();
    EXPECT_TRUE(cache.IsSpriteLoaded(slime));
    b->release();
    EXPECT_FALSE(cache.IsSpriteLoaded(slime)) << "the last release takes it out of the cache";
    EXPECT_EQ(nullptr, cache.GetSprite("m1"));
}

TEST_F(SpriteCache, MissingFilesGiveTheReplacementOfTheirKind)
{
    ASprite* first = cache.LoadSprite(SpriteInfo{3, 99, 0, 1}, false, false);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ("monster_null", first->getSpriteName());
    // Another kind and another missing id, yet the same monster_null, because pets share the
    // monsters' replacement.
    ASprite* second = cache.LoadSprite(SpriteInfo{11, 98, 0, 1}, false, false);
    EXPECT_EQ(first, second) << "a second miss reuses the cached stand-in";
    ASprite* npc = cache.LoadSprite(SpriteInfo{2, 99, 0, 1}, false, false);
    ASSERT_NE(nullptr, npc);
    EXPECT_EQ("npc_null", npc->getSpriteName());
    // The third argument refuses a replacement, so the caller sees the miss itself, although
    // monster_null is already cached.
    EXPECT_EQ(nullptr, cache.LoadSprite(SpriteInfo{3, 99, 0, 1}, false, true)) << "no replacement when refused";
    EXPECT_EQ(nullptr, cache.LoadSprite(SpriteInfo{1, 0, 0, 7}, false, false))
        << "a missing player body without a hero";
    EXPECT_EQ(nullptr, cache.LoadSprite(SpriteInfo{13, 5, 0, 1}, false, false)) << "mounts have no stand-in";
    settle();
    // The first two entries are one sprite, released twice because two loads each gave a
    // reference.
    for (ASprite* s : {first, second, npc})
        s->release();
}

// A miss is remembered: the files that appear later are not looked for again until a
// download or an update notes that a file arrived.
TEST_F(SpriteCache, AMissingSpriteIsLookedForAgainOnlyAfterAFileArrives)
{
    struct Case {
        SpriteInfo info;
        const char* sample;  // the sample sprite whose files arrive under the missing name
        const char* name;
        const char* standIn;  // what a miss gives ("" for nothing)
    };
    const Case cases[] = {
        {{13, 77, 0, 1}, "Sprite/mount/mot1", "mot77", ""},
        {{3, 77, 0, 1}, "Sprite/monster/m1", "m77", "monster_null"},
    };
    // An empty folder placed first on the search path stands for the place where downloads land;
    // the sample resources behind it still supply the replacement.
    const std::string arrived = testsupport::freshDir("arrived");
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setSearchPaths({arrived + "/", std::string(QV_RUN_RESOURCES) + "/"});
    // Turns a null sprite into an empty name, so that kinds with and without a replacement go
    // through the same comparisons.
    auto nameOf = [](const ASprite* s) { return s ? s->getSpriteName() : std::string(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This first load is what records the miss; the files are copied only after it.
        ASprite* miss = cache.LoadSprite(c.info, false, false);
        EXPECT_EQ(c.standIn, nameOf(miss));
        const std::string sample = std::string(QV_RUN_RESOURCES) + "/" + c.sample;
        // The file goes into the same subfolder as the sample, for example Sprite/monster under
        // the new folder, because the name rule looks for m77 there.
        const std::string folder = std::filesystem::path(arrived + "/" + c.sample).parent_path().string();
        std::filesystem::create_directories(folder);
        // A sprite needs both its data file and its first texture, so both are copied under the
        // missing name.
        for (const char* suffix : {".bsprite", "_0.pvr.ccz"})
            std::filesystem::copy_file(sample + suffix, folder + "/" + c.name + suffix);
        ASprite* again = cache.LoadSprite(c.info, false, false);
        EXPECT_EQ(c.standIn, nameOf(again)) << "the files that came without a note are not looked for";
        // The note makes the cache drop what it remembers about misses; the next load searches the
        // disk again.
        files->noteFileArrived();
        ASprite* loaded = cache.LoadSprite(c.info, false, false);
        EXPECT_EQ(c.name, nameOf(loaded)) << "a file arrived: the sprite is looked for again";
        settle();
        EXPECT_TRUE(loaded && loaded->IsDataLoaded());
        // Each non-null result holds its own reference, the replacement included; for the mount
        // the first two are null and are skipped.
        for (ASprite* s : {miss, again, loaded})
            if (s)
                s->release();
    }
}

TEST_F(SpriteCache, SharedSpritesFillOnlyEmptySlots)
{
    cache.initilize();
    ASprite* effects = cache.getSharedSprite(3);
    ASSERT_NE(nullptr, effects) << "other effects, set 1 (the sample set's touch mark)";
    EXPECT_NE(nullptr, cache.getSharedSprite(0)) << "the chat's emoticons (expression)";
    EXPECT_EQ(nullptr, cache.getSharedSprite(2)) << "nor a common click sprite";
    // A second call must leave filled slots alone. Loading again would either change the pointer
    // or add a reference, and the count of 1 below rules out the second.
    cache.initilize();
    EXPECT_EQ(effects, cache.getSharedSprite(3)) << "a filled slot is not loaded again";
    settle();
    EXPECT_EQ(1u, effects->getReferenceCount()) << "the slot's reference alone";
    // Gives back the slot's reference, which was the last one, so the effects pointer must not be
    // used afterwards.
    cache.uninitilize();
    EXPECT_EQ(nullptr, cache.getSharedSprite(3));
}

TEST_F(SpriteCache, EveryWaitingAnimationGetsTheSpriteWhenItsTexturesArrive)
{
    CCMemoryMonitor::sharedMemoryMonitor()->setAvailableMemory(10);  // short: textures wait
    ActorManager actors;
    auto* hostA = new CountingActor();
    auto* hostB = new CountingActor();
    hostA->setActorID(1);
    hostB->setActorID(2);
    Animation a, b;
    a.SetHostEventHandler(hostA);
    b.SetHostEventHandler(hostB);
    const SpriteInfo slime{3, 1, 0, 1};
    // This load's reference is the one handed over to the first animation below.
    ASprite* real = cache.LoadSprite(slime, false, false);
    ASSERT_NE(nullptr, real);
    // The hand-over only makes sense for a sprite whose textures are really waiting, so the test
    // stops here if memory was not judged short.
    ASSERT_TRUE(real->IsTextureDelayLoad());
    ASprite* standIn = cache.LoadSprite(SpriteInfo{3, 99, 0, 1}, true, false);  // monster_null
    // One reference goes to the layer and one stays with the test, so the count can still be read
    // after the layer lets go.
    standIn->retain();
    a.AddASprite(standIn, 3);
    // Grey marks the body as waiting for its real sprite; the hand-over has to clear it again.
    hostA->setGray(GrayPart_Body, true);
    cache.AddAnimationDelayLoad(&a, real, 3, GrayPart_Body);
    // Every hand-over takes one reference of its own, so the second animation needs another.
    real->retain();
    hostB->setGray(GrayPart_Body, true);
    cache.AddAnimationDelayLoad(&b, real, 3, GrayPart_Body);
    EXPECT_EQ(2u, cache.delayAnimCount()) << "one hand-over per waiting animation";

    // Starts the load that was put off; the sprite reaches the waiting animations once settle has
    // let it finish.
    real->ForceLoadTexture();
    settle();
    EXPECT_EQ(real, a.GetSprite(AnimPart_Body)) << "the earlier waiter gets it too";
    EXPECT_EQ(real, b.GetSprite(AnimPart_Body));
    EXPECT_FALSE(hostA->isGray());
    EXPECT_FALSE(hostB->isGray());
    EXPECT_EQ(0u, cache.delayAnimCount());
    EXPECT_EQ(2u, real->getReferenceCount()) << "each animation holds the reference of its hand-over";
    EXPECT_EQ(1u, standIn->getReferenceCount()) << "the replaced stand-in was released by its layer";
    standIn->release();
    hostA->release();
    hostB->release();
}

TEST_F(SpriteCache, AnAnimationLeavingReleasesItsPendingHandOvers)
{
    CCMemoryMonitor::sharedMemoryMonitor()->setAvailableMemory(10);
    ASprite* real = cache.LoadSprite(SpriteInfo{3, 1, 0, 1}, false, false);
    ASSERT_NE(nullptr, real);
    // A second reference on top of the one from LoadSprite. These two belong to the test and keep
    // the sprite alive while hand-overs come and go.
    real->retain();
    const unsigned held = real->getReferenceCount();
    {
        // The block ends the animation's life while its hand-over is still pending, with the
        // textures never loaded.
        Animation waiting;
        real->retain();
        cache.AddAnimationDelayLoad(&waiting, real, 3, GrayPart_Body);
        // AddAnimationDelayLoad adds no reference itself; the extra one is the retain just before
        // it, which now belongs to the hand-over.
        EXPECT_EQ(held + 1, real->getReferenceCount());
    }
    EXPECT_EQ(held, real->getReferenceCount()) << "the destroyed animation's hand-over gave its reference back";
    Animation again;
    real->retain();
    cache.AddAnimationDelayLoad(&again, real, 3, GrayPart_Body);
    // The second retain pays for the second hand-over. Replacing the first one gives its reference
    // back, so the count ends at held + 1 and not held + 2.
    real->retain();
    cache.AddAnimationDelayLoad(&again, real, 3, GrayPart_Body);
    EXPECT_EQ(1u, cache.delayAnimCount()) << "a newer hand-over to the same layer replaces the older";
    EXPECT_EQ(held + 1, real->getReferenceCount());
    // Cancels by sprite rather than by animation: the pending hand-over is dropped without being
    // delivered and its reference is released.
    cache.RemoveAnimationDelayLoad(real);
    EXPECT_EQ(held, real->getReferenceCount());
    // The test's own two references, from LoadSprite and from the retain after it.
    real->release();
    real->release();
}
