// A sprite-animation file: modules, frames and animations over its texture
// pages, shared through the sprite cache.
#pragma once

#include "engine/Ref.h"

class ASprite : public eng::Ref {
public:
    ASprite();
    ~ASprite() override;

    bool IsDataLoaded() const;
    // Number of animations.
    int GetAnimNumber() const;
};
