#pragma once
// Field visitor that reads a record from a CfgBuf, field by field in Describe order.
#include "tables/CfgBuf.h"
#include "tables/CfgFieldTraits.h"
#include "tables/CfgRecord.h"

namespace cfgs {

class CfgDecoder {
public:
    template <class T>
    static void Fill(CfgBuf& buf, T& record) {
        CfgDecoder decoder(buf);
        decoder.Read(record);
    }

    template <class T>
    void operator()(const char* /*name*/, T& field) {
        Read(field);
    }

private:
    explicit CfgDecoder(CfgBuf& buf) : _buf(buf) {}

    template <class T>
    void Read(T& v) {
        if constexpr (std::is_same_v<T, int32_t>) {
            v = _buf.ReadInt();
        } else if constexpr (std::is_same_v<T, float>) {
            v = _buf.ReadFloat();
        } else if constexpr (std::is_same_v<T, bool>) {
            v = _buf.ReadBool();
        } else if constexpr (std::is_same_v<T, std::string>) {
            v = _buf.ReadString();
        } else if constexpr (std::is_enum_v<T>) {
            v = static_cast<T>(_buf.ReadInt());
        } else if constexpr (CfgIsList<T>::value) {
            // ReadSize is clamped to the unread bytes, so the reservation is bounded by
            // the file, never by a declared count.
            const int32_t n = _buf.ReadSize();
            v.clear();
            v.reserve(static_cast<size_t>(n));
            for (int32_t i = 0; i < n; ++i) Read(v.emplace_back());
        } else if constexpr (CfgIsOptional<T>::value) {
            if (_buf.ReadBool()) {
                Read(v.emplace());
            } else {
                v.reset();
            }
        } else {
            static_assert(CfgRecordType<T>, "not a table field type");
            T::Describe(v, *this);
        }
    }

    CfgBuf& _buf;
};

}  // namespace cfgs
