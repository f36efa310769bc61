/*
 * Carries nodes and components through waking, starting, updating and destruction. Activation
 * enters a component in the phase lists and the start queue and stores its list position in the
 * component; deactivation only blanks that position, so indices hold while a phase walks.
 * QueueDestroy marks objects at once, and FlushDestroyed later delivers their hooks, frees them
 * and compacts the lists. Lifecycle hooks may lead back into this code, so flags are changed
 * before a hook is called.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Prefetch.h"
#include "engine/core/SceneChanges.h"

namespace engine {

World& World::Instance() {
    static World world;
    return world;
}

// Roots may share a name: for "a/b", a root "a" without a "b" is passed over and the next "a" is
// tried.
Node* World::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    for (auto& root : _roots) {
        if (root->Name() != rootName || root->IsDestroying()) continue;
        if (slash == std::string::npos) return root.get();
        if (Node* n = root->Find(path.substr(slash + 1))) return n;
    }
    return nullptr;
}

void World::AddRoot(std::unique_ptr<Node> node) {
    node->_parent = nullptr;
    _roots.push_back(std::move(node));
}

// The node must be in its parent's list, or among the roots if it has no parent. The caller
// receives ownership; _parent is left as it was.
std::unique_ptr<Node> World::Detach(Node* node) {
    auto& list = node->_parent ? node->_parent->_children : _roots;
    auto it = std::find_if(list.begin(), list.end(), [node](auto& n) { return n.get() == node; });
    std::unique_ptr<Node> owned = std::move(*it);
    list.erase(it);
    return owned;
}

// ---- lifecycle

void World::ActivateComponent(Component* c) {
    Node* node = c->_node;
    if (!node->ActiveInHierarchy() || c->IsDestroying()) return;
    if (!c->_awake) {
        // Set before the call, so an Awake that leads back here does not run twice.
        c->_awake = true;
        c->Awake();
        // Awake may have disabled, deactivated or destroyed its own object.
        if (!node->ActiveInHierarchy() || c->IsDestroying()) return;
    }
    // Awake may have led back here and set the component running already; registering it again
    // would update it twice per frame.
    if (!c->_enabled || c->_running) return;
    c->_running = true;
    if (c->_hooks.Update) Register(_updates, c->_updateSlot, c);
    if (c->_hooks.LateUpdate) Register(_lateUpdates, c->_lateSlot, c);
    if (!c->_started && !c->_startQueued) {
        c->_startQueued = true;
        _startQueue.push_back(c);
    }
    // Comes last, so an OnEnable that disables its own component finds the slots it has to
    // release.
    c->OnEnable();
}

void World::DeactivateComponent(Component* c) {
    if (!c->_running) return;
    c->_running = false;
    if (c->_updateSlot >= 0) { Unregister(_updates, c->_updateSlot); ++_updateHoles; }
    if (c->_lateSlot >= 0) { Unregister(_lateUpdates, c->_lateSlot); ++_lateHoles; }
    c->OnDisable();
}

void World::Register(std::vector<Component*>& list, int& slot, Component* c) {
    slot = static_cast<int>(list.size());
    list.push_back(c);
}

void World::Unregister(std::vector<Component*>& list, int& slot) {
    // Blanking instead of erasing keeps the other components' slots, and the index of a phase
    // under way, correct.
    list[slot] = nullptr;
    slot = -1;
}

// Closes the gaps in order and rewrites the slots: [A, null, B] becomes [A, B], and B's slot goes
// from 2 to 1.
void World::Compact(std::vector<Component*>& list, bool late) {
    size_t out = 0;
    for (Component* c : list) {
        if (!c) continue;
        (late ? c->_lateSlot : c->_updateSlot) = static_cast<int>(out);
        list[out++] = c;
    }
    list.resize(out);
}

// ---- phases

void World::RunStarts() {
    std::vector<Component*> queue;
    // Components that a Start activates land in the emptied queue and wait for the next RunStarts.
    queue.swap(_startQueue);
    for (Component* c : queue) {
        // Cleared even for a component that is skipped below, or ActivateComponent would never
        // queue it again.
        c->_startQueued = false;
        if (c->IsDestroying() || c->_started) continue;
        if (!c->_running) continue;  // re-queued when it is enabled again
        c->_started = true;
        c->Start();
    }
}

void World::RunUpdates() {
    // Components and their nodes lie all over the heap: each is fetched a few updates
    // ahead, the node once its component (which names it) has arrived.
    constexpr size_t ComponentAhead = 8, NodeAhead = 4, ComponentBytes = 384;  // a monster controller
    const size_t count = _updates.size();
    // Walks by index because an Update may activate components, and the list may then reallocate.
    for (size_t i = 0; i < count; ++i) {
        if (i + ComponentAhead < count && _updates[i + ComponentAhead]) Prefetch(_updates[i + ComponentAhead], ComponentBytes);
        if (i + NodeAhead < count && _updates[i + NodeAhead]) _updates[i + NodeAhead]->GetNode()->PrefetchTransform();
        Component* c = _updates[i];
        // A component activated after RunStarts is already listed but is held back until its Start
        // has run.
        if (c && c->_started && !c->IsDestroying()) c->Update();
    }
}

void World::RunLateUpdates() {
    const size_t count = _lateUpdates.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _lateUpdates[i];
        if (c && c->_started && !c->IsDestroying()) c->LateUpdate();
    }
}

// ---- destruction

void World::QueueDestroy(Object* object) {
    SceneChanges::Note();
    // A node marks its whole subtree so every phase skips it from now on.
    if (auto* node = dynamic_cast<Node*>(object))
        MarkSubtreeDestroying(node);
    else
        object->_destroying = true;
    // Queued by id, not pointer, because the object may be freed along with an ancestor before its
    // turn comes.
    _destroyQueue.push_back(object->Id());
}

void World::MarkSubtreeDestroying(Node* node) {
    node->_destroying = true;
    for (auto& c : node->_components) c->_destroying = true;
    for (auto& child : node->_children) MarkSubtreeDestroying(child.get());
}

// Children finish between a node's two loops. With parent P and child C, both running, the order
// is P OnDisable, C OnDisable, C OnDestroy, P OnDestroy.
void World::DeliverDestroyHooks(Node* node) {
    for (auto& c : node->_components) {
        if (c->_running) DeactivateComponent(c.get());
    }
    for (auto& child : node->_children) DeliverDestroyHooks(child.get());
    for (auto& c : node->_components) {
        if (c->_awake) {
            c->_awake = false;
            c->OnDestroy();
        }
    }
}

bool World::HasLiveComponent(const Node& node) {
    for (auto& c : node._components)
        if (c->_running || c->_awake) return true;
    for (auto& child : node._children)
        if (HasLiveComponent(*child)) return true;
    return false;
}

void World::RetireLateArrivals(Node* node) {
    // What joined a dying node after it was marked (a task instantiating under it, a hook
    // adding a child) goes with it: it must leave every phase list and hear its hooks,
    // or the start queue and the update lists keep pointers into freed memory.
    for (int round = 0; round < 8; ++round) {
        // Marked components cannot be activated again, so another round is needed only when hooks
        // bring in new ones.
        MarkSubtreeDestroying(node);
        if (!HasLiveComponent(*node)) return;
        DeliverDestroyHooks(node);
    }
    MarkSubtreeDestroying(node);
    Log::Error("Node '" + node->Name() + "' keeps gaining live components while it is destroyed");
}

void World::FreeComponent(Component* c) {
    if (c->_running) DeactivateComponent(c);
    if (c->_awake) {
        c->_awake = false;
        c->OnDestroy();
    }
    // The start queue and the contact list hold raw pointers, which must go before the erase below
    // frees the component.
    if (c->_startQueued) std::erase(_startQueue, c);
    if (c->HearsContacts()) std::erase(c->_node->_contactHearers, c);
    auto& list = c->_node->_components;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

void World::FreeMarkedNodes(const std::vector<Node*>& marked) {
    std::vector<Node*> parents;
    bool roots = false;
    for (Node* node : marked) {
        // If a node and its descendant are both marked, only the upper one is erased; visiting the
        // descendant's parent afterwards would touch freed memory.
        bool ancestorFreed = false;
        for (Node* a = node->_parent; a; a = a->_parent)
            if (a->_freeAtFlush) { ancestorFreed = true; break; }
        if (ancestorFreed) continue;  // goes with its ancestor
        if (node->_parent) parents.push_back(node->_parent); else roots = true;
    }
    std::sort(parents.begin(), parents.end());
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    auto isMarked = [](const std::unique_ptr<Node>& n) { return n->_freeAtFlush; };
    for (Node* parent : parents) std::erase_if(parent->_children, isMarked);
    if (roots) std::erase_if(_roots, isMarked);
}

void World::FlushDestroyed() {
    // Destroy hooks may request more destruction: keep going until the queue is empty.
    while (!_destroyQueue.empty()) {
        std::vector<ObjectId> queue;
        queue.swap(_destroyQueue);
        std::vector<Node*> marked;
        for (ObjectId id : queue) {
            Object* object = ObjectTable::Resolve(id);
            if (!object) continue;
            if (auto* node = dynamic_cast<Node*>(object)) {
                // A node destroyed twice in one frame is queued twice and still resolves here; the
                // flag keeps it from being listed again.
                if (node->_freeAtFlush) continue;
                DeliverDestroyHooks(node);
                node->_freeAtFlush = true;
                marked.push_back(node);
            } else {
                auto* c = static_cast<Component*>(object);
                // A component of a node that is about to be freed goes with it.
                if (!c->_node->_freeAtFlush) FreeComponent(c);
            }
        }
        if (!marked.empty()) {
            // Waits until the whole batch has had its hooks, since a later hook can still add to a
            // node handled earlier.
            for (Node* node : marked) RetireLateArrivals(node);
            // Everything below a marked node is marked destroying: one pass drops them all.
            std::erase_if(_startQueue, [](Component* c) { return c->IsDestroying(); });
            FreeMarkedNodes(marked);
        }
    }
    // No phase is walking the lists at this point, so slots may shift.
    if (_updateHoles > 0) { Compact(_updates, false); _updateHoles = 0; }
    if (_lateHoles > 0) { Compact(_lateUpdates, true); _lateHoles = 0; }
}

void World::Reset() {
    // Going through the destroy queue delivers the hooks, which clearing the roots alone would
    // not.
    for (auto& root : _roots)
        if (!root->_destroying) QueueDestroy(root.get());
    FlushDestroyed();
    _roots.clear();
    _updates.clear();
    _lateUpdates.clear();
    _startQueue.clear();
    _destroyQueue.clear();
    _updateHoles = _lateHoles = 0;
}

}  // namespace engine
