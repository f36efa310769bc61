#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Node.h"
#include "framework/events/LmEventMgr.h"

namespace {

using Journal = std::vector<std::string>;

// A screen-like listener: a name, a journal, and the handlers it registers.
struct Listener {
    std::string Name;
    Journal* Out;
    void OnA(LmEventArgs&) { Out->push_back(Name + ".A"); }
    void OnB(LmEventArgs&) { Out->push_back(Name + ".B"); }
};

LmEventMgr& Bus() { return LmEventMgr::Instance(); }

TEST(LmEventMgr, OnWithTheSameOwnerAndAnEqualHandlerRegistersOnce) {
    Journal out;
    Listener page{"page", &out};
    Bus().On("A", LmBind(&page, &Listener::OnA), &page);
    Bus().On("A", LmBind(&page, &Listener::OnA), &page);  // a fresh delegate, still equal
    Bus().On("A", LmBind(&page, &Listener::OnB), &page);  // another method
    Bus().On("A", LmBind(&page, &Listener::OnA), &out);   // another owner
    EXPECT_EQ(Bus().ListenerCount("A"), 3u);
    Bus().Emit("A");
    EXPECT_EQ(out, (Journal{"page.A", "page.B", "page.A"}));
}

TEST(LmEventMgr, EmitHandsEveryHandlerTheEmittersOwnArray) {
    int key = 0, otherKey = 0;
    std::vector<int> seen;
    auto first = [](LmEventArgs& args) { args[0] = std::any_cast<int>(args[0]) + 1; };
    auto second = [&seen](LmEventArgs& args) { seen.push_back(std::any_cast<int>(args[0])); };
    Bus().On("Count", LmEventHandler::Keyed(&key, first), &key);
    Bus().On("Count", LmEventHandler::Keyed(&otherKey, second), &key);
    LmEventArgs args{std::any(41)};
    Bus().Emit("Count", args);
    EXPECT_EQ(seen, (std::vector<int>{42}));
    EXPECT_EQ(std::any_cast<int>(args[0]), 42);
}

TEST(LmEventMgr, EmittingAnEventNobodyListensToDoesNothing) {
    EXPECT_NO_THROW(Bus().Emit("Nobody"));
    EXPECT_FALSE(Bus().HasEvent("Nobody"));
    EXPECT_NO_THROW(Bus().TargetOff(&Bus()));
}

TEST(LmEventMgr, TargetOffDropsOneOwnersHandlersEverywhereAndEmptiedEvents) {
    Journal out;
    Listener page{"page", &out}, hud{"hud", &out};
    Bus().On("A", LmBind(&page, &Listener::OnA), &page);
    Bus().On("B", LmBind(&page, &Listener::OnB), &page);
    Bus().On("A", LmBind(&hud, &Listener::OnA), &hud);
    Bus().TargetOff(&page);
    Bus().Emit("A");
    Bus().Emit("B");
    EXPECT_EQ(out, (Journal{"hud.A"}));
    EXPECT_TRUE(Bus().HasEvent("A"));
    EXPECT_FALSE(Bus().HasEvent("B"));
}

TEST(LmEventMgr, AHandlerErrorLeavesEmitAndSkipsTheRest) {
    Journal out;
    Listener page{"page", &out};
    int key = 0;
    auto thrower = [](LmEventArgs&) { throw std::runtime_error("handler failed"); };
    Bus().On("A", LmBind(&page, &Listener::OnA), &page);
    Bus().On("A", LmEventHandler::Keyed(&key, thrower), &key);
    Bus().On("A", LmBind(&page, &Listener::OnB), &page);
    EXPECT_THROW(Bus().Emit("A"), std::runtime_error);
    EXPECT_EQ(out, (Journal{"page.A"}));
    Bus().TargetOff(&key);  // the bus is usable afterwards
    Bus().Emit("A");
    EXPECT_EQ(out, (Journal{"page.A", "page.A", "page.B"}));
}

// Handlers that break the rule and change the list being emitted: Emit stays in bounds
// (the sanitizer build checks) and the bus is consistent afterwards.
TEST(LmEventMgr, AMisbehavingHandlerCannotCorruptMemory) {
    Journal out;
    Listener page{"page", &out};
    int selfKey = 0, adderKey = 0;
    auto removeAll = [&](LmEventArgs&) {
        out.push_back("off");
        Bus().TargetOff(&selfKey);
        Bus().TargetOff(&page);
    };
    Bus().On("A", LmEventHandler::Keyed(&selfKey, removeAll), &selfKey);
    Bus().On("A", LmBind(&page, &Listener::OnA), &page);
    Bus().Emit("A");
    EXPECT_EQ(out, (Journal{"off"}));
    EXPECT_FALSE(Bus().HasEvent("A"));  // emptied during the emit, erased after it

    out.clear();
    int owners[64] = {};
    auto addMany = [&](LmEventArgs&) {
        for (int& owner : owners) Bus().On("B", LmBind(&page, &Listener::OnB), &owner);
    };
    Bus().On("B", LmEventHandler::Keyed(&adderKey, addMany), &adderKey);
    Bus().Emit("B");  // the list reallocates under the walk
    EXPECT_EQ(Bus().ListenerCount("B"), 65u);
    EXPECT_EQ(out.size(), 64u);  // the live walk reaches the handlers added
}

// A listener with a life of its own, as managers and fight objects have.
struct Page : engine::Lifetime {
    Page(std::string name, Journal* out) : Name(std::move(name)), Out(out) {}
    std::string Name;
    Journal* Out;
    void OnA(LmEventArgs&) { Out->push_back(Name + ".A"); }
    void OnB(LmEventArgs&) { Out->push_back(Name + ".B"); }
};

TEST(LmEventMgr, AGoneOwnerIsNeverCalledAndItsSuccessorAtTheSameAddressInheritsNothing) {
    Journal out;
    Page hud("hud", &out);
    std::optional<Page> slot;
    slot.emplace("first", &out);
    Page* first = &*slot;
    Bus().On("A", LmBind(first, &Page::OnA), first);
    Bus().On("B", LmBind(first, &Page::OnB), first);
    Bus().On("A", LmBind(&hud, &Page::OnA), &hud);
    slot.reset();  // gone without its TargetOff
    Bus().Emit("A");
    Bus().Emit("B");
    EXPECT_EQ(out, (Journal{"hud.A"}));
    EXPECT_EQ(Bus().ListenerCount("A"), 1u);
    EXPECT_FALSE(Bus().HasEvent("B"));

    out.clear();
    slot.emplace("second", &out);
    Page* second = &*slot;
    ASSERT_EQ(static_cast<void*>(first), static_cast<void*>(second));
    Bus().On("A", LmBind(second, &Page::OnA), second);  // not a duplicate of the first's
    Bus().Emit("A");
    Bus().Emit("B");  // the first's subscription is not the second's
    EXPECT_EQ(out, (Journal{"hud.A", "second.A"}));
    Bus().TargetOff(second);
    out.clear();
    Bus().Emit("A");
    EXPECT_EQ(out, (Journal{"hud.A"}));
}

int screenHeard = 0;

// A screen that subscribes when enabled and forgets to drop its subscription.
class ForgetfulScreen : public engine::Component {
public:
    void OnEnable() override { LmEventMgr::Instance().On("A", LmBind(this, &ForgetfulScreen::OnA), this); }
    void OnA(LmEventArgs&) { ++*_heard; }

private:
    int* _heard = &screenHeard;
};

TEST(LmEventMgr, ADestroyedComponentThatForgotTargetOffIsNeverCalled) {
    screenHeard = 0;
    engine::Node* node = engine::Node::Create("screen");
    node->AddComponent<ForgetfulScreen>();
    Bus().Emit("A");
    ASSERT_EQ(screenHeard, 1);
    node->Destroy();
    engine::Engine::Step(1.0f / 60);  // freed at the end of the frame
    Bus().Emit("A");
    EXPECT_EQ(screenHeard, 1);
    EXPECT_FALSE(Bus().HasEvent("A"));
}

}  // namespace
