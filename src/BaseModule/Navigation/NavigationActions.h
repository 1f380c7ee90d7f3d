// The seven navigation actions, one shared object of each per module:
// walking to a position or an actor, finding a target, fighting (by the
// target's skills or the auto-play skills), talking to an NPC and gathering
// a map object.
#pragma once

#include <set>
#include <vector>

#include "BaseModule/Navigation/NavigationModule.h"

class AnimSFX;
class Charactor;
class CHero;
class CNpc;
class CObject;
struct SkillInfo;

// The walking banner (animation 26) or the hang-up banner (25) of an action.
class NavigationBanner {
public:
    // Shows it unless this action shows one already.
    void show(int anim);
    // Removes it from the scene's effects.
    void remove();
    AnimSFX* get() const { return m_sfx; }

private:
    AnimSFX* m_sfx = nullptr;
};

class RoutingPositionAction : public NavigationAction {
public:
    RoutingPositionAction() : NavigationAction(eNavigationAction_RoutingPosition) {}
    ~RoutingPositionAction() override;
    void Enter() override;
    void Exit() override;
    void CheckTransition(TransitionParam& param) override;

    eng::Point GetTargetPosition() const;
    int GetMapID() const;
    // Strictly closer than 32 units.
    bool IsNearDstPos() const;
    AnimSFX* getBanner() const { return m_banner.get(); }

private:
    int m_mapID = 0;
    eng::Point m_destination;
    CHero* m_hero = nullptr;
    NavigationBanner m_banner;
};

class RoutingTargetAction : public NavigationAction {
public:
    RoutingTargetAction() : NavigationAction(eNavigationAction_RoutingTarget) {}
    ~RoutingTargetAction() override;
    void Enter() override;
    void Update(float dt) override;
    void Exit() override;
    void CheckTransition(TransitionParam& param) override;
    void PreUpdateVPtr() override;

    bool IsTargetValid() const { return m_target != nullptr; }
    bool IsTargetInDistance();
    int getStopDistance() const { return m_stopDistance; }
    bool isMoved() const { return m_moved; }
    const eng::Point& getLastPosition() const { return m_lastPosition; }
    AnimSFX* getBanner() const { return m_banner.get(); }
    // The move-check timer, one for the whole process.
    static float& moveCheckTimer();

private:
    Actor* findTarget() const;

    Actor* m_target = nullptr;
    CHero* m_hero = nullptr;
    int m_stopDistance = 32;
    eng::Point m_lastPosition;
    bool m_moved = false;
    NavigationBanner m_banner;
};

class FindTargetAction : public NavigationAction {
public:
    FindTargetAction() : NavigationAction(eNavigationAction_FindTarget) {}
    void Enter() override;
    void CheckTransition(TransitionParam& param) override;

    // The nearest living actor of the kind (and data id unless 0) that the
    // search may take, or null.
    Actor* findTargetByActorType(int actorType, int dataID);
    // The nearer of the nearest monster and the nearest other player; the
    // monster wins a tie.
    Actor* findTargetFromMonstorAndPlayer(int dataID);

private:
    // The nearest candidate and its whole-number distance.
    Actor* nearest(int actorType, int dataID, int* distance);

    CHero* m_hero = nullptr;
};

class FightingAction : public NavigationAction {
public:
    FightingAction() : NavigationAction(eNavigationAction_Fighting) {}
    void Enter() override;
    void Update(float dt) override;
    void Exit() override;
    void CheckTransition(TransitionParam& param) override;

    void autoChooseSkill();
    bool IsTargetInDistance() const;
    const SkillInfo* getCurSkill() const { return m_curSkill; }
    int getSkillToCast() const { return m_castSkill; }

private:
    CHero* m_hero = nullptr;
    const SkillInfo* m_curSkill = nullptr;
    int m_castSkill = 0;
};

class HangUpFightAction : public NavigationAction {
public:
    HangUpFightAction() : NavigationAction(eNavigationAction_HangUpFight) {}
    ~HangUpFightAction() override;
    void Enter() override;
    void Update(float dt) override;
    void Exit() override;
    void CheckTransition(TransitionParam& param) override;

    bool IsTargetInDistance() const;
    void setTargetSkill();
    int getCurSkill() const { return m_curSkill; }
    AnimSFX* getBanner() const { return m_banner.get(); }

private:
    CHero* m_pHero = nullptr;
    int m_curSkill = 0;
    NavigationBanner m_banner;
};

class DialogAction : public NavigationAction {
public:
    DialogAction() : NavigationAction(eNavigationAction_Dialog) {}
    void Enter() override;
    void CheckTransition(TransitionParam& param) override;
    void PreUpdateVPtr() override;

    bool IsTargetValid() const { return m_npc != nullptr; }
    bool IsTargetInDistance() const { return true; }

private:
    CHero* m_hero = nullptr;
    CNpc* m_npc = nullptr;
};

class CollectAction : public NavigationAction {
public:
    CollectAction();
    void Enter() override;
    void Update(float dt) override;
    void Exit() override;
    void CheckTransition(TransitionParam& param) override;
    void PreUpdateVPtr() override;

    bool IsTargetValid() const { return m_object != nullptr; }
    bool IsTargetInDistance() const;
    int getQuestID() const { return m_questID; }
    bool isAlwaysGatherable(int dataID) const { return m_alwaysGatherable.count(dataID) != 0; }

private:
    CObject* findObject() const;

    CHero* m_hero = nullptr;
    CObject* m_object = nullptr;
    int m_questID = 0;
    std::set<int> m_alwaysGatherable;
};
