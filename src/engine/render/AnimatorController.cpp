/*
 * Builds a controller of animation states from parsed JSON and looks its states up by name.
 * FromJson hands each element to ParseState, which fills a fresh AnimState and leaves the struct's
 * defaults where an optional key is absent. The first problem ends the parse with its reason in
 * *error, so a caller gets a complete controller or none.
 */
#include "engine/render/AnimatorController.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Returns false so that ParseState can report and leave in one statement; a null error pointer
// just drops the reason.
bool Fail(std::string* error, const std::string& reason) {
    if (error) *error = reason;
    return false;
}

// Beyond these a state is a typo or a damaged file, not a slow or fast animation.
constexpr double MaxFrameRate = 240, MaxDuration = 3600;

// A value that is not a number counts as out of range, so wrong types and wrong sizes share one
// message. lowIncluded separates durations, where 0 is valid, from frame rates, where it is not.
bool InRange(const nlohmann::json& j, double low, double high, bool lowIncluded) {
    if (!j.is_number()) return false;
    double v = j.get<double>();
    return (lowIncluded ? v >= low : v > low) && v <= high;
}

// On failure `out` may be half filled; FromJson discards it.
bool ParseState(const nlohmann::json& j, const AnimatorController::SpriteResolver& resolve, AnimState& out,
                std::string* error) {
    // The name is read first because every later message quotes it.
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string())
        return Fail(error, "a state needs a \"name\"");
    out.Name = j["name"].get<std::string>();
    std::string where = "state '" + out.Name + "': ";
    if (j.contains("fps")) {
        // Checked again as the float it becomes: a tiny rate rounds to 0, which frames divide by.
        if (!InRange(j["fps"], 0, MaxFrameRate, false) || !(j["fps"].get<float>() > 0))
            return Fail(error, where + "\"fps\" must be above 0 and at most 240");
        out.FrameRate = j["fps"].get<float>();
    }
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) return Fail(error, where + "\"loop\" must be true or false");
        out.Loop = j["loop"].get<bool>();
    }
    if (j.contains("duration")) {
        // Accepted beside frames too, but Length() then ignores it: 6 frames at 12 fps last 0.5 s
        // whatever the duration says.
        if (!InRange(j["duration"], 0, MaxDuration, true))
            return Fail(error, where + "\"duration\" must be from 0 to 3600 seconds");
        out.Duration = j["duration"].get<float>();
    }
    if (j.contains("event")) {
        if (!j["event"].is_string()) return Fail(error, where + "\"event\" must be a method name");
        out.EndMethod = j["event"].get<std::string>();
    }
    if (j.contains("frames")) {
        if (!j["frames"].is_array()) return Fail(error, where + "\"frames\" must be an array of sprite addresses");
        for (const auto& f : j["frames"]) {
            if (!f.is_string()) return Fail(error, where + "frames must be sprite addresses");
            // With an empty resolver every frame counts as not found, so only states without
            // frames can parse.
            SpritePtr sprite = resolve ? resolve(f.get<std::string>()) : nullptr;
            if (!sprite) return Fail(error, where + "no sprite '" + f.get<std::string>() + "'");
            out.Frames.push_back(std::move(sprite));
        }
    }
    return true;
}

}  // namespace

// The pointer leads into States, so it holds only while the controller lives and States is not
// changed.
const AnimState* AnimatorController::Find(const std::string& state) const {
    for (const AnimState& s : States)
        if (s.Name == state) return &s;
    return nullptr;
}

// A DefaultState that matches nothing falls back to the first state; null means there are no
// states at all.
const AnimState* AnimatorController::Default() const {
    if (!DefaultState.empty())
        if (const AnimState* s = Find(DefaultState)) return s;
    return States.empty() ? nullptr : &States.front();
}

std::optional<AnimatorController> AnimatorController::FromJson(const nlohmann::json& json,
                                                               const SpriteResolver& resolve, std::string* error) {
    if (!json.is_object() || !json.contains("states") || !json["states"].is_array()) {
        Fail(error, "expected {\"states\": [...]}");
        return std::nullopt;
    }
    AnimatorController controller;
    if (json.contains("name") && json["name"].is_string()) controller.Name = json["name"].get<std::string>();
    for (const auto& j : json["states"]) {
        AnimState state;
        if (!ParseState(j, resolve, state, error)) return std::nullopt;
        // Tested before the state is added, or it would find itself.
        if (controller.Find(state.Name)) {
            Fail(error, "state '" + state.Name + "' appears twice");
            return std::nullopt;
        }
        controller.States.push_back(std::move(state));
    }
    // Checked after the loop, so the default may name a state from anywhere in the list.
    if (json.contains("default")) {
        if (!json["default"].is_string() || !controller.Find(json["default"].get<std::string>())) {
            Fail(error, "\"default\" must name one of the states");
            return std::nullopt;
        }
        controller.DefaultState = json["default"].get<std::string>();
    }
    return controller;
}

}  // namespace engine
