#pragma once
// Everything a record header needs: the base, the buffer, the enums, the visitors that
// its Describe drives (decoding, the debug text, the resolve pass) and the members every
// record has.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tables/CfgBuf.h"
#include "tables/CfgDecoder.h"
#include "tables/CfgEnums.h"
#include "tables/CfgRecord.h"
#include "tables/CfgResolver.h"
#include "tables/CfgText.h"

// The members of record T besides its fields and Describe, the same for every record: the
// empty and the decoding constructor, the factory named after the type (DeserializeWeapon
// for Weapon), the resolve hook, the debug text and field-by-field equality.
#define TG_CFG_RECORD(T)                                                          \
    T() = default;                                                                \
    explicit T(CfgBuf& buf) { CfgDecoder::Fill(buf, *this); }                     \
    static T Deserialize##T(CfgBuf& buf) { return T(buf); }                       \
    void ResolveRef(const Tables& tables) { CfgResolver::Nested(*this, tables); } \
    std::string ToString() const { return CfgText::Of(*this); }                   \
    bool operator==(const T&) const = default;
