// The idle chat lines of monsters and NPCs: table "CharactorChat".
#pragma once

#include <map>
#include <string>
#include <vector>

struct ChatCfgData {
    int id = 0;
    int charType = 0;    // 0 monster, 1 NPC
    int charDataID = 0;  // the monster or NPC table id
    int chatType = 0;    // 1 low life, 2 timed, 3 at death
    int param1 = 0;
    int param2 = 0;
    int chat = 0;  // voice file number, 0 for none
    std::vector<std::string> texts;
};

using ChatCfgDatas = std::vector<ChatCfgData>;

class CharactorChatCfg {
public:
    // The table; the first call loads "CharactorChat" (once).
    static CharactorChatCfg* instance();

    // False for a null name or a missing table (the maps stay as they were).
    bool init(const char* name);
    // The rows of one character, or null (also for a type other than 0 or 1).
    const ChatCfgDatas* getChatCfgData(int charType, int charDataID) const;

    bool bLoad = false;

private:
    std::map<int, ChatCfgDatas> m_byChar[2];
};
