/*
 * Plays a popup's entrance and exit as tweens bound to the fader's own object. FadeIn and FadeOut
 * pick a fade, a slide or a scaling from the window options and hand over the caller's callback;
 * the chosen animation ends in EndIn or EndOut, which runs that callback and then raises the
 * matching event. Fades work on the objects recorded by Initialize, while slides and scalings
 * change only the panel's rectangle. The panel is fitted to the screen before an entrance starts,
 * because both targets and full scale are measured from it. Exits hide the window before they
 * report their end.
 */
#include "shell/GuiFader_v2.h"

#include "anim/SimpleTween.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/ui/Canvas.h"

namespace Vexo {

namespace {

// The point of the rectangle that must not move while the panel scales. With y running down, the
// top edge is r.y; the three Center types share the middle.
Vector2 RefPoint(ScaleType type, const Rect& r) {
    const Vector2 c = r.Center();
    switch (type) {
    case ScaleType::Top: return {c.x, r.y};
    case ScaleType::Bottom: return {c.x, r.yMax()};
    case ScaleType::Left: return {r.x, c.y};
    case ScaleType::Right: return {r.xMax(), c.y};
    default: return c;
    }
}

// Splits one progress value into width and height factors. Left at f = 0.5 gives {0.5, 1}: half
// the width at full height. CenterY belongs to the same group, so it changes the width, not the
// height.
Vector2 AxisFactors(ScaleType type, float f) {
    switch (type) {
    case ScaleType::CenterXY: return {f, f};
    case ScaleType::CenterY:
    case ScaleType::Left:
    case ScaleType::Right: return {f, 1};
    default: return {1, f}; // CenterX, Top, Bottom: only the height changes
    }
}

void SetActive(const Ref<RectTransform>& element, bool active) {
    if (RectTransform* e = element.Get()) e->gameObject().SetActive(active);
}

} // namespace

// ---- Placement

Vector2 GuiFader_v2::PlaceCentre(Position place, const Rect& area, Vector2 size, Vector2 custom, Vector2 current) {
    // The Out places put the panel just past an edge, touching it, and the In places just inside.
    // In an area from x = 0 to 800, a panel 200 wide gets centre x = -100 for LeftMiddleOut, 100
    // for LeftMiddleIn and 900 for RightMiddleOut.
    const Vector2 c = area.Center();
    const float w = size.x, h = size.y;
    switch (place) {
    case Position::LeftMiddleOut: return {area.x - w / 2, c.y};
    case Position::RightMiddleOut: return {area.xMax() + w / 2, c.y};
    case Position::MiddleBottomOut: return {c.x, area.yMax() + h / 2};
    case Position::MiddleTopOut: return {c.x, area.y - h / 2};
    case Position::LeftMiddleIn: return {area.x + w / 2, c.y};
    case Position::RightMiddleIn: return {area.xMax() - w / 2, c.y};
    case Position::MiddleBottomIn: return {c.x, area.yMax() - h / 2};
    case Position::MiddleTopIn: return {c.x, area.y + h / 2};
    case Position::CustomPosition: return custom;
    case Position::Center: return c;
    case Position::AsIs: break;
    }
    return current;
}

Vector2 GuiFader_v2::ScreenCentre(const RectTransform& element) { return element.screenRect().Center(); }

void GuiFader_v2::SetScreenCentre(RectTransform& element, Vector2 centre) {
    // An element is placed by its screen position, which need not be its centre. With position x =
    // 100 and centre x = 120 the offset is -20, so a requested centre of 300 sets the position to
    // 280.
    const Vector2 pivotOffset = element.screenPosition() - ScreenCentre(element);
    element.SetScreenPosition(centre + pivotOffset);
}

Rect GuiFader_v2::Area() const {
    // Without a rectangle on the window's own object, the canvas reference size, starting at the
    // origin, serves as the area.
    if (const RectTransform* root = GetComponent<RectTransform>()) return root->screenRect();
    return {0, 0, Canvas::ReferenceSize().x, Canvas::ReferenceSize().y};
}

Vector2 GuiFader_v2::MoveTarget(const MoveAnim& anim) const {
    // The panel is used unchecked: callers must have ruled out a null panel, as MoveIn and MoveOut
    // do.
    const RectTransform* panel = guiPanel.Get();
    const Vector2 current = ScreenCentre(*panel);
    Vector2 custom{anim.customPosition.x, anim.customPosition.y};
    // The mask's centre replaces the configured point, but PlaceCentre uses either one only for
    // CustomPosition.
    if (anim.useMask)
        if (const RectTransform* mask = guiMask.Get()) custom = ScreenCentre(*mask);
    const Rect r = panel->screenRect();
    return PlaceCentre(anim.toPosition, Area(), {r.width, r.height}, custom, current);
}

// ---- Set-up

WindowOpions& GuiFader_v2::Options() {
    if (!winOptions) winOptions = WindowOpions{};
    return *winOptions;
}

void GuiFader_v2::Initialize() {
    // Starting from an empty record makes a repeated call replace the earlier one instead of
    // adding the same trees twice.
    fObjectR_ = FaderObjectsRec();
    if (RectTransform* bg = backGround.Get()) fObjectR_ = FaderObjectsRec(bg->gameObject());
    if (RectTransform* panel = guiPanel.Get()) fObjectR_.Add(FaderObjectsRec(panel->gameObject()));
    initialised_ = true;
}

void GuiFader_v2::SetInitState() {
    if (initialised_) fObjectR_.SetInitState();
}

// The tween callbacks hold a plain `this`, so none may run once the fader is gone. Passing false
// keeps the cancel from running completions.
void GuiFader_v2::OnDestroy() { SimpleTween::Cancel(Ref<GameObject>(gameObject()), false); }

void GuiFader_v2::ActivateAll(bool active) {
    SetActive(guiPanel, active);
    SetActive(backGround, active);
    SetActive(guiMask, active);
}

void GuiFader_v2::EndIn(const Callback& complete) {
    // The callback may destroy this window, so the event, a member, is touched only if the fader
    // still exists afterwards.
    Ref<GuiFader_v2> self(*this);
    if (complete) complete();
    if (self.Get()) completeCallback_in.Raise();
}

void GuiFader_v2::EndOut(const Callback& complete) {
    Ref<GuiFader_v2> self(*this);
    if (complete) complete();
    if (self.Get()) completeCallback_out.Raise();
}

// ---- Dispatch

void GuiFader_v2::FitPanel() {
    RectTransform* panel = guiPanel.Get();
    if (!panel) return;
    const Rect r = panel->rect();
    const Vector2 room = Screen::size() - Vector2{2 * kScreenMargin, 2 * kScreenMargin};
    // One factor serves both axes, so the panel keeps its proportions and the tighter side
    // decides. On a screen 480 wide the room is 456, and a panel 600 wide gets 0.76. The scale is
    // assigned, not multiplied: a panel that fits is set to 1, whatever scale it had before.
    float fit = 1;
    if (r.width > room.x) fit = std::min(fit, room.x / r.width);
    if (r.height > room.y) fit = std::min(fit, room.y / r.height);
    panel->transform().SetLocalScale({fit, fit, 1});
}

void GuiFader_v2::OnEnable() {
    screenHandler_ = Engine::Instance().screen().changed.Add([self = Ref<GuiFader_v2>(*this)] {
        if (GuiFader_v2* f = self.Get()) f->FitPanel();
    });
}

void GuiFader_v2::OnDisable() {
    // On shutdown the engine may go before this object is disabled; then there is no event left to
    // unsubscribe from.
    if (Engine::HasInstance()) Engine::Instance().screen().changed.Remove(screenHandler_);
    screenHandler_ = 0;
}

void GuiFader_v2::FadeIn(float delay, Callback complete) {
    // With nothing to animate the callback runs at once, without the delay, and
    // completeCallback_in is not raised.
    if (!backGround.Get() && !guiPanel.Get()) {
        if (complete) complete();
        return;
    }
    if (!initialised_) Initialize();
    // Must come before the animation: ScaleIn takes the scale it finds as the full size, and
    // MoveIn computes its target from the panel's current size.
    FitPanel();
    const WindowOpions& o = Options();
    // An earlier exit leaves these objects inactive, so they are switched on again before any
    // entrance.
    SetActive(guiMask, true);
    SetActive(guiPanel, true);
    SetActive(backGround, true);
    switch (o.inAnim) {
    case WinAnimType::AlphaFade: AlphaFadeIn(delay, o.inFadeAnim.time, o.inEase, std::move(complete)); break;
    case WinAnimType::Move: MoveIn(delay, o.inMoveAnim.time, o.inEase, std::move(complete)); break;
    case WinAnimType::Scale: ScaleIn(delay, o.inScaleAnim.time, o.inEase, std::move(complete)); break;
    }
}

void GuiFader_v2::FadeOut(float delay, Callback complete) {
    if (!backGround.Get() && !guiPanel.Get()) {
        if (complete) complete();
        return;
    }
    // An exit can be asked for without an entrance before it, and the alpha fade needs the
    // recorded objects.
    if (!initialised_) Initialize();
    const WindowOpions& o = Options();
    switch (o.outAnim) {
    case WinAnimType::AlphaFade: AlphaFadeOut(delay, o.outFadeAnim.time, o.outEase, std::move(complete)); break;
    case WinAnimType::Move: MoveOut(delay, o.outMoveAnim.time, o.outEase, std::move(complete)); break;
    case WinAnimType::Scale: ScaleOut(delay, o.outScaleAnim.time, o.outEase, std::move(complete)); break;
    }
}

// ---- Alpha

void GuiFader_v2::AlphaFadeIn(float delay, float time, EaseAnim ease, Callback complete) {
    // Applied at once, so the window does not show at full strength while the delay runs.
    fObjectR_.SetAlphaK(0);
    SimpleTween::Value(Ref<GameObject>(gameObject()), 0.0f, 1.0f, time)
        .SetEase(ease)
        .SetDelay(delay)
        .SetOnUpdate([this](float k) { fObjectR_.SetAlphaK(k); })
        .AddCompleteCallBack([this, complete = std::move(complete)] { EndIn(complete); });
}

void GuiFader_v2::AlphaFadeOut(float delay, float time, EaseAnim ease, Callback complete) {
    fObjectR_.SetActive(true);
    SimpleTween::Value(Ref<GameObject>(gameObject()), 1.0f, 0.0f, time)
        .SetEase(ease)
        .SetDelay(delay)
        .SetOnUpdate([this](float k) { fObjectR_.SetAlphaK(k); })
        .AddCompleteCallBack([this, complete = std::move(complete)] {
            // Hidden before EndOut, whose callback may destroy the window. The mask is switched
            // off separately because Initialize does not add it to the record.
            fObjectR_.SetActive(false);
            SetActive(guiMask, false);
            EndOut(complete);
        });
}

// ---- Move

void GuiFader_v2::MoveIn(float delay, float time, EaseAnim ease, Callback complete) {
    RectTransform* panel = guiPanel.Get();
    const MoveAnim& anim = Options().inMoveAnim;
    // No panel or no destination means no slide: the entrance ends immediately, ignoring delay and
    // time.
    if (!panel || anim.toPosition == Position::AsIs) {
        EndIn(complete);
        return;
    }
    // The slide starts from wherever the panel stands now, so its place in the scene, or where the
    // last exit left it, is the starting point.
    const Vector2 from = ScreenCentre(*panel);
    startPosition_ = {from.x, from.y, 0};
    const Vector2 to = MoveTarget(anim);
    Ref<RectTransform> ref(*panel);
    SimpleTween::Value(Ref<GameObject>(gameObject()), startPosition_, Vector3{to.x, to.y, 0}, time)
        .SetEase(ease)
        .SetDelay(delay)
        .SetOnUpdate([ref](Vector3 p) {
            if (RectTransform* e = ref.Get()) SetScreenCentre(*e, {p.x, p.y});
        })
        .AddCompleteCallBack([this, complete = std::move(complete)] { EndIn(complete); });
}

void GuiFader_v2::MoveOut(float delay, float time, EaseAnim ease, Callback complete) {
    RectTransform* panel = guiPanel.Get();
    const MoveAnim& anim = Options().outMoveAnim;
    // Shared by the immediate and the animated ending. It takes over `complete`, and after it has
    // run the window may no longer exist, so nothing may follow it.
    auto finish = [this, complete = std::move(complete)] {
        ActivateAll(false);
        EndOut(complete);
    };
    if (!panel || anim.toPosition == Position::AsIs) {
        finish();
        return;
    }
    const Vector2 from = ScreenCentre(*panel);
    const Vector2 to = MoveTarget(anim);
    Ref<RectTransform> ref(*panel);
    SimpleTween::Value(Ref<GameObject>(gameObject()), Vector3{from.x, from.y, 0}, Vector3{to.x, to.y, 0}, time)
        .SetEase(ease)
        .SetDelay(delay)
        .SetOnUpdate([ref](Vector3 p) {
            if (RectTransform* e = ref.Get()) SetScreenCentre(*e, {p.x, p.y});
        })
        .AddCompleteCallBack(std::move(finish));
}

// ---- Scale

void GuiFader_v2::ScaleIn(float delay, float time, EaseAnim ease, Callback complete) {
    Scale(delay, time, ease, true, std::move(complete));
}

void GuiFader_v2::ScaleOut(float delay, float time, EaseAnim ease, Callback complete) {
    Scale(delay, time, ease, false, std::move(complete));
}

void GuiFader_v2::Scale(float delay, float time, EaseAnim ease, bool in, Callback complete) {
    RectTransform* panel = guiPanel.Get();
    // Without a panel there is nothing to scale, but an exit still has to hide the background and
    // the mask.
    if (!panel) {
        if (in) {
            EndIn(complete);
        } else {
            ActivateAll(false);
            EndOut(complete);
        }
        return;
    }
    const ScaleType type = in ? Options().inScaleAnim.scaleType : Options().outScaleAnim.scaleType;
    // Scale, position and fixed point are all read before the first step changes them. The scale
    // includes the factor set by FitPanel, so a shrunken panel grows back to its fitted size, not
    // to 1.
    const Vector3 full = panel->transform().localScale();
    const Vector2 anchored = panel->anchoredPosition;
    const Vector2 fixedPoint = RefPoint(type, panel->screenRect());
    Ref<RectTransform> ref(*panel);
    // Scales about the pivot, then shifts so the fixed point (centre or edge) stays where it was.
    auto apply = [ref, full, anchored, fixedPoint, type](float f) {
        RectTransform* e = ref.Get();
        if (!e) return;
        const Vector2 k = AxisFactors(type, f);
        e->transform().SetLocalScale({full.x * k.x, full.y * k.y, full.z});
        // Each step starts again from the original position; otherwise the shifts of earlier steps
        // would add up.
        e->anchoredPosition = anchored;
        // For Top, take a panel from y = 100 to 300 with its pivot at 200. At f = 0.5 it spans 150
        // to 250, its top is 50 too low, and the shift of -50 makes it span 100 to 200.
        const Vector2 now = RefPoint(type, e->screenRect());
        e->SetScreenPosition(e->screenPosition() + (fixedPoint - now));
    };
    auto restore = [ref, full, anchored] {
        if (RectTransform* e = ref.Get()) {
            e->transform().SetLocalScale(full);
            e->anchoredPosition = anchored;
        }
    };
    // Sets the first step before the tween runs, so an entering panel has no size during the
    // delay.
    apply(in ? 0.0f : 1.0f);
    SimpleTween::Value(Ref<GameObject>(gameObject()), in ? 0.0f : 1.0f, in ? 1.0f : 0.0f, time)
        .SetEase(ease)
        .SetDelay(delay)
        .SetOnUpdate(apply)
        .AddCompleteCallBack([this, in, restore, complete = std::move(complete)] {
            if (in) {
                // Ends on the exact recorded scale and position, free of rounding left by the
                // shifts.
                restore();
                EndIn(complete);
            } else {
                ActivateAll(false);
                restore(); // hidden now; a later scale-in grows to the full size again
                EndOut(complete);
            }
        });
}

} // namespace Vexo
