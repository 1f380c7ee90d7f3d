// Process-wide values that the general handlers keep for other screens.
#pragma once

#include <string>

#include "protocol/pk_player_social.h"

// The last duel invitation received; the duel reminder icon answers from it.
extern pk::GS2U_QieCuoInviteQuery g_GS2U_QieCuoInviteQuery;

// Web pages the server may name; each starts as a built-in https address on
// the operator's domain and is replaced only by an address that
// CustomerCenter::isAllowedUrl accepts (https on an allowed host).
extern std::string g_WebGiftURL;
extern std::string g_CommunityURL;
extern std::string g_WebEggURL;
extern std::string g_helperURL;

// The forum page the server named last, until the player taps the "open"
// button of its box or closes it; empty when none waits.
const std::string& pendingForumUrl();
