/*
 * Loads the invitation reward tiers from a table and finds the tier for a number of invitations.
 * Lookups walk the records in table order, so the two that compare conditions need rows with
 * rising conditions. Returned pointers belong to the records and end with the next init.
 */
#include "PelmoFriend/CPelmoInviteRewardConfig.h"

#include <string>

#include "common/tables/TableReader.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"

CPelmoInviteRewardConfig* CPelmoInviteRewardConfig::instance()
{
    return &Singleton<CPelmoInviteRewardConfig>::instance();
}

void CPelmoInviteRewardConfig::init()
{
    m_records.clear();
    withPrivateTable("pe_invite", "Sheet1", [this](const TTable& table) {
        // Rows and numbered columns count from 1, the arrays from 0: Gift1 lands in gift[0].
        for (int row = 1; row <= table.GetRowCount(); ++row) {
            auto record = std::make_unique<SPelmoInviteReward>();
            record->id = table.GetField(row, "id");
            record->condition = table.GetField(row, "condition");
            for (int k = 0; k < 5; ++k) {
                record->gift[k] = table.GetField(row, checkedFormat("Gift%d", k + 1));
                record->count[k] = table.GetField(row, checkedFormat("GiftNum%d", k + 1));
                record->highlight[k] = table.GetField(row, checkedFormat("yesno%d", k + 1));
            }
            m_records.push_back(std::move(record));
        }
    });
}

const SPelmoInviteReward* CPelmoInviteRewardConfig::getDataByID(int id) const
{
    for (const auto& record : m_records)
        if (record->id == id)
            return record.get();
    return nullptr;
}

const SPelmoInviteReward* CPelmoInviteRewardConfig::getDataByCondition(int n) const
{
    // A condition equal to n matches: with conditions 5 and 10, n = 5 gives the first tier, n = 6
    // the second.
    for (const auto& record : m_records)
        if (record->condition >= n)
            return record.get();
    return nullptr;
}

int CPelmoInviteRewardConfig::getGainNextRewardRemain(int n) const
{
    int32_t previous = 0;
    for (const auto& record : m_records) {
        // Here n must lie below the condition: with 5 and 10, n = 5 returns 10 - 5 = 5 and n = 10
        // ends in -1.
        if (previous <= n && n < record->condition)
            return record->condition - n;
        previous = record->condition;
    }
    return -1;
}
