#pragma once
// Translates SDL events into the backend-neutral engine::Input state: the mouse (left
// button) as pointer 0, touch fingers as pointers 1, 2, ..., keys, and the first game
// controller's left stick and buttons (by position: the south button A confirms, the east
// button B goes back, whatever the pad prints on them). Positions are converted to renderer output pixels, which are
// the target pixels the frame is drawn in (they differ from window coordinates on
// high-density displays).
#include <map>

#include <SDL.h>

#include "engine/render/Input.h"

namespace engine {

class SdlInput {
public:
    ~SdlInput();
    // Feeds one event; windowSize and outputSize convert mouse coordinates.
    void Handle(const SDL_Event& event, int windowW, int windowH, int outputW, int outputH);
    static Key TranslateKey(SDL_Keycode key);
    static Key TranslateButton(int controllerButton);

private:
    int FingerPointer(SDL_FingerID finger, bool create);
    void UpdateStick();
    void ReleaseButtons();
    std::map<SDL_FingerID, int> _fingers;
    int _nextFinger = 1;
    SDL_GameController* _controller = nullptr;
    int _axisX = 0, _axisY = 0;
};

}  // namespace engine
