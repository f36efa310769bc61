/*
 * Drives a tab button with two sequences: an intro that runs once and lifts the picture before
 * sliding the line, and an endless glint that the intro's last callback starts. Play and Stop both
 * kill the two sequences before doing anything else, so no older run goes on moving the same
 * nodes. Positions go through small helpers that accept a missing node.
 */
#include "meta/book/BookBtnAnim.h"

#include "engine/ui/RectTransform.h"

using engine::Ref;
using engine::Vec2;
using engine::ui::RectTransform;

namespace {

Vec2 AnchoredOf(const Ref<engine::Node>& node) {
    return node ? RectTransform::Of(*node).AnchoredPosition() : Vec2{};
}

void SetAnchored(const Ref<engine::Node>& node, Vec2 pos) {
    if (node) RectTransform::Of(*node).SetAnchoredPosition(pos);
}

// One axis of a node's anchored position; the other is read afresh at every step.
engine::Tween MoveAnchored(const Ref<engine::Node>& node, bool yAxis, float end, float seconds) {
    // The lambdas capture the Ref by copy because the tween calls them after this function has
    // returned, when the reference parameter may be gone.
    auto get = [node, yAxis] { return yAxis ? AnchoredOf(node).y : AnchoredOf(node).x; };
    auto set = [node, yAxis](float v) {
        Vec2 pos = AnchoredOf(node);
        (yAxis ? pos.y : pos.x) = v;
        SetAnchored(node, pos);
    };
    engine::Tween tween = engine::Tween::To(get, set, end, seconds);
    if (node) tween.SetTarget(node.Get());
    return tween;
}

}  // namespace

void BookBtnAnim::Reflect(engine::ClassBuilder<BookBtnAnim>& c) {
    c.Field("rtImg", &BookBtnAnim::rtImg).Field("rtLine", &BookBtnAnim::rtLine).Field("rtLight", &BookBtnAnim::rtLight);
}

void BookBtnAnim::Play() {
    // Nothing is moved back here: after Stop(true) the line sets out from x 94 towards 47, after
    // Stop(false) from 0.
    _killAll();
    Ref<BookBtnAnim> self(this);
    _seq = engine::Sequence::Create();
    _seq.Append(MoveAnchored(rtImg, true, ImgUpY, ImgUpSeconds))
        .Append(MoveAnchored(rtLine, false, LineOnX, LineSeconds))
        .AppendCallback([self] {
            // Reached after 0.2 + 0.4 = 0.6 s; the Ref is checked in case the component has gone
            // by then.
            if (BookBtnAnim* anim = self.Get()) anim->_startLight();
        });
    _seq.SetLink(GetNode());
}

void BookBtnAnim::_startLight() {
    Ref<engine::Node> light = rtLight;
    _seqLight = engine::Sequence::Create();
    // The jump back is part of the loop, so each round sweeps from (-22, 22) and not from where
    // the last one ended.
    _seqLight.AppendCallback([light] { SetAnchored(light, LightFrom); })
        .Append(engine::Tween::To([light] { return AnchoredOf(light); }, [light](Vec2 v) { SetAnchored(light, v); },
                                  LightTo, LightSeconds))
        .AppendInterval(LightPauseSeconds);
    _seqLight.SetLoops(-1).SetLink(GetNode());
}

void BookBtnAnim::Stop(bool isTank) {
    // Has to come before the resets, or a running tween would move the nodes away from rest again.
    _killAll();
    SetAnchored(rtImg, {0, 0});
    SetAnchored(rtLine, {isTank ? LineRestTankX : 0, 0});
    SetAnchored(rtLight, LightFrom);
}

void BookBtnAnim::_killAll() {
    _seq.Kill();
    _seqLight.Kill();
}

void BookBtnAnim::OnDestroy() { _killAll(); }
