/*
 * Calls `lay` whenever the screen reports a change while the component is enabled; enabling does
 * not call it, so the first layout is left to the caller.
 */
#include "content/ScreenRelayout.h"

#include "platform/Engine.h"
#include "platform/Ref.h"

namespace Vexo {

void ScreenRelayout::OnEnable() {
    handler_ = Engine::Instance().screen().changed.Add([self = Ref<ScreenRelayout>(*this)] {
        if (ScreenRelayout* r = self.Get(); r && r->lay) r->lay();
    });
}

void ScreenRelayout::OnDisable() {
    if (Engine::HasInstance()) Engine::Instance().screen().changed.Remove(handler_);
    handler_ = 0;
}

} // namespace Vexo
