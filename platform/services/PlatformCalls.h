#pragma once
// The library's own calls into the Java part that report the level-10 event
// and answer the quit box of the Java exit request (the maker platform's
// login and the install-attribution events are the game's: app/SdkCalls.h).

#include <string>

#include "UI/MessageBoxUI.h"

// The event token that PostMsg of ThirdPartSdk receives: a client setting of
// this key, 23 lower-case letters and digits.
constexpr const char* kPostMsgTokenKey = "PostMsgEventToken";
constexpr const char* kDefaultPostMsgToken = "qvlv10evt3553a7k2m9x4pq";
std::string postMsgEventToken();

// Reports the level-10 event of platform id 3553 (PostMsg of ThirdPartSdk)
// with the token, the login-server id, the game-server id and the user id.
void postLevelEventMsg();

// The answer of the quit box that the Java exit request opens: yes asks the
// Java part to exit (exitGame of C2Java); anything else does nothing.
// Exported under its bare name like the Java entry points; the resource
// updater's quit-box answer has C++ linkage and so never clashes with it.
extern "C" __attribute__((visibility("default"))) void quitGame(enMSG result, void* userData, void* extra);
