#pragma once
// Opens and closes the game's screens under the root canvas, keeps the stack of open
// popups, counts holds on the block layer and forwards messages to the tips bar.
//
// Keys: a screen's key is its template path's file name without directory and extension
// ("Assets/Prefabs/Home/PageHome.prefab" -> "PageHome"); every call taking a path works
// on that key.
//
// Invariants:
// - _uiDict holds a key from the AddUI that requested it until the screen closes. While
//   the template loads the entry is empty and one block-layer hold is taken for it; the
//   hold is released when the load ends, whether or not a node arrived.
// - A load that fails leaves nothing behind: its empty entry is dropped (so the screen
//   can be asked for again) and its hold released.
// - RemoveAllUI forgets loads in flight too: a node that arrives for a request no longer
//   filed is destroyed at once, without its callback, so nothing opens over what came next.
// - _popupStack lists the open popups, oldest first. Only the top one and the overlays
//   above the newest non-overlay are visible; the others are faded out, alive.
// - _blockCount is not clamped: more releases than holds leave it negative, and the
//   layer then shows only once the count is back at 1 or more.
//
// Main thread only. AddUI returns at once; its work finishes in a later frame.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "framework/events/LmEventArgs.h"
#include "framework/events/LmSingleton.h"
#include "framework/ui/LmEUiLayer.h"

class LmCanvas;

class LmUiMgr : public LmSingleton<LmUiMgr> {
public:
    using OpenCallback = std::function<void(engine::Node* node)>;

    // Keeps the canvas and listens to "UIDestroy".
    void Init(LmCanvas* canvas);
    LmCanvas* Canvas() const;

    // Opens the screen at uiAddrKey on a layer; cb (may be empty) gets the new node. A
    // key that is open or loading is ignored, and its cb is never called. onFail (may be
    // empty) runs instead of cb when the screen cannot come: no canvas, or its template did
    // not load (what a caller that paused the game for it needs to know).
    void AddUI(const std::string& uiAddrKey, LmEUiLayer layer, OpenCallback cb = nullptr,
               std::function<void()> onFail = nullptr);
    // The node filed under the path's key; nullptr when absent or still loading.
    engine::Node* GetUI(const std::string& uiAddrKey) const;
    // Whether an AddUI of the path would be ignored: open, or still loading.
    bool IsOpenOrLoading(const std::string& uiAddrKey) const;
    template <class T>
    T* GetUIComp(const std::string& uiAddrKey) const {
        engine::Node* node = GetUI(uiAddrKey);
        return node ? node->GetComponent<T>() : nullptr;
    }
    // Closes a screen: a popup with hasAnim fades out first (it leaves the books when
    // it is destroyed); anything else goes at once. An unknown key does nothing.
    void RemoveUI(const std::string& uiAddrKey, bool hasAnim);
    // Destroys every filed screen and forgets them all, popups included.
    void RemoveAllUI();

    // The canvas rectangle in canvas units; (0, 0) without a canvas.
    engine::Vec2 GetCanvasSize() const;
    // The canvas node's local x scale (its scale factor); 1 without a canvas.
    float GetCanvasScale() const;
    // max(reference width / canvas width, reference height / canvas height); 1 without one.
    float GetUiScale() const;

    void ShowBlockLayer();
    void HideBlockLayer();
    int BlockCount() const { return _blockCount; }
    bool IsBlockLayerShown() const;

    // Every caller in the game passes 2 seconds.
    void ShowTipsBar(const std::string& tips, float time);

    // Handler of "UIDestroy": args[0] is the page key.
    void _onUiDestroy(LmEventArgs& args);

    // The key of a template path: file name without directory and extension.
    static std::string KeyOf(const std::string& uiAddrKey);
    // Keys of the popups on the stack, oldest first.
    std::vector<std::string> PopupKeys() const;
    // The automation dump "ui": open pages, loading keys, popup stack, block count.
    nlohmann::json Dump() const;

private:
    struct UiEntry {
        engine::Ref<engine::Node> Node;  // empty while loading
        uint64_t Request = 0;            // the AddUI that filed the entry
        bool Loading = true;
    };
    static engine::Task<void> AddUITask(std::string uiAddrKey, std::string key, uint64_t request,
                                        engine::Ref<engine::Node> parent, OpenCallback cb,
                                        std::function<void()> onFail);
    void OnUiLoaded(const std::string& key, uint64_t request, engine::Node* node, const OpenCallback& cb,
                    const std::function<void()>& onFail);

    engine::Ref<LmCanvas> _lmCanvas;
    int32_t _blockCount = 0;
    std::map<std::string, UiEntry> _uiDict;
    uint64_t _nextRequest = 1;
    std::vector<engine::Ref<engine::Node>> _popupStack;
};
