/*
 * Connects the component to the social events in Start and disconnects it in OnDestroy. The events
 * outlive the component, so the ids from Add are kept for removing its handlers.
 */
#include "social/FbEvents.h"

#include "platform/Ref.h"
#include "social/FBholder.h"

namespace Vexo {

void FbEvents::Start() {
    Ref<FbEvents> self(*this);
    textId_ = FBholder::LoadTextEvent().Add([self](bool logined, const std::string& first, const std::string& last) {
        if (auto* e = self.Get()) e->SetPlayerName(logined, first, last);
    });
    logoutId_ = FBholder::LogoutEvent().Add([self] {
        if (auto* e = self.Get()) e->SetDefName();
    });
}

void FbEvents::OnDestroy() {
    FBholder::LoadTextEvent().Remove(textId_);
    FBholder::LogoutEvent().Remove(logoutId_);
}

} // namespace Vexo
