#include "fight/weapons/WeaponCtrl2009.h"

#include "engine/core/Node.h"
#include "fight/bullets/BulletCtrl.h"
#include "framework/audio/LmAudioMgr.h"
#include "framework/events/LmTimerExt.h"
#include "framework/utils/LmVecUtils.h"
#include "tables/WeaponAttr.h"

float WeaponCtrl2009::ZoneSpd() const { return AttrCfg->Spd * (1 + Attr(cfgs::EAttrKey::SpdAdd) / 200); }

void WeaponCtrl2009::_atk() {
    _targetPosList.clear();
    BulletNum = EffectiveNum();
    float radius = 1 + Attr(cfgs::EAttrKey::AtkAreaAdd) / 100;
    engine::Vec3 center = TankPosition();
    for (int i = 0; i < BulletNum; ++i) {
        float angle = static_cast<float>(_angleList[_angleIdx]);
        _angleIdx = (_angleIdx + 1) % static_cast<int>(_angleList.size());
        _targetPosList.push_back(center + LmVecUtils::GetDirFromAngle3D(angle) * radius);
    }
    _playFireAnimAndAudio();
    BulletIdx = 0;
    if (BulletNum >= 1) LmTimerExt::Schedule(this, LmTimerCallback(this, &WeaponCtrl::_fire), AttrCfg->Interval, BulletNum - 1, 0);
}

void WeaponCtrl2009::_fireTrue(engine::Vec3 targetPos) {
    std::string path = BulletPath();
    Launch(path, [targetPos, path](WeaponCtrl& weapon, engine::Node& zone) {
        PlaceInRoot(zone, targetPos);
        BulletData data = weapon.MakeData();
        data.Spd = static_cast<WeaponCtrl2009&>(weapon).ZoneSpd();
        // Toward where the tank is now; a zone landing on the tank stays put.
        data.Dir = (TankPosition() - targetPos).Normalized();
        data.Duration = weapon.EffectiveDuration();
        StartBullet(zone, path, data);
        LmAudioMgr::Instance().PlaySound("Assets/Audios/sound_fire_1001.ogg");
    });
}
