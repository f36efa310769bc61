#pragma once
// Helpers of the SDK tests: a settings file of the test's own, and event counting.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/platform/SettingsTestDir.h"
#include "framework/events/LmEventMgr.h"
#include "sdk/report/SdkSettings.h"

// The shipped settings, with one section's text replaced when asked.
inline std::string SettingsText(const std::string& adSection = R"({"appId":"5302718","appName":"tankgame",
    "slotId":"951640273","mediationConfig":{"cypher":2,"message":"x"},"videoSeconds":2})",
                                const std::string& analyticsSection = R"({"appKey":"6f1c2a9e4b7d03185a2e9c4f7b1d6e08",
    "channel":"local"})",
                                const std::string& loginSection = R"({"gameId":"41873","fail":false})") {
    return R"({"ad":)" + adSection + R"(,"analytics":)" + analyticsSection + R"(,"login":)" + loginSection + "}";
}

// Points the SDK settings at a file with this text inside dir.
inline void UseSettings(const SettingsTestDir& dir, const std::string& text) {
    std::string path = dir.File("sdk.json");
    SettingsTestDir::WriteBytes(path, text);
    SdkSettings::SetPath(path);
}

// Counts the emits of the named events.
class EventCounter {
public:
    explicit EventCounter(std::initializer_list<std::string> names) {
        for (const std::string& name : names)
            LmEventMgr::Instance().On(name, LmEventHandler::Keyed(&_counts[name], [this, name](LmEventArgs&) {
                                          ++_counts[name];
                                      }),
                                      this);
    }
    ~EventCounter() { LmEventMgr::Instance().TargetOff(this); }
    int operator[](const std::string& name) const {
        auto it = _counts.find(name);
        return it == _counts.end() ? 0 : it->second;
    }

private:
    std::map<std::string, int> _counts;
};
