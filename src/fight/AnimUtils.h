#pragma once
// Plays pooled one-shot effects: takes a node from the pool of the effect's address,
// puts it under a parent and starts its AnimCtrl. Callers do not wait; a parent that is
// gone by the time the node arrives sends the node straight back to its pool.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"

namespace engine {
class Node;
}

class AnimUtils {
public:
    AnimUtils() = delete;

    // At the parent's origin.
    static void PlayAnim(std::string addrKey, engine::Node* parent);
    // At a world position, under parent.
    static void PlayAnim(std::string addrKey, engine::Node* parent, engine::Vec3 pos);

private:
    static engine::Task<void> Play(std::string addrKey, engine::Ref<engine::Node> parent, bool atPos, engine::Vec3 pos);
};
