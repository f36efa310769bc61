#pragma once
// What a balance run wants to know of the fight under way, watched frame by frame: when
// the first level-up came, when the monster count first met its ceiling and its peak, and,
// at the end, the build taken and what brought the tank down. Dumped as "fightLog".
//
// It lives on the bot's node (the bot switches it on with itself) and starts over whenever
// a new tank stands, so one process can play many fights.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class TankCtrl;

class FightLog : public engine::Component {
public:
    void Update() override;
    // The record of the current (or last) fight; {"exists": false} before any.
    nlohmann::json Dump() const;

    // The log on the bot's node, nullptr while the bot is off.
    static FightLog* Current();
    static void RegisterDump();

private:
    void _startOver(TankCtrl* tank);

    engine::Ref<TankCtrl> _tank;
    float _firstLvUpSeconds = -1;
    float _ceilingSeconds = -1;
    int _peakMonsters = 0;
};
