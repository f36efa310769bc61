// The buttons dump and the paths it gives: what a tap can reach on the topmost screen,
// with the method its template binds and its label, and a tap on a listed path.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/UiAutomation.h"
#include "UiTestScene.h"

using namespace uitest;

namespace {

// The click target for the template's buttons. Reflect registers the method under a name, which is
// how an OnClick entry in the JSON finds it, and Count shows how many clicks arrived.
class Picks : public Component {
public:
    int Count = 0;
    void OnClickBtnPick() { ++Count; }
    static void Reflect(ClassBuilder<Picks>& c) { c.Method("OnClickBtnPick", &Picks::OnClickBtnPick); }
};

// Two buttons of one name, one bound in code, one under a cover, one switched off.
const char* const ScreenJson = R"({
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [{"type": "FocusScope"}, {"type": "Picks"}],
  "children": [
    {"name": "Item", "rect": {"sizeDelta": [200, 100], "anchoredPosition": [-300, 0]},
     "components": [{"type": "Image"},
                    {"type": "Button", "fields": {"OnClick": [{"node": "", "component": "Picks", "method": "OnClickBtnPick"}]}}],
     "children": [{"name": "Label", "components": [{"type": "Text", "fields": {"Text": "甲"}}]}]},
    {"name": "Item", "rect": {"sizeDelta": [200, 100], "anchoredPosition": [0, 0]},
     "components": [{"type": "Image"},
                    {"type": "Button", "fields": {"OnClick": [{"node": "", "component": "Picks", "method": "OnClickBtnPick"}]}}],
     "children": [{"name": "Label", "components": [{"type": "Text", "fields": {"Text": "乙"}}]}]},
    {"name": "Coded", "rect": {"sizeDelta": [200, 100], "anchoredPosition": [300, 0]}, "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "Under", "rect": {"sizeDelta": [100, 100], "anchoredPosition": [0, -300]},
     "components": [{"type": "Image"},
                    {"type": "Button", "fields": {"OnClick": [{"node": "", "component": "Picks", "method": "OnClickBtnPick"}]}}]},
    {"name": "Cover", "rect": {"sizeDelta": [300, 300], "anchoredPosition": [0, -300]}, "components": [{"type": "Image"}]},
    {"name": "Off", "rect": {"sizeDelta": [100, 100], "anchoredPosition": [0, 300]},
     "components": [{"type": "Image"},
                    {"type": "Button", "fields": {"Interactable": false, "OnClick": [{"node": "", "component": "Picks", "method": "OnClickBtnPick"}]}}]}
  ]})";

TEST(UiAutomation, TheButtonsDumpListsWhatATapReachesAndItsPathsTapTheRightOne) {
    UiScene scene;
    // The template names this component type, so it is registered before the template is parsed
    // and instantiated.
    ComponentRegistry::Register<Picks>("Picks");
    auto tpl = Template::Parse(ScreenJson, "PageList.prefab");
    ASSERT_TRUE(tpl);
    Node* screen = tpl->Instantiate(scene.Root);
    // This button has a listener but no binding in the template, so it is listed below with an
    // empty handler; it has no Text child either, hence the empty label.
    screen->Find("Coded")->GetComponent<Button>()->AddListener([] {});
    nlohmann::json dump = UiAutomation::DumpButtons();
    EXPECT_EQ(dump["screen"], screen->Name());
    // Only the second of two siblings with one name gets an index. Under is missing because Cover,
    // a later sibling of 300 x 300 at the same centre, lies over it, and Off is missing because it
    // is not interactable.
    nlohmann::json expected = nlohmann::json::array(
        {{{"path", "PageList(Clone)/Item"}, {"handler", "OnClickBtnPick"}, {"label", "甲"}},
         {{"path", "PageList(Clone)/Item[1]"}, {"handler", "OnClickBtnPick"}, {"label", "乙"}},
         {{"path", "PageList(Clone)/Coded"}, {"handler", ""}, {"label", ""}}});
    EXPECT_EQ(dump["buttons"], expected);

    auto* picks = screen->GetComponent<Picks>();
    // Tap returns an optional that is empty when the tap went through and holds a value when it
    // failed, so false is the success here.
    EXPECT_FALSE(UiAutomation::Tap("PageList(Clone)/Item[1]"));
    EXPECT_EQ(picks->Count, 1);
    // An index may stand in the middle of a path: the lookup goes through the second Item, child 1
    // of the screen, down to its label.
    EXPECT_EQ(UiAutomation::FindPath(*scene.Root, "PageList(Clone)/Item[1]/Label")->Parent(),
              screen->Child(1));
    // There are two Items, so index 2 is one past the end; the other two paths have an index that
    // is no number and one that is empty. Each must fail rather than fall back to the first Item.
    for (const char* bad : {"PageList(Clone)/Item[2]", "PageList(Clone)/Item[x]", "PageList(Clone)/Item[]"})
        EXPECT_TRUE(UiAutomation::Tap(bad).has_value()) << bad;
}

// The scene has a canvas but no FocusScope, so the dump has an empty screen name and an empty
// button list rather than missing keys.
TEST(UiAutomation, TheButtonsDumpIsEmptyWithoutAScreen) {
    UiScene scene;
    nlohmann::json dump = UiAutomation::DumpButtons();
    EXPECT_EQ(dump["screen"], "");
    EXPECT_TRUE(dump["buttons"].empty());
}

}  // namespace
