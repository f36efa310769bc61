// The hit flash on a sprite: how long it stays white, that pausing holds it, and that a
// flash outlives neither a reset nor its component.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureStore.h"
#include "framework/comp/LmHitFlash.h"

namespace {

class LmHitFlashTest : public testing::Test {
protected:
    void SetUp() override {
        node = engine::Node::Create("Body");
        sr = node->AddComponent<engine::SpriteRenderer>();
        flash = node->AddComponent<LmHitFlash>();
        Frames(1);  // started: it has taken the renderer
    }
    static void Frames(int n, float dt = 0.01f) { engine::Engine::Run(n, dt); }
    bool White() const { return sr->HitFlash() > 0; }

    engine::Node* node = nullptr;
    engine::SpriteRenderer* sr = nullptr;
    LmHitFlash* flash = nullptr;
};

TEST_F(LmHitFlashTest, TwoFlashesATenthApartStayWhiteUntilAFifthAfterTheSecond) {
    flash->Flash();
    Frames(10);  // 0.1 s
    EXPECT_TRUE(White());
    flash->Flash();
    Frames(19);  // 0.29 s: the first flash alone would have ended at 0.2 s
    EXPECT_TRUE(White());
    Frames(2);
    EXPECT_FALSE(White());
}

TEST_F(LmHitFlashTest, APausedFightKeepsTheFlashUntilItRunsAgain) {
    flash->Flash();
    engine::Time::SetTimeScale(0);
    Frames(60);
    EXPECT_TRUE(White());
    engine::Time::SetTimeScale(1);
    Frames(21);
    EXPECT_FALSE(White());
}

TEST_F(LmHitFlashTest, ResetEndsTheFlashAndALaterFlashRunsItsFullTime) {
    flash->Flash();
    flash->Reset();
    EXPECT_FALSE(White());
    Frames(15);
    flash->Flash();
    Frames(15);  // the first flash's reset would have fallen here
    EXPECT_TRUE(White());
}

TEST_F(LmHitFlashTest, InitShowsTheSpriteAtRest) {
    std::vector<uint8_t> px(4, 255);
    engine::SpritePtr sprite = engine::Sprite::Create(engine::TextureStore::Instance().Create(1, 1, px.data()),
                                                      engine::Rect{0, 0, 1, 1}, "tank");
    flash->Flash();
    flash->Init(sprite);
    EXPECT_EQ(sr->GetSprite(), sprite);
    EXPECT_FALSE(White());
}

TEST_F(LmHitFlashTest, ADestroyedFlashLeavesNoPendingReset) {
    flash->Flash();
    flash->Destroy();
    Frames(30);  // its pending reset went with it (a freed one reached would trip the sanitizer)
    EXPECT_TRUE(White());
}

}  // namespace
