/*
 * Implements the actions a hero's navigation task switches between: walking to a place or an
 * actor, choosing a target, fighting, talking and gathering. Enter prepares an action, Update does
 * its work, CheckTransition proposes the following action and Exit cleans up. The actions share
 * the task's target: FindTargetAction writes the actor id into it, and the others look the actor
 * up by that id. Losing the target leads back to FindTarget, and being too far away leads to
 * RoutingTarget. The fighting actions also share SkillFilterModule, which is given the skills at
 * Enter and then asked which one to use.
 */
#include "BaseModule/Navigation/NavigationActions.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <list>

#include "BaseModule/Combat/CombatModule.h"
#include "BaseModule/Combat/SkillFilterModule.h"
#include "UI/CProgressBar.h"
#include "UI/CWaitingUI.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "app/RootScene.h"
#include "app/SceneInstance.h"
#include "common/tables/CText.h"
#include "common/tables/SkillCfg.h"
#include "engine/Director.h"
#include "game/HeroAndTips.h"
#include "game/actor/ActorManager.h"
#include "game/actor/CHero.h"
#include "game/actor/CNpc.h"
#include "game/actor/CObject.h"
#include "game/actor/MotionManager.h"
#include "game/actor/ObjectCfg.h"
#include "game/actor/StateMachine.h"
#include "game/map/CRouting.h"
#include "game/map/Map.h"
#include "game/sfx/ISFX.h"
#include "game/sfx/SFXModule.h"
#include "game/task/CTaskMgr.h"
#include "gameui/hangup/CHangUpUI.h"
#include "gameui/main/CGameMainUI.h"
#include "gameui/main/Target.h"
#include "gameui/mount/CHeroMount.h"
#include "gameui/npc/CNPCMissionUI.h"
#include "gameui/setting/CSystemSetUI.h"
#include "protocol/pk_task.h"

namespace {

// Id 0 stands for no target and gives null, as does an id the manager does not find.
Actor* findActor(long long id)
{
    ActorManager* actors = RootScene::GetActorManager();
    return actors && id != 0 ? actors->FindActor(id) : nullptr;
}

// Null for an actor of another class too, so callers need only one test.
Charactor* findCharactor(long long id) { return dynamic_cast<Charactor*>(findActor(id)); }

float squaredDistance(const eng::Point& a, const eng::Point& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Within 0.9 times the reach (squared, in floats).
bool withinReach(const eng::Point& a, const eng::Point& b, float reach)
{
    // The margin stops the hero a little inside the reach: 32 gives 28.8, compared as 829.44 so
    // that no square root is needed. A reach of 200 means stopping at 180.
    const float limit = 0.9f * reach;
    return squaredDistance(a, b) <= limit * limit;
}

// Skills of these target types are cast on the hero himself.
bool isSelfAimed(const SkillInfo* row)
{
    const int type = row->SkillUseTargetType;
    return type == 1 || type == 3 || type == 6;
}

// Ids of 0 or less mean no skill and are not looked up.
const SkillInfo* skillRow(int id) { return id > 0 ? SkillCfg::instance()->getSkillCfgData(id) : nullptr; }

// The bound branch of a skill, or the skill itself.
int castableSkill(CHero* hero, int skill)
{
    // The result is only for casting. Cooldowns and the skill queues go by the id that was passed
    // in, so callers must keep both.
    const int branch = hero ? hero->getCurBindedBranch(skill) : 0;
    return branch != 0 ? branch : skill;
}

void stopHeroWalk(CHero* hero)
{
    if (!hero)
        return;
    if (RoutingModule* routing = hero->GetRoutingModule())
        routing->ClientStopMove();
}

}  // namespace

// ---- banner ----------------------------------------------------------------------------------

void NavigationBanner::show(int anim)
{
    // A banner already up stays as it is, so show may be called again without adding a second
    // effect.
    if (m_sfx)
        return;
    SFXModule* effects = SceneInstance::instance().getSFXModule();
    if (!effects)
        return;
    m_sfx = AnimSFX::createLooping(6, anim, 1.f, eSFXLocation_SceneFrontMap, eLifeStyle_Permanent);
    m_sfx->SetFollowCamera(true);
    // Centred, 100 units below the top edge if y points up: a 960 by 640 window gives (480, 540).
    const eng::Size screen = eng::Director::getInstance()->getWinSize();
    m_sfx->SetOriginPosition(int(screen.width / 2.f), int(screen.height - 100.f));
    effects->AddSFX(m_sfx);
}

void NavigationBanner::remove()
{
    if (!m_sfx)
        return;
    // The pointer is cleared even when the effects module is gone, so calling remove from both
    // Exit and the destructor deletes the effect once.
    if (SFXModule* effects = SceneInstance::instance().getSFXModule())
        effects->DelSFX(m_sfx);
    m_sfx = nullptr;
}

// ---- walking to a position -------------------------------------------------------------------

RoutingPositionAction::~RoutingPositionAction() { m_banner.remove(); }

eng::Point RoutingPositionAction::GetTargetPosition() const
{
    // Without a position target the result is the default point, and GetMapID gives 0.
    const PositionTarget* target = positionTarget();
    return target ? target->GetPosition() : eng::Point();
}

int RoutingPositionAction::GetMapID() const
{
    const PositionTarget* target = positionTarget();
    return target ? target->GetMapID() : 0;
}

bool RoutingPositionAction::IsNearDstPos() const
{
    // 1024 is 32 squared, so the hero must be less than 32 units from the destination saved by
    // Enter.
    return m_hero && squaredDistance(m_hero->getPosition(), m_destination) < 1024.f;
}

void RoutingPositionAction::Enter()
{
    // Map and destination are copied here; the arrival test uses the copy, so a later change of
    // the target does not move the goal of this walk.
    m_mapID = GetMapID();
    m_destination = GetTargetPosition();
    m_hero = game::hero();
    CRouting::instance().runNavigation(m_mapID, m_destination);
    m_banner.show(26);
}

void RoutingPositionAction::CheckTransition(TransitionParam& param)
{
    // The host is asked beforehand whether FindTarget is possible, because ActionDoneCallBack must
    // not report an arrival when the hand-over would be refused.
    if (!m_hero || m_hero->getIsRouting() || !IsNearDstPos() || !mHostManager ||
        !mHostManager->CheckFSMCanTransitionTo(eNavigationAction_FindTarget))
        return;
    // The task hears of the arrival before the hand-over is applied.
    ActionDoneCallBack();
    propose(param, eNavigationAction_FindTarget);
}

void RoutingPositionAction::Exit()
{
    // Leaving early, for example on a cancelled task, must not leave the hero walking.
    stopHeroWalk(m_hero);
    m_banner.remove();
}

// ---- walking to an actor ---------------------------------------------------------------------

RoutingTargetAction::~RoutingTargetAction() { m_banner.remove(); }

float& RoutingTargetAction::moveCheckTimer()
{
    // One timer serves all objects of this class and Enter does not reset it, so the first check
    // after entering can come sooner than two seconds.
    static float timer = 0.f;
    return timer;
}

Actor* RoutingTargetAction::findTarget() const { return findActor(GetTargetID()); }

void RoutingTargetAction::Enter()
{
    m_target = findTarget();
    // With no actor nothing is started; CheckTransition then proposes FindTarget.
    if (!m_target)
        return;
    m_lastPosition = m_target->getPosition();
    m_hero = game::hero();
    CRouting::instance().runNavigation(0, m_lastPosition);
    m_banner.show(26);
    // 32 applies to NPCs and collection objects. For other actors the skill decides: its Ranger,
    // or 1000 when there is no row or the skill is cast on the hero. After the 0.9 margin these
    // mean 28.8, 0.9 times Ranger, and 900.
    m_stopDistance = 32;
    const ActorTarget* target = actorTarget();
    const ACTORTYPE type = m_target->getActorType();
    if (target && type != ACTORTYPE_COLLECTION && type != ACTORTYPE_NPC) {
        const SkillInfo* row = skillRow(target->GetSkillID());
        m_stopDistance = !row || isSelfAimed(row) ? 1000 : row->Ranger;
    }
}

// Looked up afresh by id, so the pointer turns null once the manager no longer finds the actor.
void RoutingTargetAction::PreUpdateVPtr() { m_target = findTarget(); }

void RoutingTargetAction::Update(float dt)
{
    float& timer = moveCheckTimer();
    timer += dt;
    // The target's position is compared only about every two seconds, which keeps a moving target
    // from causing a new route each frame.
    if (timer <= 2.f)
        return;
    timer = 0.f;
    // A move already noted waits for CheckTransition to use it and clear the flag.
    if (m_moved)
        return;
    if (Actor* target = findTarget()) {
        const eng::Point at = target->getPosition();
        if (at.x != m_lastPosition.x || at.y != m_lastPosition.y) {
            m_moved = true;
            m_lastPosition = at;
        }
    }
}

bool RoutingTargetAction::IsTargetInDistance()
{
    // A skill row can give a Ranger of 0, which would ask the hero to stand exactly on the target;
    // such values fall back to 32.
    if (m_stopDistance < 1)
        m_stopDistance = 32;
    if (!m_target || !m_hero)
        return false;
    return withinReach(m_hero->getPosition(), m_target->getPosition(), float(m_stopDistance));
}

void RoutingTargetAction::CheckTransition(TransitionParam& param)
{
    // The order matters: a missing or dead target ends the walk first, then a noted move starts a
    // new route, and only a target that has not moved is tested for distance.
    m_target = findTarget();
    if (!m_target || m_target->isDead()) {
        propose(param, eNavigationAction_FindTarget);
        return;
    }
    if (m_moved) {
        CRouting::instance().runNavigation(0, m_lastPosition);
        m_moved = false;
        return;
    }
    if (!m_hero)
        m_hero = game::hero();
    if (!IsTargetInDistance()) {
        // Standing short of the target: walk again (this action, restarted).
        if (m_hero && !m_hero->getIsRouting()) {
            // Written straight into the parameter, not through propose, since the action names
            // itself as the next one.
            param.next = eNavigationAction_RoutingTarget;
            param.chosen = true;
        }
        return;
    }
    // The hero is stopped before the next action is proposed, so he does not walk on into the
    // target. RoutingTarget is left out of the list because the distance is already right.
    stopHeroWalk(m_hero);
    proposeFirst(param, {eNavigationAction_Fighting, eNavigationAction_Dialog, eNavigationAction_Collect,
                         eNavigationAction_HangUpFight});
}

void RoutingTargetAction::Exit()
{
    stopHeroWalk(m_hero);
    m_banner.remove();
}

// ---- finding a target ------------------------------------------------------------------------

Actor* FindTargetAction::nearest(int actorType, int dataID, int* distance)
{
    *distance = 0;
    // The distance stays 0 when nothing is found, so callers must test the returned pointer before
    // using it.
    ActorManager* actors = RootScene::GetActorManager();
    if (!actors || !m_hero)
        return nullptr;
    std::list<Actor*> candidates;
    // A dataID of 0 accepts actors of the type whatever their config id.
    if (dataID != 0)
        actors->getActors(actorType, dataID, candidates);
    else
        actors->getActors(actorType, candidates);
    // The attack test applies to the hang-up task alone; other tasks may be after actors that
    // cannot be attacked, such as NPCs.
    const bool hangUp = mHostManager && mHostManager->GetNavigationTaskType() == HangUpMonsterTaskType;
    const bool spareGuild = CSystemSetUI::instance()->isSet(eFunction_GuildMemberAttack);
    Actor* best = nullptr;
    int bestDistance = 0;
    for (Actor* candidate : candidates) {
        if (!candidate || candidate->isDead())
            continue;
        if (hangUp && !m_hero->canAttackTarget(candidate))
            continue;
        if (candidate->getActorType() == ACTORTYPE_PLAYER) {
            auto* player = dynamic_cast<CPlayer*>(candidate);
            if (!player)
                continue;
            // Guild id 0 means no guild. Without that test two players without a guild would count
            // as members of the same one.
            if (spareGuild && m_hero->getGuildID() != 0 && m_hero->getGuildID() == player->getGuildID())
                continue;
            if (player->InPkProcted())
                continue;
        }
        // Distances are compared as whole units: 12.9 and 12.1 both count as 12, and the candidate
        // met first is kept.
        const int whole = int(m_hero->getPosition().distance(candidate->getPosition()));
        // A candidate closer than one unit stays the best (the running best
        // is kept apart from its distance).
        if (!best || whole < bestDistance) {
            best = candidate;
            bestDistance = whole;
        }
    }
    *distance = bestDistance;
    return best;
}

Actor* FindTargetAction::findTargetByActorType(int actorType, int dataID)
{
    int distance = 0;
    return nearest(actorType, dataID, &distance);
}

Actor* FindTargetAction::findTargetFromMonstorAndPlayer(int dataID)
{
    int monsterDistance = 0, playerDistance = 0;
    Actor* monster = nearest(ACTORTYPE_MONSTER, dataID, &monsterDistance);
    Actor* player = nearest(ACTORTYPE_PLAYER, dataID, &playerDistance);
    // The distances mean something only if both were found. At equal distance the monster is
    // chosen.
    if (monster && player)
        return playerDistance < monsterDistance ? player : monster;
    return monster ? monster : player;
}

void FindTargetAction::Enter()
{
    m_hero = game::hero();
    ActorTarget* target = actorTarget();
    if (!target)
        return;
    const int dataID = target->GetDataID();
    Actor* found = nullptr;
    // Only a hero in hang-up follows the player's attack setting: 1 prefers players, 2 prefers
    // monsters, 0 takes the nearer of both and other values find nothing. Otherwise the actor type
    // comes from the task's target.
    if (mHostManager->GetNavigationTaskType() == HangUpMonsterTaskType && m_hero && m_hero->IsHangUp()) {
        switch (CHangUpUI::instance()->getAttackSetting()) {
        case 1:
            found = findTargetByActorType(ACTORTYPE_PLAYER, dataID);
            if (!found)
                found = findTargetByActorType(ACTORTYPE_MONSTER, dataID);
            break;
        case 2:
            found = findTargetByActorType(ACTORTYPE_MONSTER, dataID);
            if (!found)
                found = findTargetByActorType(ACTORTYPE_PLAYER, dataID);
            break;
        case 0: found = findTargetFromMonstorAndPlayer(dataID); break;
        default: break;
        }
    } else {
        found = findTargetByActorType(target->GetActorType(), dataID);
    }
    // When nothing is found the target keeps the actor id it had; if that is 0, CheckTransition
    // proposes another search.
    if (!found)
        return;
    // This id is what the following actions read through GetTargetID; the Target window is set to
    // the same actor.
    target->SetActorID(found->getActorID());
    Target::instance()->SetCurTargetID(found->getActorID());
    Target::instance()->update();
}

void FindTargetAction::CheckTransition(TransitionParam& param)
{
    const ActorTarget* target = actorTarget();
    CHero* hero = game::hero();
    // Nothing is proposed while the hero is still walking, so a route in progress is finished
    // first.
    if (!target || !hero || hero->getIsRouting())
        return;
    if (target->GetActorID() == 0) {
        propose(param, eNavigationAction_FindTarget);
        return;
    }
    // RoutingTarget stands last, after the actions that use the target directly.
    proposeFirst(param, {eNavigationAction_Fighting, eNavigationAction_Dialog, eNavigationAction_Collect,
                         eNavigationAction_HangUpFight, eNavigationAction_RoutingTarget});
}

// ---- fighting by the target's skills ---------------------------------------------------------

void FightingAction::Enter()
{
    // Cleared before the host test, so a second Enter cannot go on with the skill of the last
    // fight.
    m_curSkill = nullptr;
    m_castSkill = 0;
    m_hero = nullptr;
    if (!hasHost())
        return;
    m_hero = game::hero();
    ActorTarget* target = actorTarget();
    std::vector<int> skills;
    const Map* map = RootScene::GetMap();
    const int mapID = map ? map->getMapID() : 0;
    // One-shot fights and these maps use only the skill stored in the target. Elsewhere the
    // auto-play skills are offered.
    const bool ownSkillOnly = mHostManager->GetNavigationTaskType() == FightOnceTaskType || mapID == 34 ||
                              mapID == 35 || mapID == 36 || mapID == 37 || mapID == 119;
    if (ownSkillOnly) {
        skills.push_back(target ? target->GetSkillID() : 0);
    } else {
        CHangUpUI::instance()->getAutoSkillID(&skills);
        const int common = m_hero ? m_hero->getCommonAttack() : 0;
        // The common attack is added if the player's list lacks it, so there is something to cast
        // while the others cool down, and it is not entered twice.
        if (std::find(skills.begin(), skills.end(), common) == skills.end())
            skills.push_back(common);
    }
    SkillFilterModule::instance()->FilterStart(GetTargetID(), &skills);
}

void FightingAction::autoChooseSkill()
{
    const int chosen = SkillFilterModule::instance()->getCurUseSkillID();
    ActorTarget* target = actorTarget();
    if (!target)
        return;
    // Two ids are kept. If 100 is chosen and its bound branch is 105, then 105 is cast, while the
    // target's skill, the cooldown and the reach go by 100.
    m_castSkill = castableSkill(m_hero, chosen);
    target->SetSkillID(chosen);
    m_curSkill = skillRow(chosen);
}

void FightingAction::Update(float)
{
    if (!m_hero)
        return;
    // A new choice is made only when there is no skill or the present one is cooling down; if the
    // new one is cooling down too, the test below ends this update.
    if (!m_curSkill || m_hero->IsSkillCDing(m_curSkill->SkillID))
        autoChooseSkill();
    Charactor* target = findCharactor(GetTargetID());
    if (!target || !m_curSkill || m_hero->IsSkillCDing(m_curSkill->SkillID))
        return;
    bool began = false;
    if (isSelfAimed(m_curSkill))
        began = CombatModule::instance().HandleAttackStart(m_hero, m_castSkill, m_hero);
    else if (m_hero->canAttackTarget(target))
        began = CombatModule::instance().HandleAttackStart(m_hero, m_castSkill, target);
    // An attack that did not start costs nothing: no cooldown begins and the skill stays queued,
    // so the next update tries again.
    if (!began)
        return;
    const int used = m_curSkill->SkillID;
    m_hero->setSkillClientCDBegin(used);
    ActorTarget* aim = actorTarget();
    if (!aim)
        return;
    const std::vector<int>& queue = aim->getToBeUsingSkills();
    // Looked up before skillHasBeenUsed, which may change the queue this refers to.
    const bool queued = std::find(queue.begin(), queue.end(), used) != queue.end();
    aim->skillHasBeenUsed(used);
    // A one-shot fight casts its queued skill once and then fights on with
    // the common attack: the target's skill goes back to it and the chooser
    // starts over with the target's skill alone.
    if (queued && mHostManager && mHostManager->GetNavigationTaskType() == FightOnceTaskType) {
        aim->SetSkillID(m_hero->getCommonAttack());
        std::vector<int> skills{aim->GetSkillID()};
        SkillFilterModule::instance()->FilterStart(GetTargetID(), &skills);
        // Without a current skill the next Update has to ask the restarted chooser.
        m_curSkill = nullptr;
    }
}

bool FightingAction::IsTargetInDistance() const
{
    // Before a skill is chosen there is no reach to judge by, so the target counts as near and the
    // hero does not walk off.
    if (!m_curSkill)
        return true;
    const Charactor* target = findCharactor(GetTargetID());
    if (!target || !m_hero)
        return false;
    // Uses the same 0.9 margin as the walk, so a walk that ended in reach of this skill is not
    // begun again at once.
    return withinReach(m_hero->getPosition(), target->getPosition(), float(m_curSkill->Ranger));
}

void FightingAction::CheckTransition(TransitionParam& param)
{
    const Charactor* target = findCharactor(GetTargetID());
    if (!target || target->isDead()) {
        propose(param, eNavigationAction_FindTarget);
        return;
    }
    if (!IsTargetInDistance())
        propose(param, eNavigationAction_RoutingTarget);
}

void FightingAction::Exit() { SkillFilterModule::instance()->FilterFinish(); }

// ---- fighting with the auto-play skills ------------------------------------------------------

HangUpFightAction::~HangUpFightAction() { m_banner.remove(); }

void HangUpFightAction::Enter()
{
    // The hero is fetched before the host test because Update relies on him being set.
    m_pHero = game::hero();
    if (!hasHost())
        return;
    assert(m_pHero && "m_pHero");
    std::vector<int> skills;
    CHangUpUI::instance()->getAutoSkillID(&skills);
    SkillFilterModule::instance()->FilterStart(GetTargetID(), &skills);
    m_banner.show(25);
}

void HangUpFightAction::setTargetSkill()
{
    // Stores the id to cast, where FightingAction stores the chosen one. RoutingTargetAction
    // therefore takes its stopping distance from the bound branch's row, if there is one.
    if (ActorTarget* target = actorTarget())
        target->SetSkillID(castableSkill(m_pHero, m_curSkill));
}

void HangUpFightAction::Update(float)
{
    if (!m_pHero)
        return;
    // Nothing is cast or chosen while the hero's state machine refuses state 2.
    if (StateMachine* states = m_pHero->GetStateMachine(); !states || !states->canBeSet(2, 0))
        return;
    SkillFilterModule* chooser = SkillFilterModule::instance();
    // The target comes from the chooser, as given to FilterStart; when it is dead or gone, the
    // choosing ends here and CheckTransition looks for another.
    Charactor* target = findCharactor(chooser->getTarget());
    if (!target || target->isDead()) {
        chooser->FilterFinish();
        return;
    }
    // This casts the skill picked by the previous update; the next pick is made at the end. With
    // no row for the current skill nothing is cast and the update only picks.
    if (!m_pHero->IsSkillCDing(m_curSkill) && m_pHero->canAttackTarget(target)) {
        const int cast = castableSkill(m_pHero, m_curSkill);
        if (const SkillInfo* row = skillRow(m_curSkill)) {
            // A used skill leaves the chooser's queue by the id it was queued
            // under; self-aimed ones too, or a queued one would starve the rest.
            if (row->SkillUseTargetType == 0) {
                // Cooldown and queue change only after the attack has begun, so a refused cast
                // stays in line.
                if (CombatModule::instance().HandleAttackStart(m_pHero, cast, target)) {
                    m_pHero->setSkillClientCDBegin(m_curSkill);
                    chooser->skillHasBeenUsed(m_curSkill);
                }
            } else if (isSelfAimed(row)) {
                if (CombatModule::instance().HandleAttackStart(m_pHero, cast, m_pHero)) {
                    m_pHero->setSkillClientCDBegin(m_curSkill);
                    chooser->skillHasBeenUsed(m_curSkill);
                }
            }
        }
    }
    // Runs whether or not something was cast, so a skill that is cooling down or refused can be
    // replaced by the next frame.
    m_curSkill = chooser->getCurUseSkillID();
    setTargetSkill();
}

bool HangUpFightAction::IsTargetInDistance() const
{
    const Charactor* target = findCharactor(GetTargetID());
    if (!target)
        return false;
    const SkillInfo* row = skillRow(m_curSkill);
    // A skill cast on the hero needs no approach, and without a row there is no reach to test.
    if (!row || isSelfAimed(row))
        return true;
    return m_pHero && withinReach(m_pHero->getPosition(), target->getPosition(), float(row->Ranger));
}

void HangUpFightAction::CheckTransition(TransitionParam& param)
{
    if (!actorTarget())
        return;
    Charactor* target = findCharactor(GetTargetID());
    if (!target || target->isDead()) {
        propose(param, eNavigationAction_FindTarget);
        return;
    }
    // A living target can stop being attackable during the fight; another is then searched for
    // rather than walked after.
    if (m_pHero && !m_pHero->canAttackTarget(target)) {
        propose(param, eNavigationAction_FindTarget);
        return;
    }
    if (!IsTargetInDistance())
        propose(param, eNavigationAction_RoutingTarget);
}

void HangUpFightAction::Exit() { m_banner.remove(); }

// ---- talking to an NPC -----------------------------------------------------------------------

void DialogAction::Enter()
{
    if (!hasHost())
        return;
    m_hero = game::hero();
    // An actor that is no NPC gives null, and then no request is sent and the task is not told.
    m_npc = dynamic_cast<CNpc*>(findActor(GetTargetID()));
    if (!m_npc)
        return;
    pk::U2GS_TalkToNpc request;
    request.npcActorId = m_npc->getActorID();
    request.Send();
    CWaitingUI::instance()->Open();
    CNPCMissionUI::Instance()->setNpcActorID(m_npc->getActorID());
    // The task's step counts as done once the request is out, without waiting for the server's
    // answer.
    ActionDoneCallBack();
}

void DialogAction::PreUpdateVPtr() { m_npc = dynamic_cast<CNpc*>(findActor(GetTargetID())); }

void DialogAction::CheckTransition(TransitionParam& param)
{
    // As long as the NPC is found the action stays; the talk itself proposes no next action.
    if (!m_npc)
        propose(param, eNavigationAction_FindTarget);
}

// ---- gathering -------------------------------------------------------------------------------

CollectAction::CollectAction()
    : NavigationAction(eNavigationAction_Collect), m_alwaysGatherable{578, 579, 580, 581, 646, 647, 648, 649,
                                                                      650, 651, 652, 653, 655, 657, 658}
{
}

CObject* CollectAction::findObject() const
{
    Actor* actor = findActor(GetTargetID());
    // Both the type value and the class must match, so a wrong id from the target cannot be
    // gathered.
    return actor && actor->getActorType() == ACTORTYPE_COLLECTION ? dynamic_cast<CObject*>(actor) : nullptr;
}

bool CollectAction::IsTargetInDistance() const
{
    // 829.44 is (0.9 * 32) squared, the same limit at which RoutingTargetAction stops in front of
    // a collection object. A smaller value here could send the hero back and forth between the two
    // actions.
    return m_hero && m_object && squaredDistance(m_hero->getPosition(), m_object->getPosition()) <= 829.44f;
}

void CollectAction::Enter()
{
    if (!hasHost())
        return;
    m_hero = game::hero();
    m_object = findObject();
    if (!m_object)
        return;
    const int dataID = m_object->getDataID();
    // A result of 0 means no quest wants this object. The id is kept because Update passes it on
    // with the finished event.
    m_questID = CTaskMgr::Instance()->canCollectGoods(dataID);
    const bool gatherable = m_questID != 0 || isAlwaysGatherable(dataID);
    const ObjectData* row = ObjectCfg::instance()->findObjectDataByID(dataID);
    // The bar is not started in these cases, and Update depends on a visible bar. If distance was
    // the reason, CheckTransition sends the hero closer and Enter runs again later.
    if (!gatherable || !IsTargetInDistance() || !row)
        return;
    // The hero has to leave the mount before gathering, so this request goes out ahead of the
    // progress bar.
    CHeroMount::instance()->MountDownRequest();
    CProgressBar* bar = CGameMainUI::instance()->getProgressBar();
    if (bar)
        bar->startProgress(float(row->param1), 0.f);
    if (UIManager* ui = UIManager::Instance())
        if (UI* exp = ui->findUI("Main_Exp.ui"))
            exp->Top();
    // The text id is an offset from 265: a param3 of 2 shows text 267.
    if (bar)
        bar->setDisplayText(CText::Instance()->GetText(265 + row->param3));
}

void CollectAction::PreUpdateVPtr() { m_object = findObject(); }

void CollectAction::Update(float dt)
{
    CProgressBar* bar = CGameMainUI::instance()->getProgressBar();
    // A hidden bar means gathering was not started or is over, so no time is counted and no event
    // is sent.
    if (!m_object || !bar || !bar->isVisible())
        return;
    // A gathering without a duration completes at once.
    if (bar->getPercentage() < 100.f && bar->getDuration() > 0.f) {
        bar->updatePercentage(dt, 0);
        return;
    }
    // The ids are copied first because the event still needs them after the bar has completed.
    const long long actorID = m_object->getActorID();
    const int dataID = m_object->getDataID();
    bar->completeProgress(actorID, dataID);
    // The order of the values is part of the event: actor id, config id, quest id. Receivers read
    // them by position, so new values belong at the end.
    NavigationEvent event;
    event.kind = eNavigationEvent_CollectDone;
    event.add(actorID);
    event.add(dataID);
    event.add(m_questID);
    if (NavigationModule* navigation = RootScene::GetHeroNavigation())
        navigation->ProcessEvent(event);
}

void CollectAction::CheckTransition(TransitionParam& param)
{
    // The object can vanish during gathering, for instance when it has been used up; a new one is
    // then searched for.
    if (!m_object)
        propose(param, eNavigationAction_FindTarget);
    else if (!IsTargetInDistance())
        propose(param, eNavigationAction_RoutingTarget);
}

void CollectAction::Exit()
{
    // Leaving midway must not let the bar run on for an object the hero has left.
    if (CProgressBar* bar = CGameMainUI::instance()->getProgressBar())
        bar->interruptProgress();
}
