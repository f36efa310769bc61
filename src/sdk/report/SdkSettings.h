#pragma once
// The account settings of the outside SDKs, read from the settings file shipped with the
// assets (<asset root>/settings/sdk.json, built from content/settings/sdk.json), never
// written in code. One section per SDK:
//
//   {"ad":        {"appId": "7 digits", "appName": "...", "slotId": "9 digits",
//                  "mediationConfig": {...enciphered, passed on unread...},
//                  "videoSeconds": 5},
//    "analytics": {"appKey": "32 hex digits", "channel": "..."},
//    "login":     {"gameId": "5 digits", "fail": false}}
//
// Every read goes to the file again. A missing file, text that is not JSON, or a section
// that breaks its rules gives no section and an error text naming the file and the field;
// the stand-ins log it and then behave as a failed load or a failed login.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class SdkSettings {
public:
    struct Ad {
        std::string AppId;   // 7 decimal digits
        std::string AppName; // the game's display name
        std::string SlotId;  // 9 decimal digits: the rewarded-video slot
        nlohmann::json MediationConfig;  // an object; its content is not ours to read
        float VideoSeconds = 5;          // length of the stand-in's video countdown
    };
    struct Analytics {
        std::string AppKey;   // 32 hexadecimal characters
        std::string Channel;  // the distribution channel's short name
    };
    struct Login {
        std::string GameId;  // 5 decimal digits
        bool Fail = false;   // the stand-in login fails every attempt (for testing the retry path)
    };

    SdkSettings() = delete;

    // The file in use: <asset root>/settings/sdk.json unless a test chose another.
    static std::string Path();
    static void SetPath(const std::string& path);

    static std::optional<Ad> ReadAd(std::string* error);
    static std::optional<Analytics> ReadAnalytics(std::string* error);
    static std::optional<Login> ReadLogin(std::string* error);
};
