#pragma once
#include <vector>
#include "input/TouchPadMessageTarget.h"
#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"
#include "platform/Vector3.h"

namespace Vexo {

class SpriteRenderer;
class TextRenderer;

// A sprite button in the game world, pressed through the touch pad. A plain button reports its
// click on release and is never left pressed; a fixable one (canFixed) toggles on press, stays
// pressed until pressed again (or released by code) and reports on release. A press that slides
// off the button is cancelled: no click, and a toggle goes back to what it was.
class SceneButton : public TouchPadMessageTarget {
public:
    // ---- Configuration (scene data)
    SpritePtr normalSprite;
    SpritePtr pressedSprite;
    bool canFixed = false;
    bool interactable = true;
    Event<> clickEvent;
    // Press feedback: the button shrinks to this share of its size while held.
    float pressScale = 0.92f;
    float pressTweenTime = 0.08f;
    // Without a collider of its own the button gets a box around its sprite, this much larger on
    // every side (world units), so it is easy to hit with a finger.
    float touchPadding = 0.1f;

    // For code listeners; runs after clickEvent.
    Event<SceneButton&> clickEventAction;

    bool Pressed() const { return pressed_; }
    void SetPressed(bool pressed);
    bool pDown() const { return pDown_; }
    SpriteRenderer* spriteRenderer() const { return spriteRenderer_.Get(); }

    // Shows the button released (a toggle pops out); reports nothing.
    void Release();

protected:
    // Finds its sprite renderer, adds the touch box if the object has no collider, and listens
    // to its own touch events.
    void Start() override;
    // A button that cannot act is drawn dimmed, its caption too, so the player sees it at once.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void PointerDownHandler();
    void PointerUpHandler();
    void DragExitHandler();
    // Undoes a press that will not become a click.
    void CancelPress();
    // Shows pressedSprite or normalSprite by Pressed, when the renderer and both sprites exist.
    void ShowState();
    // Tweens the scale toward `factor` of the button's own size.
    void ScaleTo(float factor);

    Ref<SpriteRenderer> spriteRenderer_;
    bool pDown_ = false;
    bool pressed_ = false;
    bool pressedAtDown_ = false; // Pressed before the press, for cancelling a toggle

    bool shownInteractable_ = true;
    struct Caption {
        Ref<TextRenderer> text;
        Color color;
    };
    std::vector<Caption> captions_;

    Vector3 baseScale_{1, 1, 1};
    float scaleFactor_ = 1;
    bool scaling_ = false; // away from the base scale, or tweening back to it
    int scaleTweenId_ = 0;
};

} // namespace Vexo
