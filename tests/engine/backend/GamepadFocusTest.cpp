// The gamepad and injected keys reach focus through the SDL backend: a virtual game
// controller's stick and buttons move focus, confirm and go back; the key command goes
// through SDL's event queue when video is up and straight to the input state otherwise.
#include <gtest/gtest.h>

#include <SDL.h>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/backend/sdl/KeyAutomation.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/render/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/UiTestScene.h"

using namespace uitest;

namespace {

// Plugs a virtual controller into SDL and drives the game through the backend: Button and Stick
// set the pad's state, Pump carries it through SDL events into Input and steps one frame. A fatal
// failure in SetUp skips the test body but still runs TearDown, hence the check of _joystick
// there.
class GamepadFocusTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0) << SDL_GetError();
        int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        _deviceIndex = index;
        _joystick = SDL_JoystickOpen(index);
        ASSERT_NE(_joystick, nullptr) << SDL_GetError();
        ASSERT_TRUE(SDL_IsGameController(index)) << "the virtual pad should read as a game controller";
        Pump();  // the backend opens the controller when SDL reports it
    }
    void TearDown() override {
        // The backend goes first, as it has the controller open and SDL's controller subsystem is
        // shut down below.
        _input.reset();
        if (_joystick) SDL_JoystickClose(_joystick);
        SDL_JoystickDetachVirtual(_deviceIndex);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    }

    // SDL's events into the backend, then one frame of the game.
    void Pump() {
        // The order matters: the update turns the virtual pad's state into events, Handle passes
        // them on, BeginFrame makes them this frame's input, and only then does Step let the UI
        // read it.
        SDL_JoystickUpdate();
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e)) _input->Handle(e, 1920, 1080, 1920, 1080);
        Input::BeginFrame();
        Engine::Step(1 / 60.0f);
    }
    // Press and release go in separate frames. Set together before one Pump, the pad would show
    // only its final, released state and the press would be lost.
    void Button(SDL_GameControllerButton b) {
        SDL_JoystickSetVirtualButton(_joystick, b, 1);
        Pump();
        SDL_JoystickSetVirtualButton(_joystick, b, 0);
        Pump();
    }
    void Stick(Sint16 x) {
        SDL_JoystickSetVirtualAxis(_joystick, SDL_CONTROLLER_AXIS_LEFTX, x);
        Pump();
    }
    static std::string FocusName() {
        Node* n = FocusNavigator::Instance().Focused();
        return n ? n->Name() : "";
    }

    UiScene Scene{{1920, 1080}};
    // Made with the fixture, before SetUp starts the controller subsystem, so the pad reaches it
    // as a device event in the first Pump.
    std::unique_ptr<SdlInput> _input = std::make_unique<SdlInput>();
    SDL_Joystick* _joystick = nullptr;
    int _deviceIndex = -1;
};

TEST_F(GamepadFocusTest, TheStickMovesFocusTheSouthButtonPressesAndTheEastButtonGoesBack) {
    Node* screen = UiScene::Box(Scene.Root, "Screen", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto* scope = screen->AddComponent<FocusScope>();
    std::map<std::string, int> clicks;
    for (auto [name, x] : {std::pair{"Left", -300.0f}, std::pair{"Right", 300.0f}, std::pair{"Close", 800.0f}}) {
        // Close sits at y = 400, off the row the other two share. name is a const char*, so the
        // std::string makes this a comparison of text and not of addresses.
        Node* n = UiScene::Panel(screen, name, {x, name == std::string("Close") ? 400.0f : 0.0f});
        n->AddComponent<engine::ui::Button>()->AddListener([&clicks, name = std::string(name)] { ++clicks[name]; });
    }
    scope->DefaultFocus = screen->Find("Left");
    scope->BackButton = screen->Find("Close");
    Pump();
    Stick(32767);  // the first push shows the mark
    Stick(0);
    EXPECT_EQ(FocusName(), "Left");
    Stick(32767);
    EXPECT_EQ(FocusName(), "Right");
    EXPECT_EQ(Input::MoveAxis(), (Vec2{0, 0})) << "a navigable screen keeps the stick from steering";
    Stick(0);
    Button(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(clicks["Right"], 1);
    Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(FocusName(), "Left");
    // Goes back through the scope's BackButton while Left has focus; the zero count for Left shows
    // that the focused button was not pressed.
    Button(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(clicks["Close"], 1);
    EXPECT_EQ(clicks["Left"], 0);
}

TEST(KeyAutomation, KeysGoThroughSdlsQueueWhenVideoIsUpAndStraightInOtherwise) {
    // An empty result means no error. The two flags are press and release; with both set, the key
    // still reads as pressed in the next frame.
    EXPECT_FALSE(KeyAutomation::Key("Return", true, true));
    Input::BeginFrame();
    EXPECT_TRUE(Input::KeyPressed(Key::Enter));
    EXPECT_FALSE(KeyAutomation::Button("b", true, false));
    Input::BeginFrame();
    EXPECT_TRUE(Input::KeyHeld(Key::GamepadEast));
    EXPECT_TRUE(KeyAutomation::Key("NoSuchKey", true, true).has_value());
    EXPECT_TRUE(KeyAutomation::Key("F1", true, true).has_value()) << "a key the game does not read";
    EXPECT_TRUE(KeyAutomation::Button("nonsense", true, true).has_value());

    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // Starting video may queue events of its own; they are cleared so that what follows comes from
    // the key command.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    EXPECT_FALSE(KeyAutomation::Key("escape", true, true));
    std::vector<std::pair<Uint32, SDL_Keycode>> seen;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) seen.emplace_back(e.type, e.key.keysym.sym);
    // Shut down before the ASSERT, which could otherwise leave the test with video still up.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (std::pair<Uint32, SDL_Keycode>{SDL_KEYDOWN, SDLK_ESCAPE}));
    EXPECT_EQ(seen[1], (std::pair<Uint32, SDL_Keycode>{SDL_KEYUP, SDLK_ESCAPE}));
}

}  // namespace
