/*
 * Writes records by double dispatch: Put on a record calls its Describe, which calls operator()
 * for each field, which returns to Put. The one state is the CfgWriter, which belongs to the
 * caller and is appended to.
 */
#pragma once
// Field visitor that writes a record in the data-file encoding, in Describe order.
#include "tables/CfgFieldTraits.h"
#include "tables/CfgRecord.h"
#include "tables/CfgWriter.h"

namespace cfgs {

class CfgEncoder {
public:
    template <class T>
    static void Write(CfgWriter& out, const T& record) {
        CfgEncoder encoder(out);
        encoder.Put(record);
    }

    // The name is dropped because the format is positional: a field is identified by its place in
    // Describe.
    template <class T>
    void operator()(const char* /*name*/, const T& field) {
        Put(field);
    }

private:
    explicit CfgEncoder(CfgWriter& out) : _out(out) {}

    template <class T>
    void Put(const T& v) {
        if constexpr (std::is_same_v<T, int32_t>) {
            _out.WriteInt(v);
        } else if constexpr (std::is_same_v<T, float>) {
            _out.WriteFloat(v);
        } else if constexpr (std::is_same_v<T, bool>) {
            _out.WriteBool(v);
        } else if constexpr (std::is_same_v<T, std::string>) {
            _out.WriteString(v);
        } else if constexpr (std::is_enum_v<T>) {
            _out.WriteInt(static_cast<int32_t>(v));
        } else if constexpr (CfgIsList<T>::value) {
            // The count goes before the elements, so a list of 5 and 200 becomes 02 05 80 C8 and
            // an empty list is the single byte 00.
            _out.WriteInt(static_cast<int32_t>(v.size()));
            for (const auto& e : v) Put(e);
        } else if constexpr (CfgIsOptional<T>::value) {
            // The flag is written even when the value is absent, since the decoder reads it to
            // decide whether a record follows.
            _out.WriteBool(v.has_value());
            if (v) Put(*v);
        } else {
            static_assert(CfgRecordType<T>, "not a table field type");
            T::Describe(v, *this);
        }
    }

    CfgWriter& _out;
};

}  // namespace cfgs
