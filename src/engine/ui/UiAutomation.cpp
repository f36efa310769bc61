/*
 * Turns JSON script lines into UI input and reports which controls can be pressed. The Run
 * functions check their arguments, then pass on to a tap, the scripted stick or the app event
 * queue, and return an error text or nothing. Tap resolves a path to a node and TapNode sends the
 * press and release through the EventSystem. FindPath reads the path form that PathOf writes for
 * the dump.
 */
#include "engine/ui/UiAutomation.h"

#include <cfloat>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/DumpRegistry.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Node.h"
#include "engine/render/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/StickInput.h"

namespace engine::ui {
namespace {

std::optional<std::string> RunTap(const nlohmann::json& line) {
    if (!line.contains("path") || !line["path"].is_string()) return "needs a \"path\" string";
    Vec2 at{0.5f, 0.5f};
    if (line.contains("at")) {
        const auto& a = line["at"];
        std::optional<float> x, y;
        // Both values stay empty when the array has the wrong shape, so the one test below covers
        // bad shapes and bad numbers alike.
        if (a.is_array() && a.size() == 2) x = JsonRead::Float(a[0], 0, 1), y = JsonRead::Float(a[1], 0, 1);
        if (!x || !y) return "\"at\" needs [X, Y], each 0..1 across the node";
        at = {*x, *y};
    }
    return UiAutomation::Tap(line["path"].get<std::string>(), at);
}

std::optional<std::string> RunJoystick(const nlohmann::json& line) {
    const char* const form = "needs \"dir\": [X, Y] (numbers)";
    if (!line.contains("dir")) return form;
    const auto& dir = line["dir"];
    if (!dir.is_array() || dir.size() != 2) return form;
    // The limits span the whole finite float range: length does not matter here, and [0, 0] ends
    // the hold.
    std::optional<float> x = JsonRead::Float(dir[0], -FLT_MAX, FLT_MAX), y = JsonRead::Float(dir[1], -FLT_MAX, FLT_MAX);
    if (!x || !y) return form;
    StickInput::HoldScripted({*x, *y});
    return std::nullopt;
}

std::optional<std::string> RunJoystickRelease(const nlohmann::json&) {
    StickInput::ReleaseScripted();
    return std::nullopt;
}

std::optional<std::string> RunWindow(const nlohmann::json& line) {
    if (!line.contains("event") || !line["event"].is_string()) return "needs an \"event\" string";
    const std::string name = line["event"].get<std::string>();
    std::optional<AppEvent> event = AppLifecycle::FromName(name);
    if (!event) return "unknown window event '" + name + "'";
    Input::QueueAppEvent(*event);
    return std::nullopt;
}

}  // namespace

std::vector<UiCommand> UiAutomation::Commands() {
    return {{"tap", RunTap},
            {"joystick", RunJoystick},
            {"joystick_release", RunJoystickRelease},
            {"window", RunWindow}};
}

std::optional<std::string> UiAutomation::Tap(const std::string& path, Vec2 at) {
    Canvas::RefreshAll();
    Node* target = nullptr;
    // The first canvas with the path wins even if its node is inactive; later canvases are then
    // not tried, and the tap reports the inactive node.
    for (Canvas* canvas : Canvas::ActiveCanvases())
        if ((target = FindPath(*canvas->GetNode(), path))) break;
    if (!target || target->IsDestroying()) return "no node '" + path + "' under the canvas";
    if (!target->ActiveInHierarchy()) return "node '" + path + "' is not active";
    TapNode(*target, at);
    return std::nullopt;
}

void UiAutomation::TapNode(Node& target, Vec2 at) {
    // TapNode can be called without Tap, so it refreshes the canvases itself before reading the
    // rectangle.
    Canvas::RefreshAll();
    RectTransform& rt = RectTransform::Of(target);
    engine::Rect r = rt.LocalRect();
    // With r.x -50, width 100 and at.x 0.25, the local x is -25.
    Vec2 centre = rt.LocalToScreen({r.x + r.width * at.x, r.y + r.height * at.y});
    EventSystem& events = EventSystem::Instance();
    events.PointerDown(TapPointer, centre);
    events.PointerUp(TapPointer, centre);
}

namespace {

// A child by one path part: its exact name, else "Name[i]" for the i-th of that name.
Node* ChildByPart(const Node& parent, const std::string& part) {
    // Exact names go first, so a node really called "Slot[1]" is found before the brackets are
    // read as an index.
    for (int i = 0; i < parent.ChildCount(); ++i)
        if (parent.Child(i)->Name() == part) return parent.Child(i);
    size_t open = part.rfind('[');
    // The suffix needs a bracket, at least one digit and a closing bracket: "C[2]" has size 4
    // against open + 3 = 4 and passes, "C[]" has size 3 and fails.
    if (open == std::string::npos || part.size() < open + 3 || part.back() != ']') return nullptr;
    std::string name = part.substr(0, open), digits = part.substr(open + 1, part.size() - open - 2);
    // Six digits at most keep std::stoi within int, so it cannot throw; a sign or a space is
    // refused as well.
    if (digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos) return nullptr;
    int index = std::stoi(digits);
    // The index is lowered only at siblings of that name: for "C[2]" it is 2, 1, then 0 at the
    // third match, which is returned.
    for (int i = 0; i < parent.ChildCount(); ++i)
        if (parent.Child(i)->Name() == name && index-- == 0) return parent.Child(i);
    return nullptr;
}

// Counts the earlier siblings of the same name: three nodes called C become "C", "C[1]" and
// "C[2]". A node without a parent keeps its plain name.
std::string PartOf(const Node& node) {
    const Node* parent = node.Parent();
    int before = 0;
    for (int i = 0; parent && i < parent->ChildCount() && parent->Child(i) != &node; ++i)
        if (parent->Child(i)->Name() == node.Name()) ++before;
    return before == 0 ? node.Name() : node.Name() + "[" + std::to_string(before) + "]";
}

// Searches depth first, a node's own text before its children's, and skips inactive branches so
// hidden labels are not reported.
std::string LabelOf(Node& node) {
    if (!node.ActiveInHierarchy()) return "";
    if (auto* text = node.GetComponent<Text>(); text && !text->GetText().empty()) return text->GetText();
    for (int i = 0; i < node.ChildCount(); ++i)
        if (std::string label = LabelOf(*node.Child(i)); !label.empty()) return label;
    return "";
}

// Asks only handlers that take focus and returns the first method name that is not empty.
std::string HandlerOf(const Node& node) {
    for (int i = 0; i < node.ComponentCount(); ++i)
        if (auto* h = dynamic_cast<PointerHandler*>(node.ComponentAt(i)); h && h->TakesFocus())
            if (std::string m = h->BoundMethod(); !m.empty()) return m;
    return "";
}

// A scroll view takes focus to be read, but a tap does nothing there.
bool TapsPress(const Node& node) {
    for (int i = 0; i < node.ComponentCount(); ++i) {
        Component* c = node.ComponentAt(i);
        auto* h = dynamic_cast<PointerHandler*>(c);
        if (h && h->TakesFocus() && !dynamic_cast<ScrollRect*>(c)) return true;
    }
    return false;
}

// Whether a tap at the centre would land on this control (or inside it).
bool TapReaches(Node& node) {
    Graphic* hit = EventSystem::Instance().Raycast(FocusNavigator::CentreOf(node));
    // A hit on a descendant counts because a control's topmost graphic may be its label or icon.
    return hit && (hit->GetNode() == &node || hit->GetNode()->IsDescendantOf(&node));
}

}  // namespace

void UiAutomation::RegisterDumps() { DumpRegistry::Register("buttons", DumpButtons); }

Node* UiAutomation::FindPath(Node& root, const std::string& path) {
    Node* current = &root;
    size_t start = 0;
    // After a trailing slash start equals the path's size, where substr still gives an empty part.
    // Empty parts are skipped, so "/A//B/" means "A/B".
    while (current && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) current = ChildByPart(*current, part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    // A path with no real part never leaves the root, and that counts as not found.
    return current == &root ? nullptr : current;
}

std::string UiAutomation::PathOf(Node& node) {
    std::string path;
    // Climbs towards the root, putting each part in front. The root has no parent and is left out,
    // so its own path is empty.
    for (Node* n = &node; n && n->Parent(); n = n->Parent()) {
        path = path.empty() ? PartOf(*n) : PartOf(*n) + "/" + path;
    }
    return path;
}

nlohmann::json UiAutomation::DumpButtons() {
    nlohmann::json buttons = nlohmann::json::array();
    FocusScope* scope = FocusScope::Topmost();
    if (scope) {
        for (Node* control : FocusNavigator::Controls(*scope)) {
            if (!TapsPress(*control) || !TapReaches(*control)) continue;
            buttons.push_back({{"path", PathOf(*control)}, {"handler", HandlerOf(*control)}, {"label", LabelOf(*control)}});
        }
    }
    Node* focused = FocusNavigator::Instance().Focused();
    return {{"screen", scope ? scope->GetNode()->Name() : ""},
            {"focused", focused ? PathOf(*focused) : ""},
            {"buttons", buttons}};
}

}  // namespace engine::ui
