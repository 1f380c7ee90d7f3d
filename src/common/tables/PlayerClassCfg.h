// The class table (group "player_class", table "PlayerClass"): per class its
// name, description and the pictures of its male (M) and female (W) figure.
#pragma once

#include <cstdint>
#include <map>
#include <string>

struct PlayerClassData {
    int32_t id = 0;  // the class number
    std::string name;
    std::string smallIconW;
    std::string smallIconM;
    std::string bigIconW;
    std::string bigIconM;
    std::string moveW;
    std::string moveM;
    std::string selectIconW;
    std::string selectIconM;
    std::string desc;
};

class PlayerClassCfg {
public:
    // The table; the first call loads group "player_class" (once, whatever
    // the result).
    static PlayerClassCfg* instance();

    // Adds the rows of the cached group's table; a later row of an id
    // replaces the earlier one.
    bool init(const char* groupName);
    const PlayerClassData* findClassDataByID(int id) const;

    bool bLoad = false;

private:
    std::map<int, PlayerClassData> m_map;
};
