// The game's own monsters: every row of the monster table has its template with the right
// controller, and the real waves of every level run with the real templates.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/RenderComponents.h"
#include "fight/FightArt.h"
#include "fight/FightSetup.h"
#include "fight/FightMgr.h"
#include "fight/TankCtrl.h"
#include "fight/TankData.h"
#include "fight/monsters/BoxCtrl.h"
#include "fight/monsters/MonsterCtrl.h"
#include "fight/monsters/MonsterMgr.h"
#include "meta/FixtureTables.h"
#include "tables/LmCfgUtils.h"

namespace {

class MonsterContentTest : public testing::Test {
protected:
    // The component classes are registered before any template is made into a node, since the
    // templates refer to them. The real tables replace the small rows that other tests build by
    // hand.
    MonsterContentTest() {
        engine::PhysicsWorld::RegisterComponents();
        engine::RenderComponents::Register();
        FightSetup::Register();
        FixtureTables::LoadReal();
    }
    // The template of an address made into a node (nullptr when it does not load).
    static engine::Node* Make(const std::string& address) {
        auto loaded = engine::AssetStore::Instance().Load<engine::Template>(address);
        return loaded ? loaded.Asset->Instantiate() : nullptr;
    }
};

TEST_F(MonsterContentTest, EveryMonsterRowHasATemplateWithItsControllerAndDeath) {
    const cfgs::Tables& tables = cfgs::LmCfgUtils::Tables();
    // An empty table would let the loop below pass without checking a single monster.
    ASSERT_FALSE(tables.TbMonster.DataList().empty());
    for (const cfgs::Monster& row : tables.TbMonster.DataList()) {
        cfgs::MonsterKey key;
        key.Id = row.Id;
        key.SubId = row.SubId;
        engine::Node* node = Make(MonsterCtrl::PrefabPath(key));
        ASSERT_NE(node, nullptr) << MonsterCtrl::PrefabPath(key);
        MonsterCtrl* ctrl = node->GetComponent<MonsterCtrl>();
        ASSERT_NE(ctrl, nullptr) << row.Id;
        // Three ids have a controller class of their own, so 1050 expects the name ending in
        // MonsterCtrl1050. Every other row expects plain MonsterCtrl. A new special controller has
        // to be added to this condition.
        const std::string expected =
            "Fight.Monsters.MonsterCtrl" + std::string(row.Id == 1050 || row.Id == 1089 || row.Id == 4001
                                                           ? std::to_string(row.Id)
                                                           : "");
        EXPECT_EQ(ctrl->ClassName(), expected) << row.Id << "_" << row.SubId;
        EXPECT_EQ(node->Tag(), "Monster");
        // These references are wired in the template, so a link that was left out shows up here
        // and not in the middle of a fight.
        EXPECT_TRUE(ctrl->Col && ctrl->Spr && ctrl->Anim && ctrl->DmgPos) << row.Id << "_" << row.SubId;
        // Hits flash every monster's body but a projectile's, which just goes.
        EXPECT_EQ(ctrl->HitFlash && ctrl->HitFlash->GetNode() == ctrl->Spr->GetNode(), row.Id != 4001)
            << row.Id << "_" << row.SubId;
        const FightArt* art = node->GetComponent<FightArt>();
        ASSERT_NE(art, nullptr);
        // The art component names its animator controller only by address, so the controller is
        // loaded separately to prove that the address leads somewhere.
        auto controller = engine::AssetStore::Instance().Load<engine::AnimatorController>(art->Controller);
        ASSERT_TRUE(controller) << art->Controller;
        const engine::AnimState* die = controller.Asset->Find("Die");
        ASSERT_NE(die, nullptr) << art->Controller;
        // The end of the death animation is what removes a monster. A looping Die state, or one
        // without this end method, would leave the dead monster in the counts for good.
        EXPECT_FALSE(die->Loop);
        EXPECT_EQ(die->EndMethod, "OnAnimDieEnd");
        EXPECT_NE(controller.Asset->Find("Walk"), nullptr);
    }
    // Boxes have no row in the monster table, so the loop cannot reach their template and it is
    // checked on its own.
    engine::Node* box = Make(MonsterMgr::BoxPrefab);
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->GetComponent<BoxCtrl>(), nullptr);
}

// The monsters the waves bring as elites and bosses pulse an outline; the crowd has none.
TEST_F(MonsterContentTest, ElitesAndBossesWearAPulsingOutlineAndTheCrowdDoesNot) {
    const cfgs::Tables& tables = cfgs::LmCfgUtils::Tables();
    // The same monster can come in many waves. The set keeps each pair of Id and SubId once, and
    // one appearance as elite or boss is enough to need the outline.
    std::set<std::pair<int32_t, int32_t>> special;
    for (const cfgs::Wave& wave : tables.TbWave.DataList()) {
        for (const cfgs::MonsterKey& key : wave.Elite) special.insert({key.Id, key.SubId});
        for (const cfgs::BossData& boss : wave.Boss) special.insert({boss.MonsterKey.Id, boss.MonsterKey.SubId});
    }
    ASSERT_FALSE(special.empty());
    // All the nodes are made first and then share one short run, so the engine does not have to be
    // stepped for each row.
    std::vector<std::pair<engine::Node*, bool>> made;
    for (const cfgs::Monster& row : tables.TbMonster.DataList()) {
        cfgs::MonsterKey key;
        key.Id = row.Id;
        key.SubId = row.SubId;
        // A row whose template does not load is skipped here, since the test above already reports
        // it.
        if (engine::Node* node = Make(MonsterCtrl::PrefabPath(key)))
            made.push_back({node, special.count({row.Id, row.SubId}) != 0});
    }
    // The outline is read after a few frames rather than straight after creation, so that the
    // components have run and the pulse has started.
    engine::Engine::Run(3, 1.0f / 60);
    for (const auto& [node, wears] : made)
        EXPECT_EQ(node->GetComponent<engine::SpriteRenderer>()->Outline().a > 0, wears) << node->Name();
}

// Each wave of each level in turn, with the tank standing still at the origin: the wave
// start and the spawn step run on the real rows and templates, the population stays
// under the ceiling (plus one batch) and nothing goes wrong in the log.
TEST_F(MonsterContentTest, TheRealWavesOfEveryLevelRunWithTheRealTemplates) {
    const cfgs::Tables& tables = cfgs::LmCfgUtils::Tables();
    engine::Node* tankNode = engine::Node::Create("Tank");
    tankNode->SetTag("Player");
    tankNode->AddComponent<engine::CircleCollider>()->Radius = 0.3f;
    TankCtrl* tank = tankNode->AddComponent<TankCtrl>();
    tank->Data = std::make_unique<TankData>(tables.TbTank.DataList().front());
    // The tank stands still among the monsters through all waves of all levels, so it gets enough
    // hit points to outlast them.
    tank->Data->UpdateAttr(cfgs::EAttrKey::Hp, 1e7f);
    FightMgr& fight = FightMgr::Instance();
    fight.TankCtrl = tank;
    // Quiet mode does not stop the capturing of log lines, which are read back at the end.
    engine::Log::SetQuiet(true);
    for (const cfgs::Level& level : tables.TbLevel.DataList()) {
        fight.LevelCfg = &level;
        // The level and its first wave are set before Init, so the manager starts on the rows of
        // this level.
        fight.WaveCfg = tables.TbWave.Get(level.Id, 1);
        ASSERT_NE(fight.WaveCfg, nullptr);
        MonsterMgr::Instance().Init();
        // This is the largest batch of the level so far, not just of the current wave, because
        // monsters from an earlier and bigger wave may still be alive.
        size_t largest = 0;
        // Wave ids run on from 1 without gaps, so the first missing id ends the level.
        for (const cfgs::Wave* wave = fight.WaveCfg; wave; wave = tables.TbWave.Get(level.Id, wave->WaveId + 1)) {
            fight.WaveCfg = wave;
            MonsterMgr::Instance().UpdateWave(*wave);
            largest = std::max(largest, wave->MonsterList.size());
            // Each wave gets four seconds at 60 frames per second, whatever its own Time says,
            // which keeps the run short.
            for (int frame = 0; frame < 4 * 60; ++frame) {
                MonsterMgr::Instance().Tick(1.0f / 60);
                engine::Engine::Step(1.0f / 60);
                // With a largest list of 20 the population may reach MaxMonsterNum + 80.
                ASSERT_LE(MonsterMgr::Instance().MonsterCount(), MonsterMgr::MaxMonsterNum + static_cast<int>(largest) + 60)
                    << "level " << level.Id << " wave " << wave->WaveId;
            }
            // A wave without a time limit is the last one, and it is left only after its four
            // seconds have run.
            if (wave->Time <= 0) break;
        }
        EXPECT_GT(MonsterMgr::Instance().MonsterCount(), 0);
        MonsterMgr::Instance().Clear();
        engine::Engine::Step(1.0f / 60);
    }
    engine::Log::SetQuiet(false);
    int errors = 0;
    std::string first;
    // Every error is counted but only the first text is kept for the failure message, since later
    // errors often follow from the first.
    for (const engine::LogLine& line : engine::Log::Captured())
        if (line.Level == engine::LogLevel::Error && errors++ == 0) first = line.Text;
    EXPECT_EQ(errors, 0) << first;
    EXPECT_EQ(engine::Log::CountContaining("Monsters/"), 0);  // no template or controller missing
}

}  // namespace
