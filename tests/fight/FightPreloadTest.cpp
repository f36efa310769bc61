// What a fight loads during its entry: every wave's monsters and maps and the sheets its
// tank and markers use are there before the first of them spawns, and go with the fight;
// the glyphs its damage numbers show are drawn before the first of them flies.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/AssetStore.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Template.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureStore.h"
#include "engine/assets/TaskCapture.h"
#include "fight/Arrow.h"
#include "fight/FightFixture.h"
#include "fight/TextFly.h"
#include "fight/monsters/MonsterCtrl.h"
#include "fight/monsters/MonsterFixture.h"
#include "fight/monsters/MonsterMgr.h"
#include "fight/weapons/WeaponCtrl1021.h"
#include "framework/i18n/LmI18NMgr.h"

namespace {

cfgs::MonsterKey Key(int id, int sub) {
    cfgs::MonsterKey k;
    k.Id = id;
    k.SubId = sub;
    return k;
}

class FightPreloadTest : public fighttest::FightFixture {
protected:
    // A late wave on another map, with a crowd, an elite and a boss nobody has spawned yet.
    void SetUpWaves(cfgs::MonsterKey crowd) {
        Waves = {fighttest::MakeWave(1, 1, 1000, 1), fighttest::MakeWave(1, 2, 1000, 2)};
        Waves[1].MonsterList = {crowd};
        Waves[1].Elite = {Key(1001, 3)};
        cfgs::BossData boss;
        boss.MonsterKey = Key(1001, 2);
        Waves[1].Boss = {boss};
    }
    static bool Loaded(const std::string& address) {
        return engine::AssetStore::Instance().Find<engine::Template>(address) != nullptr;
    }
    static bool SheetLoaded(const std::string& address) {
        return engine::AssetStore::Instance().Find<engine::SpriteAtlas>(address) != nullptr;
    }
};

TEST_F(FightPreloadTest, ALaterWavesMonstersAndMapAreLoadedAtEntryAndGoWithTheFight) {
    SetUpWaves(Key(1002, 1));
    ASSERT_TRUE(Enter());
    ASSERT_EQ(Fight().WaveId(), 1);
    const std::vector<std::string> late = {MonsterCtrl::PrefabPath(Key(1002, 1)), MonsterCtrl::PrefabPath(Key(1001, 3)),
                                           MonsterCtrl::PrefabPath(Key(1001, 2)), FightRoot::TilePrefab(2, "0")};
    for (const std::string& address : late) EXPECT_TRUE(Loaded(address)) << address;
    EXPECT_TRUE(SheetLoaded("Assets/Atlas/Map2.spriteatlasv2"));
    EXPECT_TRUE(SheetLoaded(TankCtrl::TankAtlas));
    EXPECT_TRUE(SheetLoaded(Arrow::CommonAtlas));

    Fight().ExitFight();
    Step();
    for (const std::string& address : late) EXPECT_FALSE(Loaded(address)) << address;
    EXPECT_FALSE(SheetLoaded("Assets/Atlas/Map2.spriteatlasv2"));
}

TEST_F(FightPreloadTest, TheFirstHitsOnAMonsterAndTheTankFlashWithoutMakingATexture) {
    SetUpWaves(Key(1002, 1));
    Monsters = {monstertest::Row(Key(1002, 1), 1000, 1, 0)};
    ASSERT_TRUE(Enter());
    // The later wave's monster, beside the tank where the camera shows it.
    testassets::Captured<engine::Ref<MonsterCtrl>> made;
    testassets::Capture(MonsterMgr::CreateMonster(Key(1002, 1), Tank()->GetNode()->Position() + engine::Vec3{1, 0, 0}),
                        &made);
    for (int i = 0; i < 3 && !made.Value; ++i) Step();
    ASSERT_TRUE(made.Value && *made.Value);
    MonsterCtrl* monster = made.Value->Get();
    Step();  // its animator shows its first frame
    engine::Renderer::Instance().Prepare(1280, 720);
    engine::TextureStore& textures = engine::TextureStore::Instance();
    const size_t before = textures.Count();

    monster->Hurt(LmDmgData(nullptr, 1));
    Tank()->Hurt(LmDmgData(nullptr, 1));
    Step();
    ASSERT_GT(monster->Spr->HitFlash(), 0);
    ASSERT_GT(Tank()->Spr->HitFlash(), 0);
    const engine::RenderFrame& frame = engine::Renderer::Instance().Prepare(1280, 720);
    EXPECT_EQ(textures.Count(), before);
    // Both are drawn, and drawn white.
    for (const engine::SpriteRenderer* sr : {monster->Spr.Get(), Tank()->Spr.Get()}) {
        ASSERT_TRUE(sr->GetSprite());
        const engine::TextureId white = textures.WhiteOf(sr->GetSprite()->Texture);
        EXPECT_TRUE(std::any_of(frame.Batches.begin(), frame.Batches.end(),
                                [&](const engine::DrawBatch& b) { return b.Texture == white; }));
    }
    EXPECT_EQ(textures.Count(), before);
}

TEST_F(FightPreloadTest, AMonsterTemplateThatDoesNotLoadLeavesTheEntryAndTheRestAlone) {
    SetUpWaves(Key(9999, 9));
    ASSERT_TRUE(Enter());
    EXPECT_FALSE(Loaded(MonsterCtrl::PrefabPath(Key(9999, 9))));
    EXPECT_TRUE(Loaded(MonsterCtrl::PrefabPath(Key(1001, 2))));
    EXPECT_TRUE(Loaded(FightRoot::TilePrefab(2, "0")));
}

}  // namespace

namespace {

class FightGlyphsTest : public fighttest::FightFixture {
protected:
    // Frames with the fight drawn, so every flying number is laid out and emitted.
    void DrawnFrames(int n) {
        for (int i = 0; i < n; ++i) {
            Step();
            engine::Renderer::Instance().Prepare(1280, 720);
        }
    }
};

TEST_F(FightGlyphsTest, TheFirstDamageNumbersOfAFightDrawNoNewGlyph) {
    ASSERT_TRUE(Enter());
    DrawnFrames(2);
    std::shared_ptr<engine::Font> font = engine::Font::Default();
    ASSERT_TRUE(font);
    const int glyphs = font->RasterizedCount(), pages = font->Atlas().PageCount();
    FightMgr::ShowTextFly({1, 0, 1}, "1234567890", LmEDmgType::Crit);
    FightMgr::ShowTextFly({2, 0, 1}, "-7", LmEDmgType::Normal, true);
    FightMgr::ShowTextFly({0, 0, 2}, LmI18NMgr::Str(WeaponCtrl1021::ImmuneText), LmEDmgType::Immune, true);
    DrawnFrames(3);
    ASSERT_EQ(TextFly::FlyingCount(), 3u);
    EXPECT_EQ(font->RasterizedCount(), glyphs);
    EXPECT_EQ(font->Atlas().PageCount(), pages);
    // A character no damage number shows is still drawn on first use, as it always was.
    FightMgr::ShowTextFly({1, 0, 1}, "\u03A9", LmEDmgType::Normal);
    DrawnFrames(3);
    EXPECT_EQ(font->RasterizedCount(), glyphs + 1);
}

}  // namespace
