// The game server's first messages on entering the world, handed to the
// client's handlers in-process: the hero's base record (which enters the
// in-game state and builds the HUD), the map, a monster in view, the hero's
// skills on the shortcut table, and the target.
#pragma once

#include <initializer_list>
#include <string>

class CHero;
class CMonster;
class CPet;

namespace worldplay {

struct HeroRecord {
    long long id = 8;
    std::string name = "Hero";
    int level = 10;
    int life = 80;
    int maxLife = 100;
    int exp = 0;
};

// What the start-up states have read before the world: the text table and
// the shared UI atlases.
void loadStartupResources();

// The hero's base record; the hero it made, or null.
CHero* enterAsHero(const HeroRecord& record = {});

// The map change to the map of that data id, the hero at (x, y).
void changeMap(int mapDataId, int x, int y, long long serverMapId = 500);

// A monster brought into view by a look list; the monster, or null.
CMonster* showMonster(long long id, int dataId, int x, int y, int hpPercent);

// A pet of kind 1 owned by owner, brought into view by a look list (a name of
// its own when not empty); the pet, or null.
CPet* showPet(long long id, long long owner, int x, int y, const std::string& name = "");

// The hero learns the skills; the shortcut table puts them in the first slots.
void fillSkillBar(CHero* hero, std::initializer_list<int> skills);

// The actor becomes the target.
void target(long long id);

}  // namespace worldplay
