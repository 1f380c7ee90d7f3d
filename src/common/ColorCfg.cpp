#include "common/ColorCfg.h"

#include <climits>

#include "common/TableReader.h"

ColorCfg* ColorCfg::instance()
{
    static ColorCfg cfg;
    return loadCfgOnce(cfg, "color");
}

bool ColorCfg::init(const char* group)
{
    if (!group)
        return false;
    // The cached records point into the map: they go with it.
    m_map.clear();
    m_heroDead = m_canAttack = m_canNotAttack = nullptr;
    TTableGroup tables;
    tables.Load(group);
    const TTable* t = tables.GetTable("color");
    if (!t)
        return false;
    for (int r = 1; r <= t->GetRowCount(); ++r) {
        ColorData d;
        d.id = t->GetField(r, "id");
        d.red = static_cast<uint8_t>(t->GetField(r, "red") & 0xff);
        d.green = static_cast<uint8_t>(t->GetField(r, "green") & 0xff);
        d.blue = static_cast<uint8_t>(t->GetField(r, "blue") & 0xff);
        m_map[d.id] = d;
    }
    m_heroDead = getColorCfgData(kHeroDeadColor);
    m_canAttack = getColorCfgData(kCanAttackColor);
    m_canNotAttack = getColorCfgData(kCanNotAttackColor);
    return true;
}

const ColorData* ColorCfg::getColorCfgData(int id) const
{
    auto it = m_map.find(id);
    return it == m_map.end() ? nullptr : &it->second;
}

const ColorData* ColorCfg::gradeColor(int grade) const
{
    if (grade > INT_MAX - kGradeColorOffset)
        return nullptr;
    return getColorCfgData(grade + kGradeColorOffset);
}

const ColorData* ColorCfg::getQualityColorCfgData(int quality) const
{
    return gradeColor(quality);
}

const ColorData* ColorCfg::getEqyipPropertyColorCfgData(int grade) const
{
    return gradeColor(grade);
}
