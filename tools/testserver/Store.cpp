/*
 * Keeps accounts, characters and login keys in one SQLite database, reached through the single
 * connection db_. open must succeed before anything else, since it starts libsodium for the
 * hashing, opens the connection and creates the tables. A query then builds a Statement on the
 * stack, binds its values from left to right, steps it and reads the columns, and the statement is
 * finalised when it leaves scope. Inserts and renames hand their final code to insertOutcome,
 * which tells a clash from other errors and leaves the error text in error_.
 */
#include "Store.h"

#include <sodium.h>
#include <sqlite3.h>

namespace {

// Runs at each open, so it must do nothing to tables that exist; for the same reason a column
// added here does not reach an existing database. NOCASE on the character name covers both the
// UNIQUE check and name = ? lookups, whereas account names are compared exactly.
const char* const kSchema = R"(
CREATE TABLE IF NOT EXISTS accounts (
    id       INTEGER PRIMARY KEY,
    name     TEXT NOT NULL UNIQUE,
    pwhash   TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS characters (
    id                 INTEGER PRIMARY KEY,
    account_id         INTEGER NOT NULL REFERENCES accounts(id),
    name               TEXT NOT NULL UNIQUE COLLATE NOCASE,
    level              INTEGER NOT NULL,
    class              INTEGER NOT NULL,
    sex                INTEGER NOT NULL,
    camp               INTEGER NOT NULL,
    faction            INTEGER NOT NULL DEFAULT 0,
    rename_flag        INTEGER NOT NULL DEFAULT 0,
    faction_changed_at INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS characters_of_account ON characters(account_id);
CREATE TABLE IF NOT EXISTS login_keys (
    account_id INTEGER PRIMARY KEY,
    key_hash   TEXT NOT NULL
);
)";

// A login key as the store keeps it: its BLAKE2b hash, in hex.
std::string keyHash(const std::string& key)
{
    // The hash takes no key and no salt, so equal login keys give equal text, which
    // loginKeyMatches depends on. With the default 32 byte hash the hex buffer is 2 * 32 + 1 = 65
    // characters, the last for the terminating zero.
    unsigned char hash[crypto_generichash_BYTES];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(key.data()), key.size(), nullptr, 0);
    char hex[2 * sizeof hash + 1];
    sodium_bin2hex(hex, sizeof hex, hash, sizeof hash);
    return hex;
}

// The order is a contract with Statement::character, which reads these columns by index from 0 to
// 9. A column added, moved or removed here needs the same change there.
const char* const kCharacterColumns =
    "id, account_id, name, level, class, sex, camp, faction, rename_flag, faction_changed_at";

}  // namespace

// Store.h writes the two codes as plain numbers and only forward-declares the SQLite types; this
// stops the build if they ever differ from sqlite3.h.
static_assert(Store::Statement::kRow == SQLITE_ROW && Store::Statement::kDone == SQLITE_DONE);

// A failed prepare leaves stmt_ null, which step later turns into SQLITE_ERROR. SQLite keeps its
// own copy of the SQL, so the text may be a temporary, as it is in characters.
Store::Statement::Statement(Store& store, const char* sql) { sqlite3_prepare_v2(store.db_, sql, -1, &stmt_, nullptr); }

Store::Statement::~Statement() { sqlite3_finalize(stmt_); }

Store::Statement& Store::Statement::bind(std::int64_t v)
{
    // param_ starts at 0 and is raised first, so the first bind fills parameter 1. It never goes
    // back, so a Statement takes one set of values.
    sqlite3_bind_int64(stmt_, ++param_, v);
    return *this;
}

Store::Statement& Store::Statement::bind(const std::string& v)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once. Callers bind temporaries such as
    // keyHash(key), which are gone by the time a later step runs.
    sqlite3_bind_text(stmt_, ++param_, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
}

int Store::Statement::step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }

std::int64_t Store::Statement::integer(int column) { return sqlite3_column_int64(stmt_, column); }

std::string Store::Statement::text(int column)
{
    // The text must be fetched before its length: the first call may convert the value to UTF-8,
    // and the byte count then refers to that form. An SQL NULL comes back as an empty string.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

Store::Character Store::Statement::character()
{
    // Valid only after a step that gave a row, for a query that selects kCharacterColumns.
    Character c;
    c.id = integer(0);
    c.accountId = integer(1);
    c.name = text(2);
    c.level = static_cast<std::int32_t>(integer(3));
    c.classId = static_cast<std::int8_t>(integer(4));
    c.sex = static_cast<std::int8_t>(integer(5));
    c.camp = static_cast<std::int8_t>(integer(6));
    c.faction = static_cast<std::int8_t>(integer(7));
    c.renameFlag = static_cast<std::int32_t>(integer(8));
    c.factionChangedAt = integer(9);
    return c;
}

std::int64_t Store::lastInsertId() const { return sqlite3_last_insert_rowid(db_); }

// SQLite refuses to close a connection that still has unfinalised statements, so no Statement may
// outlive its Store.
Store::~Store() { sqlite3_close(db_); }

bool Store::open(const std::string& path, std::string& error)
{
    // A repeated call returns 1, which is no failure, so only a negative result counts.
    if (sodium_init() < 0) {
        error = "libsodium does not initialise";
        return false;
    }
    // A failed open normally still yields a handle, from which the message is read and which the
    // destructor closes.
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        error = "cannot open " + path + ": " + sqlite3_errmsg(db_);
        return false;
    }
    // Waits up to 2000 ms for a lock held by another connection before a statement gives up as
    // busy.
    sqlite3_busy_timeout(db_, 2000);
    // Each statement below is its own transaction; a commit is on disk (WAL, synchronous
    // FULL) before the answer that reports it leaves.
    if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=FULL") || !exec("PRAGMA foreign_keys=ON") ||
        !exec(kSchema)) {
        error = "cannot set up " + path + ": " + error_;
        return false;
    }
    return true;
}

bool Store::exec(const char* sql)
{
    // SQLite allocates this text, so it is copied into error_ and then released with sqlite3_free,
    // which accepts null.
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    error_ = message ? message : "sqlite error";
    sqlite3_free(message);
    return false;
}

// Takes the code of the final step. Extended result codes are not switched on, so a UNIQUE clash
// arrives as the plain SQLITE_CONSTRAINT. error_ changes only for Failed and must be read before
// another call on the connection replaces the message.
Store::Added Store::insertOutcome(int rc)
{
    if (rc == SQLITE_DONE)
        return Added::Ok;
    if (rc == SQLITE_CONSTRAINT)
        return Added::Exists;
    error_ = sqlite3_errmsg(db_);
    return Added::Failed;
}

Store::Added Store::addAccount(const std::string& name, const std::string& password, std::int64_t& id)
{
    char hash[crypto_pwhash_STRBYTES];
    // The result is one string that carries the salt and the cost limits with the hash, so a
    // single text column is enough and equal passwords give different rows. The call fails when
    // the memory it needs cannot be had.
    if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        error_ = "out of memory while hashing";
        return Added::Failed;
    }
    Statement s(*this, "INSERT INTO accounts (name, pwhash) VALUES (?, ?)");
    Added outcome = insertOutcome(s.bind(name).bind(std::string(hash)).step());
    // Clears the stack buffer once the insert has run; id below is written only on success.
    sodium_memzero(hash, sizeof hash);
    if (outcome == Added::Ok)
        id = sqlite3_last_insert_rowid(db_);
    return outcome;
}

Store::Login Store::checkLogin(const std::string& name, const std::string& password, std::int64_t& id)
{
    Statement s(*this, "SELECT id, pwhash FROM accounts WHERE name = ?");
    if (s.bind(name).step() != SQLITE_ROW)
        return Login::UnknownAccount;
    const std::string hash = s.text(1);
    // The salt and limits come out of the stored string, so hashes made with other limits still
    // verify after the constants in addAccount change.
    if (crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) != 0)
        return Login::WrongPassword;
    id = s.integer(0);
    return Login::Ok;
}

bool Store::keepLoginKey(std::int64_t accountId, const std::string& key)
{
    // account_id is the primary key, so a new key replaces the account's old one and only the
    // latest matches.
    Statement s(*this, "INSERT OR REPLACE INTO login_keys (account_id, key_hash) VALUES (?, ?)");
    return s.bind(accountId).bind(keyHash(key)).done();
}

bool Store::loginKeyMatches(std::int64_t accountId, const std::string& key)
{
    Statement s(*this, "SELECT key_hash FROM login_keys WHERE account_id = ?");
    s.bind(accountId);
    if (!s.row())
        return false;
    const std::string kept = s.text(0);
    const std::string given = keyHash(key);
    // sodium_memcmp reads the same number of bytes from both sides, so the sizes are compared
    // first. Its running time does not depend on where the texts differ.
    return kept.size() == given.size() && sodium_memcmp(kept.data(), given.data(), kept.size()) == 0;
}

std::optional<std::int64_t> Store::accountId(const std::string& name)
{
    Statement s(*this, "SELECT id FROM accounts WHERE name = ?");
    if (s.bind(name).step() != SQLITE_ROW)
        return std::nullopt;
    return s.integer(0);
}

std::vector<Store::Character> Store::characters(std::int64_t accountId)
{
    Statement s(
        *this,
        (std::string("SELECT ") + kCharacterColumns + " FROM characters WHERE account_id = ? ORDER BY id").c_str());
    s.bind(accountId);
    std::vector<Character> out;
    while (s.step() == SQLITE_ROW)
        out.push_back(s.character());
    return out;
}

std::optional<Store::Character> Store::character(std::int64_t id)
{
    Statement s(*this, (std::string("SELECT ") + kCharacterColumns + " FROM characters WHERE id = ?").c_str());
    if (s.bind(id).step() != SQLITE_ROW)
        return std::nullopt;
    return s.character();
}

// The column's NOCASE applies here, so "Ann" finds "ann". The answer can be outdated by the time
// of an insert; the UNIQUE constraint has the last word.
bool Store::nameTaken(const std::string& name)
{
    Statement s(*this, "SELECT 1 FROM characters WHERE name = ?");
    return s.bind(name).step() == SQLITE_ROW;
}

Store::Added Store::addCharacter(Character& c)
{
    // The camp chosen at creation is the character's faction.
    c.faction = c.camp;
    // faction_changed_at is left out and takes its default of 0. The binds must follow the column
    // list: seven come first, and the eighth, rename_flag, is bound in the line that steps.
    Statement s(*this, "INSERT INTO characters (account_id, name, level, class, sex, camp, faction, rename_flag) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    s.bind(c.accountId).bind(c.name).bind(c.level).bind(c.classId).bind(c.sex).bind(c.camp).bind(c.faction);
    Added outcome = insertOutcome(s.bind(c.renameFlag).step());
    if (outcome == Added::Ok)
        c.id = sqlite3_last_insert_rowid(db_);
    return outcome;
}

bool Store::deleteCharacter(std::int64_t id)
{
    Statement s(*this, "DELETE FROM characters WHERE id = ?");
    // A DELETE that matches no row also ends with SQLITE_DONE, so the change count is what shows
    // that the character existed.
    return s.bind(id).step() == SQLITE_DONE && sqlite3_changes(db_) == 1;
}

Store::Added Store::rename(std::int64_t id, const std::string& name)
{
    // One statement changes both columns, so a name clash leaves the rename flag as it was.
    Statement s(*this, "UPDATE characters SET name = ?, rename_flag = 0 WHERE id = ?");
    return insertOutcome(s.bind(name).bind(id).step());
}

bool Store::setFaction(std::int64_t id, std::int8_t faction, std::int64_t when)
{
    Statement s(*this, "UPDATE characters SET faction = ?, faction_changed_at = ? WHERE id = ?");
    // True says that the statement ran, not that a row had this id; unlike deleteCharacter, it
    // does not look at the change count.
    return s.bind(faction).bind(when).bind(id).step() == SQLITE_DONE;
}
