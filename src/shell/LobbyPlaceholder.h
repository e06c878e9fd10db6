#pragma once
#include <string>
#include <vector>
#include "anim/EaseAnim.h"
#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"

namespace Vexo {

class AudioSource;
class GameObject;
class UiText;

// The lobby until the real one arrives: a button that clicks and sends a coin across the screen
// with a chosen ease, a press counter kept in the settings store, and the doors to the machines.
class LobbyPlaceholder final : public Component {
public:
    // ---- Configuration (scene data)
    Ref<GameObject> coin;       // the sprite that moves
    Vector3 coinFrom{-5, 0.4f, 0};
    Vector3 coinTo{3.2f, 0.4f, 0};
    float moveTime = 1.2f;
    Ref<UiText> countText;
    Ref<UiText> easeText;
    Ref<AudioSource> clickSource;
    AudioClipPtr clickClip;
    std::string pressesKey = "vx_lobby_presses";

    // ---- Operations (button handlers)
    void Press_Click();
    void NextEase_Click();
    void PrevEase_Click();

    int presses() const { return presses_; }
    EaseAnim ease() const { return ease_; }
    bool coinAtEnd() const { return atEnd_; }

protected:
    // Reads the stored press count and shows it.
    void Start() override;

private:
    void Refresh();

    int presses_ = 0;
    EaseAnim ease_ = EaseAnim::EaseOutBounce;
    bool atEnd_ = false;
    int tweenId_ = 0;
};

} // namespace Vexo
