#pragma once
// What the monsters need of the fight core, in one place: the tank, the scene root, the
// camera, the level and wave rows, the box and music numbers, damage numbers, one-shot
// effects and music. Every call is safe between fights: without a tank its position is
// the origin, its level 1 and its attributes 0; without a scene root new nodes stay at
// the top of the scene; without a level the field is open and no box appears.
#include <string>

#include "engine/core/Math.h"
#include "framework/utils/LmDmgData.h"
#include "framework/utils/LmEDmgType.h"
#include "tables/CfgEnums.h"
#include "tables/Level.h"
#include "tables/Wave.h"

namespace engine {
class Camera;
class Node;
}  // namespace engine
class TankCtrl;

class FightLink {
public:
    FightLink() = delete;

    // The tank while it exists, else nullptr.
    static TankCtrl* Tank();
    static engine::Node* TankNode();
    static engine::Vec3 TankPos();
    static int TankLv();
    static float TankAttr(cfgs::EAttrKey key);
    static float TankLuck();
    static void HurtTank(const LmDmgData& dmgData);

    static engine::Node* SceneRoot();
    static const engine::Camera& MainCam();
    static const cfgs::Level* Level();
    static const cfgs::Wave* Wave();
    static bool IsHorizontal();
    static int BoxId();
    static int BgmId();

    static void ShowTextFly(engine::Vec3 pos, std::string str, LmEDmgType dmgType);
    // A pooled one-shot effect at a world position under the scene root.
    static void PlayAnim(std::string addrKey, engine::Vec3 pos);
    static void PlayBgm(std::string addrKey, bool loop);
};
