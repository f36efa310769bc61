#pragma once
// Lists the achievements passed in the finished fight, over the end popup without hiding
// it; a tap beside the list closes it.
//
// Template fields: pAchItem (row template address), layoutAch (the content of a vertical
// scroll view: rows are stacked from its top in order, Spacing apart, and it grows to hold
// them), Spacing.
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "framework/ui/LmPopup.h"

class PopupEndAch : public LmPopup {
public:
    std::string pAchItem;
    engine::Ref<engine::Node> layoutAch;
    float Spacing = 0;

    void Awake() override;
    void Start() override;

    static void Reflect(engine::ClassBuilder<PopupEndAch>& c);
};
