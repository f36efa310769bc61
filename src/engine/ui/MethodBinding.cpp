#include "engine/ui/MethodBinding.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine::ui {

bool MethodBinding::Invoke() const {
    Component* c = Target.Get();
    if (!c || c->IsDestroying()) return false;
    return ComponentRegistry::Invoke(*c, Method);
}

}  // namespace engine::ui

namespace engine {

std::optional<std::string> FieldCodec<ui::MethodBinding>::Check(const nlohmann::json& j) {
    const char* const form = "expected {\"node\": path, \"component\": class, \"method\": name}";
    if (!j.is_object()) return form;
    for (const char* key : {"node", "component", "method"})
        if (!j.contains(key) || !j[key].is_string()) return form;
    if (j.size() != 3) return form;
    std::string cls = j["component"].get<std::string>(), method = j["method"].get<std::string>();
    const ClassInfo* info = ComponentRegistry::Find(cls);
    if (!info) return "unknown component class '" + cls + "'";
    if (!ComponentRegistry::FindMethod(*info, method)) return "class '" + cls + "' has no method '" + method + "'";
    return std::nullopt;
}

void FieldCodec<ui::MethodBinding>::Apply(ui::MethodBinding& field, const nlohmann::json& j,
                                          const RefResolver& resolver) {
    field.NodePath = j["node"].get<std::string>();
    field.ComponentClass = j["component"].get<std::string>();
    field.Method = j["method"].get<std::string>();
    field.Target = nullptr;
    Node* node = resolver.FindNode(field.NodePath);
    Component* c = node ? detail::FindComponentByClass(node, field.ComponentClass) : nullptr;
    if (!c) {
        Log::Warning("Method binding " + field.ComponentClass + "." + field.Method + ": no " +
                     (node ? "component of that class on node '" : "node '") + field.NodePath + "'");
        return;
    }
    field.Target = c;
}

}  // namespace engine
