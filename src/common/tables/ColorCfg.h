// The colour table (group and table "color"): name, quality and property
// colours by id.
#pragma once

#include <cstdint>
#include <map>

struct ColorData {
    int id = 0;
    uint8_t red = 0;  // the low 8 bits of the cells
    uint8_t green = 0;
    uint8_t blue = 0;
};

class ColorCfg {
public:
    static constexpr int kHeroDeadColor = 9;
    static constexpr int kCanAttackColor = 1;
    static constexpr int kCanNotAttackColor = 20;
    static constexpr int kGradeColorOffset = 3;  // quality and property grades start at record 3

    // The reader; the first call loads group "color" (once, whatever the
    // result).
    static ColorCfg* instance();

    // Replaces the records by those of table "color" of a private group of
    // that name (a later row of an id replaces an earlier one), then caches
    // records 9, 1 and 20. False for a null name or a missing table.
    bool init(const char* group);

    const ColorData* getColorCfgData(int id) const;
    // Record quality + 3, or null.
    const ColorData* getQualityColorCfgData(int quality) const;
    // Record grade + 3, or null.
    const ColorData* getEqyipPropertyColorCfgData(int grade) const;
    const ColorData* getHeroDeadColor() const { return m_heroDead; }
    const ColorData* getCanAttackColor() const { return m_canAttack; }
    const ColorData* getCanNotAttackColor() const { return m_canNotAttack; }

    bool bLoad = false;

private:
    const ColorData* gradeColor(int grade) const;

    std::map<int, ColorData> m_map;
    const ColorData* m_heroDead = nullptr;
    const ColorData* m_canAttack = nullptr;
    const ColorData* m_canNotAttack = nullptr;
};
