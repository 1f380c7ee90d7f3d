// Item cool-downs.
#pragma once

class CItemCD {
public:
    // The one CItemCD, created on first use.
    static CItemCD* instance();

    // Advances the item cool-downs by the frame time.
    void updateCD(float);
    // Drops the cool-downs of this stay in the world.
    void unInit();
};
