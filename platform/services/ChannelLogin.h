#pragma once
// Channel SDK logins: the Java part hands over the channel SDK's login result
// as one text; the builder of the build's platform id cuts it into pieces,
// fills that channel's login request, records the account on the root scene
// and sends the request, then shows the waiting indicator until the login
// server answers. Main thread.
//
// The text is outside input of any length: a request whose strings do not
// fit what the message can carry is refused with the same box as an empty
// account (texts 36 and 130), and nothing is sent.

#include <cstddef>
#include <string>
#include <vector>

namespace ChannelLogin {

// Platform code of the maker platform's own login screen.
constexpr short kMakerPlatformCode = 213;

// True when the platform id has a login builder.
bool hasBuilder(int platformId);

// The channel login of the root scene's platform id; nothing without a root
// scene or for a platform id without a builder.
void startGame(const std::string& text);
// The channel login of the given platform id.
void startGameForPlatform(int platformId, const std::string& text);
// The maker platform's login screen answered: U2LS_Login_Zyq with code 213,
// whatever the platform id.
void startGameZyq(const std::string& text);

// Fixed cut into `slots` pieces: each "," closes a piece; the characters
// after the last "," go to the last slot, so with fewer commas than slots the
// middle slots stay empty. False (and no pieces) for a text with more pieces
// than slots.
bool cutFixed(const std::string& text, std::size_t slots, std::vector<std::string>& pieces);
// Token cut: runs of the separator count as one, leading and trailing ones
// give nothing; tokens fill the slots from the first, the rest stay empty and
// tokens beyond the slots are dropped.
std::vector<std::string> cutTokens(const std::string& text, std::size_t slots, char separator = ',');
// The leading decimal digits (optional blanks and sign first) as a 32-bit
// signed number, saturated at its limits, widened; 0 without digits.
long long leadingNumber32(const std::string& piece);
// The same as a 64-bit number.
long long leadingNumber64(const std::string& piece);
// The local application version's leading digits; 0 without a root scene.
int localAppVersionNumber();

}  // namespace ChannelLogin
