// The quad particle system: particles emitted at a steady rate, each a
// textured, coloured square that moves (gravity mode: speed, angle, gravity,
// radial and tangential acceleration; radius mode: turning around the
// emitter while its radius changes), changes colour, size and spin over its
// life, and is drawn as one quad. Described by a ".plist" particle file:
//   duration (-1: endless), maxParticles, particleLifespan(+Variance),
//   emitterType (0 gravity, 1 radius), angle, speed, gravityx/y,
//   radialAcceleration, tangentialAcceleration, maxRadius, minRadius,
//   rotatePerSecond, sourcePositionVariancex/y, start/finishParticleSize,
//   rotationStart/End, start/finishColor{Red,Green,Blue,Alpha} (each with a
//   ...Variance), blendFuncSource/Destination, textureFileName and, when that
//   file is missing, textureImageData (base64 of a zlib/gzip-packed picture).
#pragma once

#include "engine/BlendFunc.h"
#include "engine/Node.h"
#include "engine/QuadBatch.h"

#include <random>
#include <string>
#include <vector>

namespace eng {

class PlistValue;
class Texture2D;

class ParticleSystemQuad : public Node {
public:
    enum class Mode { Gravity, Radius };
    // Free: particles stay where they were emitted when the emitter moves;
    // Grouped: they move with the emitter.
    enum class PositionType { Free, Grouped };
    static constexpr int kDurationInfinity = -1;
    static constexpr unsigned kMaxParticles = 65536;

    // Null (with a log line) when the file cannot be read or is not a particle description.
    static ParticleSystemQuad* create(const std::string& plistFile);
    ParticleSystemQuad();
    ~ParticleSystemQuad() override;
    bool initWithFile(const std::string& plistFile);
    // `folder` resolves the texture file name (ends with "/" or is empty).
    bool initWithDictionary(const PlistValue& dict, const std::string& folder);

    // Advances the system by dt seconds (also called by the scheduler while
    // the system runs in the scene).
    void update(float dt) override;
    void draw() override;
    void onEnter() override;
    void onExit() override;

    // Stops emitting; living particles run out.
    void stopSystem();
    // Starts again from no particles and elapsed 0.
    void resetSystem();
    bool isActive() const { return m_active; }
    // Removes itself from its parent once stopped and empty.
    void setAutoRemoveOnFinish(bool on) { m_autoRemove = on; }

    float getDuration() const { return m_duration; }
    float getLife() const { return m_life; }
    float getLifeVar() const { return m_lifeVar; }
    float getEmissionRate() const { return m_emissionRate; }
    unsigned getTotalParticles() const { return m_totalParticles; }
    unsigned getParticleCount() const { return unsigned(m_particles.size()); }
    Mode getMode() const { return m_mode; }
    void setPositionType(PositionType t) { m_positionType = t; }
    PositionType getPositionType() const { return m_positionType; }
    Texture2D* getTexture() const { return m_texture; }
    void setTexture(Texture2D* texture);
    const BlendFunc& getBlendFunc() const { return m_blend; }
    void setBlendFunc(const BlendFunc& b) { m_blend = b; }
    void setSeed(uint32_t seed) { m_random.seed(seed); }

    struct Particle {
        Point pos;       // from the emitter (gravity) or around it (radius)
        Point startPos;  // the emitter's world position at emission (free)
        Color4F color;
        Color4F deltaColor;
        float size = 0.f, deltaSize = 0.f;
        float rotation = 0.f, deltaRotation = 0.f;
        float timeToLive = 0.f;
        Point dir;
        float radialAccel = 0.f, tangentialAccel = 0.f;
        float angle = 0.f, degreesPerSecond = 0.f, radius = 0.f, deltaRadius = 0.f;
    };
    const std::vector<Particle>& getParticles() const { return m_particles; }

private:
    float rand11() { return m_dist(m_random); }
    void addParticle();

    Mode m_mode = Mode::Gravity;
    PositionType m_positionType = PositionType::Free;
    float m_duration = 0.f;
    float m_elapsed = 0.f;
    float m_emitCounter = 0.f;
    float m_emissionRate = 0.f;
    bool m_active = true;
    bool m_autoRemove = false;
    unsigned m_totalParticles = 0;
    float m_life = 0.f, m_lifeVar = 0.f;
    float m_angle = 0.f, m_angleVar = 0.f;
    Point m_posVar;
    float m_startSize = 0.f, m_startSizeVar = 0.f, m_endSize = 0.f, m_endSizeVar = 0.f;
    float m_startSpin = 0.f, m_startSpinVar = 0.f, m_endSpin = 0.f, m_endSpinVar = 0.f;
    Color4F m_startColor, m_startColorVar, m_endColor, m_endColorVar;
    // gravity mode
    Point m_gravity;
    float m_speed = 0.f, m_speedVar = 0.f;
    float m_radialAccel = 0.f, m_radialAccelVar = 0.f, m_tangentialAccel = 0.f, m_tangentialAccelVar = 0.f;
    // radius mode
    float m_startRadius = 0.f, m_startRadiusVar = 0.f, m_endRadius = 0.f, m_endRadiusVar = 0.f;
    float m_rotatePerSecond = 0.f, m_rotatePerSecondVar = 0.f;

    BlendFunc m_blend;
    Texture2D* m_texture = nullptr;
    std::vector<Particle> m_particles;
    QuadBatch m_quads;
    std::mt19937 m_random{5489u};
    std::uniform_real_distribution<float> m_dist{-1.f, 1.f};
};

}  // namespace eng
