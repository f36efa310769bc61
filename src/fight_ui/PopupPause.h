#pragma once
// The pause popup: freezes the fight (time scale 0, music paused), offers the two display
// options bound to FightMgr (skipping animations, for a returning player; guide arrows,
// once functional item 6003 is unlocked), whether losing the window's focus pauses, and
// leaving the fight. A tap beside the panel resumes, as the resume button does.
//
// Invariants:
// - It closes once: the first resume or exit wins, and a close asked for during the
//   opening fade happens when that fade ends (the fade would drop it).
// - Resuming gives the time scale and the music back only while the fight is still on and
//   no other popup holds it (a level-up that opened while this one was on its way resumes
//   when it closes); leaving hands the frozen fight to the end popup (FightMgr::Exit) and
//   touches neither.
// - Arriving after the fight ended or while the revive plays, it goes without pausing.
//
// Its options button opens the options page over it, the fight still paused.
//
// Template fields: togAnim, togArrow, togAutoPause (toggles). Bindable: OnTogAnimChange,
// OnTogArrowChange, OnTogAutoPauseChange, OnClickBtnClose, OnClickBtnExit,
// OnClickBtnOptions.
#include <cstdint>

#include "engine/core/Ref.h"
#include "fight/FightPopups.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"  // Toggle.h needs it complete
#include "framework/ui/LmPopup.h"

class PopupPause : public LmPopup {
public:
    static constexpr const char* Prefab = FightPopups::PausePrefab;
    // The functional item whose unlock shows the arrows toggle.
    static constexpr int32_t ArrowFuncId = 6003;

    engine::Ref<engine::ui::Toggle> togAnim;
    engine::Ref<engine::ui::Toggle> togArrow;
    engine::Ref<engine::ui::Toggle> togAutoPause;

    void OnTogAnimChange();
    void OnTogArrowChange();
    void OnTogAutoPauseChange();
    // Resume: the button, a tap outside the panel, or the pause keys again.
    void OnClickBtnClose() override;
    // Leave the fight: its end popup opens over the frozen fight.
    void OnClickBtnExit();
    void OnClickBtnOptions();
    bool IsClosing() const { return _pending != Pending::None; }

    void Start() override;
    void Update() override;

    static void Reflect(engine::ClassBuilder<PopupPause>& c);

private:
    enum class Pending { None, Resume, Exit };
    void _showToggles();
    // The close itself, once the opening fade is over.
    void _close();

    Pending _pending = Pending::None;
    bool _closed = false;
};
