/*
 * Moves a coin back and forth between two points, one trip per press, with an ease the player
 * steps through. The press count is read from the settings at start and written back on each
 * press, and Refresh follows every change to keep both texts current.
 */
#include "shell/LobbyPlaceholder.h"

#include "anim/SimpleTween.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/ui/UiText.h"

namespace Vexo {

void LobbyPlaceholder::Start() {
    presses_ = Engine::Instance().settings().GetInt(pressesKey, 0);
    if (GameObject* c = coin.Get()) c->transform().SetPosition(coinFrom);
    Refresh();
}

void LobbyPlaceholder::Press_Click() {
    if (AudioSource* source = clickSource.Get()) source->PlayOneShot(clickClip);
    ++presses_;
    Engine::Instance().settings().SetInt(pressesKey, presses_);
    if (GameObject* c = coin.Get()) {
        // A press during a move starts the next move from where the coin is now.
        SimpleTween::Cancel(tweenId_, false);
        const Vector3 from = c->transform().position();
        // atEnd_ names the end the coin is heading for, not its arrival, so a press in mid-flight
        // turns the coin round.
        const Vector3 to = atEnd_ ? coinFrom : coinTo;
        atEnd_ = !atEnd_;
        tweenId_ = SimpleTween::Move(Ref<GameObject>(*c), from, to, moveTime).SetEase(ease_).ID();
    }
    Refresh();
}

void LobbyPlaceholder::NextEase_Click() {
    ease_ = static_cast<EaseAnim>((static_cast<int>(ease_) + 1) % kEaseAnimCount);
    Refresh();
}

void LobbyPlaceholder::PrevEase_Click() {
    // Adding kEaseAnimCount - 1 steps back without going negative: from 0 the result is the last
    // ease.
    ease_ = static_cast<EaseAnim>((static_cast<int>(ease_) + kEaseAnimCount - 1) % kEaseAnimCount);
    Refresh();
}

void LobbyPlaceholder::Refresh() {
    if (UiText* t = countText.Get()) t->SetText("Presses: " + std::to_string(presses_));
    if (UiText* t = easeText.Get()) t->SetText(EaseAnimName(ease_));
}

} // namespace Vexo
