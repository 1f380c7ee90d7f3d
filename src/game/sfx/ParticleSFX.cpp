#include "game/sfx/ParticleSFX.h"

ParticleSFX* ParticleSFX::create(const std::string& file)
{
    // TODO: filled in with the visual effects: the particle system of the file as the effect's child.
    auto* sfx = new ParticleSFX();
    sfx->init();
    sfx->m_file = file;
    return sfx;
}
