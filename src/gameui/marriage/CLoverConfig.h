// The marriage tables, each kept in table order: love levels (group and
// table "love"), wedding models (group and table "love_marry"), wedding ring
// levels (group "love_ring", table "Sheet1") and spouse gifts (group and
// table "love_gift").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SLoveLevelInfo {
    int32_t leve = 0;  // the love level
    int32_t experience = 0;
    int32_t p1_type = 0, p1_fix = 0, p1_value = 0;
    int32_t p2_type = 0, p2_fix = 0, p2_value = 0;
    int32_t aura = 0;
    std::string describe;
};

struct SWeddingModelInfo {
    int32_t model = 0;
    int32_t consume = 0;
    int32_t loveLV = 0;
    int32_t weddingring = 0;
    int32_t effect = 0;
};

struct SWeddingRingInfo {
    int32_t leve = 0;  // the ring level
    int32_t experience = 0;
    int32_t p1_type = 0, p1_fix = 0, p1_value = 0;
    int32_t p2_type = 0, p2_fix = 0, p2_value = 0;
    int32_t icon = 0;
    std::string name;
    std::string describe;
    int32_t skill_icon_1 = 0;
    std::string describe_skill_1;
    int32_t skill_icon_2 = 0;
    std::string describe_skill_2;
};

struct SSpouseGiftInfo {
    int32_t ID = 0;
    int32_t price = 0;
    int32_t Love_values = 0;  // column "Love values"
    int32_t effect = 0;
    int32_t moneyOrGold = 0;  // the currency of the price
    int32_t icon = 0;
};

class CLoverConfig {
public:
    // Loads the four tables.
    CLoverConfig();

    // The tables, loaded by the first call.
    static CLoverConfig* instance();

    // Appends each table's rows; a missing table is skipped.
    void init();

    // The first record (table order) of that level or model, or null.
    const SLoveLevelInfo* getLoverLevelInfo(int level) const;
    const SWeddingModelInfo* getWeddingModelInfo(int model) const;
    const SWeddingRingInfo* getWeddingRingInfo(int level) const;
    const std::vector<SSpouseGiftInfo>& getSpouseGiftsInfo() const { return m_gifts; }

private:
    std::vector<SLoveLevelInfo> m_loveLevels;
    std::vector<SWeddingRingInfo> m_rings;
    std::vector<SWeddingModelInfo> m_models;
    std::vector<SSpouseGiftInfo> m_gifts;
};
