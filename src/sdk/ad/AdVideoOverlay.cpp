/*
 * Builds the video panel in code and runs its countdown. Create assembles the node tree first and
 * adds the overlay component last, handing it the countdown label and wiring the skip button to
 * it. From then on Update adds up unscaled time until either Finish or Skip is sent to the video,
 * once at most, guarded by _done. The video is held weakly, since it owns the end of the overlay
 * and not the other way round.
 */
#include "sdk/ad/AdVideoOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/i18n/LmI18NMgr.h"
#include "sdk/ad/LocalRewardVideo.h"

namespace {

using engine::Node;
using engine::Vec2;
namespace ui = engine::ui;

// Equal anchors pin a box of the given size to one point of the parent; anchors {0,0} to {1,1}
// with zero size, as the backdrop uses, stretch it over the whole parent.
Node* Box(Node* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 position, Vec2 size) {
    Node* node = Node::Create(name, parent);
    ui::RectTransform& rt = ui::RectTransform::Of(*node);
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return node;
}

ui::Text* Label(Node* parent, const std::string& name, const std::string& text, float size, Vec2 anchor,
                Vec2 position, Vec2 box) {
    Node* node = Box(parent, name, anchor, anchor, position, box);
    auto* label = node->AddComponent<ui::Text>();
    label->FontSize = size;
    label->Align = engine::TextAlign::Center;
    label->VAlign = engine::TextVAlign::Middle;
    label->SetText(text);
    return label;
}

}  // namespace

Node* AdVideoOverlay::Create(std::weak_ptr<LocalRewardVideo> video, float seconds, float autoSkipAfter) {
    Node* root = Node::Create(NodeName);
    auto* canvas = root->AddComponent<ui::Canvas>();
    canvas->SortingOrder = SortingOrder;
    canvas->Refresh();
    // The backdrop is a raycast target over the whole screen: nothing beneath gets a tap.
    Node* backdrop = Box(root, "Backdrop", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    backdrop->AddComponent<ui::Image>()->Tint = {0.05f, 0.05f, 0.08f, 0.96f};
    Label(root, "Title", LmI18NMgr::Str("奖励视频"), 72, {0.5f, 0.5f}, {0, 120}, {900, 120});
    ui::Text* countdown = Label(root, "Countdown", "", 160, {0.5f, 0.5f}, {0, -80}, {600, 220});

    Node* skip = Box(root, SkipName, {1, 1}, {1, 1}, {-170, -90}, {220, 100});
    skip->AddComponent<ui::Image>()->Tint = {1, 1, 1, 0.25f};
    Label(skip, "Label", LmI18NMgr::Str("跳过"), 48, {0.5f, 0.5f}, {0, 0}, {220, 100});
    auto* button = skip->AddComponent<ui::Button>();

    auto* overlay = root->AddComponent<AdVideoOverlay>();
    overlay->_video = std::move(video);
    overlay->_seconds = seconds;
    overlay->_autoSkipAfter = autoSkipAfter;
    overlay->_countdown = countdown;
    // Fills the label now, so it is not blank before the first Update.
    overlay->ShowRemaining();
    button->AddListener([overlay] { overlay->PressSkip(); });  // the button dies with the overlay's tree
    return root;
}

void AdVideoOverlay::Update() {
    if (_done) return;
    _elapsed += engine::Time::UnscaledDeltaTime();
    // Checked before the normal end, so if one long frame passes both limits the skip wins and no
    // reward is reported.
    if (_autoSkipAfter >= 0 && _elapsed >= _autoSkipAfter) {
        PressSkip();
        return;
    }
    ShowRemaining();
    if (_elapsed < _seconds) return;
    // Set before the call because Finish closes the video, which destroys this overlay; a late
    // skip tap then does nothing.
    _done = true;
    if (auto video = _video.lock()) video->Finish();
}

void AdVideoOverlay::ShowRemaining() {
    // Rounds up and stops at zero: with 5 seconds in total, 0.2 elapsed leaves 4.8 and shows 5,
    // while 4.1 elapsed leaves 0.9 and shows 1.
    float left = std::max(0.0f, _seconds - _elapsed);
    _countdown->SetText(std::to_string(static_cast<int>(std::ceil(left))));
}

void AdVideoOverlay::PressSkip() {
    if (_done) return;
    _done = true;
    if (auto video = _video.lock()) video->Skip();
}
