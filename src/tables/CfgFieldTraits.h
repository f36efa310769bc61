#pragma once
// Type classification shared by the field visitors (decoder, encoder, text, sources).
// The schemas use only: int32_t, float, bool, std::string, enums, nested records,
// std::vector of those, and std::optional of a record.
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace cfgs {

template <class T>
struct CfgIsList : std::false_type {};
template <class T>
struct CfgIsList<std::vector<T>> : std::true_type {};

template <class T>
struct CfgIsOptional : std::false_type {};
template <class T>
struct CfgIsOptional<std::optional<T>> : std::true_type {};

template <class T>
concept CfgScalar = std::is_same_v<T, int32_t> || std::is_same_v<T, float> || std::is_same_v<T, bool> ||
                    std::is_same_v<T, std::string> || std::is_enum_v<T>;

}  // namespace cfgs
