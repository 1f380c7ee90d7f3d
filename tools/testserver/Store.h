#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// The accounts and characters of the play mode, in one SQLite file (write-ahead log, every
// change one transaction, so a killed server loses nothing it has answered). Passwords are
// kept only as salted Argon2id hashes, login keys as their BLAKE2b hashes. Every value
// reaches SQL as a bound parameter.
class Store {
public:
    struct Character {
        std::int64_t id = 0;
        std::int64_t accountId = 0;
        std::string name;
        std::int32_t level = 1;
        std::int8_t classId = 0;
        std::int8_t sex = 0;
        std::int8_t camp = 0;               // chosen at creation (Tianji 0, Xuanzhong 1); the world's camp of the hero
        std::int8_t faction = 0;            // starts as the camp; a faction change moves it
        std::int32_t renameFlag = 0;        // above 0: the character may take a new name
        std::int64_t factionChangedAt = 0;  // seconds since 1970 of the last faction change
    };

    enum class Login { Ok, UnknownAccount, WrongPassword };
    enum class Added { Ok, Exists, Failed };

    Store() = default;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store();

    // Opens (or creates) the store; ":memory:" keeps it in memory.
    bool open(const std::string& path, std::string& error);

    Added addAccount(const std::string& name, const std::string& password, std::int64_t& id);
    Login checkLogin(const std::string& name, const std::string& password, std::int64_t& id);
    std::optional<std::int64_t> accountId(const std::string& name);
    // The last login key issued to an account, kept across a restart of the server.
    bool keepLoginKey(std::int64_t accountId, const std::string& key);
    bool loginKeyMatches(std::int64_t accountId, const std::string& key);

    std::vector<Character> characters(std::int64_t accountId);
    std::optional<Character> character(std::int64_t id);
    bool nameTaken(const std::string& name);
    // Sets c.id, and c.faction to its camp. Exists when the name is taken (names are
    // unique, ASCII case ignored).
    Added addCharacter(Character& c);
    bool deleteCharacter(std::int64_t id);
    // The new name, with the rename flag cleared; Exists when the name is taken.
    Added rename(std::int64_t id, const std::string& name);
    bool setFaction(std::int64_t id, std::int8_t faction, std::int64_t when);

    const std::string& lastError() const { return error_; }

    // For the features' own tables (GameFeature::openStore): runs SQL of no parameters
    // (CREATE TABLE IF NOT EXISTS ...); false with lastError().
    bool exec(const char* sql);
    // One prepared statement on the store, its parameters bound by position from 1: every
    // value a client sends reaches SQL as a bound parameter, never as SQL text.
    class Statement {
    public:
        Statement(Store& store, const char* sql);
        ~Statement();
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;

        Statement& bind(std::int64_t v);
        Statement& bind(const std::string& v);
        // SQLITE_ROW (100), SQLITE_DONE (101) or an error code.
        int step();
        bool done() { return step() == kDone; }  // one step that ends the statement
        bool row() { return step() == kRow; }    // one step that gives a row
        std::int64_t integer(int column);
        std::string text(int column);
        Character character();  // the columns of kCharacterColumns, in order

        static constexpr int kRow = 100;
        static constexpr int kDone = 101;

    private:
        sqlite3_stmt* stmt_ = nullptr;
        int param_ = 0;
    };
    // The id of the row the last insert made.
    std::int64_t lastInsertId() const;

private:
    Added insertOutcome(int rc);

    sqlite3* db_ = nullptr;
    std::string error_;
};
