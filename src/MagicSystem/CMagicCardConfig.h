// The artifact card table (table "fabaokapian").
#pragma once

#include <string>

struct CMagicCardData {
    int ID = 0;
    int icon = 0;  // "Icon/ItemIcon/i%d.png"
    std::string trait;
    int go_up = 0;  // the progress from which the card is gold
    std::string level;
    int position = 0;
    int position2 = 0;  // the card's frame position, 1 to 6
    std::string Passive_skills;
    std::string Passive_skills_gold;
    std::string level_up;
    std::string exp_up;
    std::string name;
    std::string describe;
    std::string describe_gold;
};

class CMagicCardConfig {
public:
    static CMagicCardConfig* instance();
    // The first record of that card id, or null.
    const CMagicCardData* getDataByID(int cardId) const;
};
