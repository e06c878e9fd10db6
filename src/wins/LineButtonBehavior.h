#pragma once
#include "input/TouchPadMessageTarget.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"

namespace Vexo {

class SpriteRenderer;

// The selection button beside a pay line: the touch pad's press on it selects lines up to this
// one (or drops it); its picture shows whether the line is selected.
class LineButtonBehavior final : public TouchPadMessageTarget {
public:
    SpritePtr normalSprite;
    SpritePtr pressedSprite;
    bool interactable = true;

    // Shows pressedSprite for a selected line, normalSprite otherwise.
    void Refresh(bool lineSelected);

    SpriteRenderer* spriteRenderer() const { return spriteRenderer_.Get(); }

protected:
    // Finds the sprite renderer on its object.
    void Awake() override;

private:
    Ref<SpriteRenderer> spriteRenderer_;
};

} // namespace Vexo
