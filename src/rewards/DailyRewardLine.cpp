/*
 * Dresses one plate of the strip by comparing its day with the waiting day, which decides font,
 * icon, plate sprite, glow and label.
 */
#include "rewards/DailyRewardLine.h"

#include <string>

#include "platform/ui/UiImage.h"
#include "platform/NumberFormat.h"
#include "platform/ui/UiText.h"

namespace Vexo {

namespace {
void ApplyFont(UiText& text, const TextFont& font) {
    text.fontSize = font.fontSize;
    text.color = font.color;
    text.bold = font.bold;
}
} // namespace

void DailyRewardLine::SetData(const GameReward& reward, int day, int minDay, int maxDay, int rewardDay) {
    // With rewardDay 2, day 1 is past and gets the normal font and old icon, day 2 reads GET and
    // glows, and day 3 reads DAY 4 in the highlight font on an inactive plate.
    const bool past = day < rewardDay;
    const bool current = day == rewardDay;
    if (UiText* coins = coinsText.Get()) {
        // Grouped like every other amount on screen, so a day reads the same as the line below the strip.
        coins->text = NumberFormat::CoinsOrZero(reward.coins);
        // Both fonts must be set; otherwise the label keeps the look it already has.
        if (normalFont && highLightCoinsFont) ApplyFont(*coins, past ? *normalFont : *highLightCoinsFont);
    }
    if (UiImage* image = rewardImage.Get()) image->sprite = past ? reward.iconOld : reward.icon;
    if (UiImage* plate = plateImage.Get()) {
        if (day == minDay) plate->sprite = current ? activePlateFirstSprite : notActivePlateFirstSprite;
        else if (day == maxDay) plate->sprite = current ? activePlateLastSprite : notActivePlateLastSprite;
        else plate->sprite = current ? activePlateSprite : notActivePlateSprite;
    }
    if (UiImage* glow = glowImage.Get()) glow->gameObject().SetActive(current);
    if (UiText* label = dayText.Get()) {
        label->text = current ? "GET" : "DAY " + std::to_string(day + 1);
        if (normalFont && highLightFont) ApplyFont(*label, past ? *normalFont : *highLightFont);
    }
}

} // namespace Vexo
