// The objects placed on the map when a fight starts (accessories, functional items, map
// tanks): what the scene root places and hands its id, the ground picture, the guide
// arrow and the player's arrow setting, the 0.16-unit reach, the popup each kind opens,
// and what happens when the fight is over or the popup cannot come.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "fight/Arrow.h"
#include "fight/FightFixture.h"
#include "fight/ILvUpPopup.h"
#include "fight/pickups/FuncItemCtrl.h"
#include "fight/pickups/IMapObjectPopup.h"
#include "fight/pickups/MapItemCtrl.h"
#include "fight/pickups/MapTankCtrl.h"
#include "framework/ui/LmUiMgr.h"
#include "framework/utils/LmVecUtils.h"
#include "meta/AchMgr.h"
#include "tables/MapFunc.h"
#include "tables/MapItem.h"

using engine::Ref;
using engine::Vec3;

namespace {

// The same ids tie together the Books rows, the Achs rows and the level's placements, so a change
// here reaches all three.
constexpr int32_t Accessory = 3015;
constexpr int32_t Radar = 6003;
constexpr int32_t OldMap = 6001;
constexpr int32_t FoundTank = 5;

cfgs::Book BookRow(int32_t id, cfgs::EAchRewardType type) {
    cfgs::Book b;
    b.Id = id;
    b.Type = type;
    b.Name = "row " + std::to_string(id);
    b.Icon = "icon_" + std::to_string(id);
    return b;
}

// The condition asks for one find of the very id it rewards: for the radar, CondArgs is {6003, 1}
// and Reward is 6003. Progress reports its finds with the same pair.
cfgs::Ach FindRow(int32_t id, cfgs::EAchCond cond, cfgs::EAchRewardType type, int32_t reward) {
    cfgs::Ach a;
    a.Id = id;
    a.Cond = cond;
    a.CondArgs = {reward, 1};
    a.RewardType = type;
    a.Reward = reward;
    return a;
}

// Serves both FuncItems and MapTank, which share this row type. The second coordinate is the
// world's z, not its height.
cfgs::MapFunc Func(int32_t id, int x, int z) {
    cfgs::MapFunc f;
    f.Id = id;
    f.Pos = {x, z};
    return f;
}

// Tests fill the lists in Levels[0], optionally set earlier progress, and then enter a fight, in
// that order, because the objects are placed from those rows on entry. From there the tank is
// moved by hand with PutTank, and the tests watch the objects, their arrows, the popups and the
// global time scale. Several tests run more than one fight, so they leave the old one and set the
// time scale back to 1 before the next.
class MapObjectTest : public fighttest::FightFixture {
protected:
    MapObjectTest() {
        Books = {BookRow(Accessory, cfgs::EAchRewardType::Item), BookRow(Radar, cfgs::EAchRewardType::Func),
                 BookRow(OldMap, cfgs::EAchRewardType::Func)};
        Achs = {FindRow(1, cfgs::EAchCond::FindFunc, cfgs::EAchRewardType::Func, Radar),
                FindRow(2, cfgs::EAchCond::FindTank, cfgs::EAchRewardType::Tank, FoundTank)};
    }

    // The player's progress before the fight: the radar found, tank 5 found.
    void Progress(bool radar, bool tank) {
        // The hook runs later, when the fight is entered, so it captures its flags by value. Init
        // goes first, and the finds are then recorded on the state it sets up.
        BeforeStart = [radar, tank] {
            AchMgr::Instance().Init();
            if (radar) AchMgr::Instance().CheckAch(cfgs::EAchCond::FindFunc, false, {Radar, 1});
            if (tank) AchMgr::Instance().CheckAch(cfgs::EAchCond::FindTank, false, {FoundTank, 1});
        };
    }

    // Enters and waits until `count` objects stand on the map.
    void EnterWith(size_t count) {
        ASSERT_TRUE(Enter());
        // Objects may take some frames to appear. The wait ends after 30 steps at the latest, and
        // the exact comparison afterwards also catches one object too many.
        for (int i = 0; i < 30 && Objects().size() < count; ++i) Step();
        ASSERT_EQ(Objects().size(), count);
    }

    // Finds all three kinds, since functional items and map tanks derive from MapItemCtrl. An
    // object already picked up stays in the tree until the frame ends, so those being destroyed
    // are left out.
    std::vector<MapItemCtrl*> Objects() {
        std::vector<MapItemCtrl*> out;
        if (!Root()) return out;
        for (MapItemCtrl* o : Root()->GetNode()->GetComponentsInChildren<MapItemCtrl>(true))
            if (!o->GetNode()->IsDestroying()) out.push_back(o);
        return out;
    }
    template <class T>
    T* Only() {
        // The exact type is compared because a cast alone is not enough: asked for a MapItemCtrl,
        // it would also accept a functional item or a tank.
        for (MapItemCtrl* o : Objects())
            if (auto* t = dynamic_cast<T*>(o); t && typeid(*o) == typeid(T)) return t;
        return nullptr;
    }
    // The step lets the objects notice the new position before the test looks at them.
    void PutTank(Vec3 p) {
        Tank()->GetNode()->SetPosition(p);
        Step();
    }
    // An object without an arrow counts as not shown, so a positive check also proves that the
    // arrow exists.
    static bool Shown(const MapItemCtrl* o) { return o->Arrow && o->Arrow->GetNode()->ActiveSelf(); }
    // True from the request on, before the popup can be fetched with GetUI; AwaitPopup waits for
    // the latter.
    static bool Loading(const char* prefab) { return LmUiMgr::Instance().IsOpenOrLoading(prefab); }
    // Steps until the popup has loaded (a few frames at most); whether it is open.
    bool AwaitPopup(const char* prefab) {
        for (int i = 0; i < 10 && !LmUiMgr::Instance().GetUI(prefab); ++i) Step();
        return LmUiMgr::Instance().GetUI(prefab) != nullptr;
    }
    // A fight with two accessories lying at (3, 0), and the tank driven onto both.
    void OnTwoAccessories() {
        cfgs::MapItem a;
        a.Id = Accessory;
        a.Pos = {3, 0};
        // Two identical rows put both objects on one spot, so a single move of the tank reaches
        // both in the same frame.
        Levels[0].MapItems = {a, a};
        EnterWith(2);
        PutTank({3, 0, 0});
    }
};

TEST_F(MapObjectTest, TheRootPlacesEachKindAndHandsItItsRowsId) {
    cfgs::MapItem item;
    item.Id = Accessory;
    item.Pos = {10, 0};
    Levels[0].MapItems = {item};
    Levels[0].FuncItems = {Func(OldMap, -10, 0)};
    Levels[0].MapTank = {Func(FoundTank, 0, 10)};
    // The map tank needs the radar found and itself still unfound; with other progress it would
    // not be placed and the count of 3 would fail.
    Progress(true, false);
    EnterWith(3);
    MapItemCtrl* onGround = Only<MapItemCtrl>();
    FuncItemCtrl* func = Only<FuncItemCtrl>();
    MapTankCtrl* tank = Only<MapTankCtrl>();
    ASSERT_TRUE(onGround && func && tank);
    EXPECT_EQ(onGround->ItemId, Accessory);
    EXPECT_EQ(func->ItemId, OldMap);
    EXPECT_EQ(tank->ItemId, FoundTank);
    Seconds(0.2f);  // the tank's picture loads from its texture
    // The casts give the list a single element type, the base class, through which the shared
    // picture and arrow are checked.
    for (MapItemCtrl* o : {onGround, static_cast<MapItemCtrl*>(func), static_cast<MapItemCtrl*>(tank)}) {
        ASSERT_TRUE(o->sr);
        EXPECT_NE(o->sr->GetSprite(), nullptr) << o->ItemId;
        ASSERT_TRUE(o->Arrow) << o->ItemId;
        // The arrow hangs on the tank's node and not on the object's, so it travels with the
        // player.
        EXPECT_EQ(o->Arrow->GetNode()->Parent(), Tank()->GetNode());
        EXPECT_NE(o->Arrow->SrIcon->GetSprite(), nullptr) << o->ItemId;
    }
}

TEST_F(MapObjectTest, MapTanksComeOnlyWithTheRadarAndOnlyWhileNotYetFound) {
    struct Case {
        bool radar, found;
        size_t tanks;
    };
    for (Case c : {Case{false, false, 0}, Case{true, true, 0}, Case{true, false, 1}}) {
        SCOPED_TRACE(std::to_string(c.radar) + std::to_string(c.found));
        Levels[0].MapTank = {Func(FoundTank, 0, 10)};
        Levels[0].FuncItems = {Func(OldMap, -10, 0)};  // always placed, so the count is known to be complete
        Progress(c.radar, c.found);
        // One for the old map plus the expected tanks. Waiting for the old map gives the cases
        // without a tank something to wait for.
        EnterWith(1 + c.tanks);
        EXPECT_EQ(Only<MapTankCtrl>() != nullptr, c.tanks == 1);
        Fight().ExitFight();
        Step();
    }
}

TEST_F(MapObjectTest, OnlyTheAccessorysArrowFollowsTheArrowSettingAndNoArrowShowsOnScreen) {
    cfgs::MapItem item;
    item.Id = Accessory;
    item.Pos = {10, 0};
    Levels[0].MapItems = {item};
    Levels[0].FuncItems = {Func(OldMap, 0, -10), Func(Radar, 1, 1)};  // the radar lies on screen
    EnterWith(3);
    Fight().SetShowArrow(false);
    Step();
    MapItemCtrl* accessory = Only<MapItemCtrl>();
    FuncItemCtrl* oldMap = nullptr;
    FuncItemCtrl* radar = nullptr;
    // Both are functional items of the same class, so the id decides which of the two pointers is
    // set.
    for (MapItemCtrl* o : Objects())
        if (auto* f = dynamic_cast<FuncItemCtrl*>(o)) (f->ItemId == Radar ? radar : oldMap) = f;
    ASSERT_TRUE(accessory && oldMap && radar);
    EXPECT_FALSE(accessory->AlwaysShowArrow);
    EXPECT_TRUE(oldMap->AlwaysShowArrow);
    EXPECT_FALSE(Shown(accessory)) << "the setting is off";
    EXPECT_TRUE(Shown(oldMap));
    EXPECT_FALSE(Shown(radar)) << "on screen";
    // Turning the setting on brings back the accessory's arrow but not the radar's: being on
    // screen hides an arrow whatever the setting says.
    Fight().SetShowArrow(true);
    Step();
    EXPECT_TRUE(Shown(accessory));
    EXPECT_FALSE(Shown(radar));
    // Each arrow turns toward its object, the height left out.
    for (MapItemCtrl* o : {accessory, static_cast<MapItemCtrl*>(oldMap)}) {
        Vec3 dir = o->GetNode()->Position() - Tank()->Position();
        dir.y = 0;
        const float want = LmVecUtils::GetAngleY(dir.Normalized());
        const Vec3 euler = o->Arrow->GetNode()->EulerAngles();
        // remainder folds the difference into -180 to 180 degrees, so angles of 359.98 and 0.01
        // count as 0.03 apart and not as nearly a full turn.
        EXPECT_NEAR(std::remainder(euler.y - want, 360.0f), 0, 0.05f) << o->ItemId;
        EXPECT_NEAR(std::remainder(euler.x, 360.0f), 0, 0.05f);
        EXPECT_NEAR(std::remainder(euler.z, 360.0f), 0, 0.05f);
    }
    // Driven away from the radar, its arrow shows; driven onto the screen of the old map, that one hides.
    PutTank({0, 0, -9});
    Step();  // the camera has followed
    EXPECT_TRUE(Shown(radar));
    EXPECT_FALSE(Shown(oldMap));
}

TEST_F(MapObjectTest, EachKindIsReachedWithinPointSixteenUnitsAndOpensItsPopupWithTheFightPaused) {
    struct Case {
        const char* kind;
        const char* popup;
    };
    for (Case c : {Case{"MapItem", IMapObjectPopup::MapItemPrefab}, Case{"FuncItem", IMapObjectPopup::FuncItemPrefab},
                   Case{"MapTank", IMapObjectPopup::MapTankPrefab}}) {
        SCOPED_TRACE(c.kind);
        cfgs::MapItem item;
        item.Id = Accessory;
        item.Pos = {5, 0};
        // The level rows outlast a fight, so all three lists are emptied before the case fills its
        // own; otherwise the previous kind would be placed too.
        Levels[0].MapItems.clear();
        Levels[0].FuncItems.clear();
        Levels[0].MapTank.clear();
        if (std::string(c.kind) == "MapItem") Levels[0].MapItems = {item};
        if (std::string(c.kind) == "FuncItem") Levels[0].FuncItems = {Func(OldMap, 5, 0)};
        if (std::string(c.kind) == "MapTank") Levels[0].MapTank = {Func(FoundTank, 5, 0)};
        Progress(true, false);
        EnterWith(1);
        // These references turn null once their target is destroyed, which is how the test sees
        // the object and its arrow disappear.
        Ref<MapItemCtrl> object(Objects().front());
        Ref<Arrow> arrow(object->Arrow.Get());
        // 0.17 units away along x, just beyond the reach of 0.16: nothing may happen yet.
        PutTank({5 - 0.17f, 0, 0});
        ASSERT_TRUE(object);
        EXPECT_FALSE(object->IsPicked());
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
        // 0.15 units away, this time along z, so the reach is tested on both ground axes.
        PutTank({5, 0, 0.15f});
        EXPECT_FALSE(object) << "gone at the end of the frame";
        EXPECT_FALSE(arrow) << "its arrow goes with it";
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
        EXPECT_TRUE(Loading(c.popup));
        EXPECT_TRUE(AwaitPopup(c.popup));
        // One more frame with the popup open shows that finishing the load does not end the pause.
        Step();
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
        Fight().ExitFight();
        Step();
        // The time scale is global and still 0 from the popup; left alone, it would make the next
        // case fail its check for 1 before the pickup.
        engine::Time::SetTimeScale(1);
    }
}

TEST_F(MapObjectTest, ReachedWhenTheFightIsOverItGoesWithoutAPopupOrAPause) {
    Levels[0].FuncItems = {Func(OldMap, 2, 0)};
    EnterWith(1);
    Ref<MapItemCtrl> object(Objects().front());
    // Set before the tank arrives, because the object looks at it when it is reached.
    Fight().GameOver = true;
    PutTank({2, 0, 0});
    EXPECT_FALSE(object);
    // Gives a wrongly requested popup a few frames to show itself.
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_FALSE(Loading(IMapObjectPopup::FuncItemPrefab));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
}

TEST_F(MapObjectTest, APopupThatCannotLoadLetsTheFightGoOnUnlessAnotherPopupHoldsIt) {
    // With the prefab file gone, the request is still made but its load must fail.
    std::filesystem::remove(Dir.Root() / "Prefabs" / "FightUi" / "PopupFuncItem.prefab.json");
    for (bool levelUpOpen : {false, true}) {
        SCOPED_TRACE(levelUpOpen ? "beside the level-up popup" : "alone");
        Levels[0].FuncItems = {Func(OldMap, 2, 0)};
        EnterWith(1);
        if (levelUpOpen) OpenPopup("PopupLvUp");
        PutTank({2, 0, 0});
        // The pause begins with the pickup itself, before the outcome of the load is known.
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
        for (int i = 0; i < 10 && Loading(IMapObjectPopup::FuncItemPrefab); ++i) Step();
        EXPECT_FALSE(Loading(IMapObjectPopup::FuncItemPrefab));
        // The failed popup gives up only its own hold on the fight: alone, time runs again at 1;
        // with the level-up popup open, it stays at 0.
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), levelUpOpen ? 0 : 1);
        Fight().ExitFight();
        Step();
        engine::Time::SetTimeScale(1);
    }
}

TEST_F(MapObjectTest, TwoObjectsOfOneKindReachedTogetherOpenTheirPopupsInTurn) {
    OnTwoAccessories();
    // Both objects leave the map at once although only one popup can be open, so the second find
    // has to be remembered apart from its object.
    EXPECT_TRUE(Objects().empty());
    ASSERT_TRUE(AwaitPopup(IMapObjectPopup::MapItemPrefab));
    LmUiMgr::Instance().RemoveUI(IMapObjectPopup::MapItemPrefab, false);
    Step();
    EXPECT_TRUE(AwaitPopup(IMapObjectPopup::MapItemPrefab)) << "the second find is not lost";
    // The fight is still paused with the second popup, so closing the first did not leave it
    // running.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
}

TEST_F(MapObjectTest, AFindStillWaitingForItsTurnIsDroppedWithItsFight) {
    OnTwoAccessories();
    ASSERT_TRUE(AwaitPopup(IMapObjectPopup::MapItemPrefab));
    Fight().ExitFight();
    Step();
    engine::Time::SetTimeScale(1);
    // The next fight has no accessory, so a popup in it could only come from the find left over
    // from the last one.
    Levels[0].MapItems.clear();
    ASSERT_TRUE(Enter());
    // As many frames as AwaitPopup allows a popup to load, so a leftover find would have had time
    // to appear.
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_FALSE(Loading(IMapObjectPopup::MapItemPrefab)) << "the next fight found nothing";
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
}

}  // namespace
