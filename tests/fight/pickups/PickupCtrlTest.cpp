// The flight every pickup shares: the outward spring, the homing with its speed limit,
// the pause, the clock kept by a second attraction, arrival at low frame rates, the tank's
// pickup zone, and a pooled pickup starting on the ground again.
#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "fight/pickups/PickupFixture.h"

namespace pickuptest {
namespace {

using engine::Ref;
using engine::Vec3;

float Dist(const PickupCtrl* p, Vec3 to) {
    Vec3 d = p->GetNode()->Position() - to;
    d.y = 0;
    return d.Magnitude();
}

TEST_F(PickupTest, AnAttractedPickupSpringsAwayThenHomesInNeverFasterThanTheLimit) {
    Start();
    Ref<PickupCtrl4001> gem = Gem({0, 0, 1.2f}, 1);  // outside the zone: only our Attract
    gem->GetNode()->SetPosition({1, 0, 0});
    gem->Attract();
    for (int i = 0; i < 12; ++i) Step();  // 0.2 s
    EXPECT_NEAR(Dist(gem.Get(), {}), 1.3f, 0.02f);
    EXPECT_NEAR(gem->GetNode()->Position().z, 0, 1e-5f);  // straight out along the line
    float topSpeed = 0;
    Vec3 last = gem->GetNode()->Position();
    int frames = 0;
    while (OnMap(gem.Get()) && frames++ < 300) {
        Step();
        Vec3 now = gem->GetNode()->Position();
        if (OnMap(gem.Get())) topSpeed = std::max(topSpeed, (now - last).Magnitude() / Frame);
        last = now;
    }
    EXPECT_FALSE(OnMap(gem.Get())) << "never arrived";
    EXPECT_GT(topSpeed, 4.0f);
    EXPECT_LE(topSpeed, PickupCtrl::MaxSpd + 1e-3f);
    EXPECT_FLOAT_EQ(Tank().CurExp, 1.25f);  // collected (with the fixed 25 % bonus)
}

TEST_F(PickupTest, APausedFightFreezesAFlight) {
    Start();
    Ref<PickupCtrl4001> gem = Gem({1.2f, 0, 0}, 1);
    gem->Attract();
    Step(5);
    engine::Time::SetTimeScale(0);
    Step();  // the frame that begins with the new scale
    const Vec3 held = gem->GetNode()->Position();
    const float clock = gem->FlightTime();
    Step(60);
    EXPECT_EQ(gem->GetNode()->Position(), held);
    EXPECT_FLOAT_EQ(gem->FlightTime(), clock);
    engine::Time::SetTimeScale(1);
    EXPECT_GE(UntilCollected(gem.Get(), 3), 0);
}

TEST_F(PickupTest, ASecondAttractionReaimsTheFlightButKeepsItsClock) {
    Start();
    Ref<PickupCtrl4001> gem = Gem({1.2f, 0, 0}, 1);
    gem->Attract();
    Step(30);
    const float clock = gem->FlightTime();
    gem->Attract();
    EXPECT_FLOAT_EQ(gem->FlightTime(), clock);
    Step();
    EXPECT_GT(gem->FlightTime(), clock);
    // Past the spring, it keeps homing instead of springing out a second time.
    EXPECT_LT(Dist(gem.Get(), {}), 1.2f);
}

TEST_F(PickupTest, PickupsArriveAtNineFramesPerSecondEvenWhileTheTankDrives) {
    // At 9 fps a step at full speed is 0.53 units, far wider than the arrival radius.
    Start();
    struct Case {
        Vec3 Start;
        Vec3 TankVelocity;
    };
    for (const Case& c : {Case{{1, 0, 0}, {}}, Case{{0.3f, 0, -1.1f}, {1.1f, 0, 0}}, Case{{-1.4f, 0, 0.2f}, {0, 0, 1.5f}},
                          Case{{0.8f, 0, 0.8f}, {0.8f, 0, 0.8f}}}) {
        TankNode()->SetPosition({});
        Ref<PickupCtrl4001> gem = Gem({0, 0, 2}, 1);
        gem->GetNode()->SetPosition(c.Start);
        gem->Attract();
        float t = 0;
        for (; OnMap(gem.Get()) && t < 5; t += 1.0f / 9) {
            TankNode()->SetPosition(TankNode()->Position() + c.TankVelocity / 9);
            engine::Engine::Step(1.0f / 9);
        }
        EXPECT_FALSE(OnMap(gem.Get())) << c.Start.x << ", " << c.Start.z;
        EXPECT_LT(t, 2.5f);
    }
}

TEST_F(PickupTest, TheTanksPickupZoneAttractsWhatItTouches) {
    Start();
    Ref<PickupCtrl4001> inside = Gem({0.7f, 0, 0}, 2), outside = Gem({1.5f, 0, 0}, 3);
    Step();
    EXPECT_TRUE(inside->IsAttracted());
    EXPECT_FALSE(outside->IsAttracted());
    EXPECT_GE(UntilCollected(inside.Get(), 3), 0);
    EXPECT_TRUE(OnMap(outside.Get()));
    EXPECT_FLOAT_EQ(Tank().CurExp, 2.5f);
    EXPECT_EQ(Pickups().ExpCount(), 1);
    // The tank drives onto the other one.
    TankNode()->SetPosition({1, 0, 0});
    EXPECT_GE(UntilCollected(outside.Get(), 3), 0);
    EXPECT_EQ(Pickups().ExpCount(), 0);
}

TEST_F(PickupTest, APickupTakenFromItsPoolAgainLiesOnTheGround) {
    Start();
    Ref<PickupCtrl4001> gem = Gem({0.5f, 0, 0}, 1);
    Step();
    ASSERT_TRUE(gem->IsAttracted());
    ASSERT_GE(UntilCollected(gem.Get(), 3), 0);
    Ref<PickupCtrl4001> again = Gem({2, 0, 0}, 1);
    ASSERT_EQ(again.Get(), gem.Get());
    EXPECT_FALSE(again->IsAttracted());
    EXPECT_FLOAT_EQ(again->FlightTime(), 0);
    Step(30);
    EXPECT_EQ(again->GetNode()->Position(), (Vec3{2, 0, 0}));
}

}  // namespace
}  // namespace pickuptest
