/*
 * Keeps the fullscreen wish and passes each change first to the window's backend, then to the
 * listener.
 */
#include "engine/platform/Display.h"

#include "engine/core/TestReset.h"

namespace engine {
namespace {

struct DisplayState {
    bool Fullscreen = false;
    Display::Apply Backend;
    std::function<void(bool)> Listener;
};

DisplayState& DisplayStatus() {
    static DisplayState* state = [] {
        auto* s = new DisplayState;
        TestReset::Register([s] { *s = DisplayState{}; });
        return s;
    }();
    return *state;
}

}  // namespace

bool Display::Fullscreen() { return DisplayStatus().Fullscreen; }

void Display::SetFullscreen(bool on) {
    DisplayState& s = DisplayStatus();
    // Together with storing the flag before the calls, this ends the recursion when a callback
    // reports the same value back.
    if (s.Fullscreen == on) return;
    s.Fullscreen = on;
    if (s.Backend) s.Backend(on);
    // Called through a copy, so the listener may replace itself while it runs.
    if (auto listener = s.Listener) listener(on);
}

void Display::SetBackend(Apply apply) { DisplayStatus().Backend = std::move(apply); }

void Display::SetListener(std::function<void(bool)> listener) { DisplayStatus().Listener = std::move(listener); }

}  // namespace engine
