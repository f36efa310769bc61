#pragma once
// A table keyed by one field of its rows (an int Id, or the string Key of I18NStr): the
// rows in file order and an index from key to row. A repeated key is a decode error;
// Get of a missing key raises CfgKeyError, Find gives nullptr.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "tables/CfgBuf.h"
#include "tables/CfgKeyError.h"

namespace cfgs {

class Tables;

template <class Row, auto KeyMember>
class SingleKeyTable {
public:
    using RowType = Row;
    using KeyType = std::remove_cvref_t<decltype(std::declval<const Row&>().*KeyMember)>;
    static constexpr bool PairKey = false;

    static const KeyType& KeyOf(const Row& row) { return row.*KeyMember; }

    // Reads the row count, then the rows; each row enters the index as it is read.
    static SingleKeyTable Build(CfgBuf& buf) {
        SingleKeyTable table;
        table._name = buf.Name();
        int32_t n = buf.ReadInt();
        table._rows.reserve(std::min<size_t>(n > 0 ? static_cast<size_t>(n) : 0, buf.Remaining()));
        for (; n > 0; --n) {
            const size_t start = buf.Position();
            const Row& row = table._rows.emplace_back(buf);
            const auto index = static_cast<uint32_t>(table._rows.size() - 1);
            if (!table._index.emplace(KeyOf(row), index).second)
                buf.Fail(start, "repeated key " + KeyText(KeyOf(row)) + " in row " + std::to_string(index + 1));
        }
        return table;
    }

    template <class K>
    const Row& Get(const K& key) const {
        if (const Row* row = Find(key)) return *row;
        throw CfgKeyError(_name, KeyText(key));
    }
    template <class K>
    const Row* Find(const K& key) const {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_rows[it->second];
    }
    const std::vector<Row>& DataList() const { return _rows; }
    const std::string& Name() const { return _name; }

    void ResolveRef(const Tables& tables) {
        for (Row& row : _rows) row.ResolveRef(tables);
    }

private:
    template <class K>
    static std::string KeyText(const K& key) {
        if constexpr (std::is_arithmetic_v<K>) {
            return std::to_string(key);
        } else {
            return "\"" + std::string(key) + "\"";
        }
    }

    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
        size_t operator()(int32_t v) const { return std::hash<int32_t>{}(v); }
    };
    using Index = std::conditional_t<std::is_same_v<KeyType, std::string>,
                                     std::unordered_map<std::string, uint32_t, Hash, std::equal_to<>>,
                                     std::unordered_map<KeyType, uint32_t>>;

    std::vector<Row> _rows;
    Index _index;
    std::string _name;
};

}  // namespace cfgs
