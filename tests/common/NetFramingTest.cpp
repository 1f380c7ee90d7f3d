#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/Net.h"
#include "protocol/MessageDispatch.h"

namespace {

struct Seen {
    int id;
    std::string body;
};
std::vector<Seen> g_seen;

void recordTap(char* msg, int len)
{
    const unsigned char* b = reinterpret_cast<const unsigned char*>(msg);
    g_seen.push_back({b[0] | b[1] << 8, std::string(msg + 2, static_cast<size_t>(len - 2))});
}

std::string frame(int id, int seq, const std::string& body)
{
    uint32_t len = static_cast<uint32_t>(6 + body.size());
    uint16_t word = static_cast<uint16_t>(id | seq << 11);
    std::string f;
    for (int i = 0; i < 4; ++i)
        f.push_back(static_cast<char>(len >> (8 * i)));
    f.push_back(static_cast<char>(word & 0xFF));
    f.push_back(static_cast<char>(word >> 8));
    return f + body;
}

class NetFraming : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_Net.closeSocket();
        g_Net.m_nNextRecvPackCount = 0;
        g_seen.clear();
        SetMessageTap(recordTap);
    }
    void TearDown() override { SetMessageTap(nullptr); }

    bool deal(std::string bytes) { return g_Net.DealData(bytes.data(), static_cast<int>(bytes.size())); }
};

TEST_F(NetFraming, TwoFramesInOneReadAreDispatchedInOrder)
{
    EXPECT_TRUE(deal(frame(706, 0, "ab") + frame(715, 1, "")));
    ASSERT_EQ(g_seen.size(), 2u);
    EXPECT_EQ(g_seen[0].id, 706);
    EXPECT_EQ(g_seen[0].body, "ab");
    EXPECT_EQ(g_seen[1].id, 715);
    EXPECT_EQ(g_Net.getBufferedSize(), 0);
}

}  // namespace
