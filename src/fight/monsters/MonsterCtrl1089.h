#pragma once
// The shooter: a monster that fires its configured projectile (Cfg.Bullet) from FirePos
// every Cfg.AtkCd seconds while it is alive and not frozen, at most one shot per frame.
#include "fight/monsters/MonsterCtrl.h"

class MonsterCtrl1089 : public MonsterCtrl {
public:
    engine::Ref<engine::Node> FirePos;

    bool Init(const cfgs::MonsterKey& key, std::optional<cfgs::BossData> bossData) override;
    void Update() override;
    float CurrAtkCd() const { return _currAtkCd; }

private:
    float _currAtkCd = 0;
};
