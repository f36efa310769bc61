#pragma once
// What the three popups of things found on the map share: they block taps outside their
// controls, hold the fight at time scale 0 with the music paused and play the discovery
// jingle while open (their fades run on unscaled time), and resume the fight when they
// close: half a second of invulnerability, time scale 1, the jingle stopped, the music
// back.
//
// Invariant: closing leaves the pause alone when the fight is over (the end keeps its
// own) or while another popup that paused the fight is still open (FightPopups): the
// last of them to close resumes the fight.
#include "fight/pickups/IMapObjectPopup.h"
#include "framework/ui/LmPopup.h"

class FoundPopup : public LmPopup, public IMapObjectPopup {
public:
    static constexpr const char* Sound = "Assets/Audios/sound_find.ogg";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Registers the three popups for templates.
    static void RegisterAll();

protected:
    // The template address this popup was opened from.
    virtual const char* Prefab() const = 0;
};
