#pragma once
// The root canvas of the game: it owns the seven layer nodes (children of the canvas in
// drawing order Base, UI, Page, PageUi, Popup, Guide, Anim), the block layer above them
// and the tips bar, and it starts the whole UI.
//
// Start: builds LayerDict, hands itself to LmUiMgr::Init and opens the boot page
// (BootPage, "Assets/Prefabs/Load/PageLoad.prefab" unless the template names another)
// on layer Base. An empty BootPage opens nothing (tests that drive the UI themselves).
// The frame rate needs no setting here: the frame loop runs fixed frames of 1/60 s.
//
// Template fields keep the design names: rt, scaler, splash, baseLayer, uiLayer,
// pageLayer, pageUiLayer, popupLayer, guideLayer, animLayer, blockLayer, tipsBar, and
// bootPage. Bindable methods: OnClickBlock (the block layer's button).
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/LmEUiLayer.h"
#include "framework/ui/LmTipsBar.h"

class LmCanvas : public engine::Component {
public:
    engine::Ref<engine::Node> Rt;
    engine::Ref<engine::ui::Canvas> Scaler;
    engine::Ref<engine::Node> Splash;
    engine::Ref<engine::Node> BaseLayer;
    engine::Ref<engine::Node> UiLayer;
    engine::Ref<engine::Node> PageLayer;
    engine::Ref<engine::Node> PageUiLayer;
    engine::Ref<engine::Node> PopupLayer;
    engine::Ref<engine::Node> GuideLayer;
    engine::Ref<engine::Node> AnimLayer;
    engine::Ref<engine::Node> BlockLayer;
    engine::Ref<LmTipsBar> TipsBar;
    std::string BootPage = DefaultBootPage;
    std::map<LmEUiLayer, engine::Ref<engine::Node>> LayerDict;

    static constexpr const char* DefaultBootPage = "Assets/Prefabs/Load/PageLoad.prefab";
    static constexpr const char* BlockTapWarning = "点击屏蔽层";

    static void Reflect(engine::ClassBuilder<LmCanvas>& c);

    // The block layer's taps land here: one warning in the log, nothing else.
    void OnClickBlock();
    // The layer node, nullptr when the layer is unknown or its node is gone.
    engine::Node* Layer(LmEUiLayer layer) const;

    void Start() override;

private:
    void BuildLayerDict();
};
