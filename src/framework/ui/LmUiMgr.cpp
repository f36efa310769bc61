/*
 * Tracks the screens on the root canvas from request to destruction. AddUI files an empty entry
 * and starts a load; OnUiLoaded fills the entry or discards the node, and a removal or the
 * "UIDestroy" event drops it. The popup stack moves with the entries: a new non-overlay popup
 * fades out the one below it, and its closing fades that one in again. The block count is shared
 * with the fades of LmPopup, so each ShowBlockLayer must be paired with one HideBlockLayer.
 */
#include "framework/ui/LmUiMgr.h"

#include <algorithm>
#include <any>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/task/TaskScheduler.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/events/LmEventMgr.h"
#include "framework/res/LmResUtils.h"
#include "framework/ui/LmCanvas.h"
#include "framework/ui/LmPage.h"
#include "framework/ui/LmPopup.h"

using engine::Node;
using engine::Ref;

namespace {

// The popup on a node that is one (IsPopup), nullptr otherwise.
LmPopup* PopupOf(const Node* node) {
    LmPage* page = LmPage::Of(node);
    // A page may have IsPopup set without being an LmPopup. The cast then gives nullptr, and the
    // stack code treats the page as a non-overlay popup that has no fades.
    return page && page->IsPopup ? dynamic_cast<LmPopup*>(page) : nullptr;
}

// Looser than PopupOf: the flag alone decides whether a node belongs on the popup stack.
bool IsPopupNode(const Node* node) {
    LmPage* page = LmPage::Of(node);
    return page && page->IsPopup;
}

// Takes both forms in which an event may carry text. Other types and a null pointer give "", which
// _onUiDestroy ignores.
std::string StringArg(const std::any& arg) {
    if (const auto* s = std::any_cast<std::string>(&arg)) return *s;
    if (const auto* c = std::any_cast<const char*>(&arg)) return *c ? *c : "";
    return "";
}

}  // namespace

void LmUiMgr::Init(LmCanvas* canvas) {
    _lmCanvas = canvas;
    LmEventMgr::Instance().On("UIDestroy", LmBind(this, &LmUiMgr::_onUiDestroy), this);
}

LmCanvas* LmUiMgr::Canvas() const { return _lmCanvas.IsAlive() ? _lmCanvas.Get() : nullptr; }

std::string LmUiMgr::KeyOf(const std::string& uiAddrKey) { return engine::TemplateNameFromPath(uiAddrKey); }

// ---- opening and closing

void LmUiMgr::AddUI(const std::string& uiAddrKey, LmEUiLayer layer, OpenCallback cb, std::function<void()> onFail) {
    std::string key = KeyOf(uiAddrKey);
    if (auto it = _uiDict.find(key); it != _uiDict.end()) {
        // A repeated request ends here, and its onFail is not called either.
        if (it->second.Loading || it->second.Node) return;
        // Its node went without a page to report it: the key is free again.
        _uiDict.erase(it);
    }
    LmCanvas* canvas = Canvas();
    Node* parent = canvas ? canvas->Layer(layer) : nullptr;
    if (!parent) {
        engine::Log::Warning("LmUiMgr: no root canvas layer to open " + uiAddrKey + " on");
        if (onFail) onFail();
        return;
    }
    // The number tells apart two requests for one key. If request 1 is loading when RemoveAllUI
    // runs and the key is then asked for again as request 2, the node of request 1 finds a loading
    // entry with another number and is discarded.
    uint64_t request = _nextRequest++;
    _uiDict[key] = UiEntry{Ref<Node>(), request, true};
    // Taken before the task starts, because OnUiLoaded releases one hold whatever the result.
    ShowBlockLayer();
    engine::Spawn(AddUITask(uiAddrKey, key, request, parent, std::move(cb), std::move(onFail)));
}

// The arguments are taken by value because the coroutine outlives the call to AddUI, whose
// references may be gone when it resumes.
engine::Task<void> LmUiMgr::AddUITask(std::string uiAddrKey, std::string key, uint64_t request, Ref<Node> parent,
                                      OpenCallback cb, std::function<void()> onFail) {
    Ref<Node> node = co_await LmResUtils::Instantiate(uiAddrKey, parent.Get());
    Instance().OnUiLoaded(key, request, node.Get(), cb, onFail);
}

void LmUiMgr::OnUiLoaded(const std::string& key, uint64_t request, Node* node, const OpenCallback& cb,
                         const std::function<void()>& onFail) {
    // Done first, so that every return below has given back the hold taken by AddUI.
    HideBlockLayer();
    auto it = _uiDict.find(key);
    bool filed = it != _uiDict.end() && it->second.Loading && it->second.Request == request;
    if (!node) {
        // The loader logged why; the key must not stay blocked by a screen that never came.
        if (filed) _uiDict.erase(it);
        // filed was worked out before the erase and still tells whether the request was current; a
        // forgotten request fails without a callback.
        if (filed && onFail) onFail();
        return;
    }
    if (!filed) {
        node->Destroy();
        return;
    }
    it->second.Node = node;
    it->second.Loading = false;
    if (IsPopupNode(node)) {
        LmPopup* popup = PopupOf(node);
        // Runs before the push, while back() is still the older popup. Passing false keeps that
        // popup's node alive, so it can be faded in again later.
        if (!(popup && popup->IsOverlay) && !_popupStack.empty())
            if (LmPopup* top = PopupOf(_popupStack.back().Get())) top->PlayCloseAnim(false);
        _popupStack.push_back(node);
    }
    // Called last, so the callback already finds the screen through GetUI and, if it is a popup,
    // on the stack.
    if (cb) cb(node);
}

Node* LmUiMgr::GetUI(const std::string& uiAddrKey) const {
    auto it = _uiDict.find(KeyOf(uiAddrKey));
    return it == _uiDict.end() ? nullptr : it->second.Node.Get();
}

bool LmUiMgr::IsOpenOrLoading(const std::string& uiAddrKey) const {
    auto it = _uiDict.find(KeyOf(uiAddrKey));
    // Same test as AddUI's: a node that went without reporting frees its key.
    return it != _uiDict.end() && (it->second.Loading || it->second.Node);
}

void LmUiMgr::RemoveUI(const std::string& uiAddrKey, bool hasAnim) {
    Node* node = GetUI(uiAddrKey);
    if (!node) return;
    bool popup = IsPopupNode(node);
    // The animated way goes through the virtual OnClickBtnClose, so a concrete popup's own closing
    // effects run as well.
    if (popup && hasAnim) {
        // The books are settled by "UIDestroy" once the fade has destroyed the node.
        LmPage::Of(node)->OnClickBtnClose();
        return;
    }
    // The stack is settled here because _onUiDestroy will not find the key any more and returns
    // before its own clean-up.
    if (popup) std::erase(_popupStack, Ref<Node>(node));
    node->Destroy();
    // Gone before the node's own "UIDestroy", so no popup below is shown again.
    _uiDict.erase(KeyOf(uiAddrKey));
}

// With the books emptied at once, the "UIDestroy" events of these nodes find no entry, so no popup
// is faded in while all are going. The block count is left alone: each load in flight still
// releases its own hold when it ends.
void LmUiMgr::RemoveAllUI() {
    for (auto& [key, entry] : _uiDict)
        if (Node* node = entry.Node.Get()) node->Destroy();
    _uiDict.clear();
    _popupStack.clear();
}

void LmUiMgr::_onUiDestroy(LmEventArgs& args) {
    if (args.empty()) return;
    std::string key = StringArg(args[0]);
    if (key.empty()) return;
    auto it = _uiDict.find(key);
    Node* node = it == _uiDict.end() ? nullptr : it->second.Node.Get();
    // Only the filed node itself, on its way out: a newer screen under the same key stays.
    if (!node || !node->IsDestroying()) return;
    // The closed popup leaves the stack first, so back() is the one to bring back. With A below B,
    // both non-overlay, closing B fades A in; closing an overlay leaves A as it is, since the
    // overlay never hid it.
    if (IsPopupNode(node)) {
        std::erase(_popupStack, Ref<Node>(node));
        LmPopup* popup = PopupOf(node);
        if (!(popup && popup->IsOverlay) && !_popupStack.empty())
            if (LmPopup* top = PopupOf(_popupStack.back().Get())) top->PlayOpenAnim();
    }
    _uiDict.erase(it);
}

// ---- canvas measures

engine::Vec2 LmUiMgr::GetCanvasSize() const {
    LmCanvas* canvas = Canvas();
    Node* rt = canvas ? canvas->Rt.Get() : nullptr;
    if (!rt) return {};
    return engine::ui::RectTransform::Of(*rt).Size();
}

float LmUiMgr::GetCanvasScale() const {
    LmCanvas* canvas = Canvas();
    Node* rt = canvas ? canvas->Rt.Get() : nullptr;
    return rt ? rt->LocalScale().x : 1.0f;
}

float LmUiMgr::GetUiScale() const {
    LmCanvas* canvas = Canvas();
    engine::ui::Canvas* scaler = canvas ? canvas->Scaler.Get() : nullptr;
    engine::Vec2 size = GetCanvasSize();
    // A canvas without a size yet would divide by zero below.
    if (!scaler || size.x <= 0 || size.y <= 0) return 1.0f;
    engine::Vec2 reference = scaler->ReferenceResolution;
    // The larger ratio wins. For a 1000 x 500 reference, an 800 x 500 canvas gives max(1.25, 1) =
    // 1.25 and a 1250 x 500 canvas gives max(0.8, 1) = 1.
    return std::max(reference.x / size.x, reference.y / size.y);
}

// ---- block layer and tips

namespace {
// A layer that is being destroyed counts as absent: the hold count still changes, but the node is
// not touched.
Node* BlockLayerOf(LmCanvas* canvas) {
    Node* layer = canvas ? canvas->BlockLayer.Get() : nullptr;
    return layer && !layer->IsDestroying() ? layer : nullptr;
}
}  // namespace

// Counts even without a canvas, so that holds and releases stay paired. Two loads at once bring
// the count to 2; the first to end leaves 1 and the layer stays, the second brings it to 0 and
// hides it.
void LmUiMgr::ShowBlockLayer() {
    _blockCount += 1;
    Node* layer = BlockLayerOf(Canvas());
    if (_blockCount >= 1 && layer && !layer->ActiveSelf()) layer->SetActive(true);
}

void LmUiMgr::HideBlockLayer() {
    _blockCount -= 1;
    Node* layer = BlockLayerOf(Canvas());
    if (_blockCount <= 0 && layer && layer->ActiveSelf()) layer->SetActive(false);
}

bool LmUiMgr::IsBlockLayerShown() const {
    Node* layer = BlockLayerOf(Canvas());
    return layer && layer->ActiveInHierarchy();
}

void LmUiMgr::ShowTipsBar(const std::string& tips, float time) {
    LmCanvas* canvas = Canvas();
    if (LmTipsBar* bar = canvas ? canvas->TipsBar.Get() : nullptr) bar->Show(tips, time);
}

// ---- automation

std::vector<std::string> LmUiMgr::PopupKeys() const {
    std::vector<std::string> keys;
    // The stack may still list a popup whose node has gone; such an entry is skipped.
    for (const Ref<Node>& popup : _popupStack)
        if (Node* node = popup.Get()) keys.push_back(LmPage::KeyOfNode(node->Name()));
    return keys;
}

nlohmann::json LmUiMgr::Dump() const {
    nlohmann::json pages = nlohmann::json::array(), loading = nlohmann::json::array();
    for (const auto& [key, entry] : _uiDict) {
        // Popups are left out because they are listed from the stack, in opening order; an entry
        // whose node has gone appears nowhere.
        if (entry.Loading) loading.push_back(key);
        else if (Node* node = entry.Node.Get(); node && !IsPopupNode(node)) pages.push_back(key);
    }
    LmCanvas* canvas = Canvas();
    LmTipsBar* bar = canvas ? canvas->TipsBar.Get() : nullptr;
    // The label keeps its last text after the sequence ends, so the text counts only while the bar
    // is showing.
    std::string tips = bar && bar->IsShowing() && bar->Text ? bar->Text->GetText() : "";
    return {{"pages", pages},
            {"popups", PopupKeys()},
            {"loading", loading},
            {"blockCount", _blockCount},
            {"blockLayer", IsBlockLayerShown()},
            {"tips", tips}};
}
