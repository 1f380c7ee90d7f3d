/*
 * Exercises the texture cache, textures built from raw pixels and off-screen render targets,
 * mostly by tracking reference counts and by reading drawn pixels back. addImage hands out a
 * counted reference that the test has to release, whereas textureForKey lends a pointer that must
 * not be released. Asynchronous loads run through the resource loader, so the test first waits for
 * the worker and then runs a frame or deliverCompletions before it looks at results. The
 * context-loss tests call recreateContext first and reloadAfterContextLoss later, since GL objects
 * of the old context cannot be used in the new one.
 */
#include "RenderTestSupport.h"
#include "support/TestFiles.h"

#include "engine/AutoreleasePool.h"
#include "engine/GLRenderer.h"
#include "engine/GLStateCache.h"
#include "engine/ImageEncoders.h"
#include "engine/RenderTexture.h"
#include "engine/ResourceLoader.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

using rendertest::Pixel;

class RenderTextureCache : public rendertest::SceneRenderTest {
protected:
    eng::TextureCache* cache() { return eng::TextureCache::getInstance(); }
};

TEST_F(RenderTextureCache, LoadsOnceAndHandsOutCountedReferences)
{
    const std::string path = rendertest::writeTempFile("a.png", rendertest::solidPNG(6, 3, Pixel{1, 2, 3, 255}));
    eng::Texture2D* a = cache()->addImage(path);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getReferenceCount(), 2u);  // the cache's and ours
    EXPECT_EQ(a->getContentSize(), eng::Size(6, 3));
    EXPECT_EQ(a->getPixelsWide(), 6u);
    eng::Texture2D* again = cache()->addImage(path);
    EXPECT_EQ(again, a);
    EXPECT_EQ(a->getReferenceCount(), 3u);
    EXPECT_EQ(cache()->textureForKey(path), a);  // borrowed
    EXPECT_EQ(a->getReferenceCount(), 3u);
    // Takes the count from 3 to 2, leaving the cache's reference and the one in a, which is the
    // state the next sweep must treat as in use.
    again->release();

    // Still held by us: not unused.
    cache()->removeUnusedTextures();
    EXPECT_EQ(cache()->textureForKey(path), a);
    a->release();
    // Only the cache's own reference is left now, and that is what makes the texture count as
    // unused and lose its entry.
    cache()->removeUnusedTextures();
    EXPECT_EQ(cache()->textureForKey(path), nullptr);
    EXPECT_EQ(cache()->count(), 0u);
}

TEST_F(RenderTextureCache, MissingOrUnreadableFilesGiveNothing)
{
    rendertest::LogCapture log;
    EXPECT_EQ(cache()->addImage(testsupport::testPath("none.png")), nullptr);
    EXPECT_TRUE(log.contains("file not found"));
    // The file exists and starts like a CCZ archive, so it gets past the lookup and has to fail in
    // decoding.
    const std::string junk = rendertest::writeTempFile("junk.pvr.ccz", std::string("CCZ!garbage"));
    EXPECT_EQ(cache()->addImage(junk), nullptr);
    EXPECT_EQ(cache()->addImage(""), nullptr);
    // A failed load must leave no entry behind, or a later lookup of the same path would find one.
    EXPECT_EQ(cache()->count(), 0u);
}

TEST_F(RenderTextureCache, ReadsEveryPictureType)
{
    // Width and height differ and 5 is no power of two, so swapped or rounded-up dimensions would
    // fail the size check below.
    const std::vector<uint8_t> px = rendertest::patternRGBA(5, 4);
    const std::string ccz = rendertest::writeTempFile(
        "t.pvr.ccz", eng::encodeCCZ(eng::encodePVR(px.data(), 5, 4, eng::PixelFormat::RGBA4444)));
    const std::string wen = rendertest::writeTempFile("t.wen", eng::encodeWEN(px.data(), 5, 4));
    for (const std::string& path : {ccz, wen}) {
        eng::Texture2D* t = cache()->addImage(path);
        ASSERT_NE(t, nullptr) << path;
        EXPECT_EQ(t->getContentSize(), eng::Size(5, 4)) << path;
        // Gives back the reference from addImage. The cache's own reference keeps the texture
        // alive for the lookups after the loop.
        t->release();
    }
    EXPECT_EQ(cache()->textureForKey(ccz)->getPixelFormat(), eng::PixelFormat::RGBA4444);
    EXPECT_TRUE(cache()->textureForKey(wen)->hasPremultipliedAlpha());
}

TEST_F(RenderTextureCache, KeysAndRemoval)
{
    auto* t = new eng::Texture2D();
    const uint8_t px[4] = {9, 9, 9, 255};
    ASSERT_TRUE(t->initWithData(px, eng::PixelFormat::RGBA8888, 1, 1, eng::Size(1, 1), true));
    cache()->addTexture(t, "mask+icon");
    cache()->addTexture(t, "alias");
    // One reference from new and one for each of the two keys, because the cache retains per
    // entry: 1 + 2 = 3.
    EXPECT_EQ(t->getReferenceCount(), 3u);
    EXPECT_EQ(cache()->textureForKey("mask+icon"), t);
    EXPECT_TRUE(cache()->removeTextureForKey("alias"));
    EXPECT_FALSE(cache()->removeTextureForKey("alias"));
    EXPECT_EQ(t->getReferenceCount(), 2u);
    // Removes by pointer instead of by key. The remaining entry goes and the count falls from 2 to
    // 1, so t stays valid until the release below.
    cache()->removeTexture(t);
    EXPECT_EQ(t->getReferenceCount(), 1u);
    EXPECT_EQ(cache()->textureForKey("mask+icon"), nullptr);
    t->release();
}

// Written by the release callback, which captures nothing and so needs state outside the test.
// Neither variable is reset, so the count runs from program start.
eng::Texture2D* g_releasedSeen = nullptr;
int g_releasedCount = 0;

TEST_F(RenderTextureCache, ReleaseCallbackSeesEveryDestroyedTexture)
{
    eng::Texture2D::setReleaseCallback([](eng::Texture2D* t) {
        g_releasedSeen = t;
        ++g_releasedCount;
    });
    const std::string path = rendertest::writeTempFile("r.png", rendertest::solidPNG(2, 2, Pixel{5, 5, 5, 255}));
    eng::Texture2D* t = cache()->addImage(path);
    ASSERT_NE(t, nullptr);
    t->release();
    EXPECT_EQ(g_releasedCount, 0);  // the cache still holds it
    cache()->removeUnusedTextures();
    EXPECT_EQ(g_releasedCount, 1);
    // The texture is already destroyed here, so the pointer may be compared but not dereferenced.
    EXPECT_EQ(g_releasedSeen, t);
    // The callback is set on the class, not on one texture, so it is taken off again to keep
    // textures of later tests from reaching it.
    eng::Texture2D::setReleaseCallback(nullptr);
}

TEST_F(RenderTextureCache, AsynchronousLoadCompletesOnTheMainThreadWithOneReference)
{
    const std::string path = rendertest::writeTempFile("async.png", rendertest::solidPNG(3, 3, Pixel{7, 8, 9, 255}));
    const std::string missing = testsupport::testPath("gone.png");
    // The completions capture these locals by reference, so they have to be delivered before the
    // test returns.
    std::vector<eng::Texture2D*> got;
    int missingCalls = 0;
    cache()->addImageAsync(path, [&](eng::Texture2D* t) { got.push_back(t); });
    // Posted before the first request has completed, so both have to end up with the same texture
    // instead of loading it twice.
    cache()->addImageAsync(path, [&](eng::Texture2D* t) { got.push_back(t); });
    cache()->addImageAsync(missing, [&](eng::Texture2D* t) {
        EXPECT_EQ(t, nullptr);
        ++missingCalls;
    });
    EXPECT_TRUE(got.empty());  // never inline
    eng::ResourceLoader::getInstance()->waitUntilIdle();
    EXPECT_TRUE(got.empty());  // only the main thread completes
    frame();                   // the director's frame step delivers the completions
    ASSERT_EQ(got.size(), 2u);
    ASSERT_NE(got[0], nullptr);
    EXPECT_EQ(got[0], got[1]);  // loaded once
    EXPECT_EQ(missingCalls, 1);
    EXPECT_EQ(got[0]->getReferenceCount(), 3u);  // the cache's and one per completion
    EXPECT_EQ(cache()->textureForKey(path), got[0]);
    // Each completion was given a reference of its own. Releasing both takes the count from 3 to
    // 1, the cache's, which keeps got[0] valid for the comparison below.
    got[0]->release();
    got[1]->release();

    // Already loaded: the completion still comes from the pump.
    bool done = false;
    cache()->addImageAsync(path, [&](eng::Texture2D* t) {
        done = t == got[0];
        t->release();
    });
    EXPECT_FALSE(done);
    eng::ResourceLoader::getInstance()->waitUntilIdle();
    // Delivers straight from the loader instead of through a frame. The return value is the number
    // of completions that ran.
    EXPECT_EQ(eng::ResourceLoader::getInstance()->deliverCompletions(), 1u);
    EXPECT_TRUE(done);
    EXPECT_EQ(eng::ResourceLoader::getInstance()->pendingCount(), 0u);
}

TEST_F(RenderTextureCache, RenderTargetDrawsIntoItsTextureAndReadsBack)
{
    // 2 x 2: top row red, bottom row blue.
    const uint8_t px[16] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    auto* tex = new eng::Texture2D();
    ASSERT_TRUE(tex->initWithData(px, eng::PixelFormat::RGBA8888, 2, 2, eng::Size(2, 2), true));
    // Keeps neighbouring texels from blending when the picture is magnified ten times, so the
    // exact colour comparison below can hold.
    tex->setAliasTexParameters();
    eng::Sprite* s = eng::Sprite::createWithTexture(tex);
    // The sprite has to hold its own reference from here on, as it is drawn only after this
    // release.
    tex->release();
    s->setAnchorPoint(eng::Point(0, 0));
    s->setScale(10);  // 20 x 20 in a 20 x 10 target: only the lower half shows
    eng::RenderTexture* rt = eng::RenderTexture::create(20, 10);
    ASSERT_NE(rt, nullptr);
    rt->beginWithClear(0, 0, 0, 0);
    s->visit();
    rt->end();
    const auto back = rt->readPixels();
    ASSERT_EQ(back.size(), 20u * 10 * 4);
    // Each texel covers 10 x 10 pixels, so y = 5 falls in the bottom texel row, which is blue. A
    // picture drawn upside down would give red.
    EXPECT_EQ(rendertest::pixelAt(back, 20, 10, 5, 5), (Pixel{0, 0, 255, 255}));
    rt->clear(0, 1, 0, 1);
    EXPECT_EQ(rendertest::pixelAt(rt->readPixels(), 20, 10, 5, 5), (Pixel{0, 255, 0, 255}));

    // Its texture drawn in the scene; registered in the cache it outlives the target.
    eng::Texture2D* result = rt->getTexture();
    cache()->addTexture(result, "rt-result");
    eng::Sprite* shown = eng::Sprite::createWithTexture(result);
    shown->setAnchorPoint(eng::Point(0, 0));
    shown->setPosition(50, 50);
    scene->addChild(shown);
    const auto frameBefore = frame();
    // The 20 x 10 picture starts at (50, 50), so x = 55 lies inside it, while x = 49 in the next
    // check is one pixel to its left and shows the black background.
    EXPECT_EQ(at(frameBefore, 55, 55), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(at(frameBefore, 49, 55), (Pixel{0, 0, 0, 255}));

    EXPECT_EQ(eng::RenderTexture::create(0, 5), nullptr);
}

// Pixels handed over whole: the texture draws them and, their buffer its copy for a
// reload, uploads them again after a context loss; too few for the size are refused.
TEST_F(RenderTextureCache, PixelsGivenUpAreDrawnAndUploadedAgainAfterAContextLoss)
{
    const Pixel colour{200, 40, 90, 255};
    std::vector<uint8_t> pixels;
    // Sixteen pixels of four bytes give 64 bytes, exactly what a 4 x 4 RGBA8888 texture needs.
    for (int i = 0; i < 4 * 4; ++i)
        pixels.insert(pixels.end(), {colour.r, colour.g, colour.b, colour.a});
    auto* texture = new eng::Texture2D();
    ASSERT_TRUE(texture->initWithPixels(pixels, eng::PixelFormat::RGBA8888, 4, 4, eng::Size(4, 4), false));
    EXPECT_TRUE(pixels.empty()) << "the buffer went to the texture";
    cache()->addTexture(texture, "given-up");
    texture->release();
    // Scaling 4 x 4 by 40 and 30 covers 160 x 120 pixels, which puts the sampled point (80, 60) in
    // the middle.
    rendertest::addSprite(scene, texture, 0, 0, 40, 30);  // the whole frame
    EXPECT_EQ(at(frame(), 80, 60), colour);
    ASSERT_TRUE(view->recreateContext());
    ASSERT_TRUE(eng::reloadAfterContextLoss());
    EXPECT_TRUE(texture->isCurrentGeneration());
    EXPECT_EQ(at(frame(), 80, 60), colour);

    // 63 bytes, one short of the 64 needed, to test the limit itself.
    std::vector<uint8_t> few(4 * 4 * 4 - 1, 7);
    auto* refused = new eng::Texture2D();
    EXPECT_FALSE(refused->initWithPixels(few, eng::PixelFormat::RGBA8888, 4, 4, eng::Size(4, 4), false));
    EXPECT_EQ(4u * 4 * 4 - 1, few.size()) << "the pixels are left";
    // Name 0 is no texture object in GL, so the refusal came without leaving one behind.
    EXPECT_EQ(0u, refused->getName());
    refused->release();
}

TEST_F(RenderTextureCache, RenderTargetOfALostContextLeavesTheNewContextsTargetsAlone)
{
    eng::RenderTexture* old = eng::RenderTexture::create(8, 8);
    ASSERT_NE(old, nullptr);
    old->retain();
    // Empties the pool's claim on the target, so that the release further down destroys it at
    // exactly that point.
    eng::AutoreleasePool::getInstance()->clear();  // the test holds the only reference
    ASSERT_TRUE(view->recreateContext());
    // The cached state describes the lost context. If it were kept, calls the new context needs
    // could be skipped as already made.
    eng::glstate::invalidate();
    // Made in the new context before the old one goes: names restart there.
    eng::RenderTexture* fresh = eng::RenderTexture::create(8, 8);
    ASSERT_NE(fresh, nullptr);
    // The old target may carry the same GL names as fresh. Deleting them now would destroy fresh's
    // objects, which the clear and read-back below would show.
    old->release();
    fresh->clear(0, 1, 0, 1);
    EXPECT_EQ(rendertest::pixelAt(fresh->readPixels(), 8, 8, 4, 4), (Pixel{0, 255, 0, 255}));
    EXPECT_TRUE(eng::reloadAfterContextLoss());
}

}  // namespace
