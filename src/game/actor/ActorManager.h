// The registry of every actor in view, owned by the root scene.
#pragma once

#include <map>

class Actor;
class CHero;
class Map;

class ActorManager {
public:
    ActorManager();
    virtual ~ActorManager();
    ActorManager(const ActorManager&) = delete;
    ActorManager& operator=(const ActorManager&) = delete;

    // The actor registered under the id, or null.
    Actor* FindActor(long long id) const;
    // Removes the actor of that id from the registry and the map.
    void DelActor(long long id);
    // The hero, or null before it exists.
    CHero* GetHero() const { return m_hero; }
    // Makes the actor the hero (null forgets it); the registry keeps a reference.
    void SetHero(CHero* hero);

    // Frees texture memory on a memory warning.
    void doReleaseMemory();
    // Creates the marker actors once.
    void onGameStateEnter();
    // Deletes every actor and forgets the hero.
    void onGameStateLeave();
    void setMap(Map* map) { m_map = map; }
    Map* getMap() const { return m_map; }
    // Advances every actor by the frame time.
    void update(float dt);
    void updateAllNpcIcon();

private:
    Map* m_map = nullptr;
    CHero* m_hero = nullptr;
    std::map<long long, Actor*> m_actors;
};
