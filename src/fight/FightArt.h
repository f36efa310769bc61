#pragma once
// Art named by a fight template: the sprite of the node's SpriteRenderer and the
// controller of its Animator, loaded when the node first wakes. A missing asset leaves
// the renderer empty (the loader warns once).
//
// Template fields: Sprite (an address such as "Assets/Atlas/Map1.spriteatlasv2[4]"),
// Controller (an animator controller address). Either may be empty.
#include <string>

#include "engine/core/Component.h"

namespace engine {
template <class T>
class ClassBuilder;
}

class FightArt : public engine::Component {
public:
    std::string Sprite;
    std::string Controller;

    void Awake() override;

    static void Reflect(engine::ClassBuilder<FightArt>& c);
    static void Register();
};
