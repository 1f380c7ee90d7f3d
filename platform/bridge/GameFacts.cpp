/*
 * Keeps the last published hero under a mutex and the game-server id in a separate atomic, so each
 * is read whole, though the two may come from different frames.
 */
#include "platform/bridge/GameFacts.h"

#include <atomic>
#include <mutex>

namespace bridge {

namespace {

std::mutex g_mutex;
HeroFacts g_hero;
std::atomic<int> g_gameServer{0};

}  // namespace

void publishHero(const HeroFacts& hero)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // An unchanged hero costs a comparison, not a copy.
    if (g_hero.present != hero.present || g_hero.level != hero.level || g_hero.name != hero.name)
        g_hero = hero;
}

void publishGameServer(bool hasScene, unsigned short gameServerId)
{
    // An id of 40000 is stored as -25536; 32767 stays as it is.
    g_gameServer.store(hasScene ? static_cast<short>(gameServerId) : 0);
}

void clearGameFacts()
{
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_hero = HeroFacts();
    }
    g_gameServer.store(0);
}

HeroFacts heroFacts()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_hero;
}

int gameServerFact() { return g_gameServer.load(); }

}  // namespace bridge
