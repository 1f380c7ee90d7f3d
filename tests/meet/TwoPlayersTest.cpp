// Two players on one test server: two host programs, each with its own account, log in
// and enter the world side by side, and each comes into the other's view.
#include <gtest/gtest.h>

#include <string>

#include "netsupport/PlayServer.h"
#include "support/HostSession.h"

TEST(TwoPlayers, BothEnterTheWorldOfOneServer)
{
    netsupport::PlayServer server;
    ASSERT_TRUE(server.start());
    ASSERT_EQ("", testsupport::addPlayers(server, {{"alice", "Alice"}, {"bob", "Bob"}}));
    // Each shoots the world once the other is in its view and drawn.
    const char* const steps = "wait file {DIR}/met\nwait settled PlayerHead.ui HeroIcon\nshot {DIR}/world.png\n";
    testsupport::HostSession alice, bob;
    ASSERT_TRUE(alice.start(server, "alice", "alice", "alice-password", steps));
    ASSERT_TRUE(bob.start(server, "bob", "bob", "bob-password", steps));
    bool aliceInView = false, bobInView = false;
    for (std::string look; !(aliceInView && bobInView) && server.waitForText(" LookInfoPlayerList ", &look);) {
        aliceInView = aliceInView || look.find("Alice") != std::string::npos;
        bobInView = bobInView || look.find("Bob") != std::string::npos;
    }
    ASSERT_TRUE(aliceInView && bobInView) << alice.output() << bob.output();
    testsupport::writeFile(alice.dir() + "/met", "");
    testsupport::writeFile(bob.dir() + "/met", "");
    EXPECT_TRUE(alice.finish()) << alice.output();
    EXPECT_TRUE(bob.finish()) << bob.output();
    EXPECT_TRUE(alice.saw("host: run state 8")) << alice.output();
    EXPECT_TRUE(bob.saw("host: run state 8")) << bob.output();
    EXPECT_FALSE(testsupport::readFile(alice.dir() + "/world.png").empty());
    EXPECT_FALSE(testsupport::readFile(bob.dir() + "/world.png").empty());
    // The server sent each its own hero (two world entries on two connections), and each
    // into the other's view.
    int heroes = 0;
    bool aliceSent = false, bobSent = false, aliceSeen = false, bobSeen = false;
    std::string line;
    while (server.process.readLine(line, 200)) {
    }
    for (const std::string& l : server.process.lines()) {
        if (l.rfind("send game ", 0) != 0)
            continue;
        if (l.find(" LookInfoPlayerList ") != std::string::npos) {
            aliceSeen = aliceSeen || l.find("Alice") != std::string::npos;
            bobSeen = bobSeen || l.find("Bob") != std::string::npos;
        }
        if (l.find(" PlayerBaseInfo ") == std::string::npos)
            continue;
        ++heroes;
        aliceSent = aliceSent || l.find("Alice") != std::string::npos;
        bobSent = bobSent || l.find("Bob") != std::string::npos;
    }
    EXPECT_EQ(2, heroes);
    EXPECT_TRUE(aliceSent && bobSent);
    EXPECT_TRUE(aliceSeen && bobSeen) << "each in the other's view";
}
