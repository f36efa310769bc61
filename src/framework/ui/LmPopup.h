#pragma once
// The base of every popup: a page that fades in when it starts and out when it closes,
// on unscaled time so that it plays while the fight is paused (time scale 0).
//
// Invariants:
// - At most one fade runs at a time; PlayOpenAnim and PlayCloseAnim are no-ops while
//   one runs (so a close asked for during the open fade is dropped).
// - Every fade holds the block layer once, from its start until the fade ends, however
//   it ends: completed, or killed because the popup was destroyed meanwhile. The hold is
//   released by the fade's kill notification, which fires exactly once per fade.
//
// Wake sets IsPopup, sets ClickAction to Close (concrete popups that block set Block
// again in their own Awake, after calling this one) and gives the root node an opacity
// group at 0. Template fields: IsOverlay (besides LmPage's).
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/LmPage.h"

class LmPopup : public LmPage {
public:
    // Opens over the current popup without hiding it; its closing re-shows nothing.
    bool IsOverlay = false;

    static void Reflect(engine::ClassBuilder<LmPopup>& c);

    // Fade to opacity 1 over (1 - opacity) x 0.2 s.
    void PlayOpenAnim();
    // Fade to opacity 0 over opacity x 0.2 s; then destroy the node when isDestroy.
    void PlayCloseAnim(bool isDestroy);
    bool IsFading() const { return _tween.IsActive(); }
    engine::ui::CanvasGroup* Group() const { return _canvasGroup.Get(); }

    // The close fade, then the node is destroyed. Concrete popups add their effects and
    // call this.
    void OnClickBtnClose() override;
    // Closes when ClickAction is Close; nothing otherwise.
    void _onClickBlockEvent() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static constexpr float FadeSeconds = 0.2f;

private:
    void Fade(float to, bool destroyAtEnd);

    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::Tween _tween;
};
