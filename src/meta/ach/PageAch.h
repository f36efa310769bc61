#pragma once
// The achievements page: every achievement in table order, each with its reward and
// whether it has passed, to its own music; closing goes back to the home page's music.
// Nothing is selected here.
//
// Template fields: vList (an LmVirtualList of AchItem). Bindable: OnClickBtnClose.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "framework/ui/LmPage.h"
#include "framework/ui/LmVirtualList.h"

class PageAch : public LmPage {
public:
    static constexpr const char* Prefab = "Assets/Prefabs/Ach/PageAch.prefab";
    static constexpr const char* BgmAch = "Assets/Audios/bgm_ach.ogg";

    engine::Ref<LmVirtualList> vList;

    void OnClickBtnClose() override;

    void Start() override;

    // The automation dump "ach": whether the page is open and its live entries in display
    // order (row id, name, condition line, passed, picture address).
    static nlohmann::json Dump();

    static void Reflect(engine::ClassBuilder<PageAch>& c);
};
