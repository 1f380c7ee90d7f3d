// The recipe book (tables "compound" and "compoundLevel"): recipes by
// product, indexed by category and sub-category for the compound screen,
// and the experience of each compound level.
#pragma once

#include <cstdint>
#include <map>
#include <string>

// One recipe: its product's item id is its key.
struct ST_COMPOUND_BASE_INFO {
    int32_t id = 0;
    int32_t mixTypeID = 0;
    std::string mixTypeName;
    int32_t detailTypeID = 0;  // 0: listed directly under the category
    std::string detailTypeName;
    int32_t mixMaterial1ID = 0;  // 0 or less: no such material
    int32_t material1Amount = 0;
    int32_t mixMaterial2ID = 0;
    int32_t material2Amount = 0;
    int32_t mixMaterial3ID = 0;
    int32_t material3Amount = 0;
    int32_t mixExp = 0;
    int32_t mixMoney = 0;  // money and bound money together
    int32_t mixHonour = 0;
    int32_t mixCredit = 0;
    int32_t mixExperience = 0;
    int32_t mixLevel = 0;
    int32_t minAmount = 0;
    int32_t maxAmount = 0;
    int32_t runeID = 0;  // the rule item, 0 for none
};

// One compound level.
struct ST_COMPOUND_LEVEL_BASE_INFO {
    int32_t compoundExp = 0;  // the experience that fills the level
    int32_t compoundLevel = 0;
};

class CompoundCfg {
public:
    using RecipeMap = std::map<int, ST_COMPOUND_BASE_INFO>;

    static CompoundCfg* Instance();
    virtual ~CompoundCfg() = default;

    // Reads both tables into the maps; a second load merges into them.
    void loadCompoundCfg();
    // The same from groups of other names.
    void loadCompoundCfg(const char* recipeGroup, const char* levelGroup);

    const std::map<int, std::string>& getMixMap() const { return m_mix; }
    const std::map<int, std::string>* getDetailMap(int mixTypeID) const;
    const RecipeMap* getDetailItemMap(int mixTypeID, int detailTypeID) const;
    const RecipeMap* getCommonMap(int mixTypeID) const;
    const RecipeMap& getAllBaseInfoMap() const { return m_all; }
    const ST_COMPOUND_BASE_INFO* getBaseCompoundMap(int makeItemID) const;
    int getRuleIDByMakeItemID(int makeItemID) const;
    const ST_COMPOUND_LEVEL_BASE_INFO* getExpByLevel(int level) const;

private:
    std::map<int, std::string> m_mix;
    std::map<int, std::map<int, std::string>> m_detail;
    RecipeMap m_all;
    std::map<int, RecipeMap> m_common;
    std::map<int, std::map<int, RecipeMap>> m_detailItems;
    std::map<int, ST_COMPOUND_LEVEL_BASE_INFO> m_levels;
};
