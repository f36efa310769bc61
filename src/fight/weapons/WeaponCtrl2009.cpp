/*
 * Each volley rebuilds the target list from the fixed bearings and shoots at it. Each shot then
 * launches one zone whose speed, heading and duration are set here on top of the usual bullet
 * data.
 */
#include "fight/weapons/WeaponCtrl2009.h"

#include "engine/core/Node.h"
#include "fight/bullets/BulletCtrl.h"
#include "framework/audio/LmAudioMgr.h"
#include "tables/WeaponAttr.h"

// Dividing by 200 instead of 100 halves the bonus: a SpdAdd of 50 gives 1 + 50 / 200 = 1.25 times
// the row's speed.
float WeaponCtrl2009::ZoneSpd() const { return AttrCfg->Spd * (1 + Attr(cfgs::EAttrKey::SpdAdd) / 200); }

void WeaponCtrl2009::_atk() {
    _targetPosList.clear();
    BulletNum = EffectiveNum();
    _targetBearings(TankPosition(), 1 + Attr(cfgs::EAttrKey::AtkAreaAdd) / 100, BulletNum);
    _shootTargets();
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
