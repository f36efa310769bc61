/*
 * Checks that lifecycle events go to listeners synchronously and in order of registration, and
 * that event names convert both ways.
 */
#include "engine/core/AppLifecycle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::AppEvent;
using engine::AppLifecycle;

namespace {

TEST(AppLifecycleTest, ListenersRunAtOnceInOrderAndAListenerMayLeaveWhileNotified) {
    std::vector<std::string> heard;
    // Declared before the first listener, which captures it by reference; the real id is filled in
    // before the first Notify.
    int second = 0;
    int first = AppLifecycle::Listen([&](AppEvent e) {
        heard.push_back(std::string("first ") + AppLifecycle::Name(e));
        AppLifecycle::Unlisten(second);  // the second still hears this one event
    });
    second = AppLifecycle::Listen([&](AppEvent e) { heard.push_back(std::string("second ") + AppLifecycle::Name(e)); });
    AppLifecycle::Notify(AppEvent::LowMemory);
    AppLifecycle::Notify(AppEvent::DidEnterBackground);
    AppLifecycle::Unlisten(first);
    AppLifecycle::Notify(AppEvent::FocusLost);
    EXPECT_EQ(heard, (std::vector<std::string>{"first low_memory", "second low_memory", "first background"}));
}

TEST(AppLifecycleTest, EveryEventHasANameScriptsCanSend) {
    // The loop covers the whole enum only while its values run without gaps from 0 and Terminating
    // stays last; a new event belongs before it.
    for (int i = 0; i <= static_cast<int>(AppEvent::Terminating); ++i) {
        auto event = static_cast<AppEvent>(i);
        SCOPED_TRACE(AppLifecycle::Name(event));
        EXPECT_EQ(AppLifecycle::FromName(AppLifecycle::Name(event)), event);
    }
    EXPECT_FALSE(AppLifecycle::FromName("sleep"));
    EXPECT_FALSE(AppLifecycle::FromName("?"));
}

}  // namespace
