// Pausing and resuming all game sound (music and effects) around a voice
// message that the Java part records or plays. The Java part's calls of the
// exported functions reach these on the main thread (through its queue).
#pragma once

void pauseAllGameSound();
// Also hides the chat's voice indicator.
void resumeAllGameSound();
// The other platform's entry: as resumeAllGameSound, with the tip of text 1818 first.
void ios_ResumeAllGameSound();
void stopAllGameSound();
