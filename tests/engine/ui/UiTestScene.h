#pragma once
// A canvas on a screen of a chosen size, and helpers that lay out boxes on it, for the
// UI tests. Screen positions are pixels from the bottom-left corner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSetup.h"

namespace uitest {

using namespace engine;
using namespace engine::ui;

// Rects agree to a hundredth of a pixel; what names the box in a failure.
inline void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-2f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-2f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-2f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-2f) << what;
}

struct Layout {
    Vec2 AnchorMin{0.5f, 0.5f}, AnchorMax{0.5f, 0.5f}, Pivot{0.5f, 0.5f};
    Vec2 Position;
    Vec2 Size{100, 100};
};

struct UiScene {
    Node* Root = nullptr;
    Canvas* Screen = nullptr;

    explicit UiScene(Vec2 screen = {1920, 1080}, float match = 0) {
        UiSetup::RegisterAll();
        Canvas::SetScreenSize(screen);
        Root = Node::Create("Canvas");
        Screen = Root->AddComponent<Canvas>();
        Screen->MatchWidthOrHeight = match;
        Screen->Refresh();
    }

    static Node* Box(Node* parent, const std::string& name, const Layout& l = {}) {
        Node* n = Node::Create(name, parent);
        RectTransform& rt = RectTransform::Of(*n);
        rt.SetAnchors(l.AnchorMin, l.AnchorMax);
        rt.SetPivot(l.Pivot);
        rt.SetSizeDelta(l.Size);
        rt.SetAnchoredPosition(l.Position);
        return n;
    }
    // A box with a raycast-target image, centred at `position` (canvas units from the centre).
    static Node* Panel(Node* parent, const std::string& name, Vec2 position, Vec2 size = {100, 100}) {
        Node* n = Box(parent, name, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size});
        n->AddComponent<Image>();
        return n;
    }
    // Screen point at canvas units from the canvas centre.
    Vec2 At(Vec2 canvasUnits) const { return Screen->CanvasToScreen(canvasUnits); }
};

// Writes "name:event" for each pointer event it takes.
class Recorder : public Component, public PointerHandler {
public:
    unsigned Mask = Down | Up | Click | BeginDrag | Drag | EndDrag | Enter | Exit;
    std::string Name;
    std::vector<std::string>* Log = nullptr;
    bool Yields = false;  // a pass-through touch area

    unsigned HandledPointerEvents() const override { return Mask; }
    bool YieldsToControlsBelow() const override { return Yields; }
    void OnPointerDown(const PointerEventData&) override { Put("down"); }
    void OnPointerUp(const PointerEventData&) override { Put("up"); }
    void OnPointerClick(const PointerEventData&) override { Put("click"); }
    void OnBeginDrag(const PointerEventData&) override { Put("begin"); }
    void OnDrag(const PointerEventData&) override { Put("drag"); }
    void OnEndDrag(const PointerEventData&) override { Put("end"); }
    void OnPointerEnter(const PointerEventData&) override { Put("enter"); }
    void OnPointerExit(const PointerEventData&) override { Put("exit"); }

    static Recorder* On(Node* node, const std::string& name, std::vector<std::string>& log, unsigned mask) {
        auto* r = node->AddComponent<Recorder>();
        r->Name = name;
        r->Log = &log;
        r->Mask = mask;
        return r;
    }

private:
    void Put(const char* what) { Log->push_back(Name + ":" + what); }
};

}  // namespace uitest
