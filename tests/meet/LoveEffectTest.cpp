// A married couple on one test server: Alice and Bob, married in the store, enter the
// world one after the other. Once both are there, each client is told that both have the
// spouse on the same map, for players it has in view (their love effects show); when Bob
// leaves, Alice is told that her spouse is gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meet/MeetSupport.h"
#include "netsupport/PlayServer.h"
#include "support/HostSession.h"

namespace {

using meet::linesWith;
using meet::linesWithAny;
using meet::sdcardHolds;
using meet::waitForConnection;
using meet::waitForLines;

std::string loveLines(netsupport::PlayServer& server)
{
    return linesWithAny(server, {"Marriage", "LookInfoPlayerList", "closed game"}, 300);
}

}  // namespace

TEST(LoveEffect, BothSpousesShowTheirEffectWhileOnTheSameMap)
{
    netsupport::PlayServer server;
    ASSERT_TRUE(server.start());
    ASSERT_EQ("", testsupport::addPlayers(server, {{"alice", "Alice"}, {"bob", "Bob"}}));
    ASSERT_TRUE(server.ok("marry Alice Bob love=3"));
    EXPECT_FALSE(server.ok("marry Alice Bob")) << "married already";
    testsupport::HostSession alice, bob;
    ASSERT_TRUE(alice.start(
        server, "alice", "alice", "alice-password",
        "wait file {DIR}/together\nshot {DIR}/couple.png\n" + std::string(testsupport::kUntilReleased), 8000));
    ASSERT_TRUE(alice.waitFor("host: run state 8"));
    const std::string toAlice = waitForConnection(server, "Alice");
    ASSERT_FALSE(toAlice.empty()) << loveLines(server);
    EXPECT_TRUE(linesWith(server, " GS2U_MarriageInMapEffect ").empty()) << "the spouse is not in the world yet";

    ASSERT_TRUE(bob.start(server, "bob", "bob", "bob-password", "wait file {DIR}/together\n", 8000));
    const std::string toBob = waitForConnection(server, "Bob");
    ASSERT_FALSE(toBob.empty()) << loveLines(server);
    // Each client hears of both spouses (Alice id 1, Bob id 2), after both are in its view.
    for (const std::string& to : {toAlice, toBob}) {
        for (const char* id : {"playerId=1 ", "playerId=2 "})
            ASSERT_TRUE(waitForLines(server, "send game " + to + " GS2U_MarriageInMapEffect ", id))
                << to << " " << id << loveLines(server);
    }
    for (const std::string& l : linesWith(server, " GS2U_MarriageInMapEffect "))
        EXPECT_NE(std::string::npos, l.find("sameMap=1 effectMode=3")) << l;
    testsupport::writeFile(alice.dir() + "/together", "");
    testsupport::writeFile(bob.dir() + "/together", "");
    EXPECT_TRUE(bob.finish()) << bob.output();

    // Bob gone: Alice's effect goes.
    EXPECT_TRUE(waitForLines(server, "send game " + toAlice + " GS2U_MarriageInMapEffect ", "playerId=1 sameMap=0"))
        << loveLines(server);
    alice.release();
    EXPECT_TRUE(alice.finish()) << alice.output();
    for (const testsupport::HostSession* h : {&alice, &bob})
        EXPECT_FALSE(sdcardHolds(h->dir(), "OnGS2U_MarriageInMapEffect player not in view")) << h->dir();
    EXPECT_FALSE(testsupport::readFile(alice.dir() + "/couple.png").empty());
}
