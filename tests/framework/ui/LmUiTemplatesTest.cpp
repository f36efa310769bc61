// The UI's shipped templates (the root canvas and the test screens) load, and the fight's
// joystick, on the canvas's UI layer, sizes itself by the measures the UI manager reports.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Template.h"
#include "framework/res/LmResUtils.h"
#include "framework/ui/LmVirtualList.h"
#include "framework/ui/UiFixture.h"

using namespace uitest;

namespace {

// Loads shipped templates through the asset store, by the address game code would use, and checks
// what comes out. The fixture adds nothing to UiFixture. One test turns the files under
// Prefabs/Test into addresses and loads each; the others instantiate a template on the canvas's UI
// layer, so a canvas has to be made first, and then read the component on its root.
class LmUiTemplatesTest : public UiFixture {};

TEST_F(LmUiTemplatesTest, TheCanvasAndEveryTestScreenLoad) {
    namespace fs = std::filesystem;
    fs::path root = fs::path(engine::AssetCatalog::Root()) / "Prefabs";
    ASSERT_TRUE(fs::is_directory(root / "Test")) << root << ": the build copies content/prefabs there";
    EXPECT_TRUE(engine::AssetStore::Instance().Load<engine::Template>(CanvasPath));
    int loaded = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root / "Test")) {
        if (!entry.is_regular_file()) continue;
        std::string rel = fs::relative(entry.path(), root / "Test").generic_string();
        // Addresses carry no .json ending: a file X.prefab.json is loaded as
        // Assets/Prefabs/Test/X.prefab.
        if (rel.size() > 5 && rel.ends_with(".json")) rel.resize(rel.size() - 5);
        std::string address = "Assets/Prefabs/Test/" + rel;
        EXPECT_TRUE(engine::AssetStore::Instance().Load<engine::Template>(address)) << address;
        ++loaded;
    }
    // A lower bound, so a new test screen needs no change here, while an empty or half-copied
    // folder still fails.
    EXPECT_GE(loaded, 4) << "the test page and three popups";
}

TEST_F(LmUiTemplatesTest, JoystickRadiusFollowsTheCanvasScaleOverTheUiScale) {
    engine::ui::Canvas::SetScreenSize({1280, 720});
    LmCanvas* canvas = MakeCanvas();
    ASSERT_NE(canvas, nullptr);
    engine::AssetInstance made =
        engine::AssetStore::Instance().Instantiate("Assets/Prefabs/Fight/FightJoystick.prefab", canvas->UiLayer.Get());
    ASSERT_TRUE(made.Root);
    auto* stick = made.Root->GetComponent<LmJoystick>();
    ASSERT_NE(stick, nullptr);
    EXPECT_NEAR(Ui().GetCanvasScale(), 2.0f / 3, 1e-5f);
    EXPECT_NEAR(Ui().GetUiScale(), 1.0f, 1e-5f);
    // 90 * (2/3) / 1 gives a radius of 60 pixels.
    EXPECT_NEAR(stick->Radius, 90 * 2.0f / 3, 1e-3f) << "the template's 90 UI units in pixels";
    EXPECT_FALSE(stick->JoyBase->ActiveSelf()) << "a floating joystick waits hidden for a touch";
}

TEST_F(LmUiTemplatesTest, AListTemplateLoadsItsEntryTemplateAndHoldsItWhileItLives) {
    LmCanvas* canvas = MakeCanvas();
    ASSERT_NE(canvas, nullptr);
    engine::AssetInstance made =
        engine::AssetStore::Instance().Instantiate("Assets/Prefabs/Test/ListUiTest.prefab", canvas->UiLayer.Get());
    ASSERT_TRUE(made.Root);
    auto* list = made.Root->GetComponent<LmVirtualList>();
    ASSERT_NE(list, nullptr);
    std::vector<std::any> data(30, std::any(0));
    bool built = false;
    list->Init(data, [&] { built = true; });
    Frames(5);
    ASSERT_TRUE(built);
    // 600 wide, entries 170 + 20 apart inside 20 + 20 of padding: three columns; 700 high
    // in rows 224 apart: five rows kept alive.
    EXPECT_EQ(list->Cols(), 3);
    EXPECT_EQ(list->Rows(), 5);
    // 5 rows of 3 columns make 15 live entries, half of the 30 data items.
    ASSERT_EQ(list->Items.size(), 15u);
    // Item 4 is row 1, column 1: x is 20 + 190 = 210, and y is one 224 row step below a first row
    // at -16.
    EXPECT_EQ(engine::ui::RectTransform::Of(*list->Items[4]->GetNode()).AnchoredPosition(), (engine::Vec2{210, -240}));
    auto entry = engine::AssetStore::Instance().Find<engine::Template>("Assets/Prefabs/Test/ListUiTestItem.prefab");
    ASSERT_TRUE(entry);
    // The local handle is not part of this count, which is the list's hold alone. The handle keeps
    // the pointer usable for the check after the list is gone.
    EXPECT_EQ(LmResUtils::RefCount(entry.get()), 1);
    made.Root->Destroy();
    Frame();
    EXPECT_EQ(LmResUtils::RefCount(entry.get()), 0);
}

}  // namespace
