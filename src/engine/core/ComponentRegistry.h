#pragma once
// Component classes known by name: how to create one, its named fields (set from
// templates) and its named methods (bound to buttons, toggles and animation events).
//
// Registration is explicit: each module has a function that registers its classes and
// the program calls them at start. (Self-registering statics would be dropped by the
// linker from static libraries.) Registering the same name again replaces the class.
//
//   ComponentRegistry::Register<Spinner>("Spinner")
//       .Field("Speed", &Spinner::Speed)
//       .Method("Reverse", &Spinner::Reverse);
//
// A class may also declare `static void Reflect(ClassBuilder<T>&)`; Register calls it,
// which lets the class expose private members.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Node.h"

namespace engine {

struct FieldInfo {
    std::string Name;
    std::function<std::optional<std::string>(const nlohmann::json&)> Check;
    std::function<void(Component&, const nlohmann::json&, const RefResolver&)> Apply;
};

// A bindable method takes nothing, or one int that its binding supplies (a level
// button passing its level). Exactly one of the two callables is set.
struct MethodInfo {
    std::string Name;
    std::function<void(Component&)> Invoke;
    std::function<void(Component&, int32_t)> InvokeInt;

    bool TakesInt() const { return static_cast<bool>(InvokeInt); }
};

struct ClassInfo {
    std::string Name;
    std::function<std::unique_ptr<Component>()> Create;
    ComponentHooks Hooks;
    std::vector<FieldInfo> Fields;
    std::vector<MethodInfo> Methods;
    std::string BaseName;  // fields and methods of the base are inherited

    const FieldInfo* FindField(const std::string& name) const;
    const MethodInfo* FindMethod(const std::string& name) const;
};

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : _info(info) {}

    template <class F>
    ClassBuilder& Field(const std::string& name, F T::*member) {
        _info.Fields.push_back(
            {name, [](const nlohmann::json& j) { return FieldCodec<F>::Check(j); },
             [member](Component& c, const nlohmann::json& j, const RefResolver& r) {
                 FieldCodec<F>::Apply(static_cast<T&>(c).*member, j, r);
             }});
        return *this;
    }
    // A number field that must also lie within [min, max]: sizes whose absurd values
    // would cost the game its memory or its frame (a font size, a collider's radius).
    template <class F>
    ClassBuilder& Field(const std::string& name, F T::*member, double min, double max) {
        static_assert(std::is_arithmetic_v<F>, "a range applies to a number field");
        Field(name, member);
        auto check = std::move(_info.Fields.back().Check);
        _info.Fields.back().Check = [check, min, max](const nlohmann::json& j) -> std::optional<std::string> {
            if (auto err = check(j)) return err;
            return detail::CheckRange(j, min, max);
        };
        return *this;
    }
    ClassBuilder& Method(const std::string& name, void (T::*method)()) {
        _info.Methods.push_back({name, [method](Component& c) { (static_cast<T&>(c).*method)(); }, nullptr});
        return *this;
    }
    ClassBuilder& Method(const std::string& name, void (T::*method)(int32_t)) {
        _info.Methods.push_back(
            {name, nullptr, [method](Component& c, int32_t arg) { (static_cast<T&>(c).*method)(arg); }});
        return *this;
    }
    // Inherit the named fields and methods of an already registered base class.
    ClassBuilder& Base(const std::string& baseName) {
        _info.BaseName = baseName;
        return *this;
    }

private:
    ClassInfo& _info;
};

class ComponentRegistry {
public:
    template <class T>
    static ClassBuilder<T> Register(const std::string& name) {
        ClassInfo& info = Define(name);
        info.Create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        info.Hooks = HooksOf<T>();
        ClassBuilder<T> builder(info);
        if constexpr (requires(ClassBuilder<T>& b) { T::Reflect(b); }) T::Reflect(builder);
        return builder;
    }

    static const ClassInfo* Find(const std::string& name);
    // Adds a component of a registered class; nullptr (and a log line) when unknown.
    static Component* AddComponent(Node& node, const std::string& className);
    // Looks a field up on the class and then on its bases.
    static const FieldInfo* FindField(const ClassInfo& info, const std::string& name);
    static const MethodInfo* FindMethod(const ClassInfo& info, const std::string& name);
    // Calls the named method on a component of a registered class; false when unknown or
    // when the method takes an int (those need the second form, and the reverse).
    static bool Invoke(Component& component, const std::string& methodName);
    static bool Invoke(Component& component, const std::string& methodName, int32_t arg);
    // Whether a component's class is `className` or derives from it by registration.
    static bool IsA(const Component& component, const std::string& className);

private:
    static ClassInfo& Define(const std::string& name);
    static std::map<std::string, ClassInfo>& Classes();
};

}  // namespace engine
