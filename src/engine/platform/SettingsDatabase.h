#pragma once
// One SQLite connection holding the settings table, with its statements prepared once and
// kept for the connection's life. It reports failures; SettingsStore decides what to do.
//
// Schema: settings(key TEXT PRIMARY KEY, kind INTEGER, value) WITHOUT ROWID. `value` has no
// declared type, so SQLite keeps each value exactly as bound (integer, real or text).
// A file connection runs in WAL mode with synchronous=FULL: every statement is its own
// transaction and is on disk when it returns.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/SettingKind.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SettingsDatabase {
public:
    // Milliseconds a statement waits for another process holding the file before failing.
    static constexpr int BusyTimeoutMs = 500;

    struct Value {
        SettingKind Kind = SettingKind::Int;
        int64_t Int = 0;
        double Real = 0;
        bool IsNull = false;  // a real stored as NULL: SQLite keeps NaN that way
        std::string Text;
    };

    struct OpenResult {
        std::unique_ptr<SettingsDatabase> Database;  // ready for use; empty on failure
        std::string Error;                           // why it failed
        // The file exists but is not a readable settings database (corrupt, not SQLite, or
        // another schema): moving it aside is the way forward. Otherwise the file is fine
        // but cannot be used now (permissions, locks, I/O) and must be left alone.
        bool Unreadable = false;
        // On a failure that left the file readable: an in-memory copy of its entries.
        std::unique_ptr<SettingsDatabase> Rescued;
    };

    // Opens or creates the file and switches it to WAL with synchronous=FULL. An existing file
    // is checked first (type, header, integrity, table shape) without being changed in any way;
    // anything but a regular file (a FIFO would block a reader for ever) is refused, also in
    // place of its log files. A readable file that cannot be written (a read-only directory,
    // a full disk) fails with Rescued holding a copy of its entries.
    static OpenResult OpenFile(const std::string& path);
    // Why the write-ahead log beside path is damaged, or empty when it is absent or sound.
    // SQLite drops a log (or its tail) that fails its checksums without a word, and with it
    // every write since the last checkpoint; this tells before that happens. An incomplete
    // last frame (a write cut short by a crash) is not damage.
    static std::string CheckLog(const std::string& path);
    // A fresh in-memory database; with copyFrom, it starts as a copy of that one's entries
    // (best effort: empty when the copy fails, which *copied tells). Nothing when out of memory.
    static std::unique_ptr<SettingsDatabase> OpenMemory(const SettingsDatabase* copyFrom = nullptr,
                                                        bool* copied = nullptr);

    ~SettingsDatabase();
    SettingsDatabase(const SettingsDatabase&) = delete;
    SettingsDatabase& operator=(const SettingsDatabase&) = delete;

    // Copies every page of the log into the file itself and empties the log. An SQLite result
    // code; nothing to do for an in-memory database.
    int Checkpoint();

    // Each returns an SQLite result code (0 is success); LastError() tells why it failed.
    int Put(const std::string& key, const Value& value);
    int Get(const std::string& key, std::optional<Value>& out) const;
    int Remove(const std::string& key);
    int RemoveAll();
    std::string LastError() const;

    // The file, or empty for an in-memory database.
    const std::string& Path() const { return _path; }
    bool IsFile() const { return !_path.empty(); }

private:
    SettingsDatabase(sqlite3* db, std::string path);
    // Creates the table if needed and prepares the statements; an SQLite result code.
    int Prepare();
    static std::unique_ptr<SettingsDatabase> CopyIntoMemory(sqlite3* source, bool* copied);
    // An in-memory copy of the file's entries read without writing anything beside it, or
    // nothing when even that fails.
    static std::unique_ptr<SettingsDatabase> CopyReadOnly(const std::string& path);
    // Runs a prepared statement to its end and makes it reusable; an SQLite result code.
    int Step(sqlite3_stmt* statement) const;
    int Fail(int code) const;

    sqlite3* _db = nullptr;
    std::string _path;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
    mutable std::string _lastError;
};

}  // namespace engine
