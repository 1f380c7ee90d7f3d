// The battle-start countdown: the whole seconds left shown in the overlay
// "BattleStartTime.ui" (its element "number") while it runs.
#pragma once

class CTimerUI {
public:
    static constexpr const char* kLayout = "BattleStartTime.ui";

    // Starts the countdown at that many seconds; 0 or less stops it.
    static void start(float seconds);
    // Stops it and hides the overlay.
    static void stop();
    // Counts the countdown down by the frame time, stops it at zero and shows
    // the whole seconds left; nothing while it does not run.
    static void update(float dt);

    static bool isRunning();
    static float getSecondsLeft();
};
