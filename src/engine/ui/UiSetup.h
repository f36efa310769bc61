#pragma once
// Registers the UI toolkit with the engine: the template node key "rect" and every UI
// component class by name, so templates can use them. Idempotent; call at start (the
// program's registration) and in tests that build UI from templates.
namespace engine::ui {

class UiSetup {
public:
    static void RegisterAll();
};

}  // namespace engine::ui
