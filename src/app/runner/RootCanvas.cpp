/*
 * Hands out the one root LmCanvas of a run, building it from its prefab when Open finds none. Made
 * holds the reference, Get hides it once destruction has begun, and Open tries Get, then the UI
 * manager's canvas, then a new instance.
 */
#include "app/runner/RootCanvas.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TestReset.h"
#include "framework/ui/LmCanvas.h"
#include "framework/ui/LmUiMgr.h"

namespace {

engine::Ref<LmCanvas>& Made() {
    static engine::Ref<LmCanvas> canvas;
    return canvas;
}

[[maybe_unused]] const bool resetRegistered = [] {
    engine::TestReset::Register([] { Made() = nullptr; });
    return true;
}();

}  // namespace

LmCanvas* RootCanvas::Get() {
    LmCanvas* canvas = Made().Get();
    return canvas && !canvas->IsDestroying() ? canvas : nullptr;
}

LmCanvas* RootCanvas::Open(bool withBootPage) {
    if (LmCanvas* canvas = Get()) return canvas;
    // A canvas made by other means (tests that build their own screens) is the one.
    if (LmCanvas* canvas = LmUiMgr::Instance().Canvas()) return canvas;
    engine::AssetInstance made = engine::AssetStore::Instance().Instantiate(Prefab, nullptr);
    LmCanvas* canvas = made.Root ? made.Root->GetComponent<LmCanvas>() : nullptr;
    if (!canvas) return nullptr;
    // Emptied before the canvas is stored or returned. A canvas found by the two earlier checks
    // keeps its BootPage, whatever withBootPage says.
    if (!withBootPage) canvas->BootPage.clear();
    Made() = engine::Ref<LmCanvas>(canvas);
    return canvas;
}
