/*
 * Loads colour records into a map by id and answers lookups with pointers into that map. Three
 * often-used records are looked up once at the end of init and kept as pointers. A further init
 * invalidates pointers handed out earlier, so callers must fetch them again.
 */
#include "common/tables/ColorCfg.h"

#include <climits>

#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"

ColorCfg* ColorCfg::instance() { return loadCfgOnce(Singleton<ColorCfg>::instance(), "color"); }

bool ColorCfg::init(const char* group)
{
    if (!group)
        return false;
    static const CfgColumn<ColorData> kColumns[] = {{"id", &ColorData::id}};
    // The cached records point into the map, which the load empties.
    m_heroDead = m_canAttack = m_canNotAttack = nullptr;
    const bool ok = loadRecords(m_map, group, "color", OldRecords::Drop, [](ColorData& d, const TTable& t, int r) {
        readCfgRow(t, r, d, kColumns);
        // Only the low byte is kept: a cell of 300 gives 44.
        d.red = static_cast<uint8_t>(t.GetField(r, "red") & 0xff);
        d.green = static_cast<uint8_t>(t.GetField(r, "green") & 0xff);
        d.blue = static_cast<uint8_t>(t.GetField(r, "blue") & 0xff);
        return d.id;
    });
    m_heroDead = getColorCfgData(kHeroDeadColor);
    m_canAttack = getColorCfgData(kCanAttackColor);
    m_canNotAttack = getColorCfgData(kCanNotAttackColor);
    return ok;
}

const ColorData* ColorCfg::getColorCfgData(int id) const { return findRecord(m_map, id); }

const ColorData* ColorCfg::gradeColor(int grade) const
{
    // Keeps the addition below from overflowing int; grade 2 reads record 5.
    if (grade > INT_MAX - kGradeColorOffset)
        return nullptr;
    return getColorCfgData(grade + kGradeColorOffset);
}

const ColorData* ColorCfg::getQualityColorCfgData(int quality) const { return gradeColor(quality); }

const ColorData* ColorCfg::getEqyipPropertyColorCfgData(int grade) const { return gradeColor(grade); }
