#pragma once
// The stand-in's rewarded "video": a full-screen panel on its own canvas above every
// other (so it swallows every tap beneath), a title, a countdown of whole seconds and a
// skip button (node "AdVideoSkip", so a script can tap it). It counts unscaled time, so it
// plays while the fight is paused, and tells its video when the countdown ends or skip is
// tapped. A scripted skip presses skip by itself after AutoSkipAfter seconds.
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Node;
namespace ui {
class Text;
}
}  // namespace engine

class LocalRewardVideo;

class AdVideoOverlay : public engine::Component {
public:
    static constexpr int SortingOrder = 30000;
    static constexpr const char* NodeName = "AdVideo";
    static constexpr const char* SkipName = "AdVideoSkip";

    // Builds the overlay tree as a root of the world; autoSkipAfter < 0 waits for the player.
    static engine::Node* Create(std::weak_ptr<LocalRewardVideo> video, float seconds, float autoSkipAfter);

    void Update() override;

private:
    void ShowRemaining();
    void PressSkip();

    std::weak_ptr<LocalRewardVideo> _video;
    float _seconds = 5;
    float _autoSkipAfter = -1;
    float _elapsed = 0;
    bool _done = false;
    engine::ui::Text* _countdown = nullptr;  // a node of this overlay's own tree
};
