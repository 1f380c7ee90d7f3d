// What the desktop host's scripted runs do to the game in a player's place:
// read the run state, enter the update state while the start-up screens that
// lead there are not built, and press YES on open message boxes. Main thread.
#pragma once

namespace hostdriver {

// The root scene's run state (GAME_STATE), 0 without a scene.
int currentRunState();
// Loads the text table and switches the root scene to the state; false
// without a scene.
bool enterRunState(int state);
// The number of message boxes open.
int openMessageBoxes();
// Presses YES on every message box that has been open for at least the
// given number of frames of this call's count; the number pressed.
int confirmMessageBoxes(int afterFrames);

} // namespace hostdriver
