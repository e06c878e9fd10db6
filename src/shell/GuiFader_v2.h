#pragma once
#include <functional>
#include <optional>

#include "anim/EaseAnim.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Rect.h"
#include "platform/Ref.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"
#include "platform/ui/RectTransform.h"
#include "shell/FaderObject.h"
#include "shell/WindowOpions.h"

namespace Vexo {

// The window animator: brings a popup's panel (and its dimming background) in and takes it out,
// by fading, sliding or scaling as the options say. One per window template, on the object that
// carries the window's PopUpsController. Tweens are bound to this object and die with it.
class GuiFader_v2 final : public Component {
public:
    using Callback = std::function<void()>;

    // ---- Configuration (scene data)
    std::optional<WindowOpions> winOptions; // defaults are taken (and kept) when empty
    Ref<RectTransform> backGround;          // optional dimming background
    Ref<RectTransform> guiPanel;            // the visible panel
    Ref<RectTransform> guiMask;             // optional
    Event<> completeCallback_in;            // after every in-animation
    Event<> completeCallback_out;           // after every out-animation

    // ---- State
    bool initialised() const { return initialised_; }
    const FaderObjectsRec& fObjectR() const { return fObjectR_; }
    Vector3 startPosition() const { return startPosition_; }

    // The options, defaults filled in when none were configured.
    WindowOpions& Options();

    void FadeIn(float delay, Callback complete);
    void FadeOut(float delay, Callback complete);
    void AlphaFadeIn(float delay, float time, EaseAnim ease, Callback complete);
    void AlphaFadeOut(float delay, float time, EaseAnim ease, Callback complete);
    void MoveIn(float delay, float time, EaseAnim ease, Callback complete);
    void MoveOut(float delay, float time, EaseAnim ease, Callback complete);
    void ScaleIn(float delay, float time, EaseAnim ease, Callback complete);
    void ScaleOut(float delay, float time, EaseAnim ease, Callback complete);
    // Restores every recorded object's first alpha and active state (after Initialize).
    void SetInitState();
    // Records the alphas of the background's and the panel's trees.
    void Initialize();

    // ---- Placement helpers (logical screen pixels, y down)
    // The centre that `place` names for a panel of `size` in the area `area`; `custom` for
    // CustomPosition, `current` for AsIs.
    static Vector2 PlaceCentre(Position place, const Rect& area, Vector2 size, Vector2 custom, Vector2 current);
    // Moves an element so that the centre of its screen rectangle lands on `centre`.
    static void SetScreenCentre(RectTransform& element, Vector2 centre);
    static Vector2 ScreenCentre(const RectTransform& element);

    // A panel drawn larger than the screen (a wide window on an upright phone) is shown whole,
    // scaled down to fit inside the screen's margin; one that fits keeps its size.
    void FitPanel();
    static constexpr float kScreenMargin = 12.0f;

protected:
    // Cancels this window's tweens without their completions.
    void OnDestroy() override;
    // Fits the panel again whenever the screen turns.
    void OnEnable() override;
    void OnDisable() override;

private:
    void ActivateAll(bool active);
    // The screen area windows are placed in: the window root's rectangle.
    Rect Area() const;
    Vector2 MoveTarget(const MoveAnim& anim) const;
    void Scale(float delay, float time, EaseAnim ease, bool in, Callback complete);
    void EndIn(const Callback& complete);
    void EndOut(const Callback& complete);

    bool initialised_ = false;
    Event<>::HandlerId screenHandler_ = 0;
    FaderObjectsRec fObjectR_;
    Vector3 startPosition_{};
};

} // namespace Vexo
