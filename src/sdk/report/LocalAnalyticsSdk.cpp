/*
 * Keeps analytics events in memory and writes each as one JSON line to a file. Start takes effect
 * only after Init, and OnEventObject drops events until then. An accepted event goes first to the
 * in-memory list and then, when the settings store has a directory, to the log file, so a failed
 * write still leaves it in Recorded().
 */
#include "sdk/report/LocalAnalyticsSdk.h"

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/TestReset.h"
#include "engine/platform/Clock.h"
#include "engine/platform/SettingsStore.h"

namespace {

struct SdkState {
    std::string AppKey;
    std::string Channel;
    bool Initialised = false;
    bool Started = false;
    bool WriteFailed = false;  // logged once per run
    std::vector<nlohmann::ordered_json> Recorded;
};

SdkState& State() {
    static SdkState* state = [] {
        auto* s = new SdkState;
        // The reset assigns fresh values in place, so the address behind State() stays the same
        // for the whole run.
        engine::TestReset::Register([s] { *s = SdkState{}; });
        return s;
    }();
    return *state;
}

std::string UtcText(int64_t unixSeconds) {
    using namespace std::chrono;
    sys_seconds instant{seconds{unixSeconds}};
    // Rounding down, not toward zero, keeps the time of day non-negative before 1970: -1 gives
    // 1969-12-31T23:59:59Z.
    auto day = floor<days>(instant);
    year_month_day date{day};
    hh_mm_ss time{instant - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", int(date.year()), unsigned(date.month()),
                  unsigned(date.day()), int(time.hours().count()), int(time.minutes().count()),
                  int(time.seconds().count()));
    return text;
}

}  // namespace

void LocalAnalyticsSdk::Init(const std::string& appKey, const std::string& channel, const std::string&) {
    SdkState& s = State();
    s.AppKey = appKey;
    s.Channel = channel;
    s.Initialised = true;
}

void LocalAnalyticsSdk::Start() {
    if (State().Initialised) State().Started = true;
}

bool LocalAnalyticsSdk::IsStarted() { return State().Started; }

std::string LocalAnalyticsSdk::LogPath() {
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    if (!store.IsPersistent()) return "";
    return (std::filesystem::path(store.Path()).parent_path() / FileName).string();
}

void LocalAnalyticsSdk::OnEventObject(const std::string& eventId, const ReportParams& parameters) {
    SdkState& s = State();
    if (!s.Started) return;
    nlohmann::ordered_json line;
    line["event"] = eventId;
    // Set before the loop so that an event without parameters is still written with an empty
    // object.
    line["params"] = nlohmann::ordered_json::object();
    for (const auto& [name, value] : parameters) line["params"][name] = value;
    line["time"] = UtcText(engine::Clock::UnixSeconds());
    s.Recorded.push_back(line);

    std::string path = LogPath();
    if (path.empty()) return;
    // Binary mode keeps the line end a single '\n' on every platform.
    std::ofstream out(path, std::ios::app | std::ios::binary);
    // Invalid UTF-8 in a parameter is replaced rather than thrown: a report never fails the game.
    out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    out.flush();
    // A failed open ends here too, since writing to a failed stream does nothing and leaves it
    // failed.
    if (!out && !s.WriteFailed) {
        s.WriteFailed = true;
        engine::Log::Warning("analytics: cannot append to " + path);
    }
}

const std::vector<nlohmann::ordered_json>& LocalAnalyticsSdk::Recorded() { return State().Recorded; }
