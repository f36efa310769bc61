/*
 * Makes the framework's component classes known under the names that templates use, and publishes
 * the state of LmUiMgr as the "ui" dump. Register does it all in one pass, in which base classes
 * come before the classes that name them.
 */
#include "framework/ui/LmUiSetup.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/DumpRegistry.h"
#include "framework/comp/LmEffectsSetup.h"
#include "framework/ui/LmButtonHold.h"
#include "framework/ui/LmCanvas.h"
#include "framework/ui/LmFruitItem.h"
#include "framework/ui/LmFruitMachine.h"
#include "framework/ui/LmPage.h"
#include "framework/ui/LmPopup.h"
#include "framework/ui/LmSafeArea.h"
#include "framework/ui/LmTipsBar.h"
#include "framework/ui/LmUiMgr.h"
#include "framework/ui/LmVirtualList.h"
#include "framework/ui/LmVirtualListItem.h"

void LmUiSetup::Register() {
    // Bases first: LmPopup inherits LmPage's named fields and methods.
    engine::ComponentRegistry::Register<LmPage>("LmPage");
    // LmPopup::Reflect refers to its base by the string "LmPage", so that string and the name
    // registered above must change together.
    engine::ComponentRegistry::Register<LmPopup>("LmPopup");
    engine::ComponentRegistry::Register<LmTipsBar>("LmTipsBar");
    engine::ComponentRegistry::Register<LmCanvas>("LmCanvas");
    // Its Reflect names no fields, so a template can place it but has no field of its own to set.
    engine::ComponentRegistry::Register<LmSafeArea>("LmSafeArea");
    // Widgets; entry classes of the pages name LmVirtualListItem as their base.
    engine::ComponentRegistry::Register<LmVirtualListItem>("LmVirtualListItem");
    engine::ComponentRegistry::Register<LmVirtualList>("LmVirtualList");
    engine::ComponentRegistry::Register<LmButtonHold>("LmButtonHold");
    engine::ComponentRegistry::Register<LmFruitItem>("LmFruitItem");
    engine::ComponentRegistry::Register<LmFruitMachine>("LmFruitMachine");
    // Screens place effects too (looping tweens, title text effects).
    LmEffectsSetup::Register();
    // The manager is asked at each dump, so the result shows the state at that moment and not at
    // registration.
    engine::DumpRegistry::Register("ui", [] { return LmUiMgr::Instance().Dump(); });
}
