/*
 * Fills the engine's component registry with the effect classes, each under the name templates use
 * for it. It creates no component itself, so it only has to run before a template naming one of
 * these effects is loaded.
 */
#include "framework/comp/LmEffectsSetup.h"

#include "engine/core/ComponentRegistry.h"
#include "framework/anim/LmAnimFade.h"
#include "framework/anim/LmAnimMoveLoop.h"
#include "framework/anim/LmAnimMoveYoyo.h"
#include "framework/anim/LmAnimRotate.h"
#include "framework/anim/LmAnimScale.h"
#include "framework/anim/LmAnimShakeRotation.h"
#include "framework/anim/LmAnimUpDown.h"
#include "framework/comp/LmHitFlash.h"
#include "framework/comp/LmLookAtCam.h"
#include "framework/comp/LmSuperArmor.h"
#include "framework/comp/LmTmpVertexJitter.h"
#include "framework/comp/LmTmpVertexJump.h"

void LmEffectsSetup::Register() {
    using engine::ComponentRegistry;
    // The string is what a template is matched by, not the C++ class name: renaming a class is
    // harmless while its string stays, but changing a string cuts off the templates that use it.
    ComponentRegistry::Register<LmHitFlash>("LmHitFlash");
    ComponentRegistry::Register<LmSuperArmor>("LmSuperArmor");
    ComponentRegistry::Register<LmLookAtCam>("LmLookAtCam");
    ComponentRegistry::Register<LmAnimFade>("LmAnimFade");
    ComponentRegistry::Register<LmAnimMoveLoop>("LmAnimMoveLoop");
    ComponentRegistry::Register<LmAnimMoveYoyo>("LmAnimMoveYoyo");
    ComponentRegistry::Register<LmAnimRotate>("LmAnimRotate");
    ComponentRegistry::Register<LmAnimScale>("LmAnimScale");
    ComponentRegistry::Register<LmAnimShakeRotation>("LmAnimShakeRotation");
    ComponentRegistry::Register<LmAnimUpDown>("LmAnimUpDown");
    ComponentRegistry::Register<LmTmpVertexJitter>("LmTmpVertexJitter");
    ComponentRegistry::Register<LmTmpVertexJump>("LmTmpVertexJump");
}
