/*
 * Plays each message as one tween sequence over the bar's node and opacity group. Show stops the
 * running sequence, puts the bar back and builds the next one from the resting y, which is read
 * once and kept so that restarts do not drift upward.
 */
#include "framework/ui/LmTipsBar.h"

#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/RectTransform.h"

using engine::Ref;

namespace {

// Both callbacks check the Ref, so a bar without a group still moves; it just does not fade.
engine::Tween FadeGroup(Ref<engine::ui::CanvasGroup> group, float to, float duration) {
    return engine::Tween::To([group] { return group ? group->Alpha : 0.0f; },
                             [group](float alpha) {
                                 if (group) group->Alpha = alpha;
                             },
                             to, duration);
}

}  // namespace

void LmTipsBar::Reflect(engine::ClassBuilder<LmTipsBar>& c) {
    c.Field("canvasGroup", &LmTipsBar::CanvasGroup).Field("text", &LmTipsBar::Text);
}

void LmTipsBar::Start() { ReadOriginalY(); }

void LmTipsBar::OnDestroy() { _seq.Kill(); }

void LmTipsBar::ReadOriginalY() {
    // A second reading could come after a message has raised the bar and would take that height
    // for the resting one.
    if (_hasOriginalY) return;
    engine::Node* node = GetNode();
    // The local position follows the anchored one only once laid out.
    if (auto* rt = engine::ui::RectTransform::Find(*node)) rt->SyncChain();
    _originalY = node->LocalPosition().y;
    _hasOriginalY = true;
}

void LmTipsBar::Show(const std::string& tips, float time) {
    ReadOriginalY();
    if (engine::ui::Text* label = Text.Get()) label->SetText(tips);
    // Stopped before the reset below, so the old sequence cannot overwrite the position and
    // opacity set there.
    _seq.Kill();
    engine::Node* node = GetNode();
    engine::Vec3 at = node->LocalPosition();
    at.y = _originalY;
    node->SetLocalPosition(at);
    if (engine::ui::CanvasGroup* group = CanvasGroup.Get()) group->Alpha = 0;

    engine::Sequence seq = engine::Sequence::Create();
    // Join runs beside the move appended before it. With a resting y of 100 and a time of 2, the
    // bar reaches 120 at 0.2 s, waits until 2.2 s and ends at 140 at 2.4 s.
    seq.Append(engine::NodeTweens::LocalMoveY(node, _originalY + Rise, FadeSeconds))
        .Join(FadeGroup(CanvasGroup, 1, FadeSeconds))
        .AppendInterval(time)
        .Append(engine::NodeTweens::LocalMoveY(node, _originalY + 2 * Rise, FadeSeconds))
        .Join(FadeGroup(CanvasGroup, 0, FadeSeconds));
    seq.SetUpdate(true).SetLink(node);
    _seq = seq;
}
