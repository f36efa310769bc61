/*
 * Plays the claim of a bounty from poster to rewards. Init shows the poster, and once it has
 * arrived a tap stamps it; _claim then draws the rewards, fades the poster and starts the
 * fireworks, _onRewardItems adds the cards and pays the gold, and _showBtnYes brings in the
 * confirm button. Timers and tween callbacks link these steps, and _bossData, _rewardList and
 * _color carry the data between them. The tweens use unscaled time because the fight is held while
 * the popup is open. With animations skipped, the same steps run with the poster and stamp already
 * in their end state.
 */
#include "fight_ui/PopupWanted.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "fight/FightMgr.h"
#include "fight/FightPopups.h"
#include "fight/RogueMgr.h"
#include "fight/pickups/PickupMgr.h"
#include "fight_ui/Firework.h"
#include "fight_ui/WantedItem.h"
#include "framework/audio/LmAudioMgr.h"
#include "framework/events/LmDelegate.h"
#include "framework/events/LmTimerExt.h"
#include "framework/i18n/LmI18NMgr.h"
#include "framework/res/LmResUtils.h"
#include "framework/ui/LmUiMgr.h"
#include "tables/LmCfgUtils.h"

using engine::Ease;
using engine::NodeTweens;
using engine::Ref;
using engine::Tween;
using engine::Vec2;
using engine::Vec3;
using engine::ui::CanvasGroup;
using engine::ui::RectTransform;

namespace {

constexpr float PosterScale = 2;
constexpr float ArriveSeconds = 1;
// 1080 degrees, three whole turns, so the poster ends upright, in the same pose that Init sets
// directly when animations are skipped.
constexpr float SpinDegrees = 3 * 360;
constexpr float BobHeight = 10;
constexpr float BobSeconds = 1;
constexpr float StampSeconds = 0.5f;
constexpr float ShakeSeconds = 0.5f;
// From the tap to the rewards, while the stamp lands and the poster shakes.
constexpr float StampToClaim = 2;
constexpr float PosterFadeSeconds = 0.5f;
constexpr int GoldPerReward = 150;
constexpr int GoldSpread = 10;  // each bounty's bonus per reward varies by up to this, either way
constexpr float BtnYesDelay = 1.5f;
constexpr float BtnYesDelaySkip = 0.2f;
constexpr float BtnYesFadeSeconds = 1;

bool SkipAnim() { return FightMgr::Instance().SkipAnim(); }

// A node without a CanvasGroup gives null, which FadeGroup accepts by doing nothing.
CanvasGroup* GroupOn(engine::Node* node) { return node ? node->GetComponent<CanvasGroup>() : nullptr; }

// A fade of a group's alpha on unscaled time; it dies with the group.
void FadeGroup(CanvasGroup* group, float to, float seconds) {
    if (!group) return;
    // Both callbacks hold this Ref and test it at each step, so a step that runs after the group
    // is gone reads 0 and writes nothing.
    Ref<CanvasGroup> target(group);
    Tween::To([target] { return target ? target->Alpha : 0.0f; },
              [target](float alpha) {
                  if (target) target->Alpha = alpha;
              },
              to, seconds)
        .SetUpdate(true)
        .SetTarget(group);
}

}  // namespace

void PopupWanted::Reflect(engine::ClassBuilder<PopupWanted>& c) {
    c.Base("LmPopup")
        .Field("pFirework", &PopupWanted::pFirework)
        .Field("pItem", &PopupWanted::pItem)
        .Field("fireworkRoot", &PopupWanted::fireworkRoot)
        .Field("imgWanted", &PopupWanted::imgWanted)
        .Field("imgMonster", &PopupWanted::imgMonster)
        .Field("textName", &PopupWanted::textName)
        .Field("imgMark", &PopupWanted::imgMark)
        .Field("layout", &PopupWanted::layout)
        .Field("btnYes", &PopupWanted::btnYes)
        .Field("textGold", &PopupWanted::textGold)
        .Method("OnClickBtnGet", &PopupWanted::OnClickBtnGet);
}

void PopupWanted::Register() {
    engine::ComponentRegistry::Register<PopupWanted>("PopupWanted");
    engine::ComponentRegistry::Register<WantedItem>("WantedItem");
}

PopupWanted::Show PopupWanted::ShowFor(size_t rewardCount, bool skipAnim) {
    // The first matching row wins: 5 or more rewards take the first, 3 or 4 the second, fewer
    // (also none) the third.
    Show show = rewardCount >= 5 ? Show{2, 0.125f, 3} : rewardCount >= 3 ? Show{1, 0.25f, 2} : Show{0, 0.5f, 1};
    // Skipping removes the wait before the cards but keeps the colour and the firework interval of
    // the chosen row.
    if (skipAnim) show.CardDelay = 0;
    return show;
}

// One bonus is drawn and shared by all rewards, so the result is a multiple of the count. For 3
// rewards it lies between 3 * 140 = 420 and 3 * 160 = 480; for none it is 0.
int PopupWanted::DrawGold(int rewardCount) {
    // The integer range leaves out its upper end; the bonus reaches +GoldSpread too.
    return rewardCount * (GoldPerReward + engine::Random::Range(-GoldSpread, GoldSpread + 1));
}

void PopupWanted::Awake() {
    LmPopup::Awake();
    ClickAction = LmEPageClickAction::Block;  // only the poster and the confirm button act
    // The poster takes its tap once it has arrived.
    if (engine::ui::Image* poster = imgWanted.Get())
        if (auto* button = poster->GetNode()->GetComponent<engine::ui::Button>()) button->SetInteractable(false);
}

void PopupWanted::Start() {
    // Arrived after the fight ended (a marker taken in its last frame): nothing to claim.
    if (FightMgr::Instance().GameOver) return LmUiMgr::Instance().RemoveUI(IWantedPopup::Prefab, false);
    LmPopup::Start();
    FightPopups::HoldFight();
    LmAudioMgr::Instance().PlaySound(Sound);
}

void PopupWanted::OnDestroy() {
    LmPopup::OnDestroy();
    // The firework timer started in _claim is stopped nowhere else in this code, and the delayed
    // claim, cards and button may still be waiting. All of them call methods of this object, so
    // they must end with it.
    LmTimerExt::UnscheduleAllCallbacks(this);
    FightPopups::ResumeFight(IWantedPopup::Prefab);
}

bool PopupWanted::PosterReady() const {
    engine::ui::Image* poster = imgWanted.Get();
    auto* button = poster ? poster->GetNode()->GetComponent<engine::ui::Button>() : nullptr;
    // The tap does not disable the button, so after it _hasClick alone turns this false; before
    // the arrival the button's own state does.
    return !_hasClick && button && button->Interactable();
}

void PopupWanted::Init(const cfgs::BossData& bossData) {
    // Kept because _claim needs it again for the reward draw, long after Init has returned.
    _bossData = bossData;
    _initPoster();
    engine::ui::Image* poster = imgWanted.Get();
    // Without a poster there is nothing to spin in or tap, so the sequence ends here.
    if (!poster) return;
    if (!SkipAnim()) return _spinIn();
    engine::Node* node = poster->GetNode();
    node->SetLocalEulerAngles({0, 0, 0});
    node->SetLocalScale(Vec3::One() * PosterScale);
    _posterArrived();
}

void PopupWanted::_initPoster() {
    // The picture's name comes from the reward type's number: a type with value 2 gives
    // "wanted_2".
    const std::string poster = "wanted_" + std::to_string(static_cast<int>(_bossData.RewardType));
    if (engine::ui::Image* image = imgWanted.Get()) LmResUtils::SetImgFromAtlas(image, PosterAtlas, poster, true);
    const cfgs::MonsterKey& key = _bossData.MonsterKey;
    const cfgs::Monster* monster = cfgs::LmCfgUtils::Tables().TbMonster.Get(key.Id, key.SubId);
    if (!monster) {
        engine::Log::Warning("PopupWanted: there is no monster " + std::to_string(key.Id) + "_" +
                             std::to_string(key.SubId));
        // The poster picture has been requested by now; only the portrait and the name keep what
        // the template holds.
        return;
    }
    if (engine::ui::Image* portrait = imgMonster.Get())
        LmResUtils::SetImgFromAtlas(portrait, MonsterAtlas, monster->Icon, true);
    if (engine::ui::Text* name = textName.Get()) name->SetText(LmI18NMgr::Str(monster->Name));
}

void PopupWanted::_spinIn() {
    // Used without a null test: the caller must have checked imgWanted, as Init does.
    engine::Node* node = imgWanted->GetNode();
    // FastBeyond360 makes the node turn through the full 1080 degrees; the default mode would take
    // the shortest way to the same angle and show no spin.
    NodeTweens::LocalRotate(node, {0, 0, SpinDegrees}, ArriveSeconds, engine::RotateMode::FastBeyond360)
        .SetEase(Ease::OutCubic)
        .SetUpdate(true);
    // The completion callback goes through a Ref, not this, since the popup may be destroyed while
    // the tween runs. The spin and the scale last equally long, so the end of the scale stands for
    // the arrival of both.
    Ref<PopupWanted> self(this);
    NodeTweens::Scale(node, PosterScale, ArriveSeconds).SetEase(Ease::OutBack).SetUpdate(true).OnComplete([self] {
        if (PopupWanted* popup = self.Get()) popup->_posterArrived();
    });
}

void PopupWanted::_posterArrived() {
    // From here on the poster takes a tap; Awake switched its button off.
    if (engine::ui::Image* poster = imgWanted.Get())
        if (auto* button = poster->GetNode()->GetComponent<engine::ui::Button>()) button->SetInteractable(true);
    _startBobbing();
}

void PopupWanted::_startBobbing() {
    engine::Node* node = imgWanted ? imgWanted->GetNode() : nullptr;
    if (!node) return;
    Ref<engine::Node> target(node);
    // The target is relative to the poster's present height: from y = 40 it rises to 50 in one
    // second, comes back in the next, and so on. The setter changes y alone and keeps the current
    // x. The tween is stored so that _onStamped can pause it.
    _bob = Tween::To(
               [target] { return target ? RectTransform::Of(*target).AnchoredPosition().y : 0.0f; },
               [target](float y) {
                   if (!target) return;
                   RectTransform& rect = RectTransform::Of(*target);
                   rect.SetAnchoredPosition({rect.AnchoredPosition().x, y});
               },
               BobHeight, BobSeconds)
               .SetRelative()
               .SetEase(Ease::InOutSine)
               .SetLoops(-1, engine::LoopType::Yoyo)
               .SetUpdate(true)
               .SetTarget(node);
}

void PopupWanted::OnClickBtnGet() {
    if (_hasClick) return;
    _hasClick = true;
    // The mark is put straight into the state the stamp tweens would end in, fully opaque at scale
    // 1, and the claim follows in the same call.
    if (SkipAnim()) {
        if (engine::ui::Image* mark = imgMark.Get()) {
            mark->Tint.a = 1;
            mark->GetNode()->SetLocalScale(Vec3::One());
        }
        return _claim();
    }
    _stamp();
    // Scheduled here and not from the stamp's completion, so the rewards come even when the
    // template has no mark to stamp.
    LmTimerExt::ScheduleOnce(this, LmBind(this, &PopupWanted::_claim), StampToClaim, true);
}

void PopupWanted::_stamp() {
    engine::ui::Image* mark = imgMark.Get();
    // Without a mark no tween starts, so _onStamped does not run either: no stamp sound and no
    // shake.
    if (!mark) return;
    Ref<engine::ui::Image> target(mark);
    Tween::ToAlpha([target] { return target ? target->Tint : engine::Color::Clear(); },
                   [target](engine::Color c) {
                       if (target) target->Tint = c;
                   },
                   1, StampSeconds)
        .SetEase(Ease::InCubic)
        .SetUpdate(true)
        .SetTarget(mark);
    Ref<PopupWanted> self(this);
    NodeTweens::Scale(mark->GetNode(), 1, StampSeconds)
        .SetEase(Ease::InCubic)
        .SetUpdate(true)
        .OnComplete([self] {
            if (PopupWanted* popup = self.Get()) popup->_onStamped();
        });
}

void PopupWanted::_onStamped() {
    LmAudioMgr::Instance().PlaySound(MarkSound);
    // The bobbing and the shake both write the poster's anchored position; left running, the
    // bobbing would overwrite the shake's vertical movement.
    _bob.Pause();
    engine::Node* node = imgWanted ? imgWanted->GetNode() : nullptr;
    if (!node) return;
    engine::ShakeSettings shake;
    shake.Duration = ShakeSeconds;
    shake.Strength = {10, 10, 0};
    shake.Vibrato = 50;
    shake.Randomness = 90;
    shake.FadeOut = true;
    Ref<engine::Node> target(node);
    // Counted from the tap, the stamp lands at 0.5 seconds, the shake ends at 1 second and _claim
    // fades the poster from 2 seconds on, so the steps do not overlap.
    Tween::Shake([target] { return target ? RectTransform::Of(*target).AnchoredPosition() : Vec2{}; },
                 [target](Vec2 at) {
                     if (target) RectTransform::Of(*target).SetAnchoredPosition(at);
                 },
                 shake)
        .SetUpdate(true)
        .SetTarget(node);
}

void PopupWanted::_claim() {
    if (engine::ui::Image* poster = imgWanted.Get()) FadeGroup(GroupOn(poster->GetNode()), 0, PosterFadeSeconds);
    // Drawn once per claim and stored, because its size selects the show now while the cards and
    // the gold are made from it later, after the card delay.
    _rewardList = RogueMgr::Instance().GetWantedIdList(_bossData);
    const Show show = ShowFor(_rewardList.size(), SkipAnim());
    _color = show.Color;
    // The fireworks start before the cards and go on behind them until OnDestroy ends the timer.
    LmTimerExt::Schedule(this, LmBind(this, &PopupWanted::_onFirework), show.FireworkInterval, -1, 0, true);
    _createRewardItem(show.CardDelay, show.Color);
}

// The timer's callback takes no arguments, so the colour reaches the burst through _color.
void PopupWanted::_onFirework() { _randomFirework(_color); }

void PopupWanted::_randomFirework(int color) {
    // The integer draw gives 0 to 99 and 0 to 50 pass, so 51 of 100 bursts come with a sound.
    if (engine::Random::Range(0, 100) <= 50) LmAudioMgr::Instance().PlaySound(FireworkSound);
    engine::Spawn(_createFirework(fireworkRoot, pFirework, color));
}

// The parameters are taken by value because the coroutine goes on after its caller has returned; a
// reference could outlive what it points to during the load.
engine::Task<void> PopupWanted::_createFirework(Ref<engine::Node> root, std::string address, int color) {
    // Drawn before the load, so a seed replays the same bursts whatever the load takes.
    const Vec2 at{static_cast<float>(engine::Random::Range(-200, 200)),
                  static_cast<float>(engine::Random::Range(-100, 100))};
    const float scale = engine::Random::Range(1.0f, 2.0f);
    if (!root) co_return;
    Ref<engine::Node> node = co_await LmResUtils::Instantiate(address, root.Get());
    // A burst that arrives after its popup closed went with the popup.
    if (!node) co_return;
    RectTransform::Of(*node).SetAnchoredPosition(at);
    node->SetLocalScale(Vec3::One() * scale);
    if (Firework* firework = node->GetComponent<Firework>()) firework->SetColor(color);
}

// The colour is stored for _onRewardItems, which the timer calls without arguments. A delay of 0,
// as with skipped animations, still goes through the timer.
void PopupWanted::_createRewardItem(float delay, int color) {
    _color = color;
    LmTimerExt::ScheduleOnce(this, LmBind(this, &PopupWanted::_onRewardItems), delay, true);
}

// Four rewards make four cards and 560 to 640 gold. An empty list makes no card and pays 0, yet
// the confirm button is still scheduled, so the popup can be left.
void PopupWanted::_onRewardItems() {
    LmAudioMgr::Instance().PlaySound(FireworkSound);
    for (int32_t id : _rewardList) engine::Spawn(_createCard(layout, pItem, id, _color));
    const int n = static_cast<int>(_rewardList.size());
    // Drawn once into _gold, so that the label and the payment below use the same amount; a second
    // draw could differ.
    _gold = DrawGold(n);
    if (engine::ui::Text* label = textGold.Get()) {
        label->SetText("+" + std::to_string(_gold));
        label->GetNode()->SetActive(true);  // hidden until there is a bonus to tell
    }
    // Paid even when the template has no label, and without waiting for the cards, which load in
    // tasks of their own.
    PickupMgr::Instance().AddGold(_gold);
    LmTimerExt::ScheduleOnce(this, LmBind(this, &PopupWanted::_showBtnYes), SkipAnim() ? BtnYesDelaySkip : BtnYesDelay,
                             true);
}

engine::Task<void> PopupWanted::_createCard(Ref<engine::Node> row, std::string address, int32_t id, int color) {
    if (!row) co_return;
    Ref<engine::Node> node = co_await LmResUtils::Instantiate(address, row.Get());
    if (!node) co_return;
    if (WantedItem* card = node->GetComponent<WantedItem>()) card->Init(id, color);
}

void PopupWanted::_showBtnYes() {
    engine::ui::Button* button = btnYes.Get();
    if (!button) return;
    // The node is made active before the fade so that the button is on screen while its alpha
    // rises to 1 over one second.
    button->GetNode()->SetActive(true);
    FadeGroup(GroupOn(button->GetNode()), 1, BtnYesFadeSeconds);
}
