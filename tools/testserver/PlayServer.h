#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Store.h"
#include "protocol/Codec.h"

namespace pk {
struct U2GS_UseSkillRequest;
}
class GameFeature;

// The play mode (README.md): a login server and a game server on two loopback ports of one
// process, speaking the protocol through the generated codec, with the accounts and
// characters in a Store. One thread, one poll loop over non-blocking sockets and the
// control commands on standard input; every event is one line on standard output.
class PlayServer {
public:
    PlayServer();
    ~PlayServer();

    struct Options {
        std::string db = ":memory:";
        int loginPort = 0;
        int gamePort = 0;
        std::string commands;  // a file of control commands run before serving
        std::string log;       // a file that gets each event line too, as it is said
    };

    // Serves until "quit", SIGINT or SIGTERM; the process's exit status.
    int run(const Options& options);

    // Limits on what a client may send or leave unread.
    static constexpr std::uint32_t kMaxFrame = 65536;
    static constexpr std::size_t kMaxUnsent = 4u << 20;
    static constexpr std::size_t kMaxConnections = 64;
    // Limits on the server's own inputs: a commands file, a control line, phantom players.
    static constexpr std::size_t kMaxCommandFile = 4u << 20;
    static constexpr std::size_t kMaxControlLine = 1u << 20;
    static constexpr int kMaxPhantoms = 10000;

    // ---- what the features of the game server use (GameFeature.h) ----
    enum class Side { Login, Game };
    enum class Stage { New, Queued, Lobby, World };

    struct Conn {
        int id = 0;
        int fd = -1;
        Side side = Side::Login;
        std::string inbox;
        std::string outbox;
        int sendSeq = 0;
        bool closed = false;
        std::int64_t accountId = 0;  // 0 until logged in
        // Game side.
        Stage stage = Stage::New;
        int place = 0;  // last queue place sent
        std::int64_t characterId = 0;
        int spot = 0;  // the entry spot its character took on entering the world (entrySpot)
    };

    // A message of the schema, framed with the connection's next sequence stamp.
    template <class T>
    void send(Conn& c, int id, const T& msg, std::size_t (*size)(const T&), void (*write)(char*&, const T&))
    {
        const std::size_t body = size(msg);
        if (body > kMaxFrame - pk::kFrameHead) {
            say("error message " + std::to_string(id) + " too large to send");
            return;
        }
        std::string frame(pk::kFrameHead + body, '\0');
        char* out = frame.data() + pk::kFrameHead;
        write(out, msg);
        const auto word = static_cast<std::uint16_t>(id);
        std::memcpy(frame.data() + 4, &word, 2);
        queueFrame(c, std::move(frame));
    }
    // One event line on standard output.
    void say(const std::string& line);
    // An event line for a request that is not played, and why.
    void ignore(Conn& c, const std::string& name, const std::string& why);
    std::string who(const Conn& c) const { return std::string(sideName(c.side)) + " " + std::to_string(c.id); }
    Store& store() { return store_; }
    // A connection by its control-command name (login, game or its number), or null.
    Conn* findConn(const std::string& which) { return find(which); }
    // The game connection whose character is in the world, or null.
    Conn* worldConn(std::int64_t characterId);
    // The character of a connection in the world (its store record).
    std::optional<Store::Character> worldCharacter(const Conn& c);
    struct Place {
        std::int32_t mapDataId;
        std::int64_t mapId;
        std::int16_t x, y;  // where a character enters, in cells
    };
    Place entryPlace() const { return {world_.mapDataId, world_.mapId, world_.x, world_.y}; }
    // Where the connection's character stands on entering the world (and on coming back
    // to the entry map): the entry place, or one of the spots in a row beside it, on
    // walkable cells of the town, that no other character in the world took, so that
    // two characters entering at once do not stand, and show their names, on one spot.
    Place entrySpot(const Conn& c) const;
    static constexpr int kEntrySpots = 6;
    // Wider than a name label, and short enough that the last spot's label shows
    // inside the town.
    static constexpr std::int16_t kEntrySpotStep = 200;
    // Moves the connection's hero back to the entry place, with the entry map's NPCs in
    // view again, as leaving a feature's own map does.
    void returnToEntry(Conn& c);
    // The open map the world last put the connection's hero on: the entry map, or where a
    // teleport took it (a feature's own maps, dungeons and battles, are not counted).
    std::int32_t mapOf(const Conn& c) const;
    // Puts the connection's character in the world as entering from the lobby
    // does (the base record, the actors in view, the map change, the skills, the
    // features' world entries), for a feature that admits a character without
    // the lobby (the arena's entry).
    void admitToWorld(Conn& c, const Store::Character& ch);
    // The connection's character is now of that level: kept in the store, and every
    // feature is told (GameFeature::levelChanged).
    void levelChanged(Conn& c, int level);
    // A hero's full life at a level: what the base record tells at the world entry.
    static std::int32_t lifeAtLevel(int level) { return 100 + 20 * level; }
    // The first feature's answer to a bag item used (GameFeature::itemUsed), or nullopt.
    std::optional<std::int32_t> itemUsed(Conn& c, std::int64_t itemId, std::int32_t dataId, std::int32_t count);
    // The feature of that class, or null.
    template <class F>
    F* feature()
    {
        for (const auto& f : features_)
            if (F* found = dynamic_cast<F*>(f.get()))
                return found;
        return nullptr;
    }

private:
    struct ServerEntry {
        std::string id;
        std::string name;
        std::int8_t status = 0;
        std::int8_t isNew = 0;
        std::int8_t recommended = 0;
        std::int16_t ranking = 0;
        std::int32_t result = 0;  // what choosing it answers; 0 sends the client to the game server
    };

    struct World {
        std::int32_t mapDataId = 1;
        std::int64_t mapId = 1;
        // Far enough from the town's west edge that a guild member's name label,
        // centred over the hero, shows whole where the view stops at the map's edge.
        std::int16_t x = 126;
        std::int16_t y = 100;
        std::int16_t monsterDataId = 1;
        std::int16_t npcDataId = 1;
        std::string playerName = "Wanderer";
    };

    // ---- sockets and frames (PlayServer.cpp) ----
    bool listenOn(int port, int& fd, int& boundPort);
    void acceptOn(int listenFd, Side side);
    void receive(Conn& c);
    void flush(Conn& c);
    void close(Conn& c, const std::string& why);
    void reap();
    void onFrame(Conn& c, const char* msg, std::size_t size);
    void refuse(Conn& c, const std::string& why);
    void queueFrame(Conn& c, std::string frame);
    Conn* find(const std::string& which);
    const char* sideName(Side s) const { return s == Side::Login ? "login" : "game"; }

    // ---- login server (LoginServer.cpp) ----
    void onLoginConnected(Conn& c);
    void onLoginMessage(Conn& c, int id, pk::Reader& in);
    void channelLogin(Conn& c, const std::string& account, const std::string& password);
    void answerLogin(Conn& c, std::int8_t result);
    void sendServerList(Conn& c);
    void selectServer(Conn& c, const std::string& serverId);
    void relogin(Conn& c, std::int64_t accountId, const std::string& key);
    int loggedInAtLogin() const;

    // ---- game server (GameServer.cpp) ----
    void onGameMessage(Conn& c, int id, pk::Reader& in);
    void gameLogin(Conn& c, std::int64_t accountId, const std::string& key);
    void admit(Conn& c);
    void admitWaiting();
    void announcePlaces();
    int online() const;
    int phantoms() const;
    void phantomsLeave(int count);
    void onGameClosed(Conn& c);
    void sendCharacters(Conn& c);
    void createCharacter(Conn& c, const std::string& name, int camp, int classId, int sex);
    void deleteCharacter(Conn& c, std::int64_t id);
    void renameCharacter(Conn& c, std::int64_t id, const std::string& name);
    void enterWorld(Conn& c, std::int64_t id);
    void changeFaction(Conn& c);
    void requestPhoneCode(Conn& c, const std::string& phone);
    void bindPhone(Conn& c, const std::string& phone, const std::string& code);
    // ---- the hero's skills (SkillPlay.cpp) ----
    void sendSkills(Conn& c);
    void useSkill(Conn& c, const pk::U2GS_UseSkillRequest& request);
    std::optional<Store::Character> ownCharacter(const Conn& c, std::int64_t id);
    // The answer code of a store change that gives a character a name: taken, failed or 0.
    std::int32_t namedChangeCode(Store::Added outcome);
    bool keyMatches(std::int64_t accountId, const std::string& key);

    // ---- the world's play (GameWorld.cpp): actors in view, their walks, fights and quests ----
    struct Scene {
        int walkMs = 2000;     // the walker turns at each end of its beat
        int leaveMs = 5000;    // the passer-by leaves the view
        int respawnMs = 1500;  // a slime killed comes back
        int hits = 2;          // hits that kill a slime
        std::set<int> done;    // quests a character entering for the first time has completed
    };
    struct Quests {                                         // per character, memory only
        std::map<int, std::vector<std::int32_t>> accepted;  // quest id -> counts in aim order
        std::set<int> completed;
    };
    struct Play {                    // per connection in the world
        std::int64_t monsterId = 0;  // the slime in view, 0 while it is dead
        std::int64_t deadMonster = 0;
        int monsterHp = 100;
        int slimes = 0;  // slimes put in view so far
        bool passerby = true;
        int walkLeg = 0;
        std::int32_t mapDataId = 0;  // the open map the hero stands on
        std::chrono::steady_clock::time_point nextWalk, leaveAt, respawnAt;
    };
    void worldEntered(Conn& c);
    void onWorldMessage(Conn& c, int id, pk::Reader& in);
    void worldTick();
    int worldTimeout(int timeout) const;  // the poll time-out, shortened to the next world event
    bool sceneCommand(const std::string& key, long long value);
    std::int16_t npcDataOf(std::int64_t npcActorId) const;
    void talkToNpc(Conn& c, std::int64_t npcActorId);
    void acceptQuest(Conn& c, int questId, std::int64_t npcActorId);
    void completeQuest(Conn& c, int questId, std::int64_t npcActorId);
    void giveUpQuest(Conn& c, int questId);
    void hitTargets(Conn& c, const std::vector<std::int64_t>& targets, int combatId);
    void collect(Conn& c, int objectDataId);
    void teleport(Conn& c, std::int32_t mapDataId, std::int32_t x, std::int32_t y);
    void countAims(Conn& c, int kind, int target);
    void putSlimeInView(Conn& c, Play& p);
    void putNpcsInView(Conn& c);
    Scene scene_;
    std::map<std::int64_t, Quests> quests_;  // by character id
    std::map<int, Play> plays_;              // by connection id

    // ---- control commands (Control.cpp) ----
    bool command(const std::string& line);  // false after an error
    bool runCommandFile(const std::string& path);
    // Bytes read from standard input: each whole line runs as a command.
    void takeControlBytes(const char* bytes, std::size_t count);

    Store store_;
    std::vector<std::unique_ptr<GameFeature>> features_;  // in the order of their names
    std::map<int, Conn> conns_;
    int nextConnId_ = 1;
    int loginListen_ = -1;
    int gameListen_ = -1;
    int gamePort_ = 0;
    bool quit_ = false;
    std::string stdinBuffer_;
    bool stdinDropping_ = false;  // the line under way is past the bound
    std::FILE* log_ = nullptr;

    // Login server.
    std::vector<ServerEntry> servers_ = {{"1", "Loopback", 0, 1, 1, 1, 0}};
    bool defaultServers_ = true;  // the first "server" command replaces the default list
    int loginCapacity_ = 1000;
    std::uint16_t loginServerId_ = 1;

    // Game server.
    int gameCapacity_ = 1000;
    int phantomsOnline_ = 0;
    std::deque<int> waiting_;  // connection ids in queue order; 0 stands for a phantom player
    int queueStepMs_ = 0;
    std::chrono::steady_clock::time_point nextStep_{};
    int maxCharacters_ = 3;
    std::int64_t factionCooldown_ = 86400;
    std::vector<std::string> forbiddenWords_ = {"admin", "system"};
    World world_;
    // Phone binding, memory only: the code the requests issue, the number and
    // code last issued per account and the numbers bound.
    std::string phoneCode_ = "12345678";
    std::map<std::int64_t, std::pair<std::string, std::string>> phoneCodes_;
    std::map<std::int64_t, std::string> boundPhones_;

    // Answers set by "answer" for the next request of a kind only.
    std::optional<std::int8_t> nextLogin_;
    std::optional<std::int32_t> nextGameLogin_;
    std::optional<std::int32_t> nextEnter_;
};

// Decodes a message and hands it to handle. Every body was checked against the schema
// before it gets here, so a failure can only be a message no handler wants.
template <class T, class Handle>
void take(pk::Reader& in, bool (*read)(pk::Reader&, T&), Handle handle)
{
    T msg{};
    if (read(in, msg))
        handle(msg);
}

// The SEND(conn, Name, msg) shorthand for send() with the generated id, size and writer.
#define SEND(conn, Name, msg) send(conn, pk::MSG_##Name, msg, pk::SizeOf##Name, pk::Write##Name)
