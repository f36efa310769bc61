#pragma once
// Registers the render components by name ("SpriteRenderer", "Animator", "WorldText")
// so that templates can create them. Called once at start with the other registrations.
namespace engine {

class RenderComponents {
public:
    static void Register();
};

}  // namespace engine
