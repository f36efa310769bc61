#pragma once
// An animator controller asset: named states, each a run of sprite frames played at a
// frame rate, looping or not, with an optional named method called on the node's
// components when a non-looping state ends. Immutable once made; shared between nodes.
//
// JSON form (what the asset loader reads; sprite addresses are resolved by the caller):
//   {"default": "Run",
//    "states": [{"name": "Run", "frames": ["Assets/Atlas/m.spriteatlas[run_0]", ...],
//                "fps": 10, "loop": true},
//               {"name": "Die", "frames": [...], "fps": 12, "loop": false,
//                "event": "OnAnimDieEnd"},
//               {"name": "Show", "frames": [], "duration": 1.5, "loop": false}]}
// A state without frames lasts "duration" seconds (timing and events only). Frame rates
// are above 0 and at most 240, durations 0 to 3600 seconds.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/Sprite.h"

namespace engine {

struct AnimState {
    std::string Name;
    std::vector<SpritePtr> Frames;
    float FrameRate = 12;   // frames per second, (0, 240]
    bool Loop = true;
    float Duration = 0;     // used only when there are no frames
    std::string EndMethod;  // non-looping states: method invoked at the end ("" for none)

    // Seconds for one pass through the state.
    float Length() const { return Frames.empty() ? Duration : static_cast<float>(Frames.size()) / FrameRate; }
};

struct AnimatorController;
using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

struct AnimatorController {
    std::string Name;
    std::vector<AnimState> States;
    std::string DefaultState;  // "" means the first state

    const AnimState* Find(const std::string& state) const;
    const AnimState* Default() const;

    using SpriteResolver = std::function<SpritePtr(const std::string& address)>;
    // Parses the JSON form. On failure returns nothing and sets *error (when given) to a
    // reason naming the state. A frame the resolver cannot find is an error too.
    static std::optional<AnimatorController> FromJson(const nlohmann::json& json,
                                                      const SpriteResolver& resolve,
                                                      std::string* error = nullptr);
};

}  // namespace engine
