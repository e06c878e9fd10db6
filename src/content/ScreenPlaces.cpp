/*
 * Stores two rects for each part and applies the one that fits the screen's shape: in Add for the
 * new part, in Apply for all of them. The screen's changed event calls Apply while the component
 * is enabled.
 */
#include "content/ScreenPlaces.h"

#include "platform/Engine.h"
#include "platform/Screen.h"
#include "shell/GuiFader_v2.h"

namespace Vexo {

void ScreenPlaces::Add(RectTransform& part, const UiRect& sideways, const UiRect& upright) {
    parts_.push_back({Ref<RectTransform>(part), sideways, upright});
    (Screen::portrait() ? upright : sideways).ApplyTo(part);
}

void ScreenPlaces::Apply() {
    const bool upright = Screen::portrait();
    // A part destroyed since it was added is skipped.
    for (const Part& p : parts_)
        if (RectTransform* rt = p.rect.Get()) (upright ? p.upright : p.sideways).ApplyTo(*rt);
    // Add does not run this, so a window that sets `then` calls Apply once itself.
    if (then) then(upright);
    // A window sized anew is fitted to the screen again, whichever heard of the turn first.
    if (GuiFader_v2* fader = GetComponent<GuiFader_v2>()) fader->FitPanel();
}

void ScreenPlaces::OnEnable() {
    handler_ = Engine::Instance().screen().changed.Add([self = Ref<ScreenPlaces>(*this)] {
        if (ScreenPlaces* p = self.Get()) p->Apply();
    });
}

void ScreenPlaces::OnDisable() {
    // At shutdown the engine can be gone before this component.
    if (Engine::HasInstance()) Engine::Instance().screen().changed.Remove(handler_);
    handler_ = 0;
}

} // namespace Vexo
