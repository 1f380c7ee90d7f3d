// The compound screen.
#pragma once

class CompoundUI {
public:
    // The one CompoundUI, created on first use.
    static CompoundUI* instance();

    // Builds the screen (at the hero's world entry).
    void initCompoundUI();
    void Open(bool open);
    bool isVisible() const;
    // Redraws the compound level, its experience and the progress bar.
    void updateCompoundLevelAndExpInfo();
    // Shows the recipe of the product again with fresh counts.
    void updateItemByLockStatus(int makeItemID);
    // Plays the compound success effect.
    void playEffect();
};
