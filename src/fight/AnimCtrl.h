#pragma once
// A pooled one-shot effect (muzzle flashes, hit blasts, screen clears): the template's
// animation plays by itself and its end event calls OnAnimEnd, which gives the node back
// to the pool it was taken from (Init remembers that address).
//
// Template fields: Sr (the sprite renderer), AnimCtrlAddress (the animator controller
// loaded into the node's Animator when it first wakes; its one-shot state ends with the
// event "OnAnimEnd"). An effect whose controller is missing or fails to load ends at
// once when played, so it never lingers outside its pool.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
template <class T>
class ClassBuilder;
}  // namespace engine

class AnimCtrl : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> Sr;
    std::string AnimCtrlAddress;

    // Remembers the pool address and starts the animation from its beginning.
    virtual void Init(const std::string& addrKey);
    // The end event of the animation: back to the pool of the address given to Init.
    void OnAnimEnd();
    const std::string& AddrKey() const { return _addrKey; }

    void Awake() override;
    // The controller's load ended; false when it failed.
    void OnControllerLoaded(bool ok);

    static void Reflect(engine::ClassBuilder<AnimCtrl>& c);
    // Registers "Fight.AnimCtrl" and "Fight.AnimCtrlFag".
    static void Register();

protected:
    bool _playing = false;
    // Back to the pool of _addrKey, once per play.
    void ReturnToPool();

    std::string _addrKey;

private:
    enum class Art { Loading, Ready, Missing };
    Art _art = Art::Loading;
};
