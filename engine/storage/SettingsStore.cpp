#include "engine/storage/SettingsStore.h"

#include <cmath>
#include <cstdlib>
#include <system_error>

#include "engine/core/Journal.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsDbOpener.h"
#include "engine/storage/SettingsFileQuarantine.h"

namespace engine {
namespace {

// Same policy as the log: a long headless run keeps the newest writes instead of growing
// without bound.
constexpr size_t kMaxWrites = 20000;

constexpr const char* kNotSaved = "using an in-memory store; nothing will be saved this session";

bool present(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

}  // namespace

SettingsStore::SettingsStore(SettingsTable table, std::filesystem::path path,
                             std::optional<std::filesystem::path> movedAside)
    : table_(std::make_unique<SettingsTable>(std::move(table))),
      path_(std::move(path)),
      movedAside_(std::move(movedAside)) {}

std::unique_ptr<SettingsStore> SettingsStore::fromOpened(
    SqliteDb db, std::filesystem::path path, std::optional<std::filesystem::path> movedAside,
    std::string* error) {
    SettingsTable table;
    if (!SettingsTable::create(std::move(db), &table, error)) return nullptr;
    return std::unique_ptr<SettingsStore>(
        new SettingsStore(std::move(table), std::move(path), std::move(movedAside)));
}

std::unique_ptr<SettingsStore> SettingsStore::inMemory() {
    return fallback(std::nullopt);
}

std::unique_ptr<SettingsStore> SettingsStore::inMemoryCopy(const SettingsStore& from) {
    return inMemoryCopy(from.entries());
}

std::unique_ptr<SettingsStore> SettingsStore::inMemoryCopy(
    const std::vector<std::pair<std::string, SettingValue>>& rows) {
    std::unique_ptr<SettingsStore> copy = inMemory();
    for (const auto& [key, value] : rows) {
        std::string error;
        if (!copy->table_->put(key, value, &error)) {
            Log::error("settings: copying '" + key + "' into memory failed: " + error);
        }
    }
    return copy;
}

std::unique_ptr<SettingsStore> SettingsStore::fallback(
    std::optional<std::filesystem::path> movedAside) {
    auto opened = SettingsDbOpener::openMemory();
    std::string error = opened.problem;
    std::unique_ptr<SettingsStore> store;
    if (opened.db) store = fromOpened(std::move(opened.db), {}, std::move(movedAside), &error);
    // Only an out-of-memory condition gets here, and the game has no way to go on without a
    // store object.
    if (!store) {
        Log::error("settings: cannot create an in-memory store: " + error);
        std::abort();
    }
    return store;
}

std::unique_ptr<SettingsStore> SettingsStore::open(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        Log::error("settings: cannot create the directory " + dir.string() + " (" + ec.message() +
                   "); " + kNotSaved);
        return fallback(std::nullopt);
    }
    const std::filesystem::path file = dir / kFileName;

    auto first = SettingsDbOpener::openFile(file);
    std::string problem = first.problem;
    // A sound file that cannot be written is the player's to keep: it is read, not moved.
    if (first.readOnly) return readOnlyCopy(std::move(first.db), file);
    if (first.db) {
        auto store = fromOpened(std::move(first.db), file, std::nullopt, &problem);
        if (store) return store;
    }
    if (first.locked) {
        Log::error("settings: " + file.string() + " is locked by another connection (" + problem +
                   "); it is left as it is, " + kNotSaved);
        return fallback(std::nullopt);
    }
    if (!present(file)) {
        Log::error("settings: cannot create " + file.string() + " (" + problem + "); " + kNotSaved);
        return fallback(std::nullopt);
    }

    std::string moveError;
    auto aside = SettingsFileQuarantine::moveAside(file, &moveError);
    if (!aside) {
        Log::error("settings: " + file.string() + " is unusable (" + problem +
                   ") and could not be moved aside (" + moveError + "); " + kNotSaved);
        return fallback(std::nullopt);
    }
    Log::error("settings: " + file.string() + " is unusable (" + problem + "); moved it to " +
               aside->string() + " and started a fresh store");

    auto fresh = SettingsDbOpener::openFile(file);
    problem = fresh.problem;
    if (fresh.db) {
        auto store = fromOpened(std::move(fresh.db), file, aside, &problem);
        if (store) return store;
    }
    Log::error("settings: cannot create a fresh " + file.string() + " (" + problem + "); " +
               kNotSaved);
    return fallback(aside);
}

std::unique_ptr<SettingsStore> SettingsStore::readOnlyCopy(SqliteDb db,
                                                           const std::filesystem::path& file) {
    auto store = fallback(std::nullopt);
    std::vector<SettingsTable::Row> rows;
    std::string error;
    SettingsTable source;
    if (db &&
        (!SettingsTable::create(std::move(db), &source, &error) || !source.all(&rows, &error))) {
        Log::error("settings: " + file.string() + " is read-only and cannot be read (" + error +
                   "); " + kNotSaved);
        return store;
    }
    for (const auto& row : rows) {
        // Unreadable rows stay behind: callers get their default for them, as from the file.
        if (row.status == SettingsTable::Lookup::Found)
            store->table_->put(row.key, row.value, &error);
    }
    Log::error("settings: " + file.string() +
               " is read-only; its values are used and nothing will be saved this session");
    return store;
}

std::string SettingsStore::where() const {
    return path_.empty() ? std::string("the in-memory store") : path_.string();
}

void SettingsStore::reportOnce(const std::string& key, const std::string& message) const {
    if (reported_.insert(key).second) Log::error(message);
}

std::optional<SettingValue> SettingsStore::lookup(const std::string& key) const {
    SettingValue value;
    std::string detail;
    switch (table_->find(key, &value, &detail)) {
        case SettingsTable::Lookup::Found:
            return value;
        case SettingsTable::Lookup::Missing:
            return std::nullopt;
        case SettingsTable::Lookup::Unreadable:
            reportOnce(key, "settings: key '" + key + "' in " + where() + " is unreadable (" +
                                detail + "); callers get their default");
            return std::nullopt;
        case SettingsTable::Lookup::Failed:
            reportOnce(key,
                       "settings: reading '" + key + "' from " + where() + " failed: " + detail);
            return std::nullopt;
    }
    return std::nullopt;
}

int32_t SettingsStore::getInt(const std::string& key, int32_t def) const {
    auto v = lookup(key);
    return v && v->kind == SettingValue::Kind::Int ? v->i : def;
}

float SettingsStore::getFloat(const std::string& key, float def) const {
    auto v = lookup(key);
    return v && v->kind == SettingValue::Kind::Float ? static_cast<float>(v->f) : def;
}

std::string SettingsStore::getText(const std::string& key, const std::string& def) const {
    auto v = lookup(key);
    return v && v->kind == SettingValue::Kind::Text ? std::move(v->text) : def;
}

bool SettingsStore::setInt(const std::string& key, int32_t v) {
    return put(key, SettingValue::ofInt(v));
}

bool SettingsStore::setFloat(const std::string& key, float v) {
    if (std::isnan(v)) {
        Log::error("settings: refusing to store NaN for '" + key + "' in " + where());
        return false;
    }
    return put(key, SettingValue::ofFloat(v));
}

bool SettingsStore::setText(const std::string& key, const std::string& v) {
    return put(key, SettingValue::ofText(v));
}

bool SettingsStore::put(const std::string& key, const SettingValue& value) {
    std::string error;
    if (!table_->put(key, value, &error)) {
        Log::error("settings: writing '" + key + "' to " + where() + " failed: " + error);
        return false;
    }
    reported_.erase(key);
    record(key, value, false);
    return true;
}

bool SettingsStore::hasKey(const std::string& key) const {
    SettingValue value;
    std::string detail;
    switch (table_->find(key, &value, &detail)) {
        case SettingsTable::Lookup::Found:
        case SettingsTable::Lookup::Unreadable:
            return true;
        case SettingsTable::Lookup::Missing:
            return false;
        case SettingsTable::Lookup::Failed:
            reportOnce(key,
                       "settings: reading '" + key + "' from " + where() + " failed: " + detail);
            return false;
    }
    return false;
}

bool SettingsStore::deleteKey(const std::string& key) {
    bool erased = false;
    std::string error;
    if (!table_->erase(key, &erased, &error)) {
        Log::error("settings: deleting '" + key + "' from " + where() + " failed: " + error);
        return false;
    }
    if (erased) {
        reported_.erase(key);
        record(key, SettingValue(), true);
    }
    return true;
}

bool SettingsStore::deleteAll() {
    std::vector<std::string> keys;
    std::string error;
    if (!table_->eraseAll(&keys, &error)) {
        Log::error("settings: deleting all keys from " + where() + " failed: " + error);
        return false;
    }
    reported_.clear();
    for (const std::string& key : keys) record(key, SettingValue(), true);
    return true;
}

std::vector<std::pair<std::string, SettingValue>> SettingsStore::entries() const {
    std::vector<SettingsTable::Row> rows;
    std::string error;
    if (!table_->all(&rows, &error)) {
        Log::error("settings: listing " + where() + " failed: " + error);
        return {};
    }
    std::vector<std::pair<std::string, SettingValue>> out;
    out.reserve(rows.size());
    for (auto& row : rows) {
        if (row.status == SettingsTable::Lookup::Found) {
            out.emplace_back(std::move(row.key), std::move(row.value));
        } else {
            reportOnce(row.key, "settings: key '" + row.key + "' in " + where() +
                                    " is unreadable (" + row.detail +
                                    "); callers get their default");
        }
    }
    return out;
}

void SettingsStore::record(const std::string& key, const SettingValue& value, bool deleted) {
    if (writes_.size() >= kMaxWrites) {
        writes_.erase(writes_.begin(), writes_.begin() + kMaxWrites / 4);
    }
    SettingWrite write;
    write.frame = journal::frame();
    write.seq = journal::nextSeq();
    write.key = key;
    write.value = value;
    write.deleted = deleted;
    writes_.push_back(std::move(write));
}

}  // namespace engine
