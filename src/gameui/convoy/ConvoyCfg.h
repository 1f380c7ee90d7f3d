// The escort tables: the carriage rows (group "convoy", table "Sheet1") by
// kind and quality, and the reward rows of table "guardbonus" by level.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct ST_CONVOY_BASE_INFO {
    std::string Level;  // the kind's title
    int32_t Type = 0;   // 1 low escort, 2 high escort
    std::string Name;   // of the quality
    int32_t Quality = 0;
    int32_t ArtID = 0;
    int32_t AwardBindGold = 0, AwardBindMoney = 0, AwardExp = 0;
    int32_t RefreshMoney = 0;
    int32_t RefreshConsumeID = 0;
    int32_t RefreshConsumeCnt = 0;
    int32_t RefreshPercent = 0;
    int32_t TaskTime = 0;
    int32_t SpecialHourMin1 = 0, SpecialHourMax1 = 0, SpecialAward1 = 0;
    int32_t SpecialHourMin2 = 0, SpecialHourMax2 = 0, SpecialAward2 = 0;
};

// Experience and money of the four carriage qualities, low and high escort alike.
struct ST_CONVOY_AWARD_BASE {
    int32_t level = 0;
    int32_t exp[4] = {};
    int32_t money[4] = {};
};
struct ST_CONVOY_LOW_AWARD_BASE : ST_CONVOY_AWARD_BASE {};
struct ST_CONVOY_HIGH_AWARD_BASE : ST_CONVOY_AWARD_BASE {};

struct ST_GATHER_AWARD_BASE {
    int32_t level = 0;
    int32_t gather30_exp1 = 0, gather30_money1 = 0;
    int32_t tea_exp = 0, tea_money = 0, tea_item = 0;
};

struct GuildCreditData {
    int32_t level = 0;
    int32_t guide_getcredit = 0, guide_getexp = 0, guide_getgx = 0, guide_exp = 0;
};

class ConvoyCfg {
public:
    static ConvoyCfg* Instance();

    // Reads both tables; a missing one leaves its records empty.
    void init();
    const std::vector<ST_CONVOY_BASE_INFO>& getConvoyCfg() const { return m_rows; }
    const std::vector<ST_CONVOY_BASE_INFO>* getConvoyOfType(int kind) const;
    // The last row of the kind, or of the quality, in table order.
    const ST_CONVOY_BASE_INFO* getConvoyNameOfType(int kind) const;
    const ST_CONVOY_BASE_INFO* getConvoyNameOfQuality(int quality) const;
    const ST_CONVOY_LOW_AWARD_BASE* getDisplayLow(int level) const;
    const ST_CONVOY_HIGH_AWARD_BASE* getDisplayHigh(int level) const;
    const ST_GATHER_AWARD_BASE* getGatherAward(int level) const;
    const GuildCreditData* getGuildCreditData(int level) const;

    // Adds a carriage row as the table does (tests and the loader).
    void addConvoyRow(const ST_CONVOY_BASE_INFO& row);
    void addGatherAward(const ST_GATHER_AWARD_BASE& row) { m_gather[row.level] = row; }
    void clear();

private:
    std::vector<ST_CONVOY_BASE_INFO> m_rows;
    std::map<int, std::vector<ST_CONVOY_BASE_INFO>> m_byKind;
    std::map<int, ST_CONVOY_BASE_INFO> m_kindRow;
    std::map<int, ST_CONVOY_BASE_INFO> m_qualityRow;
    std::map<int, ST_CONVOY_LOW_AWARD_BASE> m_low;
    std::map<int, ST_CONVOY_HIGH_AWARD_BASE> m_high;
    std::map<int, ST_GATHER_AWARD_BASE> m_gather;
    std::map<int, GuildCreditData> m_credit;
};
