// Actions over keys: the defaults, binding without two actions sharing a key, the stored
// form and its faults, and what the game reads (the move axis, the pause press).
#include "engine/render/InputMap.h"

#include <gtest/gtest.h>

#include "engine/render/Input.h"

using namespace engine;

namespace {

using Place = InputMap::Place;

void Press(Key key) {
    Input::QueueKey(key, true);
    Input::QueueKey(key, false);
    Input::BeginFrame();
}

TEST(InputMapTest, TheDefaultsAreTheKeysTheGameAlwaysHad) {
    EXPECT_EQ(InputMap::Owner(Key::W), (Place{Action::Up, 1}));
    EXPECT_EQ(InputMap::Owner(Key::Escape), (Place{Action::Back, 0}));
    EXPECT_EQ(InputMap::Owner(Key::GamepadSouth), (Place{Action::Confirm, 2}));
    EXPECT_EQ(InputMap::Owner(Key::P), (Place{Action::Pause, 0}));
    EXPECT_FALSE(InputMap::Owner(Key::F11));
    EXPECT_TRUE(InputMap::IsDefault());
    // Back pauses a fight where nothing takes it, so Escape and the pad's B still pause.
    for (Key k : {Key::Escape, Key::P, Key::GamepadStart, Key::GamepadEast}) {
        Press(k);
        EXPECT_TRUE(Input::ConsumePausePress()) << InputMap::KeyName(k);
        EXPECT_FALSE(Input::ConsumePausePress()) << "taken once";
    }
}

TEST(InputMapTest, AKeyHeldByAnotherActionIsRefusedUntilTakenAndNeverShared) {
    EXPECT_FALSE(InputMap::Bind({Action::Up, 1}, Key::P));  // Pause holds it
    EXPECT_EQ(InputMap::Keys(Action::Up)[1], Key::W);
    EXPECT_TRUE(InputMap::Take({Action::Up, 1}, Key::P));
    EXPECT_EQ(InputMap::Owner(Key::P), (Place{Action::Up, 1}));
    EXPECT_EQ(InputMap::Keys(Action::Pause)[0], Key::Unknown);
    EXPECT_FALSE(InputMap::Owner(Key::W));  // the key it replaced is free
    // Within one action a key moves between slots.
    EXPECT_TRUE(InputMap::Bind({Action::Up, 0}, Key::P));
    EXPECT_EQ(InputMap::Keys(Action::Up), (InputMap::Row{Key::P, Key::Unknown, Key::GamepadUp}));
    EXPECT_FALSE(InputMap::IsDefault());
    InputMap::ResetDefaults();
    EXPECT_TRUE(InputMap::IsDefault());
}

TEST(InputMapTest, SlotsTakeOnlyTheirKindAndNeverTheReservedKeys) {
    struct Case {
        int Slot;
        Key K;
        bool Fits;
    };
    const Case cases[] = {
        {0, Key::K, true},         {1, Key::Num5, true},          {2, Key::GamepadNorth, true},
        {0, Key::GamepadNorth, false}, {2, Key::K, false},        {0, Key::F11, false},
        {1, Key::LeftAlt, false},  {0, Key::Tab, false},          {3, Key::K, false},
        {2, Key::Unknown, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InputMap::Fits(c.Slot, c.K), c.Fits) << c.Slot << " " << InputMap::KeyName(c.K);
        EXPECT_EQ(InputMap::Take({Action::Confirm, c.Slot}, c.K), c.Fits) << c.Slot << " " << InputMap::KeyName(c.K);
    }
}

TEST(InputMapTest, TheGameReadsTheActionsNotTheKeys) {
    ASSERT_TRUE(InputMap::Bind({Action::Up, 1}, Key::I));
    Input::QueueKey(Key::I, true);
    Input::BeginFrame();
    EXPECT_EQ(Input::MoveAxis().y, 1);
    Input::QueueKey(Key::I, false);
    Input::QueueKey(Key::W, true);  // no longer bound to anything
    Input::BeginFrame();
    EXPECT_EQ(Input::MoveAxis().y, 0);
}

TEST(InputMapTest, TheStoredFormRoundTripsAndAnyFaultChangesNothing) {
    ASSERT_TRUE(InputMap::Take({Action::Pause, 1}, Key::Escape));
    nlohmann::json saved = InputMap::ToJson();
    EXPECT_EQ(saved["Pause"], (nlohmann::json{"P", "Escape", "PadStart"}));
    EXPECT_EQ(saved["Back"], (nlohmann::json{"", "", "PadB"}));
    InputMap::ResetDefaults();
    ASSERT_FALSE(InputMap::FromJson(saved));
    EXPECT_EQ(InputMap::ToJson(), saved);

    const nlohmann::json faults[] = {
        nlohmann::json::array(),
        {{"Jump", {"J", "", ""}}},
        {{"Up", {"Up", "W"}}},
        {{"Up", {"Up", "Nope", ""}}},
        {{"Up", {"PadA", "W", "PadUp"}}},
        {{"Up", {"Up", "W", 3}}},
        {{"Confirm", {"P", "Space", "PadA"}}},  // P is still Pause's
    };
    for (const nlohmann::json& j : faults) {
        EXPECT_TRUE(InputMap::FromJson(j)) << j.dump();
        EXPECT_EQ(InputMap::ToJson(), saved) << j.dump();
    }
    // An action left out keeps its default.
    ASSERT_FALSE(InputMap::FromJson({{"Confirm", {"K", "Space", "PadA"}}}));
    EXPECT_EQ(InputMap::Keys(Action::Confirm)[0], Key::K);
    EXPECT_EQ(InputMap::Keys(Action::Back)[0], Key::Escape);
}

}  // namespace
