#pragma once
// The debug text form of a record: "{ " then "name:value," per field (names in lower
// camel case), then "}". Lists are "[a,b]", an absent optional is "null", enums show their
// member name (or the number when outside the enum), floats the shortest exact form.
#include <string>

#include "tables/CfgEnums.h"
#include "tables/CfgFieldTraits.h"
#include "tables/CfgRecord.h"

namespace cfgs {

class CfgText {
public:
    template <class T>
    static std::string Of(const T& record) {
        CfgText text;
        text.Put(record);
        return std::move(text._out);
    }

    template <class T>
    void operator()(const char* name, const T& field) {
        AppendName(name);
        _out += ':';
        Put(field);
        _out += ',';
    }

    // Shortest text that reads back as the same float.
    static std::string FormatFloat(float value);

private:
    void AppendName(const char* pascalName);

    template <class T>
    void Put(const T& v) {
        if constexpr (std::is_same_v<T, int32_t>) {
            _out += std::to_string(v);
        } else if constexpr (std::is_same_v<T, float>) {
            _out += FormatFloat(v);
        } else if constexpr (std::is_same_v<T, bool>) {
            _out += v ? "true" : "false";
        } else if constexpr (std::is_same_v<T, std::string>) {
            _out += v;
        } else if constexpr (std::is_enum_v<T>) {
            if (auto name = CfgEnumName(v)) {
                _out += *name;
            } else {
                _out += std::to_string(static_cast<int32_t>(v));
            }
        } else if constexpr (CfgIsList<T>::value) {
            _out += '[';
            for (size_t i = 0; i < v.size(); ++i) {
                if (i > 0) _out += ',';
                Put(v[i]);
            }
            _out += ']';
        } else if constexpr (CfgIsOptional<T>::value) {
            if (v) {
                Put(*v);
            } else {
                _out += "null";
            }
        } else {
            static_assert(CfgRecordType<T>, "not a table field type");
            _out += "{ ";
            T::Describe(v, *this);
            _out += '}';
        }
    }

    std::string _out;
};

}  // namespace cfgs
