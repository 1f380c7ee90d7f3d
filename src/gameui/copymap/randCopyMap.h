// The random dungeons: the fixed set the server picks from, the day's
// allowance, and the entry request.
#pragma once

class randCopyMap {
public:
    static constexpr int kSlots = 20;

    // The one randCopyMap, created on first use.
    static randCopyMap* instance();
    virtual ~randCopyMap() = default;

    int getRandCopyMapCnt() const { return m_perDay; }
    // Sends U2GS_EnterRandCopyMap with the NPC's actor id.
    void requestEnterRandCopyMap(long long npcActorId);
    // True when the map data id is one of the random dungeons.
    bool isRandCopyMap(int mapDataId) const;

private:
    int m_perDay = 3;
    int m_maps[kSlots] = {125, 126, 127, 128, 129};
};
