// The cross-server arena as a whole.
#pragma once

class ServiceFight {
public:
    // Leaving the world: every arena window forgets what it holds (the
    // registration record, the rank lists, the statues, the name panel and
    // the settlement).
    static void destroy();
};
