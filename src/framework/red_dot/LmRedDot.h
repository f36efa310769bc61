#pragma once
// A notification dot: its node is active exactly when its tree node's count is positive.
//
// Lifecycle contract: subscribes to "RedDot_" + the node name when it wakes, looks once
// before its first frame and again on every such event, and drops its subscriptions when
// destroyed (so a hidden dot still hears the event that shows it).
//
// Template field: redDotName.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "framework/events/LmEventArgs.h"
#include "framework/red_dot/LmENodeName.h"

class LmRedDot : public engine::Component {
public:
    LmENodeName redDotName = LmENodeName::Root;

    static void Reflect(engine::ClassBuilder<LmRedDot>& c) { c.Field("redDotName", &LmRedDot::redDotName); }
    static void Register();

    void Refresh();

    void Awake() override;
    void Start() override { Refresh(); }
    void OnDestroy() override;

private:
    void OnRedDot(LmEventArgs&) { Refresh(); }
};
