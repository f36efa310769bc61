// The tank's weapon and accessory bookkeeping: mounting, levelling, the full-tank rule,
// evolutions, accessories and their level rows, the evolution check of a new accessory.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "fight/FightTestSupport.h"
#include "fight/ItemData.h"
#include "framework/events/LmEventMgr.h"

using cfgs::EAttrKey;

namespace {

// Runs a code-built tank through the calls that change its inventory and checks the lists, levels,
// attributes and events that result. SetUp loads the real tables, registers weapon classes,
// subscribes to two events and only then builds the tank, so each test starts with weapon 1002 at
// level 1 and its announcement already recorded. The tests then drive AddWeapon, AddItem and
// EvoWeapon, and read the outcome from the tank or from the ids the two handlers collected.
// Evolving marks a weapon disabled but leaves it in the list, so list size and active count drift
// apart.
class InventoryTest : public testing::Test {
protected:
    void SetUp() override {
        FixtureTables::LoadReal();
        // Mounting looks a weapon's class up by name, so these ids must be registered before
        // MakeTank, whose Init already mounts one.
        fighttest::RegisterWeapons({1001, 1002, 1003, 1004, 1005, 1006, 1007, 1013, 1014, 2001, 2002, 2013});
        // Subscribed before the tank exists; otherwise the starting weapon's announcement would be
        // missed and the expected lists could not begin with 1002.
        LmEventMgr::Instance().On("AddBagItem", LmDelegate<void(LmEventArgs&)>::Keyed(this, [this](LmEventArgs& a) {
                                      added.push_back(std::any_cast<int>(a.at(0)));
                                  }),
                                  this);
        LmEventMgr::Instance().On("EvoWeapon", LmDelegate<void(LmEventArgs&)>::Keyed(&evolved, [this](LmEventArgs& a) {
                                      evolved.push_back(std::any_cast<int>(a.at(0)));
                                  }),
                                  &evolved);
        tank = fighttest::MakeTank(fighttest::RealTank(1));  // starts with weapon 1002
    }
    // The weapon must already be mounted, since GetWeapon gives null for an unknown id. The tank
    // must also be alive: a dying one ignores AddWeapon, and the loop would never end.
    void LevelToMax(int id) {
        while (!tank->GetWeapon(id)->IsMaxLv()) tank->AddWeapon(id);
    }

    TankCtrl* tank = nullptr;
    std::vector<int> added, evolved;
};

TEST_F(InventoryTest, StartingWeaponsAreMountedAtTheMountPointInOrder) {
    ASSERT_EQ(tank->WeaponList.size(), 1u);
    WeaponCtrl* w = tank->GetWeapon(1002);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Lv(), 1);
    EXPECT_EQ(w->GetNode()->Parent(), tank->GetNode());
    EXPECT_EQ(w->GetNode()->LocalPosition(), tank->FirePos->LocalPosition());
    EXPECT_EQ(added, std::vector<int>{1002});
}

TEST_F(InventoryTest, AddingAnOwnedWeaponLevelsItUp) {
    tank->AddWeapon(1002);
    tank->AddWeapon(1002);
    EXPECT_EQ(tank->WeaponList.size(), 1u);
    EXPECT_EQ(tank->GetWeapon(1002)->Lv(), 3);
    EXPECT_EQ(tank->GetCanLvUpWeapons(), std::vector<int>{1002});
    LevelToMax(1002);
    EXPECT_TRUE(tank->GetCanLvUpWeapons().empty());
}

TEST_F(InventoryTest, AWeaponWithoutAClassMountsNothing) {
    // No class is registered under this id, so the call adds no list entry and raises no
    // AddBagItem.
    tank->AddWeapon(1017);  // an id the game never gives a class
    EXPECT_EQ(tank->WeaponList.size(), 1u);
    EXPECT_EQ(tank->GetWeapon(1017), nullptr);
    EXPECT_EQ(added, std::vector<int>{1002});
}

TEST_F(InventoryTest, SixActiveWeaponsMakeTheTankFullAndEvolvingTwoFreesTheirSlots) {
    // With the starting 1002 this makes five active weapons, one short of full.
    for (int id : {1001, 1003, 1004, 1005}) tank->AddWeapon(id);
    EXPECT_FALSE(tank->IsFull());
    tank->AddWeapon(1006);
    EXPECT_TRUE(tank->IsFull());
    EXPECT_EQ(tank->ActiveWeaponCount(), 6);

    LevelToMax(1001);
    tank->EvoWeapon(2001);
    EXPECT_TRUE(tank->GetWeapon(1001)->Disabled());
    EXPECT_EQ(tank->ActiveWeaponCount(), 6);  // 1001 retired, 2001 took its slot
    tank->AddWeapon(1013);                    // a seventh active weapon is not refused by the tank itself
    tank->AddWeapon(1014);
    LevelToMax(1013);
    LevelToMax(1014);
    tank->EvoWeapon(2013);  // the union retires both
    EXPECT_TRUE(tank->GetWeapon(1013)->Disabled());
    EXPECT_TRUE(tank->GetWeapon(1014)->Disabled());
    // The event carries the id of each weapon that retires, not of the evolution that replaces it.
    EXPECT_EQ(evolved, (std::vector<int>{1001, 1013, 1014}));
    // Eight were active after 1013 and 1014 joined; the union retires two and adds one, giving 7.
    // The list holds those 7 plus the three retired, hence 10.
    EXPECT_EQ(tank->ActiveWeaponCount(), 7);
    // Retired weapons stay listed in mounting order, at their top level.
    EXPECT_EQ(tank->WeaponList.size(), 10u);
    EXPECT_NE(tank->GetWeapon(2013), nullptr);
}

TEST_F(InventoryTest, EvolvingRetiresOnlyWhatIsMounted) {
    tank->EvoWeapon(2001);  // 1001 is not mounted: nothing retires, 2001 is still mounted
    EXPECT_TRUE(evolved.empty());
    EXPECT_NE(tank->GetWeapon(2001), nullptr);
}

TEST_F(InventoryTest, AccessoryLevelsAccumulateTheirRows) {
    const auto& tables = cfgs::LmCfgUtils::Tables();
    int id = 3015;
    // Each level's row is an increment, so the expected bonus at level 3 is the sum of rows 1, 2
    // and 3 for that attribute.
    auto total = [&](int upTo, EAttrKey key) {
        float sum = 0;
        for (int lv = 1; lv <= upTo; ++lv)
            for (const cfgs::Attr& a : tables.TbItemAttr.Get(id, lv)->AttrList)
                if (a.Key == key) sum += a.Value;
        return sum;
    };
    EAttrKey key = tables.TbItemAttr.Get(id, 1)->AttrList.at(0).Key;
    // Read before the first AddItem, so whatever the tank already has in this attribute stays out
    // of the expected gain.
    float before = tank->Data->GetAttr(key);
    tank->AddItem(id);
    EXPECT_FLOAT_EQ(tank->Data->GetAttr(key), before + total(1, key));
    tank->AddItem(id);
    tank->AddItem(id);
    ASSERT_NE(tank->GetItem(id), nullptr);
    EXPECT_EQ(tank->GetItem(id)->Lv(), 3);
    EXPECT_FLOAT_EQ(tank->Data->GetAttr(key), before + total(3, key));
    EXPECT_EQ(tank->GetCanLvUpItems(), std::vector<int>{id});
    // Weapons come first in the combined list, then accessories.
    EXPECT_EQ(tank->GetCanLvUpList(), (std::vector<int>{1002, id}));
}

TEST_F(InventoryTest, AnAccessoryAtItsTopLevelKeepsItsNumbers) {
    int id = 3003;  // MaxLv 2
    tank->AddItem(id);
    tank->AddItem(id);
    EXPECT_TRUE(tank->GetItem(id)->IsMaxLv());
    // Held as a copy, so the third AddItem cannot alter the values it is compared with.
    std::map<EAttrKey, float> before = tank->Data->AttrDict();
    tank->AddItem(id);
    EXPECT_EQ(tank->GetItem(id)->Lv(), 2);
    EXPECT_EQ(tank->Data->AttrDict(), before);
    EXPECT_EQ(engine::Log::CountContaining("has no level 3"), 1);
    EXPECT_TRUE(tank->GetCanLvUpItems().empty());
}

TEST_F(InventoryTest, ANewAccessoryFindsItsPartnerWeaponAtTheTopLevel) {
    // The accessory is only a temporary here and is never added to the tank; the answer depends on
    // the mounted weapons, with 0 meaning no evolution is ready.
    EXPECT_EQ(ItemData(3002).ReadyEvolution(tank), 0);  // 1002 at level 1
    LevelToMax(1002);
    EXPECT_EQ(ItemData(3002).ReadyEvolution(tank), 2002);
    EXPECT_EQ(ItemData(3001).ReadyEvolution(tank), 0);  // 1001 not mounted
    // Unions need every listed weapon at its top level.
    tank->AddWeapon(1013);
    tank->AddWeapon(1014);
    LevelToMax(1013);
    EXPECT_EQ(ItemData(3013).ReadyEvolution(tank), 0);
    LevelToMax(1014);
    EXPECT_EQ(ItemData(3013).ReadyEvolution(tank), 2013);
    // Once evolved away, the weapon no longer offers its evolution.
    tank->EvoWeapon(2002);
    // 1002 is still listed at its top level, so the level alone does not decide: a disabled weapon
    // must not count.
    EXPECT_EQ(ItemData(3002).ReadyEvolution(tank), 0);
}

TEST_F(InventoryTest, NothingChangesWhileTheTankIsDying) {
    // Set directly, after SetUp has mounted 1002, so the refusals below come from the negative HP
    // alone.
    tank->Data->CurHp = -1;
    tank->AddWeapon(1001);
    tank->AddWeapon(1002);
    tank->AddItem(3001);
    tank->EvoWeapon(2002);
    EXPECT_EQ(tank->WeaponList.size(), 1u);
    EXPECT_EQ(tank->GetWeapon(1002)->Lv(), 1);
    EXPECT_TRUE(tank->ItemList.empty());
}

TEST_F(InventoryTest, EveryAdditionIsAnnounced) {
    tank->AddWeapon(1001);
    tank->AddItem(3001);
    tank->AddItem(3001);  // a level, not an addition
    EXPECT_EQ(added, (std::vector<int>{1002, 1001, 3001}));
}

}  // namespace
