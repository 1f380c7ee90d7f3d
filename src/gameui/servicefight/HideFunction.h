// Rules of the cross-server battle that other screens ask.
#pragma once

class HideFunction {
public:
    // True while the cross-server battle is on (world variant 1, bit 20).
    static bool isServiceFight();
    // Text 1926 as a floating tip: not available in the cross-server fight.
    static void noticeServiceFight();
    // Text 1927 as a floating tip.
    static void noticeServiceFightCannotFly();
    // Text 1928 as a floating tip.
    static void noticeServiceFightCannotOpenWorldMap();
};
