// Pausing and resuming all game sound (music and effects) while the Java part
// records or plays a voice message.
#pragma once

void pauseAllGameSound();
void resumeAllGameSound();
