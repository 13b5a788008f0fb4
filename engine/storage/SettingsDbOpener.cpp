#include "engine/storage/SettingsDbOpener.h"

#include <sqlite3.h>

#include <strings.h>

#include <cctype>

#include <system_error>
#include <utility>

namespace engine {
namespace {

// A tool holding the write lock briefly must not make the game give up on its store, but the
// main thread cannot wait long either.
constexpr int kBusyTimeoutMs = 1000;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN "
    "('int','float','text')), value)";

SettingsDbOpener::Result failure(std::string problem, int rc = SQLITE_ERROR) {
    SettingsDbOpener::Result result;
    result.problem = std::move(problem);
    int primary = rc & 0xff;
    result.locked = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
    return result;
}

bool sameName(const std::string& a, const char* b) {
    return strcasecmp(a.c_str(), b) == 0;
}

struct ExpectedColumn {
    const char* name;
    const char* types[2];  // accepted declared types
    bool notNull;
    int pk;
};

// What table_info reports for the table this store creates. key's NOT NULL is not checked:
// SQLite leaves it off for a TEXT PRIMARY KEY unless it is spelled out, and either is fine.
constexpr ExpectedColumn kColumns[] = {
    {"key", {"TEXT", "TEXT"}, false, 1},
    {"kind", {"TEXT", "TEXT"}, true, 0},
    {"value", {"", "BLOB"}, false, 0},  // no affinity: values keep the type they were bound with
};

// Returns "" when the settings table has the expected columns, else what was found.
std::string shapeProblem(SqliteDb& db, int* rc) {
    SqliteStatement info;
    *rc = db.prepare("PRAGMA table_info(settings)", &info);
    if (*rc != SQLITE_OK) return "cannot read the settings table: " + db.errorMessage();
    std::string found;
    bool matches = true;
    size_t count = 0;
    while ((*rc = info.step()) == SQLITE_ROW) {
        std::string name = info.columnText(1);
        std::string type = info.columnText(2);
        bool notNull = info.columnInt64(3) != 0;
        int pk = static_cast<int>(info.columnInt64(5));
        found += (found.empty() ? "" : ", ") + name + (type.empty() ? "" : " " + type) +
                 (notNull ? " NOT NULL" : "") + (pk != 0 ? " PRIMARY KEY" : "");
        if (count >= std::size(kColumns)) {
            matches = false;
        } else {
            const ExpectedColumn& want = kColumns[count];
            bool typeOk = sameName(type, want.types[0]) || sameName(type, want.types[1]);
            bool notNullOk = !want.notNull || notNull;
            if (!sameName(name, want.name) || !typeOk || !notNullOk || pk != want.pk) {
                matches = false;
            }
        }
        ++count;
    }
    if (*rc != SQLITE_DONE) return "cannot read the settings table: " + db.errorMessage();
    *rc = SQLITE_OK;
    if (matches && count == std::size(kColumns)) return "";
    return "the settings table has the wrong shape (" + found + ")";
}

// "file:" URI of an absolute path, opened read-only and immutable; every byte that is not
// plainly safe in a URI path is percent-encoded.
std::string immutableUri(const std::filesystem::path& absolute) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : absolute.native()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?mode=ro&immutable=1";
}

}  // namespace

SettingsDbOpener::Result SettingsDbOpener::openFile(const std::filesystem::path& file) {
    std::error_code ec;
    auto status = std::filesystem::status(file, ec);
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        return failure("it is not a regular file");
    }
    // SQLite here may be built to read "file:..." names as URIs with options; an absolute
    // path starts with '/' and so is always taken as a plain file name.
    auto absolute = std::filesystem::absolute(file, ec);
    if (ec) return failure("cannot resolve the path: " + ec.message());

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(absolute.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    SqliteDb db(raw);
    if (rc != SQLITE_OK) return failure("cannot open it: " + db.errorMessage(), rc);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // Until the file has passed its checks, closing the connection must not checkpoint a WAL
    // into it: a bad file is kept exactly as it was found.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    const bool readOnly = sqlite3_db_readonly(raw, "main") == 1;
    if (readOnly) {
        // A WAL file that cannot be written can only be read as immutable (no -shm can be made
        // beside it); the rows are copied out at once, so nothing relies on it afterwards.
        db = SqliteDb();
        raw = nullptr;
        rc = sqlite3_open_v2(immutableUri(absolute).c_str(), &raw,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        db = SqliteDb(raw);
        if (rc != SQLITE_OK) return failure("cannot open it read-only: " + db.errorMessage(), rc);
    }

    std::string verdict;
    rc = db.queryText("PRAGMA quick_check", &verdict);
    if (rc != SQLITE_OK) return failure("quick_check failed: " + db.errorMessage(), rc);
    if (verdict != "ok") return failure("quick_check: " + verdict);

    SqliteStatement schema;
    rc = db.prepare(
        "SELECT count(*), count(CASE WHEN type = 'table' AND name = 'settings' THEN 1 END) "
        "FROM sqlite_master",
        &schema);
    if (rc == SQLITE_OK) rc = schema.step();
    if (rc != SQLITE_ROW) return failure("cannot read the schema: " + db.errorMessage(), rc);
    int64_t objects = schema.columnInt64(0);
    int64_t settingsTables = schema.columnInt64(1);
    schema = SqliteStatement();
    if (objects > 0) {
        if (settingsTables == 0) return failure("it has no settings table");
        std::string shape = shapeProblem(db, &rc);
        if (!shape.empty()) return failure(shape, rc);
    }
    if (readOnly) {
        Result result;
        result.readOnly = true;
        if (objects > 0) result.db = std::move(db);  // an empty file has nothing to read
        return result;
    }

    std::string mode;
    rc = db.queryText("PRAGMA journal_mode=WAL", &mode);
    if (rc != SQLITE_OK) return failure("cannot switch to WAL: " + db.errorMessage(), rc);
    if (mode != "wal") return failure("it stays in journal mode '" + mode + "' instead of WAL");
    // In WAL mode a commit has reached the OS once it returns, which is all a killed process
    // needs; FULL would add an fsync per write that only helps against power loss.
    rc = db.exec("PRAGMA synchronous=NORMAL");
    if (rc != SQLITE_OK) return failure("cannot set synchronous: " + db.errorMessage(), rc);

    Result result = prepare(std::move(db));
    if (result.db)
        sqlite3_db_config(result.db.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return result;
}

SettingsDbOpener::Result SettingsDbOpener::openMemory() {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    SqliteDb db(raw);
    if (rc != SQLITE_OK)
        return failure("cannot open an in-memory database: " + db.errorMessage(), rc);
    return prepare(std::move(db));
}

SettingsDbOpener::Result SettingsDbOpener::prepare(SqliteDb db) {
    int rc = db.exec(kCreateTable);
    if (rc != SQLITE_OK)
        return failure("cannot create the settings table: " + db.errorMessage(), rc);
    Result result;
    result.db = std::move(db);
    return result;
}

}  // namespace engine
