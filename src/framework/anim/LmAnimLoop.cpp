/*
 * Start builds and binds the tween; OnDestroy kills it.
 */
#include "framework/anim/LmAnimLoop.h"

void LmAnimLoop::Start() {
    _tween = Build();
    _tween.SetUpdate(unScaledTime).SetLink(GetNode());
}

void LmAnimLoop::OnDestroy() { _tween.Kill(); }
