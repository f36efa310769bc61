#pragma once
// Which keys and gamepad buttons do what: seven actions (the four directions, which drive
// and move the UI's focus, confirm, back and pause), each with two keyboard slots and one
// gamepad slot. The game reads actions, never keys, so a player may rebind them.
//
// Rules:
// - One key does one action: Bind refuses a key another action holds (the caller asks the
//   player which to keep, then Take moves it); within one action a key moves between slots.
// - Keyboard slots take keyboard keys and the gamepad slot a gamepad button (IsPadKey).
// - Reserved keys (F11, Alt, Tab: the window's and the system's) are never bound.
// - Back also pauses a fight when nothing on screen takes it (Input::ConsumePausePress), so
//   Escape and the pad's B pause by default without sharing a slot with pause.
//
// The stored form is a JSON object {"Up": ["Up", "W", "PadUp"], ...} of key names, "" for
// an empty slot (ToJson / FromJson).
#include <array>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/Input.h"

namespace engine {

enum class Action { Up, Down, Left, Right, Confirm, Back, Pause, Count };

class InputMap {
public:
    static constexpr int KeySlots = 2;
    static constexpr int PadSlot = 2;
    static constexpr int Slots = 3;
    using Row = std::array<Key, Slots>;
    struct Place {
        Action Act = Action::Up;
        int Slot = 0;
        bool operator==(const Place&) const = default;
    };

    static const Row& Keys(Action action);
    static Row Defaults(Action action);
    static bool IsPadKey(Key key);
    static bool IsReserved(Key key);
    // Whether the key may go in that slot: its kind, and not reserved (Unknown clears).
    static bool Fits(int slot, Key key);
    // The action and slot holding the key, if any.
    static std::optional<Place> Owner(Key key);
    // Puts the key in the slot; false (nothing changes) when it does not fit or another
    // action holds it. Unknown empties the slot.
    static bool Bind(Place place, Key key);
    // Bind, taking the key from the action that holds it (its slot goes empty).
    static bool Take(Place place, Key key);
    static void ResetDefaults();
    static bool IsDefault();

    // Reading, for this frame (engine::Input's keys).
    static bool Held(Action action);
    static bool Pressed(Action action);
    // Takes every key of the action pressed this frame; whether any was (and not yet taken).
    static bool ConsumePress(Action action);

    static const char* NameOf(Action action);
    static std::optional<Action> ActionNamed(const std::string& name);
    // Stable names: "W", "Up", "Space", "PadA", ... ("" for Unknown).
    static std::string KeyName(Key key);
    static std::optional<Key> KeyNamed(const std::string& name);

    static nlohmann::json ToJson();
    // Replaces the whole map; on any fault (not an object, an unknown action or key name, a
    // key in the wrong kind of slot, a key held twice) nothing changes and the reason is
    // returned. Actions it leaves out keep their defaults.
    static std::optional<std::string> FromJson(const nlohmann::json& j);
};

}  // namespace engine
