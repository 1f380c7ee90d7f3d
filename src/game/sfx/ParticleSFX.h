// An effect that shows a quad particle system made from a particle file.
#pragma once

#include <string>

#include "game/sfx/ISFX.h"

class ParticleSFX : public ISFX {
public:
    // A new effect of the particle file, handed over as made (one reference).
    static ParticleSFX* create(const std::string& file);
    const std::string& getFile() const { return m_file; }

private:
    std::string m_file;
};
