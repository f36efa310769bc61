#pragma once
// The base of the looping tween components: each builds its animation once when its node
// starts and plays it for ever, bound to the node (it stops when the node goes), on
// unscaled time when unScaledTime is set so that it moves while the game is paused.
//
// Template fields (every derived class): unScaledTime, then its own.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/tween/Tween.h"

class LmAnimLoop : public engine::Component {
public:
    bool unScaledTime = false;

    void Start() override;
    void OnDestroy() override;
    const engine::Tween& Animation() const { return _tween; }

    template <class T>
    static void ReflectBase(engine::ClassBuilder<T>& c) {
        c.template Field<bool>("unScaledTime", &T::unScaledTime);
    }

protected:
    // The endless animation, not yet given its time or node.
    virtual engine::Tween Build() = 0;

private:
    engine::Tween _tween;
};
