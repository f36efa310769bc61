#pragma once
// The controls page, over the options page: for each action (the four directions, confirm,
// back, pause) two keys and a gamepad button, each a cell showing what it holds. Pressing
// a cell waits for the next key (a keyboard cell) or button (the pad cell) and binds it;
// a pointer press, a key of the other kind, or CaptureSeconds without one cancels. While
// it waits, the focus keys do nothing else.
//
// A key another action holds is never taken silently: the page asks which of the two
// keeps it (the back key keeps it where it was). "恢复默认" puts every default back. Each
// change is stored at once (OptionsMgr::SaveBindings).
//
// Cells are Panel/Row<Action>/Bind_<Action>_<slot> (slot 0 and 1 keys, 2 the pad); the
// question is the node Panel/Conflict with BtnKeepNew and BtnKeepOld.
//
// Template fields: txtHint, conflict, txtConflict, btnKeepNew, btnKeepOld. Bindable:
// OnClickBtnReset, OnClickBtnKeepNew, OnClickBtnKeepOld, OnClickBtnClose.
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/InputMap.h"
#include "engine/ui/Text.h"
#include "framework/ui/LmPopup.h"

class PopupControls : public LmPopup {
public:
    static constexpr const char* Prefab = "Assets/Prefabs/Options/PopupControls.prefab";
    static constexpr float CaptureSeconds = 8;

    engine::Ref<engine::ui::Text> txtHint;
    engine::Ref<engine::Node> conflict;
    engine::Ref<engine::ui::Text> txtConflict;
    engine::Ref<engine::Node> btnKeepNew, btnKeepOld;

    // The cell's node name for an action's slot.
    static std::string CellName(engine::Action action, int slot);
    // Its path from the page's root: Panel/Row<Action>/<cell>.
    static std::string CellPath(engine::Action action, int slot);
    // What a cell shows for a key ("—" for none).
    static std::string KeyLabel(engine::Key key);

    void StartCapture(engine::InputMap::Place place);
    bool Capturing() const { return _capture.has_value(); }
    bool Asking() const { return _pendingKey.has_value(); }

    void OnClickBtnReset();
    void OnClickBtnKeepNew();
    void OnClickBtnKeepOld();
    void OnClickBtnClose() override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(engine::ClassBuilder<PopupControls>& c);
    nlohmann::json Dump() const;

private:
    void _bindCells();
    void _showCells();
    void _showHint();
    void _endCapture();
    void _offer(engine::Key key);
    void _ask(engine::Key key, engine::InputMap::Place owner);
    void _closeQuestion();

    std::optional<engine::InputMap::Place> _capture;
    double _captureEnds = 0;
    std::optional<engine::Key> _pendingKey;
    engine::InputMap::Place _pendingFrom;
};
