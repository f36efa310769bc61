/*
 * Parses prefab JSON into templates, instantiates them and checks the resulting node trees, or the
 * log line left by rejected input. Field values travel from the JSON through the names registered
 * with ComponentRegistry into component members, so the fixture registers both component classes
 * before each test. Checking belongs to Parse, which returns null and logs one line with place and
 * reason, so a bad template never reaches Instantiate. Each copy gets node references that point
 * into that copy.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

enum class Mode { Idle = 0, Chase = 1 };

// Its reflected fields cover the value kinds a template can carry here, from plain numbers to an
// enum, a list and a node reference. SpeedSeenInAwake and Clicks are not reflected; they are
// probes for the tests to read.
class Spinner : public Component {
public:
    float Speed = 0;
    int Count = 0;
    bool Loop = false;
    std::string Sprite;
    Vec3 Axis;
    Color Tint;
    Mode MoveMode = Mode::Idle;
    std::vector<int> Steps;
    Ref<Node> Target;
    // Minus one means Awake has not run. It differs from the default Speed of 0, so waking too
    // early, before the fields are set, would show as 0 and not as "never woken".
    float SpeedSeenInAwake = -1;
    int Clicks = 0;
    void Awake() override { SpeedSeenInAwake = Speed; }
    void Click() { ++Clicks; }
    static void Reflect(ClassBuilder<Spinner>& c) {
        // These strings are the keys used under "fields" in the JSON. Renaming one breaks
        // templates although the C++ still compiles.
        c.Field("Speed", &Spinner::Speed)
            .Field("Count", &Spinner::Count)
            .Field("Loop", &Spinner::Loop)
            .Field("Sprite", &Spinner::Sprite)
            .Field("Axis", &Spinner::Axis)
            .Field("Tint", &Spinner::Tint)
            .Field("MoveMode", &Spinner::MoveMode)
            .Field("Steps", &Spinner::Steps)
            .Field("Target", &Spinner::Target)
            .Method("Click", &Spinner::Click);
    }
};

class FastSpinner : public Spinner {
public:
    Ref<Spinner> Buddy;
    float Reach = 1;
};

class TemplateTest : public testing::Test {
protected:
    void SetUp() override {
        ComponentRegistry::Register<Spinner>("Spinner");
        // Base passes on Spinner's fields and methods, which is why a FastSpinner in a template
        // can set Speed and answer to Click. The bounds on Reach are inclusive: 10 loads, 10.5
        // does not. The fixture repeats these registrations for each test in a process, so
        // registering a name again has to be accepted.
        ComponentRegistry::Register<FastSpinner>("FastSpinner").Base("Spinner").Field("Buddy", &FastSpinner::Buddy)
            .Field("Reach", &FastSpinner::Reach, 0, 10);
    }
};

// Reference paths start at the template's root, not at the node holding the component: Buddy sits
// on Helper, yet its empty path finds the root's Spinner. The root has no "name" key, so its name
// has to come from the file path.
const char* const TankJson = R"({
  "tag": "Player",
  "position": [1, 0, 2],
  "components": [ { "type": "Spinner", "fields": {
      "Speed": 2.5, "Count": 3, "Loop": true, "Sprite": "Assets/Textures/a.png",
      "Axis": [0, 1, 0], "Tint": [1, 0, 0], "MoveMode": 1, "Steps": [1, 2, 3],
      "Target": { "node": "Barrel/Tip" } } } ],
  "children": [
    { "name": "Barrel", "rotation": [0, 90, 0],
      "children": [ { "name": "Tip", "position": [0.5, 0, 0] } ] },
    { "name": "Helper", "active": false,
      "components": [ { "type": "FastSpinner", "fields": {
          "Speed": 1, "Buddy": { "node": "", "component": "Spinner" } } } ] }
  ]
})";

TEST_F(TemplateTest, InstantiatesACheckedCopy) {
    auto tpl = Template::Parse(TankJson, "Assets/Prefabs/Fight/Tank.prefab");
    ASSERT_TRUE(tpl);
    // The folders and the extension are dropped from the path; each copy then adds "(Clone)".
    EXPECT_EQ(tpl->Name(), "Tank");
    Node* copy = tpl->Instantiate();
    EXPECT_EQ(copy->Name(), "Tank(Clone)");
    EXPECT_EQ(copy->Tag(), "Player");
    auto* s = copy->GetComponent<Spinner>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->SpeedSeenInAwake, 2.5f) << "Awake must see the template's field values";
    EXPECT_EQ(s->Count, 3);
    EXPECT_TRUE(s->Loop);
    EXPECT_EQ(s->Sprite, "Assets/Textures/a.png");
    // The template gives three numbers, so alpha falls back to 1.
    EXPECT_EQ(s->Tint, (Color{1, 0, 0, 1}));
    EXPECT_EQ(s->MoveMode, Mode::Chase);
    EXPECT_EQ(s->Steps, (std::vector<int>{1, 2, 3}));
    ASSERT_TRUE(s->Target);
    EXPECT_EQ(s->Target.Get(), copy->Find("Barrel/Tip"));
    // Barrel's 90 degree turn about Y carries Tip's local +X offset of 0.5 to -Z, and the root
    // stands at z = 2, giving 1.5.
    EXPECT_NEAR(s->Target->Position().z, 2 - 0.5f, 1e-4f);

    Node* helper = copy->Find("Helper");
    EXPECT_FALSE(helper->ActiveSelf());
    auto* fast = helper->GetComponent<FastSpinner>();
    EXPECT_EQ(fast->SpeedSeenInAwake, -1) << "inactive nodes do not wake";
    // References are filled in on inactive nodes too, although nothing there has woken.
    EXPECT_EQ(fast->Buddy.Get(), s);
    EXPECT_TRUE(ComponentRegistry::Invoke(*fast, "Click")) << "methods are inherited from the base";
    EXPECT_EQ(fast->Clicks, 1);
    EXPECT_FALSE(ComponentRegistry::Invoke(*fast, "Missing"));
}

TEST_F(TemplateTest, CopiesAreIndependent) {
    auto tpl = Template::Parse(TankJson, "Tank.prefab");
    Node* a = tpl->Instantiate();
    // Nesting the second copy under the first puts two Barrel/Tip paths in one tree, so a lookup
    // from the wrong root would show up below.
    Node* b = tpl->Instantiate(a);
    EXPECT_EQ(b->Parent(), a);
    EXPECT_NE(a->GetComponent<Spinner>()->Target.Get(), b->GetComponent<Spinner>()->Target.Get());
    EXPECT_EQ(b->GetComponent<Spinner>()->Target.Get(), b->Find("Barrel/Tip"));
}

TEST_F(TemplateTest, CreatesComponentsByClassName) {
    Node* node = Node::Create("n");
    EXPECT_NE(dynamic_cast<FastSpinner*>(ComponentRegistry::AddComponent(*node, "FastSpinner")), nullptr);
    EXPECT_EQ(ComponentRegistry::AddComponent(*node, "Nope"), nullptr);
    // The unknown class name added nothing, so only the FastSpinner counts.
    EXPECT_EQ(node->ComponentCount(), 1);
}

struct BadCase {
    const char* Json;
    const char* Expected;  // part of the single log line
};

TEST_F(TemplateTest, BadTemplatesYieldNothingAndOneLineNamingPlaceAndReason) {
    const BadCase cases[] = {
        {"{ not json", "Bad.prefab: not valid JSON"},
        {R"({"components":[{"type":"Ghost"}]})", "at root.components[0]: unknown component class 'Ghost'"},
        {R"({"components":[{"type":"Spinner","fields":{"Sped":1}}]})", "at root.components[0] (Spinner).Sped: unknown field"},
        {R"({"components":[{"type":"Spinner","fields":{"Speed":"fast"}}]})", "(Spinner).Speed: expected a number"},
        {R"({"children":[{"components":[{"type":"Spinner","fields":{"Count":1.5}}]}]})",
         "at root.children[0].components[0] (Spinner).Count: expected an integer"},
        {R"({"components":[{"type":"Spinner","fields":{"Axis":[1,2]}}]})", "(Spinner).Axis: expected an array of 3 numbers"},
        {R"({"components":[{"type":"Spinner","fields":{"Target":"Barrel"}}]})", "(Spinner).Target: expected {\"node\": path}"},
        {R"({"components":[{"type":"Spinner","fields":{"Steps":[1,"x"]}}]})", "(Spinner).Steps: element 1: expected an integer"},
        {R"({"position":[0,0]})", "at root.position: expected an array of 3 numbers"},
        {R"({"colour":1})", "at root: unknown key 'colour'"},
        {R"([1,2])", "at root: expected an object"},
    };
    for (const BadCase& c : cases) {
        // Clearing for each case ties the count of one to this Parse alone. The count is asserted,
        // not just expected, because the first entry is read next.
        Log::ClearCaptured();
        EXPECT_EQ(Template::Parse(c.Json, "Bad.prefab"), nullptr) << c.Json;
        ASSERT_EQ(Log::Captured().size(), 1u) << c.Json;
        EXPECT_NE(Log::Captured()[0].Text.find(c.Expected), std::string::npos)
            << "got: " << Log::Captured()[0].Text;
    }
}

// Numbers that parse but no field can hold, or no real template would carry: rejected at
// load with the one line, rather than turned into infinity or a wrapped integer.
TEST_F(TemplateTest, AbsurdNumbersAreRejectedAtLoad) {
    // Several of these would turn into plausible values if simply cast: 4294967297 is 2^32 + 1 and
    // would wrap to 1, and 18446744073709551615 would become -1. 1e308 fits a double but not a
    // float, whose limit is about 3.4e38. The position case is different: 1e7 fits a float and
    // fails only the range set for positions.
    const BadCase cases[] = {
        {R"({"components":[{"type":"Spinner","fields":{"Speed":1e308}}]})", "(Spinner).Speed: the number is out of range"},
        {R"({"components":[{"type":"Spinner","fields":{"Count":4294967297}}]})", "(Spinner).Count: the integer is out of range"},
        {R"({"components":[{"type":"Spinner","fields":{"Count":-3000000000}}]})", "(Spinner).Count: the integer is out of range"},
        {R"({"components":[{"type":"Spinner","fields":{"Count":18446744073709551615}}]})", "(Spinner).Count: the integer is out of range"},
        {R"({"components":[{"type":"Spinner","fields":{"MoveMode":99999999999}}]})", "(Spinner).MoveMode: the integer is out of range"},
        {R"({"components":[{"type":"Spinner","fields":{"Steps":[1,10000000000]}}]})", "(Spinner).Steps: element 1: the integer is out of range"},
        {R"({"components":[{"type":"Spinner","fields":{"Axis":[0,1e39,0]}}]})", "(Spinner).Axis: a number is out of range"},
        {R"({"components":[{"type":"Spinner","fields":{"Tint":[1,-1e300,0]}}]})", "(Spinner).Tint: a number is out of range"},
        {R"({"components":[{"type":"FastSpinner","fields":{"Reach":10.5}}]})", "(FastSpinner).Reach: must be from 0 to 10"},
        {R"({"components":[{"type":"FastSpinner","fields":{"Reach":-0.1}}]})", "(FastSpinner).Reach: must be from 0 to 10"},
        {R"({"position":[1e7,0,0]})", "at root.position: each number must be within -1e6 to 1e6"},
        {R"({"children":[{"scale":[1,1e308,1]}]})", "at root.children[0].scale: a number is out of range"},
    };
    for (const BadCase& c : cases) {
        Log::ClearCaptured();
        EXPECT_EQ(Template::Parse(c.Json, "Bad.prefab"), nullptr) << c.Json;
        ASSERT_EQ(Log::Captured().size(), 1u) << c.Json;
        EXPECT_NE(Log::Captured()[0].Text.find(c.Expected), std::string::npos) << "got: " << Log::Captured()[0].Text;
    }
    // The edges themselves are fine.
    auto edges = Template::Parse(R"({"position":[-1e6,0,1e6],"components":[{"type":"FastSpinner","fields":
        {"Reach":10,"Count":2147483647,"Speed":-3.4e38}}]})", "Edges.prefab");
    // 2147483647 is the largest 32-bit int, and -3.4e38 lies just inside the float range.
    ASSERT_NE(edges, nullptr);
    Node* copy = edges->Instantiate();
    auto* spinner = copy->GetComponent<FastSpinner>();
    EXPECT_EQ(spinner->Reach, 10);
    EXPECT_EQ(spinner->Count, 2147483647);
}

TEST_F(TemplateTest, MissingFileIsReported) {
    EXPECT_EQ(Template::LoadFile("/nonexistent/x.prefab"), nullptr);
    EXPECT_EQ(Log::CountContaining("/nonexistent/x.prefab"), 1);
}

TEST_F(TemplateTest, ExtraNodeKeysRegisteredByOtherSubsystems) {
    // The key must be registered before Parse, which rejects keys it does not know. The first
    // function returns an error text or nullopt; the second applies the value to a node and can
    // call get<int>() because a non-integer has already made Parse fail.
    Template::RegisterNodeKey({"layer",
                               [](const nlohmann::json& j) -> std::optional<std::string> {
                                   if (!j.is_number_integer()) return "expected an integer";
                                   return std::nullopt;
                               },
                               [](Node& n, const nlohmann::json& j) { n.SetTag("layer" + std::to_string(j.get<int>())); }});
    auto tpl = Template::Parse(R"({"children":[{"name":"c","layer":5}]})", "L.prefab");
    ASSERT_TRUE(tpl);
    EXPECT_EQ(tpl->Instantiate()->Find("c")->Tag(), "layer5");
    EXPECT_EQ(Template::Parse(R"({"layer":"x"})", "L.prefab"), nullptr);
}

}  // namespace
