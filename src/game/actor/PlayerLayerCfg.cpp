/*
 * Turns a sheet of layer letters into the draw slots of player figures and answers which part
 * belongs in a slot. readTable goes over the sheet once for each of the eight camp and sex pairs,
 * parses a row's animation text, maps its four letters to parts and has storeParts spread them
 * over five slots. Lookups check their indexes first and give AnimPart_None outside what was read.
 */
#include "game/actor/PlayerLayerCfg.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "common/tables/TableReader.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"

namespace {

// Indexed by AnimPlayer: animOfName returns the position as the animation number, so the order
// must match the enum.
const char* const kAnimNames[AnimPlayer_Count] = {
    "attack_down",  "attack_left",    "attack_up",      "cast_down",    "cast_left", "cast_up",        "dead_down",
    "dead_left",    "dead_up",        "idle_down",      "idle_left",    "idle_up",   "mountidle_down", "mountidle_left",
    "mountidle_up", "mountmove_down", "mountmove_left", "mountmove_up", "move_down", "move_left",      "move_up"};

// A layer letter's part; any other text is the body.
int partOfLetter(const std::string& text)
{
    static const std::map<std::string, int> kLetters = {
        {"p", AnimPart_Body},  {"P", AnimPart_Body},  {"w", AnimPart_Weapon}, {"W", AnimPart_Weapon},
        {"m", AnimPart_Mount}, {"M", AnimPart_Mount}, {"g", AnimPart_Wing},   {"G", AnimPart_Wing}};
    auto it = kLetters.find(text);
    return it == kLetters.end() ? AnimPart_Body : it->second;
}

int animOfName(const std::string& name)
{
    for (int i = 0; i < AnimPlayer_Count; ++i)
        if (name == kAnimNames[i])
            return i;
    return -1;
}

// "name" is layer group 0 of that animation; "name:n" is group n - 1, where
// a name not in the list stands for animation 0. False for any other text
// or a group outside 0 to kMaxLayerGroups - 1.
bool parseAnimation(const std::string& text, int& anim, int& layerGroup)
{
    anim = animOfName(text);
    if (anim >= 0) {
        layerGroup = 0;
        return true;
    }
    size_t colon = text.find(':');
    if (colon == std::string::npos)
        return false;
    // "idle_up:3" splits into animation 11 and layer group 2.
    anim = animOfName(text.substr(0, colon));
    if (anim < 0)
        anim = AnimPlayer_attack_down;
    // strtol gives 0 when no digits follow, so "idle_up:" fails the range test below, while
    // "idle_up:2x" still counts as 2.
    long number = std::strtol(text.c_str() + colon + 1, nullptr, 10);
    // The upper bound also limits how far readTable can grow an animation's group list.
    if (number < 1 || number > PlayerLayerCfg::kMaxLayerGroups)
        return false;
    layerGroup = static_cast<int>(number) - 1;
    return true;
}

// The parts of the four columns into the draw slots. A weapon (at most one)
// takes two slots, its effect below it, and the columns after it move one
// slot up; without one, slot 4 keeps what it held.
void storeParts(PlayerLayerDataPerAction& entry, const int (&parts)[4], int anim)
{
    // Parts mount, weapon, body, wing become mount, weapon effect, weapon, body, wing: the weapon
    // in column 1 fills slots 1 and 2, and shift then sends columns 2 and 3 to slots 3 and 4.
    int shift = 0;
    for (int k = 0; k < 4; ++k) {
        entry.slots[k + shift] = parts[k];
        if (parts[k] == AnimPart_Weapon) {
            entry.slots[k] = AnimPart_WeaponSFX;
            entry.slots[k + 1] = AnimPart_Weapon;
            shift = 1;
        }
    }
    entry.anim = anim;
}

}  // namespace

const char* PlayerLayerCfg::animName(int anim)
{
    return anim >= 0 && anim < AnimPlayer_Count ? kAnimNames[anim] : nullptr;
}

PlayerLayerCfg* PlayerLayerCfg::instance() { return loadCfgOnce(Singleton<PlayerLayerCfg>::instance(), "playerlayer"); }

bool PlayerLayerCfg::init(const char* groupName)
{
    return withPrivateTable(groupName, "Sheet1", [&](const TTable& table) { readTable(table, groupName); });
}

void PlayerLayerCfg::readTable(const TTable& table, const char* groupName)
{
    // Four camps times two sexes. Entries already there survive the resize, so a second read
    // writes over them rather than starting empty.
    m_players.resize(8);
    const int animColumn = table.GetFiledIndex("Animation");
    for (int camp = 0; camp < 4; ++camp) {
        for (int sex = 0; sex < 2; ++sex) {
            const char sexLetter = sex == 0 ? 'm' : 'f';
            int columns[4];
            for (int k = 1; k <= 4; ++k) {
                char name[16];
                // The sheet counts camps and columns from 1: camp 2, third column, sex 1 reads
                // "p33_f".
                std::snprintf(name, sizeof name, "p%d%d_%c", camp + 1, k, sexLetter);
                columns[k - 1] = table.GetFiledIndex(name);
            }
            for (int row = 1; row <= table.GetRowCount(); ++row) {
                std::string animText = table.GetFieldString(row, animColumn);
                int anim = 0, layerGroup = 0;
                if (!parseAnimation(animText, anim, layerGroup)) {
                    // The animation text is the same for every camp and sex, so a bad row is
                    // logged in the first pass only instead of eight times.
                    if (camp == 0 && sex == 0)
                        Log::GetInstance()->error_out("PlayerLayerCfg::init skip row[%d] Animation[%s] group[%s]", row,
                                                      animText.c_str(), groupName);
                    continue;
                }
                int parts[4];
                int weapons = 0;
                for (int k = 0; k < 4; ++k) {
                    parts[k] = partOfLetter(table.GetFieldString(row, columns[k]));
                    if (parts[k] == AnimPart_Weapon)
                        ++weapons;
                }
                // With a second weapon, storeParts would write its effect over a part already
                // placed. The row is dropped for this camp and sex only; the other passes judge it
                // by their own columns.
                if (weapons > 1) {
                    Log::GetInstance()->error_out(
                        "PlayerLayerCfg::init skip row[%d] camp[%d] sex[%d] weapons[%d] group[%s]", row, camp, sex,
                        weapons, groupName);
                    continue;
                }
                std::vector<PlayerLayerDataPerAction>& groups = m_players[camp * 2 + sex].actions[anim];
                // Gaps are filled with zeroed entries: if "idle_up:3" comes first, groups 0 and 1
                // exist too and their slots read AnimPart_Body until their own rows arrive.
                if (layerGroup >= static_cast<int>(groups.size()))
                    groups.resize(layerGroup + 1);
                storeParts(groups[layerGroup], parts, anim);
            }
        }
    }
}

int PlayerLayerCfg::GetAnimPartBySequence(int camp, int sex, AnimPlayer anim, int slot, int layerGroup) const
{
    if (camp < 0 || camp > 3 || sex < 0 || sex > 1 || anim < 0 || anim >= AnimPlayer_Count || slot < 0 ||
        slot >= kSlotCount)
        return AnimPart_None;
    const size_t index = static_cast<size_t>(camp) * 2 + static_cast<size_t>(sex);
    // The list is empty until a table has been read, so lookups before that end here.
    if (index >= m_players.size())
        return AnimPart_None;
    const std::vector<PlayerLayerDataPerAction>& groups = m_players[index].actions[anim];
    if (layerGroup < 0 || layerGroup >= static_cast<int>(groups.size()))
        return AnimPart_None;
    return groups[static_cast<size_t>(layerGroup)].slots[slot];
}
