#pragma once
// The rewarded-video slot a load asks for.
#include <string>

#include <nlohmann/json.hpp>

struct LocalAdSlot {
    std::string SlotId;
    std::string UserId;
    bool Horizontal = true;
    std::string RewardName;
    int RewardAmount = 0;
    std::string MediaExtra;
    nlohmann::json MediationExtra;  // extra pairs for the mediation layer
};
