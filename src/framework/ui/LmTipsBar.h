#pragma once
// The message bar of the root canvas: a short text that rises in, stays, and rises out,
// on unscaled time so that it plays while the fight is paused.
//
// Show(tips, time): the text is set and any running sequence stopped; the bar goes back
// to its starting local y at opacity 0; then, in one sequence, it moves up 20 units while
// fading to 1 (0.2 s), waits `time` seconds, and moves up 20 more while fading to 0
// (0.2 s). A second message replaces the first at once and restarts the sequence.
//
// Template fields keep the design names: canvasGroup, text.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

class LmTipsBar : public engine::Component {
public:
    engine::Ref<engine::ui::CanvasGroup> CanvasGroup;
    engine::Ref<engine::ui::Text> Text;

    static void Reflect(engine::ClassBuilder<LmTipsBar>& c);

    void Show(const std::string& tips, float time);
    bool IsShowing() const { return _seq.IsActive(); }
    float OriginalY() const { return _originalY; }

    static constexpr float Rise = 20;
    static constexpr float FadeSeconds = 0.2f;

    void Start() override;
    void OnDestroy() override;

private:
    // The starting y is read when the bar starts, or by the first Show if that comes
    // earlier (a message in the frame the canvas was made).
    void ReadOriginalY();

    engine::Sequence _seq;
    float _originalY = 0;
    bool _hasOriginalY = false;
};
