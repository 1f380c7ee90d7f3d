// The registry of every actor in the scene, owned by the root scene. It
// does not own the actors: AddActor puts an actor into the map's actor
// layer, which holds it, and DelActor takes it off again. It knows the hero
// and the three markers, updates every actor once a frame under the
// display-shield settings, picks actors by touch, chooses targets, uses the
// transport the hero steps on and frees sprite textures when memory is short.
#pragma once

#include <list>
#include <map>
#include <unordered_map>
#include <vector>

#include "common/util/EventManager.h"

namespace eng {
class Event;
struct Point;
class Touch;
}  // namespace eng
class Actor;
class AOEpick;
class CHero;
class Click;
class Map;
class Pick;

// One candidate of the target button's cycle.
struct ActorDis {
    float distance = 0.f;  // squared distance to the hero
    Actor* actor = nullptr;
    bool operator<(const ActorDis& other) const { return distance < other.distance; }
};

class ActorManager : public OneEventObject {
public:
    static constexpr long long kFirstClientActorID = 0x07F8000000000001LL;

    ActorManager();
    ~ActorManager() override;
    ActorManager(const ActorManager&) = delete;
    ActorManager& operator=(const ActorManager&) = delete;

    // The actor registered under the id, or null (also for an entry that
    // holds null for a while).
    Actor* FindActor(long long id) const;
    // Changes whenever an entry of any registry changes (and when a registry is made or
    // goes): an actor found under an id is still that id's while this stays the same.
    static unsigned long long entriesVersion();
    const std::map<long long, Actor*>& GetMapActors() const { return m_actors; }
    // Every registered actor of the kind (and data id), in id order.
    void getActors(int kind, std::list<Actor*>& out) const;
    void getActors(int kind, int dataID, std::list<Actor*>& out) const;

    // Registers the actor and puts it on the map; an actor already under
    // that id is deleted first (with an error line).
    void AddActor(Actor* actor);
    // Takes the actor of that id off the map and out of the registry; asked
    // for during the update walk, it waits until the walk has ended.
    void DelActor(long long id);
    // Deletes the actor after the registry's current (or next) update walk.
    void DelayDelActor(long long id);
    const std::vector<long long>& getDelayedDeletes() const { return m_delayedDeletes; }
    // An actor being destroyed nulls its own entry; the next update drops it.
    void forgetDestroyedActor(long long id, const Actor* actor);

    CHero* GetHero() const { return m_hero; }
    // Makes the actor the hero (null forgets it); the registry keeps one
    // reference on the hero, and an earlier hero leaves the registry.
    void SetHero(CHero* hero);
    Click* GetClick() const { return m_click; }
    Pick* Getpick() const { return m_pick; }
    void setPick(Pick* pick) { m_pick = pick; }
    AOEpick* GetAOEpick() const { return m_aoePick; }
    void setMap(Map* map) { m_map = map; }
    Map* getMap() const { return m_map; }

    // Another client-only actor id (the first is 0x07F8000000000002); such
    // ids lie far above the server's.
    long long incClientActorID() { return ++m_clientActorID; }
    void cleartimeNonce() { m_lastTransportTime = 0; }

    // A tap on the world (when it ends): true when an actor took it.
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event);
    // The actors a tap at the point (a touch's location) tries, in order: those
    // shown and tappable whose select rectangle holds it, or an NPC among them alone.
    std::vector<Actor*> actorsAt(const eng::Point& at) const;
    // The nearest actor the hero may attack, or null.
    Actor* AutoSelectTarget();
    // Steps through the five nearest targets, press by press.
    Actor* SelectTarget();
    // The hero was placed: a transport within reach is used.
    void onHeroPosSet();

    // Frees texture memory on a memory warning.
    void doReleaseMemory();
    // Creates the markers that do not exist yet.
    void onGameStateEnter();
    // Deletes every actor and forgets the hero and the markers.
    void onGameStateLeave();
    // Drops the actors of the old map; the hero and the markers stay.
    void onChangeMap();
    void clearAllActors();
    // Advances every actor by the frame time.
    virtual void update(float dt);
    void updateAllNpcIcon();

    int getShownPlayers() const { return m_shownPlayers; }

private:
    // Takes a registered actor off the map (its entry is the caller's business).
    void detachActor(Actor* actor);
    // Clears the clicked, picked and area-picked actor when it is this one.
    void forgetPicks(const Actor* actor);
    // The registry's entries change only here, so the id index stays the map's image.
    void setEntry(long long id, Actor* actor);
    void eraseEntry(std::map<long long, Actor*>::iterator it);

    long long m_clientActorID = kFirstClientActorID;
    CHero* m_hero = nullptr;
    Click* m_click = nullptr;
    Pick* m_pick = nullptr;
    AOEpick* m_aoePick = nullptr;
    std::map<long long, Actor*> m_actors;         // in id order, for the walks
    std::unordered_map<long long, Actor*> m_ids;  // the same entries, for FindActor
    std::map<long long, Actor*> m_transports;
    std::vector<long long> m_delayedDeletes;
    long long m_lastTransportTime = 0;
    Map* m_map = nullptr;
    int m_shownPlayers = 0;
    // Set during the update walk: deletions asked for then are deferred.
    bool m_walking = false;
    // The entries as they were at entriesVersion() m_walkVersion, for the update walk.
    std::vector<std::pair<long long, Actor*>> m_walk;
    unsigned long long m_walkVersion = 0;
};
