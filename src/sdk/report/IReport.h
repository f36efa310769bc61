#pragma once
// The game's analytics reporter: one named event with its parameters. Callers build a new
// parameter map per event and report it at once; failures are not observed.
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

// Parameter name -> a loosely typed value (the game's own events use 32-bit integers).
using ReportParams = std::map<std::string, nlohmann::json>;

class IReport {
public:
    virtual ~IReport() = default;
    virtual void OnEvent(const std::string& eventId, const ReportParams& parameters) = 0;
};
