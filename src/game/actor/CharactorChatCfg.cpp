/*
 * Reads the chat table into two maps, one per character type, each leading from a character's data
 * id to its rows in table order. Lookups return pointers into these maps, so running init again
 * after a successful load would leave earlier pointers dangling.
 */
#include "game/actor/CharactorChatCfg.h"

#include "common/tables/TableReader.h"
#include "common/util/Singleton.h"

CharactorChatCfg* CharactorChatCfg::instance()
{
    return loadCfgOnce(Singleton<CharactorChatCfg>::instance(), "CharactorChat");
}

bool CharactorChatCfg::init(const char* name)
{
    return withPrivateTable(name, "CharactorChat", [this](const TTable& t) {
        m_byChar[0].clear();
        m_byChar[1].clear();
        forEachRow(t, [this](const TTable& table, int r) {
            ChatCfgData d;
            d.id = table.GetField(r, "id");
            d.charType = table.GetField(r, "char_type");
            d.charDataID = table.GetField(r, "char_data_id");
            d.chatType = table.GetField(r, "chat_type");
            d.param1 = table.GetField(r, "param1");
            d.param2 = table.GetField(r, "param2");
            d.chat = table.GetField(r, "chat");
            for (const char* column : {"text1", "text2", "text3"}) {
                std::string text = table.GetFieldString(r, column);
                // Empty columns are left out, so a row holds from none to three texts.
                if (!text.empty())
                    d.texts.push_back(std::move(text));
            }
            // The type is the array index, so rows of another type must be dropped here.
            if (d.charType == 0 || d.charType == 1)
                m_byChar[d.charType][d.charDataID].push_back(d);
        });
    });
}

const ChatCfgDatas* CharactorChatCfg::getChatCfgData(int charType, int charDataID) const
{
    if (charType != 0 && charType != 1)
        return nullptr;
    auto it = m_byChar[charType].find(charDataID);
    return it == m_byChar[charType].end() ? nullptr : &it->second;
}
