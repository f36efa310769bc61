#pragma once
// The device's key-value settings store: one SQLite file, "settings.db", in the game's save
// folder (SaveFolder: SDL's preference folder; `--save DIR` overrides).
//
// Contract:
// - A key holds one typed value (int, float or string). Writing a key replaces its value and
//   its type. Reading a key as another type than it holds yields the caller's default and
//   logs one warning; the entry is left as it is. Reading an absent key yields the default
//   silently. Keys may be any text (they are bound parameters, never part of the SQL).
// - Every write is its own committed transaction (WAL, synchronous=FULL): when a Set/Delete
//   call returns, the change survives a crash or power loss. There is no separate flush.
// - Failures never stop the game. A directory that cannot be created or a file that cannot be
//   opened (anything but a regular file included) leaves the file untouched and runs the
//   session on an in-memory store (logged as an error). A readable file that cannot be written
//   (a read-only directory, a full disk) runs the session on an in-memory copy of its entries,
//   with one warning that nothing will be saved. A file that is not a readable settings
//   database is moved aside to "settings.db.corrupt-<UTC timestamp>" (never deleted) and a new
//   file is started. A damaged write-ahead log, which SQLite would drop silently, is first
//   copied to "settings.db.corrupt-<UTC timestamp>-wal" with one warning. A write that fails
//   copies what the store holds into memory and goes on there (logged).
// - Main thread only. Do not keep the reference from Instance() across Open/Close: they
//   replace the instance.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/SettingKind.h"
#include "engine/platform/SettingsDatabase.h"

namespace engine {

class SettingsStore {
public:
    static constexpr const char* FileName = "settings.db";

    // The store in use, opened on first use in DefaultDirectory(). After a test reset the
    // lazily opened store is a fresh in-memory one, so tests never touch the user's data.
    static SettingsStore& Instance();
    // Replaces the store in use with the one in dir (created when missing). The returned
    // store may be an in-memory fallback: check IsPersistent().
    static SettingsStore& Open(const std::string& dir);
    // Replaces the store in use with a fresh, empty in-memory store.
    static SettingsStore& OpenInMemory();
    // Closes the store in use; the next Instance() opens one lazily again.
    static void Close();
    // SaveFolder::Default(): the preference folder, or the earlier desktop folder that still
    // holds the saves; empty when neither is known.
    static std::string DefaultDirectory();

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    int GetInt(const std::string& key, int defaultValue) const;
    // A NaN written is read back as NaN.
    float GetFloat(const std::string& key, float defaultValue) const;
    std::string GetString(const std::string& key, const std::string& defaultValue) const;

    bool HasKey(const std::string& key) const;
    // The type the key holds, or nothing when it is absent.
    std::optional<SettingKind> KindOf(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Folds the write-ahead log into the file itself, so that losing or damaging the log
    // afterwards costs only later writes. Call it at the moments that matter (results saved,
    // a purchase, leaving). Nothing to do for an in-memory store; a failure is logged only.
    void Checkpoint();

    // True while writes reach the file; false for an in-memory store (chosen or fallback).
    bool IsPersistent() const;
    // The database file, or empty for an in-memory store.
    std::string Path() const;

private:
    explicit SettingsStore(std::unique_ptr<SettingsDatabase> database);
    static std::unique_ptr<SettingsStore> OpenDirectory(const std::string& dir);
    static void KeepDamagedLog(const std::string& path);
    static std::unique_ptr<SettingsStore> OpenFallback(const std::string& why,
                                                       std::unique_ptr<SettingsDatabase> rescued);
    static std::unique_ptr<SettingsStore>& Current();

    // The entry under key, whatever it holds. A read that fails moves the session to memory
    // first, so that a default returned for unreadable data is never written over the file.
    std::optional<SettingsDatabase::Value> Lookup(const std::string& key) const;
    // The entry under key when it holds `kind`; a warning when it holds another kind.
    std::optional<SettingsDatabase::Value> Read(const std::string& key, SettingKind kind) const;
    // Runs a write; on failure moves the session to memory and runs it there.
    template <class Operation>
    void Write(const std::string& what, Operation operation);
    // Continues the session on an in-memory copy of what the store holds; the file is left.
    void MoveToMemory(const std::string& reason) const;

    // Null only when not even an in-memory database could be made (out of memory): every
    // read then yields its default and every write is dropped, with an error logged.
    mutable std::unique_ptr<SettingsDatabase> _database;
};

}  // namespace engine
