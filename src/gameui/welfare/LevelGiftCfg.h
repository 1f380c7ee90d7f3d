// The level-gift table: the gifts of each stage (stage s opens at level 5 s).
#pragma once

#include <map>

struct LevelGiftData {
    int levelStage = 0;
    int itemId[10] = {};  // "itemId_1" to "itemId_10"
    int itemCount[10] = {};
};

class LevelGiftCfg {
public:
    // Read at the first use: "levelGift", or "levelGift_kor" in language 2.
    static LevelGiftCfg* instance();

    void init(const char* group);
    const LevelGiftData* getLevelGiftCfg(int stage) const;

private:
    std::map<int, LevelGiftData> m_stages;
};
