#pragma once
// Walks a record's nested records and gives each its ResolveRef call. It is the hook for
// cross-table references; no field of the current schema is one, so it changes nothing.
#include "tables/CfgFieldTraits.h"
#include "tables/CfgRecord.h"

namespace cfgs {

class Tables;

class CfgResolver {
public:
    // Resolves the records nested in `record` (not `record` itself).
    template <class T>
    static void Nested(T& record, const Tables& tables) {
        CfgResolver resolver(tables);
        T::Describe(record, resolver);
    }

    template <class T>
    void operator()(const char* /*name*/, T& field) {
        Walk(field);
    }

private:
    explicit CfgResolver(const Tables& tables) : _tables(tables) {}

    template <class T>
    void Walk(T& v) {
        if constexpr (CfgIsList<T>::value) {
            for (auto& e : v) Walk(e);
        } else if constexpr (CfgIsOptional<T>::value) {
            if (v) Walk(*v);  // absent entries are skipped
        } else if constexpr (CfgRecordType<T>) {
            v.ResolveRef(_tables);
        }
    }

    const Tables& _tables;
};

}  // namespace cfgs
