#pragma once
// The scene: root nodes, the lists of components each phase walks, and the queue of
// objects whose destruction takes effect at the end of the frame.
//
// Invariants:
// - A component is in the update list iff it is running (awake, enabled, node active in
//   the hierarchy) and its class overrides Update; the same for LateUpdate.
// - Objects are freed only in FlushDestroyed, so raw pointers taken inside one phase stay
//   valid for the rest of the frame; across frames only Refs are safe.
// - A phase walks its list as it was when the phase began: additions wait for the next
//   frame, objects destroyed meanwhile are skipped.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"

namespace engine {

class World {
public:
    static World& Instance();

    int RootCount() const { return static_cast<int>(_roots.size()); }
    Node* Root(int index) const { return _roots[index].get(); }
    // First root with that name, or a node below a root by "root/child/..." path.
    Node* Find(const std::string& path) const;
    // Live nodes and components (those not yet freed).
    size_t ObjectCount() const { return ObjectTable::LiveCount(); }

    // ---- frame phases, called by the frame loop only
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void FlushDestroyed();

    // Frees every node at once, delivering OnDisable and OnDestroy first.
    void Reset();

private:
    friend class Node;
    friend class Component;
    World() = default;

    void AddRoot(std::unique_ptr<Node> node);
    std::unique_ptr<Node> Detach(Node* node);
    void QueueDestroy(Object* object);
    void ActivateComponent(Component* component);
    void DeactivateComponent(Component* component);
    void Register(std::vector<Component*>& list, int& slot, Component* component);
    void Unregister(std::vector<Component*>& list, int& slot);
    void Compact(std::vector<Component*>& list, bool late);
    void MarkSubtreeDestroying(Node* node);
    void DeliverDestroyHooks(Node* node);
    void RetireLateArrivals(Node* node);
    static bool HasLiveComponent(const Node& node);
    void FreeComponent(Component* component);
    // Removes every node marked _freeAtFlush, one pass per affected parent, so freeing
    // many siblings at once stays linear.
    void FreeMarkedNodes(const std::vector<Node*>& marked);

    std::vector<std::unique_ptr<Node>> _roots;
    std::vector<Component*> _updates;
    std::vector<Component*> _lateUpdates;
    std::vector<Component*> _startQueue;
    std::vector<ObjectId> _destroyQueue;
    int _updateHoles = 0;
    int _lateHoles = 0;
};

}  // namespace engine
