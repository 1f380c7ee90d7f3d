// Entering the world from the character lobby on a connection of the
// test's own to the test server, as the client does.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "protocol/pk_player_login.h"
#include "protocol/pk_player_world.h"
#include "testserver/TestClient.h"

namespace worldentry {

// Enters the world with the first character of the lobby's list: the entry
// request, then what the server sends up to the map change that ends the
// entry. The character's id; 0, with a test failure, when the list is empty
// or the entry does not end.
inline std::int64_t enterWithFirstCharacter(testserver::TestClient& game, const pk::GS2U_UserPlayerList& list)
{
    if (list.players.empty()) {
        ADD_FAILURE() << "no character in the lobby";
        return 0;
    }
    pk::U2GS_SelPlayerEnterGame enter{};
    enter.playerId = list.players[0].playerId;
    if (!SEND_PK(game, U2GS_SelPlayerEnterGame, enter)) {
        ADD_FAILURE() << "the entry request was not sent";
        return 0;
    }
    pk::ChangeMap map{};
    if (!EXPECT_PK(game, ChangeMap, map)) {
        ADD_FAILURE() << "no map change ended the entry";
        return 0;
    }
    return enter.playerId;
}

}  // namespace worldentry
