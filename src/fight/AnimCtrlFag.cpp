/*
 * Moves and fades a sprite with a tween sequence in place of the base class's animation. Init
 * replaces the base version entirely, and the sequence's completion takes the role of the end
 * event.
 */
#include "fight/AnimCtrlFag.h"

#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/NodeTweens.h"

void AnimCtrlFag::Init(const std::string& addrKey) {
    _addrKey = addrKey;
    _playing = true;
    engine::Node* node = GetNode();
    // A reused node may still lie where its last drift ended, at x = -2.56.
    node->SetLocalPosition({0, 0, 0});
    engine::Ref<engine::SpriteRenderer> sr = Sr;
    if (sr) sr->SetColor({1, 1, 1, StartAlpha});
    _seq.Kill();
    _seq = engine::Sequence::Create();
    engine::Tween drift = engine::NodeTweens::LocalMoveX(node, DriftX, DriftTime);
    drift.SetEase(engine::Ease::Linear);
    _seq.Append(drift);
    if (sr) {
        engine::Tween fade = engine::Tween::ToAlpha([sr] { return sr ? sr->GetColor() : engine::Color{}; },
                                                    [sr](engine::Color c) {
                                                        if (sr) sr->SetColor(c);
                                                    },
                                                    ThickAlpha, DriftTime / 2);
        // Each loop takes 10 / 2 = 5 s, so the two together end exactly with the drift.
        fade.SetEase(engine::Ease::Linear).SetLoops(2, engine::LoopType::Yoyo);
        _seq.Join(fade);
    }
    engine::Ref<AnimCtrlFag> self(this);
    _seq.SetTarget(node).OnComplete([self] {
        if (self) self->ReturnToPool();
    });
}

void AnimCtrlFag::OnDestroy() { _seq.Kill(); }
