#pragma once
// The doll that circles the tank for weapons 1013 and 1014. Template fields: area (the
// point around which its bombs land) and doll (where its shells start).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Node;
template <class T>
class ClassBuilder;
}  // namespace engine

class WeaponCtrl1013Prefab : public engine::Component {
public:
    static constexpr const char* ClassName = "Fight.Weapons.WeaponCtrl1013Prefab";

    engine::Ref<engine::Node> area;
    engine::Ref<engine::Node> doll;

    static void Reflect(engine::ClassBuilder<WeaponCtrl1013Prefab>& c);
};
