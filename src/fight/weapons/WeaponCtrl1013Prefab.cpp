/*
 * Registers the doll's two node references as fields; the strings are the names that template data
 * must use for them.
 */
#include "fight/weapons/WeaponCtrl1013Prefab.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"

void WeaponCtrl1013Prefab::Reflect(engine::ClassBuilder<WeaponCtrl1013Prefab>& c) {
    c.Field("area", &WeaponCtrl1013Prefab::area).Field("doll", &WeaponCtrl1013Prefab::doll);
}
