#pragma once
// The JSON form of saved collections. nlohmann's own forms differ from ours in two ways that
// matter for stored data, so they are fixed here:
// - a map with integer keys is an object with decimal member names ({"1":250,"2":30}), not
//   an array of pairs;
// - members and elements keep the collection's iteration order (ordered_json), where
//   nlohmann::json would sort member names as text ("10" before "2").
// Decoding is strict: an integer element must be a JSON integer within range, a member name
// an integer in decimal. Anything else throws, and the caller treats the entry as corrupt.
// Other types fall back to nlohmann's own conversion (to_json/from_json on nlohmann::json).
#include <charconv>
#include <concepts>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

template <class T>
struct SaveJsonCodec {
    static nlohmann::ordered_json Encode(const T& value) { return nlohmann::ordered_json(nlohmann::json(value)); }
    static T Decode(const nlohmann::ordered_json& json) { return nlohmann::json(json).template get<T>(); }
};

template <class T>
concept SaveInteger = std::is_integral_v<T> && !std::is_same_v<T, bool>;

template <class T>
concept SaveIntKeyMap = requires { typename T::key_type; typename T::mapped_type; } &&
                        SaveInteger<typename T::key_type>;

// Lists and sets; maps and strings are excluded (they have their own forms).
template <class T>
concept SaveSequence = requires(T& c, const typename T::value_type& v) { c.insert(c.end(), v); } &&
                       !requires { typename T::mapped_type; } && !requires { typename T::traits_type; };

template <SaveInteger T>
struct SaveJsonCodec<T> {
    static nlohmann::ordered_json Encode(T value) { return value; }
    static T Decode(const nlohmann::ordered_json& json) {
        if (json.is_number_unsigned()) return Checked(json.get<uint64_t>() <= uint64_t(std::numeric_limits<T>::max()), json);
        if (json.is_number_integer()) {
            int64_t v = json.get<int64_t>();
            bool fits = std::is_signed_v<T> ? v >= int64_t(std::numeric_limits<T>::min()) &&
                                                  v <= int64_t(std::numeric_limits<T>::max())
                                            : v >= 0 && uint64_t(v) <= uint64_t(std::numeric_limits<T>::max());
            return Checked(fits, json);
        }
        throw std::invalid_argument("expected an integer, found " + json.dump());
    }

private:
    static T Checked(bool fits, const nlohmann::ordered_json& json) {
        if (!fits) throw std::out_of_range("integer out of range: " + json.dump());
        return json.get<T>();
    }
};

template <SaveIntKeyMap T>
struct SaveJsonCodec<T> {
    using Key = typename T::key_type;
    using Mapped = typename T::mapped_type;

    static nlohmann::ordered_json Encode(const T& map) {
        nlohmann::ordered_json json = nlohmann::ordered_json::object();
        for (const auto& [key, value] : map) json[std::to_string(key)] = SaveJsonCodec<Mapped>::Encode(value);
        return json;
    }
    static T Decode(const nlohmann::ordered_json& json) {
        if (!json.is_object()) throw std::invalid_argument("expected an object, found " + json.dump());
        T map;
        for (const auto& [name, value] : json.items()) map.emplace(ParseKey(name), SaveJsonCodec<Mapped>::Decode(value));
        return map;
    }

private:
    static Key ParseKey(const std::string& name) {
        Key key{};
        const char* end = name.data() + name.size();
        auto [stop, error] = std::from_chars(name.data(), end, key);
        if (name.empty() || error != std::errc() || stop != end)
            throw std::invalid_argument("member name is not an integer: \"" + name + "\"");
        return key;
    }
};

template <SaveSequence T>
struct SaveJsonCodec<T> {
    using Element = typename T::value_type;

    static nlohmann::ordered_json Encode(const T& items) {
        nlohmann::ordered_json json = nlohmann::ordered_json::array();
        for (const Element& item : items) json.push_back(SaveJsonCodec<Element>::Encode(item));
        return json;
    }
    static T Decode(const nlohmann::ordered_json& json) {
        if (!json.is_array()) throw std::invalid_argument("expected an array, found " + json.dump());
        T items;
        for (const auto& element : json) items.insert(items.end(), SaveJsonCodec<Element>::Decode(element));
        return items;
    }
};
