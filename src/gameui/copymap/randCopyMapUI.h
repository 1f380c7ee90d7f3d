// The random-dungeon window.
#pragma once

class randCopyMapUI {
public:
    // The one randCopyMapUI, created on first use.
    static randCopyMapUI* instance();

    // Drops the window.
    void uninit();
    // Shows or hides the window.
    void show(bool);
    // The NPC of the later entry request.
    void setNpcActorID(long long id) { m_npcActorId = id; }
    long long getNpcActorID() const { return m_npcActorId; }

private:
    long long m_npcActorId = 0;
};
