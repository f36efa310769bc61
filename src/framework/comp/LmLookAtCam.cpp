/*
 * Resets the rotation in LateUpdate, overriding turns made during Update.
 */
#include "framework/comp/LmLookAtCam.h"

#include "engine/core/Node.h"

void LmLookAtCam::LateUpdate() { GetNode()->SetRotation(engine::Quat{}); }
