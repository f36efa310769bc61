/*
 * Runs the home screen from its first frame: Start plays the music, raises the tap catcher and has
 * the intro's controller loaded in a spawned task. The animation's end, a tap, and a missing
 * animator or controller all lead to OnAnimShowEnd, where _introEnded lets the first of them
 * through and stops the rest. That step lowers the tap catcher, fades the background and runs the
 * one-time power-up reset. The button handlers open other screens, several of them stopping the
 * music first.
 */
#include "meta/home/PageHome.h"

#include <memory>

#include "engine/render/AnimatorController.h"
#include "engine/task/TaskScheduler.h"
#include "framework/audio/LmAudioMgr.h"
#include "framework/res/LmResUtils.h"
#include "framework/save/LmSaveMgr.h"
#include "framework/ui/LmEUiLayer.h"
#include "framework/ui/LmUiMgr.h"
#include "framework/utils/LmStartupLog.h"
#include "meta/AchMgr.h"
#include "meta/PowerUpMgr.h"
#include "meta/history/PageHistory.h"
#include "meta/tank_ui/PageTank.h"

namespace {

// Takes the page as a Ref and the address by value because the coroutine can outlive the call that
// spawned it; a raw pointer or a reference could dangle across the co_await.
engine::Task<void> LoadIntro(engine::Ref<PageHome> page, std::string address) {
    std::shared_ptr<const engine::AnimatorController> ctrl =
        co_await LmResUtils::Load<engine::AnimatorController>(address);
    PageHome* home = page.Get();
    // The load may finish after the page began closing or a tap ended the intro; setting the
    // controller then would start the animation over a page already in use.
    if (!home || home->GetNode()->IsDestroying() || home->IntroEnded()) co_return;
    engine::Animator* anim = home->Anim();
    if (!ctrl || !anim) {
        home->OnAnimShowEnd();
        co_return;
    }
    anim->SetController(ctrl);
}

}  // namespace

void PageHome::Reflect(engine::ClassBuilder<PageHome>& c) {
    c.Base("LmPage")
        .Field("imgBg", &PageHome::imgBg)
        .Field("blockLayer", &PageHome::blockLayer)
        .Field("animTarget", &PageHome::animTarget)
        .Field("AnimCtrlAddress", &PageHome::AnimCtrlAddress)
        .Method("OnClickBtnStart", &PageHome::OnClickBtnStart)
        .Method("OnClickBtnPowerUp", &PageHome::OnClickBtnPowerUp)
        .Method("OnClickBtnAch", &PageHome::OnClickBtnAch)
        .Method("OnClickBtnBook", &PageHome::OnClickBtnBook)
        .Method("OnClickBtnHistory", &PageHome::OnClickBtnHistory)
        .Method("OnClickBtnSetting", &PageHome::OnClickBtnSetting)
        .Method("OnClickBtnTeam", &PageHome::OnClickBtnTeam)
        .Method("OnClickBlockLayer", &PageHome::OnClickBlockLayer)
        .Method("OnAnimShowEnd", &PageHome::OnAnimShowEnd);
}

void PageHome::Awake() {
    LmPage::Awake();
    _anim = engine::Ref<engine::Animator>(GetNode()->GetComponent<engine::Animator>());
}

void PageHome::Start() {
    LmPage::Start();
    LmStartupLog::ReportOnce("home page's first frame");
    LmAudioMgr::Instance().PlayBgm(BgmHome, true);
    if (engine::Node* block = blockLayer.Get()) block->SetActive(true);
    _loadIntro();
}

void PageHome::_loadIntro() {
    engine::Animator* anim = _anim.Get();
    if (!anim || AnimCtrlAddress.empty()) {
        OnAnimShowEnd();
        return;
    }
    // The intro also plays while the results that opened this page fade out at time scale 0.
    anim->SetUseUnscaledTime(true);
    // Set before the load starts, so the target is in place when the controller begins to play.
    // The callback holds a Ref, so a sprite that arrives after the image is gone is dropped.
    if (animTarget) {
        anim->SpriteTarget = [target = animTarget](const engine::SpritePtr& sprite) {
            if (engine::ui::Image* img = target.Get()) img->SetSprite(sprite);
        };
    }
    engine::Spawn(LoadIntro(engine::Ref<PageHome>(this), AnimCtrlAddress));
}

void PageHome::OnAnimShowEnd() {
    if (_introEnded) return;
    _introEnded = true;
    if (engine::Node* block = blockLayer.Get()) block->SetActive(false);
    if (engine::ui::Image* bg = imgBg.Get()) {
        // The tween calls its getter and setter after this method has returned, so they capture a
        // Ref and test it each time. From an opacity of 1.0 the linear fade passes 0.691 after one
        // second and ends at 0.382 after two.
        engine::Ref<engine::ui::Image> target(bg);
        _bgFade = engine::Tween::To([target] { return target ? target->Tint.a : 0.0f; },
                                    [target](float a) {
                                        if (target) target->Tint.a = a;
                                    },
                                    BgAlpha, BgFadeSeconds);
        _bgFade.SetEase(engine::Ease::Linear).SetUpdate(true).SetLink(GetNode());
    }
    _forceResetPowerUpOnce();
}

void PageHome::_forceResetPowerUpOnce() {
    ISave& save = LmSaveMgr::Instance();
    // The flag is saved even when there was nothing to reset, so power-ups gained later are left
    // alone. The popup appears just for players who had some.
    if (save.LoadBool("ForceResetPowerUp", false)) return;
    PowerUpMgr& powerUps = PowerUpMgr::Instance();
    if (!powerUps.PowerUpAttrDict().empty()) {
        powerUps.Reset();
        LmUiMgr::Instance().AddUI(PopupForceResetPowerUpPrefab, LmEUiLayer::Popup);
    }
    save.SaveBool("ForceResetPowerUp", true);
}

void PageHome::OnClickBlockLayer() {
    // Read before OnAnimShowEnd sets the flag; read afterwards it would be false on every tap and
    // the end pose would never play.
    const bool wasPlaying = !_introEnded;
    OnAnimShowEnd();
    if (!wasPlaying) return;
    // A tap can come before the controller has loaded. There is no state to play then, and
    // LoadIntro leaves the animator as it is.
    if (engine::Animator* anim = _anim.Get(); anim && anim->Controller()) anim->Play("AnimBreak");
}

void PageHome::OnClickBtnStart() {
    LmAudioMgr& audio = LmAudioMgr::Instance();
    audio.StopBgm();
    audio.PlayBgm(BgmSelect, true);
    // While map 2 is locked there is no level to choose, so the tank page opens directly for level
    // 1.
    if (AchMgr::Instance().IsUnlocked(cfgs::EAchRewardType::Map, 2))
        LmUiMgr::Instance().AddUI(PageLevelPrefab, LmEUiLayer::Base);
    else
        PageTank::Open(1);
}

void PageHome::_openAway(const char* prefab) {
    LmAudioMgr::Instance().StopBgm();
    LmUiMgr::Instance().AddUI(prefab, LmEUiLayer::Base, nullptr, [] { LmAudioMgr::Instance().ResumeBgm(); });
}

void PageHome::OnClickBtnPowerUp() { _openAway(PagePowerUpPrefab); }

void PageHome::OnClickBtnAch() { _openAway(PageAchPrefab); }

void PageHome::OnClickBtnBook() { _openAway(PageBookPrefab); }

// The history keeps the home music: it is a page of the home screen's own.
void PageHome::OnClickBtnHistory() { LmUiMgr::Instance().AddUI(PageHistory::Prefab, LmEUiLayer::Base); }

void PageHome::OnClickBtnSetting() { LmUiMgr::Instance().AddUI(PopupSettingPrefab, LmEUiLayer::Popup); }

void PageHome::OnClickBtnTeam() {
    // Stopped before the popup is added, because PopupTeam::Start plays its own track and a later
    // stop could silence it.
    LmAudioMgr::Instance().StopBgm();
    LmUiMgr::Instance().AddUI(PopupTeamPrefab, LmEUiLayer::Popup, nullptr, [] { LmAudioMgr::Instance().ResumeBgm(); });
}
