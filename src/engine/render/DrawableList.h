#pragma once
// The enabled drawables of one kind, in the order they were enabled. Removal leaves a
// hole that is compacted away before the next walk, so equal sort keys keep a stable
// order from frame to frame; removal also compacts once holes are the majority, so a
// run that never draws (headless) keeps the list as small as what is enabled. T must
// have an `int _listSlot` (-1 when absent) and befriend this template.
#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class DrawableList {
public:
    void Add(T* item) {
        if (item->_listSlot >= 0) return;
        item->_listSlot = static_cast<int>(_items.size());
        _items.push_back(item);
    }
    void Remove(T* item) {
        int slot = item->_listSlot;
        if (slot >= 0 && slot < static_cast<int>(_items.size()) && _items[slot] == item) {
            _items[slot] = nullptr;
            ++_holes;
        }
        item->_listSlot = -1;
        // Amortised: at least half the slots were removed since the last compaction.
        if (_holes > 0 && static_cast<size_t>(_holes) * 2 >= _items.size()) Compact();
    }
    // The live items (no holes) in enabling order.
    const std::vector<T*>& Items() {
        if (_holes > 0) Compact();
        return _items;
    }
    // Slots held, holes included (tests: the list must not grow while nothing draws).
    size_t SlotCount() const { return _items.size(); }
    void Clear() {
        for (T* item : _items)
            if (item) item->_listSlot = -1;
        _items.clear();
        _holes = 0;
    }

private:
    void Compact() {
        size_t out = 0;
        for (T* item : _items) {
            if (!item) continue;
            item->_listSlot = static_cast<int>(out);
            _items[out++] = item;
        }
        _items.resize(out);
        _holes = 0;
    }
    std::vector<T*> _items;
    int _holes = 0;
};

}  // namespace engine
