/*
 * Checks the quads that sprite renderers put into a prepared frame. A test builds nodes with
 * sprite components, calls Prepare, and reads back corners, tints, texture coordinates and sort
 * keys through Drawn. Expected corners are written in world units and projected through the main
 * camera. The later tests cover the white silhouettes that hit flashes and outlines draw, and how
 * TextureStore keeps a silhouette in step with its source texture.
 */
#include <gtest/gtest.h>

#include "support/DrawnQuads.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureStore.h"
#include "engine/render/WorldView.h"

using namespace engine;

namespace {

// Prepare and ExpectCorners must use the same target size, otherwise the expected corners would be
// projected to other pixels than the drawn ones.
constexpr int W = 1280, H = 720;

class SpriteRendererTest : public testing::Test {
protected:
    void SetUp() override {
        std::vector<uint8_t> px(64 * 64 * 4, 255);
        _texture = TextureStore::Instance().Create(64, 64, std::move(px));
        // 32 x 64 pixels at 32 per unit: 1 x 2 world units, from the texture's right half.
        _sprite = Sprite::Create(_texture, Rect{32, 0, 32, 64}, "s");
    }
    // The node itself is not returned; tests that move, turn or destroy it reach it through the
    // component's GetNode.
    SpriteRenderer* Make(Vec3 position, Vec3 euler = {}) {
        Node* node = Node::Create("sprite");
        node->SetPosition(position);
        node->SetEulerAngles(euler);
        auto* r = node->AddComponent<SpriteRenderer>();
        r->SetSprite(_sprite);
        return r;
    }
    // Corners run top left, top right, bottom right, bottom left as seen on an unturned sprite.
    // The array reference makes the compiler insist on exactly four of them.
    static void ExpectCorners(const DrawnQuad& q, const Vec3 (&world)[4]) {
        WorldView view = WorldView::FromMainCamera(W, H);
        for (int k = 0; k < 4; ++k) {
            Vec2 want = view.ToTarget(world[k]);
            EXPECT_NEAR(q.Corners[k].Position.x, want.x, 1e-3) << "corner " << k;
            EXPECT_NEAR(q.Corners[k].Position.y, want.y, 1e-3) << "corner " << k;
        }
    }
    TextureId _texture;
    SpritePtr _sprite;
};

}  // namespace

TEST_F(SpriteRendererTest, LiesOnTheGroundPlaneWithItsTopUpTheScreen) {
    SpriteRenderer* r = Make({1, 0, 2});
    r->SetColor({1, 0, 0, 0.5f});
    r->SetSortingOrder(7);
    const RenderFrame& f = Renderer::Instance().Prepare(W, H);
    ASSERT_EQ(f.List.Quads.size(), 1u);
    const DrawnQuad q = Drawn(f.List)[0];
    // The 1 x 2 sprite is centred on its node at (1, 0, 2), so x runs from 0.5 to 1.5 and z from 1
    // to 3.
    ExpectCorners(q, {{0.5f, 0, 3}, {1.5f, 0, 3}, {1.5f, 0, 1}, {0.5f, 0, 1}});
    EXPECT_LT(q.Corners[0].Position.y, q.Corners[3].Position.y);  // +Z is up on screen
    EXPECT_EQ(q.Key, (SortKey{DrawLayer::World, 7}));
    EXPECT_TRUE(SameTint(q.Corners[2].Tint, Color{1, 0, 0, 0.5f}));
    // The sprite covers the right half of a 64 pixel texture, so u starts at 32 / 64 = 0.5 and
    // ends at 1.
    EXPECT_FLOAT_EQ(q.Corners[0].Uv.x, 0.5f);
    EXPECT_FLOAT_EQ(q.Corners[2].Uv.x, 1.0f);
    EXPECT_FLOAT_EQ(q.Corners[2].Uv.y, 1.0f);
}

TEST_F(SpriteRendererTest, RotationAboutYTurnsItAndScaleStretchesIt) {
    SpriteRenderer* r = Make({1, 0, 2}, {0, 90, 0});
    // +90 about Y turns sprite right (+X) toward -Z, sprite up (+Z) toward +X.
    Renderer::Instance().Prepare(W, H);
    // The top left corner is 0.5 to the left and 1 up from the centre. After the turn, left adds
    // 0.5 to z and up adds 1 to x, which gives (2, 0, 2.5).
    ExpectCorners(Drawn(Renderer::Instance().Frame().List).at(0),
                  {{2, 0, 2.5f}, {2, 0, 1.5f}, {0, 0, 1.5f}, {0, 0, 2.5f}});
    r->GetNode()->SetEulerAngles({0, 0, 0});
    r->GetNode()->SetLocalScale({2, 1, 0.5f});
    Renderer::Instance().Prepare(W, H);
    // The sprite's height lies along Z, so the Z scale stretches it: 1 x 2 units become 2 x 1.
    ExpectCorners(Drawn(Renderer::Instance().Frame().List).at(0),
                  {{0, 0, 2.5f}, {2, 0, 2.5f}, {2, 0, 1.5f}, {0, 0, 1.5f}});
}

TEST_F(SpriteRendererTest, FlipsSwapTextureCoordinates) {
    SpriteRenderer* r = Make({0, 0, 0});
    r->SetFlipX(true);
    r->SetFlipY(true);
    const DrawnQuad q = Drawn(Renderer::Instance().Prepare(W, H).List).at(0);
    // Unflipped, corner 0 has (0.5, 0) and corner 2 has (1, 1). Flipping both axes exchanges them,
    // still within the sprite's own half of the texture.
    EXPECT_FLOAT_EQ(q.Corners[0].Uv.x, 1.0f);
    EXPECT_FLOAT_EQ(q.Corners[0].Uv.y, 1.0f);
    EXPECT_FLOAT_EQ(q.Corners[2].Uv.x, 0.5f);
    EXPECT_FLOAT_EQ(q.Corners[2].Uv.y, 0.0f);
}

TEST_F(SpriteRendererTest, DrawsOnlyEnabledRenderersOnActiveNodesThatAreOnScreen) {
    SpriteRenderer* shown = Make({0, 0, 0});
    SpriteRenderer* disabled = Make({0.2f, 0, 0});
    SpriteRenderer* inactive = Make({0.4f, 0, 0});
    SpriteRenderer* far = Make({100, 0, 0});
    SpriteRenderer* noSprite = Make({0, 0, 0.5f});
    noSprite->SetSprite(nullptr);
    disabled->SetEnabled(false);
    inactive->GetNode()->SetActive(false);
    const RenderFrame& f = Renderer::Instance().Prepare(W, H);
    EXPECT_EQ(f.List.Quads.size(), 1u);
    // Just the far sprite counts as culled. The disabled, inactive and spriteless ones are left
    // out without being counted.
    EXPECT_EQ(f.Stats.Culled, 1);
    (void)shown;

    // Coming back on screen, re-enabled and re-activated: all drawn again.
    far->GetNode()->SetPosition({0.6f, 0, 0});
    disabled->SetEnabled(true);
    inactive->GetNode()->SetActive(true);
    // The four are shown, disabled, inactive and far; the renderer without a sprite still adds no
    // quad.
    EXPECT_EQ(Renderer::Instance().Prepare(W, H).List.Quads.size(), 4u);
}

TEST_F(SpriteRendererTest, EqualKeysKeepEnablingOrderAcrossRemovals) {
    SpriteRenderer* a = Make({0, 0, 0});
    SpriteRenderer* b = Make({0.5f, 0, 0});
    SpriteRenderer* c = Make({1.0f, 0, 0});
    a->SetColor({1, 0, 0, 1});
    c->SetColor({0, 0, 1, 1});
    b->GetNode()->Destroy();
    Engine::Step(1.0f / 60);
    const RenderFrame& f = Renderer::Instance().Prepare(W, H);
    ASSERT_EQ(f.List.Quads.size(), 2u);
    // With four vertices per quad, index 0 opens the first quad and index 4 the second. Red marks
    // a and blue marks c.
    EXPECT_EQ(f.Vertices[0].R, 255);  // a still before c after b's hole closed
    EXPECT_EQ(f.Vertices[4].B, 255);
}

// A hit flash draws the sprite's white silhouette in its place; an outline adds a rim of
// four silhouettes one sprite pixel out, in the outline's colour, just under the sprite.
TEST_F(SpriteRendererTest, AFlashDrawsTheWhiteSilhouetteAndAnOutlineARimUnderTheSprite) {
    // The second row stays all zero, so the silhouette is also tested on fully clear texels.
    std::vector<uint8_t> px(2 * 2 * 4, 0);
    px[0] = 200, px[1] = 10, px[2] = 10, px[3] = 255;     // an opaque red texel
    px[4] = 10, px[5] = 200, px[6] = 10, px[7] = 128;     // a half-clear green one
    TextureId texture = TextureStore::Instance().Create(2, 2, px.data());
    SpriteRenderer* r = Make({0, 0, 0});
    r->SetSprite(Sprite::Create(texture, Rect{0, 0, 2, 2}, "tiny"));
    r->SetSortingOrder(3);
    r->SetColor({1, 1, 1, 0.5f});

    const DrawnQuad plain = Drawn(Renderer::Instance().Prepare(W, H).List).at(0);
    EXPECT_EQ(plain.Texture, texture);

    r->SetHitFlash(1);
    const RenderFrame& flashed = Renderer::Instance().Prepare(W, H);
    // At full flash the silhouette replaces the sprite's quad instead of being added on top, so
    // the count stays at one.
    ASSERT_EQ(flashed.List.Quads.size(), 1u);
    const TextureId white = flashed.List.Quads[0].Texture;
    ASSERT_NE(white, texture);
    const TextureData* silhouette = TextureStore::Instance().Get(white);
    ASSERT_NE(silhouette, nullptr);
    // Colour becomes white in all four texels, the clear ones included, while alpha is copied:
    // 255, 128, 0, 0.
    const std::vector<uint8_t> want = {255, 255, 255, 255, 255, 255, 255, 128, 255, 255, 255, 0, 255, 255, 255, 0};
    EXPECT_EQ(silhouette->Rgba, want);
    EXPECT_TRUE(SameTint(Drawn(flashed.List)[0].Corners[0].Tint, Color{1, 1, 1, 0.5f}));

    r->SetHitFlash(0);
    r->SetOutline({1, 0.5f, 0, 1});
    const RenderFrame& rimmed = Renderer::Instance().Prepare(W, H);
    ASSERT_EQ(rimmed.List.Quads.size(), 5u);
    int rims = 0;
    for (const DrawnQuad& q : Drawn(rimmed.List)) {
        if (q.Texture == texture) {
            EXPECT_EQ(q.Key.Order, 3);
            continue;
        }
        ++rims;
        EXPECT_EQ(q.Texture, white);
        // One below the sprite's order of 3, which puts the rim underneath.
        EXPECT_EQ(q.Key.Order, 2);
        // The rim takes its colour from the outline, but its alpha is multiplied by the sprite's:
        // 1 * 0.5 = 0.5.
        EXPECT_TRUE(SameTint(q.Corners[0].Tint, Color{1, 0.5f, 0, 0.5f}));
        // One sprite pixel (half the sprite here) away from the sprite along one axis.
        const Vec2 d = q.Corners[0].Position - plain.Corners[0].Position;
        // The top edge spans two texels, so half of it is one texel on screen.
        const Vec2 texel = (plain.Corners[1].Position - plain.Corners[0].Position) * 0.5f;
        // For a shift along one axis the sum is one texel; a diagonal shift of a texel each way
        // would give two.
        EXPECT_NEAR(std::fabs(d.x) + std::fabs(d.y), std::fabs(texel.x), 1e-3);
    }
    EXPECT_EQ(rims, 4);
}

TEST_F(SpriteRendererTest, TheSilhouetteFollowsItsSourceAndGoesWithIt) {
    std::vector<uint8_t> px(4, 0);
    px[3] = 77;
    TextureId texture = TextureStore::Instance().Create(1, 1, px.data());
    TextureStore& store = TextureStore::Instance();
    TextureId white = store.WhiteOf(texture);
    EXPECT_EQ(store.WhiteOf(texture), white) << "made once";
    EXPECT_EQ(store.Get(white)->Rgba[3], 77);
    px[3] = 200;
    // The id stays the same while the pixels change, so a cached silhouette cannot be judged
    // current by its source's id alone.
    store.Update(texture, 1, 1, px.data());
    EXPECT_EQ(store.Get(store.WhiteOf(texture))->Rgba[3], 200) << "redone when the source changes";
    store.Release(texture);
    EXPECT_EQ(store.Get(white), nullptr);
    // Asking for the silhouette of a released texture gives an empty id and does not create a new
    // one.
    EXPECT_FALSE(store.WhiteOf(texture));
}
