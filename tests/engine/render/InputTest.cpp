/*
 * Feeds the static Input state by hand: queued events stay unseen until BeginFrame, which turns
 * them into that frame's presses, releases and pointer events. The next BeginFrame clears those,
 * while held keys and pointers last until their release is queued and a frame begins.
 */
#include <gtest/gtest.h>

#include "engine/render/Input.h"

using namespace engine;

TEST(Input, EventsBelongToTheNextFrameOnlyAndHeldStateCarriesOver) {
    Input::QueuePointer({0, PointerPhase::Down, {10, 20}});
    Input::QueueKey(Key::Space, true);
    EXPECT_TRUE(Input::PointerEvents().empty());  // not before the frame starts
    Input::BeginFrame();
    ASSERT_EQ(Input::PointerEvents().size(), 1u);
    EXPECT_TRUE(Input::PointerHeld(0));
    EXPECT_EQ(Input::PointerPosition(0), (Vec2{10, 20}));
    EXPECT_TRUE(Input::KeyPressed(Key::Space));
    EXPECT_TRUE(Input::KeyHeld(Key::Space));

    // A second fixed frame of the same refresh: nothing new, still held.
    Input::BeginFrame();
    EXPECT_TRUE(Input::PointerEvents().empty());
    EXPECT_FALSE(Input::KeyPressed(Key::Space));
    EXPECT_TRUE(Input::KeyHeld(Key::Space));
    EXPECT_TRUE(Input::PointerHeld(0));

    Input::QueuePointer({0, PointerPhase::Up, {12, 22}});
    Input::QueueKey(Key::Space, false);
    Input::BeginFrame();
    EXPECT_FALSE(Input::PointerHeld(0));
    EXPECT_TRUE(Input::KeyReleased(Key::Space));
    EXPECT_FALSE(Input::KeyHeld(Key::Space));
}

TEST(Input, TapBetweenTwoFramesStillCountsAsAPress) {
    Input::QueueKey(Key::Enter, true);
    Input::QueueKey(Key::Enter, false);
    Input::BeginFrame();
    // Both edges fall in one frame, so pressed and released are true together, while held follows
    // the later event and is already false.
    EXPECT_TRUE(Input::KeyPressed(Key::Enter));
    EXPECT_TRUE(Input::KeyReleased(Key::Enter));
    EXPECT_FALSE(Input::KeyHeld(Key::Enter));
}

TEST(Input, MoveAxisCombinesKeysAndStick) {
    Input::QueueKey(Key::W, true);
    Input::QueueKey(Key::Left, true);
    Input::BeginFrame();
    EXPECT_EQ(Input::MoveAxis(), (Vec2{-1, 1}));
    Input::SetGamepadStick({0.5f, -3});
    // The stick is clamped per axis, so -3 reads as -1. MoveAxis then adds it to the keys: (-1, 1)
    // + (0.5, -1) = (-0.5, 0).
    EXPECT_EQ(Input::GamepadStick(), (Vec2{0.5f, -1}));
    EXPECT_EQ(Input::MoveAxis(), (Vec2{-0.5f, 0}));
}
