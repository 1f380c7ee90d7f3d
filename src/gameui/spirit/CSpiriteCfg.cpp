/*
 * Loads the soul monster, soul level and spirit level tables into maps keyed by id or level, and
 * answers lookups from them. The constructor does the loading, so the shared instance is filled
 * before its first lookup. Simple columns are copied through name-to-member lists, while the
 * spirit's numbered attribute columns are read in a loop of their own. A key without a row gives
 * null, which callers have to check.
 */
#include "gameui/spirit/CSpiriteCfg.h"

#include <climits>
#include <cstdio>

#include "common/tables/CText.h"
#include "common/tables/TableReader.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"

namespace {

using M = SSoulMonster;
// Each entry ties a table column to the member it fills, so the strings must match the table's
// headings exactly, odd spellings included.
const CfgColumn<M> kMonsterColumns[] = {
    {"id", &M::id},   {"monster", &M::monster}, {"Probability", &M::Probability},
    {"map", &M::map}, {"map_X", &M::map_X},     {"map_Y", &M::map_Y},
    {"NPC", &M::NPC}, {"name", &M::name},
};

using S = SSoulData;
const CfgColumn<S> kSoulColumns[] = {
    {"level", &S::level},
    {"material", &S::material},
    {"chance", &S::chance},
    {"AtkPower_Factor", &S::AtkPower_Factor},
    {"DefClass_Factor", &S::DefClass_Factor},
    {"MaxHP_Factor", &S::MaxHP_Factor},
    {"ALLRes_Factor", &S::ALLRes_Factor},
    {"PenetrateRate_Factor", &S::PenetrateRate_Factor},
    {"CriDam_Factor", &S::CriDam_Factor},
    {"MoveSpeed_Factor", &S::MoveSpeed_Factor},
    {"Blessing_min", &S::Blessing_min},
    {"Blessing_max", &S::Blessing_max},
};

using P = SSpiritData;
// The attribute columns are absent here because their names carry a number; init reads them
// separately.
const CfgColumn<P> kSpiritColumns[] = {
    {"level", &P::level}, {"material", &P::material},         {"soul1", &P::soul1}, {"soul1_number", &P::soul1_number},
    {"soul2", &P::soul2}, {"soul2_number", &P::soul2_number}, {"soul3", &P::soul3}, {"soul3_number", &P::soul3_number},
    {"soul4", &P::soul4}, {"soul4_number", &P::soul4_number}, {"Title", &P::Title},
};

// The next level's record, or null (also past the highest int).
template <class Rec>
const Rec* nextLevel(const std::map<int, Rec>& map, int level)
{
    // The test comes first because adding one to INT_MAX would overflow a signed int, which is
    // undefined.
    return level == INT_MAX ? nullptr : findRecord(map, level + 1);
}

}  // namespace

std::string SSoulData::getName() const
{
    char number[16];
    std::snprintf(number, sizeof number, "%d", level);
    const std::string text = CText::Instance()->GetText(1717);
    // The text takes the level twice; one that names it once gets it once.
    char name[256];
    checkedFormatTo(name, sizeof name, text.c_str(), number, number);
    // A result equal to the text means that no level was filled in, so the call is repeated with a
    // single argument.
    if (text == name)
        checkedFormatTo(name, sizeof name, text.c_str(), number);
    return name;
}

CSpiriteCfg::CSpiriteCfg() { init(); }

CSpiriteCfg* CSpiriteCfg::instance() { return &Singleton<CSpiriteCfg>::instance(); }

void CSpiriteCfg::init()
{
    // Each group holds one table of its own name; a missing one is skipped.
    loadRecords(m_monsters, "soul", "soul", OldRecords::Keep, kMonsterColumns, &SSoulMonster::id);
    loadRecords(m_souls, "Promote", "Promote", OldRecords::Keep, kSoulColumns, &SSoulData::level);
    // Spirit rows are read by hand because each also needs its 24 numbered slots of three columns.
    forEachPrivateRow("spirit", "spirit", [this](const TTable& t, int row) {
        SSpiritData d;
        readCfgRow(t, row, d, kSpiritColumns);
        for (int camp = 0; camp < SSpiritData::kCamps; ++camp) {
            for (int slot = 0; slot < SSpiritData::kSlots; ++slot) {
                // Numbers start at 1 and run through the slots of one camp before the next: camp
                // 2, slot 3 gives 16, so Atttype16, Attfix16 and Attalue16.
                const int n = camp * SSpiritData::kSlots + slot + 1;
                char column[24];
                std::snprintf(column, sizeof column, "Atttype%d", n);
                d.Atttype[camp][slot] = t.GetField(row, column);
                std::snprintf(column, sizeof column, "Attfix%d", n);
                d.Attfix[camp][slot] = t.GetField(row, column);
                std::snprintf(column, sizeof column, "Attalue%d", n);
                d.Attalue[camp][slot] = t.GetField(row, column);
            }
        }
        // The level is still intact when used as the key, as std::move only casts and the record
        // is moved by the assignment itself.
        m_spirits[d.level] = std::move(d);
    });
}

const SSoulMonster* CSpiriteCfg::getSoulMonster(int id) const { return findRecord(m_monsters, id); }

const SSpiritData* CSpiriteCfg::getSpiriteData(int level) const { return findRecord(m_spirits, level); }

const SSpiritData* CSpiriteCfg::getNextLevelSpiriteData(int level) const { return nextLevel(m_spirits, level); }

const SSoulData* CSpiriteCfg::getSoulData(int level) const { return findRecord(m_souls, level); }

const SSoulData* CSpiriteCfg::getNextLevelSoulData(int level) const { return nextLevel(m_souls, level); }
