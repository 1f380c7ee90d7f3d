// Voice messages are recorded and played by the app's Java part (class
// "com/velqomart/quorvel/C2Java2"); these calls only pass the file paths and
// read the recording's status. A missing Java method logs a line and does
// nothing (the two with a result give -1).
//
// Also the two window helpers of the talk window and the player menu: a
// window loaded as a managed top window and a direct child found by name,
// each with a log line through the assertion hook when it is missing.
#pragma once

#include <string>

class UI;

void startRecord(const std::string& path);
// Stops the recording and completes its file; -1 when the method is missing.
int endRecord();
// The last recording's status: 0 success, 1 and 2 failures with their own
// tips, other values failures without one; -1 when the method is missing.
int recordError();
// A finished recording checked before it is sent: a failed one (recordError not 0;
// 1 and 2 show their tips) and a clip under two seconds (its tip) are not sent.
enum class RecordCheck { ok, failed, tooShort };
RecordCheck checkRecording(int seconds);
void cancelAudio();
// Plays a file; the chat's voice indicator then shows its playback look.
void playRecord(const std::string& path);

UI* loadUI(const char* name);
UI* findUI(UI* root, const char* name, int tag);
// The assertion hook: a log line, nothing more.
void assert_msg(const char* message);
