/*
 * Builds a list of landing points for each volley, then walks it with one shell per timer call.
 * _atk fills _targetPosList and _shootTargets resets BulletIdx before scheduling _fire, which
 * takes the next point and sends a shell to it. _fireTrue handles the landing side: it places the
 * damage zone at the point it is given, for the effective duration.
 */
#include "fight/weapons/WeaponCtrl1009.h"

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "fight/bullets/BulletCtrl.h"
#include "fight/monsters/MonsterCtrl.h"
#include "fight/monsters/MonsterMgr.h"
#include "framework/audio/LmAudioMgr.h"
#include "framework/events/LmTimerExt.h"
#include "framework/utils/LmVecUtils.h"
#include "tables/WeaponAttr.h"

void WeaponCtrl1009::_atk() {
    _targetPosList.clear();
    BulletNum = EffectiveNum();
    // An AtkAreaAdd of 50 gives a radius of 1.5, so the bonus widens the circle of targets around
    // the tank.
    float radius = 1 + Attr(cfgs::EAttrKey::AtkAreaAdd) / 100;
    engine::Vec3 center = TankPosition();
    if (BulletNum < 4) {
        MonsterMgr::MonsterList targets = MonsterMgr::Instance().GetNearestMonsters(Position(), 1);
        MonsterCtrl* first = targets.empty() ? nullptr : targets.front().Get();
        // Leaving here skips the fire animation and sound too. The list is already cleared, so a
        // leftover _fire call finds no target.
        if (!first) return;
        _targetPosList.push_back(first->Position());
        for (int i = 1; i < BulletNum; ++i) {
            float angle = static_cast<float>(engine::Random::Range(0, 360));
            _targetPosList.push_back(center + LmVecUtils::GetDirFromAngle3D(angle) * radius);
        }
    } else {
        _targetBearings(center, radius, BulletNum);
    }
    _shootTargets();
}

// The index survives the volley: 5 shots from _angleIdx 10 take 300, 330, 0, 30 and 60 degrees and
// leave it at 3.
void WeaponCtrl1009::_targetBearings(engine::Vec3 center, float radius, int count) {
    for (int i = 0; i < count; ++i) {
        float angle = static_cast<float>(_angleList[_angleIdx]);
        _angleIdx = (_angleIdx + 1) % static_cast<int>(_angleList.size());
        _targetPosList.push_back(center + LmVecUtils::GetDirFromAngle3D(angle) * radius);
    }
}

void WeaponCtrl1009::_shootTargets() {
    _playFireAnimAndAudio();
    BulletIdx = 0;
    // The shells always go one after another, whatever Interval is.
    if (BulletNum >= 1) LmTimerExt::Schedule(this, LmTimerCallback(this, &WeaponCtrl::_fire), AttrCfg->Interval, BulletNum - 1, 0);
}

void WeaponCtrl1009::_fire() {
    // The list may have been cleared or refilled since this call was scheduled, so the index is
    // checked against its present size.
    if (BulletIdx >= static_cast<int>(_targetPosList.size())) return;
    engine::Vec3 target = _targetPosList[BulletIdx];
    BulletIdx += 1;
    FlyShell(target);
}

void WeaponCtrl1009::_fireTrue(engine::Vec3 targetPos) {
    std::string path = BulletPath();
    Launch(path, [targetPos, path](WeaponCtrl& weapon, engine::Node& bullet) {
        PlaceInRoot(bullet, targetPos);
        BulletData data = weapon.MakeData();
        data.Duration = weapon.EffectiveDuration();
        StartBullet(bullet, path, data);
        LmAudioMgr::Instance().PlaySound("Assets/Audios/sound_fire_1001.ogg");
    });
}
