#pragma once
#include <functional>
#include <optional>

#include "anim/EaseAnim.h"
#include "anim/TweenSeq.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace Vexo {
class SpriteRenderer;
}

namespace VexoFW {

using namespace Vexo;

// The arrow that blinks a few times to invite the player to spin.
class ArrowBeviour final : public Component {
public:
    // ---- Configuration (scene data)
    bool showArrow = true;
    EaseAnim ease = EaseAnim::EaseInElastic;
    float fadeTime = 0.25f;
    float stayTime = 0.8f;
    Ref<SpriteRenderer> sR; // the own sprite when unset

    // Blinks `count` times, each after `delay`; nothing while a blink is running.
    void Show(int count, float delay);
    void ArrowTween(int count, float delay, std::function<void()> completeCallBack);
    // Stops the blink and hides the arrow.
    void CancelTween();

    bool IsBlinking() const { return tS.has_value(); }

protected:
    void OnDestroy() override;

private:
    void SetAlpha(float alpha);

    std::optional<TweenSeq> tS;
};

} // namespace VexoFW
