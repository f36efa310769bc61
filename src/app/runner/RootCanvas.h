#pragma once
// The game's root canvas, made once per run: with its boot page for a normal start, or
// without it for the automation entry into a fight (which skips only the pages).
class LmCanvas;

class RootCanvas {
public:
    RootCanvas() = delete;
    static constexpr const char* Prefab = "Assets/Prefabs/LmCanvas.prefab";

    // Makes the canvas unless there is one; nullptr when its template does not load.
    static LmCanvas* Open(bool withBootPage);
    // The canvas made by Open, nullptr before (or after a test reset).
    static LmCanvas* Get();
};
