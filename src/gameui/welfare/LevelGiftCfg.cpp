/*
 * Loads the gifts of each level stage once, on first use, and looks them up by stage. The language
 * chooses the group to read and, inside init, which table of it is tried first.
 */
#include "gameui/welfare/LevelGiftCfg.h"

#include <string>

#include "common/tables/TableReader.h"
#include "common/tables/base.h"
#include "common/util/Singleton.h"

namespace {
constexpr const char* kTable = "levelGift";
constexpr const char* kKoreanTable = "levelGift_kor";
constexpr int kKorean = 2;

bool korean() { return int(GetCurrentLanguage()) == kKorean; }
}  // namespace

LevelGiftCfg* LevelGiftCfg::instance()
{
    return loadOnce(Singleton<LevelGiftCfg>::instance(),
                    [](LevelGiftCfg& table) { table.init(korean() ? kKoreanTable : kTable); });
}

void LevelGiftCfg::init(const char* group)
{
    if (!group)
        return;
    auto row = [this](const TTable& t, int r) {
        LevelGiftData data;
        data.levelStage = t.GetField(r, "levelStage");
        for (int n = 1; n <= 10; ++n) {
            data.itemId[n - 1] = t.GetField(r, ("itemId_" + std::to_string(n)).c_str());
            data.itemCount[n - 1] = t.GetField(r, ("itemCount_" + std::to_string(n)).c_str());
        }
        // A later row with the same stage replaces the earlier one.
        m_stages[data.levelStage] = data;
    };
    // In language 2 the Korean table comes first; the common table of the same group is read when
    // that one fails.
    if (korean() && forEachPrivateRow(group, kKoreanTable, row))
        return;
    forEachPrivateRow(group, kTable, row);
}

const LevelGiftData* LevelGiftCfg::getLevelGiftCfg(int stage) const
{
    auto it = m_stages.find(stage);
    return it == m_stages.end() ? nullptr : &it->second;
}
