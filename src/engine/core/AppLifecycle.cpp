/*
 * Passes application events to registered listeners and maps events to and from script names.
 * Listen returns the id that Unlisten takes, and Notify calls the listeners registered when it
 * starts. LeavesPlayer and CallsForSave classify events, the second including all of the first.
 */
#include "engine/core/AppLifecycle.h"

#include <utility>
#include <vector>

namespace engine {
namespace {

struct Entry {
    int Id;
    AppLifecycle::Listener Run;
};

// Built on first call, so listeners can be added during static initialisation.
std::vector<Entry>& Listeners() {
    static std::vector<Entry> listeners;
    return listeners;
}

struct Named {
    AppEvent Event;
    const char* Name;
};

// Both Name and FromName search this table; an event left out of it would be named "?" and could
// not be parsed.
constexpr Named Names[] = {
    {AppEvent::FocusLost, "focus_lost"},
    {AppEvent::FocusGained, "focus_gained"},
    {AppEvent::Minimised, "minimised"},
    {AppEvent::WillEnterBackground, "will_enter_background"},
    {AppEvent::DidEnterBackground, "background"},
    {AppEvent::WillEnterForeground, "will_enter_foreground"},
    {AppEvent::DidEnterForeground, "foreground"},
    {AppEvent::LowMemory, "low_memory"},
    {AppEvent::Terminating, "terminating"},
};

}  // namespace

void AppLifecycle::Notify(AppEvent event) {
    // A listener may add or remove listeners; run over a copy so that none is skipped.
    std::vector<Entry> listeners = Listeners();
    // A listener removed during the loop still gets this event; one added waits for the next.
    for (const Entry& e : listeners) e.Run(event);
}

int AppLifecycle::Listen(Listener listener) {
    static int next = 0;
    // Ids count up from 1 and are not reused, so a stale id removes nothing.
    Listeners().push_back({++next, std::move(listener)});
    return next;
}

void AppLifecycle::Unlisten(int id) {
    auto& all = Listeners();
    std::erase_if(all, [id](const Entry& e) { return e.Id == id; });
}

bool AppLifecycle::LeavesPlayer(AppEvent event) {
    return event == AppEvent::FocusLost || event == AppEvent::Minimised || event == AppEvent::WillEnterBackground ||
           event == AppEvent::DidEnterBackground;
}

bool AppLifecycle::CallsForSave(AppEvent event) {
    return LeavesPlayer(event) || event == AppEvent::LowMemory || event == AppEvent::Terminating;
}

const char* AppLifecycle::Name(AppEvent event) {
    for (const Named& n : Names)
        if (n.Event == event) return n.Name;
    return "?";
}

std::optional<AppEvent> AppLifecycle::FromName(const std::string& name) {
    for (const Named& n : Names)
        if (name == n.Name) return n.Event;
    return std::nullopt;
}

}  // namespace engine
