#pragma once
// An entry of an LmVirtualList. Entry classes derive from it and show one data object in
// UpdateData; the list moves entries around and hands them new data as it scrolls, so an
// entry keeps no state of its own beyond what its last UpdateData showed.
//
// Lifecycle contract: RT is taken when the entry wakes (the list wakes it before the
// first UpdateData); DataIdx is the data index the entry shows now.
#include <any>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

class LmVirtualList;

class LmVirtualListItem : public engine::Component {
public:
    engine::ui::RectTransform* RT = nullptr;  // the entry's own rectangle: lives with its node
    int DataIdx = 0;

    static void Reflect(engine::ClassBuilder<LmVirtualListItem>&) {}

    // Shows one data object of the list. Every entry class defines what it shows.
    virtual void UpdateData(LmVirtualList& vList, const std::any& data) {
        (void)vList;
        (void)data;
    }
    // Shows or hides the selection mark for the list's selected index; nothing by default.
    virtual void UpdateSelected(int curSelectedIdx) { (void)curSelectedIdx; }

    void Awake() override;
};
