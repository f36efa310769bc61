// The synchronous core: cache, holds, dependencies, failures.
#include <gtest/gtest.h>

#include "engine/assets/AssetFixture.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/RawAsset.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/TextureAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/TextureStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSetup.h"

namespace {

using namespace engine;

// Both sprites fit a 16 x 16 image: "gem" ends at 8 + 8 = 16 across and 4 + 12 = 16 down, so a
// test using this sheet must write a Common.png of at least that size beside it. "btn" gives no
// pixelsPerUnit and takes the sheet's 16, while "gem" overrides it with 100.
constexpr const char* Atlas = R"({"image": "Common.png", "pixelsPerUnit": 16, "sprites": [
    {"name": "btn", "rect": [0, 0, 8, 4], "pivot": [0, 1], "border": [1, 2, 3, 1]},
    {"name": "gem", "rect": [8, 4, 8, 12], "pixelsPerUnit": 100}]})";

// The store is a singleton, so its cache, holds and remembered failures outlive a single test
// object. The counts of 0 and 1 expected below hold only when a test starts from an empty store
// and an empty captured log.
class AssetStoreTest : public testing::Test {
protected:
    AssetStore& Store() { return AssetStore::Instance(); }
    // Built before the test body runs, so the catalogue already points at the scratch root when
    // the first asset is asked for.
    testassets::AssetDir _dir;
};

TEST_F(AssetStoreTest, OneAssetIsDecodedOnceAndGoesWithItsLastHold) {
    _dir.WritePng("Textures/Tank/1_1_0.png", 4, 2);
    auto a = Store().Load<Sprite>("Assets/Textures/Tank/1_1_0.png");
    auto b = Store().Load<Sprite>("Assets/Textures/Tank/1_1_0.png");
    ASSERT_TRUE(a);
    EXPECT_EQ(a.Asset, b.Asset);
    // The two loads share one object but get a handle each, so each caller has to release its own.
    EXPECT_NE(a.Handle, b.Handle);
    EXPECT_EQ(a.Asset->Name, "1_1_0");
    // A sprite addressed by a plain PNG covers the whole picture, here 4 x 2 pixels.
    EXPECT_EQ(a.Asset->Pixels, (Rect{0, 0, 4, 2}));
    EXPECT_EQ(Store().DecodeCount(), 2u);  // the sprite and its texture
    EXPECT_EQ(Store().HoldCount(AssetKind::Sprite, "Assets/Textures/Tank/1_1_0.png"), 2);
    // The id is copied out so that the texture store can be asked about it again after both holds
    // have ended.
    TextureId texture = a.Asset->Texture;
    ASSERT_NE(TextureStore::Instance().Get(texture), nullptr);

    EXPECT_TRUE(Store().Release(a.Handle));
    EXPECT_FALSE(Store().Release(a.Handle));  // stale: the hold ended already
    // The second hold, b, is still live and keeps the sprite loaded.
    EXPECT_TRUE(Store().IsLoaded(AssetKind::Sprite, "Assets/Textures/Tank/1_1_0.png"));
    EXPECT_TRUE(Store().Release(b.Handle));
    EXPECT_EQ(Store().LoadedCount(), 0u);
    EXPECT_EQ(Store().LiveHandleCount(), 0u);
    EXPECT_EQ(TextureStore::Instance().Get(texture), nullptr);
}

TEST_F(AssetStoreTest, AtlasSpritesAreTheAtlasOwnObjectsAndKeepItLoaded) {
    _dir.WritePng("Atlas/Common.png", 16, 16);
    _dir.WriteText("Atlas/Common.spriteatlasv2", Atlas);
    auto btn = Store().Load<Sprite>("Assets/Atlas/Common.spriteatlasv2[btn]");
    ASSERT_TRUE(btn);
    EXPECT_EQ(btn.Asset->Pixels, (Rect{0, 0, 8, 4}));
    EXPECT_EQ(btn.Asset->Pivot, (Vec2{0, 1}));
    EXPECT_EQ(btn.Asset->PixelsPerUnit, 16);
    // The sheet lists a border as left, bottom, right, top, so [1, 2, 3, 1] puts 2 at the bottom
    // and 3 on the right.
    EXPECT_EQ(btn.Asset->BorderLeft, 1);
    EXPECT_EQ(btn.Asset->BorderBottom, 2);
    EXPECT_EQ(btn.Asset->BorderRight, 3);
    EXPECT_EQ(btn.Asset->BorderTop, 1);
    auto atlas = Store().Load<SpriteAtlas>("Assets/Atlas/Common.spriteatlasv2");
    ASSERT_TRUE(atlas);
    // This compares object identity, not contents: a sprite loaded by its own address must be the
    // one the atlas hands out, not a copy.
    EXPECT_EQ(atlas.Asset->Find("btn"), btn.Asset);
    EXPECT_EQ(atlas.Asset->Find("gem")->PixelsPerUnit, 100);
    EXPECT_EQ(atlas.Asset->Find("gem")->Texture, btn.Asset->Texture);

    // The atlas's own handle goes first, so that from here on only the sprite's handle can be
    // keeping the sheet alive.
    Store().Release(atlas.Handle);
    // The sprite's hold on its atlas keeps the atlas (and its texture) loaded.
    EXPECT_TRUE(Store().IsLoaded(AssetKind::Atlas, "Assets/Atlas/Common.spriteatlasv2"));
    EXPECT_NE(TextureStore::Instance().Get(btn.Asset->Texture), nullptr);
    Store().Release(btn.Handle);
    EXPECT_EQ(Store().LoadedCount(), 0u);
    // The sprite object is still readable through btn.Asset after its release, but the texture id
    // inside it no longer resolves.
    EXPECT_EQ(TextureStore::Instance().Get(btn.Asset->Texture), nullptr);
}

// Every failure gives nothing, exactly one warning naming the address, and leaves no
// hold behind (dependencies taken before the failure are let go).
TEST_F(AssetStoreTest, MissingAndMalformedAssetsYieldNothingAndOneWarning) {
    // Ok.png is a valid image for the faulty sheets below, so each of them fails for its own fault
    // and not for want of a picture.
    _dir.WritePng("Atlas/Ok.png", 16, 16);
    _dir.WritePng("Atlas/Common.png", 16, 16);  // the image of the sheet `Atlas`
    _dir.WriteText("Atlas/Ok.spriteatlasv2", Atlas);
    // The rect starts at 10 and is 8 wide, so it ends at 18 in an image of 16.
    _dir.WriteText("Atlas/Outside.spriteatlasv2", R"({"image": "Ok.png", "sprites": [{"name": "x", "rect": [10, 10, 8, 8]}]})");
    _dir.WriteText("Atlas/Twice.spriteatlasv2",
                   R"({"image": "Ok.png", "sprites": [{"name": "x", "rect": [0, 0, 1, 1]}, {"name": "x", "rect": [0, 0, 2, 2]}]})");
    _dir.WriteText("Atlas/NoImage.spriteatlasv2", R"({"image": "Missing.png", "sprites": []})");
    _dir.WriteText("Atlas/Escape.spriteatlasv2", R"({"image": "../Ok.png", "sprites": []})");
    _dir.WriteText("Atlas/Json.spriteatlasv2", R"({"image": )");
    _dir.WriteText("Textures/garbage.png", "not a png at all");
    // The first frame exists and the second does not, so the controller fails after it has already
    // taken a sprite. The zero counts checked for this case show that the first frame was let go
    // again.
    _dir.WriteText("Anims/Bad/AnimCtrl.controller",
                   R"({"states": [{"name": "Run", "frames": ["Assets/Atlas/Ok.spriteatlasv2[btn]", "Assets/Atlas/Ok.spriteatlasv2[nope]"]}]})");
    _dir.WriteText("Audios/noise.ogg", "neither wav nor ogg");
    // 1e308 is a legal JSON number and a finite double, so the parser lets it through and the
    // range check has to refuse it.
    _dir.WriteText("Atlas/Huge.spriteatlasv2", R"({"image": "Ok.png", "pixelsPerUnit": 1e308, "sprites": []})");
    _dir.WriteText("Atlas/Tiny.spriteatlasv2",
                   R"({"image": "Ok.png", "sprites": [{"name": "x", "rect": [0, 0, 1, 1], "pixelsPerUnit": 1e-9}]})");
    // 1e39 fits a double but is beyond the largest float, about 3.4e38, so narrowing it could not
    // give a usable pivot.
    _dir.WriteText("Atlas/Pivot.spriteatlasv2",
                   R"({"image": "Ok.png", "sprites": [{"name": "x", "rect": [0, 0, 1, 1], "pivot": [1e39, 0]}]})");
    // Left 3 plus right 3 makes 6, more than the 4 pixels of the rect's width, although either
    // border alone would fit.
    _dir.WriteText("Atlas/Border.spriteatlasv2",
                   R"({"image": "Ok.png", "sprites": [{"name": "x", "rect": [0, 0, 4, 4], "border": [3, 0, 3, 0]}]})");
    _dir.WriteText("Anims/Fast/AnimCtrl.controller", R"({"states": [{"name": "Run", "fps": 1e308}]})");
    _dir.WriteText("Anims/Long/AnimCtrl.controller", R"({"states": [{"name": "Show", "duration": 1e308}]})");
    // Name labels a failing row in the test output. Address and Reason are both searched for in
    // the captured log, so Reason must be text that the warning contains word for word.
    struct FailCase {
        const char* Name;
        AssetKind Kind;
        const char* Address;
        const char* Reason;  // part of the one warning
    };
    // The rows share one store and a failure is remembered, so each row needs a kind and address
    // not asked for directly before, or its warning would be missing. The "missing frame" row
    // leans on this: its sprite [nope] already failed in an earlier row, so only the controller's
    // own line is due. In "image missing" the sprite, its sheet and the image all fail, yet a
    // single line naming the requested sprite is expected.
    const FailCase cases[] = {
        {"missing file", AssetKind::Sprite, "Assets/Textures/none.png", "no such file"},
        {"not an address", AssetKind::Raw, "Textures/none.png", "starts with"},
        {"unreadable png", AssetKind::Sprite, "Assets/Textures/garbage.png", "not a readable image"},
        {"no such sprite", AssetKind::Sprite, "Assets/Atlas/Ok.spriteatlasv2[nope]", "no sprite 'nope'"},
        {"rect outside", AssetKind::Atlas, "Assets/Atlas/Outside.spriteatlasv2", "leaves the image"},
        {"name twice", AssetKind::Atlas, "Assets/Atlas/Twice.spriteatlasv2", "named twice"},
        {"image missing", AssetKind::Sprite, "Assets/Atlas/NoImage.spriteatlasv2[x]", "its image: no such file"},
        {"image outside", AssetKind::Atlas, "Assets/Atlas/Escape.spriteatlasv2", "not beside the sheet"},
        {"bad json", AssetKind::Atlas, "Assets/Atlas/Json.spriteatlasv2", "not valid JSON"},
        {"missing frame", AssetKind::AnimatorController, "Assets/Anims/Bad/AnimCtrl.controller", "no sprite 'Assets/Atlas/Ok.spriteatlasv2[nope]'"},
        {"not audio", AssetKind::AudioClip, "Assets/Audios/noise.ogg", "not a WAV or Ogg"},
        {"sub-name on non-sprite", AssetKind::Atlas, "Assets/Atlas/Ok.spriteatlasv2[btn]", "only a sprite"},
        {"sheet ppu absurd", AssetKind::Atlas, "Assets/Atlas/Huge.spriteatlasv2", "\"pixelsPerUnit\" must be from 1 to 4096"},
        {"sprite ppu absurd", AssetKind::Atlas, "Assets/Atlas/Tiny.spriteatlasv2", "\"pixelsPerUnit\" must be from 1 to 4096"},
        {"pivot absurd", AssetKind::Atlas, "Assets/Atlas/Pivot.spriteatlasv2", "\"pivot\" must be"},
        {"border past the rect", AssetKind::Atlas, "Assets/Atlas/Border.spriteatlasv2", "within the rect"},
        {"fps absurd", AssetKind::AnimatorController, "Assets/Anims/Fast/AnimCtrl.controller", "\"fps\" must be"},
        {"duration absurd", AssetKind::AnimatorController, "Assets/Anims/Long/AnimCtrl.controller", "\"duration\" must be"},
    };
    for (const FailCase& c : cases) {
        // Clearing first makes the counts below belong to this row alone.
        Log::ClearCaptured();
        // The kind is a run-time value from the table, so the untyped Acquire is used here instead
        // of Load<T>.
        EXPECT_FALSE(Store().Acquire(c.Kind, c.Address)) << c.Name;
        EXPECT_EQ(Log::Captured().size(), 1u) << c.Name;
        EXPECT_EQ(Log::CountContaining(c.Address), 1) << c.Name;
        EXPECT_EQ(Log::CountContaining(c.Reason), 1) << c.Name;
        // EXPECT_EQ does not stop the test, so with an empty log the index below would read past
        // the end.
        if (!Log::Captured().empty()) {
            EXPECT_EQ(Log::Captured()[0].Level, LogLevel::Warning) << c.Name;
        }
        // Both counts are checked per row, so a leaked dependency is reported against the row that
        // caused it.
        EXPECT_EQ(Store().LoadedCount(), 0u) << c.Name;
        EXPECT_EQ(Store().LiveHandleCount(), 0u) << c.Name;
    }
    // A failure is remembered for the run: the file is not read again, even once it exists,
    // until a reset.
    _dir.WritePng("Textures/none.png", 2, 2);
    // The file exists now, so an empty log after the next load shows that the failure was answered
    // from memory.
    Log::ClearCaptured();
    EXPECT_FALSE(Store().Load<Sprite>("Assets/Textures/none.png"));
    EXPECT_TRUE(Log::Captured().empty());
    // Reset forgets the failures as well as the assets, so the same address is read afresh and
    // succeeds.
    Store().Reset();
    EXPECT_TRUE(Store().Load<Sprite>("Assets/Textures/none.png"));
}

// A broken asset asked for again and again (a monster template at every spawn, the sprites
// of a broken atlas on every card) warns once and is not read again.
TEST_F(AssetStoreTest, ABrokenAssetWarnsOncePerRun) {
    _dir.WriteText("Prefabs/Monster.prefab", R"({"components": [)");
    _dir.WriteText("Atlas/Broken.spriteatlasv2", R"({"image": )");
    // The component type "Image" has to be registered before a template naming it is parsed, since
    // an unknown type makes the whole template fail.
    ui::UiSetup::RegisterAll();
    _dir.WriteText("Prefabs/Card.prefab", R"({"rect": {"sizeDelta": [4, 4]}, "components": [{"type": "Image",
        "fields": {"SpriteAddress": "Assets/Atlas/Broken.spriteatlasv2[icon]"}}]})");
    // Each round makes five failing requests: the template, three sprites and the atlas. That is
    // 110 requests over 22 rounds, for which two parse warnings in all are expected.
    for (int spawn = 0; spawn < 22; ++spawn) {
        EXPECT_FALSE(Store().Instantiate("Assets/Prefabs/Monster.prefab", nullptr));
        for (const char* name : {"a", "b", "c"})
            EXPECT_FALSE(Store().Load<Sprite>(std::string("Assets/Atlas/Broken.spriteatlasv2[") + name + "]"));
        EXPECT_FALSE(Store().Load<SpriteAtlas>("Assets/Atlas/Broken.spriteatlasv2"));
    }
    EXPECT_EQ(Log::CountContaining("Monster.prefab"), 1);
    EXPECT_EQ(Log::CountContaining("not valid JSON"), 2) << "the template's line and the atlas's, once each";
    // The first request was for the sprite [a], but the failure is also recorded for the sheet
    // itself, which is why [b] and [c] add no line of their own.
    EXPECT_TRUE(Store().IsBroken(AssetKind::Atlas, "Assets/Atlas/Broken.spriteatlasv2"));
    // A template naming a sprite of the broken atlas still loads, without a new warning.
    Log::ClearCaptured();
    // The card names [icon], a sprite not asked for in the loop, so the silence must come from the
    // atlas being known as broken and not from a remembered failure of that sprite.
    AssetInstance card = Store().Instantiate("Assets/Prefabs/Card.prefab", nullptr);
    EXPECT_TRUE(card);
    // The text after << is evaluated only when the check fails, and then the log has at least one
    // entry to index.
    EXPECT_TRUE(Log::Captured().empty()) << Log::Captured()[0].Text;
    EXPECT_EQ(Store().LiveHandleCount(), 2u) << "the card and its template: nothing held for the failures";
}

TEST_F(AssetStoreTest, MalformedTemplateLogsOnlyTheParserLine) {
    // The JSON is valid and the component type is not, so the failure comes from the template
    // parser, which logs the line itself. The store must not add a second one.
    _dir.WriteText("Prefabs/Bad.prefab", R"({"components": [{"type": "NoSuchClass"}]})");
    EXPECT_FALSE(Store().Load<Template>("Assets/Prefabs/Bad.prefab"));
    EXPECT_EQ(Log::Captured().size(), 1u);
    EXPECT_EQ(Log::CountContaining("Assets/Prefabs/Bad.prefab"), 1);
}

TEST_F(AssetStoreTest, ControllerHoldsItsFramesUntilReleased) {
    // The sheet is called Monster, but its picture is found through the "image" entry, which says
    // Common.png.
    _dir.WritePng("Atlas/Common.png", 16, 16);
    _dir.WriteText("Atlas/Monster.spriteatlasv2", Atlas);
    _dir.WritePng("Textures/extra.png", 3, 3);
    // The file on disk ends in .controller.json while the load below asks for .controller, so the
    // lookup has to find it under the longer name.
    _dir.WriteText("Anims/M/AnimCtrl.controller.json", R"({"default": "Run", "states": [
        {"name": "Run", "frames": ["Assets/Atlas/Monster.spriteatlasv2[btn]", "Assets/Textures/extra.png"], "fps": 8},
        {"name": "Die", "frames": [], "duration": 0.5, "loop": false, "event": "OnDie"}]})");
    auto ctrl = Store().Load<AnimatorController>("Assets/Anims/M/AnimCtrl.controller");
    ASSERT_TRUE(ctrl);
    EXPECT_EQ(ctrl.Asset->Name, "AnimCtrl");
    ASSERT_EQ(ctrl.Asset->Default()->Frames.size(), 2u);
    // Find returns what is already loaded and takes no hold: after the single release below no
    // handle is left. Equal pointers show that the controller uses the store's shared sprite.
    EXPECT_EQ(ctrl.Asset->Default()->Frames[0], Store().Find<Sprite>("Assets/Atlas/Monster.spriteatlasv2[btn]"));
    // The "event" entry of a state ends up in EndMethod.
    EXPECT_EQ(ctrl.Asset->Find("Die")->EndMethod, "OnDie");
    // This one release has to bring down both frames, the atlas behind the first and the textures
    // behind both.
    Store().Release(ctrl.Handle);
    EXPECT_EQ(Store().LoadedCount(), 0u);
    EXPECT_EQ(Store().LiveHandleCount(), 0u);
}

TEST_F(AssetStoreTest, ClipsAndRawFilesKeepTheirBytes) {
    // 16000 samples at 8000 Hz give the 2 seconds expected below.
    _dir.WriteWav("Audios/bgm_win.wav", 16000, 8000);
    _dir.WriteText("Data/notes.txt", "hello");
    auto clip = Store().Load<AudioClip>("Assets/Audios/bgm_win.ogg");  // found as .wav
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip.Asset->Name, "bgm_win");
    // The format follows the file that was found, not the .ogg in the address.
    EXPECT_EQ(clip.Asset->Format, AudioFormat::Wav);
    EXPECT_FLOAT_EQ(clip.Asset->LengthSeconds, 2.0f);
    auto raw = Store().Load<RawAsset>("Assets/Data/notes.txt");
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw.Asset->Name, "notes");
    EXPECT_EQ(std::string(raw.Asset->Bytes.begin(), raw.Asset->Bytes.end()), "hello");
    // A kind is part of the key: the same file as raw bytes is a different asset.
    auto clipAsRaw = Store().Load<RawAsset>("Assets/Audios/bgm_win.wav");
    ASSERT_TRUE(clipAsRaw);
    // The three are the clip, the notes and the clip's file held a second time as raw bytes.
    EXPECT_EQ(Store().LoadedCount(), 3u);
}

TEST_F(AssetStoreTest, TemplatesPreloadTheAssetsTheirFieldsName) {
    ui::UiSetup::RegisterAll();
    _dir.WritePng("Textures/bg.png", 4, 4);
    _dir.WritePng("Atlas/Common.png", 16, 16);
    _dir.WriteText("Atlas/Common.spriteatlasv2", Atlas);
    // The page names one plain picture, one atlas sprite in a child and one missing picture in
    // another child, so preloading has to walk the children as well as the root.
    _dir.WriteText("Prefabs/Home/PageHome.prefab", R"({"rect": {"sizeDelta": [10, 10]},
        "components": [{"type": "Image", "fields": {"SpriteAddress": "Assets/Textures/bg.png"}}],
        "children": [{"name": "Btn", "rect": {"sizeDelta": [4, 4]},
                      "components": [{"type": "Image", "fields": {"SpriteAddress": "Assets/Atlas/Common.spriteatlasv2[btn]"}}]},
                     {"name": "Broken", "rect": {"sizeDelta": [4, 4]},
                      "components": [{"type": "Image", "fields": {"SpriteAddress": "Assets/Textures/missing.png"}}]}]})");
    auto page = Store().Load<Template>("Assets/Prefabs/Home/PageHome.prefab");
    ASSERT_TRUE(page);  // a broken reference does not stop the template
    EXPECT_EQ(Log::CountContaining("Assets/Textures/missing.png"), 1);
    // Find does not load, so a result here means that loading the template already brought the
    // sprite in.
    EXPECT_NE(Store().Find<Sprite>("Assets/Textures/bg.png"), nullptr);
    EXPECT_NE(Store().Find<Sprite>("Assets/Atlas/Common.spriteatlasv2[btn]"), nullptr);
    // The preloaded assets belong to the template's hold, so releasing the page is enough to
    // unload them too.
    Store().Release(page.Handle);
    EXPECT_EQ(Store().LoadedCount(), 0u);
}

TEST_F(AssetStoreTest, InstancesAreTrackedAndReleaseTheirTemplate) {
    _dir.WriteText("Prefabs/Fight/TextFly.prefab", R"({"children": [{"name": "Label"}]})");
    Node* parent = Node::Create("Parent");
    // Moving the parent to x = 10 makes a local placement tell apart from a world one in the
    // checks below.
    parent->SetPosition({10, 0, 0});
    AssetInstance local = Store().Instantiate("Assets/Prefabs/Fight/TextFly.prefab", parent);
    ASSERT_TRUE(local);
    EXPECT_EQ(local.Root->Name(), "TextFly(Clone)");
    EXPECT_EQ(local.Root->Parent(), parent);
    EXPECT_EQ(local.Root->Position().x, 10);  // local placement: at the parent's origin
    // A given placement is in world space: the clone ends up at x = 1, not at 10 + 1 = 11,
    // although it hangs under the same parent.
    AssetInstance placed = Store().Instantiate("Assets/Prefabs/Fight/TextFly.prefab", parent,
                                               InstancePlacement{{1, 2, 3}, Quat::Euler({0, 90, 0})});
    ASSERT_TRUE(placed);
    EXPECT_NEAR(placed.Root->Position().x, 1, 1e-5);
    EXPECT_NEAR(placed.Root->Position().z, 3, 1e-5);
    EXPECT_NEAR(placed.Root->EulerAngles().y, 90, 1e-3);
    // Each live instance holds the template once.
    EXPECT_EQ(Store().HoldCount(AssetKind::Template, "Assets/Prefabs/Fight/TextFly.prefab"), 2);
    EXPECT_EQ(Store().InstanceOf(placed.Handle), placed.Root);

    EXPECT_TRUE(Store().ReleaseInstance(local.Root.Get()));  // found by its node
    // The node is only marked at this point and can still be read; it leaves its parent at the
    // flush further down.
    EXPECT_TRUE(local.Root->IsDestroying());
    // Releasing by node also ended the handle, so a second release through the handle finds
    // nothing.
    EXPECT_FALSE(Store().ReleaseInstance(local.Handle));
    // An instance already being destroyed is only let go of.
    placed.Root->Destroy();
    EXPECT_TRUE(Store().ReleaseInstance(placed.Handle));
    // The template unloads as soon as the last instance is released, without waiting for the
    // destroyed nodes to be flushed.
    EXPECT_EQ(Store().LoadedCount(), 0u);
    World::Instance().FlushDestroyed();
    EXPECT_EQ(parent->ChildCount(), 0);
}

TEST_F(AssetStoreTest, LabelHoldsEveryMemberUnderOneHandle) {
    // The files are written in the reverse of the expected order, so the results below must come
    // out sorted by name. The names lose both folder and extension.
    _dir.WriteText("cfg/tbweapon.bytes", "W");
    _dir.WriteText("cfg/tbach.bytes", "A");
    std::vector<std::string> seen;
    std::function<void(const std::string&, const std::shared_ptr<const RawAsset>&)> onEach =
        [&seen](const std::string& name, const std::shared_ptr<const RawAsset>& raw) {
            seen.push_back(name + "=" + std::string(raw->Bytes.begin(), raw->Bytes.end()));
        };
    LabelLoad<RawAsset> label = Store().LoadLabel<RawAsset>("cfg", onEach);
    EXPECT_EQ(seen, (std::vector<std::string>{"tbach=A", "tbweapon=W"}));
    EXPECT_EQ(label.Names, (std::vector<std::string>{"tbach", "tbweapon"}));
    EXPECT_EQ(Store().LoadedCount(), 2u);
    // One handle stands for both members, so a single release unloads them together.
    EXPECT_TRUE(Store().Release(label.Handle));
    EXPECT_EQ(Store().LoadedCount(), 0u);
    EXPECT_EQ(Store().LiveHandleCount(), 0u);

    // A label without members gives an empty handle and one warning, so there is nothing for the
    // caller to release.
    LabelLoad<RawAsset> none = Store().LoadLabel<RawAsset>("nothing", nullptr);
    EXPECT_FALSE(none.Handle);
    EXPECT_EQ(Log::CountContaining("nothing"), 1);
}

TEST_F(AssetStoreTest, HandlesFromBeforeAResetAreStale) {
    _dir.WriteText("Data/a.txt", "a");
    auto raw = Store().Load<RawAsset>("Assets/Data/a.txt");
    ASSERT_TRUE(raw);
    Store().Reset();
    EXPECT_FALSE(Store().IsValid(raw.Handle));
    EXPECT_FALSE(Store().Release(raw.Handle));
    auto again = Store().Load<RawAsset>("Assets/Data/a.txt");
    // A reused handle value would let a holder from before the reset end somebody else's hold, so
    // the new one must differ.
    EXPECT_NE(again.Handle, raw.Handle);
    // The count is 1 because the hold from before the reset is gone and the stale release changed
    // nothing.
    EXPECT_EQ(Store().HoldCount(AssetKind::Raw, "Assets/Data/a.txt"), 1);
}

}  // namespace
