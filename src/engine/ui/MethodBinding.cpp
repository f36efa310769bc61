/*
 * Checks, resolves and calls the method bindings written in templates. Check vets the JSON against
 * the component registry and returns an error text, or nothing when it is acceptable. Apply then
 * copies the fields and looks up the target, and Invoke calls the method by name on it. Apply
 * reads its keys without testing them, so Check has to pass first.
 */
#include "engine/ui/MethodBinding.h"

#include <climits>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine::ui {

bool MethodBinding::Invoke() const {
    Component* c = Target.Get();
    // A component already being destroyed counts as gone, even while the reference still resolves.
    if (!c || c->IsDestroying()) return false;
    // The presence of Arg picks the registry call; Check has matched it to what the method takes.
    return Arg ? ComponentRegistry::Invoke(*c, Method, *Arg) : ComponentRegistry::Invoke(*c, Method);
}

}  // namespace engine::ui

namespace engine {

std::optional<std::string> FieldCodec<ui::MethodBinding>::Check(const nlohmann::json& j) {
    const char* const form = "expected {\"node\": path, \"component\": class, \"method\": name[, \"arg\": int]}";
    if (!j.is_object()) return form;
    for (const char* key : {"node", "component", "method"})
        if (!j.contains(key) || !j[key].is_string()) return form;
    const bool hasArg = j.contains("arg");
    if (hasArg && (!j["arg"].is_number_integer() || j["arg"].get<int64_t>() < INT32_MIN || j["arg"].get<int64_t>() > INT32_MAX))
        return "\"arg\" must be a 32-bit integer";
    // The required keys are known to be present here, so a larger count means an unknown key:
    // three without "arg", four with it.
    if (j.size() != (hasArg ? 4u : 3u)) return form;
    std::string cls = j["component"].get<std::string>(), method = j["method"].get<std::string>();
    const ClassInfo* info = ComponentRegistry::Find(cls);
    if (!info) return "unknown component class '" + cls + "'";
    const MethodInfo* found = ComponentRegistry::FindMethod(*info, method);
    if (!found) return "class '" + cls + "' has no method '" + method + "'";
    if (found->TakesInt() && !hasArg) return "method '" + method + "' of '" + cls + "' needs an \"arg\"";
    if (!found->TakesInt() && hasArg) return "method '" + method + "' of '" + cls + "' takes no \"arg\"";
    return std::nullopt;
}

void FieldCodec<ui::MethodBinding>::Apply(ui::MethodBinding& field, const nlohmann::json& j,
                                          const RefResolver& resolver) {
    field.NodePath = j["node"].get<std::string>();
    field.ComponentClass = j["component"].get<std::string>();
    field.Method = j["method"].get<std::string>();
    field.Arg = j.contains("arg") ? std::optional<int32_t>(j["arg"].get<int32_t>()) : std::nullopt;
    // Cleared before the lookup, so a failed one cannot leave an earlier target bound.
    field.Target = nullptr;
    Node* node = resolver.FindNode(field.NodePath);
    // Either lookup may fail; the warning below tells a missing node from a missing component.
    Component* c = node ? detail::FindComponentByClass(node, field.ComponentClass) : nullptr;
    if (!c) {
        Log::Warning("Method binding " + field.ComponentClass + "." + field.Method + ": no " +
                     (node ? "component of that class on node '" : "node '") + field.NodePath + "'");
        return;
    }
    field.Target = c;
}

}  // namespace engine
