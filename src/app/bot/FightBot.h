#pragma once
// The built-in fight bot ({"cmd":"bot","on":true}): plays a fight as a careful player
// would, through the same inputs a player has. Each frame it holds the joystick where
// BotSteering finds it safest and most rewarding (clear of contact, around the crowd, to
// gems, pickups, boxes and a boss's reward marker), and when the
// level-up popup offers its cards it taps one, after a short look, by a fixed preference:
// a mounted weapon's next level, a new weapon while a slot is free, an owned accessory's
// next level, a new accessory, else the first card. A boss's bounty it claims the same way:
// it taps the poster once it has arrived, then the confirm button once it shows. A thing
// found on the map it takes (an accessory, unless already at its maximum) or closes.
//
// With steering off ({"cmd":"bot","on":true,"steer":false}) it only picks cards and claims
// bounties: the joystick stays the script's (a tank standing still, or driven by joystick
// lines), and so do the popups of what the script drives onto.
//
// It lives on a root node of its own, created by the first "bot on" and destroyed by
// "bot off", beside the fight log it keeps for balance runs; between fights it does nothing.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class LvUpItem;

class FightBot : public engine::Component {
public:
    // Seconds of unscaled time the bot looks at a card set before it taps.
    static constexpr float CardDelay = 0.5f;

    static void SetOn(bool on, bool steer = true);
    static bool IsOn();
    // The bot's own root node (it carries the fight log too), nullptr while it is off.
    static engine::Node* Root();

    // The direction the bot steers this frame (world x, z as joystick x, y; zero to stand).
    static engine::Vec2 Steering();
    // The card the preference picks among those offered; nullptr when none is ready.
    static LvUpItem* ChooseCard(const std::vector<LvUpItem*>& cards);

    void Update() override;

private:
    void _pickCard();
    void _claimWanted();
    void _closeFound();
    void _steer();

    bool _steers = true;
    float _cardWait = 0;
    float _wantedWait = 0;
    float _foundWait = 0;
};
