// The spirit tables: soul monsters (group and table "soul"), soul levels
// (group and table "Promote") and spirit levels (group and table "spirit").
#pragma once

#include <cstdint>
#include <map>
#include <string>

struct SSoulMonster {
    int32_t id = 0;
    int32_t monster = 0;
    int32_t Probability = 0;
    int32_t map = 0;
    int32_t map_X = 0;
    int32_t map_Y = 0;
    int32_t NPC = 0;
    std::string name;
};

struct SSoulData {
    int32_t level = 0;
    int32_t material = 0;
    int32_t chance = 0;
    int32_t AtkPower_Factor = 0;
    int32_t DefClass_Factor = 0;
    int32_t MaxHP_Factor = 0;
    int32_t ALLRes_Factor = 0;
    int32_t PenetrateRate_Factor = 0;
    int32_t CriDam_Factor = 0;
    int32_t MoveSpeed_Factor = 0;
    int32_t Blessing_min = 0;
    int32_t Blessing_max = 0;

    // The display name: text 1717 with the level written as text in both of its "%s".
    std::string getName() const;
};

struct SSpiritData {
    static constexpr int kCamps = 4;
    static constexpr int kSlots = 6;

    int32_t level = 0;
    int32_t material = 0;
    int32_t soul1 = 0, soul1_number = 0;
    int32_t soul2 = 0, soul2_number = 0;
    int32_t soul3 = 0, soul3_number = 0;
    int32_t soul4 = 0, soul4_number = 0;
    // [camp][slot] from the columns numbered camp * 6 + slot + 1.
    int32_t Atttype[kCamps][kSlots] = {};
    int32_t Attfix[kCamps][kSlots] = {};
    int32_t Attalue[kCamps][kSlots] = {};
    std::string Title;
};

class CSpiriteCfg {
public:
    // Loads the three tables.
    CSpiriteCfg();

    // The tables, loaded by the first call.
    static CSpiriteCfg* instance();

    // Reads each table; a missing one is skipped. A later row of a key
    // replaces the earlier one.
    void init();

    const SSoulMonster* getSoulMonster(int id) const;
    const SSpiritData* getSpiriteData(int level) const;
    // Null at the top level.
    const SSpiritData* getNextLevelSpiriteData(int level) const;
    const SSoulData* getSoulData(int level) const;
    const SSoulData* getNextLevelSoulData(int level) const;

private:
    std::map<int, SSoulMonster> m_monsters;
    std::map<int, SSpiritData> m_spirits;
    std::map<int, SSoulData> m_souls;
};
