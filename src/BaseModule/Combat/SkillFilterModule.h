// The skill filter of the next-skill chooser.
#pragma once

class SkillFilterModule {
public:
    // The one SkillFilterModule, created on first use.
    static SkillFilterModule* instance();

    // Drops the filter state of this stay in the world.
    void unInit();

    // Clears the candidates and the chosen target.
    void FilterFinish();
};
