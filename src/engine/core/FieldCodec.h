#pragma once
// How a component field's value is written in a template (JSON) and applied to the field.
// Each supported C++ type has one codec: Check() validates the JSON at load time, so a
// template that loaded can always be instantiated; Apply() writes the value.
//
// Forms: int/float/bool/string as JSON scalars; enums as integers; Vec2/Vec3/Color as
// arrays of 2/3/4 numbers (colour alpha optional); node references as {"node": "a/b"}
// (a path relative to the template root, "" for the root itself); component references
// as {"node": "a/b", "component": "ClassName"}; lists as arrays; null leaves a
// reference empty.
//
// The codecs read JSON only through the functions of FieldCodec.cpp, so that the headers
// of every component, and the sources registering their fields, need not parse the JSON
// library.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Node;
class Component;

// Resolves reference paths while a template copy is being built.
class RefResolver {
public:
    virtual ~RefResolver() = default;
    virtual Node* FindNode(const std::string& path) const = 0;
};

template <class T, class Enable = void>
struct FieldCodec;  // unsupported field type: add a codec

namespace detail {
// "expected an integer" + `what` unless `j` is an integer.
std::optional<std::string> CheckInteger(const nlohmann::json& j, const char* what);
int64_t IntegerOf(const nlohmann::json& j);
std::optional<std::string> CheckArray(const nlohmann::json& j);
size_t ArraySize(const nlohmann::json& j);
const nlohmann::json& ArrayElement(const nlohmann::json& j, size_t index);
std::optional<std::string> CheckRef(const nlohmann::json& j, bool needComponent);
// The component a checked {"node", "component"} reference names, nullptr for null or
// when the node or the component is missing.
Component* ResolveComponent(const nlohmann::json& j, const RefResolver& resolver);
// Finds the component of class `className` (or derived from it) on a node.
Component* FindComponentByClass(Node* node, const std::string& className);
}  // namespace detail

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static std::optional<std::string> Check(const nlohmann::json& j) { return detail::CheckInteger(j, ""); }
    // Integers wrap into the field's type, as a plain conversion would.
    static void Apply(T& field, const nlohmann::json& j, const RefResolver&) {
        field = static_cast<T>(detail::IntegerOf(j));
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static std::optional<std::string> Check(const nlohmann::json& j) {
        return detail::CheckInteger(j, " (enum value)");
    }
    static void Apply(T& field, const nlohmann::json& j, const RefResolver&) {
        field = static_cast<T>(static_cast<int>(detail::IntegerOf(j)));
    }
};

template <>
struct FieldCodec<bool> {
    static std::optional<std::string> Check(const nlohmann::json& j);
    static void Apply(bool& field, const nlohmann::json& j, const RefResolver&);
};

template <>
struct FieldCodec<float> {
    static std::optional<std::string> Check(const nlohmann::json& j);
    static void Apply(float& field, const nlohmann::json& j, const RefResolver&);
};

template <>
struct FieldCodec<std::string> {
    static std::optional<std::string> Check(const nlohmann::json& j);
    static void Apply(std::string& field, const nlohmann::json& j, const RefResolver&);
};

template <>
struct FieldCodec<Vec2> {
    static std::optional<std::string> Check(const nlohmann::json& j);
    static void Apply(Vec2& field, const nlohmann::json& j, const RefResolver&);
};

template <>
struct FieldCodec<Vec3> {
    static std::optional<std::string> Check(const nlohmann::json& j);
    static void Apply(Vec3& field, const nlohmann::json& j, const RefResolver&);
};

template <>
struct FieldCodec<Color> {
    static std::optional<std::string> Check(const nlohmann::json& j);
    static void Apply(Color& field, const nlohmann::json& j, const RefResolver&);
};

template <>
struct FieldCodec<Ref<Node>> {
    static std::optional<std::string> Check(const nlohmann::json& j) { return detail::CheckRef(j, false); }
    static void Apply(Ref<Node>& field, const nlohmann::json& j, const RefResolver& resolver);
};

template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static std::optional<std::string> Check(const nlohmann::json& j) { return detail::CheckRef(j, true); }
    static void Apply(Ref<T>& f, const nlohmann::json& j, const RefResolver& r) {
        f = dynamic_cast<T*>(detail::ResolveComponent(j, r));
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::optional<std::string> Check(const nlohmann::json& j) {
        if (auto err = detail::CheckArray(j)) return err;
        for (size_t i = 0; i < detail::ArraySize(j); ++i)
            if (auto err = FieldCodec<T>::Check(detail::ArrayElement(j, i)))
                return "element " + std::to_string(i) + ": " + *err;
        return std::nullopt;
    }
    static void Apply(std::vector<T>& f, const nlohmann::json& j, const RefResolver& r) {
        f.assign(detail::ArraySize(j), T{});
        for (size_t i = 0; i < f.size(); ++i) FieldCodec<T>::Apply(f[i], detail::ArrayElement(j, i), r);
    }
};

}  // namespace engine
