#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/SettingValue.h"
#include "engine/storage/SettingWrite.h"
#include "engine/storage/SettingsTable.h"

namespace engine {

// The persistent key-value settings (coins, skins, scores...). Every write is its own
// committed transaction, so a value is on disk in a form that survives the process being killed
// by the time the setter returns. A store that cannot be read is moved aside and replaced by a
// fresh one; if no file can be created at all the store lives in memory for the session.
// Not thread-safe: the game uses it from its main thread.
class SettingsStore {
public:
    static constexpr const char* kFileName = "settings.db";

    // Never throws. Creates dir if needed.
    static std::unique_ptr<SettingsStore> open(const std::filesystem::path& dir);
    static std::unique_ptr<SettingsStore> inMemory();
    // An in-memory store that starts with every readable row of `from` and writes nothing back
    // (a run that must leave the player's store as it found it). The copied rows are not
    // counted as this session's writes.
    static std::unique_ptr<SettingsStore> inMemoryCopy(const SettingsStore& from);
    // The same from rows already read (a replay carries the rows its run started from).
    static std::unique_ptr<SettingsStore> inMemoryCopy(
        const std::vector<std::pair<std::string, SettingValue>>& rows);

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // A missing key, a key of another kind or a row whose value cannot be read gives def.
    int32_t getInt(const std::string& key, int32_t def = 0) const;
    float getFloat(const std::string& key, float def = 0) const;
    std::string getText(const std::string& key, const std::string& def = "") const;

    // Return false, after logging why, when the value did not reach the database.
    bool setInt(const std::string& key, int32_t v);
    bool setFloat(const std::string& key, float v);  // NaN is refused: SQLite would store NULL
    bool setText(const std::string& key, const std::string& v);

    bool hasKey(const std::string& key) const;
    bool deleteKey(const std::string& key);
    bool deleteAll();
    // Every write is already durable when it returns; kept so callers can mark the points where
    // they rely on that.
    void flush() {}

    // All readable rows, sorted by key (byte order).
    std::vector<std::pair<std::string, SettingValue>> entries() const;
    // Acknowledged writes and deletions of this session, oldest first.
    const std::vector<SettingWrite>& writes() const { return writes_; }

    // The database file; empty for an in-memory store.
    const std::filesystem::path& path() const { return path_; }
    bool isInMemory() const { return path_.empty(); }
    // Where an unusable file was moved at open, if that happened.
    std::optional<std::filesystem::path> movedAside() const { return movedAside_; }

private:
    SettingsStore(SettingsTable table, std::filesystem::path path,
                  std::optional<std::filesystem::path> movedAside);
    static std::unique_ptr<SettingsStore> fallback(std::optional<std::filesystem::path> movedAside);
    // A session on a copy of a read-only file's rows: they are read, nothing is saved.
    static std::unique_ptr<SettingsStore> readOnlyCopy(SqliteDb db,
                                                       const std::filesystem::path& file);
    static std::unique_ptr<SettingsStore> fromOpened(
        SqliteDb db, std::filesystem::path path, std::optional<std::filesystem::path> movedAside,
        std::string* error);

    std::optional<SettingValue> lookup(const std::string& key) const;
    bool put(const std::string& key, const SettingValue& value);
    void record(const std::string& key, const SettingValue& value, bool deleted);
    // Logs a problem with one key only once until the key is written again, so a bad row read
    // every frame does not flood the log.
    void reportOnce(const std::string& key, const std::string& message) const;
    std::string where() const;

    std::unique_ptr<SettingsTable> table_;
    std::filesystem::path path_;
    std::optional<std::filesystem::path> movedAside_;
    std::vector<SettingWrite> writes_;
    mutable std::set<std::string> reported_;
};

}  // namespace engine
