#pragma once
// A behaviour attached to a node. The world calls the hooks below; a component never
// calls its own hooks. Every hook runs on the main thread inside the frame loop.
#include <string>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Node;
class Collider;

// Which per-frame hooks a class overrides, so that the world only walks the components
// that have something to do.
struct ComponentHooks {
    bool Update = false;
    bool LateUpdate = false;
    bool Trigger = false;  // any of the trigger hooks
};

class Component : public Object {
public:
    ~Component() override = default;

    Node* GetNode() const { return _node; }
    // The registry name of the class ("" for classes that were never registered).
    const std::string& ClassName() const { return _className; }

    bool Enabled() const { return _enabled; }
    // Disabling calls OnDisable at once; enabling an awake component calls OnEnable at once.
    void SetEnabled(bool enabled);
    // Enabled and its node active in the hierarchy: the state in which hooks run.
    bool IsActiveAndEnabled() const;
    // Requests destruction at the end of the frame (OnDisable, then OnDestroy).
    void Destroy();

    // Called once, when the node is first active in the hierarchy after the component
    // was added (templates: after every field of the whole copy was set).
    virtual void Awake() {}
    // Called each time the component becomes active and enabled.
    virtual void OnEnable() {}
    // Called once, in the Start phase of the first frame in which it is active and enabled.
    virtual void Start() {}
    // Called every frame while active and enabled, after Start.
    virtual void Update() {}
    // Called every frame after tasks and tweens, while active and enabled.
    virtual void LateUpdate() {}
    // Called when it stops being active and enabled (also just before OnDestroy).
    virtual void OnDisable() {}
    // Called once when it is freed, if Awake ran.
    virtual void OnDestroy() {}

    // Trigger contacts between this node's colliders and another collider, once per
    // frame and pair. On exit `other` is nullptr when the other side was freed. Only a
    // class that overrides one of them is called for contacts at all.
    bool HearsContacts() const { return _hooks.Trigger; }
    virtual void OnTriggerEnter(Collider* other) { (void)other; }
    virtual void OnTriggerStay(Collider* other) { (void)other; }
    virtual void OnTriggerExit(Collider* other) { (void)other; }

private:
    friend class Node;
    friend class World;
    Node* _node = nullptr;
    std::string _className;
    ComponentHooks _hooks;
    bool _enabled = true;
    bool _awake = false;
    bool _running = false;  // OnEnable delivered and OnDisable not yet
    bool _started = false;
    bool _startQueued = false;
    int _updateSlot = -1;
    int _lateSlot = -1;
};

template <class T>
constexpr ComponentHooks HooksOf() {
    ComponentHooks hooks;
    hooks.Update = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    hooks.LateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    using TriggerHook = void (Component::*)(Collider*);
    hooks.Trigger = !std::is_same_v<decltype(&T::OnTriggerEnter), TriggerHook> ||
                    !std::is_same_v<decltype(&T::OnTriggerStay), TriggerHook> ||
                    !std::is_same_v<decltype(&T::OnTriggerExit), TriggerHook>;
    return hooks;
}

}  // namespace engine
