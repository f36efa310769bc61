/*
 * Publishes the state of the managers as named JSON dumps and adds the script command that picks
 * how the next rewarded video ends. Register only files functions and component types under their
 * names. The dump functions fetch their singletons when they are called, so a dump shows the state
 * of that moment, not of registration. The names and JSON keys are what scripts and tests look up,
 * so changing one breaks its readers.
 */
#include "meta/MetaSetup.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/DumpRegistry.h"
#include "framework/audio/LmAudioMgr.h"
#include "framework/i18n/LmI18NImg.h"
#include "framework/i18n/LmI18NMgr.h"
#include "framework/i18n/LmI18NText.h"
#include "meta/AchMgr.h"
#include "meta/BagMgr.h"
#include "meta/OptionsMgr.h"
#include "framework/ui/LmUiMgr.h"
#include "meta/options/PopupControls.h"
#include "meta/options/PopupOptions.h"
#include "meta/PowerUpMgr.h"
#include "meta/TankMgr.h"
#include "sdk/ad/LmAdMgr.h"
#include "sdk/ad/LocalAdSdk.h"
#include "tables/Ach.h"

namespace {

// Writes a map as a JSON object with decimal string keys, so {1: 50} becomes {"1": 50}. Left to
// itself, the JSON library would turn a map without string keys into an array of pairs. The cast
// lets enum keys through as well as integers.
template <class Map>
nlohmann::json IntKeyed(const Map& map) {
    // Created as an object so that an empty map gives {} and not null.
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : map) out[std::to_string(static_cast<int64_t>(key))] = value;
    return out;
}

}  // namespace

void MetaSetup::Register(const CommandSink& addCommand) {
    LmI18NText::Register();
    LmI18NImg::Register();
    engine::DumpRegistry::Register("BagMgr", DumpBag);
    engine::DumpRegistry::Register("TankMgr", DumpTanks);
    engine::DumpRegistry::Register("PowerUpMgr", DumpPowerUps);
    engine::DumpRegistry::Register("AchMgr", DumpAch);
    engine::DumpRegistry::Register("LmAdMgr", DumpAds);
    engine::DumpRegistry::Register("LmAudioMgr", DumpAudio);
    engine::DumpRegistry::Register("LmI18NMgr", [] { return nlohmann::json{{"curLang", LmI18NMgr::Instance().CurLang()}}; });
    engine::ComponentRegistry::Register<PopupOptions>("PopupOptions");
    engine::ComponentRegistry::Register<PopupControls>("PopupControls");
    engine::DumpRegistry::Register("controls", [] {
        // The lookup can yield null, and then the dump still answers, with open set to false.
        const auto* page = LmUiMgr::Instance().GetUIComp<PopupControls>(PopupControls::Prefab);
        return page ? page->Dump() : nlohmann::json{{"open", false}};
    });
    engine::DumpRegistry::Register("OptionsMgr", [] { return OptionsMgr::Instance().Dump(); });
    addCommand("ad", ChooseAdOutcome);
}

std::optional<std::string> MetaSetup::ChooseAdOutcome(const nlohmann::json& line) {
    const char* expected = "ad needs \"outcome\": \"watched\", \"skipped\", \"load_fail\", \"play_fail\" or \"invalid\"";
    // The order matters: the key must exist before the const line is indexed, and it must hold a
    // string before get, which would throw on another type.
    if (!line.contains("outcome") || !line["outcome"].is_string()) return expected;
    std::optional<AdOutcome> outcome = AdOutcomeFromName(line["outcome"].get<std::string>());
    // An unknown name returns before SetNextOutcome, so a mistyped command leaves the earlier
    // choice in place.
    if (!outcome) return expected;
    LocalAdSdk::SetNextOutcome(*outcome);
    return std::nullopt;
}

nlohmann::json MetaSetup::DumpAds() {
    LmAdMgr& ads = LmAdMgr::Instance();
    // Empty when no outcome is set; nextOutcome is then null, so the key is present either way.
    std::optional<AdOutcome> next = LocalAdSdk::NextOutcome();
    return {{"totalAdTimes", ads.TotalAdTimes()},
            {"todayAdTimes", ads.TodayAdTimes()},
            {"lastAdDate", ads.LastAdDate()},
            {"currAdId", ads.CurrAdId()},
            {"loadHolds", ads.HeldHolds()},
            {"videoShowing", LocalAdSdk::ShowingVideo() != nullptr},
            {"nextOutcome", next ? nlohmann::json(std::string(AdOutcomeName(*next))) : nlohmann::json(nullptr)}};
}

// Without a music source, ready, playing and loop are false and bgm is null, while the volumes and
// canShake are still reported.
nlohmann::json MetaSetup::DumpAudio() {
    const LmAudioMgr& audio = LmAudioMgr::Instance();
    const engine::AudioSource* bgm = audio.BgmSource();
    const engine::AudioClip* clip = bgm && bgm->Clip() ? bgm->Clip().get() : nullptr;
    return {{"ready", bgm != nullptr},
            {"bgm", clip ? nlohmann::json(clip->Name) : nlohmann::json(nullptr)},
            {"playing", bgm && bgm->IsPlaying()},
            {"loop", bgm && bgm->Loop()},
            {"bgmVolume", audio.BgmVolume()},
            {"soundVolume", audio.SoundVolume()},
            {"canShake", audio.CanShake()}};
}

// Gold and energy also appear in items under "1" and "2" once stored. Before that, the named
// fields show 0 and items lacks the key.
nlohmann::json MetaSetup::DumpBag() {
    const BagMgr& bag = BagMgr::Instance();
    return {{"gold", bag.GetItemNum(BagMgr::GoldId)},
            {"energy", bag.GetItemNum(BagMgr::EnergyId)},
            {"items", IntKeyed(bag.ItemDict())},
            {"lastRecoverEnergyTime", bag.LastRecoverEnergyTime()},
            {"recovering", bag.IsRecovering()}};
}

nlohmann::json MetaSetup::DumpTanks() {
    const TankMgr& tanks = TankMgr::Instance();
    return {{"hasTanks", tanks.HasTanks}, {"buyTankTimes", tanks.BuyTankTimes}};
}

nlohmann::json MetaSetup::DumpPowerUps() {
    const PowerUpMgr& powerUps = PowerUpMgr::Instance();
    nlohmann::json attrs = nlohmann::json::object();
    for (const auto& [key, value] : powerUps.PowerUpAttrDict()) {
        // A key without an enum name is written as its number, so its value still shows up in the
        // dump.
        auto name = cfgs::CfgEnumName(key);
        attrs[name ? std::string(*name) : std::to_string(static_cast<int32_t>(key))] = value;
    }
    return {{"levels", IntKeyed(powerUps.PowerUpDict())},
            {"cost", powerUps.PowerUpCost()},
            {"totalLv", powerUps.TotalPowerUpLv()},
            {"attrs", attrs}};
}

nlohmann::json MetaSetup::DumpAch() {
    const AchMgr& ach = AchMgr::Instance();
    nlohmann::json unlocked = nlohmann::json::object();
    // Walks the enum's members, so a new reward type with a set appears by itself. Types without
    // one, such as Gold, give nullptr and are left out.
    for (const auto& [type, name] : cfgs::CfgEnumMembers<cfgs::EAchRewardType>::Items)
        if (const std::set<int32_t>* set = ach.UnlockedSet(type)) unlocked[std::string(name)] = *set;
    // Holds ids in the order the rows passed, whereas passed comes from a set and is ascending.
    // Starting as an array makes an empty list print as [] and not null.
    nlohmann::json forEnd = nlohmann::json::array();
    for (const cfgs::Ach* row : ach.PassAchSetForEnd) forEnd.push_back(row->Id);
    return {{"passed", ach.PassAchSet()},
            {"passedForEnd", forEnd},
            {"healTotal", ach.HealTotal()},
            {"openBoxTotal", ach.OpenBoxTotal()},
            {"killTotal", ach.KillTotal()},
            {"pickUpTotal", IntKeyed(ach.PickUpTotalDict())},
            {"unlocked", unlocked}};
}
