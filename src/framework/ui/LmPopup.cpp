/*
 * Fades a popup's opacity group with a single tween. Awake prepares the group and Start runs the
 * open fade; the close button and a tap on the background both end in a fade to 0 that destroys
 * the node. Both directions go through Fade, which also takes a hold on LmUiMgr's block layer and
 * gives it back through a callback guarded against running twice.
 */
#include "framework/ui/LmPopup.h"

#include <cmath>
#include <memory>

#include "engine/core/Node.h"
#include "framework/ui/LmUiMgr.h"

using engine::Ref;
using engine::ui::CanvasGroup;

void LmPopup::Reflect(engine::ClassBuilder<LmPopup>& c) { c.Base("LmPage").Field("IsOverlay", &LmPopup::IsOverlay); }

void LmPopup::Awake() {
    LmPage::Awake();
    IsPopup = true;
    ClickAction = LmEPageClickAction::Close;
    CanvasGroup* group = GetNode()->GetComponent<CanvasGroup>();
    if (!group) group = GetNode()->AddComponent<CanvasGroup>();
    // Starting at 0 gives the fade begun in Start its full length: |1 - 0| x 0.2 = 0.2 s.
    group->Alpha = 0;
    _canvasGroup = group;
}

void LmPopup::Start() {
    LmPage::Start();
    PlayOpenAnim();
}

void LmPopup::OnDestroy() {
    LmPage::OnDestroy();
    // Not completed, so nothing is destroyed twice; the kill still releases the hold.
    _tween.Kill();
}

void LmPopup::PlayOpenAnim() {
    if (_tween.IsActive()) return;
    Fade(1, false);
}

void LmPopup::PlayCloseAnim(bool isDestroy) {
    if (_tween.IsActive()) return;
    Fade(0, isDestroy);
}

void LmPopup::OnClickBtnClose() { PlayCloseAnim(true); }

void LmPopup::_onClickBlockEvent() {
    if (ClickAction == LmEPageClickAction::Close) OnClickBtnClose();
}

void LmPopup::Fade(float to, bool destroyAtEnd) {
    CanvasGroup* group = _canvasGroup.Get();
    // Leaving before ShowBlockLayer matters: without a tween nothing would release the hold.
    if (!group || GetNode()->IsDestroying()) return;
    // Time follows the distance left, so a fade from 0.5 to 0 takes 0.1 s.
    float duration = std::fabs(to - group->Alpha) * FadeSeconds;
    LmUiMgr::Instance().ShowBlockLayer();
    // One release per hold: on completion (before the node goes, as designed), or on a
    // kill that came first (the popup was destroyed mid-fade).
    auto released = std::make_shared<bool>(false);
    // Both callbacks get a copy of this lambda; the flag is on the heap so that the copies share
    // it and the second call does nothing.
    auto release = [released] {
        if (*released) return;
        *released = true;
        LmUiMgr::Instance().HideBlockLayer();
    };
    Ref<CanvasGroup> target(group);
    Ref<engine::Node> node(GetNode());
    engine::Tween tween = engine::Tween::To([target] { return target ? target->Alpha : 0.0f; },
                                            [target](float alpha) {
                                                if (target) target->Alpha = alpha;
                                            },
                                            to, duration);
    tween.SetUpdate(true)
        .SetTarget(group)
        .OnComplete([release, node, destroyAtEnd] {
            release();
            if (destroyAtEnd && node.IsAlive()) node->Destroy();
        })
        .OnKill(release);
    _tween = tween;
}
