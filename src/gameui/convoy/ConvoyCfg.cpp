/*
 * Loads the escort tables into memory and answers lookups by kind, quality or level. init empties
 * all records, fills the four level maps from the reward table and passes each carriage row to
 * addConvoyRow, which files it in four containers. The lookups return pointers into those maps, or
 * null for an unknown key. Another init or clear makes such pointers invalid, so callers should
 * fetch them anew for each use.
 */
#include "gameui/convoy/ConvoyCfg.h"

#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"

namespace {

// Searches with find because operator[] would insert an empty record for an unknown key and can't
// be used on a const map.
template <class Map>
const typename Map::mapped_type* find(const Map& records, int key)
{
    auto it = records.find(key);
    return it == records.end() ? nullptr : &it->second;
}

// The eight "prefix_expN" and "prefix_moneyN" values of a reward row.
void readAward(const TTable& t, int r, const char* prefix, ST_CONVOY_AWARD_BASE& award)
{
    for (int i = 0; i < 4; ++i) {
        // Columns count from 1, the arrays from 0: with prefix "task30" and i = 2, column
        // "task30_exp3" goes to exp[2].
        const std::string n = std::to_string(i + 1);
        award.exp[i] = t.GetField(r, (std::string(prefix) + "_exp" + n).c_str());
        award.money[i] = t.GetField(r, (std::string(prefix) + "_money" + n).c_str());
    }
}

}  // namespace

ConvoyCfg* ConvoyCfg::Instance() { return &Singleton<ConvoyCfg>::instance(); }

// Assigning a new object resets each member, so a container added later is emptied too.
void ConvoyCfg::clear() { *this = ConvoyCfg(); }

void ConvoyCfg::addConvoyRow(const ST_CONVOY_BASE_INFO& row)
{
    m_rows.push_back(row);
    // Keeps the table's order within the kind. ConvoyUI derives its picture numbers from a row's
    // index here, so sorting this list would move rows to other pictures.
    m_byKind[row.Type].push_back(row);
    m_kindRow[row.Type] = row;
    // A later row replaces an earlier one of the same quality, whatever its kind. After rows of
    // kind 1 and kind 2 with quality 3, the entry for 3 is the kind 2 row.
    m_qualityRow[row.Quality] = row;
}

void ConvoyCfg::init()
{
    clear();  // each world entry reads the tables anew
    withPrivateTable("guardbonus", "guardbonus", [&](const TTable& table) {
        forEachRow(table, [&](const TTable& t, int r) {
            const int level = t.GetField(r, "level");
            ST_CONVOY_LOW_AWARD_BASE low;
            low.level = level;
            readAward(t, r, "task30", low);
            ST_CONVOY_HIGH_AWARD_BASE high;
            high.level = level;
            readAward(t, r, "task50", high);
            ST_GATHER_AWARD_BASE gather;
            gather.level = level;
            gather.gather30_exp1 = t.GetField(r, "gather30_exp1");
            gather.gather30_money1 = t.GetField(r, "gather30_money1");
            gather.tea_exp = t.GetField(r, "tea_exp");
            gather.tea_money = t.GetField(r, "tea_money");
            gather.tea_item = t.GetField(r, "tea_item");
            GuildCreditData credit;
            credit.level = level;
            credit.guide_getcredit = t.GetField(r, "guide_getcredit");
            credit.guide_getexp = t.GetField(r, "guide_getexp");
            credit.guide_getgx = t.GetField(r, "guide_getgx");
            credit.guide_exp = t.GetField(r, "guide_exp");
            // One table row feeds all four maps under its level; when a level is repeated, the
            // last row stays.
            m_low[level] = low;
            m_high[level] = high;
            m_gather[level] = gather;
            m_credit[level] = credit;
        });
    });
    using C = ST_CONVOY_BASE_INFO;
    // Ties column names to members. A field added to the struct keeps its default until it has an
    // entry here.
    static const CfgColumn<C> kColumns[] = {
        {"Level", &C::Level},
        {"Type", &C::Type},
        {"Name", &C::Name},
        {"Quality", &C::Quality},
        {"ArtID", &C::ArtID},
        {"AwardBindGold", &C::AwardBindGold},
        {"AwardBindMoney", &C::AwardBindMoney},
        {"AwardExp", &C::AwardExp},
        {"RefreshMoney", &C::RefreshMoney},
        {"RefreshConsumeID", &C::RefreshConsumeID},
        {"RefreshConsumeCnt", &C::RefreshConsumeCnt},
        {"RefreshPercent", &C::RefreshPercent},
        {"TaskTime", &C::TaskTime},
        {"SpecialHourMin1", &C::SpecialHourMin1},
        {"SpecialHourMax1", &C::SpecialHourMax1},
        {"SpecialAward1", &C::SpecialAward1},
        {"SpecialHourMin2", &C::SpecialHourMin2},
        {"SpecialHourMax2", &C::SpecialHourMax2},
        {"SpecialAward2", &C::SpecialAward2},
    };
    withPrivateTable("convoy", "Sheet1", [&](const TTable& table) {
        forEachRow(table, [&](const TTable& t, int r) { addConvoyRow(readCfgRecord(t, r, kColumns)); });
    });
}

const std::vector<ST_CONVOY_BASE_INFO>* ConvoyCfg::getConvoyOfType(int kind) const { return find(m_byKind, kind); }
const ST_CONVOY_BASE_INFO* ConvoyCfg::getConvoyNameOfType(int kind) const { return find(m_kindRow, kind); }
const ST_CONVOY_BASE_INFO* ConvoyCfg::getConvoyNameOfQuality(int quality) const { return find(m_qualityRow, quality); }
const ST_CONVOY_LOW_AWARD_BASE* ConvoyCfg::getDisplayLow(int level) const { return find(m_low, level); }
const ST_CONVOY_HIGH_AWARD_BASE* ConvoyCfg::getDisplayHigh(int level) const { return find(m_high, level); }
const ST_GATHER_AWARD_BASE* ConvoyCfg::getGatherAward(int level) const { return find(m_gather, level); }
const GuildCreditData* ConvoyCfg::getGuildCreditData(int level) const { return find(m_credit, level); }
