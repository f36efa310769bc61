/*
 * Builds and rearranges the scene tree, carries activation down it, and works out world transforms
 * when they are read. Structural edits move the owning unique_ptr between a parent's child list
 * and the world's root list, while raw pointers serve for lookup. Activation is pushed: a change
 * walks down the tree and hands components to the World at once. Transforms are pulled: setters
 * only store a local value and mark the node, and the next read climbs the parents and remakes
 * stale caches from the top down.
 */
#include "engine/core/Node.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneChanges.h"
#include "engine/core/World.h"

namespace engine {

Node::Node(const std::string& name) : _name(name) {}

Node::~Node() { SceneChanges::Note(); }

Node* Node::Create(const std::string& name, Node* parent) {
    std::unique_ptr<Node> node(new Node(name));
    Node* raw = node.get();
    SceneChanges::Note();
    if (parent) {
        raw->_parent = parent;
        // Copying the flag is enough here: the node has no components yet, so there is nothing to
        // activate. A root keeps the default, active.
        raw->_activeInHierarchy = parent->_activeInHierarchy;
        parent->_children.push_back(std::move(node));
    } else {
        World::Instance().AddRoot(std::move(node));
    }
    return raw;
}

Node* Node::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return _children[index].get();
}

int Node::SiblingIndex() const {
    if (!_parent) {
        World& w = World::Instance();
        for (int i = 0; i < w.RootCount(); ++i)
            if (w.Root(i) == this) return i;
        return 0;
    }
    for (int i = 0; i < _parent->ChildCount(); ++i)
        if (_parent->_children[i].get() == this) return i;
    return 0;
}

void Node::SetSiblingIndex(int index) {
    auto& list = _parent ? _parent->_children : World::Instance()._roots;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& n) { return n.get() == this; });
    if (it == list.end()) return;
    SceneChanges::Note();
    // Ownership is taken out first, so the erase below drops an empty pointer and does not delete
    // the node.
    std::unique_ptr<Node> self = std::move(*it);
    list.erase(it);
    // The index counts positions after the removal: with A, B, C, moving A to 1 gives B, A, C.
    // Values past the end, as from SetAsLastSibling, clamp to an append.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(self));
}

// Empty parts are skipped, so "a//b" equals "a/b" and "" yields this node. Among children of the
// same name the first one wins, without backtracking: if only the second "a" has a "b", "a/b" is
// not found.
Node* Node::Find(const std::string& path) const {
    const Node* current = this;
    size_t start = 0;
    while (current && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) {
            const Node* next = nullptr;
            for (auto& child : current->_children)
                if (child->_name == part) { next = child.get(); break; }
            current = next;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Node*>(current);
}

// If `ancestor` is not above this node, the walk runs to the top and the path starts with the
// root's name.
std::string Node::PathFrom(const Node* ancestor) const {
    std::string path;
    for (const Node* n = this; n && n != ancestor; n = n->_parent)
        path = path.empty() ? n->_name : n->_name + "/" + path;
    return path;
}

bool Node::IsDescendantOf(const Node* ancestor) const {
    for (const Node* n = _parent; n; n = n->_parent)
        if (n == ancestor) return true;
    return false;
}

void Node::SetParent(Node* parent, bool keepWorld) {
    if (parent == _parent) return;
    // IsDescendantOf starts at the parent and so excludes the node itself, hence the separate
    // test. A cycle would make the walks up the parents endless.
    if (parent == this || (parent && parent->IsDescendantOf(this))) {
        Log::Error("Node '" + _name + "' cannot become a child of its own subtree");
        return;
    }
    // World values must be read before the detach, while the old parent chain still defines them.
    Vec3 worldPos = Position();
    Quat worldRot = Rotation();
    Vec3 worldScale = LossyScale();
    std::unique_ptr<Node> self = World::Instance().Detach(this);
    _parent = parent;
    if (parent)
        parent->_children.push_back(std::move(self));
    else
        World::Instance().AddRoot(std::move(self));
    if (keepWorld) {
        Quat parentRot = parent ? parent->Rotation() : Quat{};
        Vec3 parentScale = parent ? parent->LossyScale() : Vec3::One();
        _localRotation = parentRot.Inverse() * worldRot;
        // World scale 6 under a parent scale of 2 gives local 3. An axis the parent scales to zero
        // cannot be recovered and becomes 0.
        _localScale = {parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                       parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                       parentScale.z != 0 ? worldScale.z / parentScale.z : 0};
        _localPosition = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
    }
    // Needed even when the local values stay the same: the new parent's stamp could happen to
    // equal the stored one, and a clean root is never checked.
    MarkTransformDirty();
    PropagateActive(parent ? parent->_activeInHierarchy : true);
}

void Node::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    PropagateActive(_parent ? _parent->_activeInHierarchy : true);
}

void Node::PropagateActive(bool parentActive) {
    bool now = parentActive && _activeSelf;
    // Descendants depend on this node only through this flag, so an unchanged result ends the
    // walk. Switching a node under an inactive parent therefore changes just _activeSelf.
    if (now == _activeInHierarchy) return;
    SceneChanges::Note();
    _activeInHierarchy = now;
    World& world = World::Instance();
    // Hooks may add components or children: walk a snapshot, skip what is being destroyed.
    std::vector<Component*> components;
    for (auto& c : _components) components.push_back(c.get());
    for (Component* c : components) {
        if (c->IsDestroying()) continue;
        if (now) world.ActivateComponent(c); else world.DeactivateComponent(c);
    }
    std::vector<Node*> children;
    for (auto& child : _children) children.push_back(child.get());
    // A hook may have moved a child elsewhere or toggled this node again, so the parent is
    // rechecked and the current flag is passed on, not `now`.
    for (Node* child : children)
        if (child->_parent == this) child->PropagateActive(_activeInHierarchy);
}

void Node::Destroy() {
    if (_destroying) return;
    World::Instance().QueueDestroy(this);
}

void Node::Attach(std::unique_ptr<Component> component, ComponentHooks hooks,
                  const std::string& className) {
    Component* raw = component.get();
    raw->_node = this;
    raw->_hooks = hooks;
    raw->_className = className;
    SceneChanges::Note();
    _components.push_back(std::move(component));
    if (hooks.Trigger) _contactHearers.push_back(raw);
    // Comes last, so that hooks run at activation find the component fully linked and listed. On
    // an inactive node this waits for PropagateActive.
    if (_activeInHierarchy) World::Instance().ActivateComponent(raw);
}

Component* Node::AttachComponent(std::unique_ptr<Component> component, ComponentHooks hooks,
                                 const std::string& className) {
    Component* raw = component.get();
    Attach(std::move(component), hooks, className);
    return raw;
}

// ---- transform

void Node::UpdateWorldTransform() const {
    if (_checkedAt == s_transformEpoch || (!_worldDirty && !_parent)) return;
    bool stale = _worldDirty;
    if (_parent) {
        // The parent is brought up to date first; only then does its stamp tell whether this cache
        // is outdated.
        _parent->UpdateWorldTransform();
        stale = stale || _parent->_worldStamp != _parentStamp;
    }
    if (stale) {
        if (_parent) {
            _worldRotation = _parent->_worldRotation * _localRotation;
            _worldScale = Vec3::Scale(_parent->_worldScale, _localScale);
            // With no rotation, a parent at x = 10 with scale 2 puts local x = 1 at 12.
            _worldPosition = _parent->_worldPosition +
                             _parent->_worldRotation * Vec3::Scale(_parent->_worldScale, _localPosition);
            _parentStamp = _parent->_worldStamp;
        } else {
            _worldRotation = _localRotation;
            _worldScale = _localScale;
            _worldPosition = _localPosition;
            _parentStamp = 0;
        }
        // The new stamp is how children learn, on their next read, that their own caches are
        // stale.
        ++_worldStamp;
        _worldDirty = false;
    }
    _checkedAt = s_transformEpoch;
}

void Node::SetLocalPosition(Vec3 p) {
    _localPosition = p;
    MarkTransformDirty();
}

void Node::SetLocalRotation(Quat q) {
    _localRotation = q;
    MarkTransformDirty();
}

void Node::SetLocalScale(Vec3 s) {
    _localScale = s;
    MarkTransformDirty();
}

void Node::SetPosition(Vec3 p) { SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p); }

void Node::SetRotation(Quat q) { SetLocalRotation(_parent ? _parent->Rotation().Inverse() * q : q); }

Vec3 Node::TransformPoint(Vec3 local) const {
    UpdateWorldTransform();
    return _worldPosition + _worldRotation * Vec3::Scale(_worldScale, local);
}

// Undoes TransformPoint in reverse order: translation, rotation, then scale. Axes with zero scale
// return 0 instead of dividing.
Vec3 Node::InverseTransformPoint(Vec3 world) const {
    UpdateWorldTransform();
    Vec3 v = _worldRotation.Inverse() * (world - _worldPosition);
    return {_worldScale.x != 0 ? v.x / _worldScale.x : 0, _worldScale.y != 0 ? v.y / _worldScale.y : 0,
            _worldScale.z != 0 ? v.z / _worldScale.z : 0};
}

}  // namespace engine
