/*
 * Builds a fight with a tank that can pick things up, and turns the game's asynchronous pickup
 * creation into plain calls. The constructor links the built assets into the test's own directory
 * and registers the components; Start then loads the fight and hangs the pickup zone on the tank.
 * The creation helpers hand a PickupMgr task to Wait, which may step the engine, so creating a
 * pickup can move game time on.
 */
#include "fight/pickups/PickupFixture.h"

#include <filesystem>

#include "engine/Engine.h"
#include "engine/assets/TaskCapture.h"
#include "engine/core/Template.h"
#include "engine/physics/CircleCollider.h"
#include "fight/Arrow.h"
#include "fight/FightArt.h"
#include "fight/TankPickupArea.h"
#include "framework/comp/LmEffectsSetup.h"
#include "framework/res/LmPoolMgr.h"

namespace fs = std::filesystem;

namespace pickuptest {

using engine::Ref;
using engine::Vec3;

namespace {
// Gives the task at most five frames. A null result and a task that is still running both come
// back as an empty Ref, so tests that need the pickup assert it first.
template <class T>
Ref<T> Wait(engine::Task<Ref<T>> task) {
    testassets::Captured<Ref<T>> out;
    testassets::Capture(std::move(task), &out);
    for (int i = 0; i < 5 && !out.Value; ++i) engine::Engine::Step(Frame);
    return out.Value ? *out.Value : Ref<T>();
}
}  // namespace

PickupTest::PickupTest() {
    const fs::path built = fs::path(TANKGAME_BINARY).parent_path() / "assets";
    fs::create_directory_symlink(built / "Atlas", _dir.Root() / "Atlas");
    // Creating a link makes no parent directories, so Prefabs/Fight must already exist under the
    // root.
    fs::create_directory_symlink(built / "Prefabs" / "Fight" / "Pickups", _dir.Root() / "Prefabs" / "Fight" / "Pickups");
    PickupCtrl::RegisterAll();
    LmEffectsSetup::Register();  // the templates' outlines and looping tweens
    TankPickupArea::Register();
    Arrow::Register();
}

void PickupTest::Start(Vec3 pos) {
    Fight();
    TankNode()->SetPosition(pos);
    engine::Node* zone = engine::Node::Create("PickupArea", TankNode());
    zone->AddComponent<engine::CircleCollider>()->Radius = ZoneRadius;
    zone->AddComponent<TankPickupArea>();
    const fs::path built = fs::path(TANKGAME_BINARY).parent_path() / "assets";
    // Loaded by its path in the build directory because the links cover only the atlas and the
    // pickup templates.
    _tank->SetArt(nullptr, engine::Template::LoadFile((built / "Prefabs" / "Fight" / "Arrow.prefab.json").string()));
}

Ref<PickupCtrl4001> PickupTest::Gem(Vec3 pos, int exp, bool isExt) {
    return Wait(PickupMgr::CreateExpAsync(pos, exp, isExt));
}

Ref<PickupCtrl4005> PickupTest::Marker(Vec3 pos, cfgs::ERewardType type) {
    cfgs::BossData boss;
    boss.MonsterKey = monstertest::King;
    boss.RewardType = type;
    return Wait(PickupMgr::CreateWantedAsync(pos, boss));
}

Ref<PickupCtrl> PickupTest::BoxPickup(Vec3 pos, int32_t id) { return Wait(PickupMgr::CreatePickupAsync(pos, id)); }

Ref<HpMiniCtrl> PickupTest::HpMini(Vec3 pos) { return Wait(PickupMgr::CreateHpMiniAsync(pos)); }

bool PickupTest::OnMap(const PickupCtrl* pickup) { return pickup && pickup->GetNode()->ActiveInHierarchy(); }

// The check comes before each step, so a pickup that is already off the map, or null, gives 0. The
// check after the loop catches one collected by the very last step.
float PickupTest::UntilCollected(const PickupCtrl* pickup, float maxSeconds, float dt) {
    Ref<PickupCtrl> ref(const_cast<PickupCtrl*>(pickup));
    for (float t = 0; t <= maxSeconds; t += dt) {
        if (!OnMap(ref.Get())) return t;
        engine::Engine::Step(dt);
    }
    return OnMap(ref.Get()) ? -1 : maxSeconds;
}

int PickupTest::Idle(const std::string& addrKey) {
    const LmPoolMgr::LmObjPool* pool = LmPoolMgr::Instance().FindPool(addrKey);
    return pool ? pool->IdleCount() : 0;
}

}  // namespace pickuptest
