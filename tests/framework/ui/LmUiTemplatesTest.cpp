// The shipped templates: every one loads, and the test page's joystick sizes itself by
// the same canvas measures the UI manager reports.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Template.h"
#include "framework/ui/UiFixture.h"

using namespace uitest;

namespace {

class LmUiTemplatesTest : public UiFixture {};

TEST_F(LmUiTemplatesTest, EveryShippedTemplateLoads) {
    namespace fs = std::filesystem;
    fs::path root = fs::path(engine::AssetCatalog::Root()) / "Prefabs";
    ASSERT_TRUE(fs::is_directory(root)) << root << ": the build copies content/prefabs there";
    int loaded = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::string rel = fs::relative(entry.path(), root).generic_string();
        if (rel.size() > 5 && rel.ends_with(".json")) rel.resize(rel.size() - 5);
        std::string address = "Assets/Prefabs/" + rel;
        EXPECT_TRUE(engine::AssetStore::Instance().Load<engine::Template>(address)) << address;
        ++loaded;
    }
    EXPECT_GE(loaded, 5) << "the canvas and the four test screens";
}

TEST_F(LmUiTemplatesTest, JoystickRadiusFollowsTheCanvasScaleOverTheUiScale) {
    engine::ui::Canvas::SetScreenSize({1280, 720});
    MakeCanvas();
    engine::Node* page = Open(PagePath, LmEUiLayer::Base);
    ASSERT_NE(page, nullptr);
    auto* stick = page->GetComponentInChildren<LmJoystick>();
    ASSERT_NE(stick, nullptr);
    EXPECT_NEAR(Ui().GetCanvasScale(), 2.0f / 3, 1e-5f);
    EXPECT_NEAR(Ui().GetUiScale(), 1.0f, 1e-5f);
    EXPECT_NEAR(stick->Radius, 100 * 2.0f / 3, 1e-3f) << "the template's 100 UI units in pixels";
    EXPECT_FALSE(stick->JoyBase->ActiveSelf()) << "a floating joystick waits hidden for a touch";
}

}  // namespace
