/*
 * Wraps a particle system as an effect: load() creates the system and derives life style and life
 * time from it, Update() advances it and draw() shows it. The effect holds its own reference to
 * the system, taken in load() and released on replacement or destruction.
 */
#include "game/sfx/ParticleSFX.h"

#include "engine/ParticleSystemQuad.h"

ParticleSFX::ParticleSFX() = default;

ParticleSFX::~ParticleSFX()
{
    if (m_particleSystem)
        m_particleSystem->release();
}

ParticleSFX* ParticleSFX::create(const std::string& file)
{
    auto* sfx = new ParticleSFX();
    sfx->init();
    sfx->load(file.c_str());
    return sfx;
}

bool ParticleSFX::load(const char* file)
{
    m_file = file ? file : "";
    eng::ParticleSystemQuad* system = file ? eng::ParticleSystemQuad::create(file) : nullptr;
    // Returning before the release below keeps an earlier system in place when loading fails.
    if (!system)
        return false;
    if (m_particleSystem)
        m_particleSystem->release();
    m_particleSystem = system;
    m_particleSystem->retain();
    if (static_cast<int>(system->getDuration()) == eng::ParticleSystemQuad::kDurationInfinity) {
        SetLifeStyle(eLifeStyle_Permanent);
    } else {
        SetLifeStyle(eLifeStyle_Timed);
        // The last particle may be born at the very end of the duration, so its longest life is
        // added: 2 + 1 + 0.5 gives 3.5 seconds.
        SetLifeTime(system->getDuration() + system->getLife() + system->getLifeVar());
    }
    return true;
}

void ParticleSFX::Update(float dt)
{
    if (!m_particleSystem)
        return;
    m_particleSystem->update(dt);
    // Counts down here because the base Update() is not called; adding that call would spend the
    // time twice.
    if (GetLifeStyle() == eLifeStyle_Timed)
        SetLifeTime(GetLifeTime() - dt);
}

void ParticleSFX::SetPosition(int x, int y)
{
    ISFX::SetPosition(x, y);
    SetParticleSystemPosition(x, y);
}

void ParticleSFX::SetParticleSystemPosition(int x, int y)
{
    if (m_particleSystem)
        m_particleSystem->setPosition(float(x), float(y));
}

void ParticleSFX::draw()
{
    if (m_particleSystem)
        DrawNodeTransformed(m_particleSystem);
}
