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
//
// nlohmann walks a value recursively (dump, copy, destruction), so stored text nested deeper
// than any real entry is refused before it is parsed (SaveJsonBounds), and error texts quote a
// short excerpt of the value, never the whole.
#include <algorithm>
#include <charconv>
#include <concepts>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

struct SaveJsonBounds {
    // Real entries nest two or three levels; this leaves room and keeps walks shallow.
    static constexpr int MaxDepth = 32;
    static constexpr size_t ExcerptLength = 80;

    // The deepest nesting of arrays and objects in text (brackets inside strings are text).
    // Counting stops just past MaxDepth, so the answer is at most MaxDepth + 1.
    static int NestingDepth(std::string_view text) {
        int depth = 0, deepest = 0;
        bool inString = false, escaped = false;
        for (char c : text) {
            if (inString) {
                if (escaped) escaped = false;
                else if (c == '\\') escaped = true;
                else if (c == '"') inString = false;
            } else if (c == '"') {
                inString = true;
            } else if (c == '[' || c == '{') {
                deepest = std::max(deepest, ++depth);
                if (deepest > MaxDepth) break;
            } else if (c == ']' || c == '}') {
                --depth;
            }
        }
        return deepest;
    }

    // text cut to at most length bytes on a character boundary, with "…" where cut.
    static std::string Cut(std::string_view text, size_t length = ExcerptLength) {
        if (text.size() <= length) return std::string(text);
        size_t cut = length;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        return std::string(text.substr(0, cut)) + "\u2026";
    }

    // A short rendering of json for an error text: at most a few levels and ExcerptLength
    // bytes are walked, however large the value.
    static std::string Excerpt(const nlohmann::ordered_json& json) {
        std::string out;
        Append(json, out, 0);
        return Cut(out);
    }

private:
    static constexpr int ExcerptDepth = 3;

    static void Append(const nlohmann::ordered_json& json, std::string& out, int depth) {
        if (out.size() > ExcerptLength) return;
        if (json.is_string()) {
            // Cut first: a string may be megabytes long. A cut character becomes U+FFFD.
            const std::string& text = json.get_ref<const std::string&>();
            nlohmann::ordered_json head = text.substr(0, ExcerptLength + 1);
            out += head.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
            return;
        }
        if (!json.is_structured()) {
            out += json.dump();
            return;
        }
        const bool object = json.is_object();
        out += object ? '{' : '[';
        if (depth >= ExcerptDepth && !json.empty()) out += "\u2026";
        for (auto it = json.begin(); depth < ExcerptDepth && it != json.end() && out.size() <= ExcerptLength; ++it) {
            if (it != json.begin()) out += ',';
            if (object) {
                Append(nlohmann::ordered_json(it.key()), out, depth + 1);
                out += ':';
            }
            Append(*it, out, depth + 1);
        }
        out += object ? '}' : ']';
    }
};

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
        throw std::invalid_argument("expected an integer, found " + SaveJsonBounds::Excerpt(json));
    }

private:
    static T Checked(bool fits, const nlohmann::ordered_json& json) {
        if (!fits) throw std::out_of_range("integer out of range: " + SaveJsonBounds::Excerpt(json));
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
        if (!json.is_object()) throw std::invalid_argument("expected an object, found " + SaveJsonBounds::Excerpt(json));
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
            throw std::invalid_argument("member name is not an integer: " +
                                        SaveJsonBounds::Excerpt(nlohmann::ordered_json(name)));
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
        if (!json.is_array()) throw std::invalid_argument("expected an array, found " + SaveJsonBounds::Excerpt(json));
        T items;
        for (const auto& element : json) items.insert(items.end(), SaveJsonCodec<Element>::Decode(element));
        return items;
    }
};
