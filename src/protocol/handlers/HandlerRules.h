// The arithmetic and text rules of the general handlers, on their own.
#pragma once

#include <string>

#include "engine/Geometry.h"

namespace handlers {

// How many levels the last level change raised the hero by (cleared by the
// next experience change).
int levelsGained();
void resetLevelsGained();

// The experience shown as gained: new - old, plus the experience of each of
// the `levels` levels below `level` when the hero has just risen by them;
// capped to a 32-bit count.
int experienceGain(int oldExp, int newExp, int level, int levels);

// The life fraction of a character: 0 for a maximum of 0 or less.
float lifeFraction(int life, int maxLife);

// The place of a flower effect for the particle record's alignment.
eng::Point flowerEffectPlace(int alignX, int alignY, const eng::Size& window);

// The part of a cue text: 1 before the first comma, 2 after it, else the whole.
std::string cuePart(const std::string& cue, int part);

}  // namespace handlers
