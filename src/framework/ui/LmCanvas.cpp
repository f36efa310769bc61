/*
 * Brings the UI up from the root canvas. Reflect exposes the node references to templates, and
 * Start indexes the layers before it hands the canvas on and opens the boot page. Layer lookups go
 * through LayerDict, so they give nullptr until Start has filled it.
 */
#include "framework/ui/LmCanvas.h"

#include "engine/core/Log.h"
#include "framework/ui/LmUiMgr.h"

void LmCanvas::Reflect(engine::ClassBuilder<LmCanvas>& c) {
    c.Field("rt", &LmCanvas::Rt)
        .Field("scaler", &LmCanvas::Scaler)
        .Field("splash", &LmCanvas::Splash)
        .Field("baseLayer", &LmCanvas::BaseLayer)
        .Field("uiLayer", &LmCanvas::UiLayer)
        .Field("pageLayer", &LmCanvas::PageLayer)
        .Field("pageUiLayer", &LmCanvas::PageUiLayer)
        .Field("popupLayer", &LmCanvas::PopupLayer)
        .Field("guideLayer", &LmCanvas::GuideLayer)
        .Field("animLayer", &LmCanvas::AnimLayer)
        .Field("blockLayer", &LmCanvas::BlockLayer)
        .Field("tipsBar", &LmCanvas::TipsBar)
        .Field("bootPage", &LmCanvas::BootPage)
        .Method("OnClickBlock", &LmCanvas::OnClickBlock);
}

void LmCanvas::OnClickBlock() { engine::Log::Warning(BlockTapWarning); }

engine::Node* LmCanvas::Layer(LmEUiLayer layer) const {
    auto it = LayerDict.find(layer);
    if (it == LayerDict.end()) return nullptr;
    engine::Node* node = it->second.Get();
    return node && !node->IsDestroying() ? node : nullptr;
}

void LmCanvas::BuildLayerDict() {
    // Copies the references, so assigning a layer field later does not change what Layer returns.
    // BlockLayer is left out and cannot be reached through Layer.
    LayerDict = {{LmEUiLayer::Base, BaseLayer},     {LmEUiLayer::UI, UiLayer},
                 {LmEUiLayer::Page, PageLayer},     {LmEUiLayer::PageUi, PageUiLayer},
                 {LmEUiLayer::Popup, PopupLayer},   {LmEUiLayer::Guide, GuideLayer},
                 {LmEUiLayer::Anim, AnimLayer}};
}

void LmCanvas::Start() {
    // Filled first, so that Layer already answers when LmUiMgr receives the canvas.
    BuildLayerDict();
    LmUiMgr::Instance().Init(this);
    if (!BootPage.empty()) LmUiMgr::Instance().AddUI(BootPage, LmEUiLayer::Base);
}
