#pragma once
// The backend-neutral input state of one frame. Backends (window, headless scripts) feed
// it between frames; game code and the UI toolkit read it during the frame.
//
// Frames: events that arrive between two frames are delivered to the next frame only.
// When a display refresh runs several fixed frames, the first sees the events and the
// pressed/released flags; the others see none (held keys and the stick stay held).
//
// Pointers: the mouse is pointer 0 (left button), touch fingers are 1, 2, ... in the
// order they touched. Positions are target pixels (the DrawList's space, top-left
// origin, y down), so the UI toolkit hit-tests in the space it draws in.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/AppLifecycle.h"
#include "engine/core/Math.h"

namespace engine {

enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerEvent {
    int Pointer = 0;
    PointerPhase Phase = PointerPhase::Down;
    Vec2 Position;  // target pixels
};

// Keyboard keys, then the first game controller's buttons from GamepadStart on, fed like
// keys (the backend maps its layout onto them by position: South is A, East is B). What
// each does is InputMap's; letters and digits run in order so backends can count on them.
enum class Key {
    Unknown, Left, Right, Up, Down, Space, Enter, Escape, Backspace, Tab,
    F11, LeftAlt, RightAlt, LeftShift, RightShift, LeftCtrl, RightCtrl,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    GamepadStart, GamepadSouth, GamepadEast, GamepadWest, GamepadNorth, GamepadBack,
    GamepadUp, GamepadDown, GamepadLeft, GamepadRight,
    GamepadLeftShoulder, GamepadRightShoulder, GamepadLeftStick, GamepadRightStick,
    Count
};

class Input {
public:
    // ---- backend side
    static void QueuePointer(const PointerEvent& e);
    static void QueueKey(Key key, bool down);
    static void SetGamepadStick(Vec2 stick);  // each axis -1..1, dead zone applied by the backend
    // The window lost the player's attention (focus went elsewhere, it was minimised, the
    // app went to the background); the next frame reads it as AttentionLost.
    static void QueueAttentionLost();
    // A lifecycle event from the platform: its listeners run now (AppLifecycle), and one
    // that leaves the player is also read as AttentionLost by the next frame.
    static void QueueAppEvent(AppEvent event);
    // Starts a frame: queued events become this frame's, the previous frame's go.
    static void BeginFrame();

    // ---- consumer side (during a frame)
    static const std::vector<PointerEvent>& PointerEvents();
    static bool PointerHeld(int pointer);
    static Vec2 PointerPosition(int pointer);  // last known position
    static bool KeyHeld(Key key);
    static bool KeyPressed(Key key);   // went down since the previous frame
    static bool KeyReleased(Key key);  // went up since the previous frame
    // A press that one reader takes: true for the first caller in the frame the key went
    // down, false for every later one (so a key the UI acted on does not act twice).
    static bool ConsumeKeyPress(Key key);
    // The pause action's keys (P, the gamepad's start) or the back action's (Escape, the
    // pad's B) pressed this frame and not yet taken: in a fight, back with nothing on
    // screen to go back from pauses. Takes them all.
    static bool ConsumePausePress();
    static bool AttentionLost();
    static Vec2 GamepadStick();
    // The direction actions' keys (by default arrows/WASD, the pad's cross) and the stick as
    // one direction, each axis -1..1 (+y = up).
    static Vec2 MoveAxis();

    // Claims the move axis for the rest of the frame (the UI navigates with it): it reads
    // as centred until the next BeginFrame.
    static void ClaimMoveAxis();
    static bool MoveAxisClaimed();

    static void Reset();

private:
    struct State;
    static State& S();
};

}  // namespace engine
