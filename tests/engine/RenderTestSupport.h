// Helpers shared by the drawing tests: an off-screen GL context, captured
// render-log lines and picture fixtures.
#pragma once

#include "engine/EGLOffscreenContext.h"
#include "engine/OffscreenGLView.h"
#include "engine/RenderLog.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace rendertest {

// Captures every render-log line while alive.
class LogCapture {
public:
    LogCapture()
    {
        eng::setRenderLogSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex_);
            lines_.push_back(line);
        });
    }
    ~LogCapture() { eng::setRenderLogSink(nullptr); }
    std::vector<std::string> lines() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }
    bool contains(const std::string& part) const
    {
        for (const auto& l : lines())
            if (l.find(part) != std::string::npos)
                return true;
        return false;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

struct Pixel {
    uint8_t r, g, b, a;
    bool operator==(const Pixel& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

inline std::ostream& operator<<(std::ostream& os, const Pixel& p)
{
    return os << "(" << int(p.r) << "," << int(p.g) << "," << int(p.b) << "," << int(p.a) << ")";
}

// Pixel (x, y) of a top-down RGBA picture of the given width; y counted from
// the bottom (GL's convention) when `fromBottom`.
inline Pixel pixelAt(const std::vector<uint8_t>& rgba, int width, int height, int x, int y, bool fromBottom = true)
{
    const int row = fromBottom ? height - 1 - y : y;
    const size_t i = (size_t(row) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

inline bool near(const Pixel& a, const Pixel& b, int tolerance)
{
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance && d(a.a, b.a) <= tolerance;
}

// A fixture with a current off-screen context of the given size.
class GLContextTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(context.create(frameWidth(), frameHeight())) << "no off-screen GL context"; }
    void TearDown() override { context.destroy(); }
    virtual int frameWidth() const { return 64; }
    virtual int frameHeight() const { return 64; }
    eng::EGLOffscreenContext context;
};

// A picture whose every pixel differs: handy for exact round trips.
inline std::vector<uint8_t> patternRGBA(uint32_t w, uint32_t h)
{
    std::vector<uint8_t> p(size_t(w) * h * 4);
    for (uint32_t y = 0; y < h; ++y) {
        for (uint32_t x = 0; x < w; ++x) {
            uint8_t* q = &p[(size_t(y) * w + x) * 4];
            q[0] = uint8_t(x * 37 + y * 11);
            q[1] = uint8_t(y * 53 + x * 7);
            q[2] = uint8_t((x ^ y) * 29);
            q[3] = uint8_t(255 - (x * 13 + y * 17));
        }
    }
    return p;
}

// Writes bytes to a file in the test's folder (testsupport::testPath);
// returns its path.
std::string writeTempFile(const std::string& name, const std::vector<uint8_t>& bytes);
std::string writeTempFile(const std::string& name, const std::string& text);
// A PNG of w x h pixels of one straight-alpha colour.
std::vector<uint8_t> solidPNG(uint32_t w, uint32_t h, Pixel colour);

// A texture from straight-alpha RGBA rows (top row first), sampled without
// filtering; autoreleased.
eng::Texture2D* rawTexture(const std::vector<uint8_t>& rgba, unsigned w, unsigned h, bool premultiplied);
// A sprite of the texture with its lower left corner at (x, y), scaled by
// (sx, sy), added to the parent.
eng::Sprite* addSprite(eng::Node* parent, eng::Texture2D* tex, float x, float y, float sx, float sy);

// A running director drawing into an off-screen view of the frame size with
// the design resolution given, 2-D projection, and a running scene.
class SceneRenderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    virtual eng::Size frameSize() const { return eng::Size(160, 120); }
    virtual eng::Size designSize() const { return frameSize(); }
    // One frame; returns its pixels.
    std::vector<uint8_t> frame();
    Pixel at(const std::vector<uint8_t>& px, int x, int y) const
    {
        return pixelAt(px, int(view->getFrameSize().width), int(view->getFrameSize().height), x, y);
    }
    eng::OffscreenGLView* view = nullptr;
    eng::Scene* scene = nullptr;
};

}  // namespace rendertest
