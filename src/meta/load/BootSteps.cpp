/*
 * Runs the start-up steps, each guarded by its own flag in one shared record. The order between
 * steps is left to the callers; no step checks that another has run.
 */
#include "meta/load/BootSteps.h"

#include "engine/core/TestReset.h"
#include "framework/audio/LmAudioMgr.h"
#include "framework/i18n/LmI18NMgr.h"
#include "meta/AchMgr.h"
#include "meta/BagMgr.h"
#include "meta/OptionsMgr.h"
#include "meta/PowerUpMgr.h"
#include "meta/TankMgr.h"
#include "sdk/ad/LmAdMgr.h"
#include "sdk/report/PlatformLogin.h"

namespace {

struct Done {
    bool Sdks = false;
    bool Services = false;
    bool Managers = false;
};

Done& State() {
    static Done done;
    return done;
}

// Just the flags go back to false, so the next calls run each Init again.
[[maybe_unused]] const bool resetRegistered = [] {
    engine::TestReset::Register([] { State() = Done{}; });
    return true;
}();

}  // namespace

void BootSteps::StartSdks() {
    if (State().Sdks) return;
    // Set before the work, so a call that comes back in from within an Init returns at once.
    State().Sdks = true;
    LmAdMgr::Instance().Init();
    PlatformLogin::Init();
}

void BootSteps::StartServices() {
    if (State().Services) return;
    State().Services = true;
    LmAudioMgr::Instance().Init();
    LmI18NMgr::Instance().Init();
    OptionsMgr::Instance().Init();
}

void BootSteps::InitManagers() {
    if (State().Managers) return;
    State().Managers = true;
    BagMgr::Instance().Init();
    TankMgr::Instance().Init();
    PowerUpMgr::Instance().Init();
    AchMgr::Instance().Init();
}

// These turn true when a step begins, not when its work is done.
bool BootSteps::SdksStarted() { return State().Sdks; }
bool BootSteps::ServicesStarted() { return State().Services; }
bool BootSteps::ManagersReady() { return State().Managers; }
