/*
 * Moves a single lit position around the children, at most one step per Update, with a growing
 * delay between steps. Start collects the lights, StartPicking sets the targets and the pace, and
 * Update steps until a slow enough step lands on a target.
 */
#include "framework/ui/LmFruitMachine.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Time.h"

void LmFruitMachine::Reflect(engine::ClassBuilder<LmFruitMachine>& c) {
    c.Field("maxSpd", &LmFruitMachine::maxSpd)
        .Field("minSpd", &LmFruitMachine::minSpd)
        .Field("decTime", &LmFruitMachine::decTime)
        .Field("critSpd", &LmFruitMachine::critSpd);
}

void LmFruitMachine::Start() {
    engine::Node* node = GetNode();
    _items.clear();
    for (int i = 0; i < node->ChildCount(); ++i) _items.emplace_back(node->Child(i)->GetComponent<LmFruitItem>());
}

// _curIdx is kept, so a new run starts from the light where the last one stopped.
void LmFruitMachine::StartPicking(std::set<int> targetIdxSet) {
    if (_isPicking) return;
    _targetIdxSet = std::move(targetIdxSet);
    _isPicking = true;
    _curSpd = maxSpd;
    // No time to slow down in: the slowest step at once.
    _decSpd = decTime > 0 ? (minSpd - maxSpd) / decTime : minSpd - maxSpd;
}

void LmFruitMachine::Update() {
    // An empty list must return here, since Step takes the index modulo its size.
    if (!_isPicking || _items.empty()) return;
    float dt = engine::Time::DeltaTime();
    // With the defaults the step time grows by (0.3 - 0.01) / 5 = 0.058 per second and reaches
    // critSpd 0.2 after about 3.3 s.
    _curSpd = std::min(minSpd, _curSpd + _decSpd * dt);
    _timer += dt;
    if (_timer < _curSpd) return;
    _timer -= _curSpd;
    Step();
    if (_curSpd >= critSpd && _targetIdxSet.count(_curIdx)) _isPicking = false;
}

void LmFruitMachine::Step() {
    Light(_curIdx, false);
    _curIdx = (_curIdx + 1) % static_cast<int>(_items.size());
    Light(_curIdx, true);
}

void LmFruitMachine::Light(int idx, bool on) {
    if (LmFruitItem* item = _items[idx].Get()) item->TurnOn(on);
}
