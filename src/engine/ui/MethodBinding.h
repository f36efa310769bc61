#pragma once
// A template's binding of a control's event to a named method of a component: in JSON
// {"node": "path/from/template/root", "component": "ClassName", "method": "Name"}, plus
// "arg": N (an int) exactly when the method takes one.
// The class and method are checked when the template loads; the target component is
// resolved when the copy is built (a missing node or component logs a warning and
// leaves the binding empty, so it does nothing). Invoking calls the method through the
// component registry, so overrides registered on a derived class are the ones called.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/Ref.h"

namespace engine {
class Component;
}

namespace engine::ui {

struct MethodBinding {
    std::string NodePath;
    std::string ComponentClass;
    std::string Method;
    std::optional<int32_t> Arg;
    Ref<Component> Target;

    // Calls the method when the target is still alive; false when it is not.
    bool Invoke() const;
};

}  // namespace engine::ui

namespace engine {

template <>
struct FieldCodec<ui::MethodBinding> {
    static std::optional<std::string> Check(const nlohmann::json& j);
    static void Apply(ui::MethodBinding& field, const nlohmann::json& j, const RefResolver& resolver);
};

}  // namespace engine
