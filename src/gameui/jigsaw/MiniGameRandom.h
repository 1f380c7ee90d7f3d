// The random source of the mini-games (jigsaw, tile elimination, card
// turning): POSIX lrand48 unless a test gives another one.
#pragma once

#include <cstdlib>

namespace minigame {

using RandomFun = long (*)();

inline RandomFun& randomSource()
{
    static RandomFun source = nullptr;
    return source;
}

// A non-negative draw.
inline long draw()
{
    RandomFun f = randomSource();
    const long v = f ? f() : lrand48();
    return v < 0 ? -v : v;
}

// Gives the games another source; null goes back to lrand48.
inline void setRandomSource(RandomFun f) { randomSource() = f; }

}  // namespace minigame
