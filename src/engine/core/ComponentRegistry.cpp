/*
 * Keeps one process-wide map from class name to ClassInfo and answers queries by name against it.
 * Field, method and type queries start at one class and follow BaseName strings through the map,
 * so a base is resolved at query time and not when the derived class is registered. Calls on a
 * live component go from its ClassName() back to the registered ClassInfo, then to the stored
 * callable.
 */
#include "engine/core/ComponentRegistry.h"

#include "engine/core/Log.h"

namespace engine {

// A function-local static is built on first use, so registration does not depend on the order in
// which globals are initialised.
std::map<std::string, ClassInfo>& ComponentRegistry::Classes() {
    static std::map<std::string, ClassInfo> classes;
    return classes;
}

ClassInfo& ComponentRegistry::Define(const std::string& name) {
    ClassInfo& info = Classes()[name];
    // Resets the entry in place, so registering a name twice does not append to the old fields and
    // methods. The ClassBuilder keeps this reference; std::map entries do not move when other
    // classes are added.
    info = ClassInfo{};
    info.Name = name;
    return info;
}

const ClassInfo* ComponentRegistry::Find(const std::string& name) {
    auto& classes = Classes();
    auto it = classes.find(name);
    return it == classes.end() ? nullptr : &it->second;
}

const FieldInfo* ClassInfo::FindField(const std::string& name) const {
    for (const FieldInfo& f : Fields)
        if (f.Name == name) return &f;
    return nullptr;
}

const MethodInfo* ClassInfo::FindMethod(const std::string& name) const {
    for (const MethodInfo& m : Methods)
        if (m.Name == name) return &m;
    return nullptr;
}

const FieldInfo* ComponentRegistry::FindField(const ClassInfo& info, const std::string& name) {
    // Bounded walk: a misdeclared base cycle must not hang the loader.
    const ClassInfo* current = &info;
    // Looks at the class itself and at most 31 bases. The most derived match wins, so a field
    // hides one of the same name further up.
    for (int depth = 0; current && depth < 32; ++depth) {
        if (const FieldInfo* f = current->FindField(name)) return f;
        // A base name that was never registered ends the walk like a class without a base.
        current = current->BaseName.empty() ? nullptr : Find(current->BaseName);
    }
    return nullptr;
}

const MethodInfo* ComponentRegistry::FindMethod(const ClassInfo& info, const std::string& name) {
    const ClassInfo* current = &info;
    for (int depth = 0; current && depth < 32; ++depth) {
        if (const MethodInfo* m = current->FindMethod(name)) return m;
        current = current->BaseName.empty() ? nullptr : Find(current->BaseName);
    }
    return nullptr;
}

Component* ComponentRegistry::AddComponent(Node& node, const std::string& className) {
    const ClassInfo* info = Find(className);
    if (!info) {
        Log::Error("Unknown component class '" + className + "'");
        return nullptr;
    }
    return node.AttachComponent(info->Create(), info->Hooks, info->Name);
}

bool ComponentRegistry::Invoke(Component& component, const std::string& methodName) {
    const ClassInfo* info = Find(component.ClassName());
    const MethodInfo* method = info ? FindMethod(*info, methodName) : nullptr;
    // The nearest method of that name decides: a derived one taking an int hides a base one taking
    // nothing, and this returns false.
    if (!method || !method->Invoke) return false;
    method->Invoke(component);
    return true;
}

bool ComponentRegistry::Invoke(Component& component, const std::string& methodName, int32_t arg) {
    const ClassInfo* info = Find(component.ClassName());
    const MethodInfo* method = info ? FindMethod(*info, methodName) : nullptr;
    if (!method || !method->InvokeInt) return false;
    method->InvokeInt(component, arg);
    return true;
}

bool ComponentRegistry::IsA(const Component& component, const std::string& className) {
    const ClassInfo* current = Find(component.ClassName());
    for (int depth = 0; current && depth < 32; ++depth) {
        if (current->Name == className) return true;
        current = current->BaseName.empty() ? nullptr : Find(current->BaseName);
    }
    return false;
}

Component* detail::FindComponentByClass(Node* node, const std::string& className) {
    for (int i = 0; i < node->ComponentCount(); ++i) {
        Component* c = node->ComponentAt(i);
        // Components being destroyed are skipped, so a later live match on the same node can still
        // be found.
        if (!c->IsDestroying() && ComponentRegistry::IsA(*c, className)) return c;
    }
    return nullptr;
}

}  // namespace engine
