// The game server's world boss and seasonal events. The world boss: the server's clock
// of the day (set by a control command and told to the clients, which time the event by
// it), the small monsters left before the boss (the world's slimes killed on the event
// map while the event runs, kept in the store) and the event's ranking by them. The
// seasonal events (Christmas and the New-Year beast): their icons, shown while a control
// command keeps them on, and their rankings of the points kept in the store.
#include <algorithm>
#include <cstdint>
#include <ctime>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "GameFeature.h"
#include "PlayServer.h"
#include "Store.h"
#include "protocol/pk_player_dungeons.h"
#include "protocol/pk_player_rankings.h"
#include "protocol/pk_player_shops.h"
#include "protocol/pk_player_world.h"

namespace {

// The sample "party_boss" rows (the same each weekday): on the field (map 2) from 20:00 to
// 20:30 server time, ten slimes (monster 1) before the boss.
constexpr std::int32_t kEventMap = 2;
constexpr int kEventStart = 72000, kEventEnd = 73800;
constexpr int kSmallMonster = 1;
constexpr int kSmallMonsters = 10;
constexpr int kServerTimeVariant = 22;  // player variant: the server's clock, seconds since 1970

// Fighters of other servers' worlds that stand in every world boss ranking.
struct Rival {
    const char* name;
    std::int32_t kills;
};
constexpr Rival kRivals[] = {{"Brann", 4}, {"Sela", 2}};

const char* const kSeasons[] = {"christmas", "beast"};

// Seconds since 1970 of today's time of day `seconds`, by the local clock.
std::int32_t todayAt(int seconds)
{
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    t.tm_hour = seconds / 3600;
    t.tm_min = seconds % 3600 / 60;
    t.tm_sec = seconds % 60;
    t.tm_isdst = -1;
    return static_cast<std::int32_t>(std::mktime(&t));
}

class GameWorldBoss : public GameFeature {
public:
    using GameFeature::GameFeature;

    bool openStore(Store& store, std::string& why) override
    {
        const bool ok = store.exec("CREATE TABLE IF NOT EXISTS boss_kills (character_id INTEGER PRIMARY KEY, "
                                   "kills INTEGER NOT NULL)") &&
                        store.exec("CREATE TABLE IF NOT EXISTS season_points (season TEXT NOT NULL, "
                                   "character_id INTEGER NOT NULL, points INTEGER NOT NULL, "
                                   "PRIMARY KEY (season, character_id))");
        if (!ok)
            why = "the event tables";
        return ok;
    }

    void worldEntered(Conn& c) override
    {
        if (clock_)
            tellClock(c);
        if (eventRuns() && onEventMap(c))
            sendLeft(c);
        for (int s = 0; s < 2; ++s)
            if (seasonOn_[s])
                sendSeasonIcon(c, s, true);
    }

    void mapEntered(Conn& c, std::int32_t mapDataId) override
    {
        if (mapDataId == kEventMap && eventRuns())
            sendLeft(c);
    }

    void monsterKilled(Conn& c, int monsterDataId) override
    {
        if (!eventRuns() || !onEventMap(c) || monsterDataId != kSmallMonster || left() <= 0)
            return;
        Store::Statement(server.store(), "INSERT INTO boss_kills VALUES (?, 1) ON CONFLICT (character_id) "
                                         "DO UPDATE SET kills = kills + 1")
            .bind(c.characterId)
            .done();
        for (Conn* in : inWorld())
            if (onEventMap(*in))
                sendLeft(*in);
    }

    bool onMessage(Conn& c, int id, pk::Reader& in) override
    {
        switch (id) {
        case pk::MSG_U2GS_GetRankList:
            take(in, pk::ReadU2GS_GetRankList, [&](const auto& m) { sendBossRanks(c, m.mapId); });
            return true;
        case pk::MSG_U2GS_ChristmasRankListApply: {
            pk::GS2U_ChristmasRankList_Result list;
            for (const auto& [name, points] : seasonRanks(0))
                list.ranks.push_back(pk::bossRank{name, points});
            SEND(c, GS2U_ChristmasRankList_Result, list);
            return true;
        }
        case pk::MSG_U2GS_ViewBeastRank: {
            pk::GS2U_ViewBeastRankResult list{};
            for (const auto& [name, points] : seasonRanks(1)) {
                pk::beastRank r{};
                r.value = points;
                r.name = name;
                list.ranks.push_back(r);
            }
            SEND(c, GS2U_ViewBeastRankResult, list);
            return true;
        }
        default: return false;
        }
    }

    // worldboss clock HH:MM: the server's time of day, told to every client.
    // season christmas|beast on|off: the event's icon; season points christmas|beast NAME N.
    std::optional<Answer> command(const std::string& verb, const std::string& args) override
    {
        std::istringstream words(args);
        if (verb == "worldboss") {
            std::string what, at;
            words >> what >> at;
            int h = -1, m = -1;
            char colon = 0;
            std::istringstream time(at);
            if (what != "clock" || !(time >> h >> colon >> m) || colon != ':' || h < 0 || h > 23 || m < 0 || m > 59)
                return Answer{false, "usage: worldboss clock HH:MM"};
            clock_ = todayAt(h * 3600 + m * 60);
            clockSetAt_ = std::time(nullptr);
            for (Conn* c : inWorld()) {
                tellClock(*c);
                if (eventRuns() && onEventMap(*c))
                    sendLeft(*c);
            }
            return Answer{true, std::string("clock ") + at + (eventRuns() ? ", the event runs" : "")};
        }
        if (verb != "season")
            return std::nullopt;
        std::string what, season;
        words >> what;
        if (what == "points") {
            std::string name;
            long long points = 0;
            words >> season >> name >> points;
            const int s = seasonIndex(season);
            std::optional<std::int64_t> character = characterNamed(name);
            if (s < 0 || words.fail() || !character)
                return Answer{false, "usage: season points christmas|beast NAME N"};
            Store::Statement(server.store(), "INSERT OR REPLACE INTO season_points VALUES (?, ?, ?)")
                .bind(std::string(kSeasons[s]))
                .bind(*character)
                .bind(static_cast<std::int64_t>(points))
                .done();
            return Answer{true, season + " " + name + " " + std::to_string(points)};
        }
        season = what;
        std::string state;
        words >> state;
        const int s = seasonIndex(season);
        if (s < 0 || (state != "on" && state != "off"))
            return Answer{false, "usage: season christmas|beast on|off"};
        seasonOn_[s] = state == "on";
        for (Conn* c : inWorld())
            sendSeasonIcon(*c, s, seasonOn_[s]);
        return Answer{true, season + " " + state};
    }

private:
    static int seasonIndex(const std::string& name)
    {
        for (int s = 0; s < 2; ++s)
            if (name == kSeasons[s])
                return s;
        return -1;
    }

    std::vector<Conn*> inWorld()
    {
        std::vector<Conn*> out;
        Store::Statement q(server.store(), "SELECT id FROM characters ORDER BY id");
        while (q.row())
            if (Conn* c = server.worldConn(q.integer(0)))
                out.push_back(c);
        return out;
    }

    std::optional<std::int64_t> characterNamed(const std::string& name)
    {
        Store::Statement q(server.store(), "SELECT id FROM characters WHERE name = ?");
        q.bind(name);
        if (q.row())
            return q.integer(0);
        return std::nullopt;
    }

    // The server's seconds of the day now, by its clock; -1 before a clock was set.
    int todaySeconds() const
    {
        if (!clock_)
            return -1;
        const std::time_t now = static_cast<std::time_t>(*clock_) + (std::time(nullptr) - clockSetAt_);
        std::tm t{};
        localtime_r(&now, &t);
        return t.tm_hour * 3600 + t.tm_min * 60 + t.tm_sec;
    }
    bool eventRuns() const
    {
        const int now = todaySeconds();
        return now >= kEventStart && now <= kEventEnd;
    }
    bool onEventMap(const Conn& c) const { return server.mapOf(c) == kEventMap; }

    int left()
    {
        Store::Statement q(server.store(), "SELECT COALESCE(SUM(kills), 0) FROM boss_kills");
        return q.row() ? std::max(0, kSmallMonsters - static_cast<int>(q.integer(0))) : kSmallMonsters;
    }

    void tellClock(Conn& c)
    {
        pk::GS2U_VariantDataSet variants;
        variants.set = 1;
        const auto now = static_cast<std::int32_t>(*clock_ + (std::time(nullptr) - clockSetAt_));
        variants.variants.push_back(pk::VariantData{kServerTimeVariant, now});
        SEND(c, GS2U_VariantDataSet, variants);
    }

    void sendLeft(Conn& c)
    {
        pk::GS2U_LeftSmallMonsterNumber number{};
        number.count = static_cast<std::int16_t>(left());
        SEND(c, GS2U_LeftSmallMonsterNumber, number);
    }

    // The ranking of the event map by small monsters killed, most first; none for another map.
    void sendBossRanks(Conn& c, std::int32_t mapId)
    {
        pk::GS2U_RankList_New list;
        if (mapId == kEventMap) {
            Store::Statement q(server.store(), "SELECT c.name, k.kills FROM boss_kills k JOIN characters c "
                                               "ON c.id = k.character_id ORDER BY k.kills DESC, c.id");
            while (q.row())
                list.ranks.push_back(pk::bossRank{q.text(0), static_cast<std::int32_t>(q.integer(1))});
            for (const Rival& r : kRivals)
                list.ranks.push_back(pk::bossRank{r.name, r.kills});
            std::stable_sort(list.ranks.begin(), list.ranks.end(),
                             [](const pk::bossRank& a, const pk::bossRank& b) { return a.value > b.value; });
        }
        SEND(c, GS2U_RankList_New, list);
    }

    std::vector<std::pair<std::string, std::int32_t>> seasonRanks(int s)
    {
        std::vector<std::pair<std::string, std::int32_t>> out;
        Store::Statement q(server.store(), "SELECT c.name, p.points FROM season_points p JOIN characters c "
                                           "ON c.id = p.character_id WHERE p.season = ? ORDER BY p.points DESC, c.id");
        q.bind(std::string(kSeasons[s]));
        while (q.row())
            out.emplace_back(q.text(0), static_cast<std::int32_t>(q.integer(1)));
        return out;
    }

    void sendSeasonIcon(Conn& c, int s, bool on)
    {
        const auto show = static_cast<std::int8_t>(on ? 1 : 0);
        if (s == 0) {
            pk::GS2U_ChristmasIconShow icon{};
            icon.show = show;
            SEND(c, GS2U_ChristmasIconShow, icon);
        } else {
            pk::GS2U_IsInBeastActive icon{};
            icon.state = show;
            SEND(c, GS2U_IsInBeastActive, icon);
        }
    }

    std::optional<std::int64_t> clock_;  // the server's clock when it was set
    std::time_t clockSetAt_ = 0;
    bool seasonOn_[2] = {false, false};
};

}  // namespace

QV_GAME_FEATURE(GameWorldBoss)
