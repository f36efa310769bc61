/*
 * Moves the blade itself, because the base motion ignores the negative Spd that brings it back.
 */
#include "fight/bullets/BulletCtrl1005.h"

#include "engine/core/Node.h"

void BulletCtrl1005::_move(float dt) {
    engine::Node* node = GetNode();
    engine::Vec3 p = node->Position();
    p.x += Data->Dir.x * Data->Spd * dt;
    p.z += Data->Dir.z * Data->Spd * dt;
    node->SetPosition(p);
    Data->Spd -= acc * dt;
}
