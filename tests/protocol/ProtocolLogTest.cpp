// What the protocol writes to the log: dropped bodies, refused requests, and the first
// arrival of a message that no feature handles yet.
#include <gtest/gtest.h>

#include <string>

#include "protocol/MessageDispatch.h"
#include "protocol/pk_all.h"
#include "tests/common/LogTestSupport.h"

namespace {

class ProtocolLog : public testsupport::LogFixture {
protected:
    int count(const std::string& text) const
    {
        int n = 0;
        for (const std::string& line : lines())
            n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
};

TEST_F(ProtocolLog, MessageThatDoesNotDecodeIsDroppedWithALine)
{
    ASSERT_TRUE(open());
    // GS2U_FriendTips needs two bytes; one arrives. No handler runs for it.
    char msg[3] = {'\xCC', '\x00', '\x01'};
    EXPECT_TRUE(DoMessage_friend(msg, 3));
    EXPECT_EQ(count("[E]"), 1);
    EXPECT_EQ(count("GS2U_FriendTips(204) dropped: body of 1 bytes does not decode at byte 1"), 1);
}

TEST_F(ProtocolLog, RequestThatBreaksALengthHeadIsRefusedWithALine)
{
    ASSERT_TRUE(open());
    pk::RequestGM gm;
    gm.command.assign(40000, 'g');
    gm.Send();
    EXPECT_EQ(count("Send RequestGM(730) refused: a string, vector or blob exceeds its length head"), 1);
}

TEST_F(ProtocolLog, UnhandledMessageIsLoggedOncePerId)
{
    ASSERT_TRUE(open());
    pk::LogUnhandled(2041, "Probe");
    pk::LogUnhandled(2041, "Probe");
    pk::LogUnhandled(2042, "Other");
    EXPECT_EQ(count("message Probe(2041) has no handler yet"), 1);
    EXPECT_EQ(count("message Other(2042) has no handler yet"), 1);
}

}  // namespace
