/*
 * Reads the recipes and the compound levels and files each recipe under several keys, so that the
 * compound screen can walk it by category and sub-category or find it by product id. The indexes
 * hold copies of the recipe, not pointers to a shared record. The getters return pointers into
 * these maps, or null for an unknown key, so the tables must be loaded before the screen asks.
 */
#include "gameui/compound/CompoundCfg.h"

#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"

namespace {
using R = ST_COMPOUND_BASE_INFO;
const CfgColumn<R> kRecipeColumns[] = {
    {"id", &R::id},
    {"mixTypeID", &R::mixTypeID},
    {"mixTypeName", &R::mixTypeName},
    {"detailTypeID", &R::detailTypeID},
    {"detailTypeName", &R::detailTypeName},
    {"mixMaterial1ID", &R::mixMaterial1ID},
    {"material1Amount", &R::material1Amount},
    {"mixMaterial2ID", &R::mixMaterial2ID},
    {"material2Amount", &R::material2Amount},
    {"mixMaterial3ID", &R::mixMaterial3ID},
    {"material3Amount", &R::material3Amount},
    {"mixExp", &R::mixExp},
    {"mixMoney", &R::mixMoney},
    {"mixHonour", &R::mixHonour},
    {"mixCredit", &R::mixCredit},
    {"mixExperience", &R::mixExperience},
    {"mixLevel", &R::mixLevel},
    {"minAmount", &R::minAmount},
    {"maxAmount", &R::maxAmount},
    {"runeID", &R::runeID},
};
using L = ST_COMPOUND_LEVEL_BASE_INFO;
const CfgColumn<L> kLevelColumns[] = {{"compoundExp", &L::compoundExp}, {"compoundLevel", &L::compoundLevel}};

// Looks a key up without inserting it, which operator[] would do, and returns null on a miss.
template <class Map>
const typename Map::mapped_type* find(const Map& map, int key)
{
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}
}  // namespace

CompoundCfg* CompoundCfg::Instance() { return &Singleton<CompoundCfg>::instance(); }

void CompoundCfg::loadCompoundCfg() { loadCompoundCfg("compound", "compoundLevel"); }

void CompoundCfg::loadCompoundCfg(const char* recipeGroup, const char* levelGroup)
{
    forEachPrivateRow(recipeGroup, "compound", m_all, OldRecords::Keep, [this](const TTable& t, int row) {
        const ST_COMPOUND_BASE_INFO recipe = readCfgRecord(t, row, kRecipeColumns);
        // A recipe 500 of category 2 and sub-category 0 goes to m_all[500], m_common[2][500] and
        // m_detailItems[2][0][500]; with sub-category 3 it skips m_common and goes to
        // m_detailItems[2][3][500].
        m_all[recipe.id] = recipe;
        // The first name read for a category stays, as emplace does not overwrite; the
        // sub-category name below is taken from the latest row.
        m_mix.emplace(recipe.mixTypeID, recipe.mixTypeName);
        // Sub-category 0 gets an entry here too, and CompoundUI::addTree depends on it: that key
        // is its cue to build the flat buttons.
        m_detail[recipe.mixTypeID][recipe.detailTypeID] = recipe.detailTypeName;
        if (recipe.detailTypeID == 0)
            m_common[recipe.mixTypeID][recipe.id] = recipe;
        m_detailItems[recipe.mixTypeID][recipe.detailTypeID][recipe.id] = recipe;
    });
    forEachPrivateRow(levelGroup, "compoundLevel", m_levels, OldRecords::Keep, [this](const TTable& t, int row) {
        const ST_COMPOUND_LEVEL_BASE_INFO level = readCfgRecord(t, row, kLevelColumns);
        m_levels[level.compoundLevel] = level;
    });
}

const std::map<int, std::string>* CompoundCfg::getDetailMap(int mixTypeID) const { return find(m_detail, mixTypeID); }

const CompoundCfg::RecipeMap* CompoundCfg::getDetailItemMap(int mixTypeID, int detailTypeID) const
{
    // Two lookups in a row: an unknown category ends the search before the sub-category is tried.
    const auto* details = find(m_detailItems, mixTypeID);
    return details ? find(*details, detailTypeID) : nullptr;
}

const CompoundCfg::RecipeMap* CompoundCfg::getCommonMap(int mixTypeID) const { return find(m_common, mixTypeID); }

const ST_COMPOUND_BASE_INFO* CompoundCfg::getBaseCompoundMap(int makeItemID) const { return find(m_all, makeItemID); }

int CompoundCfg::getRuleIDByMakeItemID(int makeItemID) const
{
    const ST_COMPOUND_BASE_INFO* recipe = getBaseCompoundMap(makeItemID);
    // An unknown product and a recipe without a rule item both give 0, so callers cannot tell them
    // apart by this result.
    return recipe ? recipe->runeID : 0;
}

const ST_COMPOUND_LEVEL_BASE_INFO* CompoundCfg::getExpByLevel(int level) const { return find(m_levels, level); }
