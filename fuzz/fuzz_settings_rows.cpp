// Rows of settings.db as another tool may have left them: any key, any kind text, any value
// type. Input: key NUL kind NUL value-type byte then the value bytes.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

namespace {
std::filesystem::path dir() {
    static const std::filesystem::path d = [] {
        // Memory-backed when the machine has it: each input writes and reopens a database.
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        auto p = base / ("ragduel-fuzz-settings-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        engine::Log::setOutputEnabled(false);
        return p;
    }();
    return d;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string in(reinterpret_cast<const char*>(data), size);
    size_t a = in.find('\0');
    size_t b = a == std::string::npos ? a : in.find('\0', a + 1);
    if (b == std::string::npos || b + 1 >= in.size()) return 0;
    const std::string key = in.substr(0, a), kind = in.substr(a + 1, b - a - 1);
    const char type = in[b + 1];
    const std::string value = in.substr(b + 2);

    const auto file = dir() / engine::SettingsStore::kFileName;
    std::error_code ec;
    for (auto* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix, ec);
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // No CHECK on kind here: a row the store itself would never write.
    sqlite3_exec(db, "CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO settings VALUES (?, ?, ?)", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, kind.data(), static_cast<int>(kind.size()), SQLITE_TRANSIENT);
    switch (type % 5) {
        case 0:
            sqlite3_bind_null(st, 3);
            break;
        case 1: {
            int64_t n = 0;
            for (size_t i = 0; i < value.size() && i < 8; ++i)
                n = (n << 8) | static_cast<unsigned char>(value[i]);
            sqlite3_bind_int64(st, 3, n);
            break;
        }
        case 2: {
            double d = 0;
            std::memcpy(&d, value.data(), std::min(value.size(), sizeof d));
            sqlite3_bind_double(st, 3, d);
            break;
        }
        case 3:
            sqlite3_bind_text(st, 3, value.data(), static_cast<int>(value.size()),
                              SQLITE_TRANSIENT);
            break;
        default:
            sqlite3_bind_blob(st, 3, value.data(), static_cast<int>(value.size()),
                              SQLITE_TRANSIENT);
            break;
    }
    sqlite3_step(st);
    sqlite3_finalize(st);
    sqlite3_close(db);

    auto store = engine::SettingsStore::open(dir());
    (void)store->getInt(key, 7);
    (void)store->getFloat(key, 7);
    (void)store->getText(key, "d");
    (void)store->hasKey(key);
    (void)store->entries();
    store->setInt(key, 3);
    (void)store->getInt(key, 7);
    return 0;
}
