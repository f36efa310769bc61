#pragma once
// The level page: levels 1 and 2 always, and in `list` the buttons of levels 3 and above
// in level order, each shown only once its map is unlocked. A level button opens the tank
// page for that level; closing goes back to the home page and its music.
//
// Template fields: list. Bindable: OnClickBtnLevel (each button's binding passes its level
// as "arg"), OnClickBtnClose.
#include <cstdint>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "framework/ui/LmPage.h"

class PageLevel : public LmPage {
public:
    static constexpr const char* Prefab = "Assets/Prefabs/Home/PageLevel.prefab";
    // The level of list[0].
    static constexpr int32_t FirstListedLevel = 3;

    std::vector<engine::Ref<engine::Node>> list;

    void OnClickBtnLevel(int32_t level);
    void OnClickBtnClose() override;

    void Start() override;

    static void Reflect(engine::ClassBuilder<PageLevel>& c);
};
