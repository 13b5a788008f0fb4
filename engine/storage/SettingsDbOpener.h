#pragma once
#include <filesystem>
#include <string>

#include "engine/storage/SqliteDb.h"

namespace engine {

// Opens settings.db and decides whether it can be trusted: it must pass quick_check and hold
// the settings table in the expected shape (or hold nothing at all, which is how SQLite sees a
// new or zero-length file). A usable connection comes back in WAL mode with the table present.
class SettingsDbOpener {
public:
    struct Result {
        SqliteDb db;          // set when the store is usable
        std::string problem;  // otherwise, why not
        // The file is locked by another connection. It may well be fine, so it must not be
        // moved aside.
        bool locked = false;
        // The file is sound but cannot be written (permissions, a read-only mount): `db` reads
        // it as it is, without the changes a writable store gets (WAL, the table created).
        bool readOnly = false;
    };

    static Result openFile(const std::filesystem::path& file);
    static Result openMemory();

private:
    static Result prepare(SqliteDb db);
};

}  // namespace engine
