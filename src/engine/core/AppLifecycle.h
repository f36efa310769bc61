#pragma once
// The application's lifecycle as the game sees it: the window losing or regaining focus,
// the system moving the app to the background and back, running short of memory, ending
// it. The backend translates its platform's events into these (the desktop window sends
// focus and minimising; a phone sends all of them) and the automation can send them too.
//
// Notify runs every listener at once, on the main thread, before the next frame: a phone
// may stop the process soon after sending the background or low-memory event, so whatever
// must survive is written right there rather than at the next frame.
#include <functional>
#include <optional>
#include <string>

namespace engine {

enum class AppEvent {
    FocusLost,
    FocusGained,
    Minimised,
    WillEnterBackground,
    DidEnterBackground,
    WillEnterForeground,
    DidEnterForeground,
    LowMemory,
    Terminating,
};

class AppLifecycle {
public:
    using Listener = std::function<void(AppEvent)>;

    // Runs the listeners in the order they were added.
    static void Notify(AppEvent event);
    // Returns an id for Unlisten. Listeners outlive test resets: they belong to the
    // program's setup, not to one run's state.
    static int Listen(Listener listener);
    static void Unlisten(int id);

    // The player is no longer looking: focus went elsewhere, the window was minimised, or
    // the app is going to the background.
    static bool LeavesPlayer(AppEvent event);
    // Something the player built up should be written now (leaving, memory short, ending).
    static bool CallsForSave(AppEvent event);

    // Names used by scripts and logs: "focus_lost", "minimised", "background", ...
    static const char* Name(AppEvent event);
    static std::optional<AppEvent> FromName(const std::string& name);
};

}  // namespace engine
