#pragma once
// A node of the scene tree: name, activation, transform, ordered children, components.
// Ownership: the world owns root nodes, a node owns its children and its components.
// World transforms are derived from the parent chain and cached. A local change marks
// only the node itself: a descendant finds out when it is next read, by comparing the
// stamp of its parent's cache with the one it was made from, so moving a node with many
// children never walks them. Reads skip even that check while no transform anywhere has
// changed since the node was last checked.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneChanges.h"
#include "engine/core/Tags.h"

namespace engine {

class alignas(64) Node : public Object {
public:
    // Creates an active node, a root of the world unless a parent is given.
    static Node* Create(const std::string& name, Node* parent = nullptr);
    ~Node() override;

    const std::string& Name() const { return _name; }
    void SetName(const std::string& name) { _name = name; }
    const std::string& Tag() const { return _tag; }
    TagId GetTagId() const { return _tagId; }
    void SetTag(const std::string& tag) {
        _tag = tag;
        _tagId = Tags::Intern(tag);
    }

    // ---- hierarchy
    Node* Parent() const { return _parent; }
    // Moves the node under `parent` (nullptr: a root), appended as its last child.
    // With keepWorld the world position, rotation and scale stay as they were.
    void SetParent(Node* parent, bool keepWorld = false);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Node* Child(int index) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // Path of child names separated by '/', relative to this node; nullptr when absent.
    Node* Find(const std::string& path) const;
    // Path from `ancestor` down to this node ("" for the ancestor itself).
    std::string PathFrom(const Node* ancestor) const;
    bool IsDescendantOf(const Node* ancestor) const;

    // ---- activation
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Delivers Awake/OnEnable or OnDisable to the affected components at once.
    void SetActive(bool active);
    // Requests destruction of the node, its children and components at the end of the frame.
    void Destroy();

    // ---- transform (local)
    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p);
    Quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quat q);
    Vec3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 s);
    // ---- transform (world)
    // Inline (so are Rotation and LossyScale): read of every monster, sprite and collider
    // each frame; the walk up the parents only when dirty.
    Vec3 Position() const {
        EnsureWorldTransform();
        return _worldPosition;
    }
    void SetPosition(Vec3 p);
    Quat Rotation() const {
        EnsureWorldTransform();
        return _worldRotation;
    }
    void SetRotation(Quat q);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    // Product of the scales down the chain (exact without rotated non-uniform parents).
    Vec3 LossyScale() const {
        EnsureWorldTransform();
        return _worldScale;
    }
    Vec3 TransformPoint(Vec3 local) const;
    // Fetches what reading the world transform touches (the last two cache lines), for
    // walks over many nodes.
    void PrefetchTransform() const {
        const char* end = reinterpret_cast<const char*>(this) + sizeof(Node);
        __builtin_prefetch(end - 128);
        __builtin_prefetch(end - 64);
    }
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 Right() const { return Rotation() * Vec3{1, 0, 0}; }
    Vec3 Up() const { return Rotation() * Vec3{0, 1, 0}; }
    Vec3 Forward() const { return Rotation() * Vec3{0, 0, 1}; }

    // ---- components
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component), HooksOf<T>(), "");
        return raw;
    }
    // Adds an already created component (the registry's way); returns it.
    Component* AttachComponent(std::unique_ptr<Component> component, ComponentHooks hooks,
                               const std::string& className);
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
        return out;
    }
    // Depth first, this node included; inactive nodes only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : _children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    int ComponentCount() const { return static_cast<int>(_components.size()); }
    Component* ComponentAt(int index) const { return _components[index].get(); }
    // The components whose class overrides a trigger hook, in component order: contacts
    // reach only these, so a node's renderers and helpers are not even looked at.
    int ContactHearerCount() const { return static_cast<int>(_contactHearers.size()); }
    // Fetches what delivering a contact reads of the node (its hearers and activation).
    void PrefetchContactHearers() const {
        __builtin_prefetch(&_contactHearers);
        __builtin_prefetch(reinterpret_cast<const char*>(this) + sizeof(Node) - 64);
    }
    Component* ContactHearerAt(int index) const { return _contactHearers[index]; }

    // ---- payloads that other engine subsystems attach (rect transforms, sprites...):
    // owned by the node, looked up by type.
    struct Extension {
        virtual ~Extension() = default;
    };
    template <class T>
    T* GetExtension() const {
        for (auto& e : _extensions)
            if (auto* t = dynamic_cast<T*>(e.get())) return t;
        return nullptr;
    }
    template <class T>
    T& EnsureExtension() {
        if (T* t = GetExtension<T>()) return *t;
        _extensions.push_back(std::make_unique<T>());
        return static_cast<T&>(*_extensions.back());
    }

private:
    friend class World;
    explicit Node(const std::string& name);
    void Attach(std::unique_ptr<Component> component, ComponentHooks hooks,
                const std::string& className);
    void MarkTransformDirty() {
        SceneChanges::Note();
        _worldDirty = true;
        ++s_transformEpoch;
    }
    void EnsureWorldTransform() const {
        // A clean root needs no check at all: nothing above it can have moved.
        if (_checkedAt != s_transformEpoch && (_worldDirty || _parent)) UpdateWorldTransform();
    }
    void UpdateWorldTransform() const;
    // Recomputes ActiveInHierarchy below a change and delivers the hooks.
    void PropagateActive(bool parentActive);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (auto& child : _children) child->CollectInChildren<T>(out, includeInactive);
    }

    std::string _name;
    std::string _tag;
    std::vector<std::unique_ptr<Node>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<Extension>> _extensions;
    std::vector<Component*> _contactHearers;  // a subset of _components, same order

    // What remaking a world transform reads, one cache line.
    alignas(64) mutable uint64_t _worldStamp = 0;  // bumped whenever the cache is remade
    mutable uint64_t _parentStamp = 0;             // the parent's stamp the cache was made from
    Vec3 _localPosition;
    Quat _localRotation;
    Vec3 _localScale = Vec3::One();

    // What every frame reads of most nodes (the world transform, the parent, the tag and
    // the activation): the node's last cache line, the one the renderers fetch ahead.
    alignas(64) mutable uint64_t _checkedAt = 0;  // the epoch at which the cache was last known good
    Node* _parent = nullptr;
    mutable Vec3 _worldPosition;
    mutable Quat _worldRotation;
    mutable Vec3 _worldScale = Vec3::One();
    TagId _tagId = 0;
    mutable bool _worldDirty = true;  // a local value changed since the cache was made
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _freeAtFlush = false;  // hooks delivered; removed from its parent by the flush

    // Bumped by every local change anywhere; starts above every node's _checkedAt.
    static inline uint64_t s_transformEpoch = 1;
};

}  // namespace engine
