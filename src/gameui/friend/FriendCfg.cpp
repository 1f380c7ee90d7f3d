/*
 * Reads row 1 of the friendship table into the record of a shared singleton, pairing column names
 * with struct members, then copies the thresholds and the level into fields of their own. Until
 * init has read a row, the getters return 0.
 */
#include "gameui/friend/FriendCfg.h"

#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"

FriendCfg* FriendCfg::Instance() { return &Singleton<FriendCfg>::instance(); }

void FriendCfg::init()
{
    using F = FriendBlessCfg;
    static const CfgColumn<F> kColumns[] = {
        {"bless", &F::bless},
        {"acc_bless", &F::acc_bless},
        {"blessnum", &F::blessnum},
        {"acc_blessnum", &F::acc_blessnum},
        {"bless_item1", &F::bless_item1},
        {"bless_item2", &F::bless_item2},
        {"extra_start", &F::extra_start},
        {"extra_end", &F::extra_end},
        {"extra_bless", &F::extra_bless},
        {"extra_acc", &F::extra_acc},
        {"friendValueMax1", &F::friendValueMax1},
        {"friendValueMax2", &F::friendValueMax2},
        {"friendValueMax3", &F::friendValueMax3},
        {"friendValueMax4", &F::friendValueMax4},
        {"level", &F::level},
    };
    withPrivateTable("friend_bless", "Sheet1", [&](const TTable& table) {
        // The record is replaced as a whole, so the five copies must follow here, or the getters
        // would disagree with getFriendBlessCfg after a reload.
        m_cfg = readCfgRecord(table, 1, kColumns);
        m_max1 = m_cfg.friendValueMax1;
        m_max2 = m_cfg.friendValueMax2;
        m_max3 = m_cfg.friendValueMax3;
        m_max4 = m_cfg.friendValueMax4;
        m_level = m_cfg.level;
    });
}
