/*
 * Checks counted asset loading and the helpers that put loaded assets onto images, sprite
 * renderers, animators and new instances. Tests start a request, step a frame so that it can
 * finish, then compare the counts kept by LmResUtils with the handles held in the asset store.
 * Ownership has two separate routes: Load raises a count that Release lowers, while templates and
 * direct store loads hold handles that Release leaves alone. Much of the checking is therefore
 * about what is still loaded after something is replaced, fails to load or is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/assets/AssetFixture.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/TaskCapture.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSetup.h"
#include "framework/res/LmAutoRelease.h"
#include "framework/res/LmResUtils.h"

namespace {

using namespace engine;
using testassets::Capture;
using testassets::Captured;

// Sprite a is 6 by 5 and b is 4 by 4, side by side inside the 16 by 16 image. The different sizes
// let a test tell from the rect which one was applied.
constexpr const char* Sheet = R"({"image": "Common.png", "sprites": [
    {"name": "a", "rect": [0, 0, 6, 5]}, {"name": "b", "rect": [6, 0, 4, 4]}]})";

class LmResUtilsTest : public testing::Test {
protected:
    LmResUtilsTest() {
        ui::UiSetup::RegisterAll();
        RenderComponents::Register();
        // The two images differ in size, so a pixel width of 7 is enough to show that two.png
        // replaced one.png.
        _dir.WritePng("Textures/one.png", 3, 2);
        _dir.WritePng("Textures/two.png", 7, 9);
        _dir.WritePng("Atlas/Common.png", 16, 16);
        _dir.WriteText("Atlas/Common.spriteatlasv2", Sheet);
    }
    static void Frame() { Engine::Step(1 / 60.0f); }
    static AssetStore& Store() { return AssetStore::Instance(); }
    ui::Image* NewImage(const char* name = "Img") { return Node::Create(name)->AddComponent<ui::Image>(); }
    // Steps a single frame and returns null both for a failed load and for one that has not
    // finished by then. A successful result carries one count, which the caller gives back with
    // Release.
    SpritePtr LoadSprite(const std::string& address) {
        Captured<SpritePtr> out;
        Capture(LmResUtils::Load<Sprite>(address), &out);
        Frame();
        return out.Value ? *out.Value : nullptr;
    }
    testassets::AssetDir _dir;
};

TEST_F(LmResUtilsTest, EachLoadIsMatchedByOneReleaseAndOneHandleStaysHeld) {
    SpritePtr first = LoadSprite("Assets/Textures/one.png");
    SpritePtr second = LoadSprite("Assets/Textures/one.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    // The second load raises the count to 2 but opens no further handles: the total below stays at
    // 2, not 4.
    EXPECT_EQ(LmResUtils::RefCount(first.get()), 2);
    EXPECT_EQ(Store().LiveHandleCount(), 2u);  // the sprite's handle and its hold on the texture
    LmResUtils::Release(first);
    EXPECT_TRUE(Store().IsLoaded(AssetKind::Sprite, "Assets/Textures/one.png"));
    EXPECT_NE(TextureStore::Instance().Get(first->Texture), nullptr);
    // The count goes from 1 to 0, which unloads the sprite and, with it, its hold on the texture.
    LmResUtils::Release(first);
    EXPECT_FALSE(Store().IsLoaded(AssetKind::Sprite, "Assets/Textures/one.png"));
    // The pointer kept in first still allows the sprite to be read, but its texture id no longer
    // leads to a texture.
    EXPECT_EQ(TextureStore::Instance().Get(first->Texture), nullptr);
    EXPECT_EQ(LmResUtils::LoadedCount(), 0u);
    LmResUtils::Release(first);  // a third release finds nothing to do
    EXPECT_EQ(Store().LiveHandleCount(), 0u);
}

TEST_F(LmResUtilsTest, ReleaseIgnoresWhatWasNotLoadedThroughLoad) {
    SpritePtr loaded = LoadSprite("Assets/Textures/one.png");
    SpritePtr handMade = Sprite::Create(TextureId{}, "hand");
    // A sprite made by hand never entered the counts, so there is nothing to lower. Null is
    // accepted in the same way.
    LmResUtils::Release(handMade);
    LmResUtils::Release(nullptr);
    // The same asset held by the loader directly (as templates hold theirs) is not counted.
    auto direct = Store().Load<Sprite>("Assets/Textures/two.png");
    LmResUtils::Release(direct.Asset);
    EXPECT_TRUE(Store().IsValid(direct.Handle));
    // The ignored releases must not touch the count of a sprite that was loaded normally.
    EXPECT_EQ(LmResUtils::RefCount(loaded.get()), 1);
}

TEST_F(LmResUtilsTest, FailedLoadYieldsNothingAndRecordsNothing) {
    SpritePtr none = LoadSprite("Assets/Textures/missing.png");
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(LmResUtils::LoadedCount(), 0u);
    // The failure is logged once, with the address in the message.
    EXPECT_EQ(Log::CountContaining("Assets/Textures/missing.png"), 1);
}

TEST_F(LmResUtilsTest, SetImgReplacesAndReleasesTheOldSpriteThenCallsBack) {
    ui::Image* img = NewImage();
    int calls = 0;
    // With false the image keeps its size; the next call passes true, which sets the rect to the
    // sprite's 7 by 9 pixels.
    LmResUtils::SetImgAsync(img, "Assets/Textures/one.png", false, [&calls] { ++calls; });
    EXPECT_EQ(img->GetSprite(), nullptr);  // not before a later frame
    Frame();
    ASSERT_NE(img->GetSprite(), nullptr);
    // Keeps the old sprite's pointer so that its count can still be queried after the image has
    // let go of it.
    SpritePtr one = img->GetSprite();
    LmResUtils::SetImgAsync(img, "Assets/Textures/two.png", true, [&calls] { ++calls; });
    Frame();
    EXPECT_EQ(img->GetSprite()->Pixels.width, 7);
    EXPECT_EQ(img->Rect().SizeDelta(), (Vec2{7, 9}));
    EXPECT_EQ(calls, 2);
    // Putting in the new sprite gave back the count that the first SetImgAsync had taken, so 1
    // became 0 and the asset was unloaded.
    EXPECT_FALSE(Store().IsLoaded(AssetKind::Sprite, "Assets/Textures/one.png"));
    EXPECT_EQ(LmResUtils::RefCount(one.get()), 0);
    EXPECT_EQ(LmResUtils::RefCount(img->GetSprite().get()), 1);

    // A failed load leaves the image as it is and does not call back.
    LmResUtils::SetImgAsync(img, "Assets/Textures/missing.png", true, [&calls] { ++calls; });
    Frame();
    EXPECT_EQ(img->GetSprite()->Pixels.width, 7);
    EXPECT_EQ(calls, 2);
}

TEST_F(LmResUtilsTest, AnImageDestroyedWhileLoadingLeavesNothingLoaded) {
    ui::Image* img = NewImage();
    bool called = false;
    LmResUtils::SetImgAsync(img, "Assets/Textures/one.png", false, [&called] { called = true; });
    // The target goes away while the request is pending. The load may still finish, but no image
    // is left to own the sprite, so the helper has to give it back itself.
    img->GetNode()->Destroy();
    Frame();
    Frame();
    EXPECT_FALSE(called);
    EXPECT_EQ(LmResUtils::LoadedCount(), 0u);
    EXPECT_EQ(Store().LoadedCount(), 0u);
    // A target already gone when asked loads nothing at all.
    LmResUtils::SetImgAsync(static_cast<ui::Image*>(nullptr), "Assets/Textures/one.png", false);
    Frame();
    // The 2 comes from the first request, so the null target added no decode.
    EXPECT_EQ(Store().DecodeCount(), 2u);
}

TEST_F(LmResUtilsTest, AtlasSpritesGoIntoImagesAndRenderers) {
    ui::Image* img = NewImage();
    auto* sr = Node::Create("Sr")->AddComponent<SpriteRenderer>();
    // The same helper serves images and renderers. Here the image asks to be resized to the
    // sprite, giving the 6 by 5 checked below.
    LmResUtils::SetImgFromAtlas(img, "Assets/Atlas/Common.spriteatlasv2", "a", true);
    LmResUtils::SetImgFromAtlas(sr, "Assets/Atlas/Common.spriteatlasv2", "b");
    Frame();
    ASSERT_NE(img->GetSprite(), nullptr);
    ASSERT_NE(sr->GetSprite(), nullptr);
    EXPECT_EQ(img->GetSprite()->Name, "a");
    EXPECT_EQ(img->Rect().SizeDelta(), (Vec2{6, 5}));
    EXPECT_EQ(sr->GetSprite()->Name, "b");
    // Both sprites are cut from one atlas and share its texture instead of loading it twice.
    EXPECT_EQ(sr->GetSprite()->Texture, img->GetSprite()->Texture);
    // The two sprites came from separate requests, so both have to be released before the atlas
    // can go.
    LmResUtils::Release(img->GetSprite());
    LmResUtils::Release(sr->GetSprite());
    EXPECT_EQ(Store().LoadedCount(), 0u);
}

TEST_F(LmResUtilsTest, SetAnimCtrlSwapsControllersAndReleasesTheOldOne) {
    // An address ending in a name in brackets picks that sprite out of the atlas. Through this
    // frame, controller A keeps the atlas loaded.
    _dir.WriteText("Anims/T/A.controller", R"({"states": [{"name": "Run", "frames": ["Assets/Atlas/Common.spriteatlasv2[a]"]}]})");
    _dir.WriteText("Anims/T/B.controller", R"({"states": [{"name": "Idle", "frames": [], "duration": 1}]})");
    Node* node = Node::Create("Tank");
    node->AddComponent<SpriteRenderer>();
    auto* anim = node->AddComponent<Animator>();
    int calls = 0;
    LmResUtils::SetAnimCtrl(anim, "Assets/Anims/T/A.controller", [&calls] { ++calls; });
    Frame();
    ASSERT_NE(anim->Controller(), nullptr);
    EXPECT_EQ(anim->CurrentState(), "Run");
    LmResUtils::SetAnimCtrl(anim, "Assets/Anims/T/B.controller", [&calls] { ++calls; });
    Frame();
    EXPECT_EQ(anim->CurrentState(), "Idle");
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(Store().IsLoaded(AssetKind::AnimatorController, "Assets/Anims/T/A.controller"));
    // B has no frames and nothing else uses the atlas, so releasing A has to unload it as well.
    EXPECT_FALSE(Store().IsLoaded(AssetKind::Atlas, "Assets/Atlas/Common.spriteatlasv2"));
}

TEST_F(LmResUtilsTest, InstancesReleaseTheirLoadWhenDestroyed) {
    _dir.WriteText("Prefabs/Fight/Tank.prefab", R"({"children": [{"name": "Body"}]})");
    Node* parent = Node::Create("Root");
    Captured<Ref<Node>> local, placed, missing;
    Capture(LmResUtils::Instantiate("Assets/Prefabs/Fight/Tank.prefab", parent), &local);
    // This overload takes a position and rotation; the x of 4 is checked further down. The request
    // after it names a file that was not written.
    Capture(LmResUtils::Instantiate("Assets/Prefabs/Fight/Tank.prefab", {4, 0, 2}, Quat(), parent), &placed);
    Capture(LmResUtils::Instantiate("Assets/Prefabs/Fight/None.prefab", parent), &missing);
    Frame();
    ASSERT_TRUE(local.Value && placed.Value && missing.Value);
    EXPECT_FALSE(*missing.Value);
    Ref<Node> tank = *local.Value;
    ASSERT_TRUE(tank);
    EXPECT_EQ(tank->Name(), "Tank(Clone)");
    EXPECT_EQ(tank->Parent(), parent);
    // The handle of the load travels on the instance itself in this component, which is how
    // destroying the node can release it.
    ASSERT_NE(tank->GetComponent<LmAutoRelease>(), nullptr);
    EXPECT_TRUE(Store().IsValid(tank->GetComponent<LmAutoRelease>()->Handle));
    EXPECT_NEAR((*placed.Value)->Position().x, 4, 1e-5);
    // Two live instances make two holds on one template; the failed request adds none.
    EXPECT_EQ(Store().HoldCount(AssetKind::Template, "Assets/Prefabs/Fight/Tank.prefab"), 2);

    tank->Destroy();
    Frame();
    // One instance gone takes the holds from 2 to 1, and the template stays loaded for the other.
    EXPECT_EQ(Store().HoldCount(AssetKind::Template, "Assets/Prefabs/Fight/Tank.prefab"), 1);
    // Destroyed with its parent, before it ever woke: released all the same.
    Node* hidden = Node::Create("Hidden");
    hidden->SetActive(false);
    (*placed.Value)->SetParent(hidden);
    // The instance is destroyed as a child here, not directly, and must still give back the last
    // hold.
    hidden->Destroy();
    Frame();
    EXPECT_FALSE(Store().IsLoaded(AssetKind::Template, "Assets/Prefabs/Fight/Tank.prefab"));
    EXPECT_EQ(Store().LiveHandleCount(), 0u);
}

TEST_F(LmResUtilsTest, TemplateImagesShowTheirSpriteAtOnceAndDropItWithTheInstance) {
    _dir.WriteText("Prefabs/Home/PageHome.prefab", R"({"rect": {"sizeDelta": [10, 10]},
        "components": [{"type": "Image", "fields": {"SpriteAddress": "Assets/Atlas/Common.spriteatlasv2[b]"}}]})");
    Captured<Ref<Node>> page;
    Capture(LmResUtils::Instantiate("Assets/Prefabs/Home/PageHome.prefab", nullptr), &page);
    Frame();
    ASSERT_TRUE(page.Value && *page.Value);
    ui::Image* img = (*page.Value)->GetComponent<ui::Image>();
    // The sprite is already there when the instance arrives, because it was loaded along with the
    // template.
    ASSERT_NE(img->GetSprite(), nullptr);
    EXPECT_EQ(img->GetSprite()->Name, "b");
    // Held by the template, not by LoadedDict: releasing it through LmResUtils does nothing.
    LmResUtils::Release(img->GetSprite());
    EXPECT_TRUE(Store().IsLoaded(AssetKind::Atlas, "Assets/Atlas/Common.spriteatlasv2"));
    (*page.Value)->Destroy();
    Frame();
    // The page was the template's last user, so the template goes, and the atlas it held goes with
    // it.
    EXPECT_EQ(Store().LoadedCount(), 0u);
}

TEST_F(LmResUtilsTest, ABrokenTemplateSpriteIsReportedOnceForAllInstances) {
    _dir.WriteText("Prefabs/Fight/Icon.prefab", R"({"rect": {"sizeDelta": [4, 4]},
        "components": [{"type": "Image", "fields": {"SpriteAddress": "Assets/Textures/gone.png"}}]})");
    Captured<Ref<Node>> a, b;
    Capture(LmResUtils::Instantiate("Assets/Prefabs/Fight/Icon.prefab", nullptr), &a);
    Capture(LmResUtils::Instantiate("Assets/Prefabs/Fight/Icon.prefab", nullptr), &b);
    Frame();
    Frame();
    // A missing sprite does not fail the instance: both nodes exist, and their images simply show
    // nothing.
    ASSERT_TRUE(a.Value && *a.Value && b.Value && *b.Value);
    EXPECT_EQ((*a.Value)->GetComponent<ui::Image>()->GetSprite(), nullptr);
    // Two instances share one template, so the bad address gives one log line, not two.
    EXPECT_EQ(Log::CountContaining("Assets/Textures/gone.png"), 1);
}

TEST_F(LmResUtilsTest, TemplateImagesParsedOutsideTheLoaderHoldTheirOwnSprite) {
    // No load through LmResUtils comes first in this test, so it installs the hooks itself before
    // parsing.
    LmResUtils::InstallTemplateHooks();
    auto tpl = Template::Parse(R"({"rect": {"sizeDelta": [4, 4]},
        "components": [{"type": "Image", "fields": {"SpriteAddress": "Assets/Textures/two.png"}}]})", "Loose");
    ASSERT_NE(tpl, nullptr);
    Node* node = tpl->Instantiate(nullptr);
    // Instantiate returns the node at once, but with no loader to fetch the sprite beforehand, the
    // image needs a frame to get it.
    Frame();
    ASSERT_NE(node->GetComponent<ui::Image>()->GetSprite(), nullptr);
    EXPECT_TRUE(Store().IsLoaded(AssetKind::Sprite, "Assets/Textures/two.png"));
    node->Destroy();
    Frame();
    // No template handle stands behind this image, so destroying the node has to release the
    // sprite directly.
    EXPECT_EQ(Store().LoadedCount(), 0u);
}

}  // namespace
