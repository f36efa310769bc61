#pragma once
// The cosmic cannon: a temporary beam granted by a pickup, on its own node under the
// tank (kept apart from the tank's weapon list). It has no table rows and no cooldown:
// Init starts one beam ("Assets/Prefabs/Fight/Bullets/4007.prefab", not pooled) that
// turns with the tank's heading until the cannon's life is over, then the node goes with
// its beam.
//
// Invariant: 0 <= _curDuration; the node is destroyed on the frame _curDuration reaches
// _duration.
#include "engine/core/Ref.h"
#include "fight/weapons/WeaponCtrl.h"

class WeaponCtrl4007 : public WeaponCtrl {
public:
    static constexpr const char* BeamPath = "Assets/Prefabs/Fight/Bullets/4007.prefab";
    static constexpr float BaseDuration = 10.0f;

    // Life from the tank's duration bonus, then the beam's load (not awaited).
    void Init();
    // No table rows: the id form only warns and fails.
    bool Init(int32_t id) override;
    // The cannon's own step: life time and heading (not the cooldown of the base).
    void Update() override;

    float Duration() const { return _duration; }
    float CurDuration() const { return _curDuration; }

private:
    static engine::Task<void> LoadBeam(engine::Ref<WeaponCtrl4007> self);

    float _duration = 0;
    float _curDuration = 0;
};
