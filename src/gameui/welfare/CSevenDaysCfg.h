// The seven-day login rewards (table "Sheet1" of group "seven"): one record
// per day, in table order.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct SSevenDaysReward {
    static constexpr int kItemCount = 5;

    int ID = 0;
    std::string name;
    int item[kItemCount] = {};    // "item_1" ... "item_5"
    int number[kItemCount] = {};  // "number_1" ... "number_5": the count of item k
};

class CSevenDaysCfg {
public:
    using Rewards = std::vector<std::unique_ptr<SSevenDaysReward>>;

    // The table, loaded by the first call.
    static CSevenDaysCfg* instance();

    // Reads table "Sheet1" of a private group "seven"; a missing table
    // leaves it empty.
    CSevenDaysCfg();

    const Rewards& getRewards() const { return m_rewards; }
    // The first record of that ID, or null.
    SSevenDaysReward* getReward(int id) const;

private:
    Rewards m_rewards;
};
