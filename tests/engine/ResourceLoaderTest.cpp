#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "EngineTestSupport.h"
#include "engine/ResourceLoader.h"
#include "support/TestFiles.h"

namespace {

using eng::ResourceLoader;

struct Sprite : eng::Ref {
    explicit Sprite(bool* destroyed) : destroyed(destroyed) {}
    ~Sprite() override { *destroyed = true; }
    bool* destroyed;
    std::vector<char> parsed;
    std::thread::id parsedOn;
    bool loadedFlag = false;
};

class ResourceLoaderTest : public enginetest::DirectorTest {};

TEST_F(ResourceLoaderTest, WorkerParsesAndTheFrameDeliversTheCompletionOnTheMainThread)
{
    const std::string dir = testsupport::freshDir();
    testsupport::writeFile(dir + "/hero.bsprite", "SPRITEDATA");
    ResourceLoader* loader = ResourceLoader::getInstance();
    bool destroyed = false;
    auto* sprite = new Sprite(&destroyed);
    std::thread::id completedOn;
    bool loaded = false;
    loader->post(
        dir + "/hero.bsprite", sprite,
        [sprite](std::vector<char>& bytes) {
            sprite->parsed = bytes;
            sprite->parsedOn = std::this_thread::get_id();
        },
        [&, sprite](bool ok) {
            loaded = ok;
            completedOn = std::this_thread::get_id();
            sprite->loadedFlag = true;
        });
    sprite->release();  // the worker keeps it alive until the completion ran
    EXPECT_FALSE(destroyed);
    loader->waitUntilIdle();
    EXPECT_FALSE(loaded);  // not before the frame step
    director()->mainLoop(0.f);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(completedOn, std::this_thread::get_id());
    EXPECT_TRUE(destroyed);
}

TEST_F(ResourceLoaderTest, CompletionsArriveInPostingOrderAndAMissingFileSkipsTheParse)
{
    ResourceLoader loader;
    std::vector<std::string> order;
    bool parsed = false, missingLoaded = true;
    enginetest::ConsoleCapture console;
    for (int i = 0; i < 20; ++i)
        loader.post(
            nullptr, [] {}, [&order, i] { order.push_back(std::to_string(i)); });
    loader.post(
        "/no/such/file.bsprite", nullptr, [&](std::vector<char>&) { parsed = true; },
        [&](bool ok) { missingLoaded = ok; });
    loader.waitUntilIdle();
    EXPECT_EQ(loader.deliverCompletions(), 21u);
    ASSERT_EQ(order.size(), 20u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(order[i], std::to_string(i));
    EXPECT_FALSE(parsed);
    EXPECT_FALSE(missingLoaded);
    EXPECT_TRUE(console.contains("cannot read /no/such/file.bsprite"));
    EXPECT_EQ(loader.pendingCount(), 0u);
}

TEST_F(ResourceLoaderTest, StopDropsQueuedCommandsAndReleasesTheirTargets)
{
    ResourceLoader loader;
    std::atomic<bool> release{false};  // holds the worker in its first command
    std::atomic<bool> firstStarted{false};
    bool firstDone = false, secondWorked = false, secondDone = false, destroyed = false;
    loader.post(
        nullptr,
        [&] {
            firstStarted = true;
            while (!release)
                std::this_thread::yield();
        },
        [&] { firstDone = true; });
    auto* target = new Sprite(&destroyed);
    loader.post(
        target, [&] { secondWorked = true; }, [&] { secondDone = true; });
    target->release();
    while (!firstStarted)
        std::this_thread::yield();
    // Let the first command end only once stop() has dropped the queued one.
    std::thread unblock([&] {
        while (loader.pendingCount() > 1)
            std::this_thread::yield();
        release = true;
    });
    loader.stop();
    unblock.join();
    loader.deliverCompletions();
    EXPECT_TRUE(firstDone);  // the running command finishes
    EXPECT_FALSE(secondWorked);
    EXPECT_FALSE(secondDone);
    EXPECT_TRUE(destroyed);

    // Posting again restarts the worker.
    bool again = false;
    loader.post(
        nullptr, [] {}, [&] { again = true; });
    loader.waitUntilIdle();
    loader.deliverCompletions();
    EXPECT_TRUE(again);
}

}  // namespace
