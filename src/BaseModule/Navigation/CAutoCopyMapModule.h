// The automatic dungeon run: walks to the dungeon NPC, enters and fights
// through the dungeon again and again.
#pragma once

class CHero;

class CAutoCopyMapModule {
public:
    CAutoCopyMapModule();
    ~CAutoCopyMapModule();
    CAutoCopyMapModule(const CAutoCopyMapModule&) = delete;
    CAutoCopyMapModule& operator=(const CAutoCopyMapModule&) = delete;

    // Advances the run by the frame time.
    void update(float dt);
    // Whether the run is on.
    bool isAutoCopyMap() const { return m_bAutoCopyMap; }
    void setAutoCopyMap(bool on);
    // The NPC (actor id and table id) that the run walks to.
    void setNPCID(long long actorId, int tableId);
    // Drops the run of this stay in the world.
    void UnInit();

    // The hero the module drives.
    void setHero(CHero* hero) { m_hero = hero; }
    CHero* getHero() const { return m_hero; }

private:
    CHero* m_hero = nullptr;
    bool m_bAutoCopyMap = false;
    long long m_npcActorId = 0;
    int m_npcTableId = 0;
};
