/*
 * Maps ad outcomes to their script names and back through one table, so both directions stay in
 * step.
 */
#include "sdk/ad/AdOutcome.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<AdOutcome, std::string_view>, 6> Names = {{
    {AdOutcome::Interactive, "interactive"},
    {AdOutcome::Watched, "watched"},
    {AdOutcome::Skipped, "skipped"},
    {AdOutcome::LoadFail, "load_fail"},
    {AdOutcome::PlayFail, "play_fail"},
    {AdOutcome::Invalid, "invalid"},
}};

}  // namespace

// The table holds Interactive only for AdOutcomeName: parsing "interactive" gives nullopt, just as
// unknown text does.
std::optional<AdOutcome> AdOutcomeFromName(std::string_view name) {
    for (const auto& [outcome, text] : Names)
        if (text == name && outcome != AdOutcome::Interactive) return outcome;
    return std::nullopt;
}

std::string_view AdOutcomeName(AdOutcome outcome) {
    for (const auto& [value, text] : Names)
        if (value == outcome) return text;
    return "?";
}
