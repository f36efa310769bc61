/*
 * Feeds hand-built SDL events to the input translator and to the window's own event handler, then
 * reads what the game would see through the static Input state; no window is opened and no device
 * is needed. The tests call Input::BeginFrame between feeding and reading, because that call
 * starts the frame in which the fed events count. Input and AppLifecycle outlive a single test, so
 * the later tests reset Input at both ends, and the one that registers a listener removes it
 * again.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlInput.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/AppLifecycle.h"

using namespace engine;

namespace {
// SDL_Event is a union, so the position and the mouse id must go in through the member that
// matches the type. The default id 0 stands for an ordinary mouse; SDL_TOUCH_MOUSEID marks a mouse
// event that SDL made out of a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
        e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = SDL_BUTTON_LEFT;
    }
    return e;
}
// Finger positions are fractions of the window from 0 to 1, not pixels as for the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
}  // namespace

TEST(SdlInput, MouseIsPointerZeroInOutputPixelsAndTouchMiceAreIgnored) {
    SdlInput input;
    // A 640 x 360 window drawn at 1280 x 720 output pixels (a high-density display).
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 50), 640, 360, 1280, 720);
    // The same touch also arrives as finger events, so taking this one as well would report it
    // twice. It must leave no trace: two events remain out of three.
    input.Handle(Mouse(SDL_MOUSEMOTION, 101, 51, SDL_TOUCH_MOUSEID), 640, 360, 1280, 720);
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 110, 60), 640, 360, 1280, 720);
    Input::BeginFrame();
    const auto& events = Input::PointerEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Pointer, 0);
    EXPECT_EQ(events[0].Phase, PointerPhase::Down);
    // Window points are scaled to output pixels on each axis: 100 * 1280 / 640 = 200 and 50 * 720
    // / 360 = 100.
    EXPECT_EQ(events[0].Position, (Vec2{200, 100}));
    EXPECT_EQ(events[1].Phase, PointerPhase::Up);
    EXPECT_EQ(events[1].Position, (Vec2{220, 120}));
}

// Pointer 0 belongs to the mouse, so fingers count from 1: 77 becomes 1 and 88 becomes 2. The
// motion of finger 99 has no pointer to belong to and is dropped, which leaves five events from
// six calls.
TEST(SdlInput, FingersGetTheirOwnPointersAndNumbersAreReusedOnceAllAreUp) {
    SdlInput input;
    input.Handle(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f), 1280, 720, 1280, 720);
    input.Handle(Finger(SDL_FINGERDOWN, 88, 0.25f, 0.75f), 1280, 720, 1280, 720);
    input.Handle(Finger(SDL_FINGERMOTION, 99, 0.1f, 0.1f), 1280, 720, 1280, 720);  // never went down
    input.Handle(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f), 1280, 720, 1280, 720);
    input.Handle(Finger(SDL_FINGERUP, 88, 0.5f, 0.5f), 1280, 720, 1280, 720);
    // Both fingers are up by now, so a new SDL id starts again at pointer 1 instead of going on to
    // 3.
    input.Handle(Finger(SDL_FINGERDOWN, 55, 0, 0), 1280, 720, 1280, 720);
    Input::BeginFrame();
    const auto& e = Input::PointerEvents();
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].Pointer, 1);
    EXPECT_EQ(e[0].Position, (Vec2{640, 360}));
    EXPECT_EQ(e[1].Pointer, 2);
    // A quarter of 1280 is 320 and three quarters of 720 is 540.
    EXPECT_EQ(e[1].Position, (Vec2{320, 540}));
    EXPECT_EQ(e[2].Pointer, 1);
    EXPECT_EQ(e[2].Phase, PointerPhase::Up);
    EXPECT_EQ(e[4].Pointer, 1);
    EXPECT_EQ(e[4].Phase, PointerPhase::Down);
}

TEST(SdlInput, KeysIgnoreRepeats) {
    SdlInput input;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_a;
    input.Handle(e, 1, 1, 1, 1);
    Input::BeginFrame();
    EXPECT_TRUE(Input::KeyPressed(Key::A));
    // No key-up was sent in between, so the key is still held. The repeated key-down must not
    // count as a second press, or holding a key would trigger its action again and again.
    e.key.repeat = 1;
    input.Handle(e, 1, 1, 1, 1);
    Input::BeginFrame();
    EXPECT_FALSE(Input::KeyPressed(Key::A));
    EXPECT_TRUE(Input::KeyHeld(Key::A));
    EXPECT_EQ(SdlInput::TranslateKey(SDLK_F11), Key::F11);
    // A key without a mapping comes back as Key::Unknown.
    EXPECT_EQ(SdlInput::TranslateKey(SDLK_F1), Key::Unknown);
}

// The desktop pause keys: P and the gamepad's start button reach the game; other
// controller buttons do not.
TEST(SdlInput, PauseKeysReachTheGame) {
    // KeysIgnoreRepeats never releases A, and Input keeps its state from test to test, so this one
    // starts by clearing it.
    Input::Reset();
    SdlInput input;
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    input.Handle(e, 1, 1, 1, 1);
    // Down and up both arrive before the same BeginFrame. The press must still be seen in that
    // frame although the button is no longer held, otherwise a quick tap would be lost.
    e.type = SDL_CONTROLLERBUTTONUP;
    input.Handle(e, 1, 1, 1, 1);
    SDL_Event other{};
    other.type = SDL_CONTROLLERBUTTONDOWN;
    other.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    input.Handle(other, 1, 1, 1, 1);
    Input::BeginFrame();
    EXPECT_TRUE(Input::KeyPressed(Key::GamepadStart));
    EXPECT_FALSE(Input::KeyHeld(Key::GamepadStart));
    EXPECT_TRUE(Input::ConsumePausePress());
    EXPECT_FALSE(Input::ConsumePausePress()) << "taken once";
    EXPECT_EQ(SdlInput::TranslateKey(SDLK_p), Key::P);
    EXPECT_FALSE(Input::AttentionLost());
    Input::Reset();
}

// Every lifecycle event the platform sends reaches the game's listeners at once, in the
// order sent; only those that leave the player also pause (AttentionLost next frame).
TEST(SdlInput, LifecycleEventsReachTheGameAndLeavingOnesReadAsAttentionLost) {
    // WindowEvent matters only for SDL_WINDOWEVENT. An empty Expected means the listeners must
    // hear nothing, and Leaves is the value AttentionLost must have in the next frame.
    struct Case {
        Uint32 Type;
        Uint8 WindowEvent;
        std::optional<AppEvent> Expected;
        bool Leaves;
    };
    const Case cases[] = {
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, AppEvent::FocusLost, true},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, AppEvent::Minimised, true},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, AppEvent::FocusGained, false},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MOVED, std::nullopt, false},
        {SDL_APP_WILLENTERBACKGROUND, 0, AppEvent::WillEnterBackground, true},
        {SDL_APP_DIDENTERBACKGROUND, 0, AppEvent::DidEnterBackground, true},
        {SDL_APP_WILLENTERFOREGROUND, 0, AppEvent::WillEnterForeground, false},
        {SDL_APP_DIDENTERFOREGROUND, 0, AppEvent::DidEnterForeground, false},
        {SDL_APP_LOWMEMORY, 0, AppEvent::LowMemory, false},
    };
    Input::Reset();
    std::vector<AppEvent> heard;
    // The listener holds a reference to the local vector, so it has to be removed before the test
    // returns.
    int id = AppLifecycle::Listen([&heard](AppEvent e) { heard.push_back(e); });
    SdlWindow window;  // never opened: only its event handling is used
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Type) + "/" + std::to_string(c.WindowEvent));
        heard.clear();
        SDL_Event e{};
        e.type = c.Type;
        e.window.event = c.WindowEvent;
        window.HandleEvent(e);
        // Checked before BeginFrame, which shows that listeners are called inside HandleEvent and
        // do not wait for a frame.
        EXPECT_EQ(heard, c.Expected ? std::vector<AppEvent>{*c.Expected} : std::vector<AppEvent>{})
            << "heard before the next frame";
        Input::BeginFrame();
        EXPECT_EQ(Input::AttentionLost(), c.Leaves);
        Input::BeginFrame();
        EXPECT_FALSE(Input::AttentionLost()) << "one frame only";
    }
    // None of the cases above, going to the background included, may ask the program to end; only
    // SDL_APP_TERMINATING below does.
    EXPECT_FALSE(window.QuitRequested());
    SDL_Event end{};
    end.type = SDL_APP_TERMINATING;
    window.HandleEvent(end);
    EXPECT_EQ(heard.back(), AppEvent::Terminating);
    EXPECT_TRUE(window.QuitRequested()) << "the system ends the app: the run ends and saves";
    AppLifecycle::Unlisten(id);
    Input::Reset();
}
