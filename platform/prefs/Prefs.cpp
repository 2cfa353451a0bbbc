#include "platform/prefs/Prefs.hpp"

#include <sqlite3.h>

#include <filesystem>
#include <limits>
#include <map>
#include <stdexcept>
#include <variant>

#include "platform/core/Log.hpp"

namespace plat {
namespace {

// Marks a database as one of our stores ("OREP"); a database carrying another id belongs to someone else.
constexpr int kApplicationId = 0x4F524550;
constexpr int kSchemaVersion = 1;
// How long a commit waits for another connection's lock before it gives up and retries next frame.
constexpr int kBusyTimeoutMs = 200;

// A value of another kind than our text and 32-bit integers (a real number, bytes, null, a wider integer),
// found in the file: kept as SQLite's text of it, so whoever owns the key can keep it aside before replacing
// it.
struct Foreign {
    std::string text;
    bool operator==(const Foreign&) const = default;
};

using Value = std::variant<int, std::string, Foreign>;

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

struct Store {
    sqlite3* db = nullptr;
    std::string path;
    // Everything the store holds, pending writes included: reads are answered from here.
    std::map<std::string, Value, std::less<>> values;
    // Writes since the last commit: a value to store, or nullopt to delete the key.
    std::map<std::string, std::optional<Value>, std::less<>> pending;
    bool pendingDeleteAll = false;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
};

Store& S() {
    static Store store;
    return store;
}

[[noreturn]] void Fail(const std::string& path, const std::string& reason) {
    throw PrefsError("Preferences store \"" + path + "\" cannot be opened: " + reason);
}

void RequireOpen() {
    if (S().db == nullptr) throw std::logic_error("Preferences store used before Prefs::Open");
}

// Runs a statement that returns nothing (or whose rows are not needed); false with `error` set on failure.
bool Exec(sqlite3* db, const char* sql, std::string* error = nullptr) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        if (error != nullptr) *error = message != nullptr ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        return false;
    }
    return true;
}

// The first column of the first row of a one-value query, as an integer.
std::optional<int64_t> QueryInt(sqlite3* db, const char* sql, std::string& error) {
    Statement s;
    if (sqlite3_prepare_v2(db, sql, -1, &s.stmt, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return std::nullopt;
    }
    int rc = sqlite3_step(s.stmt);
    if (rc != SQLITE_ROW) {
        error = rc == SQLITE_DONE ? "no result" : sqlite3_errmsg(db);
        return std::nullopt;
    }
    return sqlite3_column_int64(s.stmt, 0);
}

void CloseDatabase(Store& st) {
    sqlite3_finalize(st.upsert);
    sqlite3_finalize(st.remove);
    st.upsert = nullptr;
    st.remove = nullptr;
    if (st.db != nullptr) sqlite3_close_v2(st.db);
    st.db = nullptr;
    st.values.clear();
    st.pending.clear();
    st.pendingDeleteAll = false;
}

// Checks that the open database is one of our stores (or a new, empty database, which becomes one), before
// anything is written to the file.
void CheckOrCreateSchema(sqlite3* db, const std::string& path) {
    std::string error;
    // Reading the schema is the first access to the file: a file that is not a database fails here.
    auto tables = QueryInt(db, "SELECT count(*) FROM sqlite_master", error);
    if (!tables) Fail(path, error);
    auto appId = QueryInt(db, "PRAGMA application_id", error);
    if (!appId) Fail(path, error);
    if (*appId == kApplicationId) {
        auto ours =
            QueryInt(db, "SELECT count(*) FROM sqlite_master WHERE type='table' AND name='prefs'", error);
        if (!ours) Fail(path, error);
        if (*ours != 1) Fail(path, "the store has lost its table");
        auto version = QueryInt(db, "PRAGMA user_version", error);
        if (!version) Fail(path, error);
        if (*version > kSchemaVersion) {
            Fail(path, "the store was written by a newer version (schema " + std::to_string(*version) + ")");
        }
        auto check = QueryInt(db, "SELECT count(*) FROM pragma_quick_check WHERE quick_check <> 'ok'", error);
        if (!check) Fail(path, error);
        if (*check != 0) Fail(path, "the store is damaged");
        return;
    }
    if (*appId != 0 || *tables != 0) Fail(path, "the file is a database of another program");
    // A new (or zero-length) database: make it a store in one transaction.
    std::string sql =
        "BEGIN IMMEDIATE;"
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
        "PRAGMA application_id=" +
        std::to_string(kApplicationId) +
        ";"
        "PRAGMA user_version=" +
        std::to_string(kSchemaVersion) +
        ";"
        "COMMIT;";
    if (!Exec(db, sql.c_str(), &error)) {
        Exec(db, "ROLLBACK");
        Fail(path, error);
    }
}

void LoadAll(Store& st) {
    Statement s;
    if (sqlite3_prepare_v2(st.db, "SELECT key, value FROM prefs", -1, &s.stmt, nullptr) != SQLITE_OK) {
        Fail(st.path, sqlite3_errmsg(st.db));
    }
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0));
        std::string key(k != nullptr ? k : "", static_cast<size_t>(sqlite3_column_bytes(s.stmt, 0)));
        const int type = sqlite3_column_type(s.stmt, 1);
        if (type == SQLITE_INTEGER) {
            int64_t v = sqlite3_column_int64(s.stmt, 1);
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                st.values.emplace(std::move(key), static_cast<int>(v));
                continue;
            }
        }
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 1));
        std::string text(t != nullptr ? t : "", static_cast<size_t>(sqlite3_column_bytes(s.stmt, 1)));
        if (type == SQLITE_TEXT) {
            st.values.emplace(std::move(key), std::move(text));
        } else {
            Log::Warning("[Prefs] \"{}\" holds neither text nor a 32-bit integer; kept as it is", key);
            st.values.emplace(std::move(key), Foreign{std::move(text)});
        }
    }
    if (rc != SQLITE_DONE) Fail(st.path, sqlite3_errmsg(st.db));
}

void Write(std::string_view key, std::optional<Value> value) {
    RequireOpen();
    Store& st = S();
    auto it = st.values.find(key);
    if (value) {
        if (it != st.values.end() && it->second == *value) return;  // already what the store will hold
        if (it != st.values.end()) {
            it->second = *value;
        } else {
            st.values.emplace(std::string(key), *value);
        }
    } else {
        if (it == st.values.end()) return;
        st.values.erase(it);
    }
    auto p = st.pending.find(key);
    if (p != st.pending.end()) {
        p->second = std::move(value);
    } else {
        st.pending.emplace(std::string(key), std::move(value));
    }
}

bool BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
           SQLITE_OK;
}

// One statement of the commit; false on failure.
bool Step(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE;
}

// Empty when the pending writes were committed, else why not (SQLite's reason for the first failure).
std::string CommitPending(Store& st) {
    std::string error;
    if (!Exec(st.db, "BEGIN IMMEDIATE", &error)) return error;
    bool ok = true;
    if (st.pendingDeleteAll) ok = Exec(st.db, "DELETE FROM prefs");
    for (auto it = st.pending.begin(); ok && it != st.pending.end(); ++it) {
        const auto& [key, value] = *it;
        if (!value) {
            ok = BindText(st.remove, 1, key) && Step(st.remove);
            continue;
        }
        ok = BindText(st.upsert, 1, key);
        if (ok) {
            if (const int* i = std::get_if<int>(&*value)) {
                ok = sqlite3_bind_int(st.upsert, 2, *i) == SQLITE_OK;
            } else {
                ok = BindText(st.upsert, 2, std::get<std::string>(*value));
            }
        }
        ok = ok && Step(st.upsert);
    }
    if (ok) ok = Exec(st.db, "COMMIT", &error);
    if (ok) return {};
    if (error.empty()) error = sqlite3_errmsg(st.db);
    // Nothing of this commit reached the store; the writes stay pending and the next Save tries again. SQLite
    // has already rolled the transaction back after some failures (a full disk): only one still open is.
    if (sqlite3_get_autocommit(st.db) == 0) Exec(st.db, "ROLLBACK");
    return error.empty() ? "unknown error" : error;
}

}  // namespace

void Prefs::Open(const std::string& path) {
    if (IsOpen()) Close();
    Store& st = S();
    st.path = path;
    if (path.empty()) Fail(path, "no path given");
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory(path, ec)) Fail(path, "the path is a folder");
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty() && !fs::exists(parent, ec)) {
        fs::create_directories(parent, ec);
        if (ec) Fail(path, "its folder cannot be created (" + ec.message() + ")");
    }
    sqlite3* db = nullptr;
    // One thread uses the connection, so SQLite's own per-call mutex is not needed.
    int rc = sqlite3_open_v2(path.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string reason = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        Fail(path, reason);
    }
    st.db = db;
    try {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        CheckOrCreateSchema(db, path);
        if (sqlite3_db_readonly(db, "main") == 1) Fail(path, "the file cannot be written");
        std::string error;
        Statement mode;
        if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &mode.stmt, nullptr) != SQLITE_OK ||
            sqlite3_step(mode.stmt) != SQLITE_ROW) {
            Fail(path, sqlite3_errmsg(db));
        }
        const auto* journal = reinterpret_cast<const char*>(sqlite3_column_text(mode.stmt, 0));
        if (journal == nullptr || std::string_view(journal) != "wal") {
            Log::Warning("[Prefs] The store \"{}\" runs without a write-ahead journal ({})", path,
                         journal != nullptr ? journal : "?");
        }
        if (!Exec(db, "PRAGMA synchronous=NORMAL", &error)) Fail(path, error);
        LoadAll(st);
        if (sqlite3_prepare_v2(db,
                               "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                               "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                               -1, &st.upsert, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1", -1, &st.remove, nullptr) !=
                SQLITE_OK) {
            Fail(path, sqlite3_errmsg(db));
        }
    } catch (...) {
        CloseDatabase(st);
        throw;
    }
}

void Prefs::Close() {
    Store& st = S();
    if (st.db == nullptr) return;
    SaveDurable();
    if (HasPendingWrites())
        Log::Error("[Prefs] Closing \"{}\" with writes that could not be stored", st.path);
    CloseDatabase(st);
}

bool Prefs::IsOpen() {
    return S().db != nullptr;
}

const std::string& Prefs::Path() {
    return S().path;
}

bool Prefs::HasKey(std::string_view key) {
    RequireOpen();
    return S().values.find(key) != S().values.end();
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    RequireOpen();
    auto it = S().values.find(key);
    if (it != S().values.end()) {
        if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    }
    return std::string(defaultValue);
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    RequireOpen();
    auto it = S().values.find(key);
    if (it != S().values.end()) {
        if (const int* i = std::get_if<int>(&it->second)) return *i;
    }
    return defaultValue;
}

bool Prefs::HoldsString(std::string_view key) {
    RequireOpen();
    auto it = S().values.find(key);
    return it != S().values.end() && std::holds_alternative<std::string>(it->second);
}

std::optional<std::string> Prefs::GetAnyAsText(std::string_view key) {
    RequireOpen();
    auto it = S().values.find(key);
    if (it == S().values.end()) return std::nullopt;
    if (const int* i = std::get_if<int>(&it->second)) return std::to_string(*i);
    if (const auto* f = std::get_if<Foreign>(&it->second)) return f->text;
    return std::get<std::string>(it->second);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Write(key, Value(std::string(value)));
}

void Prefs::SetInt(std::string_view key, int value) {
    Write(key, Value(value));
}

void Prefs::DeleteKey(std::string_view key) {
    Write(key, std::nullopt);
}

void Prefs::DeleteAll() {
    RequireOpen();
    Store& st = S();
    st.values.clear();
    st.pending.clear();
    st.pendingDeleteAll = true;
}

void Prefs::Save() {
    Store& st = S();
    if (st.db == nullptr || !HasPendingWrites()) return;
    if (const std::string error = CommitPending(st); !error.empty()) {
        Log::Error("[Prefs] Could not commit {} write(s) to \"{}\": {}",
                   st.pending.size() + st.pendingDeleteAll, st.path, error);
        return;
    }
    st.pending.clear();
    st.pendingDeleteAll = false;
}

void Prefs::SaveDurable() {
    Store& st = S();
    if (st.db == nullptr) return;
    Save();
    int rc = sqlite3_wal_checkpoint_v2(st.db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK)
        Log::Warning("[Prefs] Checkpoint of \"{}\" failed: {}", st.path, sqlite3_errmsg(st.db));
}

bool Prefs::HasPendingWrites() {
    const Store& st = S();
    return st.pendingDeleteAll || !st.pending.empty();
}

}  // namespace plat
