#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// The accounts and characters of the play mode, in one SQLite file (write-ahead log, every
// change one transaction, so a killed server loses nothing it has answered). Passwords are
// kept only as salted Argon2id hashes. Every value reaches SQL as a bound parameter.
class Store {
public:
    struct Character {
        std::int64_t id = 0;
        std::int64_t accountId = 0;
        std::string name;
        std::int32_t level = 1;
        std::int8_t classId = 0;
        std::int8_t sex = 0;
        std::int8_t camp = 0;
        std::int8_t faction = 0;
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

    std::vector<Character> characters(std::int64_t accountId);
    std::optional<Character> character(std::int64_t id);
    bool nameTaken(const std::string& name);
    // Sets c.id. Exists when the name is taken (names are unique, ASCII case ignored).
    Added addCharacter(Character& c);
    bool deleteCharacter(std::int64_t id);
    // The new name, with the rename flag cleared; Exists when the name is taken.
    Added rename(std::int64_t id, const std::string& name);
    bool setFaction(std::int64_t id, std::int8_t faction, std::int64_t when);

    const std::string& lastError() const { return error_; }

private:
    class Statement;

    bool exec(const char* sql);
    Added insertOutcome(int rc);

    sqlite3* db_ = nullptr;
    std::string error_;
};
