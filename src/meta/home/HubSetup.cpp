/*
 * Makes the hub's component classes known by name and offers snapshots of its screens to the dump
 * registry. Register hands over types and callbacks, grouping the hub's own classes with the two
 * setups it calls in turn. The dump functions look the live page up at each call and keep no
 * pointer between dumps, so a page closed in the meantime is reported as absent.
 */
#include "meta/home/HubSetup.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/DumpRegistry.h"
#include "framework/save/LmSaveMgr.h"
#include "framework/ui/LmUiMgr.h"
#include "meta/ach/AchItem.h"
#include "meta/ach/PageAch.h"
#include "meta/book/BookBtnAnim.h"
#include "meta/book/BookItem.h"
#include "meta/book/PageBook.h"
#include "meta/history/HistoryItem.h"
#include "meta/history/PageHistory.h"
#include "meta/home/PageHome.h"
#include "meta/home/PageLevel.h"
#include "meta/home/PopupSetting.h"
#include "meta/home/PopupTeam.h"
#include "meta/load/PageLoad.h"
#include "meta/load/PopupPrivacy.h"
#include "meta/RunHistory.h"
#include "meta/power_up_ui/PowerUpUiSetup.h"
#include "meta/tank_ui/TankUiSetup.h"

namespace {

nlohmann::json DumpBoot() {
    // Without the page the result is still complete: state "none", loginButton false, and the
    // consent, which is read from the store and needs no page.
    const PageLoad* page = LmUiMgr::Instance().GetUIComp<PageLoad>(PageLoad::Prefab);
    const engine::Node* button = page ? page->btnLogin.Get() : nullptr;
    return {{"state", page ? PageLoad::StateName(page->BootState()) : "none"},
            {"loginButton", button && button->ActiveSelf()},
            {"agreePrivacy", LmSaveMgr::Instance().LoadBool("AgreePrivacy", false)}};
}

nlohmann::json DumpHome() {
    const PageHome* home = LmUiMgr::Instance().GetUIComp<PageHome>(PageHome::Prefab);
    nlohmann::json out = {{"open", home != nullptr},
                          {"forceResetPowerUp", LmSaveMgr::Instance().LoadBool("ForceResetPowerUp", false)}};
    // A closed page yields just "open" and "forceResetPowerUp"; readers must expect the other four
    // keys to be missing, not null.
    if (!home) return out;
    const engine::Node* block = home->blockLayer.Get();
    const engine::ui::Image* bg = home->imgBg.Get();
    const engine::Animator* anim = home->Anim();
    out["introEnded"] = home->IntroEnded();
    out["blockLayer"] = block && block->ActiveSelf();
    out["bgAlpha"] = bg ? bg->Tint.a : 0.0f;
    out["anim"] = anim ? anim->CurrentState() : "";
    return out;
}

}  // namespace

void HubSetup::Register() {
    // The string is the registry key and does not follow the C++ class name, so renaming a class
    // must leave its string alone.
    engine::ComponentRegistry::Register<PageLoad>("PageLoad");
    engine::ComponentRegistry::Register<PopupPrivacy>("PopupPrivacy");
    engine::ComponentRegistry::Register<PageHome>("PageHome");
    engine::ComponentRegistry::Register<PageLevel>("PageLevel");
    engine::ComponentRegistry::Register<PopupSetting>("PopupSetting");
    engine::ComponentRegistry::Register<PopupTeam>("PopupTeam");
    engine::ComponentRegistry::Register<PageAch>("PageAch");
    engine::ComponentRegistry::Register<AchItem>("AchItem");
    engine::ComponentRegistry::Register<PageBook>("PageBook");
    engine::ComponentRegistry::Register<BookItem>("BookItem");
    engine::ComponentRegistry::Register<BookBtnAnim>("BookBtnAnim");
    engine::ComponentRegistry::Register<PageHistory>("PageHistory");
    engine::ComponentRegistry::Register<HistoryItem>("HistoryItem");
    engine::DumpRegistry::Register("boot", DumpBoot);
    engine::DumpRegistry::Register("home", DumpHome);
    TankUiSetup::Register();
    PowerUpUiSetup::Register();
    engine::DumpRegistry::Register("ach", PageAch::Dump);
    engine::DumpRegistry::Register("book", PageBook::Dump);
    // The lambda fetches the RunHistory instance when a dump is asked for, not at registration.
    engine::DumpRegistry::Register("history", [] { return RunHistory::Instance().Dump(); });
    engine::DumpRegistry::Register("historyPage", PageHistory::Dump);
}
