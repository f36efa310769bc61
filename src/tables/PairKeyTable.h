#pragma once
// A table keyed by an ordered pair of int fields (Id and Lv, Level and WaveId, Id and
// SubId): the rows in file order and an index built after all rows are read. A repeated
// pair is a decode error; Get of a missing pair gives nullptr.
#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "tables/CfgBuf.h"

namespace cfgs {

class Tables;

template <class Row, auto FirstMember, auto SecondMember>
class PairKeyTable {
public:
    using RowType = Row;
    using KeyType = std::pair<int32_t, int32_t>;
    static constexpr bool PairKey = true;

    static KeyType KeyOf(const Row& row) { return {row.*FirstMember, row.*SecondMember}; }
    static const int32_t& FirstKeyOf(const Row& row) { return row.*FirstMember; }
    static const int32_t& SecondKeyOf(const Row& row) { return row.*SecondMember; }

    static PairKeyTable Build(CfgBuf& buf) {
        PairKeyTable table;
        table._name = buf.Name();
        int32_t n = buf.ReadInt();
        const size_t reserve = std::min<size_t>(n > 0 ? static_cast<size_t>(n) : 0, buf.Remaining());
        table._rows.reserve(reserve);
        std::vector<size_t> starts;  // where each row began, for the repeated-key message
        starts.reserve(reserve);
        for (; n > 0; --n) {
            starts.push_back(buf.Position());
            table._rows.emplace_back(buf);
        }
        table._index.reserve(table._rows.size());
        for (size_t i = 0; i < table._rows.size(); ++i) {
            const KeyType key = KeyOf(table._rows[i]);
            if (!table._index.emplace(Pack(key), static_cast<uint32_t>(i)).second)
                buf.Fail(starts[i], "repeated key (" + std::to_string(key.first) + ", " + std::to_string(key.second) +
                                        ") in row " + std::to_string(i + 1));
        }
        return table;
    }

    // The row with that pair, or nullptr: callers treat "nothing" as a normal answer.
    const Row* Get(int32_t first, int32_t second) const {
        auto it = _index.find(Pack({first, second}));
        return it == _index.end() ? nullptr : &_rows[it->second];
    }
    const std::vector<Row>& DataList() const { return _rows; }
    const std::string& Name() const { return _name; }

    void ResolveRef(const Tables& tables) {
        for (Row& row : _rows) row.ResolveRef(tables);
    }

private:
    static uint64_t Pack(KeyType key) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(key.first)) << 32) | static_cast<uint32_t>(key.second);
    }

    std::vector<Row> _rows;
    std::unordered_map<uint64_t, uint32_t> _index;
    std::string _name;
};

}  // namespace cfgs
