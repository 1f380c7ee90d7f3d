// The game server's copy of the system settings: the last settings record a character
// sent (the short one or the extended one) is kept in the store and sent back, as the
// same record, when the character enters the world again. A new character gets the
// defaults of the settings table, kept as its first record.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "GameFeature.h"
#include "protocol/pk_player_hud.h"

namespace {

// The record's fields in wire order.
template <class Record>
std::vector<std::int8_t*> fieldsOf(Record& r)
{
    std::vector<std::int8_t*> f = {&r.function0,   &r.function1,   &r.function2, &r.unused4, &r.function6,
                                   &r.musicVolume, &r.soundVolume, &r.shield0,   &r.shield1, &r.shield2,
                                   &r.shield3,     &r.shield4,     &r.shield7};
    if constexpr (std::is_same_v<Record, pk::GSWithU_GameSetMenu_3>)
        f.insert(f.end(), {&r.shield5, &r.function3, &r.function4, &r.shield6});
    return f;
}

template <class Record>
std::string textOf(Record r)
{
    std::string text;
    for (const std::int8_t* v : fieldsOf(r))
        text += std::to_string(int(*v)) + " ";
    return text;
}

// False when the text does not hold one value for each field.
template <class Record>
bool fromText(const std::string& text, Record& r)
{
    std::istringstream values(text);
    for (std::int8_t* v : fieldsOf(r)) {
        int value = 0;
        if (!(values >> value) || value < -128 || value > 127)
            return false;
        *v = static_cast<std::int8_t>(value);
    }
    return true;
}

// The settings of a character that never sent any: every switch on but the HUD handle
// mode, full volumes, nothing hidden and no limit on the players shown.
pk::GSWithU_GameSetMenu_3 defaults()
{
    pk::GSWithU_GameSetMenu_3 d{};
    d.function0 = d.function1 = d.function2 = d.unused4 = d.function6 = 1;
    d.musicVolume = d.soundVolume = 100;
    d.shield7 = 100;
    d.function3 = 1;
    return d;
}

class GameSettings : public GameFeature {
public:
    using GameFeature::GameFeature;

    bool openStore(Store& store, std::string& why) override
    {
        if (store.exec("CREATE TABLE IF NOT EXISTS game_settings ("
                       " character INTEGER PRIMARY KEY, record INTEGER NOT NULL, fields TEXT NOT NULL)"))
            return true;
        why = store.lastError();
        return false;
    }

    void worldEntered(Conn& c) override
    {
        std::int64_t record = 0;
        std::string fields;
        {
            Store::Statement s(server.store(), "SELECT record, fields FROM game_settings WHERE character = ?");
            s.bind(c.characterId);
            if (s.row()) {
                record = s.integer(0);
                fields = s.text(1);
            }
        }
        if (record == 0) {
            record = pk::MSG_GSWithU_GameSetMenu_3;
            fields = textOf(defaults());
            keep(c, int(record), fields);
        }
        if (record == pk::MSG_GSWithU_GameSetMenu_3) {
            pk::GSWithU_GameSetMenu_3 settings{};
            if (fromText(fields, settings))
                SEND(c, GSWithU_GameSetMenu_3, settings);
        } else {
            pk::GSWithU_GameSetMenu settings{};
            if (fromText(fields, settings))
                SEND(c, GSWithU_GameSetMenu, settings);
        }
    }

    bool onMessage(Conn& c, int id, pk::Reader& in) override
    {
        switch (id) {
        case pk::MSG_GSWithU_GameSetMenu:
            take(in, pk::ReadGSWithU_GameSetMenu, [&](const pk::GSWithU_GameSetMenu& m) { keep(c, id, textOf(m)); });
            return true;
        case pk::MSG_GSWithU_GameSetMenu_3:
            take(in, pk::ReadGSWithU_GameSetMenu_3,
                 [&](const pk::GSWithU_GameSetMenu_3& m) { keep(c, id, textOf(m)); });
            return true;
        default: return false;
        }
    }

private:
    void keep(const Conn& c, int record, const std::string& fields)
    {
        Store::Statement s(server.store(),
                           "INSERT OR REPLACE INTO game_settings (character, record, fields) VALUES (?, ?, ?)");
        s.bind(c.characterId).bind(std::int64_t(record)).bind(fields).done();
    }
};

}  // namespace

QV_GAME_FEATURE(GameSettings)
