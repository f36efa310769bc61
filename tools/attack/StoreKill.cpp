// Kills a process writing to the settings store at random moments, many times over, and
// checks after each kill that every write it acknowledged is there. The writer runs a
// sequence of operations fixed by the seed (ints, floats, texts up to 256 KB, deletions,
// checkpoints) and reports each through a pipe once the call has returned; the checker
// replays the same sequence to know what each key must hold. The one operation in flight
// at the kill may or may not have landed.
//
//   attack_store_kill [ROUNDS] [SEED] [DIR]     (scripts/attack-store runs it)
//
// Prints one line per failed check and a summary; exits 1 when anything was lost or a
// reopen warned (found damage).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <variant>

#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"

namespace {

using engine::SettingsStore;
using Value = std::variant<std::monostate, int, float, std::string>;  // monostate: absent

struct Operation {
    enum Kind { Int, Float, Text, Delete, Checkpoint } What;
    std::string Key;
    Value Written;
};

constexpr int KeyCount = 24;

// Operation number `index` of the sequence for `seed` (each one drawn from its own generator,
// so the checker can replay any prefix).
Operation OperationAt(uint32_t seed, uint64_t index) {
    std::mt19937_64 rng(seed * 0x9E3779B97F4A7C15ull + index);
    Operation op;
    op.Key = "Key" + std::to_string(rng() % KeyCount);
    const uint64_t pick = rng() % 20;
    if (pick == 0) {
        op.What = Operation::Delete;
    } else if (pick == 1) {
        op.What = Operation::Checkpoint;
    } else if (pick <= 8) {
        op.What = Operation::Int, op.Written = static_cast<int>(rng());
    } else if (pick <= 12) {
        op.What = Operation::Float, op.Written = static_cast<float>(rng() % 100000) / 7.0f;
    } else {
        // Mostly short texts, some long enough to span many pages of the log.
        size_t length = rng() % 8 == 0 ? rng() % (256 * 1024) : rng() % 200;
        std::string text(length, ' ');
        for (char& c : text) c = static_cast<char>('a' + rng() % 26);
        op.What = Operation::Text, op.Written = text;
    }
    return op;
}

void Apply(SettingsStore& store, const Operation& op) {
    switch (op.What) {
        case Operation::Int: store.SetInt(op.Key, std::get<int>(op.Written)); break;
        case Operation::Float: store.SetFloat(op.Key, std::get<float>(op.Written)); break;
        case Operation::Text: store.SetString(op.Key, std::get<std::string>(op.Written)); break;
        case Operation::Delete: store.DeleteKey(op.Key); break;
        case Operation::Checkpoint: store.Checkpoint(); break;
    }
}

void Model(std::map<std::string, Value>& model, const Operation& op) {
    if (op.What == Operation::Checkpoint) return;
    model[op.Key] = op.What == Operation::Delete ? Value{} : op.Written;
}

Value Read(SettingsStore& store, const std::string& key) {
    auto kind = store.KindOf(key);
    if (!kind) return {};
    switch (*kind) {
        case engine::SettingKind::Int: return store.GetInt(key, 0);
        case engine::SettingKind::Float: return store.GetFloat(key, 0);
        case engine::SettingKind::String: return store.GetString(key, "");
    }
    return {};
}

std::string Show(const Value& v) {
    if (std::holds_alternative<std::monostate>(v)) return "absent";
    if (auto* i = std::get_if<int>(&v)) return "int " + std::to_string(*i);
    if (auto* f = std::get_if<float>(&v)) return "float " + std::to_string(*f);
    return "text of " + std::to_string(std::get<std::string>(v).size()) + " bytes";
}

[[noreturn]] void RunWriter(const std::string& dir, uint32_t seed, uint64_t from, int ackFd) {
    SettingsStore& store = SettingsStore::Open(dir);
    if (!store.IsPersistent()) _exit(3);
    for (uint64_t i = from;; ++i) {
        Apply(store, OperationAt(seed, i));
        if (write(ackFd, &i, sizeof i) != sizeof i) _exit(1);
    }
}

// One round: a writer from operation `next` on, killed after `delayUs`; returns the number of
// operations acknowledged in all (the next one to run).
uint64_t KillRound(const std::string& dir, uint32_t seed, uint64_t next, int delayUs) {
    int fds[2];
    if (pipe(fds) != 0) std::exit(2);
    pid_t child = fork();
    if (child < 0) std::exit(2);
    if (child == 0) {
        close(fds[0]);
        RunWriter(dir, seed, next, fds[1]);
    }
    close(fds[1]);
    usleep(static_cast<useconds_t>(delayUs));
    kill(child, SIGKILL);
    uint64_t acked = 0;
    bool any = false;
    while (read(fds[0], &acked, sizeof acked) == sizeof acked) any = true;
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) {
        std::fprintf(stderr, "store-kill: the writer exited by itself with %d\n", WEXITSTATUS(status));
        std::exit(2);
    }
    return any ? acked + 1 : next;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 300;
    const uint32_t seed = argc > 2 ? static_cast<uint32_t>(std::atoi(argv[2])) : 1;
    const std::string dir = argc > 3 ? argv[3] : std::filesystem::temp_directory_path() / ("store-kill-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Log::SetQuiet(true);
    engine::Log::SetCapture(true);

    std::mt19937 delays(seed);
    std::map<std::string, Value> model;  // after every acknowledged operation
    uint64_t next = 0;
    int lost = 0, inFlightLanded = 0, warnings = 0;
    for (int round = 0; round < rounds; ++round) {
        const uint64_t acked = KillRound(dir, seed, next, 200 + static_cast<int>(delays() % 60000));
        for (; next < acked; ++next) Model(model, OperationAt(seed, next));
        // The operation in flight may have landed: a key may then hold its value instead.
        std::map<std::string, Value> landed = model;
        Model(landed, OperationAt(seed, next));

        engine::Log::ClearCaptured();
        SettingsStore& store = SettingsStore::Open(dir);
        if (!store.IsPersistent()) ++lost, std::printf("round %d: the store reopened in memory\n", round);
        bool usedInFlight = false;
        for (int k = 0; k < KeyCount; ++k) {
            const std::string key = "Key" + std::to_string(k);
            Value now = Read(store, key);
            if (now == model[key]) continue;
            if (now == landed[key]) {
                usedInFlight = true;
                continue;
            }
            ++lost;
            std::printf("round %d: %s holds %s, acknowledged %s\n", round, key.c_str(), Show(now).c_str(),
                        Show(model[key]).c_str());
        }
        // A landed write in flight counts from now on; one that did not land runs again.
        if (usedInFlight) {
            Model(model, OperationAt(seed, next++));
            ++inFlightLanded;
        }
        // A clean reopen says only where the store is; a warning means it found damage.
        for (const auto& line : engine::Log::Captured()) {
            if (line.Level == engine::LogLevel::Info) continue;
            ++warnings;
            std::printf("round %d: logged: %s\n", round, line.Text.c_str());
        }
        SettingsStore::Close();
    }
    std::printf("store-kill: %d kills, %llu operations acknowledged, %d in-flight writes landed, %d lost, %d warnings\n",
                rounds, static_cast<unsigned long long>(next), inFlightLanded, lost, warnings);
    std::filesystem::remove_all(dir);
    return lost == 0 && warnings == 0 ? 0 : 1;
}
