/*
 * Translates SDL events into the engine's own input queue. Handle is the entry point: it scales
 * positions to output pixels, maps keys and buttons through the two Translate functions, and
 * passes the results to Input. The mouse is pointer 0 and fingers are numbered from 1. One game
 * controller is open at a time, and its last axis values are kept because SDL reports each axis
 * separately.
 */
#include "engine/backend/sdl/SdlInput.h"

#include <cmath>

namespace engine {
namespace {
// Below this the stick reads as centred; above it the range is rescaled to 0..1.
constexpr float DeadZone = 0.2f;
// Rescaling makes the value grow from 0 at the edge of the dead zone instead of jumping to 0.2.
// Half tilt, 0.5, gives (0.5 - 0.2) / 0.8 = 0.375. The clamp catches raw -32768, which divides to
// slightly beyond -1.
float StickAxis(int raw) {
    float v = static_cast<float>(raw) / 32767.0f;
    float m = std::fabs(v);
    if (m < DeadZone) return 0;
    float scaled = (m - DeadZone) / (1 - DeadZone);
    return v < 0 ? -(scaled > 1 ? 1 : scaled) : (scaled > 1 ? 1 : scaled);
}
}  // namespace

SdlInput::~SdlInput() {
    if (_controller) SDL_GameControllerClose(_controller);
}

// Letters and digits are mapped by offset, so the Key enum must keep A to Z and Num0 to Num9
// consecutive: SDLK_d is 3 past SDLK_a and becomes Key::A + 3.
Key SdlInput::TranslateKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (key - SDLK_0));
    switch (key) {
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: return Key::Enter;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_F11: return Key::F11;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftCtrl;
        case SDLK_RCTRL: return Key::RightCtrl;
        default: return Key::Unknown;
    }
}

// Takes a plain int, so SDL's invalid button value is accepted and ends in Unknown like any
// unmapped button.
Key SdlInput::TranslateButton(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return Key::GamepadSouth;
        case SDL_CONTROLLER_BUTTON_B: return Key::GamepadEast;
        case SDL_CONTROLLER_BUTTON_X: return Key::GamepadWest;
        case SDL_CONTROLLER_BUTTON_Y: return Key::GamepadNorth;
        case SDL_CONTROLLER_BUTTON_START: return Key::GamepadStart;
        case SDL_CONTROLLER_BUTTON_BACK: return Key::GamepadBack;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::GamepadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::GamepadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::GamepadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::GamepadRight;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return Key::GamepadLeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Key::GamepadRightShoulder;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return Key::GamepadLeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return Key::GamepadRightStick;
        default: return Key::Unknown;
    }
}

// A pad that goes away lets go of everything it held.
void SdlInput::ReleaseButtons() {
    // Held buttons are not tracked here, so a release is queued for every mapped button, pressed
    // or not.
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        if (Key k = TranslateButton(b); k != Key::Unknown) Input::QueueKey(k, false);
}

// Gives a finger its pointer number, or -1 when it is unknown and `create` is false. Handle
// creates on touch-down alone, so a motion or lift without a known touch is ignored.
int SdlInput::FingerPointer(SDL_FingerID finger, bool create) {
    auto it = _fingers.find(finger);
    if (it != _fingers.end()) return it->second;
    if (!create) return -1;
    // Numbers are reused once every finger is up, so pointers stay small.
    if (_fingers.empty()) _nextFinger = 1;
    // Two fingers get 1 and 2. If the first lifts and another lands while the second stays down,
    // the new one gets 3, so a number is never shared during a gesture.
    return _fingers[finger] = _nextFinger++;
}

// SDL's vertical axis grows downward; the sign is flipped so that pushing up is positive.
void SdlInput::UpdateStick() { Input::SetGamepadStick({StickAxis(_axisX), -StickAxis(_axisY)}); }

void SdlInput::Handle(const SDL_Event& e, int windowW, int windowH, int outputW, int outputH) {
    // Mouse positions arrive in window units, which differ from pixels on high-density displays: a
    // window 800 wide with 1600 output pixels gives a factor of 2, so x 100 becomes 200. A zero
    // window size falls back to 1 instead of dividing by zero.
    float sx = windowW > 0 ? static_cast<float>(outputW) / windowW : 1;
    float sy = windowH > 0 ? static_cast<float>(outputH) / windowH : 1;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can also report a touch as a mouse event under this id; letting it through would
            // count the finger twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            Input::QueuePointer({0, e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                                 {e.button.x * sx, e.button.y * sy}});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Input::QueuePointer({0, PointerPhase::Move, {e.motion.x * sx, e.motion.y * sy}});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int pointer = FingerPointer(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (pointer < 0) break;
            PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                 : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                          : PointerPhase::Move;
            // Finger positions are normalized to 0..1, so they take the full output size and not
            // the window scale.
            Input::QueuePointer({pointer, phase, {e.tfinger.x * outputW, e.tfinger.y * outputH}});
            // Forgotten after the Up is queued, because that event still needs the finger's
            // number.
            if (e.type == SDL_FINGERUP) _fingers.erase(e.tfinger.fingerId);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat from a held key is dropped, leaving one press and one release.
            if (e.key.repeat) break;
            Input::QueueKey(TranslateKey(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For this event `which` is a device index, while the removal and axis events carry an
            // instance id, hence the different handling. Further pads are ignored while one is
            // open.
            if (!_controller) _controller = SDL_GameControllerOpen(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (_controller && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(_controller)) == e.cdevice.which) {
                SDL_GameControllerClose(_controller);
                _controller = nullptr;
                // A closed pad sends no more axis events, so without this reset the stick would
                // stay at its last tilt.
                _axisX = _axisY = 0;
                UpdateStick();
                ReleaseButtons();
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            Input::QueueKey(TranslateButton(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (!_controller || SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(_controller)) != e.caxis.which) break;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) _axisX = e.caxis.value;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) _axisY = e.caxis.value;
            // An event brings one axis; the other keeps its stored value, so the stick is always
            // sent as a full pair.
            UpdateStick();
            break;
        default:
            break;
    }
}

}  // namespace engine
