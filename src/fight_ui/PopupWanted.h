#pragma once
// The wanted popup: a boss's bounty. The poster spins in and bobs; tapping it stamps it,
// draws and applies the rewards (RogueMgr::GetWantedIdList), sets off fireworks, shows a
// card per reward with a gold bonus, then the confirm button that closes the popup.
// FightMgr::SkipAnim shortens every step.
//
// Invariants:
// - The rewards are applied once, when drawn, before they are shown: closing the popup at
//   any point after the tap loses nothing, and a second tap draws nothing.
// - Every tween and timer runs on unscaled time (the fight stays paused throughout) and
//   dies with the popup: its timers are stopped in OnDestroy, its tweens target its nodes.
// - Closing resumes the fight (time scale 1, music, half a second of invulnerability),
//   unless the level-up popup is open: that one resumes it.
//
// Template fields: pFirework, pItem (template addresses), fireworkRoot, imgWanted (the
// poster: a Button and a CanvasGroup on its node), imgMonster, textName, imgMark, layout,
// btnYes (a CanvasGroup on its node), textGold (hidden until the bonus is known). Bindable: OnClickBtnGet.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fight/IWantedPopup.h"
#include "framework/ui/LmPopup.h"
#include "tables/BossData.h"

class PopupWanted : public LmPopup, public IWantedPopup {
public:
    static constexpr const char* Sound = "Assets/Audios/sound_wanted.ogg";
    static constexpr const char* MarkSound = "Assets/Audios/sound_mark.ogg";
    static constexpr const char* FireworkSound = "Assets/Audios/sound_firework.ogg";
    static constexpr const char* PosterAtlas = "Assets/Atlas/FightUi.spriteatlasv2";
    static constexpr const char* MonsterAtlas = "Assets/Atlas/Monster.spriteatlasv2";
    static constexpr const char* LvUpPopup = "Assets/Prefabs/FightUi/PopupLvUp.prefab";

    // Per bounty size: the fireworks' colour and interval, and when the cards come.
    struct Show {
        int Color;
        float FireworkInterval;
        float CardDelay;  // 0 with skipped animations
    };
    static Show ShowFor(size_t rewardCount, bool skipAnim);
    // The gold bonus of a bounty with rewardCount rewards: 140 to 160 per reward, both
    // ends included.
    static int DrawGold(int rewardCount);

    std::string pFirework;
    std::string pItem;
    engine::Ref<engine::Node> fireworkRoot;
    engine::Ref<engine::ui::Image> imgWanted;
    engine::Ref<engine::ui::Image> imgMonster;
    engine::Ref<engine::ui::Text> textName;
    engine::Ref<engine::ui::Image> imgMark;
    engine::Ref<engine::Node> layout;
    engine::Ref<engine::ui::Button> btnYes;
    engine::Ref<engine::ui::Text> textGold;

    void Init(const cfgs::BossData& bossData) override;
    // The poster's button: only the first tap counts.
    void OnClickBtnGet();

    const cfgs::BossData& BossData() const { return _bossData; }
    const std::vector<int32_t>& RewardList() const { return _rewardList; }
    int Gold() const { return _gold; }
    bool HasClick() const { return _hasClick; }
    // The poster can be tapped: it has finished arriving.
    bool PosterReady() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Reflect(engine::ClassBuilder<PopupWanted>& c);
    // Registers the popup and its reward card for templates.
    static void Register();

private:
    void _initPoster();
    void _spinIn();
    void _posterArrived();
    void _startBobbing();
    void _stamp();
    void _onStamped();
    // The tap's consequence: poster out, rewards drawn, fireworks and cards scheduled.
    void _claim();
    void _onFirework();
    void _randomFirework(int color);
    void _createRewardItem(float delay, int color);
    void _onRewardItems();
    void _showBtnYes();
    static engine::Task<void> _createFirework(engine::Ref<engine::Node> root, std::string address, int color);
    static engine::Task<void> _createCard(engine::Ref<engine::Node> row, std::string address, int32_t id, int color);

    cfgs::BossData _bossData;
    std::vector<int32_t> _rewardList;
    int _gold = 0;
    bool _hasClick = false;
    int _color = 0;
    engine::Tween _bob;
};
