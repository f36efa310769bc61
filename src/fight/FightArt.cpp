/*
 * Starts loading a node's sprite and animator controller from the addresses in its template. The
 * two are independent: either is skipped when its address is empty or the node lacks the component
 * to receive it.
 */
#include "fight/FightArt.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/res/LmResUtils.h"

void FightArt::Awake() {
    if (!Sprite.empty())
        if (auto* sr = GetNode()->GetComponent<engine::SpriteRenderer>()) LmResUtils::SetImgAsync(sr, Sprite);
    if (!Controller.empty())
        if (auto* anim = GetNode()->GetComponent<engine::Animator>()) LmResUtils::SetAnimCtrl(anim, Controller);
}

void FightArt::Reflect(engine::ClassBuilder<FightArt>& c) {
    c.Field("Sprite", &FightArt::Sprite).Field("Controller", &FightArt::Controller);
}

void FightArt::Register() { engine::ComponentRegistry::Register<FightArt>("Fight.FightArt"); }
