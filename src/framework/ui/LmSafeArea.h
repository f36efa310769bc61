#pragma once
// Fits a panel to the device's safe area (the part of the screen no notch or rounded
// corner covers), once, when the panel starts; later changes are not followed.
//
// With the safe area (x, y, w, h) in screen pixels (origin bottom-left), the canvas
// scale s, the canvas size (cw, ch) and the UI scale u of LmUiMgr, the panel gets centred
// anchors and
//   anchored position (x/s + w/s/2 - cw/2, y/s + h/s/2 - ch/2),
//   size (u w/s, u h/s), local scale 1/u,
// so its content, laid out at the reference resolution, fits the safe area.
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"

namespace engine::ui {
class RectTransform;
}

class LmSafeArea : public engine::Component {
public:
    static void Reflect(engine::ClassBuilder<LmSafeArea>& c);

    // The screen's safe area in pixels. The desktop has no cut-outs, so it is the whole
    // screen unless a source was set (a device backend, or a test).
    static engine::Rect ScreenSafeArea();
    using SafeAreaSource = std::function<engine::Rect()>;
    // nullptr restores the whole screen.
    static void SetSafeAreaSource(SafeAreaSource source);

    engine::Rect LastSafeArea() const { return _lastSafeArea; }

    void Awake() override;
    void Start() override;

private:
    engine::ui::RectTransform* _rt = nullptr;  // the node's own extension: lives as long as this
    engine::Rect _lastSafeArea;
};
