/*
 * Gives the game one process-wide settings store over a SettingsDatabase, opened on first use or
 * by an explicit open. Typed getters pass through Read and Lookup, setters and deletes through
 * Write, and both end at the same database pointer. When a file-backed operation fails,
 * MoveToMemory swaps that pointer for an in-memory copy and the operation is tried once more, so
 * callers get a default or a logged loss instead of an error. Opening follows the same idea: an
 * unreadable file is moved aside for a new one, and other failures end in a memory store. The
 * pointer may be null when even memory fails.
 */
#include "engine/platform/SettingsStore.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/TestReset.h"
#include "engine/platform/SaveFolder.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Set by the first test reset: from then on a lazily opened store lives in memory.
bool inMemoryAfterReset = false;

// The constant exists for its initializer, which registers the reset callback while static objects
// are being constructed. The callback only closes the store; the next Instance() call then creates
// an empty in-memory one and leaves the player's file alone.
[[maybe_unused]] const bool settingsStoreResetRegistered = [] {
    TestReset::Register([] {
        inMemoryAfterReset = true;
        SettingsStore::Close();
    });
    return true;
}();

const char* KindName(SettingKind kind) {
    switch (kind) {
        case SettingKind::Int: return "an int";
        case SettingKind::Float: return "a float";
        case SettingKind::String: return "a string";
    }
    return "an unknown value";
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// "<path>.corrupt-<UTC time>", with a counter when that name is taken.
std::string AsideName(const std::string& path) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::string base = path + ".corrupt-" + stamp;
    std::string name = base;
    std::error_code ec;
    // The counter starts at 2: if the base name is taken the next tries are base-2, then base-3.
    // The "-wal" name is tested as well because KeepDamagedLog can leave a log copy with no main
    // file beside it; a file moved aside within the same second must not be paired with that copy.
    for (int n = 2; fs::exists(name, ec) || fs::exists(name + "-wal", ec); ++n) name = base + "-" + std::to_string(n);
    return name;
}

// Moves the file and its journal files aside together, so they stay readable by SQLite as a
// set and an old log can never be replayed into the new file.
bool MoveAside(const std::string& path, std::string& aside, std::string& error) {
    aside = AsideName(path);
    std::error_code ec;
    // The main file goes first, so a failure here leaves the whole set where it was. A failure
    // further down leaves the set split, and the error text then says where the main file went.
    fs::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (!fs::exists(path + suffix, ec)) continue;
        fs::rename(path + suffix, aside + suffix, ec);
        if (ec) {
            error = "moved the file to " + Quoted(aside) + " but not its " + suffix + " file: " + ec.message();
            return false;
        }
    }
    return true;
}

}  // namespace

SettingsStore::SettingsStore(std::unique_ptr<SettingsDatabase> database) : _database(std::move(database)) {}

SettingsStore::~SettingsStore() = default;

// A function-local static is constructed on the first call, so the pointer is usable even from
// another file's static initialization.
std::unique_ptr<SettingsStore>& SettingsStore::Current() {
    static std::unique_ptr<SettingsStore> current;
    return current;
}

// The reference lasts only until the next Close, Open or OpenInMemory, each of which destroys the
// store it refers to.
SettingsStore& SettingsStore::Instance() {
    std::unique_ptr<SettingsStore>& current = Current();
    if (!current) {
        if (inMemoryAfterReset) current.reset(new SettingsStore(SettingsDatabase::OpenMemory()));
        else current = OpenDirectory(DefaultDirectory());
    }
    return *current;
}

SettingsStore& SettingsStore::Open(const std::string& dir) {
    Close();  // one connection per file, even when reopening the same directory
    Current() = OpenDirectory(dir);
    return *Current();
}

SettingsStore& SettingsStore::OpenInMemory() {
    Close();
    Current().reset(new SettingsStore(SettingsDatabase::OpenMemory()));
    return *Current();
}

void SettingsStore::Close() { Current().reset(); }

std::string SettingsStore::DefaultDirectory() { return SaveFolder::Default(); }

// The result is never null: each failure still yields a store, through OpenFallback, so Instance
// and Open can dereference it unchecked.
std::unique_ptr<SettingsStore> SettingsStore::OpenDirectory(const std::string& dir) {
    if (dir.empty()) return OpenFallback("no data directory is known (the system gives no preference folder and neither $XDG_DATA_HOME nor $HOME is set)", nullptr);
    std::error_code ec;
    fs::create_directories(dir, ec);
    // create_directories reports no error for a directory that already exists, so its return value
    // is ignored and the path itself is tested.
    if (ec || !fs::is_directory(dir, ec))
        return OpenFallback("cannot create the directory " + Quoted(dir) + ": " +
                                (ec ? ec.message() : std::string("a file of that name is in the way")),
                            nullptr);
    std::string path = (fs::path(dir) / FileName).string();
    // This has to run before OpenFile, because the connections opened there may already discard
    // the damaged log.
    KeepDamagedLog(path);
    SettingsDatabase::OpenResult result = SettingsDatabase::OpenFile(path);
    if (result.Database) {
        Log::Info("settings: using " + path);
        return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(result.Database)));
    }
    if (!result.Unreadable)
        return OpenFallback("cannot open " + Quoted(path) + " (" + result.Error + "); the file is left as it is",
                            std::move(result.Rescued));
    std::string aside, moveError;
    // If any part could not be moved, no new file is created at this path: a leftover log could
    // otherwise be applied to it.
    if (!MoveAside(path, aside, moveError))
        return OpenFallback(Quoted(path) + " is unreadable (" + result.Error + ") and could not be moved aside (" +
                                moveError + ")",
                            nullptr);
    Log::Error("settings: " + Quoted(path) + " is unreadable (" + result.Error + "); moved it to " + Quoted(aside) +
               " and starting a new store");
    // The path is free now, so this call creates the file. A second failure goes to memory and is
    // not moved aside again, which rules out a loop.
    SettingsDatabase::OpenResult fresh = SettingsDatabase::OpenFile(path);
    if (fresh.Database) return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(fresh.Database)));
    return OpenFallback("cannot create a new " + Quoted(path) + " (" + fresh.Error + ")", nullptr);
}

// SQLite would drop a damaged log silently: a copy is kept for recovery by hand first.
void SettingsStore::KeepDamagedLog(const std::string& path) {
    std::string damage = SettingsDatabase::CheckLog(path);
    if (damage.empty()) return;
    std::string copy = AsideName(path) + "-wal";
    std::error_code ec;
    // A failed copy is only reported; opening goes on either way.
    fs::copy_file(path + "-wal", copy, ec);
    std::string kept = ec ? "could not keep a copy of it (" + ec.message() + ")" : "kept a copy at " + Quoted(copy);
    Log::Warning("settings: the write-ahead log beside " + Quoted(path) + " is damaged (" + damage +
                 "); progress since the last checkpoint may be lost; " + kept);
}

std::unique_ptr<SettingsStore> SettingsStore::OpenFallback(const std::string& why,
                                                           std::unique_ptr<SettingsDatabase> rescued) {
    if (rescued) {
        // The player sees their progress; only what changes from now on is not kept.
        Log::Warning("settings: " + why + "; showing a copy of its entries, but nothing will be saved this run");
        return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(rescued)));
    }
    Log::Error("settings: " + why + "; progress will not be saved this run: using an in-memory store");
    rescued = SettingsDatabase::OpenMemory();
    if (!rescued) Log::Error("settings: cannot create even an in-memory store; nothing will be kept");
    // The pointer may still be null here. The store then works without a database: reads return
    // defaults and writes are logged as lost.
    return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(rescued)));
}

// Const because a failing read also has to switch stores.
void SettingsStore::MoveToMemory(const std::string& reason) const {
    bool copied = false;
    std::unique_ptr<SettingsDatabase> memory = SettingsDatabase::OpenMemory(_database.get(), &copied);
    std::string holding = copied ? "its entries are copied to memory" : "could not copy its entries: starting empty";
    Log::Error("settings: " + reason + "; " + holding +
               ", and changes from now on are lost when the game quits (the file is left as it is)");
    // The file connection must stay open until its entries are copied, so it is closed only by
    // this assignment. From here on IsPersistent() is false and Path() is empty.
    _database = std::move(memory);
}

std::optional<SettingsDatabase::Value> SettingsStore::Lookup(const std::string& key) const {
    std::optional<SettingsDatabase::Value> value;
    // The first pass may fail on the file and move to memory; the second reads the copy. A failure
    // there returns at the IsFile test, so the move happens at most once. A missing key is not a
    // failure: Get returns SQLITE_OK with an empty value.
    for (int attempt = 0; _database && attempt < 2; ++attempt) {
        int rc = _database->Get(key, value);
        if (rc == SQLITE_OK) return value;
        // Get reports this for a stored kind outside 0 to 2, such as 7. Only that entry is bad, so
        // the connection is kept.
        if (rc == SQLITE_MISMATCH) {
            Log::Warning("settings: entry " + Quoted(key) + " is unreadable (" + _database->LastError() +
                         "); using the default");
            return std::nullopt;
        }
        std::string error = _database->LastError();
        if (!_database->IsFile()) {
            Log::Error("settings: cannot read " + Quoted(key) + " (" + error + "); using the default");
            return std::nullopt;
        }
        MoveToMemory("cannot read " + Quoted(key) + " in " + Quoted(_database->Path()) + ": " + error);
    }
    return std::nullopt;
}

// Kinds are not converted: an entry written by SetInt and read by GetFloat gives the default, even
// though the number would fit.
std::optional<SettingsDatabase::Value> SettingsStore::Read(const std::string& key, SettingKind kind) const {
    std::optional<SettingsDatabase::Value> value = Lookup(key);
    if (value && value->Kind != kind) {
        Log::Warning("settings: " + Quoted(key) + " holds " + KindName(value->Kind) + ", read as " + KindName(kind) +
                     "; using the default");
        return std::nullopt;
    }
    return value;
}

// The operation takes the database as a parameter because the retry runs on a different one; a
// lambda that captured the first would use a closed connection. With no database the loop is
// skipped and the error stays "no store".
template <class Operation>
void SettingsStore::Write(const std::string& what, Operation operation) {
    std::string error = "no store";
    for (int attempt = 0; _database && attempt < 2; ++attempt) {
        if (operation(*_database) == SQLITE_OK) return;
        error = _database->LastError();
        if (!_database->IsFile()) break;
        MoveToMemory("cannot " + what + " in " + Quoted(_database->Path()) + ": " + error);
    }
    Log::Error("settings: cannot " + what + " (" + error + "); the change is lost");
}

void SettingsStore::SetInt(const std::string& key, int value) {
    SettingsDatabase::Value entry;
    entry.Kind = SettingKind::Int;
    entry.Int = value;
    // Put binds key and text without copying them, so both must outlive the statement. They do,
    // since Write runs the lambda before it returns.
    Write("write " + Quoted(key), [&](SettingsDatabase& db) { return db.Put(key, entry); });
}

void SettingsStore::SetFloat(const std::string& key, float value) {
    SettingsDatabase::Value entry;
    entry.Kind = SettingKind::Float;
    // Widening a float to double is exact, so GetFloat narrows it back to the same value.
    entry.Real = value;
    Write("write " + Quoted(key), [&](SettingsDatabase& db) { return db.Put(key, entry); });
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
    SettingsDatabase::Value entry;
    entry.Kind = SettingKind::String;
    entry.Text = value;
    Write("write " + Quoted(key), [&](SettingsDatabase& db) { return db.Put(key, entry); });
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    std::optional<SettingsDatabase::Value> value = Read(key, SettingKind::Int);
    if (!value) return defaultValue;
    // The database holds 64-bit integers. With a 32-bit int, a stored 3000000000 exceeds
    // 2147483647 and gives the default instead of a wrapped negative number.
    if (value->Int < std::numeric_limits<int>::min() || value->Int > std::numeric_limits<int>::max()) {
        Log::Warning("settings: " + Quoted(key) + " holds " + std::to_string(value->Int) +
                     ", beyond the range of an int; using the default");
        return defaultValue;
    }
    return static_cast<int>(value->Int);
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    std::optional<SettingsDatabase::Value> value = Read(key, SettingKind::Float);
    if (!value) return defaultValue;
    // SQLite stores NaN as NULL, which would read back as 0, so the null flag is turned into NaN
    // again.
    return value->IsNull ? std::numeric_limits<float>::quiet_NaN() : static_cast<float>(value->Real);
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    std::optional<SettingsDatabase::Value> value = Read(key, SettingKind::String);
    return value ? value->Text : defaultValue;
}

// Uses Lookup, not Read, so a key of another kind counts as present although a typed getter would
// return its default. An entry of unknown kind counts as absent.
bool SettingsStore::HasKey(const std::string& key) const { return Lookup(key).has_value(); }

std::optional<SettingKind> SettingsStore::KindOf(const std::string& key) const {
    std::optional<SettingsDatabase::Value> value = Lookup(key);
    if (!value) return std::nullopt;
    return value->Kind;
}

// Deleting an absent key succeeds, since the statement simply matches no row.
void SettingsStore::DeleteKey(const std::string& key) {
    Write("delete " + Quoted(key), [&](SettingsDatabase& db) { return db.Remove(key); });
}

void SettingsStore::DeleteAll() {
    Write("delete every entry", [](SettingsDatabase& db) { return db.RemoveAll(); });
}

void SettingsStore::Checkpoint() {
    if (!_database || !_database->IsFile()) return;
    // Unlike a failed read or write, this does not switch to memory: the writes are already
    // committed in the log, and the file connection stays in use.
    if (_database->Checkpoint() != SQLITE_OK)
        Log::Warning("settings: cannot fold the write-ahead log into " + Quoted(_database->Path()) + " (" +
                     _database->LastError() + "); the writes stay in the log");
}

// Can change from true to false during a run, when a failed read or write moves the store to
// memory.
bool SettingsStore::IsPersistent() const { return _database && _database->IsFile(); }

std::string SettingsStore::Path() const { return _database ? _database->Path() : std::string(); }

}  // namespace engine
