/*
 * Keeps the registry of actors by id, updates them once a frame, and answers taps, target choice,
 * transports and memory shortage from it. Two maps hold the same entries, one ordered for walking
 * and one for lookups; they change together through setEntry and eraseEntry, which also raise a
 * version number that tells walkers their copy is stale. While update walks the actors, DelActor
 * only queues ids, and the queue is worked off after the walk. Removal runs through detachActor,
 * which clears the marker and hero pointers before letting the actor go. The steps at the end tie
 * entering, each frame and leaving to the game state.
 */
#include "game/actor/ActorManager.h"

#include <algorithm>
#include <cstdlib>

#include "BaseModule/Navigation/NavigationTasks.h"
#include "app/CLoadingState.h"
#include "app/CoreSteps.h"
#include "app/RootScene.h"
#include "app/Variant.h"
#include "common/sprite/ASprite.h"
#include "common/util/Log.h"
#include "engine/Director.h"
#include "engine/Time.h"
#include "engine/Touch.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/actor/CNpc.h"
#include "game/actor/CObject.h"
#include "game/actor/CPet.h"
#include "game/actor/Click.h"
#include "game/actor/Pick.h"
#include "game/map/CRouting.h"
#include "game/map/Map.h"
#include "game/map/MapSettingCfg.h"
#include "game/sprite/AspriteManager.h"
#include "gameui/main/Target.h"
#include "gameui/setting/CSystemSetUI.h"
#include "protocol/pk_player_world.h"
#include "update/UpdateMessage.h"
#include "update/updateGlobal.h"

namespace {

// The target button's cycle, kept across calls and registries.
struct TargetCycle {
    // The place in the sorted candidates that the next press takes, kept between 0 and 4.
    int index = 0;
    int mapId = 0;
    eng::Point heroPos;
};
TargetCycle g_cycle;

// Dead actors can stay registered and visible, so target choice has to test both.
bool visibleAndAlive(const Actor* actor) { return actor->isVisible() && !actor->isDead(); }

// The registries live on the main thread.
unsigned long long g_entriesVersion = 1;

}  // namespace

// A new registry counts as a change, so a version remembered from an earlier one no longer
// matches.
ActorManager::ActorManager() { ++g_entriesVersion; }

// Actors still registered leave the map with the registry, so none outlives it holding its address.
ActorManager::~ActorManager()
{
    // Detaching takes actors off m_map, so the map must still be alive here, or the pointer null.
    onGameStateLeave();
    ++g_entriesVersion;
}

// Callers can remember this number and compare it later to learn whether any entry has changed
// since.
unsigned long long ActorManager::entriesVersion() { return g_entriesVersion; }

// Null has two causes: the id is unknown, or its entry is kept with a null actor until the next
// update removes it.
Actor* ActorManager::FindActor(long long id) const
{
    auto it = m_ids.find(id);
    return it == m_ids.end() ? nullptr : it->second;
}

// The single place that writes an entry, so both maps agree. A null actor is allowed and keeps the
// key, which leaves iterators of a running walk valid. The version rises even if the same actor is
// stored again.
void ActorManager::setEntry(long long id, Actor* actor)
{
    m_actors[id] = actor;
    m_ids[id] = actor;
    ++g_entriesVersion;
}

void ActorManager::eraseEntry(std::map<long long, Actor*>::iterator it)
{
    // The id is read through the iterator, so this must come before the erase that invalidates it.
    m_ids.erase(it->first);
    m_actors.erase(it);
    ++g_entriesVersion;
}

// Replaces the contents of out and fills it in id order; the list holds bare pointers without a
// reference, so they should not be kept across a deletion.
void ActorManager::getActors(int kind, std::list<Actor*>& out) const
{
    out.clear();
    for (const auto& [id, actor] : m_actors)
        if (actor && actor->getActorType() == kind)
            out.push_back(actor);
}

void ActorManager::getActors(int kind, int dataID, std::list<Actor*>& out) const
{
    out.clear();
    for (const auto& [id, actor] : m_actors)
        if (actor && actor->getActorType() == kind && actor->getDataID() == dataID)
            out.push_back(actor);
}

void ActorManager::AddActor(Actor* actor)
{
    if (!actor)
        return;
    // Held just for this call and balanced by the release at the end, so for an ordinary actor the
    // registry keeps no reference of its own.
    actor->retain();
    const long long id = actor->getActorID();
    auto it = m_actors.find(id);
    if (it != m_actors.end() && it->second != actor) {
        Log::GetInstance()->error_out("ActorManager::AddActor nActorID[%lld] exist", id);
        // The old actor goes at once, also during the walk (its entry is reused).
        Actor* old = it->second;
        // The entry is emptied first, so a lookup made while the old actor is being detached does
        // not find it.
        setEntry(id, nullptr);
        // The old actor may have been a transport where the new one is not, so its entry there
        // would otherwise stay behind.
        m_transports.erase(id);
        if (old)
            detachActor(old);
    }
    setEntry(id, actor);
    // An actor that already has a parent is not added to the map a second time.
    if (m_map && actor->getParent() == nullptr)
        m_map->addActorToMap(actor);
    // Transports are listed a second time so that onHeroPosSet can search them alone at each hero
    // move.
    if (actor->getActorType() == ACTORTYPE_TRANSPORT)
        m_transports[id] = actor;
    actor->release();
}

void ActorManager::DelActor(long long id)
{
    // During the walk an erase could invalidate the iterator in use, so the id waits until update
    // has finished.
    if (m_walking) {
        DelayDelActor(id);
        return;
    }
    auto it = m_actors.find(id);
    if (it != m_actors.end()) {
        Actor* actor = it->second;
        // The pointer was copied out before the entry goes, and the entry goes before the actor is
        // detached, so nothing called from there can look it up again.
        eraseEntry(it);
        if (actor)
            detachActor(actor);
    }
    // Done even when the main entry was missing, so the two maps cannot drift apart.
    m_transports.erase(id);
}

// Compares addresses and never reads through the pointer, which lets forgetDestroyedActor pass an
// object that is being destroyed.
void ActorManager::forgetPicks(const Actor* actor)
{
    if (actor == m_click)
        m_click = nullptr;
    if (actor == m_pick)
        m_pick = nullptr;
    if (actor == m_aoePick)
        m_aoePick = nullptr;
}

void ActorManager::detachActor(Actor* actor)
{
    // A leaving player takes its convoy with it. The convoy's id is queued and not deleted on the
    // spot, so one removal does not start another inside it; it goes after the next walk.
    if (actor->getActorType() == ACTORTYPE_PLAYER)
        if (auto* player = dynamic_cast<CPlayer*>(actor); player && player->getConvoyActorID() != 0)
            DelayDelActor(player->getConvoyActorID());
    forgetPicks(actor);
    actor->retain();  // alive until every holder has let go below
    if (m_map && actor->getParent())
        m_map->delActorFromMap(actor);
    // The pointer is cleared before the reference from SetHero is given back, so m_hero does not
    // name an actor the registry no longer holds.
    if (actor == m_hero) {
        m_hero = nullptr;
        actor->release();  // the registry's hero reference
    }
    actor->release();
}

void ActorManager::SetHero(CHero* hero)
{
    // Setting the same hero again must not retain it twice, as just one release follows.
    if (hero == m_hero)
        return;
    if (m_hero)
        DelActor(m_hero->getActorID());
    if (!hero)
        return;
    // The hero is the one actor the registry holds a reference to; detachActor or onGameStateLeave
    // gives it back.
    hero->retain();
    const long long id = hero->getActorID();
    // Another actor under the hero's id is removed properly first; overwriting its entry would
    // leave it on the map without a registration.
    if (Actor* other = FindActor(id); other && other != hero)
        DelActor(id);
    m_hero = hero;
    // Writes the entry only. Unlike AddActor it does not put the hero on the map.
    setEntry(id, hero);
}

void ActorManager::DelayDelActor(long long id) { m_delayedDeletes.push_back(id); }

void ActorManager::forgetDestroyedActor(long long id, const Actor* actor)
{
    // The address is compared because the id may by now belong to a newer actor, whose entry must
    // stay. The entry is emptied, not erased, so a running walk is not disturbed; the next step to
    // meet it queues the id.
    auto it = m_actors.find(id);
    if (it != m_actors.end() && it->second == actor)
        setEntry(id, nullptr);
    auto t = m_transports.find(id);
    if (t != m_transports.end() && t->second == actor)
        m_transports.erase(t);
    // No release here: the object is already going away, so there is no reference left to give
    // back.
    if (actor == m_hero)
        m_hero = nullptr;
    forgetPicks(actor);
}

void ActorManager::update(float dt)
{
    m_shownPlayers = 0;
    CSystemSetUI* settings = CSystemSetUI::instance();
    const bool hideOtherFaction = settings->isSet(eShield_OtherFactionPlayers);
    const bool hideOwnFaction = settings->isSet(eShield_OwnFactionPlayers);
    const bool limited = settings->isLimitDispPlayer();
    const int limit = settings->getShieldValueByIndex(eShield_DisplayLimit);
    auto step = [&](long long id, Actor* actor) {
        // An emptied entry is removed through the queue, since the walk itself may not erase.
        if (!actor) {
            DelayDelActor(id);
            return;
        }
        // The flag is worked out anew each frame, so a changed setting or faction takes effect at
        // the next update.
        actor->setIsSheild(false);
        if (actor->getActorType() == ACTORTYPE_PLAYER && m_hero) {
            auto* player = static_cast<Charactor*>(actor);
            bool shielded = false;
            if (hideOtherFaction && player->getFaction() != m_hero->getFaction())
                shielded = true;
            if (hideOwnFaction && player->getFaction() == m_hero->getFaction())
                shielded = true;
            // Players hidden by faction do not use up a place. With a limit of 2, the first two
            // others in id order see counts of 0 and 1 and stay shown; the third sees 2 and is
            // shielded.
            if (limited && !shielded) {
                if (m_shownPlayers >= limit)
                    shielded = true;
                ++m_shownPlayers;
            }
            actor->setIsSheild(shielded);
        }
        // An actor may remove itself from the map during its own update; the extra reference keeps
        // it alive until the call returns.
        actor->retain();
        actor->update(dt);
        actor->release();
    };
    // The walk erases nothing: deletions asked for meanwhile wait in the list. It goes
    // over a copy of the entries while no entry changes (a vector walks faster than
    // the map), and on in the map, after the last id done, once one has.
    const bool nested = m_walking;
    // The previous value is kept and put back at the end, so an update called from within a walk
    // does not end the outer walk's protection.
    m_walking = true;
    // A nested call walks the map from the start and leaves m_walk alone, because the outer call
    // is still reading it.
    auto rest = m_actors.begin();
    if (!nested) {
        // The copy is rebuilt only after a change of entries, so a quiet frame costs no copying.
        if (m_walkVersion != g_entriesVersion) {
            m_walk.assign(m_actors.begin(), m_actors.end());
            m_walkVersion = g_entriesVersion;
        }
        size_t i = 0;
        // Each actor's memory is asked for while the ones before it update (as a node's
        // visit asks for its children's), further ahead than the visit as an update is shorter.
        constexpr size_t kWholeAhead = 5;
        const size_t count = m_walk.size();
        // The first entries have none before them to ask for their memory, so this is done ahead
        // of the loop: the heads of entries 0 to 5, then the whole of 0 to 4.
        for (size_t first = 0; first <= kWholeAhead && first < count; ++first)
            if (m_walk[first].second)
                eng::Node::prefetchHead(m_walk[first].second);
        for (size_t first = 0; first < kWholeAhead && first < count; ++first)
            if (m_walk[first].second)
                eng::Node::prefetchWhole(m_walk[first].second);
        // The version is tested before each step, since the copy may hold a pointer to a departed
        // actor as soon as an entry has changed.
        for (; i < count && m_walkVersion == g_entriesVersion; ++i) {
            eng::Node::prefetchWalkAhead(i, count, kWholeAhead, [this](size_t k) { return m_walk[k].second; });
            step(m_walk[i].first, m_walk[i].second);
        }
        // Unchanged, the copy was walked whole; else a step changed an entry, after id i - 1.
        rest = m_walkVersion == g_entriesVersion ? m_actors.end() : m_actors.upper_bound(m_walk[i - 1].first);
    }
    // Finishes in the live map. With ids 3, 7 and 9, if the step for 7 adds 8, the loop above
    // stops and this one goes on with 8 and 9. An added 5 lies behind the last id and waits for
    // the next frame.
    for (auto it = rest; it != m_actors.end(); ++it)
        step(it->first, it->second);
    m_walking = nested;
    if (!nested && !m_delayedDeletes.empty()) {
        // The list is swapped out first because DelActor can queue more ids, such as a convoy's,
        // which would invalidate this loop. Those stay queued until the next update.
        std::vector<long long> ids;
        ids.swap(m_delayedDeletes);
        for (long long id : ids)
            DelActor(id);
    }
}

// Both the kind and the class are tested, so an entry with the NPC kind but another class is
// passed over.
void ActorManager::updateAllNpcIcon()
{
    for (const auto& [id, actor] : m_actors) {
        if (actor && actor->getActorType() == ACTORTYPE_NPC)
            if (auto* npc = dynamic_cast<CNpc*>(actor))
                npc->UpdateIcon();
    }
}

// ---- picking and targets -------------------------------------------------------------

std::vector<Actor*> ActorManager::actorsAt(const eng::Point& at) const
{
    std::vector<Actor*> candidates;
    for (const auto& [id, actor] : m_actors) {
        // Shielded players are not drawn, so they cannot be tapped either.
        if (!actor || !actor->isVisible() || !actor->getCanBeenClick() || actor->isSheild())
            continue;
        // The select rectangle is in the actor's own coordinates, so the touch point is converted
        // for each actor.
        if (actor->getSelectRect().containsPoint(actor->convertToNodeSpace(at)))
            candidates.push_back(actor);
    }
    // An NPC under the finger beats everything else: the first one in id order becomes the sole
    // candidate. Otherwise all hits are returned in id order, not in drawing order.
    for (Actor* actor : candidates) {
        if (actor->getActorType() == ACTORTYPE_NPC)
            return {actor};
    }
    return candidates;
}

// Goes through the actors under the finger until one can be selected. True claims the touch; false
// leaves it to others.
bool ActorManager::ccTouchBegan(eng::Touch* touch, eng::Event*)
{
    if (!touch || !m_hero)
        return false;
    const std::vector<Actor*> candidates = actorsAt(touch->getLocation());
    Target* target = Target::instance();
    NavigationModule* navigation = RootScene::GetHeroNavigation();
    // The common end of a successful tap. It is called after the target id is set, so the target
    // window updates with the new actor.
    auto select = [&]() {
        if (m_pick)
            m_pick->setVisible(true);
        target->update();
        return true;
    };
    // Takes ownership of the task: it is deleted without a navigation module and handed to the
    // module otherwise. The old navigation is cancelled before the new task is added, so the
    // cancel cannot hit the new one.
    auto startTask = [&](auto* task, long long id) {
        if (!navigation) {
            delete task;
            return;
        }
        navigation->CancelNavigation();
        task->SetTargetID(id);
        navigation->AddTask(task);
    };
    bool act = false;
    for (Actor* actor : candidates) {
        const long long id = actor->getActorID();
        // Acts at once if the setting says so, otherwise on a second tap on the current target.
        // The old target id must be read before SetCurTargetID below, or a first tap would look
        // like a second. Once true, it holds for the remaining candidates too.
        if (!act)
            act = CSystemSetUI::instance()->getSetValueByIndex(eFunction_TapActsAtOnce) > 0 ||
                  target->getTargetID() == id;
        target->SetCurTargetID(id);
        // Tested before the kind, so an attackable player or pet is fought and does not reach the
        // plain selection below.
        if (m_hero->canAttackTarget(actor)) {
            if (act)
                startTask(new FixFightTask(navigation), id);
            return select();
        }
        switch (actor->getActorType()) {
        // Starts the walk to the transport but does not claim the touch; the candidates after it
        // still get their turn.
        case ACTORTYPE_TRANSPORT: CRouting::instance().runNavigation(0, actor->getPosition()); continue;
        case ACTORTYPE_NPC:
        case ACTORTYPE_COLLECTION: {
            const bool npc = actor->getActorType() == ACTORTYPE_NPC;
            // The kind alone is not enough: an actor whose class does not fit it is skipped and
            // the next candidate tried.
            if (npc ? !dynamic_cast<CNpc*>(actor) : !dynamic_cast<CObject*>(actor))
                continue;
            if (act)
                npc ? startTask(new FixDialogTask(navigation), id) : startTask(new FixCollectTask(navigation), id);
            return select();
        }
        // Players and pets that cannot be attacked are selected without starting a task, even on a
        // second tap.
        case ACTORTYPE_PLAYER:
        case ACTORTYPE_PET:
            if (actor->getActorType() == ACTORTYPE_PLAYER ? !dynamic_cast<CPlayer*>(actor)
                                                          : !dynamic_cast<CPet*>(actor))
                continue;
            return select();
        default: continue;
        }
    }
    return false;
}

// Picks the nearest visible, living actor the hero can attack, or null if there is none.
Actor* ActorManager::AutoSelectTarget()
{
    if (!m_hero)
        return nullptr;
    Actor* best = nullptr;
    long long bestDistance = 0;
    const eng::Point hero = m_hero->getPosition();
    for (const auto& [id, actor] : m_actors) {
        if (!actor || !visibleAndAlive(actor) || actor->isSheild())
            continue;
        const int kind = actor->getActorType();
        if (kind != ACTORTYPE_MONSTER && kind != ACTORTYPE_PLAYER && kind != ACTORTYPE_PET)
            continue;
        if (!m_hero->canAttackTarget(actor))
            continue;
        // The offsets are cut to whole units and squared as 64-bit numbers, so large distances do
        // not overflow: offsets of 3.9 and 4.2 become 3 and 4 and give 25. The root is not needed
        // for a comparison.
        const long long dx = static_cast<int>(actor->getPositionX() - hero.x);
        const long long dy = static_cast<int>(actor->getPositionY() - hero.y);
        const long long distance = dx * dx + dy * dy;
        // The strict comparison keeps the earlier actor on a tie, which is the one with the lower
        // id.
        if (!best || distance < bestDistance) {
            best = actor;
            bestDistance = distance;
        }
    }
    return best;
}

Actor* ActorManager::SelectTarget()
{
    if (!m_hero)
        return nullptr;
    const eng::Point hero = m_hero->getPosition();
    const int mapId = m_map ? m_map->getMapID() : 0;
    // The cycle starts over on another map or when the hero has moved 100 units or more along
    // either axis since the last press, as the order by distance is then out of date.
    if (mapId != g_cycle.mapId || std::abs(hero.x - g_cycle.heroPos.x) >= 100.f ||
        std::abs(hero.y - g_cycle.heroPos.y) >= 100.f)
        g_cycle.index = 0;
    g_cycle.mapId = mapId;
    g_cycle.heroPos = hero;
    std::vector<ActorDis> candidates;
    for (const auto& [id, actor] : m_actors) {
        if (!actor || !visibleAndAlive(actor) || actor->isSheild())
            continue;
        const int kind = actor->getActorType();
        // Monsters count without asking canAttackTarget, unlike in AutoSelectTarget; players and
        // pets must be attackable.
        const bool wanted = kind == ACTORTYPE_MONSTER ||
                            ((kind == ACTORTYPE_PLAYER || kind == ACTORTYPE_PET) && m_hero->canAttackTarget(actor));
        if (!wanted)
            continue;
        const eng::Point d = actor->getPosition() - hero;
        candidates.push_back(ActorDis{d.x * d.x + d.y * d.y, actor});
    }
    // Stable, so candidates that compare equal keep their id order and repeated presses do not
    // swap them.
    std::stable_sort(candidates.begin(), candidates.end());
    const int n = g_cycle.index;
    // With seven candidates, successive presses take places 0, 1, 2, 3, 4 and then 0 again; those
    // beyond the fifth are not reached this way.
    if (int(candidates.size()) > n) {
        g_cycle.index = n + 1 > 4 ? 0 : n + 1;
        return candidates[size_t(n)].actor;
    }
    // The index is past the end, as when 2 candidates are left at index 3: the cycle restarts and
    // the last candidate is returned, or null if the list is empty.
    g_cycle.index = 0;
    return candidates.empty() ? nullptr : candidates.back().actor;
}

// ---- transports ----------------------------------------------------------------------

void ActorManager::onHeroPosSet()
{
    if (m_transports.empty() || !m_hero)
        return;
    const eng::Point hero = m_hero->getPosition();
    Actor* transport = nullptr;
    // Takes the first transport in id order whose position is within 64 units of the hero on both
    // axes, a square and not a circle.
    for (const auto& [id, actor] : m_transports) {
        if (actor && std::abs(actor->getPositionX() - hero.x) <= 64.f &&
            std::abs(actor->getPositionY() - hero.y) <= 64.f) {
            transport = actor;
            break;
        }
    }
    if (!transport)
        return;
    // At most one attempt in five seconds, since the hero's position is set again and again while
    // standing in range. The time is stored before the checks below, so a refusal also waits and
    // its tip is not repeated at every step.
    const long long now = eng::Time::currentSeconds();
    if (now - m_lastTransportTime < 5)
        return;
    m_lastTransportTime = now;
    if (auto* object = dynamic_cast<CObject*>(transport)) {
        const MapSettingData* target = MapSettingCfg::instance()->getMapSettingCfgData(object->getActorParam());
        // A MapFaction of -1 lets everyone through; otherwise it must equal the hero's faction. A
        // map without settings is not refused here.
        if (target && target->MapFaction != -1 && target->MapFaction != m_hero->getFaction()) {
            game::showTextTip(530);
            return;
        }
    }
    // In this case the update window is shown in place of the trip, and no request is sent.
    if (updateGlobal::getInstance()->m_platformId == 339) {
        const int current = m_map ? m_map->getMapID() : 0;
        if ((current == 1 || current == 9) && CheckPeLmoNeedUpdate() &&
            !Variant::instance().getWorldVariantFlag(1, 6)) {
            UpdateMessage::instance()->show(true);
            return;
        }
    }
    // The hero is stopped before the request goes out, so no movement goes on while the server
    // answers.
    if (RoutingModule* routing = m_hero->GetRoutingModule())
        routing->ClientStopMove();
    pk::U2GS_InteractObject use{};
    use.objectId = transport->getActorID();
    use.Send();
}

// ---- memory --------------------------------------------------------------------------

void ActorManager::doReleaseMemory()
{
    // The hero's camp and id decide below what is spared, so nothing can be released without a
    // hero.
    if (!m_hero)
        return;
    AspriteManager& cache = AspriteManager::instance();
    for (const auto& [id, actor] : m_actors) {
        // The hero keeps its own sprites; only the others may be drawn with replacements.
        if (!actor || actor == m_hero)
            continue;
        Animation* animation = actor->GetAnimation();
        if (actor->getActorType() == ACTORTYPE_PLAYER) {
            auto* player = dynamic_cast<CPlayer*>(actor);
            if (!player)
                continue;
            struct Layer {
                int gray, part, kind, variant;
            };
            const Layer layers[] = {{GrayPart_Body, AnimPart_Body, 1, player->getEquipCoatID()},
                                    {GrayPart_Weapon, AnimPart_Weapon, 12, player->getEquipWeaponID()},
                                    {GrayPart_Mount, AnimPart_Mount, 13, player->getEquipWeaponID()}};
            for (const Layer& layer : layers) {
                ASprite* real = animation->GetSprite(layer.part);
                // Layers that are absent or already drawn grey are left as they are.
                if (!real || actor->isPartGray(layer.gray))
                    continue;
                SpriteInfo info{layer.kind, player->getCamp(), player->getSex(), layer.variant};
                // Borrowed for players.
                animation->ChangeToReplaceASprite(actor, real, cache.FindReplaceSpriteWhenMemoryLack(info), layer.kind,
                                                  layer.gray);
            }
        } else if (actor->getActorType() == ACTORTYPE_PET) {
            auto* pet = dynamic_cast<CPet*>(actor);
            ASprite* real = animation->GetSprite(AnimPart_Body);
            // The hero's own pet is spared, and so is one already drawn grey.
            if (!pet || !real || actor->isGray() || pet->getMasterID() == m_hero->getActorID())
                continue;
            // The pet's id is narrowed to its low 32 bits to fit the field: 0x100000005 becomes 5.
            SpriteInfo info{ACTORTYPE_PET, static_cast<int>(actor->getActorID() & 0xFFFFFFFF), 0, 0};
            ASprite* replacement = cache.FindReplaceSpriteWhenMemoryLack(info);
            animation->ChangeToReplaceASprite(actor, real, replacement, ACTORTYPE_PET, GrayPart_Body);
            if (replacement)
                replacement->release();  // a new reference for pets
        }
    }
    std::vector<SpriteInfo> effects;
    // For a hero of camp 2, the kind 5 entries get the numbers 1, 2 and 4, as 3 belongs to its own
    // camp. The kind 7 entries are added for all four camps, the hero's included.
    for (int camp = 0; camp < 4; ++camp) {
        if (camp != m_hero->getCamp())
            effects.push_back(SpriteInfo{5, camp + 1, 0, 1});
        effects.push_back(SpriteInfo{7, camp, 0, 1});
        effects.push_back(SpriteInfo{7, camp, 1, 1});
    }
    for (int id = 5; id <= 10; ++id)
        effects.push_back(SpriteInfo{5, id, 0, 1});
    // Only textures are given up, to be loaded again later; the sprite objects stay, so pointers
    // to them remain valid. Names without a sprite are skipped.
    for (const SpriteInfo& info : effects)
        if (ASprite* sprite = cache.GetSprite(cache.GetSpriteName(info)))
            sprite->ReleaseTextureToDelayLoad();
}

// ---- life cycle ----------------------------------------------------------------------

void ActorManager::onGameStateEnter()
{
    // Each marker is made only while its pointer is null, so entering again does not create a
    // second one.
    if (!m_click) {
        if (Click* click = Click::node()) {
            m_click = click;
            AddActor(click);
        }
    }
    if (!m_pick) {
        Pick* pick = Pick::node();
        pick->init();
        m_pick = pick;
        AddActor(pick);
    }
    if (!m_aoePick) {
        AOEpick* aoe = AOEpick::node();
        aoe->init();
        m_aoePick = aoe;
        AddActor(aoe);
    }
}

void ActorManager::onGameStateLeave()
{
    // Walks a copy because DelActor erases from m_actors.
    const std::map<long long, Actor*> actors = m_actors;
    for (const auto& entry : actors)
        DelActor(entry.first);
    // Reached when the deletions above did not pass through the hero, for example without an entry
    // for it; the reference from SetHero is then given back here.
    if (m_hero) {
        CHero* hero = m_hero;
        m_hero = nullptr;
        hero->release();
    }
    m_click = nullptr;
    m_pick = nullptr;
    m_aoePick = nullptr;
}

void ActorManager::onChangeMap()
{
    // A copy again, as the deletions change the map. Entries without the clean flag survive and
    // are moved over by clearAllActors.
    const std::map<long long, Actor*> actors = m_actors;
    for (const auto& [id, actor] : actors)
        if (actor && actor->getCleanFlag())
            DelActor(id);
    if (NavigationModule* navigation = RootScene::GetHeroNavigation()) {
        // Only tasks of types 7 and 8 are cancelled; any other task carries on across the map
        // change.
        if (NavigationTask* task = navigation->GetCurTask())
            if (task->GetNavigationTaskType() == 7 || task->GetNavigationTaskType() == 8)
                navigation->CancelNavigation();
    }
    clearAllActors();
}

void ActorManager::clearAllActors()
{
    // The hero and the markers outlive the layer. Each is retained before it leaves its parent,
    // since the parent's reference may be the last one, and taken out without cleanup because it
    // goes back in below.
    Actor* kept[] = {m_hero, m_click, m_pick, m_aoePick};
    for (Actor* actor : kept) {
        if (actor) {
            actor->retain();
            actor->removeFromParentAndCleanup(false);
        }
    }
    // Must come after the four are taken out, or they would be cleared with the rest.
    if (m_map)
        m_map->clearActorLayer();
    if (m_hero) {
        if (m_map)
            m_map->addActorToMap(m_hero);
        // Balances the retain above, also when there is no map to go back to. The follower is
        // reloaded once the hero is in place again.
        m_hero->release();
        m_hero->reloadMagicWeaponFollow();
    }
    // The markers return after the hero, each giving up its temporary reference only once the map
    // has it.
    for (Actor* actor : {static_cast<Actor*>(m_click), static_cast<Actor*>(m_pick), static_cast<Actor*>(m_aoePick)}) {
        if (actor) {
            if (m_map)
                m_map->addActorToMap(actor);
            actor->release();
        }
    }
}

namespace {

// Each step asks for the registry anew and does nothing without one, so the steps hold no pointer
// that could outlive a registry.
const core::Steps coreSteps{
    core::step(core::Phase::Entering, "ActorManager::onGameStateEnter",
               [] {
                   if (ActorManager* actors = RootScene::GetActorManager())
                       actors->onGameStateEnter();
               }),
    core::step(core::Phase::Frame, "ActorManager::update",
               [](float dt) {
                   if (ActorManager* actors = RootScene::GetActorManager())
                       actors->update(dt);
               }),
    core::step(core::Phase::Leaving, "ActorManager::onGameStateLeave",
               [] {
                   if (ActorManager* actors = RootScene::GetActorManager())
                       actors->onGameStateLeave();
               }),
};

}  // namespace
