// The invitation reward tiers: table "Sheet1" of group "pe_invite".
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/util/Singleton.h"

struct SPelmoInviteReward {
    int32_t id = 0;
    int32_t condition = 0;  // successful invitations the tier needs
    int32_t gift[5] = {};
    int32_t count[5] = {};
    int32_t highlight[5] = {};
};

class CPelmoInviteRewardConfig {
public:
    static CPelmoInviteRewardConfig* instance();

    // Reads the table again (an absent table leaves no tiers).
    void init();
    const std::vector<std::unique_ptr<SPelmoInviteReward>>& getDatas() const { return m_records; }
    // Tests set their own tiers.
    void setDatas(std::vector<std::unique_ptr<SPelmoInviteReward>> records) { m_records = std::move(records); }
    const SPelmoInviteReward* getDataByID(int id) const;
    const SPelmoInviteReward* getDataByCondition(int n) const;
    // Invitations still missing for the first tier above n; -1 when none is left.
    int getGainNextRewardRemain(int n) const;

private:
    friend class Singleton<CPelmoInviteRewardConfig>;
    CPelmoInviteRewardConfig() { init(); }
    std::vector<std::unique_ptr<SPelmoInviteReward>> m_records;
};
