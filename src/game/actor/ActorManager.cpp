#include "game/actor/ActorManager.h"

#include "common/Log.h"
#include "engine/Touch.h"
#include "game/actor/CHero.h"
#include "game/actor/Click.h"
#include "game/map/CRouting.h"
#include "game/map/Map.h"

ActorManager::ActorManager() = default;

ActorManager::~ActorManager() { onGameStateLeave(); }

Actor* ActorManager::FindActor(long long id) const
{
    auto it = m_actors.find(id);
    return it == m_actors.end() ? nullptr : it->second;
}

void ActorManager::AddActor(Actor* actor)
{
    if (!actor)
        return;
    actor->retain();
    const long long id = actor->getActorID();
    if (Actor* old = FindActor(id); old && old != actor) {
        Log::GetInstance()->error_out("ActorManager::AddActor nActorID[%lld] exist", id);
        DelActor(id);
    }
    m_actors[id] = actor;
    if (m_map && !actor->getParent())
        m_map->addActorToMap(actor);
    if (actor->getActorType() == ACTORTYPE_TRANSPORT)
        m_transports[id] = actor;
    actor->release();
}

void ActorManager::DelActor(long long id)
{
    auto it = m_actors.find(id);
    if (it != m_actors.end()) {
        Actor* actor = it->second;
        m_actors.erase(it);
        if (actor) {
            if (auto* player = dynamic_cast<CPlayer*>(actor);
                player && actor->getActorType() == ACTORTYPE_PLAYER && player->getConvoyActorID() != 0)
                DelayDelActor(player->getConvoyActorID());
            if (actor == m_click)
                m_click = nullptr;
            actor->retain();   // alive until every holder has let go below
            if (m_map && actor->getParent())
                m_map->delActorFromMap(actor);
            if (actor == m_hero) {
                m_hero = nullptr;
                actor->release();   // the registry's hero reference
            }
            actor->release();
        }
    }
    m_transports.erase(id);
}

void ActorManager::DelayDelActor(long long id) { m_delayedDeletes.push_back(id); }

void ActorManager::SetHero(CHero* hero)
{
    if (hero == m_hero)
        return;
    if (m_hero)
        DelActor(m_hero->getActorID());   // the old hero leaves the registry and the map
    if (!hero)
        return;
    hero->retain();
    const long long id = hero->getActorID();
    if (Actor* other = FindActor(id); other && other != hero)
        DelActor(id);
    m_hero = hero;
    m_actors[id] = hero;
}

bool ActorManager::ccTouchBegan(eng::Touch* touch, eng::Event*)
{
    // TODO: filled in with the registry: targets, fight, talk and gather tasks, the NPC priority.
    if (!touch)
        return false;
    const eng::Point at = touch->getLocation();
    for (auto& [id, actor] : m_actors) {
        if (!actor || !actor->isVisible() || !actor->getCanBeenClick() || actor == m_hero)
            continue;
        const eng::Point local = actor->convertToNodeSpace(at);
        if (!actor->getSelectRect().containsPoint(local))
            continue;
        switch (actor->getActorType()) {
        case ACTORTYPE_TRANSPORT:
            CRouting::instance().runNavigation(0, actor->getPosition());
            break;
        case ACTORTYPE_PLAYER:
        case ACTORTYPE_NPC:
        case ACTORTYPE_MONSTER:
        case ACTORTYPE_COLLECTION:
        case ACTORTYPE_PET:
            return true;
        default:
            break;
        }
    }
    return false;
}

void ActorManager::onHeroPosSet()
{
    // TODO: filled in with the registry: use a transport the hero stands on.
}

void ActorManager::doReleaseMemory()
{
    // TODO: filled in with the actors: swap other players' sprites for shared replacements.
}

void ActorManager::onGameStateEnter()
{
    // TODO: filled in with the actors: the target and area-target markers.
    if (m_click)
        return;
    Click* click = Click::node();
    if (!click)
        return;
    m_click = click;
    AddActor(click);
}

void ActorManager::onGameStateLeave()
{
    const std::map<long long, Actor*> actors = m_actors;
    for (const auto& entry : actors)
        DelActor(entry.first);
    m_actors.clear();
    m_transports.clear();
    m_delayedDeletes.clear();
    if (m_hero) {
        CHero* hero = m_hero;
        m_hero = nullptr;
        hero->release();
    }
    m_click = nullptr;
}

void ActorManager::onChangeMap()
{
    // TODO: filled in with the registry: cancel the hang-up navigation tasks.
    const std::map<long long, Actor*> actors = m_actors;
    for (const auto& [id, actor] : actors)
        if (actor && actor->getCleanFlag())
            DelActor(id);
    clearAllActors();
}

void ActorManager::clearAllActors()
{
    // TODO: filled in with the registry: reload the hero's artifact follower; keep the target markers.
    std::vector<Actor*> kept;
    for (Actor* actor : {static_cast<Actor*>(m_hero), static_cast<Actor*>(m_click)})
        if (actor) {
            actor->retain();
            actor->removeFromParentAndCleanup(false);
            kept.push_back(actor);
        }
    if (m_map)
        m_map->clearActorLayer();
    for (Actor* actor : kept) {
        if (m_map)
            m_map->addActorToMap(actor);
        actor->release();
    }
}

void ActorManager::update(float dt)
{
    // TODO: filled in with the registry: the display-shield settings.
    const std::map<long long, Actor*> actors = m_actors;
    for (const auto& [id, actor] : actors) {
        if (!actor) {
            DelayDelActor(id);
            continue;
        }
        if (FindActor(id) == actor)
            actor->update(dt);
    }
    if (!m_delayedDeletes.empty()) {
        std::vector<long long> ids;
        ids.swap(m_delayedDeletes);
        for (long long id : ids)
            DelActor(id);
    }
}

void ActorManager::updateAllNpcIcon()
{
    // TODO: filled in with the actors: refresh the NPCs' head icons.
}
