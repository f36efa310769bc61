/*
 * Lets a script press keys and gamepad buttons by name. Run validates the JSON line and works out
 * whether to press, release or both, then Key or Button resolves the name and delivers the result.
 * A key becomes an SDL event when video is up and otherwise goes directly to Input; a button goes
 * directly to Input either way.
 */
#include "engine/backend/sdl/KeyAutomation.h"

#include <SDL.h>

#include <nlohmann/json.hpp>

#include "engine/backend/sdl/SdlInput.h"
#include "engine/render/Input.h"

namespace engine {
namespace {

// SDL looks most names up through the keyboard's map, which exists only once video is
// up; the keys the game knows are named here so a headless run finds them too.
SDL_Keycode KeycodeOf(const std::string& name) {
    static const std::pair<const char*, SDL_Keycode> named[] = {
        {"Return", SDLK_RETURN}, {"Enter", SDLK_RETURN}, {"Space", SDLK_SPACE}, {"Escape", SDLK_ESCAPE}, {"Up", SDLK_UP},
        {"Down", SDLK_DOWN},     {"Left", SDLK_LEFT},   {"Right", SDLK_RIGHT},   {"Backspace", SDLK_BACKSPACE},
        {"Tab", SDLK_TAB},       {"F11", SDLK_F11},     {"Left Alt", SDLK_LALT}, {"Right Alt", SDLK_RALT},
        {"Left Shift", SDLK_LSHIFT}, {"Right Shift", SDLK_RSHIFT}, {"Left Ctrl", SDLK_LCTRL}, {"Right Ctrl", SDLK_RCTRL}};
    for (const auto& [n, code] : named)
        if (SDL_strcasecmp(n, name.c_str()) == 0) return code;
    return name.empty() ? SDLK_UNKNOWN : SDL_GetKeyFromName(name.c_str());
}

// The event starts zeroed, which leaves key.repeat at 0; SdlInput::Handle drops repeats, so a
// nonzero value would lose the press.
void PushKey(SDL_Keycode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = code;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
    SDL_PushEvent(&e);
}

bool WindowOpen() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

// Without "state" both flags stay true and the key is tapped; "down" gives a press alone, "up" a
// release alone.
std::optional<std::string> Run(const nlohmann::json& line) {
    bool down = true, up = true;
    if (line.contains("state")) {
        const auto& state = line["state"];
        if (!state.is_string() || (state != "down" && state != "up")) return "\"state\" is \"down\" or \"up\"";
        down = state == "down";
        up = !down;
    }
    bool isKey = line.contains("key"), isButton = line.contains("button");
    // Equal flags mean neither name or both were given, and both cases are refused.
    if (isKey == isButton) return "needs a \"key\" or a \"button\" name";
    const auto& name = line[isKey ? "key" : "button"];
    if (!name.is_string()) return "the name is a string";
    return isKey ? KeyAutomation::Key(name.get<std::string>(), down, up)
                 : KeyAutomation::Button(name.get<std::string>(), down, up);
}

}  // namespace

std::vector<RenderCommand> KeyAutomation::Commands() { return {{"key", Run}}; }

std::optional<std::string> KeyAutomation::Key(const std::string& name, bool down, bool up) {
    SDL_Keycode code = KeycodeOf(name);
    engine::Key key = SdlInput::TranslateKey(code);
    // Keyboard names win over button names: "a" here is the letter key, and the gamepad's "a"
    // needs "button". A name like "start", which is no key, falls through to Button.
    if (code == SDLK_UNKNOWN || key == engine::Key::Unknown) {
        // A gamepad button by name ("start") is a key to a script too.
        if (SDL_GameControllerGetButtonFromString(name.c_str()) != SDL_CONTROLLER_BUTTON_INVALID) return Button(name, down, up);
        // The echoed name is cut to 40 characters to keep the message short.
        return "no key named '" + name.substr(0, 40) + "'";
    }
    if (WindowOpen()) {
        if (down) PushKey(code, true);
        if (up) PushKey(code, false);
        return std::nullopt;
    }
    // Press before release, so a tap arrives as a complete pair in the right order.
    if (down) Input::QueueKey(key, true);
    if (up) Input::QueueKey(key, false);
    return std::nullopt;
}

std::optional<std::string> KeyAutomation::Button(const std::string& name, bool down, bool up) {
    SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
    engine::Key key = SdlInput::TranslateButton(button);
    if (button == SDL_CONTROLLER_BUTTON_INVALID || key == engine::Key::Unknown)
        return "no gamepad button named '" + name.substr(0, 40) + "'";
    if (down) Input::QueueKey(key, true);
    if (up) Input::QueueKey(key, false);
    return std::nullopt;
}

}  // namespace engine
