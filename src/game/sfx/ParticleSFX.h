// An effect that shows a quad particle system made from a particle file:
// endless systems are permanent, others last their duration plus the
// particles' life and its variance.
#pragma once

#include <string>

#include "game/sfx/ISFX.h"

namespace eng {
class ParticleSystemQuad;
}

class ParticleSFX : public ISFX {
public:
    ParticleSFX();
    ~ParticleSFX() override;
    // A new effect of the particle file, handed over as made (one reference);
    // the effect stays empty when the file cannot be read.
    static ParticleSFX* create(const std::string& file);

    // Makes the particle system; false when the file cannot be read.
    bool load(const char* file);
    void Update(float dt) override;
    void SetPosition(int x, int y) override;
    using ISFX::SetPosition;
    void SetParticleSystemPosition(int x, int y);
    void draw() override;

    eng::ParticleSystemQuad* getParticleSystem() const { return m_particleSystem; }
    const std::string& getFile() const { return m_file; }

private:
    eng::ParticleSystemQuad* m_particleSystem = nullptr;
    std::string m_file;
};
