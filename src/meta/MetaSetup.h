#pragma once
// Registers what the managers between fights and the platform services expose by name:
// the dump providers of BagMgr, TankMgr, PowerUpMgr, AchMgr, LmAdMgr, LmAudioMgr and
// LmI18NMgr ("curLang"), the localisation
// components (LmI18NText, LmI18NImg) for templates, and the automation commands of the SDK stand-ins ({"cmd":"ad","outcome":O}). The program calls
// it once at start, handing over how a command is added to its script vocabulary:
//
//   MetaSetup::Register([](const std::string& name, MetaSetup::CommandRun run) { ... });
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

class MetaSetup {
public:
    // An error text stops the script run; nothing on success.
    using CommandRun = std::function<std::optional<std::string>(const nlohmann::json& line)>;
    using CommandSink = std::function<void(const std::string& name, CommandRun run)>;

    static void Register(const CommandSink& addCommand);
    // The state each dump shows (also what tests read).
    static nlohmann::json DumpBag();
    static nlohmann::json DumpTanks();
    static nlohmann::json DumpPowerUps();
    static nlohmann::json DumpAch();
    static nlohmann::json DumpAds();
    // The music player: "bgm" (the clip's name, null when none), playing, loop, volumes.
    static nlohmann::json DumpAudio();
    // {"cmd":"ad","outcome":O}: the next rewarded video ends as O.
    static std::optional<std::string> ChooseAdOutcome(const nlohmann::json& line);
};
