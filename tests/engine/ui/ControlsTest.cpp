// Buttons, toggles and their template bindings, and taps through automation.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiAutomation.h"
#include "UiTestScene.h"

using namespace uitest;

namespace {

// Exercises buttons and toggles from template JSON to the method they call. A typical test parses
// JSON into a template, instantiates it under the scene's root and taps nodes by path through the
// automation command; Counter, a component with reflected methods, records whether a binding was
// called. ControlsTest supplies the scene and the helpers, and ToggleGroupTest adds a row of
// toggles built in code. Counter must be registered before a template that names it is parsed,
// since parsing rejects unknown classes and methods.
class Counter : public Component {
public:
    int Clicks = 0;
    int Changes = 0;
    void Count() { ++Clicks; }
    void Changed() { ++Changes; }
    static void Reflect(ClassBuilder<Counter>& c) { c.Method("Count", &Counter::Count).Method("Changed", &Counter::Changed); }
};

class ControlsTest : public testing::Test {
protected:
    void SetUp() override { ComponentRegistry::Register<Counter>("Counter"); }
    UiScene Scene{{1920, 1080}};

    // Returns null when the JSON is rejected. The name decides the path used for tapping:
    // PageTest.prefab instantiates as PageTest(Clone).
    std::shared_ptr<const Template> Parse(const std::string& json, const std::string& name = "PageTest.prefab") {
        return Template::Parse(json, name);
    }
    // An empty result means that the tap was carried out, not that something was clicked: a
    // disabled or covered button gives an empty result too, so tests look at the counters as well.
    // A string is the reason why the tap could not be done.
    std::optional<std::string> Tap(const std::string& path) {
        for (const UiCommand& c : UiAutomation::Commands())
            if (c.Name == "tap") return c.Run({{"cmd", "tap"}, {"path", path}});
        // A missing command fails the comparison with nullopt instead of passing as a delivered
        // tap.
        return "no tap command";
    }
};

// An empty "node" in a binding means the template's root, where Counter sits, not the button's own
// node. Label has an image but no handler, and Hidden serves the inactive-path case.
const char* const PageJson = R"({
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [{"type": "Counter"}],
  "children": [
    {"name": "BtnStart", "rect": {"sizeDelta": [300, 100], "anchoredPosition": [0, -200]},
     "components": [{"type": "Image"},
                    {"type": "Button", "fields": {"OnClick": [{"node": "", "component": "Counter", "method": "Count"}]}}],
     "children": [{"name": "Label", "rect": {"sizeDelta": [200, 60]}, "components": [{"type": "Image"}]}]},
    {"name": "Hidden", "active": false, "rect": {"sizeDelta": [50, 50]}, "components": [{"type": "Image"}]}
  ]})";

TEST_F(ControlsTest, ATappedTemplateButtonCallsItsBoundMethod) {
    auto tpl = Parse(PageJson);
    ASSERT_TRUE(tpl);
    Node* page = tpl->Instantiate(Scene.Root);
    auto* counter = page->GetComponent<Counter>();
    EXPECT_EQ(Tap("PageTest(Clone)/BtnStart"), std::nullopt);
    EXPECT_EQ(Tap("PageTest(Clone)/BtnStart/Label"), std::nullopt);  // the label passes it on
    EXPECT_EQ(counter->Clicks, 2);

    // A code listener runs after the bindings; a non-interactable button ignores taps.
    auto* button = page->Find("BtnStart")->GetComponent<Button>();
    int heard = 0;
    button->AddListener([&] { heard = counter->Clicks; });
    EXPECT_EQ(Tap("PageTest(Clone)/BtnStart"), std::nullopt);
    // 3 shows the order: had the listener run before the bindings, it would have read 2.
    EXPECT_EQ(heard, 3);
    button->SetInteractable(false);
    EXPECT_EQ(Tap("PageTest(Clone)/BtnStart"), std::nullopt);
    EXPECT_EQ(counter->Clicks, 3);
    // So does one under a group that refuses interaction.
    button->SetInteractable(true);
    // The button's own flag is on again, so the group on its parent alone stops this tap.
    page->AddComponent<CanvasGroup>()->Interactable = false;
    EXPECT_EQ(Tap("PageTest(Clone)/BtnStart"), std::nullopt);
    EXPECT_EQ(counter->Clicks, 3);
}

TEST_F(ControlsTest, TapsGoToWhatCoversTheNodeAsForAPlayer) {
    Node* page = Parse(PageJson)->Instantiate(Scene.Root);
    // Added after the page, so it is drawn on top, and stretched over the whole canvas; its clear
    // image still catches taps.
    Node* block = UiScene::Box(Scene.Root, "Block", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    block->AddComponent<Image>()->Tint = Color::Clear();
    EXPECT_EQ(Tap("PageTest(Clone)/BtnStart"), std::nullopt);
    EXPECT_EQ(page->GetComponent<Counter>()->Clicks, 0);
    block->SetActive(false);
    EXPECT_EQ(Tap("PageTest(Clone)/BtnStart"), std::nullopt);
    EXPECT_EQ(page->GetComponent<Counter>()->Clicks, 1);
}

TEST_F(ControlsTest, TapNamesAPathThatIsMissingOrInactive) {
    Parse(PageJson)->Instantiate(Scene.Root);
    EXPECT_EQ(Tap("PageTest(Clone)/BtnStop"), "no node 'PageTest(Clone)/BtnStop' under the canvas");
    EXPECT_EQ(Tap("PageTest(Clone)/Hidden"), "node 'PageTest(Clone)/Hidden' is not active");
    for (const UiCommand& c : UiAutomation::Commands()) {
        if (c.Name != "tap") continue;
        // Tap() always passes a path, so the command is run directly to leave it out.
        EXPECT_EQ(c.Run({{"cmd", "tap"}}), "needs a \"path\" string");
    }
}

TEST_F(ControlsTest, BindingsAreCheckedAtLoadAndResolvedPerCopy) {
    EXPECT_FALSE(Parse(R"({"components": [{"type": "Button", "fields": {"OnClick": [
        {"node": "", "component": "Counter", "method": "Cout"}]}}]})", "Typo.prefab"));
    EXPECT_EQ(Log::CountContaining("class 'Counter' has no method 'Cout'"), 1);
    EXPECT_FALSE(Parse(R"({"components": [{"type": "Button", "fields": {"OnClick": [
        {"node": "", "component": "Nope", "method": "Count"}]}}]})", "Cls.prefab"));
    EXPECT_EQ(Log::CountContaining("unknown component class 'Nope'"), 1);

    // A node path that this copy lacks leaves an empty binding and one warning.
    auto tpl = Parse(R"({"rect": {"sizeDelta": [100, 100]}, "components": [{"type": "Image"}, {"type": "Button",
        "fields": {"OnClick": [{"node": "Missing", "component": "Counter", "method": "Count"}]}}]})", "Lost.prefab");
    // A wrong node path, unlike a wrong class or method, does not make Parse fail.
    ASSERT_TRUE(tpl);
    Node* copy = tpl->Instantiate(Scene.Root);
    EXPECT_EQ(Log::CountContaining("no node 'Missing'"), 1);
    EXPECT_EQ(Tap("Lost(Clone)"), std::nullopt);  // harmless

    // Two copies each call their own component.
    auto page = Parse(PageJson);
    Node* first = page->Instantiate(Scene.Root);
    Node* second = page->Instantiate(Scene.Root);
    // Both copies have the same name and lie on the same spot, so a path could not pick out the
    // second; Press() goes to it directly.
    second->Find("BtnStart")->GetComponent<Button>()->Press();
    EXPECT_EQ(first->GetComponent<Counter>()->Clicks, 0);
    EXPECT_EQ(second->GetComponent<Counter>()->Clicks, 1);
    (void)copy;
}

TEST_F(ControlsTest, PressedTintShowsOnlyWhilePressedAndOver) {
    Node* n = UiScene::Panel(Scene.Root, "Btn", {0, 0});
    auto* button = n->AddComponent<Button>();
    auto* image = n->GetComponent<Image>();
    EventSystem& e = EventSystem::Instance();
    e.PointerDown(1, Scene.At({0, 0}));
    EXPECT_EQ(image->StateTint(), button->PressedColor);
    e.PointerMove(1, Scene.At({400, 0}));  // slid off
    // The pointer is still held, but no longer over the button, which is enough to drop the tint.
    EXPECT_EQ(image->StateTint(), Color::White());
    e.PointerUp(1, Scene.At({400, 0}));
    button->SetInteractable(false);
    EXPECT_EQ(image->StateTint(), button->DisabledColor);
    button->Transition = SelectableTransition::None;
    // The disabled colour is showing at this point; with no transition, neither it nor the pressed
    // colour may remain.
    button->SetInteractable(true);
    e.PointerDown(1, Scene.At({0, 0}));
    EXPECT_EQ(image->StateTint(), Color::White());
}

// Make has to be called before States or TapTab; a test that loads its toggles from a template
// leaves these members empty.
class ToggleGroupTest : public ControlsTest {
protected:
    Node* GroupNode = nullptr;
    ToggleGroup* Group = nullptr;
    std::vector<Toggle*> Toggles;
    // Toggle index and new state in call order: "2+" is toggle 2 switched on, "0-" is toggle 0
    // switched off.
    std::vector<std::string> Heard;

    // Adds one toggle per entry of on, 200 apart: three entries sit at x = -200, 0 and 200, with
    // the paths Tabs/Tab0 to Tabs/Tab2.
    void Make(bool allowOff, std::vector<bool> on) {
        GroupNode = UiScene::Box(Scene.Root, "Tabs", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 100}});
        Group = GroupNode->AddComponent<ToggleGroup>();
        Group->AllowSwitchOff = allowOff;
        for (size_t i = 0; i < on.size(); ++i) {
            // Built inactive so that the fields are set before the toggle wakes, as templates do.
            Node* n = UiScene::Panel(GroupNode, "Tab" + std::to_string(i), {-200.0f + 200 * i, 0});
            n->SetActive(false);
            auto* t = n->AddComponent<Toggle>();
            t->SetIsOn(on[i], false);
            t->SetGroup(Group);
            t->Checkmark = UiScene::Box(n, "Mark");
            t->AddListener([this, i](bool v) { Heard.push_back(std::to_string(i) + (v ? "+" : "-")); });
            // Waking them one after the other makes the order count: with 0 and 2 both set on, 2
            // wakes last and switches 0 off.
            n->SetActive(true);
            Toggles.push_back(t);
        }
        // Gives a group that may not be empty the chance to light its first toggle when none is
        // on.
        World::Instance().RunStarts();  // the group's start
    }
    std::vector<bool> States() const {
        std::vector<bool> s;
        for (Toggle* t : Toggles) s.push_back(t->IsOn());
        return s;
    }
    // ASSERT_EQ returns from this helper only; the calling test carries on after a failed tap.
    void TapTab(int i) { ASSERT_EQ(Tap("Tabs/Tab" + std::to_string(i)), std::nullopt); }
};

TEST_F(ToggleGroupTest, OneStaysOnAndTappingTheLitOneChangesNothing) {
    Make(false, {false, false, false});
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));  // the group lit its first toggle
    Heard.clear();
    TapTab(2);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    // The toggle switched on reports before the one it displaces.
    EXPECT_EQ(Heard, (std::vector<std::string>{"2+", "0-"}));
    EXPECT_FALSE(Toggles[0]->Checkmark->ActiveSelf());
    EXPECT_TRUE(Toggles[2]->Checkmark->ActiveSelf());
    Heard.clear();
    TapTab(2);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(Heard.empty());
}

TEST_F(ToggleGroupTest, SwitchOffGroupsMayEndEmptyAndTheLastEnabledLitToggleWins) {
    Make(true, {true, false, true});
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    TapTab(2);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    // Silent changes call nobody.
    Heard.clear();
    Toggles[1]->SetIsOn(true, false);
    EXPECT_TRUE(Heard.empty());
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
}

TEST_F(ToggleGroupTest, TemplateTogglesJoinTheirGroupAndCallTheirBinding) {
    auto tpl = Parse(R"({
      "rect": {"sizeDelta": [400, 100]},
      "components": [{"type": "ToggleGroup"}, {"type": "Counter"}],
      "children": [
        {"name": "A", "rect": {"sizeDelta": [100, 100], "anchoredPosition": [-100, 0]},
         "components": [{"type": "Image"}, {"type": "Toggle", "fields": {"IsOn": true,
           "Group": {"node": "", "component": "ToggleGroup"},
           "OnValueChanged": [{"node": "", "component": "Counter", "method": "Changed"}]}}]},
        {"name": "B", "rect": {"sizeDelta": [100, 100], "anchoredPosition": [100, 0]},
         "components": [{"type": "Image"}, {"type": "Toggle", "fields": {
           "Group": {"node": "", "component": "ToggleGroup"},
           "OnValueChanged": [{"node": "", "component": "Counter", "method": "Changed"}]}}]}
      ]})", "Tabs.prefab");
    ASSERT_TRUE(tpl);
    Node* copy = tpl->Instantiate(Scene.Root);
    ASSERT_EQ(Tap("Tabs(Clone)/B"), std::nullopt);
    EXPECT_FALSE(copy->Find("A")->GetComponent<Toggle>()->IsOn());
    EXPECT_TRUE(copy->Find("B")->GetComponent<Toggle>()->IsOn());
    // The total also shows that loading A with IsOn true did not call the binding.
    EXPECT_EQ(copy->GetComponent<Counter>()->Changes, 2);  // B on, A off
}

}  // namespace
