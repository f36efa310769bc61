/*
 * Checks which application events fold the settings store's log into its main file. For each case
 * a new value is saved so that the log has content, the event is sent, and the log's size tells
 * whether the fold took place.
 */
#include "framework/save/LmSaveOnLeave.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/core/AppLifecycle.h"
#include "engine/platform/SettingsStore.h"
#include "framework/save/LmSaveMgr.h"
#include "support/TempDir.h"

using engine::AppEvent;
using engine::AppLifecycle;

namespace {

// The store's log is folded into the file itself (and emptied) by a checkpoint.
uintmax_t LogSize(const std::filesystem::path& dir) {
    // A log file that is missing gives an error here and counts as empty.
    std::error_code ec;
    uintmax_t size = std::filesystem::file_size(dir / "settings.db-wal", ec);
    return ec ? 0 : size;
}

TEST(LmSaveOnLeaveTest, LeavingRunningShortOfMemoryOrEndingPutTheSavesIntoTheFileItself) {
    struct Case {
        AppEvent Event;
        bool Saves;
    };
    const Case cases[] = {
        {AppEvent::FocusLost, true},          {AppEvent::Minimised, true},
        {AppEvent::WillEnterBackground, true}, {AppEvent::DidEnterBackground, true},
        {AppEvent::LowMemory, true},          {AppEvent::Terminating, true},
        {AppEvent::FocusGained, false},       {AppEvent::DidEnterForeground, false},
    };
    TempDir dir("tankgame-leave-");
    engine::SettingsStore::Open(dir.Root().string());
    LmSaveOnLeave::Install();
    LmSaveOnLeave::Install();  // once only, however often the setup runs
    int gold = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(AppLifecycle::Name(c.Event));
        LmSaveMgr::Instance().SaveInt("Gold", ++gold);
        // Without content beforehand, an empty log after the event would prove nothing. The rising
        // gold value makes each case write something new.
        ASSERT_GT(LogSize(dir.Root()), 0u);
        AppLifecycle::Notify(c.Event);
        EXPECT_EQ(LogSize(dir.Root()) == 0, c.Saves);
    }
    engine::Engine::ResetForTests();
}

}  // namespace
