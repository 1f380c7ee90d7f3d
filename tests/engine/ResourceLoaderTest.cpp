/*
 * Tests background loading with completions delivered on the main thread. A posted command does
 * its work on the worker, then its completion waits until a frame step or deliverCompletions runs
 * it. waitUntilIdle therefore only promises that the work is done, not that a completion has run.
 * Targets are counted objects that the loader keeps alive for that whole path, and stop() cuts it
 * short by skipping work that is still queued.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/ResourceLoader.h"
#include "support/TestFiles.h"

namespace {

using eng::ResourceLoader;

// A counted target that reports its own destruction through a flag owned by the test, so the flag
// has to outlive it.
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
            // Uses the target through a plain pointer after the test has released it, so the
            // loader may drop its reference only when this completion has returned.
            sprite->loadedFlag = true;
        });
    sprite->release();  // the worker keeps it alive until the completion ran
    EXPECT_FALSE(destroyed);
    loader->waitUntilIdle();
    EXPECT_FALSE(loaded);  // not before the frame step
    // The frame step runs the completion on this thread and then lets go of the target, which is
    // why destroyed is true right afterwards.
    director()->mainLoop(0.f);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(completedOn, std::this_thread::get_id());
    EXPECT_TRUE(destroyed);
}

TEST_F(ResourceLoaderTest, CompletionsArriveInPostingOrderAndAMissingFileSkipsTheParse)
{
    // A loader of its own, so the 21 deliveries counted below are just the ones posted here.
    ResourceLoader loader;
    std::vector<std::string> order;
    // missingLoaded starts as true, so finding it false proves that the completion ran and was
    // told of the failure.
    bool parsed = false, missingLoaded = true;
    enginetest::ConsoleCapture console;
    // The completions run after the loop has ended, so each one captures i by value.
    for (int i = 0; i < 20; ++i)
        loader.post(
            nullptr, [] {}, [&order, i] { order.push_back(std::to_string(i)); });
    loader.post(
        "/no/such/file.bsprite", nullptr, [&](std::vector<char>&) { parsed = true; },
        [&](bool ok) { missingLoaded = ok; });
    loader.waitUntilIdle();
    // Twenty plain commands and the missing file: a failed read still completes and counts.
    EXPECT_EQ(loader.deliverCompletions(), 21u);
    ASSERT_EQ(order.size(), 20u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(order[i], std::to_string(i));
    EXPECT_FALSE(parsed);
    EXPECT_FALSE(missingLoaded);
    EXPECT_TRUE(console.contains("cannot read /no/such/file.bsprite"));
    EXPECT_EQ(loader.pendingCount(), 0u);
}

// A command still queued when the worker stops skips its work and completes
// as not done: what the completion holds (a sprite's reference for its
// texture) is let go, the target too.
TEST_F(ResourceLoaderTest, StopSkipsTheWorkOfQueuedCommandsWhichStillCompleteAsNotDone)
{
    const std::string dir = testsupport::freshDir();
    testsupport::writeFile(dir + "/queued.bsprite", "SPRITEDATA");
    ResourceLoader loader;
    // Both flags are shared between threads without a lock, hence atomic.
    std::atomic<bool> release{false};  // holds the worker in its first command
    std::atomic<bool> firstStarted{false};
    std::vector<std::string> order;
    bool secondWorked = false, fileParsed = false, fileLoaded = true;
    bool targetDestroyed = false, heldDestroyed = false;
    loader.post(
        nullptr,
        [&] {
            firstStarted = true;
            while (!release)
                std::this_thread::yield();
        },
        [&] { order.push_back("first"); });
    auto* target = new Sprite(&targetDestroyed);
    loader.post(
        target, [&] { secondWorked = true; }, [&] { order.push_back("second"); });
    target->release();
    auto* held = new Sprite(&heldDestroyed);  // its reference passes to the completion
    loader.post(
        dir + "/queued.bsprite", nullptr, [&](std::vector<char>&) { fileParsed = true; },
        [&, held](bool loaded) {
            fileLoaded = loaded;
            order.push_back("file");
            held->release();
        });
    // Waits until the worker is inside the first command. Otherwise stop() could find that one
    // still queued and skip it too.
    while (!firstStarted)
        std::this_thread::yield();
    // Let the first command end only once stop() has taken the queued ones.
    std::thread unblock([&] {
        // Three commands are pending at first. The count drops to 1 once stop() has taken the two
        // queued ones, and only then may the first end, so the worker cannot pick up another.
        while (loader.pendingCount() > 1)
            std::this_thread::yield();
        release = true;
    });
    loader.stop();
    // The helper thread uses loader and release by reference, so it has to end before they go out
    // of scope.
    unblock.join();
    EXPECT_FALSE(heldDestroyed) << "completions run at the delivery, not inside stop()";
    EXPECT_EQ(loader.pendingCount(), 3u);
    EXPECT_EQ(loader.deliverCompletions(), 3u);
    // Skipped commands keep their place: completions come in posting order, although only the
    // first did its work.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "file"}));
    EXPECT_FALSE(secondWorked);
    EXPECT_FALSE(fileParsed);
    EXPECT_FALSE(fileLoaded);
    EXPECT_TRUE(targetDestroyed);
    EXPECT_TRUE(heldDestroyed);
    EXPECT_EQ(loader.pendingCount(), 0u);

    // Posting again restarts the worker.
    bool again = false;
    loader.post(
        nullptr, [] {}, [&] { again = true; });
    loader.waitUntilIdle();
    loader.deliverCompletions();
    EXPECT_TRUE(again);
}

}  // namespace
