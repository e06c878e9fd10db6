#pragma once
#include <string>

#include "platform/Event.h"
#include "platform/Sprite.h"

namespace Vexo {

// One day's reward of the daily strip.
struct GameReward {
    int coins = 0;
    SpritePtr icon;    // the current and coming days
    SpritePtr iconOld; // days already passed
    std::shared_ptr<Event<>> ApplyRewardEvent = std::make_shared<Event<>>(); // wired by the scene

    std::string ToString() const { return std::to_string(coins); }
};

} // namespace Vexo
