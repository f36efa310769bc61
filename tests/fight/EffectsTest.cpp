// Fight effects: damage numbers, pooled one-shot animations, the fog, the shield outline
// and the guide arrow.
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "fight/AnimCtrlFag.h"
#include "fight/AnimUtils.h"
#include "fight/Arrow.h"
#include "fight/FightFixture.h"
#include "fight/Shield.h"
#include "fight/TextFly.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "framework/save/LmSaveMgr.h"
#include "meta/OptionsMgr.h"
#include "framework/res/LmPoolMgr.h"

using engine::Color;
using engine::Vec3;

namespace {

// Two effects are checked as plain objects, the colour lookup and the shield gradient; the rest
// run inside a fight that the fixture enters. Those tests launch an effect through FightMgr,
// AnimUtils or the tank, step frames, then look at its node and, where it is pooled, at the pool
// found by its prefab path. Node pointers are kept across a landing, because the pool holds on to
// the node and hands the same one out again. Waits are set around the moment an effect ends, so a
// changed duration means changed waits.
TEST(TextFlyColour, EachKindHasItsColourAndUnknownKindsAreWhite) {
    struct Case {
        int kind;
        Color colour;
    };
    // The first entry has to spell out Case: the element type of the list is deduced from it, and
    // a bare brace list has no type. Kinds 9 and -1 lie outside the table and check the white
    // fallback, which kind 0 shares.
    for (Case c : {Case{0, {1, 1, 1, 1}}, {1, {1, 0.5f, 0, 1}}, {2, {1, 0, 0, 1}}, {3, {0, 1, 1, 1}},
                   {4, {1, 0.92156863f, 0.015686275f, 1}}, {5, {1, 0, 1, 1}}, {6, {0, 1, 0, 1}},
                   {7, {0.5f, 0.5f, 0.5f, 1}}, {8, {0.5f, 0.5f, 0.5f, 1}}, {9, {1, 1, 1, 1}}, {-1, {1, 1, 1, 1}}})
        EXPECT_EQ(TextFly::ColorOf(static_cast<LmEDmgType>(c.kind)), c.colour) << c.kind;
}

// One trip through the gradient and back takes 0.5 s, so t = 0.125 is halfway up (0.5), 0.25 is
// the far end (1), 0.375 is halfway back and 0.5 is the start again.
TEST(ShieldOutline, CyclesThroughItsGradientAndBackTwicePerSecond) {
    Shield shield;
    shield.Color1 = {{0, 0, 0, 1}, {1, 1, 1, 1}};
    shield.Color2 = {{1, 0, 0, 1}};
    struct Case {
        double t;
        float grey;
    };
    for (Case c : {Case{0, 0}, {0.125, 0.5f}, {0.25, 1}, {0.375, 0.5f}, {0.5, 0}, {0.75, 1}, {1.0, 0}})
        EXPECT_NEAR(shield.ColorAt(c.t).r, c.grey, 1e-4) << c.t;
    // Neither 0 here nor 4 below names a gradient to move to: the selection stays at 1 and later
    // at 2.
    shield.SwitchColor(0);
    EXPECT_EQ(shield.CurrentGradient(), 1);
    // Green tells the gradients apart: it reaches 1 only in Color1, while the single key of Color2
    // has green 0.
    EXPECT_NEAR(shield.ColorAt(0.25).g, 1, 1e-4);
    shield.SwitchColor(2);
    // With one key there is nothing to blend, so an arbitrary time such as 0.3 gives that key's
    // exact colour.
    EXPECT_EQ(shield.ColorAt(0.3), (Color{1, 0, 0, 1}));
    shield.SwitchColor(4);
    EXPECT_EQ(shield.CurrentGradient(), 2);
}

class EffectsTest : public fighttest::FightFixture {};

TEST_F(EffectsTest, ADamageNumberFreezesDuringAPauseThenFinishesAndReturnsToItsPool) {
    ASSERT_TRUE(Enter());
    FightMgr::ShowTextFly({1, 0, 1}, "Miss", LmEDmgType::Miss);
    Step();
    Step();
    std::vector<TextFly*> flying = Root()->GetNode()->GetComponentsInChildren<TextFly>();
    ASSERT_EQ(flying.size(), 1u);
    TextFly* text = flying[0];
    EXPECT_EQ(text->Text->Text(), "Miss");
    EXPECT_EQ(text->Text->GetColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
    engine::Node* node = text->GetNode();
    engine::Time::SetTimeScale(0);
    Vec3 at = node->Position();
    Vec3 scale = node->LocalScale();
    // Two seconds is twice the whole flight, so a number that ignored the time scale would have
    // landed by now.
    Seconds(2);
    EXPECT_EQ(node->Position(), at);
    EXPECT_EQ(node->LocalScale(), scale);
    engine::Time::SetTimeScale(1);
    Seconds(0.5f);
    EXPECT_GT(node->Position().z, at.z);  // it rises up the screen
    EXPECT_TRUE(node->ActiveInHierarchy());
    // With the half second before it this makes 30 + 33 = 63 moving frames, just past the 60 of a
    // flight, so the number has landed.
    Seconds(0.55f);
    EXPECT_FALSE(node->ActiveSelf());
    LmPoolMgr::LmObjPool* pool = LmPoolMgr::Instance().FindPool(FightMgr::TextFlyPrefab);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->IdleCount(), 1);
    // The next number reuses it, back at full size.
    FightMgr::ShowTextFly({0, 0, 0}, "3", LmEDmgType::Normal);
    Step();
    EXPECT_EQ(pool->CurCount(), 1);
    // The node pointer dates from the first number; finding it active again shows that the pool
    // handed out the same object.
    EXPECT_TRUE(node->ActiveSelf());
    EXPECT_EQ(text->Text->Text(), "3");
}

// The sequence a damage number stands for, built from the engine's tweens on a node of
// its own: a relative in-quad rise along local Z joined with an in-back shrink to zero.
engine::Sequence ReferenceFlight(engine::Node* node, bool* done) {
    // The scale tween runs from the node's current scale, so it must be full size before the
    // sequence starts.
    node->SetLocalScale(Vec3::One());
    engine::Sequence seq = engine::Sequence::Create();
    engine::Tween rise = engine::NodeTweens::LocalMoveZ(node, TextFly::Rise, TextFly::Duration);
    // Relative means the end is the starting z plus Rise, not Rise itself. In-quad starts slowly:
    // at half time the node has covered a quarter of the way.
    rise.SetRelative().SetEase(engine::Ease::InQuad);
    engine::Tween shrink = engine::NodeTweens::Scale(node, Vec3{0, 0, 0}, TextFly::Duration);
    // In-back first runs a little backwards, so the node swells above full size before it shrinks.
    shrink.SetEase(engine::Ease::InBack);
    // Join starts the shrink together with the rise, so the sequence lasts one Duration and not
    // two.
    seq.Append(rise).Join(shrink);
    // Only the pointer is captured, so the caller's flag has to outlive the sequence.
    seq.OnComplete([done] { *done = true; });
    return seq;
}

// Frame by frame, through a pause, to the frame it lands: the number is where and as big
// as that sequence, and it goes back to its pool on the very frame the sequence completes,
// whether it started between frames or inside the tween phase (then it moves a frame later).
TEST_F(EffectsTest, ADamageNumberMovesAndLandsExactlyAsItsTweenSequenceWould) {
    ASSERT_TRUE(Enter());
    for (bool insideTweens : {false, true}) {
        SCOPED_TRACE(insideTweens ? "started inside the tween phase" : "started between frames");
        FightMgr::ShowTextFly({1, 0, 1}, "12", LmEDmgType::Crit);
        Step();
        std::vector<TextFly*> flying = Root()->GetNode()->GetComponentsInChildren<TextFly>();
        ASSERT_EQ(flying.size(), 1u);
        TextFly* text = flying[0];
        engine::Node* node = text->GetNode();
        engine::Node* ref = engine::Node::Create("Reference", Root()->GetNode());
        bool refDone = false;
        // Both nodes get the same start point and start in the same call, since the comparison
        // below is exact. Init relaunches the number that is already flying, so "12" served only
        // to obtain a live TextFly.
        auto start = [&] {
            node->SetPosition({0.37f, 0, -1.21f});
            ref->SetPosition(node->Position());
            text->Init("7", LmEDmgType::Crit);
            ReferenceFlight(ref, &refDone);
        };
        if (insideTweens)
            engine::Tween::DelayedCall(0, start);
        else
            start();
        int frames = 0;
        for (; frames < 200 && !refDone; ++frames) {
            // Frames 20 to 29 run at time scale 0. Both flights must hold still there and go on
            // from the same point.
            engine::Time::SetTimeScale(frames >= 20 && frames < 30 ? 0.0f : 1.0f);
            Step();
            // On the landing frame the number is already back in its pool, so it is no longer
            // compared. Landing early would fail the active check below, landing late the inactive
            // check after the loop.
            if (refDone) break;
            ASSERT_TRUE(node->ActiveSelf()) << frames;
            EXPECT_EQ(node->LocalPosition().z, ref->LocalPosition().z) << frames;
            EXPECT_EQ(node->LocalScale(), ref->LocalScale()) << frames;
        }
        ASSERT_TRUE(refDone);
        // The counter is not raised on the frame that completes: 60 moving and 10 paused frames
        // are indices 0 to 69. Started inside the tween phase, the first step only launches the
        // flight, which shifts the end to 70.
        EXPECT_EQ(frames, insideTweens ? 70 : 69);  // 60 frames of flight, 10 paused
        EXPECT_FALSE(node->ActiveSelf());
        EXPECT_EQ(ref->LocalScale(), Vec3(0, 0, 0));
        EXPECT_EQ(TextFly::FlyingCount(), 0u);
        ref->Destroy();
        Step();
    }
}

TEST_F(EffectsTest, TheDamageNumberOptionChoosesWhichNumbersFly) {
    ASSERT_TRUE(Enter());
    struct Case {
        DmgNumberMode Mode;
        size_t Flying;  // of: a normal hit on a monster, a critical one, and a hit on the tank
    };
    for (Case c : {Case{DmgNumberMode::All, 3}, {DmgNumberMode::Large, 2}, {DmgNumberMode::Off, 0}}) {
        OptionsMgr::Instance().SetDmgNumbers(c.Mode);
        FightMgr::ShowTextFly({1, 0, 1}, "3", LmEDmgType::Normal);
        FightMgr::ShowTextFly({1, 0, 1}, "9", LmEDmgType::Crit);
        // Three passes of 5 damage are small against the tank's 100 HP, so it lives to be hit in
        // each of them.
        Tank()->Hurt(LmDmgData(nullptr, 5));  // the tank's own wound counts as large
        // Six frames are enough for the numbers to appear and far too few for one to land.
        Seconds(0.1f);
        EXPECT_EQ(Root()->GetNode()->GetComponentsInChildren<TextFly>().size(), c.Flying) << static_cast<int>(c.Mode);
        Seconds(1.2f);  // every number lands back in its pool
    }
    // Off, the last mode set, is stored as 2. The default of -1 would show up if nothing had been
    // saved.
    EXPECT_EQ(LmSaveMgr::Instance().LoadInt(OptionsMgr::DmgNumbersKey, -1), 2);
}

TEST_F(EffectsTest, AOneShotPlaysUnderItsParentAndGoesBackWhenItsAnimationEnds) {
    ASSERT_TRUE(Enter());
    const std::string boom = "Assets/Prefabs/Fight/Booms/big.prefab";
    AnimUtils::PlayAnim(boom, Root()->GetNode(), {2, 0, 1});
    Seconds(0.1f);
    LmPoolMgr::LmObjPool* pool = LmPoolMgr::Instance().FindPool(boom);
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(pool->CurCount(), 1);
    std::vector<AnimCtrl*> effects = Root()->GetNode()->GetComponentsInChildren<AnimCtrl>();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->GetNode()->Position(), Vec3(2, 0, 1));
    Seconds(2);
    EXPECT_EQ(pool->IdleCount(), 1);
    // Again, under the tank at its origin: the same node plays from the start.
    AnimUtils::PlayAnim(boom, Tank()->GetNode());
    Step();
    EXPECT_EQ(pool->CurCount(), 1);
    // The effects list was filled during the first play, so this also shows that the pooled node
    // was moved under the tank and no second one was made.
    EXPECT_EQ(effects[0]->GetNode()->Parent(), Tank()->GetNode());
    EXPECT_EQ(effects[0]->GetNode()->LocalPosition(), Vec3());
    EXPECT_TRUE(effects[0]->GetNode()->ActiveSelf());
    Seconds(2);
    EXPECT_EQ(pool->IdleCount(), 1);
}

TEST_F(EffectsTest, AnEffectWithoutItsAnimationGoesStraightBack) {
    // The file has to exist before PlayAnim asks for it. The address "Assets/Prefabs/X.prefab" is
    // read from "Prefabs/X.prefab.json" under the scratch root.
    Dir.WriteText("Prefabs/FxTest/Broken.prefab.json",
                  R"({"components": [{"type": "SpriteRenderer"}, {"type": "Animator"},
                      {"type": "Fight.AnimCtrl", "fields": {"AnimCtrlAddress": "Assets/Anims/Fx/Nothing/AnimCtrl.controller"}}]})");
    ASSERT_TRUE(Enter());
    AnimUtils::PlayAnim("Assets/Prefabs/FxTest/Broken.prefab", Root()->GetNode());
    Seconds(0.1f);
    LmPoolMgr::LmObjPool* pool = LmPoolMgr::Instance().FindPool("Assets/Prefabs/FxTest/Broken.prefab");
    ASSERT_NE(pool, nullptr);
    // Without an animation there is no end to wait for, so the effect has to give itself back
    // within these few frames.
    EXPECT_EQ(pool->IdleCount(), 1);
}

TEST_F(EffectsTest, TheFogDriftsAsideThickensAndThinsThenReturns) {
    ASSERT_TRUE(Enter());
    const std::string fog = "Assets/Prefabs/Fight/Fog.prefab";
    AnimUtils::PlayAnim(fog, Tank()->GetNode());
    Step();
    std::vector<AnimCtrlFag*> fogs = Tank()->GetNode()->GetComponentsInChildren<AnimCtrlFag>();
    ASSERT_EQ(fogs.size(), 1u);
    AnimCtrlFag* f = fogs[0];
    EXPECT_NEAR(f->Sr->GetColor().a, AnimCtrlFag::StartAlpha, 0.01f);
    // The fog lives 10 s. Halfway through, it is at its thickest and has covered half of its
    // drift.
    Seconds(5);
    EXPECT_NEAR(f->Sr->GetColor().a, AnimCtrlFag::ThickAlpha, 0.01f);
    EXPECT_NEAR(f->GetNode()->LocalPosition().x, AnimCtrlFag::DriftX / 2, 0.02f);
    // This brings the fog to about 9.9 s, still showing; the 0.2 s that follow carry it past 10 s
    // and into the pool.
    Seconds(4.9f);
    EXPECT_TRUE(f->GetNode()->ActiveSelf());
    Seconds(0.2f);
    EXPECT_FALSE(f->GetNode()->ActiveSelf());
    EXPECT_EQ(LmPoolMgr::Instance().FindPool(fog)->IdleCount(), 1);
}

TEST_F(EffectsTest, GuideArrowsAreTheTanksChildrenWithTheBountyIcon) {
    ASSERT_TRUE(Enter());
    Seconds(0.1f);
    Arrow* arrow = Tank()->CreateArrow();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->GetNode()->Parent(), Tank()->GetNode());
    arrow->Init(cfgs::ERewardType::Wanted2);
    // The sprite is given some frames to load, and the assertion after it guards the dereference
    // of its name.
    Seconds(0.1f);
    ASSERT_TRUE(arrow->SrIcon->GetSprite());
    EXPECT_EQ(arrow->SrIcon->GetSprite()->Name, "marker_1");
    arrow->Init(cfgs::ERewardType::AutoShop);
    // No frame passes in between: a reward without an icon clears the old sprite at once. That
    // also means the "gold" found below cannot be a leftover.
    EXPECT_FALSE(arrow->SrIcon->GetSprite());
    arrow->Init4MapItem("gold");
    Seconds(0.1f);
    ASSERT_TRUE(arrow->SrIcon->GetSprite());
    EXPECT_EQ(arrow->SrIcon->GetSprite()->Name, "gold");
}

}  // namespace
