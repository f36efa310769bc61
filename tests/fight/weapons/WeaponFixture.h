#pragma once
// A small fight for weapon and bullet tests: the monster fixture (monster kinds, tank at
// the origin, camera over it) plus a scene root, weapon rows written per test, and the
// game's own bullet, hit-effect and fire templates with their art from the build.
//
// Weapon rows: Weapons and Attrs below (change them before Arm); WeaponRow/AttrRow give
// plain rows (no crits, no knockback, 1 s cooldown, one shot, no interval).
#include <string>
#include <vector>

#include "fight/FightRoot.h"
#include "fight/bullets/BulletCtrl.h"
#include "fight/monsters/MonsterFixture.h"
#include "fight/weapons/WeaponCtrl.h"
#include "tables/Item.h"
#include "tables/ItemAttr.h"
#include "tables/Weapon.h"
#include "tables/WeaponAttr.h"

namespace weapontest {

cfgs::Weapon WeaponRow(int id, int maxLv = 8);
cfgs::WeaponAttr AttrRow(int id, int lv, int atk = 10, int num = 1, float cd = 1, float interval = 0);

class WeaponTest : public monstertest::MonsterTest {
protected:
    WeaponTest();

    std::vector<cfgs::Weapon> Weapons;
    std::vector<cfgs::WeaponAttr> Attrs;
    std::vector<cfgs::Item> Items;
    std::vector<cfgs::ItemAttr> ItemAttrs;

    // Builds the tables (monster fixture rows and the weapon rows), the tank at the
    // origin and the scene root.
    void Arm();
    // Mounts weapon id on the tank as the tank does (class by id, Init).
    WeaponCtrl* Mount(int id);
    // The bullets flying now (active instances under the scene root or the tank).
    std::vector<BulletCtrl*> Bullets(const std::string& name = "") const;
    // The active instances of template name right under the scene root (markers, zones).
    std::vector<engine::Node*> Named(const std::string& name) const;
    void SetAttr(cfgs::EAttrKey key, float value);
    engine::Node* RootNode() const;

    engine::Ref<FightRoot> _root;
};

// Tests that watch one volley fly: Golems stand still, and the weapon's one row has a
// cooldown that outlasts the test.
class VolleyTest : public WeaponTest {
protected:
    VolleyTest();

    cfgs::WeaponAttr& Use(int id, int num, float spd = 3);
    // Steps until n bullets of template name fly (at most a few frames).
    std::vector<BulletCtrl*> AwaitBullets(const std::string& name, size_t n);
};

}  // namespace weapontest
