/*
 * Drives a key dispatcher directly and through a layer, and checks who hears which key and in what
 * order. The test delegates write into the fixture's journal, so calls to several of them land in
 * one list that can be compared whole. A hook on the back key lets a test change the registrations
 * while a dispatch is under way.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/KeypadDispatcher.h"
#include "engine/Layer.h"
#include "engine/Scene.h"

namespace {

using eng::eDirection;
using eng::KeypadDispatcher;

struct Keys : eng::KeypadDelegate {
    Keys(std::string n, std::vector<std::string>* j) : name(std::move(n)), journal(j) {}
    void keyBackClicked() override
    {
        // Written before the hook runs, so the call is on record whatever the hook does to the
        // delegate list.
        journal->push_back(name + ":back");
        if (onBack)
            onBack();
    }
    void keyMenuClicked() override { journal->push_back(name + ":menu"); }
    void keyDirectionClicked(eDirection d) override { journal->push_back(name + ":down" + std::to_string(d)); }
    void keyDirectionReleased(eDirection d) override { journal->push_back(name + ":up" + std::to_string(d)); }
    std::string name;
    std::vector<std::string>* journal;
    std::function<void()> onBack;
};

class KeypadTest : public enginetest::DirectorTest {};

TEST_F(KeypadTest, KeysReachEveryDelegateInOrder)
{
    KeypadDispatcher kd;
    // The result tells whether a delegate was there to hear the key: false with none registered,
    // true with two.
    EXPECT_FALSE(kd.dispatchKey(KeypadDispatcher::Key::Back));
    Keys a("a", &journal), b("b", &journal);
    kd.addDelegate(&a);
    kd.addDelegate(&b);
    kd.addDelegate(&a);  // once only
    EXPECT_TRUE(kd.dispatchKey(KeypadDispatcher::Key::Back));
    kd.dispatchKey(KeypadDispatcher::Key::Menu);
    kd.dispatchDirection(eng::kDirectionLeft, true);
    kd.dispatchDirection(eng::kDirectionLeft, false);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:back", "b:back", "a:menu", "b:menu", "a:down1", "b:down1", "a:up1",
                                                 "b:up1"}));
}

TEST_F(KeypadTest, DelegateRemovedInsideACallbackIsSkipped)
{
    KeypadDispatcher kd;
    Keys a("a", &journal), b("b", &journal);
    kd.addDelegate(&a);
    kd.addDelegate(&b);
    // b is still registered and next in line when a's callback removes it, so a dispatcher that
    // walked on through an old copy of the list would call it.
    a.onBack = [&] { kd.removeDelegate(&b); };
    kd.dispatchKey(KeypadDispatcher::Key::Back);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:back"}));
}

TEST_F(KeypadTest, KeypadLayerRegistersOnlyWhileRunning)
{
    eng::Scene* scene = eng::Scene::create();
    director()->runWithScene(scene);
    director()->mainLoop(0.f);
    eng::Layer* layer = eng::Layer::create();
    layer->setKeypadEnabled(true);
    auto* kd = director()->getKeypadDispatcher();
    EXPECT_FALSE(kd->hasDelegate(layer));
    // The flag set off stage was only remembered. Joining the running scene registers the layer,
    // and clearing the flag takes it off again at once.
    scene->addChild(layer);
    EXPECT_TRUE(kd->hasDelegate(layer));
    layer->setKeypadEnabled(false);
    EXPECT_FALSE(kd->hasDelegate(layer));
}

}  // namespace
