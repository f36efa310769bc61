#include <gtest/gtest.h>

#include <stdexcept>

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

}  // namespace
