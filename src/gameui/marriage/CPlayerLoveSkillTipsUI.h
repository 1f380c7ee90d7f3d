// The tips of a wedding ring's skill.
#pragma once

struct SWeddingRingInfo;

class CPlayerLoveSkillTipsUI {
public:
    // The one CPlayerLoveSkillTipsUI, created on first use.
    static CPlayerLoveSkillTipsUI* instance();

    // Opens the tips of the ring's first (1) or second (2) skill.
    void open(const SWeddingRingInfo* ring, int skill);
    // Releases the window.
    void unInit();
};
