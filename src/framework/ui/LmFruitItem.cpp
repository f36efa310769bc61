/*
 * Switches one light node on or off, doing nothing without a node.
 */
#include "framework/ui/LmFruitItem.h"

#include "engine/core/Node.h"

void LmFruitItem::TurnOn(bool turnOn) {
    if (engine::Node* light = lightObj.Get()) light->SetActive(turnOn);
}
