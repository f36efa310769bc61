// The wanted popup on the shipped templates, art and tables: the poster's arrival, the tap
// that stamps it and applies the bounty once, fireworks and cards by bounty size, the gold
// bonus, the confirm button, the short form with skipped animations, who resumes the
// fight when it closes beside the level-up popup, and the reward marker that opens it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiAutomation.h"
#include "fight/FightMgr.h"
#include "fight/ILvUpPopup.h"
#include "fight/IWantedPopup.h"
#include "fight/RogueMgr.h"
#include "fight/TankCtrl.h"
#include "fight/pickups/PickupCtrl4005.h"
#include "fight/pickups/PickupMgr.h"
#include "fight_ui/FightUiSetup.h"
#include "fight_ui/Firework.h"
#include "fight_ui/PopupLvUp.h"
#include "fight_ui/PopupWanted.h"
#include "fight_ui/WantedItem.h"
#include "framework/audio/LmAudioMgr.h"
#include "meta/common/GameColor.h"
#include "fight_ui/FightUiFixture.h"
#include "tables/LmCfgUtils.h"

namespace {

// Frame length that Wait steps by and the burst sampling uses, so Wait(1.1f) runs 66 frames.
constexpr float WantedDt = 1 / 60.0f;
// The fixture puts these on the tank, and the level-up popup in the closing-order test offers the
// same three.
const std::vector<int32_t> WantedArmour = {3001, 3002, 3003};

// A boss of the shipped tables whose bounty has exactly `count` rewards (1, 3 or 5) for
// an old player at luck 1: the weight of that size is far beyond any draw.
cfgs::BossData Bounty(int count) {
    cfgs::BossData boss;
    // The key must exist in the shipped TbMonster table, because the first popup test compares the
    // poster's name with the row for 1901, 1.
    boss.MonsterKey.Id = 1901;
    boss.MonsterKey.SubId = 1;
    boss.RewardType = cfgs::ERewardType::Wanted2;
    boss.BaseLv = 1;
    // The weights run from the largest size to the smallest: five rewards, three, one. Bounty(3)
    // gives {0, 1000, 0}. A count other than 1, 3 or 5 would leave all three at zero.
    boss.WeightList = {count == 5 ? 1000.0f : 0, count == 3 ? 1000.0f : 0, count == 1 ? 1000.0f : 0};
    // The list is five long whatever the count, so the largest bounty has a slot for each reward.
    boss.SlotList.assign(5, cfgs::ERewardSlot::Any);
    return boss;
}

// Gives each test a running fight, a canvas and a tank with items to level, plus helpers that step
// real frames. Tests open the popup with Open, move it on with Wait, and compare levels, gold and
// sounds with readings taken earlier. The popup runs while the time scale is 0, so its animations
// and timers have to advance on unscaled time for Wait to have an effect.
class PopupWantedTest : public fightuitest::FightUiFixture {
protected:
    void SetUp() override {
        FightUiFixture::SetUp();
        LmAudioMgr::Instance().Init();
        // A fatal failure in SetUp keeps gtest from running the test body, so no test goes on
        // without a canvas.
        ASSERT_NE(MakeCanvas(), nullptr);
        tank = MakeFightTank();
        // FightMgr is a singleton, and a test below sets this flag to true. Clearing it here keeps
        // one test's ended fight from reaching the next.
        FightMgr::Instance().GameOver = false;
        RogueMgr::Instance().Init();
        // Bounty's weights count on an old player. The flag is set after Init so that Init cannot
        // overwrite it.
        RogueMgr::Instance().IsOldPlayer = true;
        // Accessories to level: a bounty slot then never needs weapon templates.
        for (int32_t id : WantedArmour) tank->AddItem(id);
    }

    // Opens the popup as a reward marker does and waits until it has loaded.
    PopupWanted* Open(const cfgs::BossData& boss) {
        // The opener pauses the fight and the popup resumes it on closing, so the pause has to be
        // in place before the popup is requested.
        engine::Time::SetTimeScale(0);
        // The boss is captured by value because the callback may run in a later frame, even after
        // Open has given up waiting.
        Ui().AddUI(IWantedPopup::Prefab, LmEUiLayer::Popup, [boss](engine::Node* node) {
            if (auto* popup = dynamic_cast<IWantedPopup*>(LmPage::Of(node))) popup->Init(boss);
        });
        // Gives loading at most ten frames. If the popup is still missing then, the lookup below
        // finds nothing, which is why callers assert on the result.
        for (int i = 0; i < 10 && !Ui().GetUI(IWantedPopup::Prefab); ++i) Frame();
        Frames(2);  // started
        return Ui().GetUIComp<PopupWanted>(IWantedPopup::Prefab);
    }
    // Rounds to the nearest whole frame, since a float quotient just under 42 for 0.7 s would lose
    // a frame if it were truncated.
    static void Wait(float seconds) { Frames(static_cast<int>(std::lround(seconds / WantedDt)), WantedDt); }
    // A null popup gives an empty list, so the call itself needs no check.
    static std::vector<WantedItem*> Cards(PopupWanted* popup) { return popup ? Rows<WantedItem>(popup->layout) : std::vector<WantedItem*>{}; }
    // Sums the levels of all items on the tank. Each reward is expected to raise the sum by one,
    // so applying a bounty twice shows up as a doubled rise.
    int ItemLevels() const {
        int levels = 0;
        for (const ItemData& item : tank->ItemList) levels += item.Lv();
        return levels;
    }
    // The count is cumulative, so a test either expects an exact total or compares two readings.
    static int Played(const std::string& clip) { return engine::AudioSystem::Silent()->EffectsPlayed(clip); }
    static engine::Node* Poster(PopupWanted* popup) { return popup->imgWanted->GetNode(); }
    static engine::ui::CanvasGroup* GroupOf(engine::Node* node) {
        return node->GetComponent<engine::ui::CanvasGroup>();
    }
    // The extra frames let the removal take effect before the caller looks for the node or checks
    // the time scale. A popup pointer obtained earlier must not be used after this.
    static void Close(const std::string& path) {
        Ui().RemoveUI(path, false);
        Frames(3);
    }

    // Set by SetUp for each test; this class does not free it.
    TankCtrl* tank = nullptr;
};

TEST(PopupWantedShow, ColourIntervalAndCardDelayFollowTheBountySize) {
    struct Case {
        size_t n;
        bool skip;
        int color;
        float interval, delay;
    };
    // The steps lie at three and five rewards: 2 still gives colour 0, 4 still gives colour 1 and
    // 6 stays at colour 2. Skipping sets only the card delay to zero; five skipped rewards keep
    // colour 2 and the 0.125 s interval.
    const Case cases[] = {
        {0, false, 0, 0.5f, 1},   {1, false, 0, 0.5f, 1},    {2, false, 0, 0.5f, 1}, {3, false, 1, 0.25f, 2},
        {4, false, 1, 0.25f, 2},  {5, false, 2, 0.125f, 3},  {6, false, 2, 0.125f, 3}, {5, true, 2, 0.125f, 0},
        {1, true, 0, 0.5f, 0},
    };
    for (const Case& c : cases) {
        const PopupWanted::Show show = PopupWanted::ShowFor(c.n, c.skip);
        EXPECT_EQ(show.Color, c.color) << c.n;
        EXPECT_FLOAT_EQ(show.FireworkInterval, c.interval) << c.n;
        EXPECT_FLOAT_EQ(show.CardDelay, c.delay) << c.n << (c.skip ? " skipped" : "");
    }
}

TEST(PopupWantedGold, EachRewardBringsOneHundredAndFortyToOneHundredAndSixtyGoldBothEndsIncluded) {
    for (int n : {1, 3}) {
        std::set<int> seen;
        // Two thousand draws over 21 possible values make a missing value practically impossible,
        // so the comparison below catches both a value out of range and an end that is never
        // drawn.
        for (int i = 0; i < 2000; ++i) seen.insert(PopupWanted::DrawGold(n));
        std::set<int> all;
        // One amount is drawn and multiplied by the number of rewards, not drawn afresh for each.
        // For three rewards only 420, 423 and so on up to 480 may appear.
        for (int g = 140; g <= 160; ++g) all.insert(g * n);
        EXPECT_EQ(seen, all) << n << " rewards";
    }
    EXPECT_EQ(PopupWanted::DrawGold(0), 0);
}

TEST_F(PopupWantedTest, ThePosterArrivesATapStampsItAndTheBountyIsAppliedShownAndClosed) {
    PopupWanted* popup = Open(Bounty(3));
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_EQ(Played("sound_wanted"), 1);
    EXPECT_EQ(popup->textName->GetText(), cfgs::LmCfgUtils::Tables().TbMonster.Get(1901, 1)->Name);
    EXPECT_FALSE(popup->PosterReady());  // still spinning in
    Wait(1.1f);
    ASSERT_TRUE(popup->PosterReady());
    EXPECT_NEAR(Poster(popup)->LocalScale().x, 2, 1e-3);
    EXPECT_NEAR(Poster(popup)->LocalEulerAngles().z, 0, 0.5f);  // whole turns

    // Both readings come before the tap, because levels are applied at the claim, well before any
    // card is visible.
    const int levelsBefore = ItemLevels();
    const int goldBefore = PickupMgr::Instance().Gold();
    // This tap goes through the UI to the poster, while later tests mostly call OnClickBtnGet
    // directly.
    engine::ui::UiAutomation::TapNode(*Poster(popup));
    Wait(0.6f);
    EXPECT_FLOAT_EQ(popup->imgMark->Tint.a, 1);
    EXPECT_NEAR(popup->imgMark->GetNode()->LocalScale().x, 1, 1e-3);
    EXPECT_EQ(Played("sound_mark"), 1);
    EXPECT_TRUE(popup->RewardList().empty()) << "the stamp lands before the rewards";
    Wait(1.5f);  // 2.1 s after the tap
    ASSERT_EQ(popup->RewardList().size(), 3u);
    EXPECT_EQ(ItemLevels(), levelsBefore + 3);  // applied as soon as drawn
    Wait(0.6f);
    EXPECT_FLOAT_EQ(GroupOf(Poster(popup))->Alpha, 0);
    EXPECT_TRUE(Cards(popup).empty());  // three rewards: cards two seconds after the claim
    EXPECT_FALSE(popup->textGold->GetNode()->ActiveInHierarchy());
    // Now 4.2 s after the tap. The claim comes about 2 s after it and the card delay for three
    // rewards is 2 s, so the cards are due just before this point.
    Wait(1.5f);
    // Fatal on a wrong count, because the loop below indexes both the cards and the reward list.
    ASSERT_EQ(Cards(popup).size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Cards(popup)[i]->ItemId(), popup->RewardList()[i]);
    // Three rewards at 140 to 160 gold each give 420 to 480.
    EXPECT_GE(popup->Gold(), 420);
    EXPECT_LE(popup->Gold(), 480);
    EXPECT_EQ(popup->textGold->GetText(), "+" + std::to_string(popup->Gold()));
    EXPECT_TRUE(popup->textGold->GetNode()->ActiveInHierarchy());
    const float goldAdd = tank->Data->GetAttr(cfgs::EAttrKey::GoldAdd);
    // The popup shows the gold before the bonus, while the purse receives it with GoldAdd percent
    // on top, cut to a whole number. With 453 shown and a GoldAdd of 50, the purse gains 679.
    EXPECT_EQ(PickupMgr::Instance().Gold() - goldBefore, static_cast<int>((1 + goldAdd / 100) * popup->Gold()));
    EXPECT_EQ(ItemLevels(), levelsBefore + 3) << "showing the cards applies nothing again";

    engine::Node* yes = popup->btnYes->GetNode();
    EXPECT_FALSE(yes->ActiveSelf());
    Wait(1.6f);
    ASSERT_TRUE(yes->ActiveSelf());
    // Lets the button finish fading in, so the tap below meets a fully visible button.
    Wait(1.1f);
    EXPECT_FLOAT_EQ(GroupOf(yes)->Alpha, 1);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0) << "paused throughout";
    engine::ui::UiAutomation::TapNode(*yes);
    Frames(30);
    EXPECT_EQ(Ui().GetUI(IWantedPopup::Prefab), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_TRUE(tank->IsDaddy());
}

TEST_F(PopupWantedTest, WithSkippedAnimationsTheCardsComeWithThePostersFadeAndTheButtonSoonAfter) {
    // Set before Open so that the poster's arrival is skipped as well as what follows the tap.
    FightMgr::Instance().SetSkipAnim(true);
    PopupWanted* popup = Open(Bounty(5));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->PosterReady()) << "no arrival to wait for";
    EXPECT_FLOAT_EQ(Poster(popup)->LocalScale().x, 2);
    popup->OnClickBtnGet();
    // No frame has run since the click, so with skipped animations the stamp and the draw must
    // both happen inside the call.
    EXPECT_FLOAT_EQ(popup->imgMark->Tint.a, 1);
    EXPECT_EQ(popup->RewardList().size(), 5u);
    Frames(3);
    EXPECT_EQ(Cards(popup).size(), 5u);
    EXPECT_GT(GroupOf(Poster(popup))->Alpha, 0) << "the poster is still fading";
    EXPECT_FALSE(popup->btnYes->GetNode()->ActiveSelf());
    Wait(0.25f);
    EXPECT_TRUE(popup->btnYes->GetNode()->ActiveSelf());
}

TEST_F(PopupWantedTest, ASecondTapDrawsNothing) {
    FightMgr::Instance().SetSkipAnim(true);
    PopupWanted* popup = Open(Bounty(3));
    ASSERT_NE(popup, nullptr);
    Wait(0.3f);  // the popup's own fade-in holds the block layer
    const int levelsBefore = ItemLevels();
    // Two calls with no frame between them, then a tap on the poster: the guard must already hold
    // within the first call and must not depend on the poster having faded.
    popup->OnClickBtnGet();
    popup->OnClickBtnGet();
    engine::ui::UiAutomation::TapNode(*Poster(popup));
    Wait(0.5f);
    EXPECT_EQ(popup->RewardList().size(), 3u);
    EXPECT_EQ(ItemLevels(), levelsBefore + 3);
    EXPECT_EQ(Cards(popup).size(), 3u);
}

// Fireworks and cards by bounty size, without skipped animations.
TEST_F(PopupWantedTest, BigBountiesFireMoreOftenInTheirColourAndShowTheirCardsLater) {
    struct Case {
        int count;
        std::string state;
        int minBursts, maxBursts;  // in the first second after the claim
        float cardDelay;
    };
    // One second divided by the firework interval gives the lower bound, and one more burst may
    // fall on the edge: 0.125 s gives 8 or 9, 0.25 s gives 4 or 5, 0.5 s gives 2 or 3.
    const Case cases[] = {{5, "Anim2", 8, 9, 3}, {3, "Anim1", 4, 5, 2}, {1, "Anim0", 2, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        PopupWanted* popup = Open(Bounty(c.count));
        ASSERT_NE(popup, nullptr);
        Wait(1.1f);
        popup->OnClickBtnGet();
        Wait(2);
        ASSERT_EQ(popup->RewardList().size(), static_cast<size_t>(c.count));
        std::set<std::pair<uint32_t, uint32_t>> bursts;  // ids: a freed node's memory may serve the next
        std::set<std::string> states;
        // Sixty frames make one second. Looking at the children every frame catches bursts that
        // end before the second is over, and the set counts each one once.
        for (int frame = 0; frame < 60; ++frame) {
            engine::Node* root = popup->fireworkRoot.Get();
            for (int i = 0; i < root->ChildCount(); ++i) {
                engine::Node* burst = root->Child(i);
                if (!burst->GetComponent<Firework>()) continue;
                bursts.insert({burst->Id().Index, burst->Id().Generation});
                // A state that is still empty is left out, since it would otherwise fail the exact
                // comparison below.
                if (auto* anim = burst->GetComponent<engine::Animator>(); anim && !anim->CurrentState().empty())
                    states.insert(anim->CurrentState());
            }
            Frame(WantedDt);
        }
        EXPECT_GE(static_cast<int>(bursts.size()), c.minBursts);
        EXPECT_LE(static_cast<int>(bursts.size()), c.maxBursts);
        EXPECT_EQ(states, std::set<std::string>{c.state});
        // One second has passed since the claim.
        Wait(c.cardDelay - 1 - 0.1f);
        EXPECT_TRUE(Cards(popup).empty());
        // Brackets the moment the cards are due: for five rewards the check above falls at 2.9 s
        // after the claim and the next one at 3.1 s.
        Wait(0.2f);
        EXPECT_EQ(Cards(popup).size(), static_cast<size_t>(c.count));
        Close(IWantedPopup::Prefab);
        engine::Node* root = Ui().GetUI(IWantedPopup::Prefab);
        EXPECT_EQ(root, nullptr);
    }
}

TEST_F(PopupWantedTest, ACardTellsAnEvolutionALevelAndGoldApartAndFadesInASecondLater) {
    struct Case {
        int32_t id;
        engine::Color name;
        bool lv, evo, gold;
    };
    const Case cases[] = {
        {2001, GameColor::Orange, false, true, false},
        {4002, WantedItem::GoldYellow, false, false, true},
        {3001, engine::Color::White(), true, false, false},
        {1001, engine::Color::White(), true, false, false},
    };
    engine::Node* row = engine::Node::Create("Row");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        engine::AssetInstance made = engine::AssetStore::Instance().Instantiate(WantedItem::Prefab, row);
        ASSERT_NE(made.Root, nullptr);
        auto* card = made.Root->GetComponent<WantedItem>();
        ASSERT_NE(card, nullptr);
        // Held separately because the burst is destroyed while the card lives on. The reference
        // then turns false, which the last check relies on.
        engine::Ref<Firework> burst = card->firework;
        card->Init(c.id, 1);
        EXPECT_EQ(card->textName->GetText(), cfgs::LmCfgUtils::Tables().TbBook.Find(c.id)->Name);
        EXPECT_EQ(card->textName->Tint, c.name);
        EXPECT_EQ(card->textLv->GetNode()->ActiveSelf(), c.lv);
        EXPECT_EQ(card->textEvo->GetNode()->ActiveSelf(), c.evo);
        EXPECT_EQ(card->textGold->GetNode()->ActiveSelf(), c.gold);
        Wait(0.2f);
        ASSERT_TRUE(burst);
        EXPECT_EQ(burst->anim->CurrentState(), "Anim1");
        // At 0.9 s the card must still be fully transparent, and at 1.6 s fully opaque.
        Wait(0.7f);
        EXPECT_FLOAT_EQ(card->canvasGroup->Alpha, 0);
        Wait(0.7f);
        EXPECT_FLOAT_EQ(card->canvasGroup->Alpha, 1);
        EXPECT_FALSE(burst) << "the burst behind the card is over";
    }
}

TEST_F(PopupWantedTest, ClosingEarlyStopsEveryTimerAndKeepsWhatWasApplied) {
    PopupWanted* popup = Open(Bounty(5));
    ASSERT_NE(popup, nullptr);
    Wait(1.1f);
    popup->OnClickBtnGet();
    // Late enough for the rewards to be drawn and applied, but before the cards, which for five
    // rewards come 3 s after the claim.
    Wait(2.1f);
    const int levels = ItemLevels();
    const int gold = PickupMgr::Instance().Gold();
    Close(IWantedPopup::Prefab);
    ASSERT_EQ(Ui().GetUI(IWantedPopup::Prefab), nullptr);
    // Read after closing, so a firework timer that outlived the popup would raise the count during
    // the wait.
    const int fireworkSounds = Played("sound_firework");
    Wait(5);  // past the cards' time and the button's
    EXPECT_EQ(Played("sound_firework"), fireworkSounds);
    EXPECT_EQ(ItemLevels(), levels);
    EXPECT_EQ(PickupMgr::Instance().Gold(), gold);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
}

// Whichever of the two pausing popups closes last resumes the fight, and only it.
TEST_F(PopupWantedTest, TheLastOfTheLevelUpAndWantedPopupsToCloseResumesTheFight) {
    struct Case {
        bool wantedFirst;
        bool wantedClosesFirst;
    };
    // Covers all four combinations of opening and closing order. The trace prints both flags as
    // digits, so the first case shows as 01.
    const Case cases[] = {{false, true}, {true, false}, {true, true}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wantedFirst) + std::to_string(c.wantedClosesFirst));
        auto openLvUp = [this] {
            engine::Time::SetTimeScale(0);
            Ui().AddUI(ILvUpPopup::Prefab, LmEUiLayer::Popup, [](engine::Node* node) {
                if (auto* popup = dynamic_cast<ILvUpPopup*>(LmPage::Of(node))) popup->Init(WantedArmour);
            });
            Frames(10);
        };
        if (c.wantedFirst) {
            ASSERT_NE(Open(Bounty(1)), nullptr);
            openLvUp();
        } else {
            openLvUp();
            ASSERT_NE(Open(Bounty(1)), nullptr);
        }
        ASSERT_NE(Ui().GetUI(ILvUpPopup::Prefab), nullptr);
        // Clears the state before either popup closes, so that a true result at the end can only
        // come from the closings.
        tank->SetDaddy(0);
        Frame();
        ASSERT_FALSE(tank->IsDaddy());
        const std::string first = c.wantedClosesFirst ? IWantedPopup::Prefab : ILvUpPopup::Prefab;
        const std::string second = c.wantedClosesFirst ? ILvUpPopup::Prefab : IWantedPopup::Prefab;
        Close(first);
        // The first popup to close must leave both the pause and the tank alone, because the other
        // is still open.
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
        EXPECT_FALSE(tank->IsDaddy());
        Close(second);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
        EXPECT_TRUE(tank->IsDaddy());
    }
}

TEST_F(PopupWantedTest, ATakenMarkerOpensItsBountyAndOneTakenMeanwhileWaitsItsTurn) {
    auto marker = [](cfgs::ERewardType type) {
        cfgs::BossData boss = Bounty(1);
        // The type is the only difference between the two bounties, and it shows later which one
        // the popup holds.
        boss.RewardType = type;
        PickupCtrl4005* ctrl = engine::Node::Create("Marker")->AddComponent<PickupCtrl4005>();
        ctrl->Init(boss);
        // Returned as a reference that can tell when its object is gone, not as a raw pointer,
        // since a marker may not outlive its pickup.
        return engine::Ref<PickupCtrl4005>(ctrl);
    };
    engine::Ref<PickupCtrl4005> first = marker(cfgs::ERewardType::Wanted1);
    engine::Ref<PickupCtrl4005> second = marker(cfgs::ERewardType::Wanted3);
    first->Pickup();
    // The pause must start within Pickup itself, before any frame runs and before the popup has
    // loaded.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
    // Taken with no frame in between, so the first popup may still be loading when the second
    // bounty arrives.
    second->Pickup();
    Frames(10);
    PopupWanted* popup = Ui().GetUIComp<PopupWanted>(IWantedPopup::Prefab);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->BossData().RewardType, cfgs::ERewardType::Wanted1);
    Close(IWantedPopup::Prefab);
    Frames(10);
    popup = Ui().GetUIComp<PopupWanted>(IWantedPopup::Prefab);
    ASSERT_NE(popup, nullptr) << "the second bounty is not lost";
    EXPECT_EQ(popup->BossData().RewardType, cfgs::ERewardType::Wanted3);
    // The second bounty needs the pause too, so closing the first popup must not leave the fight
    // running.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
}

TEST_F(PopupWantedTest, AMarkerTakenAfterTheFightIsOverOpensNothing) {
    cfgs::BossData boss = Bounty(1);
    PickupCtrl4005* ctrl = engine::Node::Create("Marker")->AddComponent<PickupCtrl4005>();
    ctrl->Init(boss);
    // Set after Init, so the marker is created during the fight and only the pickup falls after
    // its end.
    FightMgr::Instance().GameOver = true;
    ctrl->Pickup();
    Frames(10);
    // Also covers a popup that is still loading, which GetUI alone could miss.
    EXPECT_FALSE(Ui().IsOpenOrLoading(IWantedPopup::Prefab));
    // Without a popup nothing would lift a pause, so Pickup must not have started one.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
}

}  // namespace
