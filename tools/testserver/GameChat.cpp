// The game server's chat: lines of the world, private, guild and loudspeaker channels
// passed to the players who should hear them (the sender's own copy too), voice
// messages of the guild channel kept for fetching, private voice messages, and the
// online check by name. The sender of every line is the connection's character, never
// what the message claims. Guilds exist only when the control command "guild" makes
// one; teams are not played, so the team channel is refused.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "GameFeature.h"
#include "GameItems.h"
#include "protocol/pk_player_guild.h"
#include "protocol/pk_player_social.h"

namespace {

// The channel numbers are compared with the channel field of an incoming line, and chat copies
// that field unchanged into the line it sends out, so senders and receivers must agree on these
// values.
constexpr std::int8_t kWorld = 1;
constexpr std::int8_t kPrivate = 2;
constexpr std::int8_t kTeam = 3;
constexpr std::int8_t kGuild = 4;
constexpr std::int8_t kTrumpet = 7;
// The loudspeaker item a loudspeaker line uses up.
constexpr std::int32_t kTrumpetItem = 5001;
// Chat_Error_Result codes: 1 refused, 2 the receiver is not online, 3 no loudspeaker.
constexpr std::int32_t kRefused = 1;
constexpr std::int32_t kNotOnline = 2;
constexpr std::int32_t kNoTrumpet = 3;
// Compared with std::string::size(), so the limit counts bytes, not characters: a text of 1024
// bytes passes, one of 1025 is refused with code 1.
constexpr std::size_t kMaxText = 1024;

// A line comes in through onMessage, chat picks the receivers, and forWorld, forGuild or byName
// turn them into connections in the world. Two maps carry state between calls: guildOf_, written
// by the guild command and cleared by closed, decides who may speak and hear in a guild; clips_,
// filled by chat for voice lines, is read by fetch. A guild line therefore works only after a
// guild command for that character on its present connection.
class GameChat : public GameFeature {
public:
    using GameFeature::GameFeature;

    // Returns true for each id handled here even when the request is then refused or ignored;
    // false means only that the id belongs to no chat message.
    bool onMessage(Conn& c, int id, pk::Reader& in) override
    {
        switch (id) {
        case pk::MSG_Chat2Server:
            take(in, pk::ReadChat2Server, [&](const pk::Chat2Server& m) { chat(c, m); });
            return true;
        case pk::MSG_U2GS_getSuperChatMsg:
            take(in, pk::ReadU2GS_getSuperChatMsg, [&](const pk::U2GS_getSuperChatMsg& m) { fetch(c, m.voiceId); });
            return true;
        case pk::MSG_U2GS_superChatMsg:
            take(in, pk::ReadU2GS_superChatMsg, [&](const pk::U2GS_superChatMsg& m) { privateVoice(c, m); });
            return true;
        case pk::MSG_U2GS_getOnlinePlayerID:
            take(in, pk::ReadU2GS_getOnlinePlayerID, [&](const pk::U2GS_getOnlinePlayerID& m) {
                pk::GS2U_returnPlayerID answer;
                // An unknown name and a character who is not in the world both give null, so both
                // answer id 0. The name goes back as it was asked.
                const Conn* other = byName(m.name);
                answer.playerId = other ? other->characterId : 0;
                answer.name = m.name;
                SEND(c, GS2U_returnPlayerID, answer);
            });
            return true;
        default: return false;
        }
    }

    // Membership lasts as long as the connection: after the next entry the guild command has to be
    // given again.
    void closed(Conn& c) override { guildOf_.erase(c.characterId); }

    // std::nullopt says the verb is not handled here, while a false Answer says the verb was right
    // and its arguments were not. A further verb must be tested before the "guild" check, as all
    // that follows it parses guild arguments.
    std::optional<Answer> command(const std::string& verb, const std::string& args) override
    {
        if (verb == "whisper")
            return whisper(args);
        if (verb != "guild")
            return std::nullopt;
        // guild CHARACTER GUILD-ID: the character (in the world) joins that guild; 0 leaves it.
        const size_t space = args.find(' ');
        // "guild Ann 12" gives the name "Ann" and guild 12. Without a space, substr takes the
        // whole of args as the name and guild becomes -1, which the check below turns into the
        // usage answer.
        const std::string name = args.substr(0, space);
        const long long guild = space == std::string::npos ? -1 : std::atoll(args.c_str() + space + 1);
        Conn* c = byName(name);
        if (!c || guild < 0)
            return Answer{false, "usage: guild CHARACTER GUILD-ID (a character in the world)"};
        if (guild == 0)
            guildOf_.erase(c->characterId);
        else
            guildOf_[c->characterId] = guild;
        // Joining and leaving are told with the same message: guild 7 sends the name "Guild 7" and
        // rank 1, guild 0 an empty name and rank 0. Only the named character gets it, not the
        // other members.
        pk::GS2U_UpdatePlayerGuildInfo info;
        info.playerId = c->characterId;
        info.guildId = guild;
        info.guildName = guild ? "Guild " + std::to_string(guild) : std::string();
        info.guildRank = guild ? 1 : 0;
        SEND(*c, GS2U_UpdatePlayerGuildInfo, info);
        return Answer{true, name + " " + std::to_string(guild)};
    }

private:
    // whisper CHARACTER game|CONN TEXT: a private line from a character of the store
    // (who need not be in the world) to the connection's character.
    Answer whisper(const std::string& args)
    {
        // Only the first two spaces split the arguments, so the text may hold spaces: "Ann game
        // hello there" gives a = 3, b = 8 and the text "hello there".
        const size_t a = args.find(' ');
        const size_t b = a == std::string::npos ? a : args.find(' ', a + 1);
        Store::Statement s(server.store(), "SELECT id, name FROM characters WHERE name = ?");
        const bool known = a != std::string::npos && s.bind(args.substr(0, a)).row();
        Conn* to = b == std::string::npos ? nullptr : server.findConn(args.substr(a + 1, b - a - 1));
        const std::optional<Store::Character> them = to ? server.worldCharacter(*to) : std::nullopt;
        // The order of the tests matters: when b is npos, them is empty and the condition ends
        // before b + 1 could wrap round to 0. The last test refuses an empty text.
        if (!known || !them || b + 1 >= args.size())
            return Answer{false, "usage: whisper CHARACTER game|CONN TEXT (a connection in the world)"};
        pk::Chat2Player line;
        line.channel = kPrivate;
        // The statement still stands on the row found above, so the id and the name's spelling
        // come from the store, not from the command.
        line.senderId = s.integer(0);
        line.senderName = s.text(1);
        line.targetId = them->id;
        line.targetName = them->name;
        line.text = args.substr(b + 1);
        line.voiceId = -1;
        SEND(*to, Chat2Player, line);
        return Answer{true, std::to_string(to->id)};
    }

    // The character in the world of that name (ASCII case ignored), or null.
    Conn* byName(const std::string& name)
    {
        if (name.empty())
            return nullptr;
        // Two steps: the store turns the name into an id, then worldConn looks for that id's
        // connection. A stored character who is not in the world thus ends as null, like an
        // unknown name.
        Store::Statement s(server.store(), "SELECT id FROM characters WHERE name = ?");
        if (!s.bind(name).row())
            return nullptr;
        return server.worldConn(s.integer(0));
    }

    // Tells only the sender and stops nothing by itself, so callers return right after it.
    void refuse(Conn& c, std::int32_t code)
    {
        pk::Chat_Error_Result error;
        error.result = code;
        SEND(c, Chat_Error_Result, error);
    }

    template <class Each>
    void forGuild(long long guild, Each each)
    {
        // Walks the whole membership map and skips members without a connection in the world. The
        // sender is in the map too, which is how the sender's own copy arrives.
        for (const auto& [id, g] : guildOf_) {
            if (g == guild)
                if (Conn* member = server.worldConn(id))
                    each(*member);
        }
    }

    void chat(Conn& c, const pk::Chat2Server& m)
    {
        // Read from the connection for each line; a connection without a character in the world is
        // ignored without an answer.
        const std::optional<Store::Character> me = server.worldCharacter(c);
        if (!me)
            return;
        if (m.text.size() > kMaxText) {
            refuse(c, kRefused);
            return;
        }
        pk::Chat2Player line;
        line.channel = m.channel;
        line.senderId = me->id;
        line.senderName = me->name;
        line.text = m.text;
        line.voice = 0;
        line.voiceId = -1;
        if (m.voice != 0) {
            // Voice messages go on the guild channel only (no teams here).
            const auto guild = guildOf_.find(me->id);
            if (m.channel != kGuild || guild == guildOf_.end() || m.voiceData.size <= 0) {
                refuse(c, kRefused);
                return;
            }
            // The clip is stored before the line goes out, so a member who fetches the id at once
            // finds it. The line carries only the id, 9001 for the first clip and 9002 for the
            // next, not the sound itself.
            const long long voiceId = nextVoiceId_++;
            clips_[voiceId] = std::string(m.voiceData.data, static_cast<std::size_t>(m.voiceData.size));
            line.voice = 1;
            line.voiceId = voiceId;
            line.targetId = guild->second;
            forGuild(guild->second, [&](Conn& member) { SEND(member, Chat2Player, line); });
            return;
        }
        switch (m.channel) {
        case kWorld: forWorld([&](Conn& other) { SEND(other, Chat2Player, line); }); return;
        case kTrumpet: {
            GameItems* items = server.feature<GameItems>();
            // consume both checks for the item and uses it up, so it comes before the sending:
            // when it fails, nobody hears the line.
            if (!items || !items->consume(c, kTrumpetItem, 1)) {
                refuse(c, kNoTrumpet);
                return;
            }
            forWorld([&](Conn& other) { SEND(other, Chat2Player, line); });
            return;
        }
        case kPrivate: {
            Conn* receiver = byName(m.targetName);
            // A line to oneself gets the same code as an absent receiver; otherwise both SENDs
            // below would go to one connection.
            if (!receiver || receiver->characterId == me->id) {
                refuse(c, kNotOnline);
                return;
            }
            const std::optional<Store::Character> them = server.worldCharacter(*receiver);
            line.targetId = receiver->characterId;
            line.targetName = them ? them->name : m.targetName;
            SEND(*receiver, Chat2Player, line);
            SEND(c, Chat2Player, line);
            return;
        }
        case kGuild: {
            const auto guild = guildOf_.find(me->id);
            // The guild named in the message must be the sender's own: a member of guild 7 who
            // names guild 8 is refused.
            if (guild == guildOf_.end() || guild->second != m.targetId) {
                refuse(c, kRefused);
                return;
            }
            line.targetId = guild->second;
            forGuild(guild->second, [&](Conn& member) { SEND(member, Chat2Player, line); });
            return;
        }
        case kTeam:
        default: refuse(c, kRefused); return;
        }
    }

    template <class Each>
    void forWorld(Each each)
    {
        // Goes through every character of the store and asks for each one's connection, so the
        // cost grows with the stored characters, not with those online.
        Store::Statement s(server.store(), "SELECT id FROM characters");
        while (s.row())
            if (Conn* other = server.worldConn(s.integer(0)))
                each(*other);
    }

    void fetch(Conn& c, long long voiceId)
    {
        pk::GS2U_SuperChat_tips reply;
        reply.voiceId = voiceId;
        const auto clip = clips_.find(voiceId);
        if (clip == clips_.end()) {
            reply.status = -1;
        } else {
            reply.status = 0;
            reply.voiceData.size = static_cast<std::int32_t>(clip->second.size());
            // Points at the bytes inside clips_ without copying them here, so the clip must stay
            // unchanged until SEND has used the reply.
            reply.voiceData.data = clip->second.data();
        }
        SEND(c, GS2U_SuperChat_tips, reply);
    }

    void privateVoice(Conn& c, const pk::U2GS_superChatMsg& m)
    {
        const std::optional<Store::Character> me = server.worldCharacter(c);
        if (!me)
            return;
        Conn* receiver = byName(m.receiverName);
        // Code 1 covers all three refusals: a receiver who is not in the world, oneself, and an
        // empty recording.
        if (!receiver || receiver->characterId == me->id || m.voiceData.size <= 0) {
            pk::SuperChat_Error_Result error;
            error.result = 1;
            SEND(c, SuperChat_Error_Result, error);
            return;
        }
        const std::optional<Store::Character> them = server.worldCharacter(*receiver);
        pk::GS2U_superChatMsg voice;
        voice.kind = kPrivate;
        voice.senderId = me->id;
        voice.senderName = me->name;
        voice.receiverName = them ? them->name : m.receiverName;
        // The recording is passed on at once and not put into clips_, so fetch cannot find it
        // later.
        voice.voiceData = m.voiceData;
        voice.seconds = m.seconds;
        SEND(*receiver, GS2U_superChatMsg, voice);
        SEND(c, GS2U_superChatMsg, voice);
    }

    std::map<std::int64_t, long long> guildOf_;  // character -> guild, memory only
    std::map<long long, std::string> clips_;     // voice id -> clip, memory only
    // Counter and clips live and end together in memory, so a restart at 9001 cannot meet an older
    // clip.
    long long nextVoiceId_ = 9001;
};

}  // namespace

QV_GAME_FEATURE(GameChat)
