// The battle-start countdown.
#pragma once

class CTimerUI {
public:
    // Counts the countdown down by the frame time.
    static void update(float);
};
