// The game's own calls into the maker SDK class of the Java part
// (ThirdPartSdk): the maker platform's login and the install-attribution
// events.
#pragma once

#include <string>

// Opens the maker platform's login screen (doSdkLoginZyq of ThirdPartSdk);
// the Java part answers through startGameZyq. Nothing when the method is missing.
void pwe_login_use_Zyq();

// Reports an install-attribution event (setAppFlyerSendEvent of ThirdPartSdk).
void setAppFlyerSendEvent(std::string name, std::string value);
