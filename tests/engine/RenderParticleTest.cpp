/*
 * Drives particle systems through hand-stepped update calls and checks how many particles live,
 * where they are and what reaches the frame. Each system starts as a property list built from
 * defaults plus a test's overrides, written to a temporary file and loaded back, so the reader is
 * exercised along with the simulation. Time passes in fixed steps, which lets the expected counts
 * and positions be worked out by hand. The remaining tests cover descriptions that must be
 * refused, clamped or given default values.
 */
#include "RenderTestSupport.h"
#include "support/TestFiles.h"

#include "engine/ParticleSystemQuad.h"
#include "engine/TextureCache.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <map>
#include <sstream>

namespace {

using rendertest::Pixel;

// Packs three bytes into 24 bits and emits them as four 6-bit digits. A short last group is filled
// with zero bits and marked with '=': the single byte 0x4D gives digits 19 and 16, so "TQ==".
std::string base64(const std::vector<uint8_t>& in)
{
    static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < in.size(); i += 3) {
        uint32_t v = uint32_t(in[i]) << 16;
        if (i + 1 < in.size())
            v |= uint32_t(in[i + 1]) << 8;
        if (i + 2 < in.size())
            v |= in[i + 2];
        out += k[v >> 18 & 63];
        out += k[v >> 12 & 63];
        out += i + 1 < in.size() ? k[v >> 6 & 63] : '=';
        out += i + 2 < in.size() ? k[v & 63] : '=';
    }
    return out;
}

// A particle description; `values` override the defaults.
std::string particlePlist(std::map<std::string, std::string> values)
{
    std::map<std::string, std::string> v = {
        {"maxParticles", "10"},
        {"duration", "2"},
        {"particleLifespan", "1.5"},
        {"particleLifespanVariance", "0.5"},
        {"emitterType", "0"},
        {"angle", "90"},
        {"speed", "0"},
        {"startParticleSize", "10"},
        {"finishParticleSize", "-1"},
        {"startColorRed", "1"},
        {"startColorGreen", "1"},
        {"startColorBlue", "1"},
        {"startColorAlpha", "1"},
        {"finishColorRed", "1"},
        {"finishColorGreen", "1"},
        {"finishColorBlue", "1"},
        {"finishColorAlpha", "1"},
        {"blendFuncSource", "770"},
        {"blendFuncDestination", "771"},
    };
    // Assignment replaces a default or adds a key that has none, such as gravityy or
    // textureFileName.
    for (auto& [k, val] : values)
        v[k] = val;
    std::ostringstream s;
    s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
    for (auto& [k, val] : v) {
        // These two keys must be written as strings; the others go out as reals. Values are not
        // escaped, so they must not contain '<' or '&', which base64 text does not.
        const bool text = k == "textureFileName" || k == "textureImageData";
        s << "<key>" << k << "</key><" << (text ? "string" : "real") << ">" << val << "</" << (text ? "string" : "real")
          << ">\n";
    }
    s << "</dict></plist>\n";
    return s.str();
}

class RenderParticles : public rendertest::SceneRenderTest {
protected:
    // Writes the description under the temporary folder and creates the system from that path. The
    // result is null when the description is refused, so callers check it before use.
    eng::ParticleSystemQuad* load(const std::string& name, std::map<std::string, std::string> values)
    {
        const std::string path = rendertest::writeTempFile(name, particlePlist(std::move(values)));
        return eng::ParticleSystemQuad::create(path);
    }
};

TEST_F(RenderParticles, FiniteSystemEmitsStopsAndRunsOut)
{
    eng::ParticleSystemQuad* ps = load("a.plist", {});
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->getDuration(), 2.f);
    EXPECT_EQ(ps->getLife(), 1.5f);
    EXPECT_EQ(ps->getLifeVar(), 0.5f);
    // The rate is not in the description: it follows from the particle limit divided by the mean
    // lifespan, here 10 / 1.5 = 6.67 per second.
    EXPECT_NEAR(ps->getEmissionRate(), 10 / 1.5f, 1e-5f);
    EXPECT_EQ(ps->getTotalParticles(), 10u);
    ps->update(0.5f);
    // Half a second at that rate is due 3.33 particles, and only whole ones are emitted.
    EXPECT_EQ(ps->getParticleCount(), 3u);  // 6.67 per second
    for (int i = 0; i < 4; ++i)
        ps->update(0.5f);
    EXPECT_LE(ps->getParticleCount(), 10u);
    EXPECT_FALSE(ps->isActive());  // 2.5 s > duration
    // Another 2.5 s outlasts the longest possible life, 1.5 + 0.5 s, so even the last particle
    // emitted is gone.
    for (int i = 0; i < 5; ++i)
        ps->update(0.5f);
    EXPECT_EQ(ps->getParticleCount(), 0u);  // every particle lived at most 2 s
    ps->resetSystem();
    EXPECT_TRUE(ps->isActive());
}

TEST_F(RenderParticles, EndlessSystemKeepsEmitting)
{
    eng::ParticleSystemQuad* ps = load("b.plist", {{"duration", "-1"}});
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(int(ps->getDuration()), eng::ParticleSystemQuad::kDurationInfinity);
    // Ten seconds in all, well past the default duration of 2 s and several lifespans long.
    for (int i = 0; i < 100; ++i)
        ps->update(0.1f);
    EXPECT_TRUE(ps->isActive());
    EXPECT_GT(ps->getParticleCount(), 0u);
}

TEST_F(RenderParticles, GravityAndRadiusModesMoveParticles)
{
    // One particle at most and no lifespan variance make the emission interval exactly 1.5 s, so
    // the 1.6 s step below yields a single particle whose motion can be predicted.
    eng::ParticleSystemQuad* up = load(
        "c.plist", {{"speed", "100"}, {"particleLifespanVariance", "0"}, {"gravityy", "-40"}, {"maxParticles", "1"}});
    ASSERT_NE(up, nullptr);
    up->setPositionType(eng::ParticleSystemQuad::PositionType::Grouped);
    up->update(1.6f);  // one particle per 1.5 s
    ASSERT_EQ(up->getParticleCount(), 1u);
    // A particle emitted during an update is not moved by that same update, so it still sits at
    // the origin.
    EXPECT_EQ(up->getParticles()[0].pos, eng::Point(0, 0));
    up->update(0.5f);
    const auto& p = up->getParticles()[0];
    EXPECT_NEAR(p.pos.x, 0.f, 1e-3f);
    // Gravity lowers the speed from 100 to 80 before the position advances, giving 40. Moving
    // first would give 50.
    EXPECT_NEAR(p.pos.y, (100 - 40 * 0.5f) * 0.5f, 1e-2f);  // one Euler step: v then x

    // Equal outer and inner radii keep the distance from the centre at 30 while the angle changes,
    // so the check below holds for particles of any age.
    eng::ParticleSystemQuad* ring = load("d.plist", {{"emitterType", "1"},
                                                     {"maxRadius", "30"},
                                                     {"minRadius", "30"},
                                                     {"rotatePerSecond", "90"},
                                                     {"maxParticles", "5"}});
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->getMode(), eng::ParticleSystemQuad::Mode::Radius);
    for (int i = 0; i < 6; ++i)
        ring->update(0.2f);
    ASSERT_GT(ring->getParticleCount(), 0u);
    for (const auto& q : ring->getParticles())
        EXPECT_NEAR(q.pos.length(), 30.f, 1e-3f);
}

TEST_F(RenderParticles, DrawsTexturedParticlesFromFileOrEmbeddedPicture)
{
    rendertest::writeTempFile("spark.png", rendertest::solidPNG(4, 4, Pixel{255, 255, 255, 255}));
    eng::ParticleSystemQuad* fromFile = load("e.plist", {{"textureFileName", "spark.png"}, {"duration", "-1"}});
    ASSERT_NE(fromFile, nullptr);
    ASSERT_NE(fromFile->getTexture(), nullptr);
    // The description keeps the default factors 770 and 771, so this pair comes from loading the
    // picture, not from the file's numbers.
    EXPECT_EQ(fromFile->getBlendFunc(), eng::kBlendPremultiplied);  // premultiplied picture

    // The embedded picture: a red PNG, zlib-packed and base64-encoded.
    const std::vector<uint8_t> png = rendertest::solidPNG(4, 4, Pixel{255, 0, 0, 255});
    // compress needs room for the worst case up front and then stores the real size in len; the
    // resize below drops the unused tail before encoding.
    uLongf len = compressBound(uLong(png.size()));
    std::vector<uint8_t> z(len);
    ASSERT_EQ(compress(z.data(), &len, png.data(), uLong(png.size())), Z_OK);
    z.resize(len);
    // No file named none.png is written here, so the texture has to come from the embedded data.
    eng::ParticleSystemQuad* embedded =
        load("f.plist", {{"textureFileName", "none.png"}, {"textureImageData", base64(z)}, {"duration", "-1"}});
    ASSERT_NE(embedded, nullptr);
    ASSERT_NE(embedded->getTexture(), nullptr);

    fromFile->setPosition(40, 60);
    embedded->setPosition(120, 60);
    scene->addChild(fromFile);
    scene->addChild(embedded);
    // Particles come from update, so without these steps the systems would have nothing to show.
    // With speed 0 they stay on their emitters, which stand 80 apart and so do not overlap at size
    // 10.
    fromFile->update(0.5f);
    embedded->update(0.5f);
    ASSERT_GT(fromFile->getParticleCount(), 0u);
    const auto px = frame();
    EXPECT_EQ(at(px, 40, 60), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(at(px, 120, 60), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(at(px, 40, 70), (Pixel{0, 0, 0, 255}));  // size 10: 35..45
}

TEST_F(RenderParticles, BrokenDescriptionsGiveNoSystem)
{
    rendertest::LogCapture log;
    EXPECT_EQ(eng::ParticleSystemQuad::create(testsupport::testPath("missing.plist")), nullptr);
    EXPECT_TRUE(log.contains("file not found"));
    const std::string bad = rendertest::writeTempFile("bad.plist", std::string("<plist><array></array></plist>"));
    EXPECT_EQ(eng::ParticleSystemQuad::create(bad), nullptr);
    EXPECT_TRUE(log.contains("not a dictionary"));
    EXPECT_EQ(load("neg.plist", {{"maxParticles", "-3"}}), nullptr);
    // An oversized limit is cut to the maximum and the system still loads, whereas the negative
    // one above is refused.
    eng::ParticleSystemQuad* huge = load("huge.plist", {{"maxParticles", "1e12"}});
    ASSERT_NE(huge, nullptr);
    EXPECT_EQ(huge->getTotalParticles(), eng::ParticleSystemQuad::kMaxParticles);
}

TEST_F(RenderParticles, BlendFactorsGLDoesNotTakeFallBackToTheDefaults)
{
    rendertest::LogCapture log;
    // Factors arrive as text numbers and must be whole values that GL accepts in that position.
    // Negative, huge and fractional ones are replaced and logged, and the system is still created.
    const struct {
        const char* src;
        const char* dst;
        eng::BlendFunc want;
    } cases[] = {
        {"770", "1", {GL_SRC_ALPHA, GL_ONE}},
        {"-5", "1e30", {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}},
        {"770.5", "776", {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}},  // saturate is a source factor only
        {"776", "0", {GL_SRC_ALPHA_SATURATE, GL_ZERO}},
    };
    for (const auto& c : cases) {
        // Each case overwrites the same file, so creating a system has to read the description
        // afresh.
        eng::ParticleSystemQuad* p = load("blend.plist", {{"blendFuncSource", c.src}, {"blendFuncDestination", c.dst}});
        ASSERT_NE(p, nullptr) << c.src;
        EXPECT_EQ(p->getBlendFunc(), c.want) << c.src << " " << c.dst;
    }
    EXPECT_TRUE(log.contains("is not a blend factor"));
}

}  // namespace
