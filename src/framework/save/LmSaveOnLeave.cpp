/*
 * Registers a listener that checkpoints the store on events CallsForSave accepts, then logs the
 * event's name.
 */
#include "framework/save/LmSaveOnLeave.h"

#include <string>

#include "engine/core/AppLifecycle.h"
#include "engine/core/Log.h"
#include "framework/save/LmSaveMgr.h"

void LmSaveOnLeave::Install() {
    // The static's initialiser runs once, so repeated calls add no second listener.
    static const bool installed = [] {
        engine::AppLifecycle::Listen([](engine::AppEvent event) {
            if (!engine::AppLifecycle::CallsForSave(event)) return;
            LmSaveMgr::Instance().Checkpoint();
            engine::Log::Info(std::string("save: kept on ") + engine::AppLifecycle::Name(event));
        });
        return true;
    }();
    (void)installed;
}
