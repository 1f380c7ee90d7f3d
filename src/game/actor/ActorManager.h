// The registry of every actor in view, owned by the root scene. It does not
// own the actors: AddActor puts an actor into the map's actor layer, which
// holds it, and DelActor takes it off again. The hero is the exception: the
// registry keeps one reference on it while it is the hero.
#pragma once

#include <map>
#include <vector>

namespace eng {
class Event;
class Touch;
}
class Actor;
class CHero;
class Click;
class Map;

class ActorManager {
public:
    static constexpr long long kFirstClientActorID = 0x07F8000000000001LL;

    ActorManager();
    virtual ~ActorManager();
    ActorManager(const ActorManager&) = delete;
    ActorManager& operator=(const ActorManager&) = delete;

    // The actor registered under the id, or null.
    Actor* FindActor(long long id) const;
    // Registers the actor and puts it on the map; an actor already under
    // that id is deleted first (with an error line).
    void AddActor(Actor* actor);
    // Takes the actor of that id off the map and out of the registry.
    void DelActor(long long id);
    // Deletes the actor after the registry's next update walk.
    void DelayDelActor(long long id);
    // The hero, or null before it exists.
    CHero* GetHero() const { return m_hero; }
    // Makes the actor the hero (null forgets it); the registry keeps a reference.
    void SetHero(CHero* hero);
    Click* GetClick() const { return m_click; }
    const std::map<long long, Actor*>& getActors() const { return m_actors; }

    // Another client-only actor id (the first is 0x07F8000000000002).
    long long incClientActorID() { return ++m_clientActorID; }
    void cleartimeNonce() { m_lastTransportTime = 0; }

    // A tap on the world: true when an actor took it.
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event);
    // The hero was placed.
    void onHeroPosSet();

    // Frees texture memory on a memory warning.
    void doReleaseMemory();
    // Creates the marker actors once.
    void onGameStateEnter();
    // Deletes every actor and forgets the hero.
    void onGameStateLeave();
    // Drops the actors of the old map; the hero and the markers stay.
    void onChangeMap();
    void clearAllActors();
    void setMap(Map* map) { m_map = map; }
    Map* getMap() const { return m_map; }
    // Advances every actor by the frame time.
    void update(float dt);
    void updateAllNpcIcon();

private:
    Map* m_map = nullptr;
    CHero* m_hero = nullptr;
    Click* m_click = nullptr;
    std::map<long long, Actor*> m_actors;
    std::map<long long, Actor*> m_transports;
    std::vector<long long> m_delayedDeletes;
    long long m_clientActorID = kFirstClientActorID;
    long long m_lastTransportTime = 0;
};
