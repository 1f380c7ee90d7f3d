// The talent window.
#pragma once

class CTalentUI {
public:
    // The one CTalentUI, created on first use.
    static CTalentUI* instance();

    // Drops the window.
    void uninit();
};

// Tells the talent and ladder windows that the hero's level changed.
void onHeroLevelChanged_forTalence();
