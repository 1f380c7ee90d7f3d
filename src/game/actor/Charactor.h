// An actor that lives, moves and fights: players, the hero, NPCs, monsters,
// pets and the escort carriage. It adds life, level, camp, faction, sex and
// speed, the buff list whose visuals the abnormal-state module shows, the
// state machine it owns, the motion manager, the command queue, the per-frame
// order in which they run, the target's name colour and health bar, death
// and revival, and speech bubbles with idle chat lines.
#pragma once

#include <cmath>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "InputSystem/GameCMD.h"
#include "game/actor/Actor.h"
#include "game/actor/MotionManager.h"
#include "game/actor/StateMachine.h"

class ASprite;
class BeatBackModule;
class DirectionModule;
class TeleportModule;

// One buff of a character.
struct CharactorBuff {
    int startTime = 0;  // whole seconds of the clock when the buff message arrived
    int buffID = 0;
    int reserved1 = 0;
    int reserved2 = 0;
    int duration = 0;  // seconds
    int value = 0;
    int icon = 0;  // the buff row's BUFF_ICON
};

// One pending idle chat line.
struct CharactorChatData {
    int type = 0;
    int id = 0;
    int param = 0;
    std::string text;
    std::string voice;
};

class Charactor : public Actor, public ITransationInfo {
public:
    Charactor();
    ~Charactor() override;

    bool init() override;

    int getSpeed() const { return m_speed; }
    void setSpeed(int speed) { m_speed = speed; }
    int getCamp() const { return m_camp; }
    void setCamp(int camp) { m_camp = camp; }
    int getLevel() const { return m_level; }
    void setLevel(int level) { m_level = level; }
    int getFaction() const { return m_faction; }
    void setFaction(int faction) { m_faction = faction; }
    int getSex() const { return m_sex; }
    void setSex(int sex) { m_sex = sex; }
    int getLife() const { return m_life; }
    void setLife(int life) { m_life = life; }
    int getLifeMax() const { return m_lifeMax; }
    void setLifeMax(int lifeMax) { m_lifeMax = lifeMax; }
    float getperlife() const { return m_perlife; }
    virtual void setperlife(float fraction) { m_perlife = fraction; }
    int getHead() const { return m_head; }
    void setHead(int head) { m_head = head; }
    int getCombatID() const { return m_combatID; }
    int getNameColorState() const { return m_nameColorState; }

    // The health bar under a targeted monster.
    virtual void DrawHP();
    virtual void onDead();
    virtual void onRevive(int life, int lifeMax);
    virtual void AddBuff(CharactorBuff& buff);
    virtual bool DelBuff(int buffID);
    virtual void DelAllBuffEffect();
    virtual void UpdateBuff(const CharactorBuff& buff);
    virtual CharactorBuff* FindBuff(int buffID);
    virtual std::vector<CharactorBuff>& getBuffList() { return m_buffList; }
    virtual bool ChangeBuffBecauseBuff() { return true; }
    int getStateTransitionInfo(int fromState, int toState) override;
    void onStateExit(int, int) override {}
    void onStateEnter(int state, int param) override;
    virtual float getStateAnimTime(CharactorState) { return 0.f; }

    GameCMDSystem* GetGameCMDSystem() { return m_cmdSystem ? &*m_cmdSystem : nullptr; }
    MotionManager* GetMotionManager() { return m_motionManager ? &*m_motionManager : nullptr; }
    StateMachine* GetStateMachine() { return m_stateMachine ? &*m_stateMachine : nullptr; }
    RoutingModule* GetRoutingModule();
    DirectionModule* GetDirectionModule();
    TeleportModule* GetTeleportModule();
    BeatBackModule* GetBeatBackModule();

    // Combat and command rules.
    bool IsAbleToAttack(int skillID) const;
    bool IsAbleToBeenAttack() const;
    bool IsAbleToMove() const;

    void ProcessAnimaEvent(AnimaEvent* event) override;
    void DelayASpriteLoadCallBack() override;

    // Speech bubbles and idle chat lines.
    void initChat();
    void ShowChatDialog(const std::string& text);
    UI* GetBubble() const { return m_bubble; }
    float GetBubbleAge() const { return m_bubbleAge; }
    const std::list<CharactorChatData>& GetChatLines() const { return m_chatLines; }
    // The bubble's per-frame function.
    static bool OnDialogUIUpdate(UI* bubble, float dt);

    // On PK maps: recolours the other players' names (the hero calls it).
    void drawPkKillOtherName();
    void checkCanBeenAttackByHero_DrawName();

    void update(float dt) override;
    void draw() override;

protected:
    // The animations of a state for a body of one sprite (pets, carriages):
    // idle 6 and moving 9 looped, the move's facing in param; attack 0 and
    // death 3 once. Other states change nothing.
    void playStateAnimation(int state, int param);
    // How long the attack (0) and death (3) animations last; 0 for another state.
    float stateAnimationTime(CharactorState state);

private:
    // Whether a pending line's condition holds, from the summary below.
    bool chatLineDue() const
    {
        return m_chatClock >= m_chatDueClock || (m_chatOnDeath && isDead()) || m_perlife * 10000.f < m_chatDueLife;
    }
    void checkChatLines();
    // Sums up what the pending lines wait for, after the list changed.
    void summariseChatLines();
    static void playVoice(const std::string& file);

    int m_speed = 0;
    int m_camp = 0;
    int m_level = 0;
    int m_faction = 0;
    int m_sex = 0;
    int m_life = 0;
    int m_lifeMax = 0;
    float m_perlife = 1.f;
    int m_head = 0;
    // Kept inside the character, whose update reads them every frame: no pointer to follow.
    std::optional<GameCMDSystem> m_cmdSystem;
    std::optional<MotionManager> m_motionManager;
    std::optional<StateMachine> m_stateMachine;
    int m_combatID = 0;
    std::vector<CharactorBuff> m_buffList;
    int m_nameColorState = 0;
    UI* m_bubble = nullptr;
    float m_bubbleAge = 0.f;
    std::list<CharactorChatData> m_chatLines;
    float m_chatClock = 0.f;
    // What the pending lines wait for, so that a frame without a line due does not walk
    // the list: the earliest clock of a timed line, the highest life of a low-life line
    // (in ten-thousandths) and whether one waits for death.
    float m_chatDueClock = HUGE_VALF;
    float m_chatDueLife = -HUGE_VALF;
    bool m_chatOnDeath = false;
    ASprite* m_hpBar = nullptr;
};
