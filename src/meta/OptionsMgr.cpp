/*
 * Holds the player's options in memory in front of the save store. Getters and setters first go
 * through Load, so they work even before Init; Init also pushes the loaded values to the window
 * and canvas. A setter updates the field and the store, and passes on to the engine what the
 * engine has to show. Key bindings take another path: engine::InputMap owns them, and this class
 * only moves their JSON text to and from the store.
 */
#include "meta/OptionsMgr.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>

#include "engine/platform/Display.h"
#include "engine/render/InputMap.h"
#include "engine/ui/Canvas.h"
#include "framework/save/LmSaveMgr.h"
#include "framework/save/SaveOption.h"

void OptionsMgr::Load() {
    if (_loaded) return;
    _loaded = true;
    ISave& save = LmSaveMgr::Instance();
    _dmgNumbers = static_cast<DmgNumberMode>(SaveOption::LoadInt(save, DmgNumbersKey, 0, 2, 0));
    _fullscreen = SaveOption::LoadBool(save, FullscreenKey, false);
    _uiScale = SaveOption::LoadInt(save, UiScaleKey, MinUiScale, MaxUiScale, DefaultUiScale);
    _autoPause = SaveOption::LoadBool(save, AutoPauseKey, true);
}

void OptionsMgr::LoadBindings() {
    ISave& save = LmSaveMgr::Instance();
    std::string text = SaveOption::LoadText(save, KeyBindingsKey);
    // Resetting before the empty check makes a missing text mean the defaults, even if bindings
    // were changed earlier in the session.
    engine::InputMap::ResetDefaults();
    if (text.empty()) return;
    std::string problem;
    try {
        // Text that does not parse throws, while parsed but unusable bindings come back as a
        // reason; both end in the single warning below.
        if (std::optional<std::string> why = engine::InputMap::FromJson(nlohmann::json::parse(text))) problem = *why;
    } catch (const std::exception&) {
        problem = "is not JSON";
    }
    if (!problem.empty()) SaveOption::WarnInvalid(KeyBindingsKey, "holds bindings that cannot be used (" + problem + ")");
}

void OptionsMgr::SaveBindings() {
    LmSaveMgr::Instance().SaveString(KeyBindingsKey, engine::InputMap::ToJson().dump());
}

void OptionsMgr::Init() {
    Load();
    LoadBindings();
    engine::ui::Canvas::SetUserScale(static_cast<float>(_uiScale) / 100);
    engine::Display::SetFullscreen(_fullscreen);
    engine::Display::SetListener([](bool on) {
        OptionsMgr& self = Instance();
        // SetFullscreen sets the field before it calls the display, so a report of that same
        // change stops here and is not saved twice.
        if (self._fullscreen == on) return;
        self._fullscreen = on;
        LmSaveMgr::Instance().SaveBool(FullscreenKey, on);
    });
}

DmgNumberMode OptionsMgr::DmgNumbers() {
    Load();
    return _dmgNumbers;
}

void OptionsMgr::SetDmgNumbers(DmgNumberMode mode) {
    Load();
    // The enum can carry any int, so a mode such as 3 is ignored and the current one stays.
    if (static_cast<int>(mode) < 0 || static_cast<int>(mode) > 2) return;
    _dmgNumbers = mode;
    LmSaveMgr::Instance().SaveInt(DmgNumbersKey, static_cast<int>(mode));
}

bool OptionsMgr::ShowsDmgNumber(LmEDmgType type, bool onTank) {
    switch (DmgNumbers()) {
        case DmgNumberMode::All: return true;
        case DmgNumberMode::Large: return onTank || type == LmEDmgType::Crit;
        case DmgNumberMode::Off: return false;
    }
    // Reached only by a value outside the three modes, which then shows numbers as All does.
    return true;
}

bool OptionsMgr::Fullscreen() {
    Load();
    return _fullscreen;
}

void OptionsMgr::SetFullscreen(bool on) {
    Load();
    _fullscreen = on;
    LmSaveMgr::Instance().SaveBool(FullscreenKey, on);
    engine::Display::SetFullscreen(on);
}

int32_t OptionsMgr::UiScale() {
    Load();
    return _uiScale;
}

void OptionsMgr::SetUiScale(int32_t percent) {
    Load();
    // The clamped value is what gets stored and applied: 200 becomes 150, and the canvas receives
    // 1.5.
    _uiScale = std::clamp(percent, MinUiScale, MaxUiScale);
    LmSaveMgr::Instance().SaveInt(UiScaleKey, _uiScale);
    engine::ui::Canvas::SetUserScale(static_cast<float>(_uiScale) / 100);
}

bool OptionsMgr::AutoPause() {
    Load();
    return _autoPause;
}

void OptionsMgr::SetAutoPause(bool on) {
    Load();
    if (_autoPause == on) return;
    _autoPause = on;
    LmSaveMgr::Instance().SaveBool(AutoPauseKey, on);
}

// Puts the options beside the engine's live state, so a mismatch shows; uiScale is in per cent,
// while the canvas is given a factor (125 against 1.25).
nlohmann::json OptionsMgr::Dump() {
    Load();
    return {{"dmgNumbers", static_cast<int>(_dmgNumbers)},
            {"fullscreen", _fullscreen},
            {"displayFullscreen", engine::Display::Fullscreen()},
            {"uiScale", _uiScale},
            {"canvasScale", engine::ui::Canvas::UserScale()},
            {"autoPause", _autoPause},
            {"bindings", engine::InputMap::ToJson()},
            {"defaultBindings", engine::InputMap::IsDefault()}};
}
