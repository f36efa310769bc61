#pragma once
// Registers the visual effect components that templates place on their nodes: the hit
// flash, the pulsing outline, the billboard, the seven looping tweens and the two text
// effects. Registering again replaces them, so every setup that loads such templates
// may call it.
class LmEffectsSetup {
public:
    static void Register();
};
