#pragma once
// How a component field's value is written in a template (JSON) and applied to the field.
// Each supported C++ type has one codec: Check() validates the JSON at load time, so a
// template that loaded can always be instantiated; Apply() writes the value.
//
// Forms: int/float/bool/string as JSON scalars; enums as integers; Vec2/Vec3/Color as
// arrays of 2/3/4 numbers (colour alpha optional); node references as {"node": "a/b"}
// (a path relative to the template root, "" for the root itself); component references
// as {"node": "a/b", "component": "ClassName"}; lists as arrays; null leaves a
// reference empty. Numbers must fit their field: a float finite as a float (1e308 would
// turn into infinity), an integer or enum within its type.
//
// The codecs read JSON only through the functions of FieldCodec.cpp, so that the headers
// of every component, and the sources registering their fields, need not parse the JSON
// library.
#include <cstddef>
#include <cstdint>
#include <limits>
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
// "expected an integer" + `what` unless `j` is an integer, "the integer is out of range"
// unless it lies within [min, max].
std::optional<std::string> CheckInteger(const nlohmann::json& j, const char* what, int64_t min, uint64_t max);
int64_t IntegerOf(const nlohmann::json& j);
uint64_t UnsignedOf(const nlohmann::json& j);
// For a checked number: "must be from min to max" unless it lies within.
std::optional<std::string> CheckRange(const nlohmann::json& j, double min, double max);

// The range of an integer type, for CheckInteger.
template <class T>
constexpr int64_t LowestOf() {
    if constexpr (std::is_signed_v<T>) return static_cast<int64_t>(std::numeric_limits<T>::min());
    else return 0;
}
template <class T>
constexpr uint64_t HighestOf() {
    return static_cast<uint64_t>(std::numeric_limits<T>::max());
}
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
    static std::optional<std::string> Check(const nlohmann::json& j) {
        return detail::CheckInteger(j, "", detail::LowestOf<T>(), detail::HighestOf<T>());
    }
    static void Apply(T& field, const nlohmann::json& j, const RefResolver&) {
        if constexpr (std::is_unsigned_v<T>) field = static_cast<T>(detail::UnsignedOf(j));
        else field = static_cast<T>(detail::IntegerOf(j));
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    using Underlying = std::underlying_type_t<T>;
    static std::optional<std::string> Check(const nlohmann::json& j) {
        return detail::CheckInteger(j, " (enum value)", detail::LowestOf<Underlying>(), detail::HighestOf<Underlying>());
    }
    static void Apply(T& field, const nlohmann::json& j, const RefResolver&) {
        if constexpr (std::is_unsigned_v<Underlying>) field = static_cast<T>(detail::UnsignedOf(j));
        else field = static_cast<T>(detail::IntegerOf(j));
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
