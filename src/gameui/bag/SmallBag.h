// The small bag panel of the main screen.
#pragma once

class SmallBag {
public:
    // The one SmallBag, created on first use.
    static SmallBag* instance();

    // Drops the panel of this stay in the world.
    void release();
    // Redraws the side bag's cells from the bag page.
    void updateBagItemInfo();
};
