// Support of the sprite tests: sprite data files written in memory, and the
// animation view fitted to its host.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <future>
#include <vector>

#include "UI/UI.h"
#include "engine/Director.h"
#include "engine/ResourceLoader.h"
#include "game/sprite/Animation.h"
#include "game/sprite/QVUIAnimation.h"

namespace spritetest {

// Runs frames until the resource worker and the completions it queued are
// done (data parsed, textures decoded and handed over).
inline void settle()
{
    eng::ResourceLoader* loader = eng::ResourceLoader::getInstance();
    for (int i = 0; i < 200 && loader->pendingCount() > 0; ++i) {
        loader->waitUntilIdle();
        eng::Director::getInstance()->mainLoop(1.f / 60.f);
    }
}

// Holds the resource worker behind a command of its own from construction until
// open() (or destruction): nothing posted meanwhile can arrive before then, however
// quickly the worker would run.
class LoaderGate {
public:
    LoaderGate()
    {
        std::shared_future<void> gate = m_open.get_future().share();
        eng::ResourceLoader::getInstance()->post(
            nullptr, [gate] { gate.wait(); }, [] {});
    }
    ~LoaderGate() { open(); }
    LoaderGate(const LoaderGate&) = delete;
    LoaderGate& operator=(const LoaderGate&) = delete;
    void open()
    {
        if (!m_opened)
            m_open.set_value();
        m_opened = true;
    }

private:
    std::promise<void> m_open;
    bool m_opened = false;
};

struct Module {
    int kind = 0, x = 0, y = 0, w = 0, h = 0;
};
struct FModule {
    int module = 0, x = 0, y = 0, flags = 0;
};
struct Frame {
    int count = 0, first = 0;
};
struct AFrame {
    int frame = 0, duration = 0, x = 0, y = 0, flags = 0;
};
struct Anim {
    int count = 0, first = 0;
};

struct SpriteBytes {
    std::vector<Module> modules;
    std::vector<FModule> fmodules;
    std::vector<Frame> frames;
    std::vector<AFrame> aframes;
    std::vector<Anim> anims;

    std::vector<char> bytes() const
    {
        std::vector<char> out;
        auto u8 = [&](int v) { out.push_back(char(v)); };
        auto i16 = [&](int v) {
            out.push_back(char(v & 0xFF));
            out.push_back(char((v >> 8) & 0xFF));
        };
        i16(1);
        i16(0);
        i16(0);  // version, flags
        i16(int(modules.size()));
        for (const Module& m : modules) {
            u8(m.kind);
            if (m.kind != 253) {
                i16(m.x);
                i16(m.y);
            }
            i16(m.w);
            i16(m.h);
        }
        i16(int(fmodules.size()));
        for (const FModule& f : fmodules) {
            u8(f.module);
            i16(f.x);
            i16(f.y);
            u8(f.flags);
        }
        i16(int(frames.size()));
        for (const Frame& f : frames) {
            u8(f.count);
            u8(0);
            i16(f.first);
        }
        i16(int(aframes.size()));
        for (const AFrame& a : aframes) {
            u8(a.frame);
            u8(a.duration);
            i16(a.x);
            i16(a.y);
            u8(a.flags);
        }
        i16(int(anims.size()));
        for (const Anim& a : anims) {
            u8(a.count);
            u8(0);
            i16(a.first);
        }
        return out;
    }
};

// One module of w x h at (x, y), one frame showing it at (dx, dy), one
// animation of that frame.
inline SpriteBytes oneModule(int x, int y, int w, int h, int dx, int dy)
{
    SpriteBytes s;
    s.modules = {{0, x, y, w, h}};
    s.fmodules = {{0, dx, dy, 0}};
    s.frames = {{1, 0}};
    s.aframes = {{0, 1, 0, 0, 0}};
    s.anims = {{1, 0}};
    return s;
}

// Expects the view's animation scaled so that the frame rectangle of `anim`
// has the host's size, with its origin on the host's centre (whole halves).
inline void expectCoversHost(QVUIAnimation* view, int anim, const UI* host)
{
    Animation* animation = view->getAnimation();
    eng::Rect rect;
    ASSERT_TRUE(animation->GetAnimRect(rect, anim, 0));
    EXPECT_FLOAT_EQ(float(host->getWidth()), rect.size.width * animation->getScaleX());
    EXPECT_FLOAT_EQ(float(host->getHeight()), rect.size.height * animation->getScaleY());
    const eng::Point centre = animation->convertToWorldSpace(eng::Point(0.f, 0.f));
    const eng::Point wanted =
        host->convertToWorldSpace(eng::Point(float(host->getWidth() / 2), float(host->getHeight() / 2)));
    EXPECT_FLOAT_EQ(wanted.x, centre.x);
    EXPECT_FLOAT_EQ(wanted.y, centre.y);
}

}  // namespace spritetest
