#pragma once
// The home page: the intro (taps caught by blockLayer until it ends; a tap ends it at once
// on its end pose "AnimBreak"), the background dimming, the one-time forced power-up
// refund, the home music and the buttons to every other screen.
//
// The intro is the page's own animator: its controller (AnimCtrlAddress) plays its default
// state into the image animTarget, and that state's end calls OnAnimShowEnd. Without a
// controller the intro counts as ended at once, so the page never stays blocked.
// OnAnimShowEnd runs once per page, whichever of the animation and a tap comes first.
//
// Screens that are not part of the game yet (achievements, book) are opened by their
// templates all the same: the open fails, the home page stays and its music comes back.
//
// Template fields: imgBg, blockLayer, animTarget, AnimCtrlAddress. Bindable:
// OnClickBtnStart, OnClickBtnPowerUp, OnClickBtnAch, OnClickBtnBook, OnClickBtnHistory, OnClickBtnSetting,
// OnClickBtnTeam, OnClickBlockLayer, OnAnimShowEnd.
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "framework/ui/LmPage.h"

class PageHome : public LmPage {
public:
    static constexpr const char* Prefab = "Assets/Prefabs/Home/PageHome.prefab";
    static constexpr const char* PageLevelPrefab = "Assets/Prefabs/Home/PageLevel.prefab";
    static constexpr const char* PagePowerUpPrefab = "Assets/Prefabs/Home/PagePowerUp.prefab";
    static constexpr const char* PopupForceResetPowerUpPrefab = "Assets/Prefabs/Home/PopupForceResetPowerUp.prefab";
    static constexpr const char* PopupSettingPrefab = "Assets/Prefabs/Home/PopupSetting.prefab";
    static constexpr const char* PopupTeamPrefab = "Assets/Prefabs/Home/PopupTeam.prefab";
    static constexpr const char* PageAchPrefab = "Assets/Prefabs/Ach/PageAch.prefab";
    static constexpr const char* PageBookPrefab = "Assets/Prefabs/Book/PageBook.prefab";
    static constexpr const char* BgmHome = "Assets/Audios/bgm_home.ogg";
    static constexpr const char* BgmSelect = "Assets/Audios/bgm_select.ogg";
    static constexpr float BgAlpha = 0.382f;
    static constexpr float BgFadeSeconds = 2;

    engine::Ref<engine::ui::Image> imgBg;
    engine::Ref<engine::Node> blockLayer;
    engine::Ref<engine::ui::Image> animTarget;
    std::string AnimCtrlAddress;

    void OnClickBtnStart();
    void OnClickBtnPowerUp();
    void OnClickBtnAch();
    void OnClickBtnBook();
    void OnClickBtnHistory();
    void OnClickBtnSetting();
    void OnClickBtnTeam();
    void OnClickBlockLayer();
    void OnAnimShowEnd();

    bool IntroEnded() const { return _introEnded; }
    engine::Animator* Anim() const { return _anim.Get(); }

    void Awake() override;
    void Start() override;

    static void Reflect(engine::ClassBuilder<PageHome>& c);

private:
    void _loadIntro();
    void _forceResetPowerUpOnce();
    // Opens a screen that replaces the home music; the music comes back if it cannot open.
    static void _openAway(const char* prefab);

    engine::Ref<engine::Animator> _anim;
    engine::Tween _bgFade;
    bool _introEnded = false;
};
