#include "engine/platform/SettingsDatabase.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace engine {
namespace {
namespace fs = std::filesystem;

bool IsUnreadableCode(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Describe(sqlite3* db, int code) {
    std::string text = sqlite3_errstr(code);
    if (db) {
        std::string detail = sqlite3_errmsg(db);
        if (detail != text) text += " (" + detail + ")";
    }
    return text;
}

// Runs a statement that yields at most one text row (a pragma) and returns its result code.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        out = text ? reinterpret_cast<const char*>(text) : "";
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc;
}

// The file and the log files beside it must each be a regular file or absent: SQLite (and the
// header check below) would block for ever reading a FIFO, and a device is no settings file.
bool AreRegularFiles(const std::string& path, SettingsDatabase::OpenResult& result) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::error_code ec;
        fs::file_type type = fs::status(path + suffix, ec).type();
        if (type == fs::file_type::not_found || type == fs::file_type::regular) continue;
        result.Error = "'" + path + suffix + "' is not a regular file";
        return false;
    }
    return true;
}

// A file: URI for path, so that read-only parameters can be passed; every byte that could be
// read as URI syntax is escaped.
std::string FileUri(const std::string& path, const char* parameters) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?" + parameters;
}

// The write-ahead log's header and frame checksums, as SQLite computes them: 32-bit words in
// the byte order the header's magic number names, summed in pairs.
struct LogChecksum {
    bool BigEndian = false;
    uint32_t S0 = 0, S1 = 0;

    static uint32_t BigEndianWord(const unsigned char* p) {
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
    }
    uint32_t Word(const unsigned char* p) const {
        return BigEndian ? BigEndianWord(p) : uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
    void Add(const unsigned char* p, size_t size) {
        for (size_t i = 0; i + 8 <= size; i += 8) {
            S0 += Word(p + i) + S1;
            S1 += Word(p + i + 4) + S0;
        }
    }
    bool Matches(const unsigned char* stored) const {
        return S0 == BigEndianWord(stored) && S1 == BigEndianWord(stored + 4);
    }
};

// The file's first bytes, without SQLite: a file that is not SQLite at all is recognised before
// SQLite opens it, since opening may already tidy up (or delete) the log files beside it.
bool HasSqliteHeader(const std::string& path, SettingsDatabase::OpenResult& result) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return true;  // absent or unreadable: SQLite's open reports it
    char header[100] = {};
    in.read(header, sizeof header);
    std::streamsize size = in.gcount();
    if (size == 0) return true;  // an empty file is an empty database
    static const char magic[] = "SQLite format 3";  // with its terminating NUL: 16 bytes
    if (size == sizeof header && std::memcmp(header, magic, sizeof magic) == 0) return true;
    result.Error = size < static_cast<std::streamsize>(sizeof header) ? "file is too short to be a database"
                                                                     : "file is not a database";
    result.Unreadable = true;
    return false;
}

// Checks an existing file through a read-only connection that cannot write, checkpoint or
// remove anything, so a file found unreadable is moved aside exactly as it was.
bool ProbeExisting(const std::string& path, SettingsDatabase::OpenResult& result) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    std::string check = "ok";
    if (rc == SQLITE_OK) rc = QueryText(db, "PRAGMA quick_check", check);
    std::string table;
    if (rc == SQLITE_OK) rc = QueryText(db, "SELECT name FROM sqlite_schema WHERE name = 'settings'", table);
    bool foreign = false;
    if (rc == SQLITE_OK && !table.empty()) {
        sqlite3_stmt* statement = nullptr;
        foreign = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM settings WHERE 0", -1, &statement, nullptr) !=
                  SQLITE_OK;
        if (foreign) result.Error = "not a settings database (" + std::string(sqlite3_errmsg(db)) + ")";
        sqlite3_finalize(statement);
    }
    if (rc != SQLITE_OK) {
        result.Error = Describe(db, rc);
        result.Unreadable = IsUnreadableCode(rc);
    } else if (check != "ok") {
        result.Error = "integrity check failed: " + check;
        result.Unreadable = true;
    } else if (foreign) {
        result.Unreadable = true;
    }
    sqlite3_close_v2(db);
    return rc == SQLITE_OK && !result.Unreadable;
}

// Brings an opened, checked file to the store's settings; the OpenResult's error on failure.
bool ConfigureFile(sqlite3* db, SettingsDatabase::OpenResult& result) {
    sqlite3_busy_timeout(db, SettingsDatabase::BusyTimeoutMs);
    if (sqlite3_db_readonly(db, "main") == 1) {
        result.Error = "the file is read-only";
        return false;
    }
    std::string mode;
    int rc = QueryText(db, "PRAGMA journal_mode=WAL", mode);
    // A log restarted after a checkpoint is cut to what it holds, so no older frames linger
    // behind new ones (which would make a write cut short look like damage).
    std::string limit;
    if (rc == SQLITE_OK) rc = QueryText(db, "PRAGMA journal_size_limit=0", limit);
    if (rc == SQLITE_OK && mode != "wal") {
        result.Error = "cannot switch to write-ahead logging (journal mode stays '" + mode + "')";
        return false;
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        result.Error = Describe(db, rc);
        result.Unreadable = IsUnreadableCode(rc);
        return false;
    }
    return true;
}

}  // namespace

SettingsDatabase::SettingsDatabase(sqlite3* db, std::string path) : _db(db), _path(std::move(path)) {}

SettingsDatabase::~SettingsDatabase() {
    for (sqlite3_stmt* statement : {_upsert, _select, _delete, _deleteAll}) sqlite3_finalize(statement);
    // The last connection to close checkpoints the log into the file and removes it.
    sqlite3_close_v2(_db);
}

SettingsDatabase::OpenResult SettingsDatabase::OpenFile(const std::string& path) {
    OpenResult result;
    if (!AreRegularFiles(path, result)) return result;
    if (!HasSqliteHeader(path, result)) return result;
    std::error_code ec;
    if (std::filesystem::file_size(path, ec) > 0 && !ec && !ProbeExisting(path, result) && result.Unreadable)
        return result;
    result.Error.clear();  // any other probe failure shows again, with a rescue, below
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        result.Error = Describe(db, rc);
        result.Unreadable = IsUnreadableCode(rc);
        sqlite3_close_v2(db);
        if (!result.Unreadable) result.Rescued = CopyReadOnly(path);
        return result;
    }
    sqlite3_extended_result_codes(db, 1);
    std::unique_ptr<SettingsDatabase> database(new SettingsDatabase(db, path));
    if (ConfigureFile(db, result)) {
        rc = database->Prepare();
        if (rc == SQLITE_OK) {
            result.Database = std::move(database);
            return result;
        }
        result.Error = database->LastError();
        result.Unreadable = IsUnreadableCode(rc);
    }
    if (!result.Unreadable) {
        bool copied = false;
        result.Rescued = CopyIntoMemory(db, &copied);
        if (!copied) result.Rescued.reset();
        database.reset();  // the failed connection goes before another one reads the file
        if (!result.Rescued) result.Rescued = CopyReadOnly(path);
    }
    return result;
}

// In a directory that cannot be written, a file in write-ahead mode cannot even be read the
// usual way (its shared-memory file cannot be made): read-only mode works when the log files
// are there, and as a last resort the file is read as immutable, which ignores any log: the
// entries as of the last checkpoint are still far better than defaults.
std::unique_ptr<SettingsDatabase> SettingsDatabase::CopyReadOnly(const std::string& path) {
    for (const char* parameters : {"mode=ro", "immutable=1"}) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(FileUri(path, parameters).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                 nullptr);
        bool copied = false;
        std::unique_ptr<SettingsDatabase> memory;
        if (rc == SQLITE_OK) memory = CopyIntoMemory(db, &copied);
        sqlite3_close_v2(db);
        if (copied) return memory;
    }
    return nullptr;
}

std::string SettingsDatabase::CheckLog(const std::string& path) {
    const std::string log = path + "-wal";
    std::error_code ec;
    if (!fs::is_regular_file(log, ec)) return "";
    std::ifstream in(log, std::ios::binary);
    unsigned char header[32];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return "";  // nothing committed yet
    LogChecksum sum;
    uint32_t magic = LogChecksum::BigEndianWord(header);
    sum.BigEndian = magic == 0x377f0683;
    uint32_t pageSize = LogChecksum::BigEndianWord(header + 8);
    bool sound = (magic == 0x377f0682 || magic == 0x377f0683) && LogChecksum::BigEndianWord(header + 4) == 3007000 &&
                 pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
    if (sound) {
        sum.Add(header, 24);
        sound = sum.Matches(header + 24);
    }
    if (!sound) return in.peek() == EOF ? "" : "its header is damaged, so none of it can be read";
    std::vector<unsigned char> frame(24 + pageSize);
    for (long number = 1; in.read(reinterpret_cast<char*>(frame.data()), frame.size()); ++number) {
        // Other salts: a frame of an earlier round of the log, already in the file.
        if (std::memcmp(frame.data() + 8, header + 16, 8) != 0) break;
        sum.Add(frame.data(), 8);
        sum.Add(frame.data() + 24, pageSize);
        if (!sum.Matches(frame.data() + 16))
            return "frame " + std::to_string(number) + " fails its checksum, so it and every later one are lost";
    }
    return "";
}

int SettingsDatabase::Checkpoint() {
    if (!IsFile()) return SQLITE_OK;
    int rc = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    return rc == SQLITE_OK ? rc : Fail(rc);
}

std::unique_ptr<SettingsDatabase> SettingsDatabase::OpenMemory(const SettingsDatabase* copyFrom, bool* copied) {
    return CopyIntoMemory(copyFrom ? copyFrom->_db : nullptr, copied);
}

// Attempt 0 copies the source, attempt 1 starts empty.
std::unique_ptr<SettingsDatabase> SettingsDatabase::CopyIntoMemory(sqlite3* source, bool* copied) {
    for (int attempt = source ? 0 : 1; attempt < 2; ++attempt) {
        if (copied) *copied = attempt == 0;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(db);
            return nullptr;
        }
        sqlite3_extended_result_codes(db, 1);
        std::unique_ptr<SettingsDatabase> database(new SettingsDatabase(db, ""));
        if (attempt == 0) {
            sqlite3_backup* backup = sqlite3_backup_init(db, "main", source, "main");
            int rc = backup ? sqlite3_backup_step(backup, -1) : SQLITE_ERROR;
            if (backup) sqlite3_backup_finish(backup);
            if (rc != SQLITE_DONE) continue;  // start empty instead
        }
        if (database->Prepare() == SQLITE_OK) return database;
    }
    return nullptr;
}

int SettingsDatabase::Prepare() {
    const char* schema =
        "CREATE TABLE IF NOT EXISTS settings("
        "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";
    int rc = sqlite3_exec(_db, schema, nullptr, nullptr, nullptr);
    struct Item {
        sqlite3_stmt** Slot;
        const char* Sql;
    };
    const Item items[] = {
        {&_upsert,
         "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&_select, "SELECT kind, value FROM settings WHERE key = ?1"},
        {&_delete, "DELETE FROM settings WHERE key = ?1"},
        {&_deleteAll, "DELETE FROM settings"},
    };
    for (const Item& item : items) {
        if (rc != SQLITE_OK) break;
        rc = sqlite3_prepare_v3(_db, item.Sql, -1, SQLITE_PREPARE_PERSISTENT, item.Slot, nullptr);
    }
    return rc == SQLITE_OK ? rc : Fail(rc);
}

int SettingsDatabase::Fail(int code) const {
    _lastError = Describe(_db, code);
    return code;
}

int SettingsDatabase::Step(sqlite3_stmt* statement) const {
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) rc = SQLITE_OK;
    else Fail(rc);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc;
}

int SettingsDatabase::Put(const std::string& key, const Value& value) {
    sqlite3_bind_text64(_upsert, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_int(_upsert, 2, static_cast<int>(value.Kind));
    switch (value.Kind) {
        case SettingKind::Int: sqlite3_bind_int64(_upsert, 3, value.Int); break;
        case SettingKind::Float: sqlite3_bind_double(_upsert, 3, value.Real); break;
        case SettingKind::String:
            sqlite3_bind_text64(_upsert, 3, value.Text.data(), value.Text.size(), SQLITE_STATIC, SQLITE_UTF8);
            break;
    }
    return Step(_upsert);
}

int SettingsDatabase::Get(const std::string& key, std::optional<Value>& out) const {
    out.reset();
    sqlite3_bind_text64(_select, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    int rc = sqlite3_step(_select);
    if (rc == SQLITE_ROW) {
        int kind = sqlite3_column_int(_select, 0);
        Value value;
        value.Kind = static_cast<SettingKind>(kind);
        value.IsNull = sqlite3_column_type(_select, 1) == SQLITE_NULL;
        value.Int = sqlite3_column_int64(_select, 1);
        value.Real = sqlite3_column_double(_select, 1);
        const unsigned char* text = sqlite3_column_text(_select, 1);
        if (text) value.Text.assign(reinterpret_cast<const char*>(text), sqlite3_column_bytes(_select, 1));
        if (kind < 0 || kind > static_cast<int>(SettingKind::String)) {
            _lastError = "unknown value kind " + std::to_string(kind);
            rc = SQLITE_MISMATCH;
        } else {
            out = std::move(value);
            rc = SQLITE_OK;
        }
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    } else {
        Fail(rc);
    }
    sqlite3_reset(_select);
    sqlite3_clear_bindings(_select);
    return rc;
}

int SettingsDatabase::Remove(const std::string& key) {
    sqlite3_bind_text64(_delete, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    return Step(_delete);
}

int SettingsDatabase::RemoveAll() { return Step(_deleteAll); }

std::string SettingsDatabase::LastError() const { return _lastError; }

}  // namespace engine
