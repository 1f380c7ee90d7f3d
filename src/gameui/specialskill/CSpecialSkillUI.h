// The special-skill bar.
#pragma once

class CSpecialSkillUI {
public:
    // The one CSpecialSkillUI, created on first use.
    static CSpecialSkillUI* instance();

    // Redraws the four special-skill slots.
    void Update();
    // Drops the bar.
    void unInit();
};
