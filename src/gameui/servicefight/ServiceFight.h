// The cross-server arena.
#pragma once

class ServiceFight {
public:
    // Drops the arena windows.
    static void destroy();
};
