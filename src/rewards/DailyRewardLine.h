#pragma once
#include <optional>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"
#include "rewards/GameReward.h"

namespace Vexo {

class UiImage;
class UiText;

// The look of a label: size, colour, weight.
struct TextFont {
    int fontSize = 24;
    Color color = Color::White();
    bool bold = false;
};

// One day of the daily reward strip. Every element is optional; a missing one is skipped.
class DailyRewardLine final : public Component {
public:
    Ref<UiText> coinsText, dayText;
    Ref<UiImage> rewardImage, plateImage, glowImage;
    SpritePtr activePlateFirstSprite, notActivePlateFirstSprite;
    SpritePtr activePlateSprite, notActivePlateSprite;
    SpritePtr activePlateLastSprite, notActivePlateLastSprite;
    std::optional<TextFont> normalFont, highLightFont, highLightCoinsFont;

    // Shows `reward` as day `day` of the strip minDay..maxDay, the waiting day being rewardDay.
    void SetData(const GameReward& reward, int day, int minDay, int maxDay, int rewardDay);
};

} // namespace Vexo
