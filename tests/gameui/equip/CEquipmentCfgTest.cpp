/*
 * Checks the equipment catalogue, the forge tables loaded with it and the table of tree cells that
 * decides which item comes before which. Most tests load a fixture group into a local object and
 * compare its lookups with known rows, while the failure tests load faulty or absent groups and
 * look for the expected log line. The order of a load matters throughout: the forge tables come
 * first, the catalogue rows then take their money and items from them, and a last pass over the
 * tree sets the predecessors. The shared instances keep what they have loaded, so their tests run
 * in a fresh process or forget the loaded tables first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/CfgTestSupport.h"
#include "common/tables/TableReader.h"
#include "gameui/equip/CEquipmentCfg.h"
#include "gameui/equip/EquipTreeCellInfoCfg.h"

namespace {
class EquipTables : public cfgtest::CfgTest {
protected:
    void SetUp() override
    {
        CfgTest::SetUp();
        cfgtest::UseFixtures("gameui_tables");
    }
};

// Reads the properties through the list of member pointers, so the result has the order of
// kBaseProperties and can be compared with a plain list of numbers.
std::vector<int> baseProperties(const SEquipmentItem& e)
{
    std::vector<int> out;
    for (auto member : SEquipmentItem::kBaseProperties)
        out.push_back(e.*member);
    return out;
}
}  // namespace

TEST_F(EquipTables, CatalogueRecordsAndTree)
{
    // A local object keeps this load apart from the shared instance that other tests may have
    // filled.
    CEquipmentCfg cfg;
    ASSERT_TRUE(cfg.LoadCfg("equipment"));

    const SEquipmentItem* sword = cfg.GetById(1);
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->type, 1);
    EXPECT_EQ(sword->name, "Sword");
    EXPECT_EQ(sword->icon, "eq5.png");
    EXPECT_EQ(sword->Atk_Delay, 1500);
    // The sword's property columns hold 1, 2, 3 and so on, so two swapped columns would show up as
    // two numbers out of place.
    std::vector<int> expected;
    for (int i = 1; i <= kEquipBasePropertyCount; ++i)
        expected.push_back(i);
    EXPECT_EQ(baseProperties(*sword), expected);
    EXPECT_EQ(sword->cellInTree, 0);
    EXPECT_EQ(sword->activeLevel, 35);
    EXPECT_EQ(sword->activePreEquipID, 0);  // a root: the column's 99 is replaced
    EXPECT_EQ(sword->activeCredit, 10);
    EXPECT_EQ(sword->activeHonour, 20);
    EXPECT_EQ(sword->UseSpriteID, 3);
    EXPECT_EQ(sword->Base_point, 1000);
    // Activation money and items come from the forge tables.
    EXPECT_EQ(sword->activeMoney, 100);
    // Items and amounts are paired by slot. The empty third slot stays 0 and the fourth keeps its
    // place, so code that walks the slots must skip a 0 and not stop at it.
    EXPECT_EQ(std::vector<int>(sword->activeItemID, sword->activeItemID + 4), (std::vector<int>{9001, 9002, 0, 9004}));
    EXPECT_EQ(std::vector<int>(sword->activeItemNum, sword->activeItemNum + 4), (std::vector<int>{2, 3, 0, 5}));

    // Predecessors follow the tree cells, whatever the column says.
    struct Pre {
        int id, pre;
    };
    // A predecessor is the item of the same camp and type in the cell before, and a cell with none
    // before it gives 0. Item 1001 sits in cell 0, so it is a root.
    for (const Pre& p : std::vector<Pre>{{2, 1}, {3, 2}, {40, 0}, {41, 40}, {1001, 0}}) {
        const SEquipmentItem* e = cfg.GetById(p.id);
        ASSERT_NE(e, nullptr) << p.id;
        EXPECT_EQ(e->activePreEquipID, p.pre) << p.id;
    }

    // The official equipment is found by id but has no tree and no checks.
    const SEquipmentItem* official = cfg.GetById(500);
    // GetById covers both maps, while getEquipments leaves the official items out. Code that walks
    // getEquipments alone will not meet item 500.
    ASSERT_NE(official, nullptr);
    EXPECT_EQ(official->type, kOfficialEquipType);
    EXPECT_EQ(cfg.getOfficialEquipments().count(500), 1u);
    EXPECT_EQ(cfg.getEquipments().count(500), 0u);
    // A cell beyond the tree drops the row silently; unknown ids give null.
    EXPECT_EQ(cfg.GetById(600), nullptr);
    EXPECT_EQ(cfg.GetById(999), nullptr);

    // The tree grid by camp, type and cell.
    EXPECT_EQ(cfg.getEquipByClassTypeCell(0, 1, 2), cfg.GetById(3));
    EXPECT_EQ(cfg.getEquipByClassTypeCell(1, 6, 0), cfg.GetById(1001));
    EXPECT_EQ(cfg.getEquipByClassTypeCell(2, 4, 10), cfg.GetById(43));  // the later row owns the cell
    // Losing its cell to a later row does not remove a record: 42 is still found by id, though the
    // grid answers with 43.
    EXPECT_NE(cfg.GetById(42), nullptr);
    // The cell number is valid but no item of this camp and type sits there, which gives null just
    // as an index out of range does.
    EXPECT_EQ(cfg.getEquipByClassTypeCell(0, 1, 5), nullptr);
    const auto* weapons = cfg.getEquipsByClassType(0, 1);
    ASSERT_NE(weapons, nullptr);
    EXPECT_EQ(weapons->size(), 3u);
    // Camps run from 0 to 3 and types from 0 to 11, so 4 and 12 are the first values past the end.
    // They give null and not an empty list.
    EXPECT_EQ(cfg.getEquipsByClassType(4, 0), nullptr);
    EXPECT_EQ(cfg.getEquipsByClassType(0, 12), nullptr);
    EXPECT_EQ(cfg.getEquipsByClassType(-1, 0), nullptr);
    EXPECT_EQ(cfg.getEquipByClassTypeCell(0, 12, 0), nullptr);

    // The first record by id whose lines move to the id; official ones are not searched.
    EXPECT_EQ(cfg.getPropertyTransferFrom(5), cfg.GetById(2));
    EXPECT_EQ(cfg.getPropertyTransferFrom(77), nullptr);
    EXPECT_EQ(cfg.getPropertyTransferFrom(-1), nullptr);
    // A record that fails its checks logs a line with this word, so none may appear for a group
    // that loads.
    EXPECT_FALSE(logged("verify"));
}

TEST_F(EquipTables, EveryCatalogueIdGetsMoneyAndItemRows)
{
    CEquipmentCfg cfg;
    // Before a load there is no row for any id; the zero rows checked below are added while the
    // catalogue is read.
    EXPECT_EQ(cfg.getQualityNeedMoney(2), nullptr);
    ASSERT_TRUE(cfg.LoadCfg("equipment"));
    // Item 500 is in the list because official items get their rows too, although they skip the
    // record checks.
    for (int id : {2, 3, 40, 500, 1001}) {
        const SEquipwashupmoney* money = cfg.getQualityNeedMoney(id);
        const SEquipmentActiveItemNeed* need = cfg.getQualityNeedItemInfobyID(id);
        ASSERT_NE(money, nullptr) << id;
        ASSERT_NE(need, nullptr) << id;
        EXPECT_EQ(need->needs[0][0].itemID, 0) << id;
        // Item 3 has money rows of its own and is checked after the loop.
        if (id != 3) {
            EXPECT_EQ(money->id, 0) << id;  // the added row's key is 0 too
            EXPECT_EQ(money->Upgrade_white, 0) << id;
            EXPECT_EQ(cfg.GetById(id)->activeMoney, 0) << id;
        }
    }
    // A later money row of an id replaces the earlier one.
    EXPECT_EQ(cfg.getQualityNeedMoney(3)->Upgrade_white, 300);
    // The activation money is the Upgrade_white column of the item's money row, so it follows the
    // replacement to 300.
    EXPECT_EQ(cfg.GetById(3)->activeMoney, 300);
    // A row dropped for its cell has asked for its rows before it was dropped.
    EXPECT_NE(cfg.getQualityNeedMoney(600), nullptr);
}

TEST_F(EquipTables, ForgeTables)
{
    CEquipmentCfg cfg;
    ASSERT_TRUE(cfg.LoadCfg("equipment"));

    const SEquipwashupmoney* money = cfg.getQualityNeedMoney(1);
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->Wash_green, 11);
    EXPECT_EQ(money->Wash_red, 15);
    EXPECT_EQ(money->Upgrade_red, 105);

    const SEquipmentActiveItemNeed* need = cfg.getQualityNeedItemInfobyID(1);
    ASSERT_NE(need, nullptr);
    EXPECT_EQ(need->ID, 1);
    // The first index picks the group of needs and the second the slot within it. Checking [1][0]
    // and [5][3] would reveal a load that swapped the two.
    EXPECT_EQ(need->needs[1][0].itemID, 9101);
    EXPECT_EQ(need->needs[1][0].itemNum, 1);
    EXPECT_EQ(need->needs[5][3].itemID, 9604);
    EXPECT_EQ(need->needs[5][3].itemNum, 6);
    // A need without an item in the table reads as item 0.
    EXPECT_EQ(need->needs[2][0].itemID, 0);

    // Level 0 has no row, so a caller must expect null for equipment that was never enhanced.
    EXPECT_EQ(cfg.getEnhanceInfobyLevel(0), nullptr);
    const SEquipmentEnhance* enhance = cfg.getEnhanceInfobyLevel(1);
    ASSERT_NE(enhance, nullptr);
    EXPECT_EQ(enhance->EnhanceCost, 500);
    EXPECT_EQ(enhance->EnhanceRate, 2550);
    EXPECT_EQ(enhance->extra_times, 10);
    // Factors are placed by index and not packed together: cell 20 is filled while cell 2 stays 0.
    EXPECT_EQ(enhance->factors[0], 10100);
    EXPECT_EQ(enhance->factors[1], 10200);
    EXPECT_EQ(enhance->factors[20], 10300);
    EXPECT_EQ(enhance->factors[2], 0);
    EXPECT_EQ(enhance->Point_factor, 11000);

    const SEquipmentquality* quality = cfg.getQualityUPInfobyQualityLevel(2);
    ASSERT_NE(quality, nullptr);
    EXPECT_EQ(quality->Credit_Factor, 7000);
    EXPECT_EQ(quality->Honor_Factor, 8000);
    EXPECT_EQ(quality->factors[2], 12500);
    EXPECT_EQ(quality->Point_factor, 15000);
    EXPECT_EQ(cfg.getQualityUPInfobyQualityLevel(3), nullptr);

    const SEquailtyUPAddedPropertyArray* bonus = cfg.getAddedPropertyArrayById(1);
    ASSERT_NE(bonus, nullptr);
    // Groups count from 1 to 5 here, unlike the slots of value, which count from 0.
    EXPECT_EQ(bonus->point(1), 5);
    EXPECT_EQ(bonus->point(2), 10);
    EXPECT_EQ(bonus->point(3), 15);
    EXPECT_EQ(bonus->point(4), 20);
    EXPECT_EQ(bonus->point(5), 25);
    // The fixture numbers its values in sequence, four to a group: group 5, slot 0 is (5 - 1) * 4
    // + 0 + 1 = 21, and group 1, slot 2 is 3.
    EXPECT_EQ(bonus->value(5, 0), 21);
    EXPECT_EQ(bonus->value(5, 3), 24);
    EXPECT_EQ(bonus->value(1, 2), 3);
    // Groups outside 1 to 5 answer 0, so a caller cannot tell a wrong group from a bonus that
    // needs no points.
    EXPECT_EQ(bonus->point(0), 0);
    EXPECT_EQ(bonus->point(6), 0);
    EXPECT_EQ(cfg.getAddedPropertyArrayById(2), nullptr);
}

TEST_F(EquipTables, LineTablesCarryCellsAndSkipRowsOutsideTheCells)
{
    CEquipmentCfg cfg;
    ASSERT_TRUE(cfg.LoadCfg("equipment"));

    const SEquipmentQualityUPPropertyUP* q1 = cfg.getPropertyUPByQualityLevel(1);
    const SEquipmentQualityUPPropertyUP* q2 = cfg.getPropertyUPByQualityLevel(2);
    ASSERT_NE(q1, nullptr);
    ASSERT_NE(q2, nullptr);
    // The later row of quality 1, kind 0 wins; kind 1 stays.
    EXPECT_EQ(q1->RelativeValue[0], 7);
    EXPECT_EQ(q1->AbsoluteValue[0], 13000);
    EXPECT_EQ(q1->Point_factor[0], 8);
    EXPECT_EQ(q1->AbsoluteValue[2], 11000);
    // Quality 2 has kind 0 of its own row and kind 1 from quality 1's.
    EXPECT_EQ(q2->Quality_Level, 2);
    // Its own row wins over the 13000 that quality 1 has in this cell.
    EXPECT_EQ(q2->AbsoluteValue[0], 12000);
    EXPECT_EQ(q2->RelativeValue[2], 2);
    // Quality 2 has no row for this cell. Without the carried value it would read 0 here.
    EXPECT_EQ(q2->AbsoluteValue[2], 11000);
    // Kind 54 and flag 2 name no cell: logged, skipped, nothing else touched.
    EXPECT_EQ(cfg.getPropertyUPByQualityLevel(3), nullptr);
    // The line names the row and both values, so the entry can be found in the table. Unlike a
    // failed record check, such a row does not stop the load, which returned true above.
    EXPECT_TRUE(logged("LoadEquipmentQualityUPPropertyUP skip row[4] propertyType[54] fixOrPercent[0]"));
    EXPECT_TRUE(logged("LoadEquipmentQualityUPPropertyUP skip row[5] propertyType[5] fixOrPercent[2]"));

    const SEquipmentPropertyValueSize* bracket = cfg.getPropertyValueSizeByActiveLevel(3);
    ASSERT_NE(bracket, nullptr);
    EXPECT_EQ(bracket->maxVale[0], 100);
    EXPECT_EQ(bracket->Base_point[0], 40);
    // The last cell there is: 53 * 2 + 1 = 107, so the arrays need 108 entries.
    EXPECT_EQ(bracket->minValue[107], 5);  // kind 53, percent
    EXPECT_EQ(bracket->maxVale[107], 50);
    EXPECT_EQ(bracket->Base_point[107], 20);
    EXPECT_TRUE(logged("LoadEquipmentPropertyValueSize skip row[4] propertyType[-1] fixOrPercent[1]"));
    // activeLevel 35 reads bracket 35 / 10.
    EXPECT_EQ(cfg.getPropertyValueSizeByActiveLevel(cfg.GetById(1)->activeLevel / 10), bracket);
}

TEST_F(EquipTables, PropertyCells)
{
    struct Case {
        int kind, flag, cell;
    };
    // The cell is kind * 2 + flag, for kinds 0 to 53 and flags 0 and 1. Both parts need their own
    // check: kind 10 with flag -1 would come to 19, a valid cell that belongs to kind 9, and kind
    // 53 with flag 2 would come to 108, one past the end.
    for (const Case& c :
         std::vector<Case>{{0, 0, 0}, {0, 1, 1}, {53, 1, 107}, {54, 0, -1}, {53, 2, -1}, {-1, 1, -1}, {10, -1, -1}})
        EXPECT_EQ(equipPropertyCell(c.kind, c.flag), c.cell) << c.kind << " " << c.flag;
}

TEST_F(EquipTables, RecordChecksStopTheLoad)
{
    // A null line marks a group that must load, so there is no message to look for.
    struct Case {
        const char* group;
        bool ok;
        const char* line;
    };
    // The groups fail at different stages: most at the check of a single record, equip_noprev only
    // in the tree pass, where the cell before item 21 holds no item, and the last two because
    // there is no catalogue table to read.
    for (const Case& c : std::vector<Case>{
             {"equip_badtype", false, "SEquipmentItem::verify [13] false isValidEquipType"},
             {"equip_cell0", false, "SEquipmentItem::verify [14] false isValidEquipTreeCell"},
             {"equip_weapon257", false, "SEquipmentItem::verify [257] false id min max set"},
             {"equip_coat1000", false, "SEquipmentItem::verify [1000] false id min max set"},
             {"equip_coat1257", false, "SEquipmentItem::verify [1257] false id min max set"},
             {"equip_ring257", true, nullptr},
             {"equip_noprev", false, "CEquipmentCfg::LoadCfg false prevcell equip[21] cell[2]"},
             {"equip_other", false, "CEquipmentCfg::LoadCfg false GetTable pszItemCfgName[equip_other]"},
             {"equip_none", false, "CEquipmentCfg::LoadCfg false GetTable pszItemCfgName[equip_none]"},
         }) {
        CEquipmentCfg cfg;
        EXPECT_EQ(cfg.LoadCfg(c.group), c.ok) << c.group;
        if (c.line) {
            // Exactly one line, because the load stops at the first failure.
            EXPECT_EQ(countLogged(c.line), 1) << c.group;
        }
    }
    // The ids 257, 1000 and 1257 are each refused in a group above and accepted here, so the
    // limits on an id depend on the rest of its record and not on the id alone.
    CEquipmentCfg accepted;
    ASSERT_TRUE(accepted.LoadCfg("equip_ring257"));
    EXPECT_NE(accepted.GetById(257), nullptr);
    EXPECT_NE(accepted.GetById(1000), nullptr);
    EXPECT_NE(accepted.GetById(1257), nullptr);

    // Rows before the failing one stay, with their column predecessor (the
    // tree pass never ran); rows after it are not read.
    CEquipmentCfg cfg;
    // A false result does not empty the object. What it holds afterwards is a partial catalogue
    // whose predecessors must not be relied on.
    EXPECT_FALSE(cfg.LoadCfg("equip_badcamp"));
    EXPECT_EQ(countLogged("SEquipmentItem::verify [11] false isValidClassType"), 1);
    ASSERT_NE(cfg.GetById(10), nullptr);
    EXPECT_EQ(cfg.GetById(10)->activePreEquipID, 77);
    EXPECT_EQ(cfg.GetById(11), nullptr);
    EXPECT_EQ(cfg.GetById(12), nullptr);
    // The forge tables were loaded before the catalogue.
    EXPECT_NE(cfg.getEnhanceInfobyLevel(1), nullptr);
}

// Each forge loader is called directly, without LoadCfg, to show that it reports a missing table
// by itself. A null group name is refused as well.
TEST_F(EquipTables, ForgeLoaderFailures)
{
    CEquipmentCfg cfg;
    EXPECT_FALSE(cfg.LoadActiveMoneyCfg("forge_other"));
    EXPECT_FALSE(cfg.LoadActiveItemCfg("forge_other"));
    EXPECT_FALSE(cfg.LoadEquipmentEnhance("forge_other"));
    EXPECT_FALSE(cfg.LoadEquipmentQuality("forge_other"));
    EXPECT_FALSE(cfg.LoadEquipmentQualityUPPropertyUP("forge_other"));
    EXPECT_FALSE(cfg.LoadEquipmentPropertyValueSize("forge_other"));
    EXPECT_FALSE(cfg.LoadEquailtyUPAddedPropertyArray("forge_other"));
    EXPECT_FALSE(cfg.LoadActiveMoneyCfg(nullptr));
    // Seven loaders were given this group and four of them log, which is the total counted below.
    // The money loader words its line differently from the other three.
    EXPECT_EQ(countLogged("CEquipmentCfg::LoadActiveMoneyCfg false GetTable ActiveMoneyCfg[forge_other]"), 1);
    EXPECT_EQ(countLogged("CEquipmentCfg::LoadActiveItemCfg false GetTable pszItemCfgName[forge_other]"), 1);
    EXPECT_EQ(countLogged("CEquipmentCfg::LoadEquipmentEnhance false GetTable pszItemCfgName[forge_other]"), 1);
    EXPECT_EQ(countLogged("CEquipmentCfg::LoadEquipmentQuality false GetTable pszItemCfgName[forge_other]"), 1);
    // The line and bonus loaders fail without a line.
    EXPECT_EQ(countLogged("[forge_other]"), 4);
    // A failed load adds no rows, so the lookup still gives null.
    EXPECT_EQ(cfg.getQualityNeedMoney(1), nullptr);
}

TEST_F(EquipTables, CatalogueLoadsOnce)
{
    // Other tests load the cached groups and the tree: look in a fresh process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style runs the test program again for the child process, so the shared
    // instance starts out unloaded there. The second function tells whether an instance holds the
    // loaded table.
    cfgtest::ExpectLoadedOnce(
        "gameui_tables", [] { return CEquipmentCfg::GetInstance(); },
        [](CEquipmentCfg* cfg) { return cfg->GetById(1) != nullptr; });
}

TEST_F(EquipTables, AForgottenCatalogueIsReadAgainFromTheResourcesThenInUse)
{
    // An earlier test may have loaded the shared instance already, perhaps from other resources.
    forgetLoadedCfgs();
    ASSERT_NE(CEquipmentCfg::GetInstance()->GetById(1), nullptr);
    ASSERT_NE(CEquipmentCfg::GetInstance()->getEnhanceInfobyLevel(1), nullptr);
    // Nothing of the earlier load stays: neither records nor forge rows.
    cfgtest::UseEmptyRoot();
    forgetLoadedCfgs();
    // GetInstance gives an object even when there are no tables to read, so a null test on the
    // instance says nothing about the load; the records have to be looked up.
    const CEquipmentCfg* bare = CEquipmentCfg::GetInstance();
    EXPECT_EQ(bare->GetById(1), nullptr);
    EXPECT_TRUE(bare->getEquipments().empty());
    EXPECT_EQ(bare->getEnhanceInfobyLevel(1), nullptr);
    // Changing the resources is not enough by itself: the empty catalogue would stay in use until
    // it is forgotten too.
    cfgtest::UseFixtures("gameui_tables");
    forgetLoadedCfgs();
    EXPECT_NE(CEquipmentCfg::GetInstance()->GetById(1), nullptr);
    // Leaves nothing loaded behind, so the next user of the shared instance reads its own
    // resources.
    forgetLoadedCfgs();
}

TEST_F(EquipTables, TreeCells)
{
    EquipTreeCellInfoCfg tree;
    ASSERT_TRUE(tree.loadEquipTreeCell("equip_tree"));
    struct Case {
        int cell, pre;
    };
    // -1 marks a root. Cells 1 and 6 both follow cell 0, so a cell can have several successors but
    // only one predecessor.
    for (const Case& c : std::vector<Case>{{0, -1}, {1, 0}, {3, 2}, {6, 0}, {7, 6}, {10, -1}, {59, -1}}) {
        const EquipTreeCellInfo* info = tree.getEquipTreeCellInfo(c.cell);
        ASSERT_NE(info, nullptr) << c.cell;
        EXPECT_EQ(info->cellIndex, c.cell);
        EXPECT_EQ(info->preCell, c.pre) << c.cell;
    }
    // There are 60 cells, 0 to 59. The lookup checks both ends and gives null outside them.
    EXPECT_EQ(tree.getEquipTreeCellInfo(60), nullptr);
    EXPECT_EQ(tree.getEquipTreeCellInfo(-1), nullptr);
    EXPECT_TRUE(tree.isValidEquipTreeCell(59));
    EXPECT_FALSE(tree.isValidEquipTreeCell(60));
    // The limits are the grid's own: camps 0 to 3 and types 0 to 11. The catalogue's checks refuse
    // records beyond them.
    EXPECT_TRUE(tree.isValidClassType(3));
    EXPECT_FALSE(tree.isValidClassType(4));
    EXPECT_FALSE(tree.isValidClassType(-1));
    EXPECT_TRUE(tree.isValidEquipType(11));
    EXPECT_FALSE(tree.isValidEquipType(12));
}

TEST_F(EquipTables, TreeLoadStopsAtABadRow)
{
    EquipTreeCellInfoCfg badId;
    EXPECT_FALSE(badId.loadEquipTreeCell("equip_tree_badid"));
    EXPECT_EQ(countLogged("EquipTreeCellInfoCfg::loadEquipTreeCell error id[60]"), 1);
    // The lookup can be used without a null test even after a failed load: cells exist from the
    // start with -1 as predecessor, and rows only overwrite that.
    EXPECT_EQ(badId.getEquipTreeCellInfo(4)->preCell, 3);   // before the bad row
    EXPECT_EQ(badId.getEquipTreeCellInfo(5)->preCell, -1);  // after it

    // A predecessor outside the cells stops the load just as a wrong id does, but with its own
    // message. Cell 4 was read before that point, while 5 and 8 keep their -1.
    EquipTreeCellInfoCfg badPre;
    EXPECT_FALSE(badPre.loadEquipTreeCell("equip_tree_badpre"));
    EXPECT_EQ(countLogged("EquipTreeCellInfoCfg::loadEquipTreeCell activePreCellID id[60]"), 1);
    EXPECT_EQ(badPre.getEquipTreeCellInfo(4)->preCell, 3);
    EXPECT_EQ(badPre.getEquipTreeCellInfo(5)->preCell, -1);
    EXPECT_EQ(badPre.getEquipTreeCellInfo(8)->preCell, -1);

    EquipTreeCellInfoCfg missing;
    EXPECT_FALSE(missing.loadEquipTreeCell("equip_other"));
    EXPECT_EQ(countLogged("EquipTreeCellInfoCfg::loadEquipTreeCell false GetTable pszItemCfgName[equip_other]"), 1);
}

TEST_F(EquipTables, TreeLayouts)
{
    EquipTreeCellInfoCfg::instance();
    // The layout counts from 1 here, as the file names do, while layoutIndex counts from 0. Type 0
    // has index 3 and uses Equip_tree4.ui.
    struct Case {
        int type, layout, first, height;
    };
    for (const Case& c : std::vector<Case>{{0, 4, 18, 567},
                                           {1, 1, 0, 1166},
                                           {2, 2, 6, 712},
                                           {3, 3, 12, 694},
                                           {4, 2, 6, 712},
                                           {5, 3, 12, 694},
                                           {6, 1, 0, 1166},
                                           {7, 3, 12, 694},
                                           {8, 2, 6, 712},
                                           {9, 4, 18, 567},
                                           {10, 1, 0, 1066},
                                           {11, 1, 0, 1066}}) {
        const EquipTreeData& d = g_EquipTreeData[c.type];
        EXPECT_EQ(d.type, c.type);
        EXPECT_EQ(d.layoutIndex + 1, c.layout) << c.type;
        EXPECT_EQ(std::string(d.layoutFile), "Equip_tree" + std::to_string(c.layout) + ".ui") << c.type;
        // Each layout starts six cells after the one before: layout 3 begins at (3 - 1) * 6 = 12.
        EXPECT_EQ(d.firstCell, c.first) << c.type;
        EXPECT_EQ(d.cellCount, 60);
        EXPECT_EQ(d.width, 454);
        // The height belongs to the type and not to the layout: types 1, 6, 10 and 11 share layout
        // 1, but the first two are 1166 high and the others 1066.
        EXPECT_EQ(d.height, c.height) << c.type;
    }
    // For layout 1 this table has the 1066 of types 10 and 11, not the 1166 of types 1 and 6, so
    // it cannot stand in for the height in g_EquipTreeData.
    EXPECT_EQ(g_EquipTreeTypeSize[0], eng::Size(454, 1066));
    EXPECT_EQ(g_EquipTreeTypeSize[3], eng::Size(454, 567));
}

TEST_F(EquipTables, TreeLoadsOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Cell 1 has -1 until the table is read, so a predecessor of 0 proves the load.
    cfgtest::ExpectLoadedOnce(
        "gameui_tables", [] { return EquipTreeCellInfoCfg::instance(); },
        [](EquipTreeCellInfoCfg* cfg) { return cfg->getEquipTreeCellInfo(1)->preCell == 0; });
}
