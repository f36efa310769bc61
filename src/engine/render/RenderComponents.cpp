/*
 * Enters three component types in ComponentRegistry under fixed names; templates refer to those
 * strings, so changing one breaks the templates that use it.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"

namespace engine {

void RenderComponents::Register() {
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<WorldText>("WorldText");
}

}  // namespace engine
