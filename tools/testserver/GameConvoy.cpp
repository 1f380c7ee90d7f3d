// The game server's escort: each character's free refreshes, escorts left
// today and carriage quality (kept in the store), the escort state that opens
// the convoy window, quality refreshes, the start with the carriage's state
// to the character, and, on control commands, its time left and its end (arrived or lost).
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "GameFeature.h"
#include "PlayServer.h"
#include "Store.h"
#include "protocol/pk_player_convoy.h"

namespace {

constexpr int kFreeRefreshes = 3, kLowEscorts = 2, kHighEscorts = 1;
// A refresh is refused from this quality on: a fresh carriage of quality 2 gets there in three
// refreshes, and the fourth answers kRefreshTop.
constexpr int kTopQuality = 5;
// 600000 milliseconds; convoy-time divides by 1000, so it takes at most 600 seconds.
constexpr std::int32_t kEscortMs = 10 * 60 * 1000;
// Refresh results: 1 at the top, 2 no low escort left, 3 no high escort left, 4 under way.
constexpr std::int32_t kRefreshTop = 1, kRefreshNoLow = 2, kRefreshNoHigh = 3, kRefreshUnderWay = 4;
// Start results: 2 under way, 3 no low escort left, 4 no high escort left.
constexpr std::int32_t kStartUnderWay = 2, kStartNoLow = 3, kStartNoHigh = 4;

// The defaults are what a character without a stored row has. All fields but underWay are columns
// of the convoy table; load fills underWay from the map in memory.
struct Escort {
    int free = kFreeRefreshes;
    int low = kLowEscorts;
    int high = kHighEscorts;
    int kind = 0;
    int quality = 2;
    bool underWay = false;
};

// The store holds counts, kind and quality, while underWay_ alone knows who is escorting. Each
// request loads the Escort, settles a code, saves only when that code is 0, and answers either
// way. begin sets the mark; the convoy-end command or closed clears it, as nothing here counts the
// time down.
class GameConvoy : public GameFeature {
public:
    using GameFeature::GameFeature;

    bool openStore(Store& store, std::string& why) override
    {
        const bool ok = store.exec("CREATE TABLE IF NOT EXISTS convoy (character_id INTEGER PRIMARY KEY, "
                                   "free INTEGER NOT NULL, low INTEGER NOT NULL, high INTEGER NOT NULL, "
                                   "kind INTEGER NOT NULL, quality INTEGER NOT NULL)");
        if (!ok)
            why = "the convoy table";
        return ok;
    }

    bool onMessage(Conn& c, int id, pk::Reader& in) override
    {
        switch (id) {
        case pk::MSG_U2GS_ConvoyCDRequst: open(c); return true;
        case pk::MSG_U2GS_CarriageQualityRefresh:
            take(in, pk::ReadU2GS_CarriageQualityRefresh, [&](const auto& m) { refresh(c, m.convoyKind); });
            return true;
        case pk::MSG_U2GS_BeginConvoy:
            take(in, pk::ReadU2GS_BeginConvoy, [&](const auto& m) { begin(c, m.convoyKind); });
            return true;
        default: return false;
        }
    }

    // Closing the connection ends the escort without a message, but what begin saved stays: the
    // escort is spent, and kind and quality keep their stored values.
    void closed(Conn& c) override { underWay_.erase(c.characterId); }

    std::optional<Answer> command(const std::string& verb, const std::string& args) override
    {
        if (verb != "convoy-end" && verb != "convoy-time")
            return std::nullopt;
        // convoy-end [game|CONN] [lost]: the escort under way arrives (or its carriage is lost).
        // convoy-time [game|CONN] SECONDS: the escort's time left, told to its escort.
        std::istringstream words(args);
        // With empty args both reads fail and leave these defaults, so the connection is "game"
        // and what is empty.
        std::string who = "game", what;
        words >> who >> what;
        Conn* c = server.findConn(who);
        // Presence of the key is the test, so the mark must be erased, not set to false, to end an
        // escort.
        if (!c || c->stage != PlayServer::Stage::World || !underWay_.count(c->characterId))
            return Answer{false, "usage: " + verb + " [game|CONN] ... (a character escorting)"};
        if (verb == "convoy-time") {
            char* end = nullptr;
            const long seconds = std::strtol(what.c_str(), &end, 10);
            // An empty word would read as 0, hence its own test; "12x" fails on the character left
            // at end, and a number too big for long is clamped and fails the upper limit.
            if (what.empty() || *end != '\0' || seconds < 0 || seconds > kEscortMs / 1000)
                return Answer{false, "usage: convoy-time [game|CONN] SECONDS (0 to the escort's time)"};
            // Only tells the character a time; neither the store nor underWay_ changes, so the
            // escort goes on even at 0.
            pk::GS2U_ConvoyNoticeTimerResult notice{};
            notice.prompt = 1;
            notice.seconds = static_cast<std::int32_t>(seconds);
            SEND(*c, GS2U_ConvoyNoticeTimerResult, notice);
            return Answer{true, std::to_string(c->id)};
        }
        if (!what.empty() && what != "lost")
            return Answer{false, "usage: convoy-end [game|CONN] [lost]"};
        // Loaded before the reset below, because the messages must carry the kind and quality of
        // the escort that is ending.
        Escort e = load(c->characterId);
        if (what == "lost") {
            pk::GS2U_GiveUpConvoyResult lost{};
            lost.convoyKind = e.kind;
            lost.quality = e.quality;
            SEND(*c, GS2U_GiveUpConvoyResult, lost);
        } else {
            pk::GS2U_FinishConvoyResult done{};
            done.convoyKind = e.kind;
            done.quality = e.quality;
            SEND(*c, GS2U_FinishConvoyResult, done);
        }
        pk::GS2U_ConvoyState off{};
        off.prompt = 0;
        off.quality = e.quality;
        off.ownerId = c->characterId;
        SEND(*c, GS2U_ConvoyState, off);
        // The mark goes and the carriage returns to kind 0 and quality 2. The counts are saved as
        // loaded, so a lost escort is not given back.
        underWay_.erase(c->characterId);
        e.kind = 0;
        e.quality = 2;
        save(c->characterId, e);
        server.say("convoy " + std::to_string(c->characterId) + (what == "lost" ? ": lost" : ": arrived"));
        return Answer{true, std::to_string(c->id)};
    }

private:
    Escort load(std::int64_t character)
    {
        Escort e;
        Store::Statement q(server.store(), "SELECT free, low, high, kind, quality FROM convoy WHERE character_id = ?");
        if (q.bind(character).row()) {
            e.free = static_cast<int>(q.integer(0));
            e.low = static_cast<int>(q.integer(1));
            e.high = static_cast<int>(q.integer(2));
            e.kind = static_cast<int>(q.integer(3));
            e.quality = static_cast<int>(q.integer(4));
        }
        e.underWay = underWay_.count(character) != 0;
        return e;
    }
    void save(std::int64_t character, const Escort& e)
    {
        // Replaces the whole row, so e must come from load with single fields changed; a fresh
        // Escort would reset the counts.
        Store::Statement q(server.store(), "INSERT OR REPLACE INTO convoy (character_id, free, low, high, kind, "
                                           "quality) VALUES (?, ?, ?, ?, ?, ?)");
        q.bind(character).bind(e.free).bind(e.low).bind(e.high).bind(e.kind).bind(e.quality).done();
    }

    void open(Conn& c)
    {
        const Escort e = load(c.characterId);
        pk::GS2U_CurConvoyInfo info{};
        info.prompt = 0;
        info.convoyKind = e.kind;
        info.quality = e.quality;
        info.seconds = e.underWay ? kEscortMs : 0;
        info.lowCount = e.low;
        info.highCount = e.high;
        info.freeRefreshes = e.free;
        SEND(c, GS2U_CurConvoyInfo, info);
        // Sent after the figures, so they have gone out before the message that opens the window.
        pk::GS2U_ConvoyCDResult opened{};
        SEND(c, GS2U_ConvoyCDResult, opened);
    }

    void refresh(Conn& c, std::int32_t kind)
    {
        Escort e = load(c.characterId);
        std::int32_t code = 0;
        // The first match wins: kind 1 with no low escort left and quality 5 answers 2, not 1.
        if (e.underWay)
            code = kRefreshUnderWay;
        else if (kind == 1 && e.low <= 0)
            code = kRefreshNoLow;
        else if (kind == 2 && e.high <= 0)
            code = kRefreshNoHigh;
        else if (e.quality >= kTopQuality)
            code = kRefreshTop;
        if (code == 0) {
            // The guard keeps the stored count from going below 0.
            if (e.free > 0)
                --e.free;
            e.kind = kind;
            ++e.quality;
            save(c.characterId, e);
        }
        // After a refusal these fields hold the loaded values, so the answer still shows the true
        // state.
        pk::GS2U_CarriageQualityRefreshResult result{};
        result.result = code;
        result.convoyKind = e.kind;
        result.quality = e.quality;
        result.freeRefreshes = e.free;
        SEND(c, GS2U_CarriageQualityRefreshResult, result);
        server.say("convoy refresh " + std::to_string(c.characterId) + ": " +
                   (code == 0 ? "quality " + std::to_string(e.quality) : "refused " + std::to_string(code)));
    }

    void begin(Conn& c, std::int32_t kind)
    {
        Escort e = load(c.characterId);
        std::int32_t code = 0;
        if (e.underWay)
            code = kStartUnderWay;
        else if (kind == 1 && e.low <= 0)
            code = kStartNoLow;
        else if (kind == 2 && e.high <= 0)
            code = kStartNoHigh;
        pk::GS2U_BeginConvoyResult result{};
        result.result = code;
        if (code == 0) {
            (kind == 2 ? e.high : e.low) -= 1;
            e.kind = kind;
            save(c.characterId, e);
            // Set only on success; from here load reports the escort as under way, and refresh and
            // a second begin are refused.
            underWay_[c.characterId] = true;
            result.seconds = kEscortMs;
        }
        result.convoyKind = e.kind;
        result.quality = e.quality;
        result.lowCount = e.low;
        result.highCount = e.high;
        SEND(c, GS2U_BeginConvoyResult, result);
        // The state follows the result message and is left out when the start was refused.
        if (code == 0) {
            pk::GS2U_ConvoyState on{};
            on.prompt = 1;
            on.quality = e.quality;
            on.ownerId = c.characterId;
            SEND(c, GS2U_ConvoyState, on);
        }
        server.say("convoy begin " + std::to_string(c.characterId) + ": " +
                   (code == 0 ? "under way, quality " + std::to_string(e.quality) : "refused " + std::to_string(code)));
    }

    std::map<std::int64_t, bool> underWay_;
};

}  // namespace

QV_GAME_FEATURE(GameConvoy)
