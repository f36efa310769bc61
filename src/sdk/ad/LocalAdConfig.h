#pragma once
// What the game hands the advertising SDK at start: the account, mediation and privacy.
// The stand-in checks the account and keeps the rest as given.
#include <map>
#include <string>

#include <nlohmann/json.hpp>

struct LocalAdConfig {
    std::string AppId;
    std::string AppName;
    bool UseMediation = false;
    bool Debug = false;
    // Mediation: the platform's enciphered local configuration, passed on unread, and the
    // audience segment.
    nlohmann::json LocalMediationConfig;
    nlohmann::json MediationSegment;
    // Privacy switches and the user privacy map.
    nlohmann::json Privacy;
    int AgeGroup = 0;
    bool Paid = false;
    int TitleBarTheme = 0;
    std::string Keywords;
    float VideoSeconds = 5;  // the stand-in's own: length of its video countdown
};
