#pragma once
// One light of an LmFruitMachine: TurnOn shows or hides its light node.
//
// Template field: lightObj.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

class LmFruitItem : public engine::Component {
public:
    engine::Ref<engine::Node> lightObj;

    static void Reflect(engine::ClassBuilder<LmFruitItem>& c) { c.Field("lightObj", &LmFruitItem::lightObj); }

    void TurnOn(bool turnOn);
};
