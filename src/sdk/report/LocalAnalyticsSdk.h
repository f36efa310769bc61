#pragma once
// Local stand-in of the analytics SDK. Once initialised and started, each custom event is
// appended as one JSON line to "analytics.jsonl" beside the settings store (the user's data
// directory, or the --save directory):
//
//   {"event":"ad_click","params":{"ad_id":1},"time":"2024-05-01T12:00:00Z"}
//
// time is UTC, from the game's wall clock (so a fake clock shows in tests). Every line is
// written through to the file before the call returns. Before Start, or while the settings store lives in memory
// (no directory to write to), events are kept only in memory (Recorded()).
// Main thread only.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/report/IReport.h"

class LocalAnalyticsSdk {
public:
    static constexpr const char* FileName = "analytics.jsonl";

    LocalAnalyticsSdk() = delete;

    static void Init(const std::string& appKey, const std::string& channel, const std::string& custom);
    static void Start();
    static bool IsStarted();
    // Records one event (nothing before Start).
    static void OnEventObject(const std::string& eventId, const ReportParams& parameters);

    // The file events go to now, or "" when the settings store has no directory.
    static std::string LogPath();
    // Every event recorded in this run, as written.
    static const std::vector<nlohmann::ordered_json>& Recorded();
};
