#pragma once
// The common base of every row and nested record. It is empty on purpose: records are
// plain data whose fields are listed once, in each record's Describe.
#include <type_traits>

namespace cfgs {

struct CfgRecord {
    bool operator==(const CfgRecord&) const = default;
};

template <class T>
concept CfgRecordType = std::is_base_of_v<CfgRecord, T>;

}  // namespace cfgs
