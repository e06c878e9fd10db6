/*
 * Keeps a sector's coin amount and its label in step and fires the effects and event of a win.
 * Changes go through SetCoins, which clamps and then redraws the label.
 */
#include "rewards/Sector.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/TextRenderer.h"

namespace VexoFW {

std::string Sector::FormatCoins(int coins) {
    const std::string digits = std::to_string(std::max(0, coins));
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // Groups are counted from the right: 2500000 has 6 digits left at i = 1 and 3 at i = 4, so
        // the spaces go there.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    return out;
}

void Sector::SetCoins(int value) {
    coins_ = std::max(0, value);
    RefreshText();
}

void Sector::Start() { RefreshText(); }

void Sector::OnValidate() { SetCoins(coins_); }

void Sector::RefreshText() {
    // Looked up on demand, so SetCoins also works before Start has run.
    if (!textMesh)
        if (TextRenderer* own = GetComponent<TextRenderer>()) textMesh = Ref<TextRenderer>(*own);
    if (TextRenderer* label = textMesh.Get()) label->text = FormatCoins(coins_);
}

void Sector::PlayHit(Vector3 position) {
    for (const Prefab& effect : hitTemplates) {
        if (!effect) continue;
        // Timed by the engine, not by this sector: an effect outlives a wheel closed under it
        // and still goes.
        Destroy(Instantiate(effect, nullptr, position), destroyTime);
    }
    hitEvent();
}

} // namespace VexoFW
