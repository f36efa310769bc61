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
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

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

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static std::optional<std::string> Check(const nlohmann::json& j) {
        if (!j.is_number_integer()) return "expected an integer";
        return std::nullopt;
    }
    static void Apply(T& field, const nlohmann::json& j, const RefResolver&) { field = j.get<T>(); }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static std::optional<std::string> Check(const nlohmann::json& j) {
        if (!j.is_number_integer()) return "expected an integer (enum value)";
        return std::nullopt;
    }
    static void Apply(T& field, const nlohmann::json& j, const RefResolver&) {
        field = static_cast<T>(j.get<int>());
    }
};

template <>
struct FieldCodec<bool> {
    static std::optional<std::string> Check(const nlohmann::json& j) {
        if (!j.is_boolean()) return "expected true or false";
        return std::nullopt;
    }
    static void Apply(bool& field, const nlohmann::json& j, const RefResolver&) { field = j.get<bool>(); }
};

template <>
struct FieldCodec<float> {
    static std::optional<std::string> Check(const nlohmann::json& j) {
        if (!j.is_number()) return "expected a number";
        return std::nullopt;
    }
    static void Apply(float& field, const nlohmann::json& j, const RefResolver&) { field = j.get<float>(); }
};

template <>
struct FieldCodec<std::string> {
    static std::optional<std::string> Check(const nlohmann::json& j) {
        if (!j.is_string()) return "expected a string";
        return std::nullopt;
    }
    static void Apply(std::string& field, const nlohmann::json& j, const RefResolver&) {
        field = j.get<std::string>();
    }
};

namespace detail {
inline std::optional<std::string> CheckNumbers(const nlohmann::json& j, size_t min, size_t max) {
    if (!j.is_array() || j.size() < min || j.size() > max)
        return "expected an array of " + std::to_string(min) +
               (min == max ? "" : " to " + std::to_string(max)) + " numbers";
    for (auto& v : j)
        if (!v.is_number()) return "expected numbers only";
    return std::nullopt;
}
}  // namespace detail

template <>
struct FieldCodec<Vec2> {
    static std::optional<std::string> Check(const nlohmann::json& j) { return detail::CheckNumbers(j, 2, 2); }
    static void Apply(Vec2& f, const nlohmann::json& j, const RefResolver&) { f = {j[0].get<float>(), j[1].get<float>()}; }
};

template <>
struct FieldCodec<Vec3> {
    static std::optional<std::string> Check(const nlohmann::json& j) { return detail::CheckNumbers(j, 3, 3); }
    static void Apply(Vec3& f, const nlohmann::json& j, const RefResolver&) {
        f = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    }
};

template <>
struct FieldCodec<Color> {
    static std::optional<std::string> Check(const nlohmann::json& j) { return detail::CheckNumbers(j, 3, 4); }
    static void Apply(Color& f, const nlohmann::json& j, const RefResolver&) {
        f = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.0f};
    }
};

namespace detail {
inline std::optional<std::string> CheckRef(const nlohmann::json& j, bool needComponent) {
    if (j.is_null()) return std::nullopt;
    if (!j.is_object() || !j.contains("node") || !j["node"].is_string())
        return needComponent ? "expected {\"node\": path, \"component\": class}" : "expected {\"node\": path}";
    if (needComponent && (!j.contains("component") || !j["component"].is_string()))
        return "expected {\"node\": path, \"component\": class}";
    return std::nullopt;
}
// Finds the component of class `className` (or derived from it) on a node.
Component* FindComponentByClass(Node* node, const std::string& className);
}  // namespace detail

template <>
struct FieldCodec<Ref<Node>> {
    static std::optional<std::string> Check(const nlohmann::json& j) { return detail::CheckRef(j, false); }
    static void Apply(Ref<Node>& f, const nlohmann::json& j, const RefResolver& r) {
        f = j.is_null() ? nullptr : r.FindNode(j["node"].get<std::string>());
    }
};

template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static std::optional<std::string> Check(const nlohmann::json& j) { return detail::CheckRef(j, true); }
    static void Apply(Ref<T>& f, const nlohmann::json& j, const RefResolver& r) {
        f = nullptr;
        if (j.is_null()) return;
        Node* node = r.FindNode(j["node"].get<std::string>());
        if (!node) return;
        f = dynamic_cast<T*>(detail::FindComponentByClass(node, j["component"].get<std::string>()));
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::optional<std::string> Check(const nlohmann::json& j) {
        if (!j.is_array()) return "expected an array";
        for (size_t i = 0; i < j.size(); ++i)
            if (auto err = FieldCodec<T>::Check(j[i])) return "element " + std::to_string(i) + ": " + *err;
        return std::nullopt;
    }
    static void Apply(std::vector<T>& f, const nlohmann::json& j, const RefResolver& r) {
        f.assign(j.size(), T{});
        for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::Apply(f[i], j[i], r);
    }
};

}  // namespace engine
