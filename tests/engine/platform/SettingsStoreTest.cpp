#include "engine/platform/SettingsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/SettingsTestDir.h"

using engine::Log;
using engine::SettingKind;
using engine::SettingsStore;

namespace {

class SettingsStoreTest : public testing::Test {
protected:
    void TearDown() override { SettingsStore::Close(); }
    SettingsStore& Reopen() {
        SettingsStore::Close();
        return SettingsStore::Open(_dir.Path());
    }
    SettingsTestDir _dir;
};

// Keys and texts that would break SQL if they were ever spliced into it.
const std::string HostileKey = "k'); DROP TABLE settings; --";
const std::string HostileText = std::string("quote ' \" back\\slash \xE5\x9D\xA6\xE5\x85\x8B nul[") + '\0' + "]";

TEST_F(SettingsStoreTest, TypedValuesSurviveClosingAndReopeningTheFile) {
    SettingsStore& store = SettingsStore::Open(_dir.Path());
    ASSERT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.Path(), _dir.File("settings.db"));
    store.SetInt("Min", std::numeric_limits<int>::min());
    store.SetInt("Max", std::numeric_limits<int>::max());
    store.SetFloat("Volume", 0.35f);
    store.SetFloat("Huge", std::numeric_limits<float>::max());
    store.SetFloat("NaN", std::numeric_limits<float>::quiet_NaN());
    store.SetString("Empty", "");
    store.SetString("Text", HostileText);
    store.SetInt(HostileKey, 9);
    store.SetInt("Replaced", 1);
    store.SetInt("Replaced", 2);

    SettingsStore& again = Reopen();
    ASSERT_TRUE(again.IsPersistent());
    EXPECT_EQ(again.GetInt("Min", 0), std::numeric_limits<int>::min());
    EXPECT_EQ(again.GetInt("Max", 0), std::numeric_limits<int>::max());
    EXPECT_EQ(again.GetFloat("Volume", 0), 0.35f);  // exact: floats survive bit for bit
    EXPECT_EQ(again.GetFloat("Huge", 0), std::numeric_limits<float>::max());
    EXPECT_TRUE(std::isnan(again.GetFloat("NaN", 0)));
    EXPECT_EQ(again.GetString("Empty", "default"), "");
    EXPECT_EQ(again.GetString("Text", ""), HostileText);
    EXPECT_EQ(again.GetInt(HostileKey, 0), 9);
    EXPECT_EQ(again.GetInt("Replaced", 0), 2);
    EXPECT_EQ(Log::CountContaining("settings:"), 2);  // the two "using" lines, nothing else
}

TEST_F(SettingsStoreTest, AbsentKeysYieldTheDefaultSilently) {
    SettingsStore& store = SettingsStore::OpenInMemory();
    EXPECT_FALSE(store.HasKey("Missing"));
    EXPECT_EQ(store.KindOf("Missing"), std::nullopt);
    EXPECT_EQ(store.GetInt("Missing", -4), -4);
    EXPECT_EQ(store.GetFloat("Missing", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("Missing", "d"), "d");
    EXPECT_TRUE(Log::Captured().empty());
}

// A key holds one typed value: another type's read gives the default and one warning, and the
// entry stays as it was; a write of another type replaces the value and its type.
TEST_F(SettingsStoreTest, ReadingAnotherTypeYieldsTheDefaultAndWarns) {
    SettingsStore& store = SettingsStore::OpenInMemory();
    store.SetString("S", "12");
    store.SetInt("I", 3);
    store.SetFloat("F", 2.5f);
    struct Case {
        const char* Key;
        SettingKind Asked;
    };
    for (Case c : {Case{"S", SettingKind::Int}, Case{"S", SettingKind::Float}, Case{"I", SettingKind::Float},
                   Case{"I", SettingKind::String}, Case{"F", SettingKind::Int}, Case{"F", SettingKind::String}}) {
        SCOPED_TRACE(c.Key);
        Log::ClearCaptured();
        switch (c.Asked) {
            case SettingKind::Int: EXPECT_EQ(store.GetInt(c.Key, -1), -1); break;
            case SettingKind::Float: EXPECT_EQ(store.GetFloat(c.Key, -1), -1); break;
            case SettingKind::String: EXPECT_EQ(store.GetString(c.Key, "dflt"), "dflt"); break;
        }
        EXPECT_EQ(Log::CountContaining(std::string("'") + c.Key + "' holds"), 1);
    }
    EXPECT_EQ(store.GetString("S", ""), "12");
    EXPECT_EQ(store.KindOf("F"), SettingKind::Float);
    store.SetString("I", "now text");
    EXPECT_EQ(store.KindOf("I"), SettingKind::String);
    EXPECT_EQ(store.GetInt("I", 0), 0);
    EXPECT_EQ(store.GetString("I", ""), "now text");
}

TEST_F(SettingsStoreTest, DeleteKeyAndDeleteAllLastAcrossReopening) {
    SettingsStore& store = SettingsStore::Open(_dir.Path());
    store.SetInt("A", 1);
    store.SetString("B", "b");
    store.SetFloat("C", 3);
    store.DeleteKey("A");
    store.DeleteKey("NeverThere");
    EXPECT_FALSE(store.HasKey("A"));
    EXPECT_TRUE(store.HasKey("B"));
    SettingsStore& again = Reopen();
    EXPECT_FALSE(again.HasKey("A"));
    EXPECT_EQ(again.GetString("B", ""), "b");
    again.DeleteAll();
    EXPECT_FALSE(again.HasKey("B"));
    EXPECT_FALSE(again.HasKey("C"));
    SettingsStore& third = Reopen();
    EXPECT_FALSE(third.HasKey("B"));
    EXPECT_FALSE(third.HasKey("C"));
    third.SetInt("After", 5);  // the store is usable after being emptied
    EXPECT_EQ(Reopen().GetInt("After", 0), 5);
}

// A write is committed when the call returns: a process killed right after it, with no
// chance to close the database, leaves the value in the file.
TEST_F(SettingsStoreTest, AWriteSurvivesTheProcessBeingKilledRightAfterIt) {
    SettingsStore::Close();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SettingsStore& store = SettingsStore::Open(_dir.Path());
        store.SetInt("Gold", 250);
        store.SetString("Bag", "{\"1\":250}");
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    // The unclosed connection left its write-ahead log behind: the value is in it or merged.
    SettingsStore& store = SettingsStore::Open(_dir.Path());
    EXPECT_EQ(store.GetInt("Gold", 0), 250);
    EXPECT_EQ(store.GetString("Bag", ""), "{\"1\":250}");
}

// A writer killed at arbitrary moments, many times over: every write it acknowledged
// (reported through a pipe after the call returned) is in the file afterwards.
TEST_F(SettingsStoreTest, EveryAcknowledgedWriteSurvivesRepeatedKillsOfAWritingProcess) {
    SettingsStore::Close();
    int lastAcknowledged = 0;
    for (int round = 0; round < 12; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            SettingsStore& store = SettingsStore::Open(_dir.Path());
            for (int value = store.GetInt("Counter", 0) + 1;; ++value) {
                store.SetInt("Counter", value);
                store.SetString("Mirror", std::to_string(value));
                if (write(pipeFds[1], &value, sizeof value) != sizeof value) _exit(1);
            }
        }
        close(pipeFds[1]);
        // Let it run for a varying number of acknowledged writes, then kill it mid-loop.
        int wanted = 5 + round * 7, seen = 0, value = 0;
        while (seen < wanted && read(pipeFds[0], &value, sizeof value) == sizeof value) {
            lastAcknowledged = value;
            ++seen;
        }
        kill(child, SIGKILL);
        // Writes acknowledged between our last read and the kill count too.
        while (read(pipeFds[0], &value, sizeof value) == sizeof value) lastAcknowledged = value;
        close(pipeFds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        SettingsStore& store = SettingsStore::Open(_dir.Path());
        ASSERT_TRUE(store.IsPersistent()) << "round " << round;
        int counter = store.GetInt("Counter", 0);
        // The write in flight at the kill may or may not have landed; nothing before it is lost.
        EXPECT_GE(counter, lastAcknowledged) << "round " << round;
        EXPECT_LE(counter, lastAcknowledged + 1) << "round " << round;
        int mirror = std::stoi(store.GetString("Mirror", "0"));
        EXPECT_GE(mirror, lastAcknowledged) << "round " << round;
        SettingsStore::Close();
    }
    EXPECT_GT(lastAcknowledged, 12);
}

TEST_F(SettingsStoreTest, TheFileIsInWriteAheadModeAndOtherConnectionsSeeEachWrite) {
    SettingsStore& store = SettingsStore::Open(_dir.Path());
    store.SetInt("Seen", 77);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(_dir.File("settings.db").c_str(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "PRAGMA journal_mode", -1, &query, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)), "wal");
    sqlite3_finalize(query);
    ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT kind, value FROM settings WHERE key = 'Seen'", -1, &query, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(query, 0), static_cast<int>(SettingKind::Int));
    EXPECT_EQ(sqlite3_column_type(query, 1), SQLITE_INTEGER);
    EXPECT_EQ(sqlite3_column_int(query, 1), 77);
    sqlite3_finalize(query);
    sqlite3_close(other);
}

// A directory that cannot be made: the game goes on in memory and says so.
TEST_F(SettingsStoreTest, AnUnusableDirectoryFallsBackToMemory) {
    std::string file = _dir.File("plain-file");
    SettingsTestDir::WriteBytes(file, "not a directory");
    for (const std::string& dir : {file, file + "/sub"}) {
        SCOPED_TRACE(dir);
        Log::ClearCaptured();
        SettingsStore& store = SettingsStore::Open(dir);
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_EQ(Log::CountContaining("cannot create the directory '" + dir + "'"), 1);
        EXPECT_EQ(Log::CountContaining("using an in-memory store"), 1);
        store.SetInt("Gold", 3);
        EXPECT_EQ(store.GetInt("Gold", 0), 3);
    }
    EXPECT_EQ(SettingsTestDir::ReadBytes(file), "not a directory");
}

// A file that cannot be opened for a reason other than its content is never moved aside.
TEST_F(SettingsStoreTest, AFileThatCannotBeOpenedIsLeftAlone) {
    std::filesystem::create_directory(_dir.File("settings.db"));
    SettingsTestDir::WriteBytes(_dir.File("settings.db") + "/keep", "x");
    SettingsStore& store = SettingsStore::Open(_dir.Path());
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(Log::CountContaining("cannot open"), 1);
    EXPECT_EQ(Log::CountContaining("using an in-memory store"), 1);
    EXPECT_TRUE(_dir.FilesStartingWith("settings.db.corrupt").empty());
    EXPECT_EQ(SettingsTestDir::ReadBytes(_dir.File("settings.db") + "/keep"), "x");
}

// Fills the file with something that is not a settings database.
using Corruption = void (*)(const SettingsTestDir& dir);

void WriteGarbage(const SettingsTestDir& dir) {
    std::string garbage;
    for (int i = 0; i < 300; ++i) garbage += "this is not a database ";
    SettingsTestDir::WriteBytes(dir.File("settings.db"), garbage);
}

// A real settings file whose table page (page 2) is overwritten, as a failing disk leaves it.
void ClobberTablePage(const SettingsTestDir& dir) {
    SettingsStore& store = SettingsStore::Open(dir.Path());
    for (int i = 0; i < 20; ++i) store.SetInt("Key" + std::to_string(i), i);
    SettingsStore::Close();
    std::string bytes = SettingsTestDir::ReadBytes(dir.File("settings.db"));
    ASSERT_GE(bytes.size(), 8192u);
    for (size_t i = 4096; i < 8192; ++i) bytes[i] = static_cast<char>(0xA5 ^ (i * 31));
    SettingsTestDir::WriteBytes(dir.File("settings.db"), bytes);
}

// Another program's database that happens to use the name, with a table of another shape.
void ForeignSchema(const SettingsTestDir& dir) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.File("settings.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE settings(name TEXT, data BLOB); INSERT INTO settings VALUES('a', 'b')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

TEST_F(SettingsStoreTest, AnUnreadableFileIsMovedAsideAndANewStoreStarts) {
    for (Corruption corrupt : {&WriteGarbage, &ClobberTablePage, &ForeignSchema}) {
        SettingsTestDir dir;
        corrupt(dir);
        std::string original = SettingsTestDir::ReadBytes(dir.File("settings.db"));
        Log::ClearCaptured();

        SettingsStore& store = SettingsStore::Open(dir.Path());
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_FALSE(store.HasKey("Key1"));
        // Journal files that the check left beside the file travel with it ("<name>-wal").
        std::vector<std::string> aside;
        for (const std::string& name : dir.FilesStartingWith("settings.db.corrupt-"))
            if (name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos) aside.push_back(name);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(SettingsTestDir::ReadBytes(dir.File(aside[0])) == original);  // kept byte for byte
        EXPECT_EQ(Log::CountContaining("is unreadable"), 1);
        EXPECT_EQ(Log::CountContaining("moved it to '" + dir.File(aside[0]) + "'"), 1);

        store.SetInt("Fresh", 1);
        SettingsStore::Close();
        EXPECT_EQ(SettingsStore::Open(dir.Path()).GetInt("Fresh", 0), 1);
        SettingsStore::Close();
    }
}

// A file left by a crash with its write-ahead log: both move aside together, so the old log
// can never be replayed into the new file and the pair stays readable.
TEST_F(SettingsStoreTest, AnUnreadableFileMovesAsideWithItsLogAndTwiceGetsTwoNames) {
    WriteGarbage(_dir);
    SettingsTestDir::WriteBytes(_dir.File("settings.db-wal"), "old log");
    SettingsStore::Open(_dir.Path());
    SettingsStore::Close();
    std::vector<std::string> aside = _dir.FilesStartingWith("settings.db.corrupt-");
    ASSERT_EQ(aside.size(), 2u);
    std::string base = aside[0].size() < aside[1].size() ? aside[0] : aside[1];
    EXPECT_EQ(SettingsTestDir::ReadBytes(_dir.File(base + "-wal")), "old log");

    WriteGarbage(_dir);  // corrupt again within the same second
    SettingsStore::Open(_dir.Path());
    EXPECT_EQ(_dir.FilesStartingWith("settings.db.corrupt-").size(), 3u);
}

// Another process holds the write lock: the write fails after the busy timeout, the session
// continues in memory with everything the store held, and the file is left as it was.
TEST_F(SettingsStoreTest, AFailedWriteMovesTheSessionToMemoryWithoutTouchingTheFile) {
    SettingsStore& store = SettingsStore::Open(_dir.Path());
    store.SetInt("Kept", 7);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(_dir.File("settings.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    Log::ClearCaptured();
    store.SetInt("During", 8);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(Log::CountContaining("cannot write 'During'"), 1);
    EXPECT_EQ(Log::CountContaining("its entries are copied to memory"), 1);
    EXPECT_EQ(store.GetInt("Kept", 0), 7);
    EXPECT_EQ(store.GetInt("During", 0), 8);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    SettingsStore& again = Reopen();
    EXPECT_TRUE(again.IsPersistent());
    EXPECT_EQ(again.GetInt("Kept", 0), 7);
    EXPECT_FALSE(again.HasKey("During"));
}

// Runs body in a child process and returns its exit code, or -1 when it has not finished
// within the limit (it is then killed), so a store that blocks cannot hang the suite.
int RunInChild(const std::function<int()>& body, int limitSeconds = 20) {
    pid_t child = fork();
    if (child < 0) return -2;
    if (child == 0) _exit(body());
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -3;
}

// Writes entries in a child that is then killed, so they are left in the log beside the file.
void WriteAndCrash(const SettingsTestDir& dir, const std::function<void(SettingsStore&)>& writes) {
    SettingsStore::Close();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        writes(SettingsStore::Open(dir.Path()));
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
}

// A FIFO where the file or its log should be would block a reader for ever: it is refused
// at once with one error, left where it is, and the session goes on in memory.
TEST_F(SettingsStoreTest, ASpecialFileInPlaceOfTheStoreIsRefusedWithoutBlocking) {
    for (const char* name : {"settings.db", "settings.db-wal"}) {
        SCOPED_TRACE(name);
        SettingsTestDir dir;
        if (std::string(name) != "settings.db") {
            SettingsStore::Open(dir.Path()).SetInt("Gold", 250);
            SettingsStore::Close();
        }
        ASSERT_EQ(mkfifo(dir.File(name).c_str(), 0644), 0);
        int code = RunInChild([&] {
            Log::ClearCaptured();
            SettingsStore& store = SettingsStore::Open(dir.Path());
            if (store.IsPersistent()) return 3;
            if (Log::CountContaining("not a regular file") != 1) return 4;
            store.SetInt("Kills", 3);
            return store.GetInt("Kills", 0) == 3 ? 0 : 5;
        }, 5);
        EXPECT_EQ(code, 0) << "-1: the open blocked";
        struct stat info {};
        ASSERT_EQ(stat(dir.File(name).c_str(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode));
        EXPECT_TRUE(dir.FilesStartingWith("settings.db.corrupt").empty());
    }
}

// A directory the game may read but not write (or a full disk): the player still sees their
// progress, one warning says nothing will be saved, and the file is left exactly as it was.
// Root ignores permissions, so the child drops to an unprivileged user first.
TEST_F(SettingsStoreTest, AStoreInADirectoryThatCannotBeWrittenShowsItsEntries) {
    SettingsStore& store = SettingsStore::Open(_dir.Path());
    store.SetInt("Gold", 250);
    store.SetString("HasTanks", "[1,2]");
    SettingsStore::Close();
    const std::string before = SettingsTestDir::ReadBytes(_dir.File("settings.db"));
    const bool root = geteuid() == 0;
    for (mode_t fileMode : {0644, 0666}) {
        SCOPED_TRACE(fileMode);
        ASSERT_EQ(chmod(_dir.File("settings.db").c_str(), fileMode), 0);
        ASSERT_EQ(chmod(_dir.Path().c_str(), root ? 0755 : 0555), 0);
        int code = RunInChild([&] {
            if (root && (setgid(65534) != 0 || setuid(65534) != 0)) return 10;
            if (access(_dir.Path().c_str(), W_OK) == 0) return 11;  // the check would prove nothing
            Log::ClearCaptured();
            SettingsStore& readOnly = SettingsStore::Open(_dir.Path());
            if (readOnly.IsPersistent()) return 3;
            if (readOnly.GetInt("Gold", 0) != 250) return 4;
            if (readOnly.GetString("HasTanks", "") != "[1,2]") return 5;
            if (Log::CountContaining("nothing will be saved") != 1) return 6;
            readOnly.SetInt("Gold", 300);  // the session goes on in memory
            return readOnly.GetInt("Gold", 0) == 300 ? 0 : 7;
        });
        ASSERT_EQ(chmod(_dir.Path().c_str(), 0755), 0);
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(SettingsTestDir::ReadBytes(_dir.File("settings.db")) == before);
        EXPECT_FALSE(std::filesystem::exists(_dir.File("settings.db-wal")));
    }
    EXPECT_EQ(Reopen().GetInt("Gold", 0), 250);
}

// Offset of the first byte of the last whole frame's page in a write-ahead log.
size_t LastFramePage(const std::string& log) {
    uint32_t pageSize = (uint8_t(log[8]) << 24) | (uint8_t(log[9]) << 16) | (uint8_t(log[10]) << 8) | uint8_t(log[11]);
    size_t frame = 24 + pageSize, frames = (log.size() - 32) / frame;
    return 32 + (frames - 1) * frame + 24;
}

// SQLite drops a damaged log without a word: the store notices, keeps a copy of the log
// aside for recovery and warns once; an intact log left by a crash is simply used.
TEST_F(SettingsStoreTest, ADamagedLogIsCopiedAsideWithOneWarning) {
    using Damage = void (*)(std::string& log);
    struct Case {
        const char* Name;
        Damage Apply;
        bool Damaged;
    };
    const Case cases[] = {
        {"intact", [](std::string&) {}, false},
        {"header", [](std::string& log) { log[20] = char(log[20] ^ 0x5a); }, true},
        {"last frame", [](std::string& log) { log[LastFramePage(log) + 100] ^= 0x5a; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SettingsTestDir dir;
        WriteAndCrash(dir, [](SettingsStore& store) {
            store.SetInt("Gold", 250);
            store.SetInt("Kills", 12);
        });
        std::string log = SettingsTestDir::ReadBytes(dir.File("settings.db-wal"));
        ASSERT_GT(log.size(), 32u + 2 * (24 + 512));
        c.Apply(log);
        SettingsTestDir::WriteBytes(dir.File("settings.db-wal"), log);
        Log::ClearCaptured();
        SettingsStore& store = SettingsStore::Open(dir.Path());
        EXPECT_TRUE(store.IsPersistent());
        std::vector<std::string> copies = dir.FilesStartingWith("settings.db.corrupt-");
        if (!c.Damaged) {
            EXPECT_EQ(store.GetInt("Kills", 0), 12);
            EXPECT_TRUE(copies.empty());
            EXPECT_EQ(Log::CountContaining("write-ahead log"), 0);
            SettingsStore::Close();
            continue;
        }
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_TRUE(SettingsTestDir::ReadBytes(dir.File(copies[0])) == log);  // kept byte for byte
        EXPECT_EQ(Log::CountContaining("write-ahead log"), 1);
        EXPECT_EQ(Log::CountContaining(dir.File(copies[0])), 1);
        store.SetInt("After", 1);  // the store goes on as usual
        SettingsStore::Close();
        EXPECT_EQ(SettingsStore::Open(dir.Path()).GetInt("After", 0), 1);
        EXPECT_EQ(dir.FilesStartingWith("settings.db.corrupt-").size(), 1u);  // a sound log again
        SettingsStore::Close();
    }
}

// What was written before a checkpoint is in the file itself: losing the log afterwards
// costs only the writes since.
TEST_F(SettingsStoreTest, ACheckpointPutsEveryEarlierWriteIntoTheFileItself) {
    WriteAndCrash(_dir, [](SettingsStore& store) {
        store.SetInt("Gold", 250);
        store.Checkpoint();
        store.SetInt("Late", 1);
    });
    ASSERT_TRUE(std::filesystem::remove(_dir.File("settings.db-wal")));
    SettingsStore& store = SettingsStore::Open(_dir.Path());
    EXPECT_EQ(store.GetInt("Gold", 0), 250);
    EXPECT_FALSE(store.HasKey("Late"));
    SettingsStore::OpenInMemory().Checkpoint();  // nothing to do, and nothing logged
    for (const engine::LogLine& line : Log::Captured()) EXPECT_EQ(line.Level, engine::LogLevel::Info) << line.Text;
}

TEST_F(SettingsStoreTest, ATestResetGivesAFreshInMemoryStore) {
    SettingsStore::Open(_dir.Path()).SetInt("Gold", 5);
    engine::Engine::ResetForTests();
    SettingsStore& store = SettingsStore::Instance();
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_FALSE(store.HasKey("Gold"));
    EXPECT_EQ(Reopen().GetInt("Gold", 0), 5);  // the file itself is untouched
}

TEST(SettingsStoreDirectoryTest, WithoutAnyDirectoryTheGameRunsInMemory) {
    SettingsStore& store = SettingsStore::Open("");
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(Log::CountContaining("no data directory is known"), 1);
    store.SetString("CurLang", "zh");
    EXPECT_EQ(store.GetString("CurLang", ""), "zh");
    SettingsStore::Close();
}

}  // namespace
