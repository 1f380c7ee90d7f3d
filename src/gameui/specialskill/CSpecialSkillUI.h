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

    // Fills the four slots with the special skills of the map.
    void setNowMapSpecialSkillCfg(int mapSettingId);
    // Shows the bar when it has a skill.
    void Show();
    void addUseCount(int, int);
};
