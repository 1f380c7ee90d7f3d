#pragma once
// The few game values that the Java part reads through the getter exports,
// published by the main thread once a frame so that a Java thread reads a
// consistent copy without touching the root scene.

#include <string>

namespace bridge {

struct HeroFacts {
    bool present = false;
    int level = 0;
    std::string name;
};

// Main thread.
void publishHero(const HeroFacts& hero);
// hasScene false: no root scene runs (the game-server id reads 0).
void publishGameServer(bool hasScene, unsigned short gameServerId);
// Back to the start values: no hero, no root scene.
void clearGameFacts();

// Any thread.
HeroFacts heroFacts();
// The game-server id cut to 16 bits and widened with its sign; 0 without a root scene.
int gameServerFact();

}  // namespace bridge
