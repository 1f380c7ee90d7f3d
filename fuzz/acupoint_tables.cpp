// The acupoint, level and recipe readers over damaged tables, and the "#"
// number lists of their cells, against a fixed string file holding the
// column names and a choice of cell texts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/tables/TTable.h"
#include "gameui/acupoint/CAcupointCfg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string_view str =
        "QV0PointLevel^PointValue^PointCompose^point^camp^name^level^pointID^p1_type^p1_fix^p1_value^p2_type^"
        "p2_fix^p2_value^point_item^affectSkill^effectType^fix_percent^fix_value^skillinfo^itemid^targetid^"
        "costmoney^succ_rate^perfect_item^3#5#^#^^x#-7^99999999999#1^#######^";
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TTableGroup group;
    group.LoadFromMemory("fuzzacupoint", str, bytes);
    CAcupointCfg points;
    points.read(group.GetTable("PointLevel"), group.GetTable("PointValue"));
    CJewelComposeCfg recipes;
    recipes.read(group.GetTable("PointCompose"));
    long long sink = 0;
    for (const auto& [id, point] : points.acupoints())
        for (const auto& [level, record] : point.levels) {
            sink += record.point_item + long(record.affectSkill.size());
            if (const AcupointLevelData* r = points.getAcupointLevelDataByItem(id, record.point_item))
                sink += r->level;
        }
    if (const JewelComposeData* r = recipes.getJewelComposeData(int(size)))
        sink += r->targetid;
    for (int32_t v : splitNumberList(std::string(bytes.substr(0, 256))))
        sink += v;
    asm volatile("" : : "g"(sink) : "memory");
    return 0;
}
