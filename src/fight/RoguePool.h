#pragma once
// A weighted pool of ids for the run's draws (level-up offers, box pickups), keeping the
// sum of its weights.
//
// Iteration order is part of the draws' results, so it is fixed: insertion order, except
// that an id added after removals takes the slot of the most recently removed id (the
// freed slots are reused last-freed first). Clear forgets the freed slots too.
//
// Invariants: an id is held at most once; TotalWeight() is the sum of the held weights.
#include <cstdint>
#include <optional>
#include <vector>

template <class W>
class RoguePool {
public:
    struct Entry {
        int32_t Id = 0;
        W Weight{};
    };

    bool Contains(int32_t id) const { return _find(id).has_value(); }
    int Count() const { return static_cast<int>(_slots.size() - _free.size()); }
    bool Empty() const { return Count() == 0; }
    W TotalWeight() const { return _total; }

    // Adds id when absent; false (nothing changed) when it is already held.
    bool Add(int32_t id, W weight) {
        if (Contains(id)) return false;
        Slot slot{Entry{id, weight}, true};
        if (_free.empty()) {
            _slots.push_back(slot);
        } else {
            _slots[_free.back()] = slot;
            _free.pop_back();
        }
        _total += weight;
        return true;
    }

    // Removes id when held; false otherwise.
    bool Remove(int32_t id) {
        std::optional<size_t> at = _find(id);
        if (!at) return false;
        _total -= _slots[*at].Value.Weight;
        _slots[*at].Used = false;
        _free.push_back(*at);
        if (Empty()) _total = W{};  // no rounding remainder survives an empty pool
        return true;
    }

    void Clear() {
        _slots.clear();
        _free.clear();
        _total = W{};
    }

    // The held entries in iteration order.
    std::vector<Entry> Entries() const {
        std::vector<Entry> out;
        out.reserve(static_cast<size_t>(Count()));
        for (const Slot& s : _slots)
            if (s.Used) out.push_back(s.Value);
        return out;
    }

    std::vector<int32_t> Ids() const {
        std::vector<int32_t> out;
        out.reserve(static_cast<size_t>(Count()));
        for (const Slot& s : _slots)
            if (s.Used) out.push_back(s.Value.Id);
        return out;
    }

    // The first id, in iteration order, at which `below` < the running sum of weights;
    // nothing when the walk ends first.
    std::optional<int32_t> Pick(W below) const {
        W sum{};
        for (const Slot& s : _slots) {
            if (!s.Used) continue;
            sum += s.Value.Weight;
            if (below < sum) return s.Value.Id;
        }
        return std::nullopt;
    }

private:
    struct Slot {
        Entry Value;
        bool Used = false;
    };

    // Pools hold a few dozen ids at most: a scan is cheaper than an index to keep.
    std::optional<size_t> _find(int32_t id) const {
        for (size_t i = 0; i < _slots.size(); ++i)
            if (_slots[i].Used && _slots[i].Value.Id == id) return i;
        return std::nullopt;
    }

    std::vector<Slot> _slots;
    std::vector<size_t> _free;
    W _total{};
};
