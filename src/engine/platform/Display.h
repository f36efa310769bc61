#pragma once
// Whether the game fills the screen: the one window setting the game asks of the
// platform. The game states what it wants (SetFullscreen); the backend that owns the
// window applies it (SetBackend) and makes its own changes (a desktop's fullscreen key)
// through the same call, so the game's listener hears every change, from either side.
//
// Without a backend (headless, or before the window opens) the wish is only kept; a
// window that opens later starts in it.
#include <functional>

namespace engine {

class Display {
public:
    static bool Fullscreen();
    // Applies through the backend and tells the listener when the state changes.
    static void SetFullscreen(bool on);

    using Apply = std::function<void(bool fullscreen)>;
    // The window's way of going fullscreen and back; an empty function when it closes.
    static void SetBackend(Apply apply);
    // Told after each change (one listener: the owner of the stored setting).
    static void SetListener(std::function<void(bool fullscreen)> listener);
};

}  // namespace engine
