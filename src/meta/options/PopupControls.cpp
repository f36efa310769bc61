/*
 * Rebinds keys and pad buttons with two optionals as its state: neither set is rest, _capture
 * alone waits for a key, and both together are the conflict question. A pressed cell starts a
 * capture, Update polls the input for it, and the key found goes to _offer, which binds it,
 * cancels or asks. The bindings live in InputMap, so the cells are redrawn from there after a
 * change and OptionsMgr saves it. Focus navigation is suspended while a capture waits, and the
 * ways out of that state must resume it.
 */
#include "meta/options/PopupControls.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/UiAutomation.h"
#include "framework/i18n/LmI18NMgr.h"
#include "meta/OptionsMgr.h"

using engine::Action;
using engine::InputMap;
using engine::Key;

namespace {

// Sizes the name table below as well, so a new Action needs its text key there: a place without
// one would hold a null pointer.
constexpr int ActionCount = static_cast<int>(Action::Count);

// The text keys of the actions' names, in Action's order.
constexpr const char* ActionKeys[ActionCount] = {"按键Up",      "按键Down", "按键Left", "按键Right",
                                                 "按键Confirm", "按键Back", "按键Pause"};

// The remainder keeps the index inside the table, so Action::Count itself would give the first
// name.
std::string ActionKey(Action action) { return ActionKeys[static_cast<int>(action) % ActionCount]; }

}  // namespace

void PopupControls::Reflect(engine::ClassBuilder<PopupControls>& c) {
    c.Base("LmPopup")
        .Field("txtHint", &PopupControls::txtHint)
        .Field("conflict", &PopupControls::conflict)
        .Field("txtConflict", &PopupControls::txtConflict)
        .Field("btnKeepNew", &PopupControls::btnKeepNew)
        .Field("btnKeepOld", &PopupControls::btnKeepOld)
        .Method("OnClickBtnReset", &PopupControls::OnClickBtnReset)
        .Method("OnClickBtnKeepNew", &PopupControls::OnClickBtnKeepNew)
        .Method("OnClickBtnKeepOld", &PopupControls::OnClickBtnKeepOld)
        .Method("OnClickBtnClose", &PopupControls::OnClickBtnClose);
}

std::string PopupControls::CellName(Action action, int slot) {
    return std::string("Bind_") + InputMap::NameOf(action) + "_" + std::to_string(slot);
}

std::string PopupControls::CellPath(Action action, int slot) {
    return std::string("Panel/Row") + InputMap::NameOf(action) + "/" + CellName(action, slot);
}

std::string PopupControls::KeyLabel(Key key) {
    std::string name = InputMap::KeyName(key);
    return name.empty() ? "—" : name;
}

void PopupControls::Start() {
    LmPopup::Start();
    if (engine::Node* q = conflict.Get()) q->SetActive(false);
    _bindCells();
    _showCells();
    _showHint();
}

// Run once, from Start. Each listener keeps its own copy of the place and reaches the page through
// a Ref, so a press after the page has gone does nothing. A cell missing from the prefab is passed
// over.
void PopupControls::_bindCells() {
    for (int a = 0; a < ActionCount; ++a)
        for (int s = 0; s < InputMap::Slots; ++s) {
            engine::Node* cell = GetNode()->Find(CellPath(static_cast<Action>(a), s));
            auto* button = cell ? cell->GetComponent<engine::ui::Button>() : nullptr;
            if (!button) continue;
            InputMap::Place place{static_cast<Action>(a), s};
            engine::Ref<PopupControls> self(this);
            button->AddListener([self, place] {
                if (PopupControls* page = self.Get()) page->StartCapture(place);
            });
        }
}

void PopupControls::_showCells() {
    for (int a = 0; a < ActionCount; ++a)
        for (int s = 0; s < InputMap::Slots; ++s) {
            const auto action = static_cast<Action>(a);
            engine::Node* cell = GetNode()->Find(CellPath(action, s));
            auto* text = cell ? cell->GetComponentInChildren<engine::ui::Text>() : nullptr;
            if (!text) continue;
            // Stays true during the conflict question too, since _capture is kept until the
            // answer: the cell shows "…" rather than its old key.
            const bool waiting = _capture && *_capture == InputMap::Place{action, s};
            text->SetText(waiting ? "…" : KeyLabel(InputMap::Keys(action)[s]));
        }
}

void PopupControls::_showHint() {
    engine::ui::Text* hint = txtHint.Get();
    if (!hint) return;
    LmI18NMgr& i18n = LmI18NMgr::Instance();
    if (!_capture) {
        hint->SetText(i18n.GetStr("按键说明"));
        return;
    }
    const bool pad = _capture->Slot == InputMap::PadSlot;
    hint->SetText(i18n.Format(pad ? "按键等待手柄" : "按键等待键盘", {i18n.GetStr(ActionKey(_capture->Act))}));
}

// Refused while a question is open, as that question's answer applies to the place held in
// _capture. Without a question, a second call moves the wait to the new place and restarts the
// time limit.
void PopupControls::StartCapture(InputMap::Place place) {
    if (_pendingKey) return;
    _capture = place;
    // Unscaled, so a slowed or stopped game clock does not hold up the limit: a capture begun at
    // 20 s lapses at 28 s.
    _captureEnds = engine::Time::UnscaledTimeSinceStart() + CaptureSeconds;
    // The page reads the keys itself until the capture ends.
    engine::ui::FocusNavigator::Instance().SetSuspended(true);
    _showCells();
    _showHint();
}

void PopupControls::_endCapture() {
    _capture.reset();
    if (!_pendingKey) engine::ui::FocusNavigator::Instance().SetSuspended(false);
    _showCells();
    _showHint();
}

// Stands still during a question, so neither the time limit nor another key can end the capture
// that the answer needs.
void PopupControls::Update() {
    if (!_capture || _pendingKey) return;
    bool pointerDown = false;
    for (const engine::PointerEvent& e : engine::Input::PointerEvents())
        pointerDown = pointerDown || e.Phase == engine::PointerPhase::Down;
    if (pointerDown || engine::Time::UnscaledTimeSinceStart() >= _captureEnds) return _endCapture();
    // Takes the first fresh press in Key's order, leaving out value 0. A reserved key is passed
    // over without ending the wait.
    for (int k = 1; k < static_cast<int>(Key::Count); ++k) {
        const auto key = static_cast<Key>(k);
        if (!engine::Input::KeyPressed(key) || InputMap::IsReserved(key)) continue;
        // Used up before it is judged, so that even a key that merely cancels is not read again as
        // an ordinary press.
        engine::Input::ConsumeKeyPress(key);
        return _offer(key);
    }
}

void PopupControls::_offer(Key key) {
    const InputMap::Place place = *_capture;
    if (!InputMap::Fits(place.Slot, key)) return _endCapture();  // the other kind: cancel
    std::optional<InputMap::Place> owner = InputMap::Owner(key);
    // A key held by the same action's other slot raises no question and goes straight to Bind;
    // another action's key is not touched before the player has answered.
    if (owner && owner->Act != place.Act) return _ask(key, *owner);
    InputMap::Bind(place, key);
    OptionsMgr::Instance().SaveBindings();
    _endCapture();
}

// Leaves _capture set: it names the place that OnClickBtnKeepNew will fill. Each button is
// labelled with the action that would hold the key after pressing it.
void PopupControls::_ask(Key key, InputMap::Place owner) {
    _pendingKey = key;
    _pendingFrom = owner;
    LmI18NMgr& i18n = LmI18NMgr::Instance();
    const std::string now = i18n.GetStr(ActionKey(_capture->Act)), was = i18n.GetStr(ActionKey(owner.Act));
    if (engine::ui::Text* t = txtConflict.Get())
        t->SetText(i18n.Format("按键冲突", {KeyLabel(key), was}));
    for (auto [button, label] : {std::pair{btnKeepNew.Get(), now}, std::pair{btnKeepOld.Get(), was}}) {
        auto* text = button ? button->GetComponentInChildren<engine::ui::Text>(true) : nullptr;  // still hidden
        if (text) text->SetText(label);
    }
    if (engine::Node* q = conflict.Get()) q->SetActive(true);
    // The question takes the keys: its buttons are focused and pressed like any others.
    engine::ui::FocusNavigator::Instance().SetSuspended(false);
}

void PopupControls::OnClickBtnKeepNew() {
    if (!_pendingKey || !_capture) return;
    // Take is used here in place of Bind because the key has an owner in another action; the place
    // must be read before _closeQuestion clears it.
    InputMap::Take(*_capture, *_pendingKey);
    OptionsMgr::Instance().SaveBindings();
    _closeQuestion();
}

// Nothing is written: InputMap was left alone while asking, so dropping the question keeps the old
// owner.
void PopupControls::OnClickBtnKeepOld() { _closeQuestion(); }

void PopupControls::_closeQuestion() {
    // Cleared before _endCapture, which resumes the focus navigation only when no key is pending.
    _pendingKey.reset();
    if (engine::Node* q = conflict.Get()) q->SetActive(false);
    _endCapture();
}

void PopupControls::OnClickBtnReset() {
    if (_pendingKey) return;
    InputMap::ResetDefaults();
    OptionsMgr::Instance().SaveBindings();
    _showCells();
}

// With a question open, closing counts as keeping the old binding and leaves the page up; a second
// close then shuts it. A mere capture is cancelled and the page closes at once.
void PopupControls::OnClickBtnClose() {
    if (_pendingKey) return OnClickBtnKeepOld();
    if (_capture) _endCapture();
    LmPopup::OnClickBtnClose();
}

void PopupControls::OnDestroy() {
    // The navigator outlives the page, so a page destroyed in mid-capture would otherwise leave it
    // suspended with nobody to resume it.
    if (_capture || _pendingKey) engine::ui::FocusNavigator::Instance().SetSuspended(false);
    LmPopup::OnDestroy();
}

// While asking, "capturing" still names the cell, and "key" and "heldBy" are added; at other times
// those two are absent.
nlohmann::json PopupControls::Dump() const {
    nlohmann::json out = {{"open", true},
                          {"capturing", _capture ? nlohmann::json(CellName(_capture->Act, _capture->Slot)) : nlohmann::json(nullptr)},
                          {"asking", _pendingKey.has_value()}};
    if (_pendingKey) {
        out["key"] = InputMap::KeyName(*_pendingKey);
        out["heldBy"] = InputMap::NameOf(_pendingFrom.Act);
    }
    return out;
}
