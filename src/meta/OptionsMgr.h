#pragma once
// The player's options that no other manager keeps: damage numbers, the window's
// fullscreen and UI scale, and pausing when the window loses focus. Each is a stored
// setting beside the game's own ("DmgNumbers", "Fullscreen", "UiScale", "AutoPause"), read
// once through SaveOption (so a damaged value is the default, with one warning) and saved
// on every change. Volumes and shaking stay with LmAudioMgr, the language with LmI18NMgr.
//
// Untouched, every option is what the game does without them: all damage numbers, a
// window at 100 %, pausing on focus loss.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "framework/events/LmSingleton.h"
#include "framework/utils/LmEDmgType.h"

enum class DmgNumberMode : int { All = 0, Large = 1, Off = 2 };

class OptionsMgr : public LmSingleton<OptionsMgr> {
public:
    static constexpr const char* DmgNumbersKey = "DmgNumbers";
    static constexpr const char* FullscreenKey = "Fullscreen";
    static constexpr const char* UiScaleKey = "UiScale";
    static constexpr const char* AutoPauseKey = "AutoPause";
    // engine::InputMap's JSON form; empty or missing: the defaults.
    static constexpr const char* KeyBindingsKey = "KeyBindings";
    static constexpr int32_t MinUiScale = 75, MaxUiScale = 150, DefaultUiScale = 100;

    // Loads every option and applies the window's two (fullscreen, UI scale) and the key
    // bindings; from then on a fullscreen change made by the window's own keys is stored too.
    void Init();

    DmgNumberMode DmgNumbers();
    void SetDmgNumbers(DmgNumberMode mode);
    // Whether a hit's floating number shows: every one, critical hits and the tank's own
    // wounds ("large hits"), or none.
    bool ShowsDmgNumber(LmEDmgType type, bool onTank);

    bool Fullscreen();
    void SetFullscreen(bool on);
    // Per cent of the canvas's own scale, MinUiScale..MaxUiScale (clamped).
    int32_t UiScale();
    void SetUiScale(int32_t percent);
    bool AutoPause();
    void SetAutoPause(bool on);

    // Stores engine::InputMap as it is now (the controls page calls it on every change).
    void SaveBindings();

    nlohmann::json Dump();

private:
    friend class LmSingleton<OptionsMgr>;
    OptionsMgr() = default;
    void Load();
    void LoadBindings();

    bool _loaded = false;
    DmgNumberMode _dmgNumbers = DmgNumberMode::All;
    bool _fullscreen = false;
    int32_t _uiScale = DefaultUiScale;
    bool _autoPause = true;
};
