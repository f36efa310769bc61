/*
 * Lets a record type's own Describe drive the reading of a JSON object, so the C++ field list
 * decides both what is read and which keys are stray. Fill starts at the row; the call operator
 * looks up one named field and hands its value to Read, which picks a branch by C++ type and
 * returns to ReadRecord for nested records. A path grows along this recursion, so an error deep
 * inside a row names the exact spot.
 */
#pragma once
// Field visitor that reads a record from one JSON object of a table source. Every field
// of the record must be present (an optional record may be absent or null), no other key
// may appear, and values must have the field's type: integers within 32 bits, finite
// floats, booleans, strings, enum member names, arrays for lists, objects for records.
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "cfg/lib/SourceError.h"
#include "tables/CfgEnums.h"
#include "tables/CfgFieldTraits.h"
#include "tables/CfgRecord.h"

namespace cfgtool {

class JsonRowReader {
public:
    // Raises SourceError (field and problem; the caller adds file and row).
    template <class T>
    static void Fill(const nlohmann::json& object, T& record) {
        ReadRecord(object, record, "");
    }

    template <class T>
    void operator()(const char* name, T& field) {
        // Noted before any check, so that after Describe the set holds the names the record knows
        // and ReadRecord can report the other keys.
        _seen.insert(name);
        const std::string path = _prefix + name;
        auto it = _object.find(name);
        // Null counts as absent only for an optional field; for a required one it goes on to Read
        // and fails there as a wrong type.
        if (it == _object.end() || (cfgs::CfgIsOptional<T>::value && it->is_null())) {
            if constexpr (cfgs::CfgIsOptional<T>::value) {
                field.reset();
                return;
            } else {
                throw SourceError::InField(path, "missing");
            }
        }
        Read(*it, field, path);
    }

private:
    JsonRowReader(const nlohmann::json& object, std::string prefix) : _object(object), _prefix(std::move(prefix)) {}

    template <class T>
    static void ReadRecord(const nlohmann::json& j, T& record, const std::string& path) {
        if (!j.is_object()) throw SourceError::InField(path, "expected an object");
        // A nested record at "Boss[0]" gets the prefix "Boss[0].", while the row itself gets none.
        JsonRowReader reader(j, path.empty() ? "" : path + ".");
        T::Describe(record, reader);
        for (const auto& item : j.items())
            if (!reader._seen.count(item.key()))
                throw SourceError::InField(reader._prefix + item.key(), "unknown field");
    }

    template <class T>
    static void Read(const nlohmann::json& j, T& v, const std::string& path) {
        if constexpr (std::is_same_v<T, int32_t>) {
            if (!j.is_number_integer()) throw SourceError::InField(path, "expected an integer");
            // Large unsigned values must be caught before the signed read: 18446744073709551615
            // would wrap to -1 as int64_t and pass the range test below.
            const bool tooBig = j.is_number_unsigned() && j.get<uint64_t>() > uint64_t{INT32_MAX};
            const int64_t wide = tooBig ? 0 : j.get<int64_t>();
            if (tooBig || wide < INT32_MIN || wide > INT32_MAX)
                throw SourceError::InField(path, "integer out of 32-bit range");
            v = static_cast<int32_t>(wide);
        } else if constexpr (std::is_same_v<T, float>) {
            if (!j.is_number()) throw SourceError::InField(path, "expected a number");
            const double d = j.get<double>();
            // Checked while still a double, because 1e39 is a valid double but lies beyond float,
            // and casting it would be undefined behaviour.
            if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
                throw SourceError::InField(path, "number out of float range");
            v = static_cast<float>(d);
        } else if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) throw SourceError::InField(path, "expected true or false");
            v = j.get<bool>();
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!j.is_string()) throw SourceError::InField(path, "expected a string");
            v = j.get<std::string>();
        } else if constexpr (std::is_enum_v<T>) {
            if (!j.is_string()) throw SourceError::InField(path, "expected an enum member name");
            auto member = cfgs::CfgEnumFromName<T>(j.get<std::string>());
            if (!member) throw SourceError::InField(path, "unknown enum member \"" + j.get<std::string>() + "\"");
            v = *member;
        } else if constexpr (cfgs::CfgIsList<T>::value) {
            if (!j.is_array()) throw SourceError::InField(path, "expected a list");
            v.clear();
            // Each element is appended first and then filled in place, with its zero-based index
            // added to the path.
            for (size_t i = 0; i < j.size(); ++i) Read(j[i], v.emplace_back(), path + "[" + std::to_string(i) + "]");
        } else if constexpr (cfgs::CfgIsOptional<T>::value) {
            Read(j, v.emplace(), path);
        } else {
            static_assert(cfgs::CfgRecordType<T>, "not a table field type");
            ReadRecord(j, v, path);
        }
    }

    const nlohmann::json& _object;
    std::string _prefix;
    std::set<std::string> _seen;
};

}  // namespace cfgtool
