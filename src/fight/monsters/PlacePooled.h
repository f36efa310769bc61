#pragma once
// Where a node just taken from a pool joins the fight: under the scene root at pos, with
// its controller of class Ctrl. When the fight it was asked for is gone (`current` false)
// or the template has no such controller (one warning: "<kind> template <path> has no
// <controller>"), the node goes back to its pool and the result is nullptr.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "fight/monsters/FightLink.h"
#include "framework/res/LmPoolMgr.h"

template <class Ctrl>
Ctrl* PlacePooled(const engine::Ref<engine::Node>& node, const std::string& path, engine::Vec3 pos, bool current,
                  const char* kind, const char* controller) {
    if (!current) {
        LmPoolMgr::Instance().Return(path, node);
        return nullptr;
    }
    node->SetParent(FightLink::SceneRoot());
    node->SetPosition(pos);
    Ctrl* ctrl = node->GetComponent<Ctrl>();
    if (!ctrl) {
        engine::Log::Warning(std::string(kind) + " template " + path + " has no " + controller);
        LmPoolMgr::Instance().Return(path, node);
    }
    return ctrl;
}
