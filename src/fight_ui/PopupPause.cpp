/*
 * Freezes the fight while the player resumes, leaves or changes options. Resume and exit both
 * store their choice in _pending, and _close carries it out, at once or from Update when the
 * opening fade has ended. _pending keeps a second choice from replacing the first, and _closed
 * keeps _close from running again. The toggles are filled from the stored settings without raising
 * their change events, and the handlers write the player's changes back.
 */
#include "fight_ui/PopupPause.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "fight/FightMgr.h"
#include "fight/RogueMgr.h"
#include "fight_ui/FightPauseMgr.h"
#include "framework/audio/LmAudioMgr.h"
#include "framework/ui/LmEUiLayer.h"
#include "framework/ui/LmUiMgr.h"
#include "meta/AchMgr.h"
#include "meta/options/PopupOptions.h"
#include "tables/CfgEnums.h"

void PopupPause::Reflect(engine::ClassBuilder<PopupPause>& c) {
    c.Base("LmPopup")
        .Field("togAnim", &PopupPause::togAnim)
        .Field("togArrow", &PopupPause::togArrow)
        .Field("togAutoPause", &PopupPause::togAutoPause)
        .Method("OnTogAnimChange", &PopupPause::OnTogAnimChange)
        .Method("OnTogArrowChange", &PopupPause::OnTogArrowChange)
        .Method("OnTogAutoPauseChange", &PopupPause::OnTogAutoPauseChange)
        .Method("OnClickBtnClose", &PopupPause::OnClickBtnClose)
        .Method("OnClickBtnExit", &PopupPause::OnClickBtnExit)
        .Method("OnClickBtnOptions", &PopupPause::OnClickBtnOptions);
}

void PopupPause::Start() {
    // Asked for in the frame the fight ended or a revive began: nothing left to pause.
    if (!FightPauseMgr::FightRunning()) {
        // Marks the popup as done before it is removed, so that the buttons return early and
        // Update does not run _close, which could set the time scale and music of a fight this
        // popup never paused.
        _closed = true;
        return LmUiMgr::Instance().RemoveUI(Prefab, false);
    }
    LmPopup::Start();
    engine::Time::SetTimeScale(0);
    LmAudioMgr::Instance().PauseBgm();
    _showToggles();
}

void PopupPause::_showToggles() {
    FightMgr& fight = FightMgr::Instance();
    // Silently: showing the stored choices must not store them again.
    if (engine::ui::Toggle* tog = togAnim.Get()) {
        const bool shown = RogueMgr::Instance().IsOldPlayer;
        tog->GetNode()->SetActive(shown);
        if (shown) tog->SetIsOn(fight.SkipAnim(), false);
    }
    if (engine::ui::Toggle* tog = togArrow.Get()) {
        const bool shown = AchMgr::Instance().IsUnlocked(cfgs::EAchRewardType::Func, ArrowFuncId);
        tog->GetNode()->SetActive(shown);
        if (shown) tog->SetIsOn(fight.ShowArrow(), false);
    }
    // Update repeats this silent set on each frame; a set that raised the change event would send
    // the value back through OnTogAutoPauseChange each time.
    if (engine::ui::Toggle* tog = togAutoPause.Get()) tog->SetIsOn(FightPauseMgr::Instance().AutoPause(), false);
}

void PopupPause::OnTogAnimChange() {
    if (engine::ui::Toggle* tog = togAnim.Get()) FightMgr::Instance().SetSkipAnim(tog->IsOn());
}

void PopupPause::OnTogArrowChange() {
    if (engine::ui::Toggle* tog = togArrow.Get()) FightMgr::Instance().SetShowArrow(tog->IsOn());
}

void PopupPause::OnTogAutoPauseChange() {
    if (engine::ui::Toggle* tog = togAutoPause.Get()) FightPauseMgr::Instance().SetAutoPause(tog->IsOn());
}

void PopupPause::OnClickBtnClose() {
    if (_pending != Pending::None || _closed) return;
    _pending = Pending::Resume;
    if (!IsFading()) _close();
}

void PopupPause::OnClickBtnExit() {
    if (_pending != Pending::None || _closed) return;
    _pending = Pending::Exit;
    // The fight is left at the tap, even if this popup must still wait for its opening fade before
    // it can close.
    FightMgr::Instance().Exit();
    if (!IsFading()) _close();
}

void PopupPause::OnClickBtnOptions() {
    if (_pending != Pending::None || _closed) return;
    LmUiMgr::Instance().AddUI(PopupOptions::Prefab, LmEUiLayer::Popup);
}

void PopupPause::Update() {
    // The opening fade has ended: the close it would have dropped happens now.
    if (_pending != Pending::None && !_closed && !IsFading()) _close();
    // The options page over it may have changed the focus-loss toggle.
    if (engine::ui::Toggle* tog = togAutoPause.Get()) tog->SetIsOn(FightPauseMgr::Instance().AutoPause(), false);
}

void PopupPause::_close() {
    _closed = true;
    // The base class's close is called by name because this class's own override returns as soon
    // as _pending is set, which it is by now.
    LmPopup::OnClickBtnClose();
    // A popup opened above this one keeps the fight frozen, and a finished fight must not start
    // moving again. In these cases, as on exit, the time scale stays 0.
    if (_pending == Pending::Exit || FightMgr::Instance().GameOver || FightPopups::AnyOpenBesides(Prefab)) return;
    engine::Time::SetTimeScale(1);
    LmAudioMgr::Instance().ResumeBgm();
}
