/*
 * Caches the object's sprite renderer in Awake and swaps its picture in Refresh, which does
 * nothing without one.
 */
#include "wins/LineButtonBehavior.h"

#include "platform/SpriteRenderer.h"

namespace Vexo {

void LineButtonBehavior::Awake() { spriteRenderer_ = Ref<SpriteRenderer>(GetComponent<SpriteRenderer>()); }

void LineButtonBehavior::Refresh(bool lineSelected) {
    if (SpriteRenderer* renderer = spriteRenderer_.Get()) renderer->sprite = lineSelected ? pressedSprite : normalSprite;
}

} // namespace Vexo
