#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "framework/events/LmSingleton.h"

namespace {

int constructed = 0;

class CounterMgr : public LmSingleton<CounterMgr> {
public:
    CounterMgr() { ++constructed; }
    int Count = 0;
};

TEST(LmSingleton, CreatesOneInstanceOnFirstUse) {
    const int before = constructed;
    CounterMgr& a = CounterMgr::Instance();
    CounterMgr& b = CounterMgr::Instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(constructed, before + 1);
}

TEST(LmSingleton, TheTestResetBringsAFreshInstance) {
    CounterMgr::Instance().Count = 7;
    const int before = constructed;
    engine::Engine::ResetForTests();
    EXPECT_EQ(constructed, before);  // lazily: nothing is built by the reset itself
    EXPECT_EQ(CounterMgr::Instance().Count, 0);
    EXPECT_EQ(constructed, before + 1);
}

class SelfReachingMgr : public LmSingleton<SelfReachingMgr> {
public:
    SelfReachingMgr() { SelfReachingMgr::Instance(); }
};

TEST(LmSingleton, AConstructorReachingItsOwnInstanceFailsInsteadOfRecursing) {
    EXPECT_THROW(SelfReachingMgr::Instance(), std::logic_error);
}

// A manager whose constructor reaches another one, and whose teardown still uses it (as
// a screen manager dropping its subscriptions from the event bus would).
std::vector<std::string> teardown;

class InnerMgr : public LmSingleton<InnerMgr> {
public:
    ~InnerMgr() { teardown.push_back("inner"); }
    int Users = 0;
    int Departures = 0;
};

class OuterMgr : public LmSingleton<OuterMgr> {
public:
    OuterMgr() { ++InnerMgr::Instance().Users; }
    ~OuterMgr() {
        teardown.push_back("outer");
        ++InnerMgr::Instance().Departures;
    }
};

TEST(LmSingleton, TheResetTearsAManagerDownBeforeTheOnesItsConstructorReached) {
    OuterMgr::Instance();
    ASSERT_EQ(InnerMgr::Instance().Users, 1);
    teardown.clear();
    engine::Engine::ResetForTests();
    EXPECT_EQ(teardown, (std::vector<std::string>{"outer", "inner"}));
    // The outer teardown reached the old inner manager, not a fresh one that would carry
    // its departure into the next test.
    EXPECT_EQ(InnerMgr::Instance().Departures, 0);
    EXPECT_EQ(InnerMgr::Instance().Users, 0);
}

}  // namespace
