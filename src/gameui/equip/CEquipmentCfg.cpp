/*
 * Loads the equipment table and seven forge tables into maps keyed by id, level or quality, and
 * answers lookups from them. LoadCfg drives the work: the forge tables come first, because each
 * equipment row copies its white-quality activation cost out of them. Each row then goes to the
 * official map or is verified, stored in m_equipments and entered in m_tree, the index by camp,
 * type and cell. Predecessors are resolved last, once the cells are filled. The tree holds
 * pointers into m_equipments, so a record must not be erased there while a cell still points to
 * it.
 */
#include "gameui/equip/CEquipmentCfg.h"

#include <cstdio>

#include "common/tables/TableReader.h"
#include "gameui/equip/EquipTreeCellInfoCfg.h"

// Static storage for the one table object; GetInstance hands it to loadCfgOnce, so callers should
// go through that and not use the object directly.
CEquipmentCfg CEquipmentCfg::m_Instance;

int equipPropertyCell(int kind, int fixOrPercent)
{
    if (kind < 0 || kind >= kEquipPropertyKinds || fixOrPercent < 0 || fixOrPercent > 1)
        return -1;
    // Each kind owns two neighbouring cells, one per flag value: kind 3 with flag 1 gives 3 * 2 +
    // 1 = 7. The check above keeps the result between 0 and kEquipPropertyKinds * 2 - 1.
    return kind * 2 + fixOrPercent;
}

namespace {
using E = SEquipmentItem;

// Equipment column and forge-table factor column of each base property.
constexpr const char* kBaseColumns[kEquipBasePropertyCount] = {
    "BaseAtk_Power",     "BaseDef_Class",   "BaseMax_HP",         "BaseALL_Res",         "BasePhysic_Res",
    "BaseFire_Res",      "BaseIce_Res",     "BaseLighting_Res",   "BasePoison_Res",      "BaseHit_Value",
    "BaseDodge_Value",   "BaseBlock_Value", "BaseCritical_Value", "BasePenetrate_Value", "BaseHaste_Value",
    "BaseTough_Value",   "BaseUNRes_Value", "BaseStunRes_Value",  "BaseFastenRes_Value", "BaseForbidRes_Value",
    "BaseSlowRes_Value",
};
// Must keep the order of kBaseColumns and kBaseProperties: the index alone ties a factor to its
// property, so index 2 is the maximum HP in all three lists.
constexpr const char* kFactorColumns[kEquipBasePropertyCount] = {
    "AtkPower_Factor",      "DefClass_Factor",       "MaxHP_Factor",          "ALLRes_Factor",
    "PhysicRes_Factor",     "FireRes_Factor",        "IceRes_Factor",         "LightingRes_Factor",
    "PoisonRes_Factor",     "HitValue_Factor",       "DodgeValue_Factor",     "BlockValue_Factor",
    "CriticalValue_Factor", "PenetrateValue_Factor", "HasteValue_Factor",     "ToughValue_Factor",
    "UNResValue_Factor",    "StunResValue_Factor",   "FastenResValue_Factor", "ForbidResValue_Factor",
    "SlowResValue_Factor",
};

// Holds just the columns that are copied unchanged. LoadCfg fills the icon, the base properties,
// the tree cell and the activation cost itself, and resolvePredecessors later overwrites
// activePreEquipID.
const CfgColumn<E> kEquipColumns[] = {
    {"id", &E::id},
    {"type", &E::type},
    {"camp", &E::camp},
    {"name", &E::name},
    {"Atk_Delay", &E::Atk_Delay},
    {"activeLevel", &E::activeLevel},
    {"activePreEquipID", &E::activePreEquipID},
    {"activeCredit", &E::activeCredit},
    {"activeHonour", &E::activeHonour},
    {"UseSpriteID", &E::UseSpriteID},
    {"Base_point", &E::Base_point},
    {"propertyTransferId", &E::propertyTransferId},
};

using M = SEquipwashupmoney;
// The Upgrade_white column is the one LoadCfg copies into an equipment record as its activation
// money.
const CfgColumn<M> kMoneyColumns[] = {
    {"id", &M::id},
    {"Wash_green", &M::Wash_green},
    {"Wash_blue", &M::Wash_blue},
    {"Wash_pur", &M::Wash_pur},
    {"Wash_orange", &M::Wash_orange},
    {"Wash_red", &M::Wash_red},
    {"Upgrade_white", &M::Upgrade_white},
    {"Upgrade_green", &M::Upgrade_green},
    {"Upgrade_blue", &M::Upgrade_blue},
    {"Upgrade_pur", &M::Upgrade_pur},
    {"Upgrade_orange", &M::Upgrade_orange},
    {"Upgrade_red", &M::Upgrade_red},
};

// Column prefixes of the qualities in the item-need and bonus tables.
constexpr const char* kNeedPrefix[kEquipQualityCount] = {"White", "Green", "Blue", "Pur", "Orange", "Red"};
// White is absent here, unlike in kNeedPrefix, so index 0 means green in the bonus table but white
// in the item-need table.
constexpr const char* kBonusPrefix[5] = {"Green", "Blue", "Purple", "Orange", "Red"};
// Joined directly to a prefix: the first pair makes "GreenAtk_Power", the last "Red_point". The
// position in this list is the k that SEquailtyUPAddedPropertyArray::value takes.
constexpr const char* kBonusSuffix[5] = {"Atk_Power", "Def_Class", "Max_HP", "ALL_Res", "_point"};

// The cell value of a column name built with a printf pattern.
template <class... A>
int fieldOf(const TTable& t, int row, const char* pattern, A... args)
{
    char column[64];
    // snprintf cuts a name that does not fit in 64 characters instead of writing past the buffer;
    // a cut name would no longer match its column. The names built in this file are far shorter.
    std::snprintf(column, sizeof column, pattern, args...);
    return t.GetField(row, column);
}

// Shared by the enhance and quality loaders, so factors[i] refers to the same base property in
// both kinds of record. The array reference makes the compiler check the length.
void readFactors(const TTable& t, int row, int32_t (&factors)[kEquipBasePropertyCount])
{
    for (int i = 0; i < kEquipBasePropertyCount; ++i)
        factors[i] = t.GetField(row, kFactorColumns[i]);
}

// The load of a line table: each row sets one cell of the three arrays of
// its key's record, a key met first starting from the arrays of the row
// before it. A row whose kind or flag names no cell is logged and skipped.
template <class Rec>
bool loadLineTable(std::map<int, Rec>& records, const char* loader, const char* group, const char* keyColumn,
                   const char* (&columns)[3], int32_t(Rec::*key), int32_t (Rec::*arrays[3])[kEquipPropertyCells])
{
    const TTable* table = cachedTable(group, "Sheet1");
    if (!table)
        return false;
    // Lives outside the loop on purpose: it carries the arrays from one row to the next. If key 1
    // sets cell 7 and key 2 has no row for that cell, key 2 keeps the value of key 1.
    Rec working{};
    for (int row = 1; row <= table->GetRowCount(); ++row) {
        const int keyValue = table->GetField(row, keyColumn);
        const int kind = table->GetField(row, "propertyType");
        const int flag = table->GetField(row, "fixOrPercent");
        const int cell = equipPropertyCell(kind, flag);
        // The skip comes before the working record is touched, so a bad row changes neither its
        // own key's record nor what the next row inherits.
        if (cell < 0) {
            Log::GetInstance()->error_out("CEquipmentCfg::%s skip row[%d] propertyType[%d] fixOrPercent[%d] [%s]",
                                          loader, row, kind, flag, group);
            continue;
        }
        // Continuing from the stored record lets the rows of one key stand apart in the table;
        // without it, a return to key 1 after key 2 would overwrite key 1 with key 2's cells.
        if (const Rec* stored = findRecord(records, keyValue))
            working = *stored;
        // Needed after inheriting from another key's row, whose key value is still in the record.
        working.*key = keyValue;
        for (int a = 0; a < 3; ++a)
            (working.*arrays[a])[cell] = table->GetField(row, columns[a]);
        records[keyValue] = working;
    }
    return true;
}

// Bundles the three log texts of a loader, so that its messages name the loader. The second and
// third text carry a %s for the group name.
const TTable* forgeTable(const char* group, const char* nullLine, const char* noGroupLine, const char* noTableLine)
{
    const CachedTableLines lines = {nullLine, noGroupLine, noTableLine};
    return cachedTable(group, "Sheet1", lines);
}
}  // namespace

// Lets loops address the named base fields by index. The order must match kBaseColumns, or LoadCfg
// would write a column into the wrong field.
int32_t SEquipmentItem::*const SEquipmentItem::kBaseProperties[kEquipBasePropertyCount] = {
    &E::BaseAtk_Power,      &E::BaseDef_Class,       &E::BaseMax_HP,          &E::BaseALL_Res,
    &E::BasePhysic_Res,     &E::BaseFire_Res,        &E::BaseIce_Res,         &E::BaseLighting_Res,
    &E::BasePoison_Res,     &E::BaseHit_Value,       &E::BaseDodge_Value,     &E::BaseBlock_Value,
    &E::BaseCritical_Value, &E::BasePenetrate_Value, &E::BaseHaste_Value,     &E::BaseTough_Value,
    &E::BaseUNRes_Value,    &E::BaseStunRes_Value,   &E::BaseFastenRes_Value, &E::BaseForbidRes_Value,
    &E::BaseSlowRes_Value,
};

// Expects cellInTree already converted to its zero-based form. Stops at the first rule that fails
// and logs that one alone. LoadCfg relies on the camp and type checks before it uses both as
// indexes into m_tree.
bool SEquipmentItem::verify() const
{
    const EquipTreeCellInfoCfg* tree = EquipTreeCellInfoCfg::instance();
    Log* log = Log::GetInstance();
    if (!tree->isValidClassType(camp)) {
        log->error_out("SEquipmentItem::verify [%d] false isValidClassType", id);
        return false;
    }
    if (!tree->isValidEquipType(type)) {
        log->error_out("SEquipmentItem::verify [%d] false isValidEquipType", id);
        return false;
    }
    if (!tree->isValidEquipTreeCell(cellInTree)) {
        log->error_out("SEquipmentItem::verify [%d] false isValidEquipTreeCell", id);
        return false;
    }
    // Two types have fixed id ranges, both ends included: type 1 takes 1 to 256 and type 6 takes
    // 1001 to 1256. Id 1000 with type 6 is refused, while other types have no range check.
    const bool weaponOut = type == 1 && (id < 1 || id > 256);
    const bool coatOut = type == 6 && (id < 1001 || id > 1256);
    if (weaponOut || coatOut) {
        log->error_out("SEquipmentItem::verify [%d] false id min max set", id);
        return false;
    }
    return true;
}

int32_t SEquailtyUPAddedPropertyArray::value(int quality, int k) const
{
    // Quality counts from 1 for green to 5 for red, so white (0) gets 0 like any other value out
    // of range. Quality 2 with k 4 reads values[1][4], the "Blue_point" column.
    if (quality < 1 || quality > 5 || k < 0 || k > 4)
        return 0;
    return values[quality - 1][k];
}

CEquipmentCfg* CEquipmentCfg::GetInstance() { return loadCfgOnce(m_Instance, "equipment"); }

bool CEquipmentCfg::LoadActiveMoneyCfg(const char* group)
{
    const TTable* t = forgeTable(group, "CEquipmentCfg::LoadActiveMoneyCfg false ActiveMoneyCfg=NULL",
                                 "CEquipmentCfg::LoadActiveMoneyCfg false GetTalbeGroup ActiveMoneyCfg[%s]",
                                 "CEquipmentCfg::LoadActiveMoneyCfg false GetTable ActiveMoneyCfg[%s]");
    if (!t)
        return false;
    // The map is keyed by the equipment id, which is how LoadCfg finds the row belonging to an
    // equipment.
    readCfgRows(*t, kMoneyColumns, m_money, &M::id);
    return true;
}

bool CEquipmentCfg::LoadActiveItemCfg(const char* group)
{
    const TTable* t = forgeTable(group, "CEquipmentCfg::LoadActiveItemCfg false pszItemCfgName=NULL",
                                 "CEquipmentCfg::LoadActiveItemCfg false GetTalbeGroup pszItemCfgName[%s]",
                                 "CEquipmentCfg::LoadActiveItemCfg false GetTable pszItemCfgName[%s]");
    if (!t)
        return false;
    forEachRow(*t, [this](const TTable& table, int row) {
        SEquipmentActiveItemNeed need;
        need.ID = table.GetField(row, "ID");
        for (int q = 0; q < kEquipQualityCount; ++q) {
            for (int n = 0; n < 4; ++n) {
                // Indexes count from 0 but the columns from 1: q 3 and n 0 read "PurID_1" and
                // "PurNum_1".
                need.needs[q][n].itemID = fieldOf(table, row, "%sID_%d", kNeedPrefix[q], n + 1);
                need.needs[q][n].itemNum = fieldOf(table, row, "%sNum_%d", kNeedPrefix[q], n + 1);
            }
        }
        // A later row with the same ID replaces the earlier one as a whole.
        m_activeItemNeeds[need.ID] = need;
    });
    return true;
}

bool CEquipmentCfg::LoadEquipmentEnhance(const char* group)
{
    const TTable* t = forgeTable(group, "CEquipmentCfg::LoadEquipmentEnhance false pszItemCfgName=NULL",
                                 "CEquipmentCfg::LoadEquipmentEnhance false GetTalbeGroup pszItemCfgName[%s]",
                                 "CEquipmentCfg::LoadEquipmentEnhance false GetTable pszItemCfgName[%s]");
    if (!t)
        return false;
    forEachRow(*t, [this](const TTable& table, int row) {
        SEquipmentEnhance e;
        e.Level = table.GetField(row, "Level");
        e.EnhanceCost = table.GetField(row, "EnhanceCost");
        e.itemid = table.GetField(row, "itemid");
        e.itemnumber = table.GetField(row, "itemnumber");
        e.EnhanceRate = table.GetField(row, "EnhanceRate");
        e.times = table.GetField(row, "times");
        e.extra_times = table.GetField(row, "extra_times");
        readFactors(table, row, e.factors);
        e.Point_factor = table.GetField(row, "Point_factor");
        // Keyed by the enhance level itself, so getEnhanceInfobyLevel returns null for a level
        // that has no row.
        m_enhance[e.Level] = e;
    });
    return true;
}

bool CEquipmentCfg::LoadEquipmentQuality(const char* group)
{
    const TTable* t = forgeTable(group, "CEquipmentCfg::LoadEquipmentQuality false pszItemCfgName=NULL",
                                 "CEquipmentCfg::LoadEquipmentQuality false GetTalbeGroup pszItemCfgName[%s]",
                                 "CEquipmentCfg::LoadEquipmentQuality false GetTable pszItemCfgName[%s]");
    if (!t)
        return false;
    forEachRow(*t, [this](const TTable& table, int row) {
        SEquipmentquality q;
        q.QualityLevel = table.GetField(row, "QualityLevel");
        q.Credit_Factor = table.GetField(row, "Credit_Factor");
        q.Honor_Factor = table.GetField(row, "Honor_Factor");
        readFactors(table, row, q.factors);
        q.Point_factor = table.GetField(row, "Point_factor");
        // One record per quality level; it holds the factors for credit, honour, base properties
        // and points together.
        m_quality[q.QualityLevel] = q;
    });
    return true;
}

bool CEquipmentCfg::LoadEquipmentQualityUPPropertyUP(const char* group)
{
    using R = SEquipmentQualityUPPropertyUP;
    // These names pair by position with kArrays below. The static arrays also give loadLineTable
    // the fixed-size references it asks for.
    static const char* kColumns[3] = {"RelativeValue", "AbsoluteValue", "Point_factor"};
    static int32_t(R::*kArrays[3])[kEquipPropertyCells] = {&R::RelativeValue, &R::AbsoluteValue, &R::Point_factor};
    return loadLineTable(m_qualityFactors, "LoadEquipmentQualityUPPropertyUP", group, "Quality_Level", kColumns,
                         &R::Quality_Level, kArrays);
}

bool CEquipmentCfg::LoadEquipmentPropertyValueSize(const char* group)
{
    using R = SEquipmentPropertyValueSize;
    // The spelling "maxVale" is the column name used for the lookup, so it must change together
    // with the table or not at all.
    static const char* kColumns[3] = {"minValue", "maxVale", "Base_point"};
    static int32_t(R::*kArrays[3])[kEquipPropertyCells] = {&R::minValue, &R::maxVale, &R::Base_point};
    return loadLineTable(m_valueSizes, "LoadEquipmentPropertyValueSize", group, "equipLevel", kColumns, &R::equipLevel,
                         kArrays);
}

bool CEquipmentCfg::LoadEquailtyUPAddedPropertyArray(const char* group)
{
    const TTable* t = cachedTable(group, "equipmentactivebonus");
    if (!t)
        return false;
    forEachRow(*t, [this](const TTable& table, int row) {
        SEquailtyUPAddedPropertyArray bonus;
        bonus.id = table.GetField(row, "id");
        // Fills 5 x 5 cells, qualities outside and properties inside, which is the [quality -
        // 1][k] layout that value() reads.
        for (int q = 0; q < 5; ++q)
            for (int k = 0; k < 5; ++k)
                bonus.values[q][k] = fieldOf(table, row, "%s%s", kBonusPrefix[q], kBonusSuffix[k]);
        m_activeBonus[bonus.id] = bonus;
    });
    return true;
}

bool CEquipmentCfg::LoadCfg(const std::string& group)
{
    // These loads must precede the equipment rows, which read m_money and m_activeItemNeeds. Their
    // results are ignored: when a forge table cannot be loaded, the equipment is still read, with
    // zero costs where no row exists.
    LoadActiveMoneyCfg("equipWashupMoney");
    LoadActiveItemCfg("ActiveEquipNeed");
    LoadEquipmentEnhance("equipmentenhance");
    LoadEquipmentQuality("equipmentquality");
    LoadEquipmentQualityUPPropertyUP("equipmentqualityfactor");
    LoadEquipmentPropertyValueSize("equipmentqualityattribute");
    LoadEquailtyUPAddedPropertyArray("equipmentactivebonus");

    static constexpr CachedTableLines kLines = {
        "CEquipmentCfg::LoadCfg false pszItemCfgName=NULL",
        "CEquipmentCfg::LoadCfg false GetTalbeGroup pszItemCfgName[%s]",
        "CEquipmentCfg::LoadCfg false GetTable pszItemCfgName[%s]",
    };
    const TTable* table = cachedTable(group.c_str(), "equipment", kLines);
    if (!table)
        return false;

    for (int row = 1; row <= table->GetRowCount(); ++row) {
        SEquipmentItem rec = readCfgRecord(*table, row, kEquipColumns);
        char icon[32];
        // An iconid of 12 gives "eq12.png".
        std::snprintf(icon, sizeof icon, "eq%d.png", table->GetField(row, "iconid"));
        rec.icon = icon;
        for (int i = 0; i < kEquipBasePropertyCount; ++i)
            rec.*SEquipmentItem::kBaseProperties[i] = table->GetField(row, kBaseColumns[i]);
        // The table counts cells from 1 and the code from 0: 1 becomes 0, while 0 and all negative
        // values become -1. Subtracting 1LL does the sum in 64 bits, so the smallest int cannot
        // overflow.
        const long long cell = table->GetField(row, "cellInTree") - 1LL;
        rec.cellInTree = cell < -1 ? -1 : static_cast<int32_t>(cell);

        // Every equipment id gets a money and an item-need row, all zero when the table has none.
        SEquipwashupmoney& money = m_money[rec.id];
        // Activation is paid at the white quality, so the money comes from Upgrade_white and the
        // items from needs[0], the White columns.
        rec.activeMoney = money.Upgrade_white;
        const SEquipmentActiveItemNeed& need = m_activeItemNeeds[rec.id];
        for (int n = 0; n < 4; ++n) {
            rec.activeItemID[n] = need.needs[0][n].itemID;
            rec.activeItemNum[n] = need.needs[0][n].itemNum;
        }

        // Official equipment has its own map and leaves the loop here, so it is neither verified
        // nor placed in the tree, and resolvePredecessors does not touch it.
        if (rec.type == kOfficialEquipType) {
            m_officialEquipments[rec.id] = std::move(rec);
            continue;
        }
        // A cell past the end of the tree drops the row without a log line and without failing the
        // load; this has to come before verify, whose refusal ends the load.
        if (rec.cellInTree >= kEquipTreeCellCount)
            continue;
        // One refused record ends the whole load. Records stored before it stay in the maps, but
        // their predecessors are not resolved.
        if (!rec.verify())
            return false;

        const SEquipmentItem* earlier = findRecord(m_equipments, rec.id);
        // Copied before the overwrite, because the new record goes into the same map node;
        // placeInTree needs the old camp, type and cell to find the entry to remove.
        SEquipmentItem before = earlier ? *earlier : SEquipmentItem{};
        // A std::map keeps its elements at a fixed address when others are inserted, which is why
        // m_tree can store a pointer to this one.
        SEquipmentItem& stored = m_equipments[rec.id];
        stored = std::move(rec);
        placeInTree(stored, earlier ? &before : nullptr);
    }
    // Runs after the loop because a predecessor may stand in a later row than the equipment that
    // needs it.
    return resolvePredecessors();
}

void CEquipmentCfg::placeInTree(const SEquipmentItem& record, const SEquipmentItem* earlier)
{
    if (earlier) {
        auto& cells = m_tree[earlier->camp][earlier->type];
        auto at = cells.find(earlier->cellInTree);
        // Clears the old cell only if it still points to this record, as another equipment may
        // have taken it since. When an id moves from cell 3 to cell 7, cell 3 would otherwise lead
        // to a record that says 7.
        if (at != cells.end() && at->second == &record)
            cells.erase(at);
    }
    // If two equipments share camp, type and cell, the one placed last is found through the tree;
    // the other stays reachable by id.
    m_tree[record.camp][record.type][record.cellInTree] = &record;
}

bool CEquipmentCfg::resolvePredecessors()
{
    const EquipTreeCellInfoCfg* tree = EquipTreeCellInfoCfg::instance();
    for (auto& [id, rec] : m_equipments) {
        const EquipTreeCellInfo* cell = tree->getEquipTreeCellInfo(rec.cellInTree);
        const int pre = cell ? cell->preCell : -1;
        // A predecessor below the type's first cell does not count as one. With a first cell of
        // 10, preCell 9 gives activePreEquipID 0, while preCell 10 is looked up. This replaces
        // whatever the table's own column said.
        if (pre < 0 || pre < g_EquipTreeData[rec.type].firstCell) {
            rec.activePreEquipID = 0;
            continue;
        }
        // Searches the same camp and type, so a predecessor is always equipment of the same kind.
        // An empty cell there fails the load.
        const SEquipmentItem* previous = getEquipByClassTypeCell(rec.camp, rec.type, pre);
        if (!previous) {
            Log::GetInstance()->error_out("CEquipmentCfg::LoadCfg false prevcell equip[%d] cell[%d]", id,
                                          rec.cellInTree);
            return false;
        }
        rec.activePreEquipID = previous->id;
    }
    return true;
}

const SEquipmentItem* CEquipmentCfg::GetById(int id) const
{
    // The regular map goes first, so an id present in both maps yields the regular record.
    if (const SEquipmentItem* rec = findRecord(m_equipments, id))
        return rec;
    return findRecord(m_officialEquipments, id);
}

const std::map<int, const SEquipmentItem*>* CEquipmentCfg::getEquipsByClassType(int camp, int type) const
{
    const EquipTreeCellInfoCfg* tree = EquipTreeCellInfoCfg::instance();
    if (!tree->isValidClassType(camp) || !tree->isValidEquipType(type))
        return nullptr;
    // For a valid camp and type the result is non-null even when no equipment was placed there;
    // the map is then empty. Its pointers refer to records owned by m_equipments.
    return &m_tree[camp][type];
}

const SEquipmentItem* CEquipmentCfg::getEquipByClassTypeCell(int camp, int type, int cell) const
{
    const auto* cells = getEquipsByClassType(camp, type);
    if (!cells)
        return nullptr;
    auto it = cells->find(cell);
    return it == cells->end() ? nullptr : it->second;
}

const SEquipmentItem* CEquipmentCfg::getPropertyTransferFrom(int id) const
{
    // Walks the records in id order, so the lowest matching id wins. Official equipment is not
    // searched, and the cost grows with the number of records.
    for (const auto& [key, rec] : m_equipments)
        if (rec.propertyTransferId == id)
            return &rec;
    return nullptr;
}

// After a load this finds a row for each equipment id read, since LoadCfg creates missing ones
// with zeros; null means the id was in neither table.
const SEquipwashupmoney* CEquipmentCfg::getQualityNeedMoney(int id) const { return findRecord(m_money, id); }

const SEquipmentActiveItemNeed* CEquipmentCfg::getQualityNeedItemInfobyID(int id) const
{
    return findRecord(m_activeItemNeeds, id);
}

const SEquipmentEnhance* CEquipmentCfg::getEnhanceInfobyLevel(int level) const { return findRecord(m_enhance, level); }

const SEquipmentquality* CEquipmentCfg::getQualityUPInfobyQualityLevel(int quality) const
{
    return findRecord(m_quality, quality);
}

const SEquipmentQualityUPPropertyUP* CEquipmentCfg::getPropertyUPByQualityLevel(int quality) const
{
    return findRecord(m_qualityFactors, quality);
}

const SEquipmentPropertyValueSize* CEquipmentCfg::getPropertyValueSizeByActiveLevel(int level) const
{
    return findRecord(m_valueSizes, level);
}

const SEquailtyUPAddedPropertyArray* CEquipmentCfg::getAddedPropertyArrayById(int id) const
{
    return findRecord(m_activeBonus, id);
}
