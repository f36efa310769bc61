#pragma once
// The drifting fog: a pooled effect without an animation. Played, it drifts 2.56 units
// along its local -X over 10 s while its alpha goes from 0.382 to 0.618 and back (5 s
// each way), then returns to its pool.
#include "engine/tween/Sequence.h"
#include "fight/AnimCtrl.h"

class AnimCtrlFag : public AnimCtrl {
public:
    static constexpr float StartAlpha = 0.382f;
    static constexpr float ThickAlpha = 0.618f;
    static constexpr float DriftX = -2.56f;
    static constexpr float DriftTime = 10;

    void Init(const std::string& addrKey) override;
    bool IsDrifting() const { return _seq.IsActive(); }
    void OnDestroy() override;

private:
    engine::Sequence _seq;
};
