// The talent window.
#pragma once

class CTalentSkillUI {
public:
    // The one CTalentSkillUI, created on first use.
    static CTalentSkillUI* instance();
    // Opens the talent window.
    void open();
};
