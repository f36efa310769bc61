#include <gtest/gtest.h>

#include "support/DrawnQuads.h"

#include "engine/core/Node.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldText.h"
#include "engine/render/WorldView.h"

using namespace engine;

TEST(WorldText, CentresOnItsNodeOnTopOfSpritesAndLetsEffectsMoveCharacters) {
    ASSERT_TRUE(Font::Default()) << "the shipped font is missing: " << Font::DefaultPath();
    Node* node = Node::Create("dmg");
    node->SetPosition({1, 0, -0.5f});
    auto* text = node->AddComponent<WorldText>();
    text->SetText("1234");
    text->SetColor({1, 0, 0, 1});
    const RenderFrame& f = Renderer::Instance().Prepare(1280, 720);
    ASSERT_EQ(f.List.Quads.size(), 4u);
    float left = 1e9f, right = -1e9f;
    for (const DrawnQuad& q : Drawn(f.List)) {
        EXPECT_EQ(q.Key.Layer, DrawLayer::WorldText);
        EXPECT_TRUE(SameTint(q.Corners[0].Tint, Color{1, 0, 0, 1}));
        left = std::min(left, q.Corners[0].Position.x);
        right = std::max(right, q.Corners[1].Position.x);
    }
    WorldView view = WorldView::FromMainCamera(1280, 720);
    Vec2 anchor = view.ToTarget({1, 0, -0.5f});
    EXPECT_NEAR((left + right) / 2, anchor.x, 3);
    // 0.3 units of em: four digits span somewhere near 0.6 units on screen.
    float unit = view.ToTarget({1, 0, 0}).x - view.ToTarget({0, 0, 0}).x;
    EXPECT_GT(right - left, 0.4f * unit);
    EXPECT_LT(right - left, 0.8f * unit);

    // An effect lifts the second character by a tenth of a unit (layout y runs down).
    float before = Drawn(f.List)[1].Corners[0].Position.y;
    for (Vec2& c : text->DisplayChars()[1].Corners) c.y -= 0.1f;
    const RenderFrame& g = Renderer::Instance().Prepare(1280, 720);
    EXPECT_NEAR(Drawn(g.List)[1].Corners[0].Position.y, before - 0.1f * unit, 0.5f);
    text->SetText("5");
    EXPECT_EQ(text->DisplayChars().size(), 1u);  // a new text starts from its layout
}

// An outline draws eight copies of each glyph in its colour (fading with the glyph) under
// every glyph of the text, offset by its width scaled with the node.
TEST(WorldText, AnOutlineLiesUnderEveryGlyph) {
    ASSERT_TRUE(Font::Default()) << "the shipped font is missing: " << Font::DefaultPath();
    Node* node = Node::Create("dmg");
    node->SetLocalScale({2, 2, 2});
    auto* text = node->AddComponent<WorldText>();
    text->SetText("12");
    text->SetColor({1, 1, 1, 0.5f});
    text->Outline = 0.02f;
    text->OutlineColor = {0, 0, 0, 1};
    const RenderFrame& f = Renderer::Instance().Prepare(1280, 720);
    ASSERT_EQ(f.List.Quads.size(), 2u * 9);
    WorldView view = WorldView::FromMainCamera(1280, 720);
    const float unit = view.ToTarget({1, 0, 0}).x - view.ToTarget({0, 0, 0}).x;
    for (size_t i = 0; i < 16; ++i) EXPECT_TRUE(SameTint(Drawn(f.List)[i].Corners[0].Tint, Color{0, 0, 0, 0.5f})) << i;
    for (size_t i = 16; i < 18; ++i) EXPECT_TRUE(SameTint(Drawn(f.List)[i].Corners[0].Tint, Color{1, 1, 1, 0.5f})) << i;
    // The first copy of the first glyph sits one outline (times the scale of 2) to the right.
    EXPECT_NEAR(Drawn(f.List)[0].Corners[0].Position.x - Drawn(f.List)[16].Corners[0].Position.x, 0.04f * unit, 0.05f);
}

// Culling remembers how far the characters reach; an effect that moves a character into
// view through DisplayChars() must be drawn on the next frame, not culled by the old reach.
TEST(WorldText, AnEffectMovingACharacterIntoViewIsDrawnTheNextFrame) {
    ASSERT_TRUE(Font::Default()) << "the shipped font is missing: " << Font::DefaultPath();
    const WorldView view = WorldView::FromMainCamera(1280, 720);
    const float unit = view.ToTarget({1, 0, 0}).x - view.ToTarget({0, 0, 0}).x;
    // Two units past the right edge: far out of reach of its own glyphs.
    const float edge = (1280 - view.ToTarget({0, 0, 0}).x) / unit;
    Node* node = Node::Create("dmg");
    node->SetPosition({edge + 2, 0, 0});
    auto* text = node->AddComponent<WorldText>();
    text->SetText("8");
    EXPECT_TRUE(Renderer::Instance().Prepare(1280, 720).List.Quads.empty());
    // Layout units are world units here: three units left puts it a unit inside the view.
    for (Vec2& c : text->DisplayChars()[0].Corners) c.x -= 3;
    EXPECT_EQ(Renderer::Instance().Prepare(1280, 720).List.Quads.size(), 1u);
    text->ResetDisplay();
    EXPECT_TRUE(Renderer::Instance().Prepare(1280, 720).List.Quads.empty());
}
