/*
 * Sets up a small fight, puts weapons into it and reads back what they fire. The constructor links
 * art and templates from the build into the test's own folder and registers the weapon classes.
 * Arm then loads the rows into the tables and makes the tank and the scene root, and Mount hangs a
 * weapon on that tank. The queries and SetAttr work on this tank and root, so they need Arm to
 * have run.
 */
#include "fight/weapons/WeaponFixture.h"

#include <filesystem>

#include "engine/core/ComponentRegistry.h"
#include "fight/AnimCtrl.h"
#include "fight/FightMgr.h"
#include "fight/TankCtrl.h"
#include "meta/FixtureTables.h"
#include "tables/LmCfgUtils.h"

namespace fs = std::filesystem;

namespace weapontest {

cfgs::Weapon WeaponRow(int id, int maxLv) {
    cfgs::Weapon w;
    w.Id = id;
    w.Unlocked = true;
    w.MaxLv = maxLv;
    w.CrtDmg = 1;
    return w;
}

cfgs::WeaponAttr AttrRow(int id, int lv, int atk, int num, float cd, float interval) {
    cfgs::WeaponAttr a;
    a.Id = id;
    a.Lv = lv;
    a.Atk = atk;
    a.Area = 1;
    a.Num = num;
    a.Cd = cd;
    a.Interval = interval;
    return a;
}

WeaponTest::WeaponTest() {
    fs::path built = fs::path(TANKGAME_BINARY).parent_path() / "assets";
    fs::create_directory_symlink(built / "Atlas", _dir.Root() / "Atlas");
    for (const char* d : {"Bullet", "Fx"}) fs::create_directory_symlink(built / "Anims" / d, _dir.Root() / "Anims" / d);
    for (const char* d : {"Bullets", "Booms", "Fires"})
        fs::create_directory_symlink(built / "Prefabs" / "Fight" / d, _dir.Root() / "Prefabs" / "Fight" / d);
    AnimCtrl::Register();
    WeaponCtrl::RegisterAll();
}

void WeaponTest::Arm() {
    // The monster fixture's tables with the weapon rows added (a load replaces every table).
    FixtureTables tables = BaseTables();
    tables.Set("tbweapon", Weapons).Set("tbweaponattr", Attrs);
    tables.Set("tbitem", Items).Set("tbitemattr", ItemAttrs);
    tables.Load();
    // Points into the loaded tables, so it is taken after Load and has to be taken again whenever
    // they are reloaded.
    FightMgr::Instance().LevelCfg = &cfgs::LmCfgUtils::Tables().TbLevel.Get(1);
    MakeTank();
    engine::Node* root = engine::Node::Create("FightRoot");
    _root = root->AddComponent<FightRoot>();
    FightMgr::Instance().FightRoot = _root;
}

WeaponCtrl* WeaponTest::Mount(int id) {
    std::string className = WeaponCtrl::ClassNameOf(id);
    engine::Node* node = engine::Node::Create(className, TankNode());
    auto* weapon = dynamic_cast<WeaponCtrl*>(engine::ComponentRegistry::AddComponent(*node, className));
    // Null covers both a class that isn't a weapon and a failed Init. The tank's list gets the
    // weapon only after Init has succeeded.
    if (!weapon || !weapon->Init(id)) return nullptr;
    _tank->WeaponList.emplace_back(weapon);
    return weapon;
}

std::vector<BulletCtrl*> WeaponTest::Bullets(const std::string& name) const {
    std::vector<BulletCtrl*> out;
    // Bullets may hang under the scene root or ride on the tank, so both are searched at any
    // depth. An empty name matches every template.
    for (engine::Node* parent : {RootNode(), _tank->GetNode()})
        for (BulletCtrl* b : parent->GetComponentsInChildren<BulletCtrl>())
            if (b->Data && (name.empty() || b->GetNode()->Name() == name + "(Clone)")) out.push_back(b);
    return out;
}

std::vector<engine::Node*> WeaponTest::Named(const std::string& name) const {
    std::vector<engine::Node*> out;
    for (int i = 0; i < RootNode()->ChildCount(); ++i) {
        engine::Node* n = RootNode()->Child(i);
        if (n->ActiveSelf() && n->Name() == name + "(Clone)") out.push_back(n);
    }
    return out;
}

void WeaponTest::SetAttr(cfgs::EAttrKey key, float value) {
    // UpdateAttr adds to the current value, so the difference is passed: going from 20 to 50 adds
    // 30.
    Tank().UpdateAttr(key, value - Tank().GetAttr(key));
}

engine::Node* WeaponTest::RootNode() const { return _root->GetNode(); }

VolleyTest::VolleyTest() {
    Monsters[2].Spd = 0;  // Golems (Hp 100)
}

cfgs::WeaponAttr& VolleyTest::Use(int id, int num, float spd) {
    Weapons = {WeaponRow(id)};
    Attrs = {AttrRow(id, 1, 10, num, 30.0f)};
    Attrs[0].Spd = spd;
    return Attrs[0];
}

std::vector<BulletCtrl*> VolleyTest::AwaitBullets(const std::string& name, size_t n) {
    std::vector<BulletCtrl*> out;
    // Looks before each step, so bullets already flying cost no frame. After six steps it gives up
    // and returns the last list it took, which may hold fewer than n.
    for (int i = 0; i < 6 && (out = Bullets(name)).size() < n; ++i) Step();
    return out;
}

}  // namespace weapontest
