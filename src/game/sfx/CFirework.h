// Fireworks over the world.
#pragma once

class CFirework {
public:
    // The one CFirework, created on first use.
    static CFirework* instance();

    // Advances the fireworks by the frame time.
    void update(float);
};
