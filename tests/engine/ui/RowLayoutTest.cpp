// Rows of UI children: left to right or centred, inactive and dying children skipped, and
// what each placed child holds staying inside it.
#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "engine/ui/RowLayout.h"
#include "UiTestScene.h"

using namespace uitest;

namespace {

Rect ScreenOf(Node* n) { return RectTransform::Of(*n).ScreenRect(); }

struct RowScene {
    UiScene Scene;
    Node* Row = nullptr;
    RowLayout* Layout = nullptr;
    RowScene() {
        // 600 x 100 from canvas x 100 to 700, y 500 to 600.
        Row = UiScene::Box(Scene.Root, "Row", {{0, 0}, {0, 0}, {0, 0}, {100, 500}, {600, 100}});
        Layout = Row->AddComponent<RowLayout>();
        Layout->Spacing = 10;
    }
    Node* Item(const std::string& name, float width) {
        return UiScene::Box(Row, name, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -40}, {width, 80}});
    }
};

TEST(RowLayoutTest, ChildrenLineUpFromTheLeftOrCentredSkippingTheAbsent) {
    RowScene s;
    s.Layout->PaddingLeft = 20;
    Node* a = s.Item("A", 100);
    Node* hidden = s.Item("Hidden", 100);
    Node* b = s.Item("B", 50);
    Node* dying = s.Item("Dying", 100);
    hidden->SetActive(false);
    dying->Destroy();
    s.Layout->Arrange();
    ExpectRect(ScreenOf(a), {120, 510, 100, 80}, "first, after the padding, vertically centred");
    ExpectRect(ScreenOf(b), {230, 510, 50, 80}, "second, one spacing further");
    s.Layout->Centred = true;
    s.Layout->Arrange();
    // 100 + 10 + 50 = 160 wide, centred in 600.
    ExpectRect(ScreenOf(a), {100 + 220, 510, 100, 80}, "centred first");
    ExpectRect(ScreenOf(b), {100 + 330, 510, 50, 80}, "centred second");
}

// An item built centred (as a template is) keeps its stretched parts inside it once the
// row has moved it and changed its anchors and pivot.
TEST(RowLayoutTest, APlacedChildCarriesItsStretchedPartsAlong) {
    RowScene s;
    Node* item = s.Item("Item", 200);
    Node* leftHalf = UiScene::Box(item, "LeftHalf", {{0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    Node* label = UiScene::Box(item, "Label", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-20, 20}});
    s.Layout->Arrange();
    const Rect box = ScreenOf(item);
    ExpectRect(box, {100, 510, 200, 80}, "item");
    ExpectRect(ScreenOf(leftHalf), {box.x, box.y, 100, 80}, "left half");
    ExpectRect(ScreenOf(label), {box.x + 10, box.y + 10, 180, 20}, "label");
}

// The same for an item made from a template, as the game's rows are filled.
TEST(RowLayoutTest, AnItemFromATemplateKeepsItsPartsInside) {
    RowScene s;
    auto t = Template::Parse(R"({
      "rect": {"sizeDelta": [200, 80]},
      "children": [
        {"name": "LeftHalf", "rect": {"anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]}},
        {"name": "Label", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                                   "anchoredPosition": [0, 10], "sizeDelta": [-20, 20]}}
      ]})", "item");
    ASSERT_TRUE(t);
    Node* item = t->Instantiate(s.Row);
    s.Layout->Arrange();
    const Rect box = ScreenOf(item);
    ExpectRect(box, {100, 510, 200, 80}, "item");
    ExpectRect(ScreenOf(item->Find("LeftHalf")), {box.x, box.y, 100, 80}, "left half");
    ExpectRect(ScreenOf(item->Find("Label")), {box.x + 10, box.y + 10, 180, 20}, "label");
}

}  // namespace
