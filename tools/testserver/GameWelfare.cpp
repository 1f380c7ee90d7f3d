// The welfare rewards of the game server: the daily sign-in (one a day, the days signed
// counted), the seven-day rewards (the day count from the character's first entry, one
// claim a day) and the offline experience (the offline seconds of player variant 46).
// Sign-in days, the first day and the claims are kept in the store, so a new login finds
// them. On world entry it sends the seven-day states and the offline time; it changes the
// day and the offline time only on a control command.
#include <cstdint>
#include <ctime>
#include <optional>
#include <sstream>
#include <string>

#include "GameFeature.h"
#include "protocol/pk_player_welfare.h"
#include "protocol/pk_player_world.h"

namespace {

// Bounds the claimable days, the state slots filled in sevenDays and the bits used in
// Seven::claimed.
constexpr int kSevenDays = 7;
// GS2U_PlayerSignInResult.
constexpr std::int32_t kSigned = 0;
constexpr std::int32_t kSignedAlready = -1;
// GS2U_GetSevenDaysRewardResp.
constexpr std::int32_t kClaimed = 0;
// Also the answer for a day outside 1 to 7 and for a claim made after the seventh day has passed.
constexpr std::int32_t kNotYet = 1;
constexpr std::int32_t kClaimedAlready = 2;
// GS2U_ResultOffLineExp.
constexpr std::int32_t kOfflineGranted = 1;
// Also the answer when the payment is neither 0 nor 1.
constexpr std::int32_t kNoHalfHour = -1;
constexpr int kOfflineVariant = 46;
constexpr int kHalfHour = 1800;

// Nothing about a character is held in memory: a request reads its row through signinOf, sevenOf
// or offlineOf and writes changes straight back. The object's own state is the clock offset, which
// shifts the day for all characters at once.
class GameWelfare : public GameFeature {
public:
    using GameFeature::GameFeature;

    bool openStore(Store& store, std::string& why) override
    {
        static const char* const kTables[] = {
            "CREATE TABLE IF NOT EXISTS welfare_signin (character INTEGER PRIMARY KEY,"
            " days INTEGER NOT NULL DEFAULT 0, last_day INTEGER NOT NULL DEFAULT 0)",
            "CREATE TABLE IF NOT EXISTS welfare_seven (character INTEGER PRIMARY KEY,"
            " first_day INTEGER NOT NULL, claimed INTEGER NOT NULL DEFAULT 0)",
            "CREATE TABLE IF NOT EXISTS welfare_offline (character INTEGER PRIMARY KEY,"
            " seconds INTEGER NOT NULL DEFAULT 0)",
        };
        // Stops at the first statement that fails, so the error handed back belongs to that table.
        for (const char* sql : kTables) {
            if (!store.exec(sql)) {
                why = store.lastError();
                return false;
            }
        }
        return true;
    }

    void worldEntered(Conn& c) override
    {
        // Runs on every world entry, but DO NOTHING keeps the first day and the claims of an
        // existing row. It has to come before sevenDays, and claimDay needs the row too, since it
        // only updates.
        Store::Statement s(server.store(), "INSERT INTO welfare_seven (character, first_day) VALUES (?, ?)"
                                           " ON CONFLICT(character) DO NOTHING");
        s.bind(c.characterId).bind(today()).done();
        sevenDays(c);
        offlineVariant(c);
    }

    bool onMessage(Conn& c, int id, pk::Reader& in) override
    {
        // Before the character is in the world the message is left unhandled, so the handlers
        // below can rely on c.characterId.
        if (c.stage != PlayServer::Stage::World)
            return false;
        switch (id) {
        case pk::MSG_U2GS_GetSigninInfo: signinInfo(c); return true;
        case pk::MSG_U2GS_Signin: signin(c); return true;
        case pk::MSG_U2GS_GetSevenStateReward: sevenDays(c); return true;
        case pk::MSG_U2GS_GetSevenDaysReward:
            take(in, pk::ReadU2GS_GetSevenDaysReward,
                 [&](const pk::U2GS_GetSevenDaysReward& m) { claimDay(c, m.rewardId); });
            return true;
        case pk::MSG_U2GS_OffLineExpTimeType:
            take(in, pk::ReadU2GS_OffLineExpTimeType,
                 [&](const pk::U2GS_OffLineExpTimeType& m) { redeemOffline(c, m.payment); });
            return true;
        case pk::MSG_U2GS_RequestCommentGift:
            // The store comment's gift is the store's to grant: reported, not answered.
            return true;
        default: return false;
        }
    }

    std::optional<Answer> command(const std::string& verb, const std::string& args) override
    {
        if (verb != "welfare")
            return std::nullopt;
        std::istringstream in(args);
        std::string what;
        in >> what;
        if (what == "day") {
            long long days = 0;
            // The limit holds for one command, not for the sum: day 2 followed by day 3 leaves the
            // offset at 5. Negative values are refused, so the clock only moves forward.
            if (!(in >> days) || days < 0 || days > 3650)
                return Answer{false, "the days to move the clock on: 0 to 3650"};
            dayOffset_ += days;
            return Answer{true, "day " + std::to_string(dayOffset_)};
        }
        if (what == "offline") {
            std::string name;
            long long seconds = -1;
            // Seconds are capped at INT32_MAX because offlineVariant sends them as a 32-bit value.
            if (!(in >> name >> seconds) || seconds < 0 || seconds > INT32_MAX)
                return Answer{false, "welfare offline NAME SECONDS"};
            const std::optional<std::int64_t> character = characterNamed(name);
            if (!character)
                return Answer{false, "welfare offline: no character " + name};
            setOffline(*character, seconds);
            // The stored time is set whether or not the character is online; only one in the world
            // is told at once.
            if (Conn* c = server.worldConn(*character))
                offlineVariant(*c);
            return Answer{true, "offline " + name + " " + std::to_string(seconds)};
        }
        if (what == "signin" || what == "seven") {
            std::string name;
            if (!(in >> name))
                return Answer{false, "welfare " + what + " NAME"};
            const std::optional<std::int64_t> character = characterNamed(name);
            if (!character)
                return Answer{false, "welfare " + what + ": no character " + name};
            if (what == "signin") {
                const Signin s = signinOf(*character);
                return Answer{true, "signin " + name + " days=" + std::to_string(s.days) +
                                        " today=" + (s.lastDay == today() ? "1" : "0")};
            }
            const Seven s = sevenOf(*character);
            return Answer{true, "seven " + name + " day=" + std::to_string(dayCount(s)) +
                                    " claimed=" + std::to_string(s.claimed)};
        }
        return Answer{false, "welfare day|offline|signin|seven ..."};
    }

private:
    // A lastDay of 0 stands for never signed in; it is a day number as today() gives it.
    struct Signin {
        int days = 0;
        std::int64_t lastDay = 0;
    };
    struct Seven {
        std::int64_t firstDay = 0;
        int claimed = 0;  // bit n-1: day n claimed
    };

    // Whole days since the Unix epoch, so the day turns at midnight UTC: 1,700,000,000 seconds
    // give day 19675, plus the offset. Stored days include the offset that was in force when they
    // were written.
    std::int64_t today() const { return static_cast<std::int64_t>(std::time(nullptr)) / 86400 + dayOffset_; }

    std::optional<std::int64_t> characterNamed(const std::string& name)
    {
        Store::Statement s(server.store(), "SELECT id FROM characters WHERE name = ?");
        s.bind(name);
        if (!s.row())
            return std::nullopt;
        return s.integer(0);
    }

    Signin signinOf(std::int64_t character)
    {
        Store::Statement s(server.store(), "SELECT days, last_day FROM welfare_signin WHERE character = ?");
        s.bind(character);
        if (!s.row())
            return Signin{};
        return Signin{static_cast<int>(s.integer(0)), s.integer(1)};
    }

    Seven sevenOf(std::int64_t character)
    {
        Store::Statement s(server.store(), "SELECT first_day, claimed FROM welfare_seven WHERE character = ?");
        s.bind(character);
        // Without a row the character counts as being on day 1 with nothing claimed; this fallback
        // is not written to the store.
        if (!s.row())
            return Seven{today(), 0};
        return Seven{s.integer(0), static_cast<int>(s.integer(1))};
    }

    // The number of the current day of the seven (1 on the first day).
    int dayCount(const Seven& s) const
    {
        // With first day 20000, day 20006 gives 7, the last claimable day, and 20007 gives 8. The
        // lower bound covers a first day later than today, possible once the offset is gone; the
        // upper one keeps the number within the int8 that sevenDays sends.
        const std::int64_t n = today() - s.firstDay + 1;
        return n < 1 ? 1 : n > 100 ? 100 : static_cast<int>(n);
    }

    void signinInfo(Conn& c)
    {
        const Signin s = signinOf(c.characterId);
        pk::GS2U_PlayerSigninInfo info{};
        info.open = s.lastDay == today() ? 1 : 0;  // 1: signed in today
        // Only the number sent stops at 127, the int8 limit; the stored count goes on.
        info.days = static_cast<std::int8_t>(s.days > 127 ? 127 : s.days);
        SEND(c, GS2U_PlayerSigninInfo, info);
    }

    void signin(Conn& c)
    {
        Signin s = signinOf(c.characterId);
        pk::GS2U_PlayerSignInResult r{};
        if (s.lastDay == today()) {
            r.result = kSignedAlready;
        } else {
            // Consecutive days count on; a missed day starts again at 1.
            s.days = s.lastDay == today() - 1 ? s.days + 1 : 1;
            // Must follow the line above, which still needs the previous day: last signed on 20000
            // with 4 days, signing on 20001 gives 5, on 20002 gives 1.
            s.lastDay = today();
            Store::Statement u(server.store(), "INSERT INTO welfare_signin (character, days, last_day) VALUES (?, ?, ?)"
                                               " ON CONFLICT(character) DO UPDATE SET days = excluded.days,"
                                               " last_day = excluded.last_day");
            u.bind(c.characterId).bind(std::int64_t(s.days)).bind(s.lastDay).done();
            r.result = kSigned;
        }
        // A repeated sign-in also gets the current count, unchanged.
        r.day = static_cast<std::int8_t>(s.days > 127 ? 127 : s.days);
        SEND(c, GS2U_PlayerSignInResult, r);
    }

    void sevenDays(Conn& c)
    {
        const Seven s = sevenOf(c.characterId);
        const int count = dayCount(s);
        pk::GS2U_SevenDaysInfo info{};
        info.days = static_cast<std::int8_t>(count);
        // States: 0 still to come, 1 claimable, 2 claimed, 3 missed because the seven days are
        // over. On day 3 with only day 1 claimed the row reads 2, 1, 1, 0, 0, 0, 0; on day 8 it
        // reads 2 and then six times 3.
        for (int n = 1; n <= kSevenDays; ++n) {
            std::int8_t state = 0;
            if (s.claimed & (1 << (n - 1)))
                state = 2;
            else if (count > kSevenDays)
                state = 3;
            else if (n <= count)
                state = 1;
            info.state[n - 1] = state;
        }
        SEND(c, GS2U_SevenDaysInfo, info);
    }

    void claimDay(Conn& c, std::int32_t day)
    {
        Seven s = sevenOf(c.characterId);
        pk::GS2U_GetSevenDaysRewardResp r{};
        // The range is checked first, so the shifts below stay within bits 0 to 6. Earlier
        // unclaimed days remain open until the seventh day ends, and several can be claimed on one
        // day.
        if (day < 1 || day > kSevenDays || day > dayCount(s) || dayCount(s) > kSevenDays) {
            r.result = kNotYet;
        } else if (s.claimed & (1 << (day - 1))) {
            r.result = kClaimedAlready;
        } else {
            // With days 1 and 3 claimed the mask is 5; claiming day 2 sets bit 1 and makes it 7.
            s.claimed |= 1 << (day - 1);
            Store::Statement u(server.store(), "UPDATE welfare_seven SET claimed = ? WHERE character = ?");
            u.bind(std::int64_t(s.claimed)).bind(c.characterId).done();
            r.result = kClaimed;
        }
        SEND(c, GS2U_GetSevenDaysRewardResp, r);
    }

    std::int64_t offlineOf(std::int64_t character)
    {
        Store::Statement s(server.store(), "SELECT seconds FROM welfare_offline WHERE character = ?");
        s.bind(character);
        return s.row() ? s.integer(0) : 0;
    }

    // Replaces the stored seconds, it does not add to them.
    void setOffline(std::int64_t character, std::int64_t seconds)
    {
        Store::Statement u(server.store(), "INSERT INTO welfare_offline (character, seconds) VALUES (?, ?)"
                                           " ON CONFLICT(character) DO UPDATE SET seconds = excluded.seconds");
        u.bind(character).bind(seconds).done();
    }

    void offlineVariant(Conn& c)
    {
        pk::GS2U_VariantDataSet v;
        v.set = 1;
        v.variants.push_back(pk::VariantData{kOfflineVariant, static_cast<std::int32_t>(offlineOf(c.characterId))});
        SEND(c, GS2U_VariantDataSet, v);
    }

    void redeemOffline(Conn& c, std::int32_t payment)
    {
        pk::GS2U_ResultOffLineExp r{};
        const std::int64_t seconds = offlineOf(c.characterId);
        // Payments 0 and 1 are treated alike. At least one whole half hour is needed, so 1799
        // seconds are refused and kept. From 5000 seconds two half hours are spent and 1400 stay.
        if ((payment != 0 && payment != 1) || seconds < kHalfHour) {
            r.result = kNoHalfHour;
        } else {
            // The whole half hours are spent; the rest stays.
            setOffline(c.characterId, seconds % kHalfHour);
            r.result = kOfflineGranted;
        }
        SEND(c, GS2U_ResultOffLineExp, r);
        // Sent after a refusal too, so the client's offline time matches the store either way.
        offlineVariant(c);
    }

    // Days added by the control command; not stored, so it starts from 0 with each new object.
    std::int64_t dayOffset_ = 0;
};

}  // namespace

QV_GAME_FEATURE(GameWelfare)
