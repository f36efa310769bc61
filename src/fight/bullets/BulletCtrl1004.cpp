/*
 * Moves the bomb with the current SpdZ before AccZ changes it, on top of the base motion.
 */
#include "fight/bullets/BulletCtrl1004.h"

#include "engine/core/Node.h"

void BulletCtrl1004::_move(float dt) {
    BulletCtrl::_move(dt);
    engine::Node* node = GetNode();
    engine::Vec3 p = node->Position();
    p.x += SpdX * dt;
    p.z += SpdZ * dt;
    node->SetPosition(p);
    SpdZ += AccZ * dt;
}
