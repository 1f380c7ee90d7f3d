#include "game/actor/ActorManager.h"

#include "game/actor/CHero.h"

ActorManager::ActorManager() = default;

ActorManager::~ActorManager() { onGameStateLeave(); }

Actor* ActorManager::FindActor(long long id) const
{
    auto it = m_actors.find(id);
    return it == m_actors.end() ? nullptr : it->second;
}

void ActorManager::DelActor(long long id)
{
    // TODO: filled in with the actors: also take the actor off the map node.
    auto it = m_actors.find(id);
    if (it == m_actors.end())
        return;
    Actor* actor = it->second;
    m_actors.erase(it);
    if (actor == m_hero)
        m_hero = nullptr;
    actor->release();
}

void ActorManager::SetHero(CHero* hero)
{
    if (hero == m_hero)
        return;
    if (m_hero)
        DelActor(m_hero->getActorID());
    m_hero = hero;
    if (hero) {
        hero->retain();
        if (Actor* old = FindActor(hero->getActorID()); old && old != hero) {
            m_actors.erase(hero->getActorID());
            old->release();
        }
        m_actors[hero->getActorID()] = hero;
    }
}

void ActorManager::doReleaseMemory()
{
    // TODO: filled in with the actors: swap other players' sprites for shared replacements.
}

void ActorManager::onGameStateEnter()
{
    // TODO: filled in with the actors: create the click, target and area-target markers.
}

void ActorManager::onGameStateLeave()
{
    std::map<long long, Actor*> actors;
    actors.swap(m_actors);
    m_hero = nullptr;
    for (auto& entry : actors)
        entry.second->release();
}

void ActorManager::update(float)
{
    // TODO: filled in with the actors: advance every actor.
}

void ActorManager::updateAllNpcIcon()
{
    // TODO: filled in with the actors: refresh the NPCs' head icons.
}
