// The skill tooltip.
#pragma once

class SkillTips {
public:
    // The one SkillTips, created on first use.
    static SkillTips* instance();

    // Drops the tooltip.
    void unInit();
};
