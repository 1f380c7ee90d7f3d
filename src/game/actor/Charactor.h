// An actor that moves, fights and has life: players, monsters, NPCs, pets.
// Each has its command queue, its motion modules and its state machine.
#pragma once

#include <memory>

#include "InputSystem/GameCMD.h"
#include "game/actor/Actor.h"
#include "game/actor/MotionManager.h"
#include "game/actor/StateMachine.h"

class DirectionModule;
struct MonsterLook;

class Charactor : public Actor {
public:
    Charactor();
    ~Charactor() override;

    bool init() override;

    int getLevel() const { return m_level; }
    void setLevel(int level) { m_level = level; }
    int getLife() const { return m_life; }
    void setLife(int life) { m_life = life; }
    int getLifeMax() const { return m_lifeMax; }
    void setLifeMax(int lifeMax) { m_lifeMax = lifeMax; }
    void setSpeed(int speed) { m_speed = speed; }
    int getSpeed() const { return m_speed; }
    void setFaction(int faction) { m_faction = faction; }
    int getFaction() const { return m_faction; }
    // The sex flag, 0 male.
    void setSex(int sex) { m_sex = sex; }
    int getSex() const { return m_sex; }
    int getCamp() const { return m_camp; }
    void setCamp(int camp) { m_camp = camp; }

    GameCMDSystem* GetGameCMDSystem() { return &m_cmdSystem; }
    MotionManager* GetMotionManager() { return m_motionManager.get(); }
    StateMachine* GetStateMachine() { return &m_stateMachine; }
    RoutingModule* GetRoutingModule();
    DirectionModule* GetDirectionModule();
    TeleportModule* GetTeleportModule();

    // Whether the character may start a move now.
    bool IsAbleToMove() const;
    // Removes the looks of every buff.
    void DelAllBuffEffect();

    // Commands, the actor update, then the motion unless dead.
    void update(float dt) override;

protected:
    // Body, weapon and wing layers of a player-like look (NPCs and monsters
    // drawn from player layers).
    void loadPackedLook(const MonsterLook& look);

private:
    int m_level = 0;
    int m_life = 0;
    int m_lifeMax = 0;
    int m_speed = 0;
    int m_faction = 0;
    int m_sex = 0;
    int m_camp = 0;
    GameCMDSystem m_cmdSystem;
    std::unique_ptr<MotionManager> m_motionManager;
    StateMachine m_stateMachine;
};
