// The automatic dungeon run: hunts the dungeon's monsters with the hang-up
// task, and when the dungeon ends walks back to its entry NPC, counts down
// in the dungeon window, asks to enter again and hunts once inside.
#pragma once

class CHero;

enum eAutoCopyMapState {
    eAutoCopyMapState_Idle = 0,
    eAutoCopyMapState_RouteToNpc = 1,
    eAutoCopyMapState_Countdown = 2,
    eAutoCopyMapState_WaitEnter = 3,
    eAutoCopyMapState_Hunting = 4,
    eAutoCopyMapState_Pause = 5,
};

class CAutoCopyMapModule {
public:
    CAutoCopyMapModule();
    ~CAutoCopyMapModule();
    CAutoCopyMapModule(const CAutoCopyMapModule&) = delete;
    CAutoCopyMapModule& operator=(const CAutoCopyMapModule&) = delete;

    bool isAutoCopyMap() const { return autoCopyMapOn; }
    void setAutoCopyMap(bool on);
    // Enters a step; ignored while the mode is off or no hero is known.
    void ChangeState(eAutoCopyMapState state);
    eAutoCopyMapState getState() const { return autoState; }
    // Advances the run by the frame time.
    void update(float dt);
    // Asks the server to enter the dungeon through its NPC.
    void AutoEnterCopyMap(long long npcActorID, int copyMapID);

    void setHero(CHero* hero) { this->hero = hero; }
    CHero* getHero() const { return hero; }
    // The dungeon's entry NPC: actor id (0 when not known) and config id.
    void setNPCID(long long actorID, int configID);
    void setCopyMapID(int id) { copyMapID = id; }
    int getCopyMapID() const { return copyMapID; }
    int getNPCDataID() const { return npcDataID; }
    long long getNPCActorID() const { return npcActorID; }
    float getStepCountdown() const { return stepCountdown; }
    float getStepTimeout() const { return stepTimeout; }
    // State 0, NPC, dungeon and hero cleared, mode off.
    void UnInit();

private:
    // The running hunt is replaced by a new monster hang-up task.
    void startHunting();

    bool autoCopyMapOn = false;
    eAutoCopyMapState autoState = eAutoCopyMapState_Idle;
    int npcDataID = 0;
    long long npcActorID = 0;
    int copyMapID = 0;
    CHero* hero = nullptr;
    float stepCountdown = 0.f;
    float stepTimeout = 0.f;
};
