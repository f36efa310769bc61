#pragma once
// The bomber: a monster whose blast-area marker pulses red while it lives. Reaching 0 hit
// points or touching the tank lights a 2 s fuse (booming: no damage taken, no kills,
// no movement, the marker blinks fast), then it blows up: a blast effect, its ordinary
// drops, and 50 fire damage to the tank when the tank is within a squared distance of
// 0.1088 (about 0.33 units) of it.
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "fight/monsters/MonsterCtrl.h"

class MonsterCtrl1050 : public MonsterCtrl {
public:
    static constexpr float FuseTime = 2.0f;
    static constexpr float BlastSqrDistance = 0.1088f;
    static constexpr int BlastDamage = 50;
    static constexpr const char* BlastEffect = "Assets/Prefabs/Fight/Booms/big.prefab";

    // The sprite renderer of the blast-area marker.
    engine::Ref<engine::SpriteRenderer> SrBoomArea;

    bool Init(const cfgs::MonsterKey& key, std::optional<cfgs::BossData> bossData) override;
    void Hurt(const LmDmgData& dmgData) override;
    void Kill(bool isAutoDie) override;
    void AutoDie() override;
    bool IsBooming() const { return _isBooming; }

    void OnDestroy() override;

protected:
    void _move(float dt) override;
    void _onContactStart(engine::Collider* other) override;

private:
    void Boom();
    void Blast();
    void StopMarker();
    engine::Tween MarkerBlink(float halfCycle);

    bool _isBooming = false;
    engine::Tween _markerTween;
    engine::Sequence _seq;
};
