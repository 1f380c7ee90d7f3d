// The one-row friendship (blessing) table: group "friend_bless", table
// "Sheet1", row 1. Its four thresholds give the blessing stars and hearts of
// a friend; its level is quoted when a blessing is refused.
#pragma once

#include <cstdint>

struct FriendBlessCfg {
    int32_t bless = 0;
    int32_t acc_bless = 0;
    int32_t blessnum = 0;
    int32_t acc_blessnum = 0;
    int32_t bless_item1 = 0;
    int32_t bless_item2 = 0;
    int32_t extra_start = 0;
    int32_t extra_end = 0;
    int32_t extra_bless = 0;
    int32_t extra_acc = 0;
    int32_t friendValueMax1 = 0;
    int32_t friendValueMax2 = 0;
    int32_t friendValueMax3 = 0;
    int32_t friendValueMax4 = 0;
    int32_t level = 0;
};

class FriendCfg {
public:
    static FriendCfg* Instance();

    // Reads the table again; a missing group or table keeps the values.
    void init();
    const FriendBlessCfg* getFriendBlessCfg() const { return &m_cfg; }
    int getFriendValueMax1() const { return m_max1; }
    int getFriendValueMax2() const { return m_max2; }
    int getFriendValueMax3() const { return m_max3; }
    int getFriendValueMax4() const { return m_max4; }
    int getFriendBlessLevel() const { return m_level; }

private:
    FriendBlessCfg m_cfg;
    int32_t m_max1 = 0;
    int32_t m_max2 = 0;
    int32_t m_max3 = 0;
    int32_t m_max4 = 0;
    int32_t m_level = 0;
};
