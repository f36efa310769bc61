#pragma once
// A light chaser: one light at a time runs around the machine's children and slows down
// until it stops on one of the target positions. Speeds are seconds per step (the
// fastest is the smallest): the step time grows linearly from maxSpd to minSpd over
// decTime seconds, and the machine may stop only once steps take critSpd or more, on the
// first step that lands on a target. Scaled time.
//
// Lifecycle contract: the lights are the LmFruitItem of each direct child, in child
// order, taken at Start; a child without one counts as a dark position.
//
// Template fields: maxSpd, minSpd, decTime, critSpd.
#include <set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "framework/ui/LmFruitItem.h"

class LmFruitMachine : public engine::Component {
public:
    float maxSpd = 0.01f;
    float minSpd = 0.3f;
    float decTime = 5;
    float critSpd = 0.2f;

    static void Reflect(engine::ClassBuilder<LmFruitMachine>& c);

    // Ignored while picking.
    void StartPicking(std::set<int> targetIdxSet);
    bool IsPicking() const { return _isPicking; }
    int CurIdx() const { return _curIdx; }
    float CurSpd() const { return _curSpd; }

    void Start() override;
    void Update() override;

private:
    void Step();
    void Light(int idx, bool on);

    std::vector<engine::Ref<LmFruitItem>> _items;
    std::set<int> _targetIdxSet;
    int _curIdx = 0;
    float _curSpd = 0;
    float _decSpd = 0;
    float _timer = 0;
    bool _isPicking = false;
};
