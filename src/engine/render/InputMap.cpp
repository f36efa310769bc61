/*
 * Holds one table of keys, a row per action and a column per slot, and scans it both ways: from an
 * action to its keys for reading, from a key to its place for rebinding. Edits pass through Fits
 * and then Owner, which together keep a key in at most one cell and in a slot of its kind.
 * FromJson checks the same rules on a copy before it replaces the table. Held, Pressed and
 * ConsumePress keep no state and put the row's keys to Input.
 */
#include "engine/render/InputMap.h"

#include <algorithm>
#include <vector>

#include "engine/core/TestReset.h"

namespace engine {
namespace {

constexpr size_t ActionCount = static_cast<size_t>(Action::Count);

// Rows stand in the order of Action, because Index turns an action straight into a row number.
// Columns 0 and 1 are the keyboard slots, column 2 is PadSlot, and Key::Unknown marks an empty
// cell.
const std::array<InputMap::Row, ActionCount> DefaultRows = {{
    {Key::Up, Key::W, Key::GamepadUp},
    {Key::Down, Key::S, Key::GamepadDown},
    {Key::Left, Key::A, Key::GamepadLeft},
    {Key::Right, Key::D, Key::GamepadRight},
    {Key::Enter, Key::Space, Key::GamepadSouth},
    {Key::Escape, Key::Unknown, Key::GamepadEast},
    {Key::P, Key::Unknown, Key::GamepadStart},
}};

// Indexed by Action like the rows. ToJson writes these names and FromJson looks them up, so
// renaming one makes a map stored earlier fail to load.
constexpr const char* ActionNames[ActionCount] = {"Up", "Down", "Left", "Right", "Confirm", "Back", "Pause"};

struct KeyNameEntry {
    Key K;
    const char* Name;
};
// KeyName and KeyNamed both search this table, so a key must have an entry here to be stored by
// name and found again.
constexpr KeyNameEntry KeyNames[] = {
    {Key::Left, "Left"}, {Key::Right, "Right"}, {Key::Up, "Up"}, {Key::Down, "Down"}, {Key::Space, "Space"},
    {Key::Enter, "Enter"}, {Key::Escape, "Escape"}, {Key::Backspace, "Backspace"}, {Key::Tab, "Tab"},
    {Key::F11, "F11"}, {Key::LeftAlt, "LeftAlt"}, {Key::RightAlt, "RightAlt"},
    {Key::A, "A"}, {Key::B, "B"}, {Key::C, "C"}, {Key::D, "D"}, {Key::E, "E"}, {Key::F, "F"}, {Key::G, "G"},
    {Key::H, "H"}, {Key::I, "I"}, {Key::J, "J"}, {Key::K, "K"}, {Key::L, "L"}, {Key::M, "M"}, {Key::N, "N"},
    {Key::O, "O"}, {Key::P, "P"}, {Key::Q, "Q"}, {Key::R, "R"}, {Key::S, "S"}, {Key::T, "T"}, {Key::U, "U"},
    {Key::V, "V"}, {Key::W, "W"}, {Key::X, "X"}, {Key::Y, "Y"}, {Key::Z, "Z"},
    {Key::Num0, "0"}, {Key::Num1, "1"}, {Key::Num2, "2"}, {Key::Num3, "3"}, {Key::Num4, "4"},
    {Key::Num5, "5"}, {Key::Num6, "6"}, {Key::Num7, "7"}, {Key::Num8, "8"}, {Key::Num9, "9"},
    {Key::LeftShift, "LeftShift"}, {Key::RightShift, "RightShift"}, {Key::LeftCtrl, "LeftCtrl"},
    {Key::RightCtrl, "RightCtrl"},
    {Key::GamepadStart, "PadStart"}, {Key::GamepadSouth, "PadA"}, {Key::GamepadEast, "PadB"},
    {Key::GamepadWest, "PadX"}, {Key::GamepadNorth, "PadY"}, {Key::GamepadBack, "PadBack"},
    {Key::GamepadUp, "PadUp"}, {Key::GamepadDown, "PadDown"}, {Key::GamepadLeft, "PadLeft"},
    {Key::GamepadRight, "PadRight"}, {Key::GamepadLeftShoulder, "PadLB"}, {Key::GamepadRightShoulder, "PadRB"},
    {Key::GamepadLeftStick, "PadL3"}, {Key::GamepadRightStick, "PadR3"},
};

// The table is allocated on first use and never freed, so the pointer the reset hook captures
// stays valid. The initialiser runs once, which also registers the hook once.
std::array<InputMap::Row, ActionCount>& Rows() {
    static auto* rows = [] {
        auto* r = new std::array<InputMap::Row, ActionCount>(DefaultRows);
        TestReset::Register([r] { *r = DefaultRows; });
        return r;
    }();
    return *rows;
}

// Clamps to the last row, so a value outside the enum cannot index past the table: Action::Count
// is 7 and gives 6, the Pause row.
size_t Index(Action action) { return std::min(static_cast<size_t>(action), ActionCount - 1); }

bool ValidSlot(int slot) { return slot >= 0 && slot < InputMap::Slots; }

}  // namespace

const InputMap::Row& InputMap::Keys(Action action) { return Rows()[Index(action)]; }

InputMap::Row InputMap::Defaults(Action action) { return DefaultRows[Index(action)]; }

bool InputMap::IsPadKey(Key key) { return key >= Key::GamepadStart && key < Key::Count; }

bool InputMap::IsReserved(Key key) {
    return key == Key::F11 || key == Key::LeftAlt || key == Key::RightAlt || key == Key::Tab;
}

// Unknown fits any valid slot because it clears it. For real keys the last test works both ways: W
// in slot 2 compares false with true and is refused, and so is a pad button in slot 0.
bool InputMap::Fits(int slot, Key key) {
    if (!ValidSlot(slot)) return false;
    if (key == Key::Unknown) return true;
    if (key >= Key::Count || IsReserved(key)) return false;
    return IsPadKey(key) == (slot == PadSlot);
}

// Unknown is turned away first, since several cells may hold it and the scan would name the first
// empty one as its owner. For other keys the first match is enough, as a key sits in one cell at
// most.
std::optional<InputMap::Place> InputMap::Owner(Key key) {
    if (key == Key::Unknown) return std::nullopt;
    auto& rows = Rows();
    for (size_t a = 0; a < ActionCount; ++a)
        for (int s = 0; s < Slots; ++s)
            if (rows[a][s] == key) return Place{static_cast<Action>(a), s};
    return std::nullopt;
}

bool InputMap::Bind(Place place, Key key) {
    if (!Fits(place.Slot, key)) return false;
    Row& row = Rows()[Index(place.Act)];
    std::optional<Place> owner = Owner(key);
    if (owner && owner->Act != place.Act) return false;
    // The old cell is cleared before the new one is written, so binding a key to the slot it
    // already has leaves it there. With the row Up, W, PadUp, binding W to slot 0 gives W,
    // Unknown, PadUp.
    if (owner) row[owner->Slot] = Key::Unknown;  // the same action: the key moves
    row[place.Slot] = key;
    return true;
}

// Fits is tested before the owner's cell is cleared; otherwise a refused key would be lost from
// the action that had it. Once cleared, the key has no owner and Bind cannot refuse it.
bool InputMap::Take(Place place, Key key) {
    if (!Fits(place.Slot, key)) return false;
    if (std::optional<Place> owner = Owner(key)) Rows()[Index(owner->Act)][owner->Slot] = Key::Unknown;
    return Bind(place, key);
}

void InputMap::ResetDefaults() { Rows() = DefaultRows; }

bool InputMap::IsDefault() { return Rows() == DefaultRows; }

// Empty cells are skipped, so whatever Input holds for Key::Unknown cannot make an action with a
// free slot read as held.
bool InputMap::Held(Action action) {
    return std::any_of(Keys(action).begin(), Keys(action).end(), [](Key k) { return k != Key::Unknown && Input::KeyHeld(k); });
}

bool InputMap::Pressed(Action action) {
    return std::any_of(Keys(action).begin(), Keys(action).end(),
                       [](Key k) { return k != Key::Unknown && Input::KeyPressed(k); });
}

bool InputMap::ConsumePress(Action action) {
    bool any = false;
    for (Key k : Keys(action))
        if (k != Key::Unknown) any = Input::ConsumeKeyPress(k) || any;
    return any;
}

const char* InputMap::NameOf(Action action) { return ActionNames[Index(action)]; }

std::optional<Action> InputMap::ActionNamed(const std::string& name) {
    for (size_t a = 0; a < ActionCount; ++a)
        if (name == ActionNames[a]) return static_cast<Action>(a);
    return std::nullopt;
}

std::string InputMap::KeyName(Key key) {
    for (const KeyNameEntry& e : KeyNames)
        if (e.K == key) return e.Name;
    return "";
}

std::optional<Key> InputMap::KeyNamed(const std::string& name) {
    if (name.empty()) return Key::Unknown;
    for (const KeyNameEntry& e : KeyNames)
        if (name == e.Name) return e.K;
    return std::nullopt;
}

nlohmann::json InputMap::ToJson() {
    nlohmann::json out = nlohmann::json::object();
    for (size_t a = 0; a < ActionCount; ++a) {
        nlohmann::json row = nlohmann::json::array();
        for (Key k : Rows()[a]) row.push_back(KeyName(k));
        out[ActionNames[a]] = row;
    }
    return out;
}

std::optional<std::string> InputMap::FromJson(const nlohmann::json& j) {
    if (!j.is_object()) return "not an object";
    // Filled in locally, so the early returns below leave the live table untouched.
    std::array<Row, ActionCount> rows = DefaultRows;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& name = it.key();
        const nlohmann::json& value = it.value();
        std::optional<Action> action = ActionNamed(name);
        if (!action) return "no action named '" + name.substr(0, 40) + "'";
        if (!value.is_array() || value.size() != Slots) return name + " needs " + std::to_string(Slots) + " key names";
        for (int s = 0; s < Slots; ++s) {
            // An entry that is not a string ends up as nullopt, the same as an unknown name, and
            // is reported with its slot counted from 1.
            std::optional<Key> key = value[s].is_string() ? KeyNamed(value[s].get<std::string>()) : std::nullopt;
            if (!key || !Fits(s, *key)) return name + " slot " + std::to_string(s + 1) + " holds no key that fits";
            rows[Index(*action)][s] = *key;
        }
    }
    // Duplicates are looked for once all rows are in, because a given row can clash with a default
    // one that was left out: P for Confirm, with no Pause row given, is reported as bound twice.
    std::vector<Key> seen;
    for (const Row& row : rows)
        for (Key k : row) {
            if (k == Key::Unknown) continue;
            if (std::find(seen.begin(), seen.end(), k) != seen.end()) return KeyName(k) + " is bound twice";
            seen.push_back(k);
        }
    Rows() = rows;
    return std::nullopt;
}

}  // namespace engine
