/*
 * Validates JSON values for component fields and converts them to C++ values. Work comes in two
 * phases: a Check returns an error text or nothing, and the matching Apply then reads the value
 * without testing its shape again. Apply must therefore only see JSON that its own Check accepted.
 * The detail functions give the header's templates their access to JSON, while the codecs for
 * fixed types are defined here directly.
 */
#include "engine/core/FieldCodec.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"

namespace engine {

namespace {
// A JSON number a float holds as a finite value (a double beyond float's range would
// turn into infinity).
bool IsFloatNumber(const nlohmann::json& j) {
    double v = j.get<double>();
    return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max();
}

// Both bounds are inclusive: 3 and 4 accept a colour with or without alpha, and give "expected an
// array of 3 to 4 numbers" otherwise.
std::optional<std::string> CheckNumbers(const nlohmann::json& j, size_t min, size_t max) {
    if (!j.is_array() || j.size() < min || j.size() > max)
        return "expected an array of " + std::to_string(min) +
               (min == max ? "" : " to " + std::to_string(max)) + " numbers";
    for (auto& v : j) {
        if (!v.is_number()) return "expected numbers only";
        if (!IsFloatNumber(v)) return "a number is out of range";
    }
    return std::nullopt;
}

// %g keeps six significant digits and drops trailing zeros: 0.5 prints as "0.5", 1000000 as
// "1e+06".
std::string FormatNumber(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}
}  // namespace

namespace detail {

std::optional<std::string> CheckInteger(const nlohmann::json& j, const char* what, int64_t min, uint64_t max) {
    if (!j.is_number_integer()) return std::string("expected an integer") + what;
    // The unsigned branch needs no test against min, because LowestOf is zero or negative. In the
    // signed branch a negative value skips the comparison with max, since the cast would turn -1
    // into 2^64 - 1. For an int8_t field (-128 to 127), -5 passes and 300 fails; for an unsigned
    // field, -1 already fails against a min of 0.
    bool fits = j.is_number_unsigned() ? j.get<uint64_t>() <= max
                                       : j.get<int64_t>() >= min &&
                                             (j.get<int64_t>() < 0 || static_cast<uint64_t>(j.get<int64_t>()) <= max);
    if (!fits) return "the integer is out of range";
    return std::nullopt;
}

int64_t IntegerOf(const nlohmann::json& j) { return j.get<int64_t>(); }

// Kept apart from IntegerOf because a uint64_t field can hold values above INT64_MAX, which do not
// fit a signed read.
uint64_t UnsignedOf(const nlohmann::json& j) { return j.get<uint64_t>(); }

std::optional<std::string> CheckRange(const nlohmann::json& j, double min, double max) {
    double v = j.get<double>();
    // Written as a negated "inside" test so that a NaN, for which each comparison is false, is
    // refused too.
    if (!(v >= min && v <= max)) return "must be from " + FormatNumber(min) + " to " + FormatNumber(max);
    return std::nullopt;
}

std::optional<std::string> CheckArray(const nlohmann::json& j) {
    if (!j.is_array()) return "expected an array";
    return std::nullopt;
}

size_t ArraySize(const nlohmann::json& j) { return j.size(); }

const nlohmann::json& ArrayElement(const nlohmann::json& j, size_t index) { return j[index]; }

std::optional<std::string> CheckRef(const nlohmann::json& j, bool needComponent) {
    // Null is a valid reference and leaves the field empty.
    if (j.is_null()) return std::nullopt;
    // contains() must come before j["node"]: on a const object, operator[] with a missing key is
    // undefined behaviour in nlohmann::json.
    if (!j.is_object() || !j.contains("node") || !j["node"].is_string())
        return needComponent ? "expected {\"node\": path, \"component\": class}" : "expected {\"node\": path}";
    if (needComponent && (!j.contains("component") || !j["component"].is_string()))
        return "expected {\"node\": path, \"component\": class}";
    return std::nullopt;
}

// Expects JSON that passed CheckRef with needComponent set, as both keys are read without a test.
// The class may be a base of the component's own, because the match goes through IsA.
Component* ResolveComponent(const nlohmann::json& j, const RefResolver& resolver) {
    if (j.is_null()) return nullptr;
    Node* node = resolver.FindNode(j["node"].get<std::string>());
    if (!node) return nullptr;
    return FindComponentByClass(node, j["component"].get<std::string>());
}

}  // namespace detail

std::optional<std::string> FieldCodec<bool>::Check(const nlohmann::json& j) {
    if (!j.is_boolean()) return "expected true or false";
    return std::nullopt;
}
void FieldCodec<bool>::Apply(bool& field, const nlohmann::json& j, const RefResolver&) { field = j.get<bool>(); }

std::optional<std::string> FieldCodec<float>::Check(const nlohmann::json& j) {
    if (!j.is_number()) return "expected a number";
    if (!IsFloatNumber(j)) return "the number is out of range";
    return std::nullopt;
}
void FieldCodec<float>::Apply(float& field, const nlohmann::json& j, const RefResolver&) { field = j.get<float>(); }

std::optional<std::string> FieldCodec<std::string>::Check(const nlohmann::json& j) {
    if (!j.is_string()) return "expected a string";
    return std::nullopt;
}
void FieldCodec<std::string>::Apply(std::string& field, const nlohmann::json& j, const RefResolver&) {
    field = j.get<std::string>();
}

std::optional<std::string> FieldCodec<Vec2>::Check(const nlohmann::json& j) { return CheckNumbers(j, 2, 2); }
void FieldCodec<Vec2>::Apply(Vec2& f, const nlohmann::json& j, const RefResolver&) {
    f = {j[0].get<float>(), j[1].get<float>()};
}

std::optional<std::string> FieldCodec<Vec3>::Check(const nlohmann::json& j) { return CheckNumbers(j, 3, 3); }
void FieldCodec<Vec3>::Apply(Vec3& f, const nlohmann::json& j, const RefResolver&) {
    f = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

std::optional<std::string> FieldCodec<Color>::Check(const nlohmann::json& j) { return CheckNumbers(j, 3, 4); }
void FieldCodec<Color>::Apply(Color& f, const nlohmann::json& j, const RefResolver&) {
    // Without a fourth number alpha is 1, so [1, 0, 0] becomes opaque red.
    f = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.0f};
}

void FieldCodec<Ref<Node>>::Apply(Ref<Node>& f, const nlohmann::json& j, const RefResolver& r) {
    // The null test comes first because a null value has no "node" key to read.
    f = j.is_null() ? nullptr : r.FindNode(j["node"].get<std::string>());
}

}  // namespace engine
