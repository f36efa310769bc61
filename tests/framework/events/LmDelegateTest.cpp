/*
 * Tests how LmDelegate compares, calls its target and behaves once that target is gone. Identity
 * is the object with its method, a free function, or a key given by the caller; the body of a
 * keyed callback does not count. The small structs log or count their calls, so a test can tell
 * which function ran. The last test rebuilds an object at the same address to show that a delegate
 * is tied to one object's life and not to its address.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "framework/events/LmDelegate.h"

namespace {

struct Base {
    virtual ~Base() = default;
    virtual void Virt() { ++Calls; }
    int Calls = 0;
};

struct Widget : Base {
    void A() { Log.push_back("A"); }
    void B() { Log.push_back("B"); }
    void C() const { ++ConstCalls; }
    // Logs instead of raising Calls, so "Virt" in the log proves that a call bound through Base
    // reached the override.
    void Virt() override { Log.push_back("Virt"); }
    std::vector<std::string> Log;
    // Mutable because C is const and could not append to Log.
    mutable int ConstCalls = 0;
};

// Never called; they only give the comparison two different functions.
void FreeA() {}
void FreeB() {}

using Callback = LmDelegate<void()>;

TEST(LmDelegate, ComparesByObjectAndMethodAsDelegatesDo) {
    Widget w1, w2;
    int keyA = 0, keyB = 0;
    struct Case {
        const char* Name;
        Callback Left, Right;
        bool Equal;
    };
    const std::vector<Case> cases = {
        {"same object and method", LmBind(&w1, &Widget::A), LmBind(&w1, &Widget::A), true},
        {"other method", LmBind(&w1, &Widget::A), LmBind(&w1, &Widget::B), false},
        {"other object", LmBind(&w1, &Widget::A), LmBind(&w2, &Widget::A), false},
        {"const method", LmBind(&w1, &Widget::C), Callback(static_cast<const Widget*>(&w1), &Widget::C), true},
        {"virtual through base", LmBind(static_cast<Base*>(&w1), &Base::Virt), LmBind(&w1, &Base::Virt), true},
        {"free function", Callback(&FreeA), Callback(&FreeA), true},
        {"other free function", Callback(&FreeA), Callback(&FreeB), false},
        {"same key, other body", Callback::Keyed(&keyA, [] {}), Callback::Keyed(&keyA, [&w1] { w1.A(); }), true},
        {"other key", Callback::Keyed(&keyA, [] {}), Callback::Keyed(&keyB, [] {}), false},
        {"key equal to the object", Callback::Keyed(&w1, [] {}), LmBind(&w1, &Widget::A), false},
        {"empty", Callback(), Callback(), true},
        {"empty and bound", Callback(), LmBind(&w1, &Widget::A), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Left == c.Right, c.Equal) << c.Name;
        // Checked in one direction only: equal delegates must hash alike, but unequal ones may
        // share a hash.
        if (c.Equal) {
            EXPECT_EQ(c.Left.Hash(), c.Right.Hash()) << c.Name;
        }
    }
}

TEST(LmDelegate, CallsTheBoundMethodWithItsArguments) {
    Widget w;
    LmBind(&w, &Widget::B)();
    LmBind(static_cast<Base*>(&w), &Base::Virt)();  // dispatches to the override
    LmBind(&w, &Widget::C)();
    EXPECT_EQ(w.Log, (std::vector<std::string>{"B", "Virt"}));
    EXPECT_EQ(w.ConstCalls, 1);

    struct Adder {
        int Add(int a, int b) { return a + b + Bias; }
        int Bias = 100;
    } adder;
    // 2 + 3 + 100 = 105; the bias shows that the call ran on the bound object and not just with
    // the right arguments.
    EXPECT_EQ(LmBind(&adder, &Adder::Add)(2, 3), 105);
    int key = 0;
    EXPECT_EQ((LmDelegate<int(int, int)>::Keyed(&key, [](int a, int b) { return a * b; })(4, 5)), 20);
    EXPECT_EQ((LmDelegate<int(int, int)>()(4, 5)), 0);  // empty: nothing to call
}

// A bound object with a life of its own, as managers and fight objects have.
struct LivingWidget : engine::Lifetime {
    explicit LivingWidget(std::vector<std::string>* log) : Log(log) {}
    std::vector<std::string>* Log;
    void A() { Log->push_back("A"); }
    int Answer() { return 42; }
};

TEST(LmDelegate, ADelegateOfAGoneObjectCallsNothingAndIsNotItsSuccessors) {
    std::vector<std::string> log;
    // The optional keeps its object in its own storage, so reset and emplace end one life and
    // begin another at the same address.
    std::optional<LivingWidget> slot(std::in_place, &log);
    LivingWidget* first = &*slot;
    Callback method = LmBind(first, &LivingWidget::A);
    Callback keyed = Callback::Keyed(first, [&log] { log.push_back("keyed"); });
    LmDelegate<int()> answer = LmBind(first, &LivingWidget::Answer);
    ASSERT_EQ(answer(), 42);
    slot.reset();
    slot.emplace(&log);
    LivingWidget* second = &*slot;
    // Without equal addresses the checks below would prove nothing.
    ASSERT_EQ(static_cast<void*>(first), static_cast<void*>(second));

    // The address holds a live object again, so a delegate that compared only addresses would log
    // here.
    method();
    keyed();
    EXPECT_TRUE(log.empty());
    // A dead target gives the same value-initialised result as an empty delegate: 0 for int, not
    // 42.
    EXPECT_EQ(answer(), 0);
    EXPECT_FALSE(method == LmBind(second, &LivingWidget::A));
    EXPECT_FALSE(keyed == Callback::Keyed(second, [] {}));
    LmBind(second, &LivingWidget::A)();
    EXPECT_EQ(log, (std::vector<std::string>{"A"}));
}

}  // namespace
