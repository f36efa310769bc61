/*
 * Draws small canvases through UiDrawer into a DrawList and checks the resulting quads: corners,
 * order, layers, tints, texture coordinates and textures. A test builds nodes under the fixture's
 * scene, calls Draw, and reads corners through Drawn and the sort keys or texture ids from List.
 * Canvas y runs upwards while quad positions run downwards from the target's top-left corner, so
 * expected values are flipped. Tests that change an element must draw again before looking,
 * because List holds only the last drawing. Textures live in the shared TextureStore and are
 * referred to by id.
 */
#include <gtest/gtest.h>

#include "support/DrawnQuads.h"

#include <cmath>

#include "engine/core/Template.h"
#include "engine/render/TextureStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawer.h"
#include "UiTestScene.h"

using namespace uitest;

namespace {

class UiDrawerTest : public testing::Test {
protected:
    UiScene Scene{{1920, 1080}};
    DrawList List;

    // The list is replaced each time, so quad counts are those of one drawing. The default target
    // matches the scene's 1920 x 1080 screen; another size makes the drawer scale the canvas to
    // it.
    void Draw(int width = 1920, int height = 1080) {
        List = DrawList{};
        List.TargetWidth = width;
        List.TargetHeight = height;
        UiDrawer::Draw(List);
    }
    // Gives all four sides the same border; a test that needs uneven ones changes the returned
    // copy before sharing it.
    static Sprite MakeSprite(TextureId tex, Rect pixels, float border) {
        Sprite s;
        s.Texture = tex;
        s.Pixels = pixels;
        s.BorderLeft = s.BorderRight = s.BorderTop = s.BorderBottom = border;
        return s;
    }
};

TEST_F(UiDrawerTest, QuadsAreInTargetPixelsInDrawingOrderOnTheUiLayers) {
    // The box hangs from the canvas's top-left corner, 10 to the right and 20 down. With a size of
    // 100 x 50 it covers target pixels (10, 20) to (110, 70).
    Node* a = UiScene::Box(Scene.Root, "A", {{0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}});  // top-left
    a->AddComponent<Image>();
    UiScene::Panel(Scene.Root, "B", {0, 0});
    Draw();
    ASSERT_EQ(List.Quads.size(), 2u);
    const DrawnQuad q = Drawn(List)[0];
    EXPECT_EQ(q.Corners[0].Position, (Vec2{10, 20}));    // top-left in target pixels
    EXPECT_EQ(q.Corners[2].Position, (Vec2{110, 70}));   // bottom-right
    EXPECT_GE(q.Key.Layer, UiDrawer::BaseLayer);
    // Siblings on one canvas are told apart by Order, and the later sibling gets the higher one so
    // that it draws on top.
    EXPECT_LT(List.Quads[0].Key.Order, List.Quads[1].Key.Order);
    // A second canvas sorted above the first draws on a higher layer.
    Node* over = Node::Create("Overlay");
    auto* c = over->AddComponent<Canvas>();
    c->SortingOrder = 5;
    UiScene::Panel(over, "Top", {0, 0});
    Draw();
    ASSERT_EQ(List.Quads.size(), 3u);
    EXPECT_GT(List.Quads[2].Key.Layer, List.Quads[1].Key.Layer);
}

TEST_F(UiDrawerTest, GroupAlphaMultipliesAndInvisibleElementsDrawNothing) {
    // The popup's own alpha and its group multiply: 0.8 * 0.5 = 0.4. The inner panel has an opaque
    // tint under two nested groups: 0.5 * 0.5 = 0.25.
    Node* popup = UiScene::Panel(Scene.Root, "Popup", {0, 0});
    popup->GetComponent<Image>()->Tint = {1, 0, 0, 0.8f};
    auto* group = popup->AddComponent<CanvasGroup>();
    Node* inner = UiScene::Panel(popup, "Inner", {0, 0});
    inner->AddComponent<CanvasGroup>()->Alpha = 0.5f;
    group->Alpha = 0.5f;
    Draw();
    ASSERT_EQ(List.Quads.size(), 2u);
    // Tints reach the backend as bytes: half a step either way.
    EXPECT_NEAR(Drawn(List)[0].Corners[0].Tint.a, 0.4f, 0.5f / 255);
    EXPECT_NEAR(Drawn(List)[1].Corners[0].Tint.a, 0.25f, 0.5f / 255);
    group->Alpha = 0;  // a popup faded out: nothing drawn, though it still catches taps
    Draw();
    EXPECT_TRUE(List.Quads.empty());
}

// A sprite whose borders meet (6 pixels high, borders of 3) still fills its middle: the
// stretched band samples one real source pixel, never an empty rectangle.
TEST_F(UiDrawerTest, NineSliceWithBordersThatMeetStretchesAPixelOfItsOwn) {
    // The texture is exactly as large as the sprite, 12 x 6. Borders of 6 + 6 across and 3 + 3
    // down use up every pixel, which leaves nothing between them for the middle bands.
    std::vector<uint8_t> pixels(12 * 6 * 4, 255);
    TextureId tex = TextureStore::Instance().Create(12, 6, pixels);
    Sprite s = MakeSprite(tex, {0, 0, 12, 6}, 3);
    s.BorderLeft = s.BorderRight = 6;  // the columns meet too
    Node* n = UiScene::Panel(Scene.Root, "Bar", {0, 0}, {200, 44});
    auto* image = n->GetComponent<Image>();
    image->SetSprite(std::make_shared<Sprite>(s));
    image->Type = ImageType::Sliced;
    Draw();
    ASSERT_EQ(List.Quads.size(), 9u);
    // One source pixel is 1/12 of the width and 1/6 of the height. Asking for more than half of
    // that passes a band that samples a full pixel and fails an empty one. The absolute value
    // keeps the check independent of the direction of the coordinates.
    for (const DrawnQuad& q : Drawn(List)) {
        EXPECT_GT(std::abs(q.Corners[2].Uv.x - q.Corners[0].Uv.x), 0.5f / 12) << "every band samples a pixel";
        EXPECT_GT(std::abs(q.Corners[2].Uv.y - q.Corners[0].Uv.y), 0.5f / 6) << "every band samples a pixel";
    }
    // With three quads a row, index 4 is the centre. Its height is the panel's 44 less the two
    // borders of 3, so 38.
    const DrawnQuad middle = Drawn(List)[4];
    EXPECT_FLOAT_EQ(middle.Corners[2].Position.y - middle.Corners[0].Position.y, 44 - 6);
}

TEST_F(UiDrawerTest, NineSliceKeepsBordersAndFillCutsTheRightSide) {
    std::vector<uint8_t> pixels(64 * 32 * 4, 255);
    TextureId tex = TextureStore::Instance().Create(64, 32, pixels);
    // The sprite is the right half of a 64 x 32 texture, so its u runs from 0.5 to 1 and an offset
    // into the sheet that got lost would show up in the coordinates below.
    auto sprite = std::make_shared<Sprite>(MakeSprite(tex, {32, 0, 32, 32}, 8));
    Node* n = UiScene::Panel(Scene.Root, "Frame", {0, 0}, {200, 100});
    auto* image = n->GetComponent<Image>();
    image->SetSprite(sprite);
    image->Type = ImageType::Sliced;
    Draw();
    ASSERT_EQ(List.Quads.size(), 9u);
    const DrawnQuad topLeft = Drawn(List)[6];  // rows bottom to top, columns left to right
    // A 200 x 100 panel centred at (960, 540) has its top-left corner at (860, 490). The border
    // adds 8 pixels each way; in the texture it ends at u (32 + 8) / 64 and v 8 / 32.
    EXPECT_EQ(topLeft.Corners[0].Position, (Vec2{860, 490}));
    EXPECT_EQ(topLeft.Corners[2].Position, (Vec2{868, 498}));
    EXPECT_FLOAT_EQ(topLeft.Corners[0].Uv.x, 0.5f);
    EXPECT_FLOAT_EQ(topLeft.Corners[2].Uv.x, 40.0f / 64);
    EXPECT_FLOAT_EQ(topLeft.Corners[2].Uv.y, 8.0f / 32);

    image->Type = ImageType::Filled;
    image->SetFillAmount(0.25f);
    Draw();
    // A filled image ignores the borders and draws one quad. A quarter of the 200 units leaves 50,
    // and the texture is cut by the same share, to u 0.625, so the picture is cropped and not
    // squeezed.
    ASSERT_EQ(List.Quads.size(), 1u);
    EXPECT_FLOAT_EQ(Drawn(List)[0].Corners[1].Position.x, 860 + 50);
    EXPECT_FLOAT_EQ(Drawn(List)[0].Corners[1].Uv.x, 0.5f + 0.25f * 0.5f);
    image->SetFillAmount(0);
    Draw();
    EXPECT_TRUE(List.Quads.empty());

    image->Type = ImageType::Simple;
    // The native size comes from the sprite's own 32 x 32 pixels, not from the 64 x 32 texture it
    // sits in.
    image->SetNativeSize();
    EXPECT_EQ(image->Rect().Size(), (Vec2{32, 32}));
}

TEST_F(UiDrawerTest, TemplateSpriteAddressesGoThroughTheInstalledLoader) {
    std::vector<uint8_t> pixels(16 * 16 * 4, 255);
    TextureId tex = TextureStore::Instance().Create(16, 16, pixels);
    std::vector<std::string> asked;
    Image::SetSpriteLoader([&](Image& image, const std::string& address) {
        asked.push_back(address);
        image.SetSprite(Sprite::Create(tex));
    });
    auto tpl = Template::Parse(R"({"rect": {"sizeDelta": [64, 64]}, "components": [
        {"type": "Image", "fields": {"SpriteAddress": "Assets/Atlas/Common.spriteatlasv2[icon]", "Tint": [1, 0, 0]}}]})",
                               "Icon.prefab");
    ASSERT_TRUE(tpl);
    tpl->Instantiate(Scene.Root);
    // The loader is asked once for the one image and gets the address exactly as the template
    // spells it, brackets included.
    EXPECT_EQ(asked, (std::vector<std::string>{"Assets/Atlas/Common.spriteatlasv2[icon]"}));
    Draw();
    ASSERT_EQ(List.Quads.size(), 1u);
    EXPECT_EQ(List.Quads[0].Texture, tex);
    // The template's tint has three numbers; the missing alpha counts as 1.
    EXPECT_TRUE(SameTint(Drawn(List)[0].Corners[0].Tint, Color{1, 0, 0, 1}));
}

TEST_F(UiDrawerTest, TextDrawsOneQuadPerVisibleCharacterInsideItsBox) {
    Node* n = UiScene::Box(Scene.Root, "Label", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100}});
    auto* text = n->AddComponent<Text>();
    text->SetText("等级 12");
    text->FontSize = 40;
    Draw();
    ASSERT_EQ(List.Quads.size(), 4u);  // the space has no ink
    for (const DrawnQuad& q : Drawn(List))
        for (const DrawVertex& v : q.Corners) {
            // The 400 x 100 box at the centre covers x 760 to 1160 and y 490 to 590; one pixel of
            // slack allows for glyph edges.
            EXPECT_GE(v.Position.x, 760 - 1);
            EXPECT_LE(v.Position.x, 1160 + 1);
            EXPECT_GE(v.Position.y, 490 - 1);
            EXPECT_LE(v.Position.y, 590 + 1);
        }
    // An effect moves one character; re-laying out restores the rest pose.
    uint32_t version = text->Version();
    text->DisplayedChars()[0].Corners[0].y -= 30;
    Draw();
    EXPECT_LT(Drawn(List)[0].Corners[0].Position.y, 490);
    text->ForceMeshUpdate();
    EXPECT_EQ(text->Version(), version);
    Draw();
    EXPECT_GE(Drawn(List)[0].Corners[0].Position.y, 490 - 1);
    text->SetText("等级 13");
    EXPECT_NE(text->Version(), version);
}

// A look at another size (a screenshot, a resized window) lays the text out again for the
// new pixel size, but the letters keep what an effect did to them, scaled with the screen.
TEST_F(UiDrawerTest, ATextDrawnAtAnotherSizeKeepsWhatAnEffectDidToItsLetters) {
    Node* n = UiScene::Box(Scene.Root, "Title", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100}});
    auto* text = n->AddComponent<Text>();
    text->SetText("升级!");
    text->FontSize = 40;
    Draw(1280, 720);
    ASSERT_EQ(List.Quads.size(), 3u);
    // Rest positions at the smaller size, taken before any effect, are what the later drawings at
    // that size are compared with.
    const float restY = Drawn(List)[0].Corners[0].Position.y;
    const float restX1 = Drawn(List)[1].Corners[0].Position.x;
    // Drawing at full size first means that the 30 is applied to letters laid out for 1080 lines.
    // At 720 lines it must show as 30 * 720 / 1080 = 20.
    Draw();
    text->DisplayedChars()[0].Corners[0].y -= 30;
    Draw(1280, 720);
    ASSERT_EQ(List.Quads.size(), 3u);
    EXPECT_NEAR(std::fabs(Drawn(List)[0].Corners[0].Position.y - restY), 20, 1) << "30 units at two thirds";
    EXPECT_NEAR(Drawn(List)[1].Corners[0].Position.x, restX1, 0.5f) << "the other letters at rest";
    Draw();
    // Layout holds the rest pose and DisplayedChars the letters as changed, so a difference here
    // proves that the offset outlived both changes of size.
    EXPECT_NE(text->DisplayedChars()[0].Corners[0], text->Layout().Chars[0].Corners[0]) << "and back again";
    // A new string starts from its rest pose.
    text->SetText("升级?");
    Draw(1280, 720);
    EXPECT_NEAR(Drawn(List)[0].Corners[0].Position.y, restY, 0.5f);
}

// An outline is eight copies of each glyph in its own colour, all before (under) the
// glyphs, fading with the text's alpha.
TEST_F(UiDrawerTest, AnOutlinedTextDrawsItsOutlineUnderItsGlyphs) {
    Node* n = UiScene::Box(Scene.Root, "Clock", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100}});
    auto* text = n->AddComponent<Text>();
    text->SetText("0:59");
    text->FontSize = 40;
    text->Tint = {1, 1, 1, 0.5f};
    text->Outline = 3;
    text->OutlineColor = {0.1f, 0.1f, 0.1f, 1};
    Draw();
    // Four glyphs with eight copies each make 32 outline quads, at indices 0 to 31, followed by
    // the four glyphs at 32 to 35.
    ASSERT_EQ(List.Quads.size(), 4u * 9);
    for (size_t i = 0; i < 32; ++i) EXPECT_TRUE(SameTint(Drawn(List)[i].Corners[0].Tint, Color{0.1f, 0.1f, 0.1f, 0.5f})) << i;
    for (size_t i = 32; i < 36; ++i) EXPECT_TRUE(SameTint(Drawn(List)[i].Corners[0].Tint, Color{1, 1, 1, 0.5f})) << i;
    // The first copy of the first glyph sits to its right by the full outline width of 3.
    EXPECT_NEAR(Drawn(List)[0].Corners[0].Position.x - Drawn(List)[32].Corners[0].Position.x, 3, 0.01f);
}

// A font size no label uses would make a glyph atlas the size of the memory: the template
// fails at load instead.
TEST_F(UiDrawerTest, AFontSizeOutsideOneTo512FailsTheTemplate) {
    // The size is pasted in as raw JSON text, so a number such as 1e308 reaches the parser as
    // written.
    auto label = [](const std::string& size) {
        return R"({"rect": {"sizeDelta": [64, 64]}, "components": [{"type": "Text", "fields": {"FontSize": )" + size +
               "}}]}";
    };
    for (const char* size : {"0", "0.5", "513", "1e308", "-40"})
        EXPECT_FALSE(Template::Parse(label(size), "Label.prefab")) << size;
    for (const char* size : {"1", "512"}) {
        auto tpl = Template::Parse(label(size), "Label.prefab");
        ASSERT_TRUE(tpl) << size;
        EXPECT_EQ(tpl->Instantiate(Scene.Root)->GetComponent<Text>()->FontSize, std::stof(size));
    }
}

TEST_F(UiDrawerTest, TheGreyMaterialDrawsATintedTexturesLuminanceAndFollowsItsChanges) {
    // Red weighs 0.299 and blue 0.114, so the grey copy holds 0.299 * 255 = 76 and 0.114 * 255 =
    // 29; alpha is copied as it is, 255 and 128.
    const uint8_t px[8] = {255, 0, 0, 255, 0, 0, 255, 128};  // red, half-transparent blue
    TextureId tex = TextureStore::Instance().Create(2, 1, px);
    Node* n = UiScene::Panel(Scene.Root, "Locked", {0, 0});
    auto* img = n->GetComponent<Image>();
    img->SetSprite(std::make_shared<Sprite>(MakeSprite(tex, {0, 0, 2, 1}, 0)));
    img->Tint = {1, 0.5f, 0, 1};
    img->Material = UiMaterial::Grayscale;
    Draw();
    ASSERT_EQ(List.Quads.size(), 1u);
    TextureId gray = List.Quads[0].Texture;
    ASSERT_TRUE(gray);
    EXPECT_NE(gray, tex);
    const TextureData* g = TextureStore::Instance().Get(gray);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(g->Rgba.begin(), g->Rgba.end()), (std::vector<uint8_t>{76, 76, 76, 255, 29, 29, 29, 128}));
    Color tint = Drawn(List)[0].Corners[0].Tint;
    // The tint is turned grey with the same weights: 0.299 * 1 + 0.587 * 0.5 + 0.114 * 0 = 0.5925
    // in all three channels, within half a byte step.
    EXPECT_NEAR(tint.r, 0.299f + 0.587f * 0.5f, 0.5f / 255);
    EXPECT_EQ(tint.r, tint.g);
    EXPECT_EQ(tint.g, tint.b);
    // One copy per source, redone when the source changes, gone with it.
    const uint8_t green[8] = {0, 255, 0, 255, 0, 255, 0, 255};
    TextureStore::Instance().Update(tex, 2, 1, green);
    Draw();
    // The copy keeps its id when its source changes, and only its pixels are redone: green gives
    // 0.587 * 255 = 149.7, rounded to 150.
    EXPECT_EQ(List.Quads[0].Texture, gray);
    EXPECT_EQ(TextureStore::Instance().Get(gray)->Rgba[0], 150);
    img->Material = UiMaterial::Default;
    Draw();
    EXPECT_EQ(List.Quads[0].Texture, tex);
    TextureStore::Instance().Release(tex);
    EXPECT_EQ(TextureStore::Instance().Get(gray), nullptr);
}

}  // namespace
