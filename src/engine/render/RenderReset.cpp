/*
 * Registers a single hook that resets the renderer, default font, texture store and input
 * together.
 */
#include "engine/render/RenderReset.h"

#include "engine/core/TestReset.h"
#include "engine/render/Font.h"
#include "engine/render/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureStore.h"

namespace engine {

void RenderReset::EnsureRegistered() {
    static bool registered = false;
    if (registered) return;
    // The hook calls Renderer::Instance, which comes back here; the flag makes that call return
    // without registering another hook.
    registered = true;
    // Drawables unregister themselves when the world's reset disables them.
    TestReset::Register([] {
        Renderer::Instance().Reset();
        Font::ResetDefault();
        TextureStore::Instance().Reset();
        Input::Reset();
    });
}

}  // namespace engine
